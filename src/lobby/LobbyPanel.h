#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <functional>
#include <optional>

#include "LobbyRecords.h"
#include "net/Answer.h"
#include "MyTournaryPanel.h"
#include "NewsPanel.h"
#include "tournament/MyTournaments.h"
#include "PrivateTablePasswordPopup.h"
#include "RegistredTableData.h"
#include "TableData.h"
#include "TournaryAllTableList.h"
#include "TournaryRegTableList.h"
#include "cashier/AddCashpanel.h"
#include "cashier/withdrawcashPanel.h"
#include "profile/MyAccountPanel.h"
#include "tournament/DetailsTournament.h"
#include "shell/vocab/Vocab.h"
#include "ui/Button.h"
#include "ui/Dropdown.h"
#include "ui/Image.h"
#include "ui/Node.h"
#include "ui/RowList.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"

class UIManager;
class TableManager;

// The lobby: one list at a time (cash tables, scheduled tournaments,
// sit-and-go) narrowed by the filters, refreshed on a timer, a header with
// the player's name, chips, date and clock, the running-game strip, and the
// hub of the account, news, settings and "My Tourneys" screens.
class LobbyPanel : public ui::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by UIManager")
    // Background: the opening step shows the current background.
    Q_PROPERTY(ui::Image *mainBG READ mainBG CONSTANT)
    Q_PROPERTY(ui::Image *currentBG READ currentBG CONSTANT)
    // Header.
    Q_PROPERTY(ui::Text *txtUsername READ txtUsername CONSTANT)
    Q_PROPERTY(ui::Text *txtChips READ txtChips CONSTANT)
    Q_PROPERTY(ui::Text *txtDate READ txtDate CONSTANT)
    Q_PROPERTY(ui::Text *txtClock READ txtClock CONSTANT)
    Q_PROPERTY(ui::Text *txtTitle READ txtTitle CONSTANT)
    Q_PROPERTY(ui::Image *profilePicLeft READ profilePicLeft CONSTANT)
    // Navigation.
    Q_PROPERTY(ui::Button *btnHome READ btnHome CONSTANT)
    Q_PROPERTY(ui::Button *btnLogOut READ btnLogOut CONSTANT)
    Q_PROPERTY(ui::Button *btnMyAccount READ btnMyAccount CONSTANT)
    Q_PROPERTY(ui::Button *btnNews READ btnNews CONSTANT)
    Q_PROPERTY(ui::Button *btnSettings READ btnSettings CONSTANT)
    Q_PROPERTY(ui::Button *btnHandHistory READ btnHandHistory CONSTANT)
    Q_PROPERTY(ui::Button *btnMyTourneys READ btnMyTourneys CONSTANT)
    Q_PROPERTY(ui::Button *btnDeposit READ btnDeposit CONSTANT)
    Q_PROPERTY(ui::Button *btnBuyChips READ btnBuyChips CONSTANT)
    Q_PROPERTY(ui::Button *btnWithdraw READ btnWithdraw CONSTANT)
    Q_PROPERTY(ui::Button *btnCashGame READ btnCashGame CONSTANT)
    Q_PROPERTY(ui::Button *btnTournaments READ btnTournaments CONSTANT)
    Q_PROPERTY(ui::Button *btnSitNGo READ btnSitNGo CONSTANT)
    // Filters.
    Q_PROPERTY(ui::Dropdown *ddGameSpeed READ ddGameSpeed CONSTANT)
    Q_PROPERTY(ui::Dropdown *ddLimit READ ddLimit CONSTANT)
    Q_PROPERTY(ui::Dropdown *ddStake READ ddStake CONSTANT)
    Q_PROPERTY(ui::Dropdown *ddPlayerPerTable READ ddPlayerPerTable CONSTANT)
    // Lists.
    Q_PROPERTY(ui::Node *ListArea READ ListArea CONSTANT)
    Q_PROPERTY(int SelectedGames READ selectedGames NOTIFY selectedGamesChanged)
    Q_PROPERTY(ui::RowListModel *TableDataObjectList READ cashRowModel CONSTANT)
    Q_PROPERTY(ui::RowListModel *TournaryRegTableDataList READ tournamentRowModel CONSTANT)
    Q_PROPERTY(ui::RowListModel *TableTournaryAllTableList READ sngRowModel CONSTANT)
    // Running games.
    Q_PROPERTY(ui::Text *txtTournamentRequestmessage READ txtTournamentRequestmessage CONSTANT)
    Q_PROPERTY(ui::Image *MiniTable READ MiniTable CONSTANT)
    Q_PROPERTY(ui::Button *btnRunningGames READ btnRunningGames CONSTANT)
    Q_PROPERTY(ui::Node *TournamentListPopup READ TournamentListPopup CONSTANT)
    Q_PROPERTY(ui::Button *btnClosePopup READ btnClosePopup CONSTANT)
    Q_PROPERTY(ui::RowListModel *RegistredTableDataList READ runningRowModel CONSTANT)
    // Sub-screens.
    Q_PROPERTY(MyAccountPanel *MyaccountPanel READ MyaccountPanel CONSTANT)
    Q_PROPERTY(NewsPanel *NewsPanel READ newsPanel CONSTANT)
    Q_PROPERTY(MyTournaryPanel *MyTournary READ MyTournary CONSTANT)
    Q_PROPERTY(DetailsTournament *DetailsTournament READ detailsTournament CONSTANT)
    Q_PROPERTY(AddCashpanel *DepositPanel READ DepositPanel CONSTANT)
    Q_PROPERTY(withdrawcashPanel *WithdrawPanel READ WithdrawPanel CONSTANT)
    Q_PROPERTY(PrivateTablePasswordPopup *passwordPopup READ passwordPopup CONSTANT)
    // Shown when the current tab's search found nothing.
    Q_PROPERTY(ui::Text *txtEmptyList READ txtEmptyList CONSTANT)

public:
    static constexpr double NextScreenSeconds = 1.6;
    static constexpr double RejoinSeconds = 2.0;
    static constexpr double LogoutSeconds = 2.0;
    static constexpr int MiniTableStripOffset = 224;
    static inline const QString LogoutQuestion = QStringLiteral("Are you sure you want to Logout? ");
    static inline const QString RunningGameText = QStringLiteral("Running Game! Click here.");
    static inline const QString EmptyListText = QStringLiteral("No tables match these filters.");
    static inline const QString DateFormat = QStringLiteral("dd/MM/yyyy");
    // The background the lobby opens with.
    static inline const QString BackgroundSprite = QStringLiteral("lobby/background");
    static inline const QString RefreshTableSequence = QStringLiteral("RefreshTableOnInterval");
    static inline const QString RefreshRunningSequence = QStringLiteral("RefreshRunningTableOnInterval");
    // The option texts of the drop-downs the server's searches expect.
    static const QStringList SpeedOptions;
    static const QStringList LimitOptions;
    static const QStringList PlayerPerTableOptions;

    LobbyPanel(UIManager &shell, ui::Node *parent);
    ~LobbyPanel() override;

    int SelectedGames = 0;
    int selectedGames() const { return SelectedGames; }

    // The sub-screens that exist. The button of one not built yet is hidden
    // (and a tournament row offers no details), so nothing opens an empty
    // card; the work that builds a screen switches its flag on.
    bool MyAccountBuilt = true;
    bool NewsBuilt = true;
    bool DepositBuilt = true;
    bool WithdrawBuilt = true;
    bool TournamentDetailsBuilt = true;

    // What a filter option reads as; the option itself is what the searches send.
    Q_INVOKABLE static QString FilterOptionLabel(const QString &option);

    // Filter state (UIManager holds the speed and the seats).
    LimitType limitType = LimitType::All;
    QString SelectedStack;
    QString gametype;

    // Tabs and filters.
    Q_INVOKABLE void OnCashGameButtonTap();
    Q_INVOKABLE void OnTournamentsButtonTap();
    Q_INVOKABLE void OnSitNGoButtonTap();
    void ResetSelectedgameButtons(int GameSelect);
    void GameSpeedValueChanged(const QString &option);
    void LimitValueChanged(const QString &option);
    void StakeValueChanged(const QString &option);
    void playerPerTableValueChanged(const QString &option);
    void CallTableListAPI();
    void RefreshTable(bool displayLoader);

    // Sub-screens.
    Q_INVOKABLE void HomeButtonTap();
    Q_INVOKABLE void MyaccountPanelButtonTap();
    Q_INVOKABLE void PanelNewsButtonTap();
    Q_INVOKABLE void PanelSettingsButtonTap();
    Q_INVOKABLE void PanelMyTournaryButtonTap();
    Q_INVOKABLE void OnDepositButtonTap();
    Q_INVOKABLE void OnWitdrawButtonTap();
    Q_INVOKABLE void BackToLobbyButtonTap();
    Q_INVOKABLE void LogOutButtonTap();
    // The back key in the lobby: closes the password prompt, else the
    // running-game popup, else the open sub-screen (back to the lists).
    // False when only the lists were shown.
    bool CloseTopmost();
    // The tournament details screen of a tournament row.
    void OpenTournamentDetails(const QString &tournamentId);
    // The details of a tournament of `kind`, whichever tab the lobby shows.
    void OpenTournamentDetails(GameType kind, const QString &tournamentId);
    // Asks for the profile again, so the header shows the balance after a
    // change made elsewhere (a buy-in taken or given back).
    void RefreshChips() { sendProfile(); }
    QString TournamentDetailsId() const { return detailsTournament_->TournamentDetailsId; }

    // Header writers.
    void Chips(double chips);
    void Username(const QString &name);

    // Running games.
    void GetCheckRunningGameCall();
    void RefreshRunningTable(bool displayLoader);
    Q_INVOKABLE void TournamentPopupCall(bool isOpen);
    void GetRunningGameList();
    void RejoinRunningGame(const GetCheckRunningGamedata &game, const QString &roomId);

    // Joining a cash table.
    void JoinTable(TableData *row);
    void EnterTable(const RoomsListing::Room &room);
    // A shown cash row of that room, or null.
    TableData *ShownCashRow(const QString &roomId) const;

    // The table screen's entry: it takes the room as its current room. Left
    // empty until that screen exists; then joining ends here.
    std::function<void(const RoomsListing::Room &)> SetRoomDataAndPlay;
    // The last room handed to the table screen.
    const std::optional<RoomsListing::Room> &handedOverRoom() const { return handedOverRoom_; }

    // The shell's multi-table manager.
    TableManager *tableManager() const;

    ui::Image *mainBG() const { return mainBG_; }
    ui::Image *currentBG() const { return currentBG_; }
    // The clock's format: the device's long time format.
    static QString ClockFormat();
    ui::Text *txtUsername() const { return txtUsername_; }
    ui::Text *txtChips() const { return txtChips_; }
    ui::Text *txtDate() const { return txtDate_; }
    ui::Text *txtClock() const { return txtClock_; }
    ui::Text *txtTitle() const { return txtTitle_; }
    ui::Image *profilePicLeft() const { return profilePicLeft_; }
    ui::Button *btnHome() const { return btnHome_; }
    ui::Button *btnLogOut() const { return btnLogOut_; }
    ui::Button *btnMyAccount() const { return btnMyAccount_; }
    ui::Button *btnNews() const { return btnNews_; }
    ui::Button *btnSettings() const { return btnSettings_; }
    // The player's past hands (the shell's GameHandHistoryPanel).
    ui::Button *btnHandHistory() const { return btnHandHistory_; }
    ui::Button *btnMyTourneys() const { return btnMyTourneys_; }
    ui::Button *btnDeposit() const { return btnDeposit_; }
    ui::Button *btnBuyChips() const { return btnBuyChips_; }
    ui::Button *btnWithdraw() const { return btnWithdraw_; }
    ui::Button *btnCashGame() const { return btnCashGame_; }
    ui::Button *btnTournaments() const { return btnTournaments_; }
    ui::Button *btnSitNGo() const { return btnSitNGo_; }
    ui::Dropdown *ddGameSpeed() const { return ddGameSpeed_; }
    ui::Dropdown *ddLimit() const { return ddLimit_; }
    ui::Dropdown *ddStake() const { return ddStake_; }
    ui::Dropdown *ddPlayerPerTable() const { return ddPlayerPerTable_; }
    ui::Node *ListArea() const { return listArea_; }
    // Per tab: its highlight, its list view and the container of its rows.
    Q_INVOKABLE ui::Image *SelectedGame(int tab) const;
    Q_INVOKABLE ui::ScrollView *SelectedGameTableList(int tab) const;
    Q_INVOKABLE ui::Node *SelectedGameParent(int tab) const;
    ui::RowList<TableData> *TableDataObjectList() const { return cashRows_; }
    ui::RowList<TournaryRegTableList> *TournaryRegTableDataList() const { return tournamentRows_; }
    ui::RowList<TournaryAllTableList> *TableTournaryAllTableList() const { return sngRows_; }
    ui::RowListModel *cashRowModel() const { return cashRows_; }
    ui::RowListModel *tournamentRowModel() const { return tournamentRows_; }
    ui::RowListModel *sngRowModel() const { return sngRows_; }
    ui::Text *txtTournamentRequestmessage() const { return txtTournamentRequestmessage_; }
    ui::Image *MiniTable() const { return miniTable_; }
    ui::Button *btnRunningGames() const { return btnRunningGames_; }
    ui::Node *TournamentListPopup() const { return tournamentListPopup_; }
    ui::Button *btnClosePopup() const { return btnClosePopup_; }
    ui::RowList<RegistredTableData> *RegistredTableDataList() const { return runningRows_; }
    ui::RowListModel *runningRowModel() const { return runningRows_; }
    MyAccountPanel *MyaccountPanel() const { return myaccountPanel_; }
    ::NewsPanel *newsPanel() const { return newsPanel_; }
    MyTournaryPanel *MyTournary() const { return myTournaryPanel_; }
    MyTournaments *myTournaments() const { return myTournaments_; }
    ::DetailsTournament *detailsTournament() const { return detailsTournament_; }
    AddCashpanel *DepositPanel() const { return depositPanel_; }
    withdrawcashPanel *WithdrawPanel() const { return withdrawPanel_; }
    PrivateTablePasswordPopup *passwordPopup() const { return passwordPopup_; }
    ui::Text *txtEmptyList() const { return txtEmptyList_; }

signals:
    void selectedGamesChanged();

protected:
    void OnShown() override;
    void OnHidden() override;

private:
    friend class LobbySampleFill; // the sample screens of `holdem --show`

    void setSelectedGames(int tab);
    void Reset();
    void CloseAllSubScreens();
    void openSubScreen(ui::Node *screen, const QString &title);
    void destroyAllRows();
    void showEmptyList(bool empty);
    void showSubScreenButtons();
    void startRefreshTable();
    void startRefreshRunning();
    void stopRefreshSequences();
    void sendGetStacks();
    void applyStacks(const StacksUpdate &stacks);
    void sendProfile();
    void applyCashRooms(const RoomsListing &answer);
    void applyTournaments(const NormalTournamentDetails &answer);
    void applySitNGos(const TournamentRoomObject &answer);
    void applyRunningGames(const net::Json &args);
    void clearRunningGames();
    void showClock();
    void handOver(const RoomsListing::Room &room);
    bool appliesTo(int tab, const char *what) const;
    net::AnswerFallbacks searchFallbacks();

    timing::Sequence RefreshTableOnInterval();
    timing::Sequence RefreshRunningTableOnInterval();
    timing::Sequence Clock();
    timing::Sequence NextScreen(double seconds);
    timing::Sequence RejoinScreen(double seconds);
    timing::Sequence LogoutFunction(double seconds);

    UIManager &shell_;
    std::optional<RoomsListing::Room> handedOverRoom_;

    ui::Image *mainBG_;
    ui::Image *currentBG_;
    ui::Text *txtUsername_;
    ui::Text *txtChips_;
    ui::Text *txtDate_;
    ui::Text *txtClock_;
    ui::Text *txtTitle_;
    ui::Image *profilePicLeft_;
    ui::Button *btnHome_;
    ui::Button *btnLogOut_;
    ui::Button *btnMyAccount_;
    ui::Button *btnNews_;
    ui::Button *btnSettings_;
    ui::Button *btnHandHistory_;
    ui::Button *btnMyTourneys_;
    ui::Button *btnDeposit_;
    ui::Button *btnBuyChips_;
    ui::Button *btnWithdraw_;
    ui::Button *btnCashGame_;
    ui::Button *btnTournaments_;
    ui::Button *btnSitNGo_;
    ui::Dropdown *ddGameSpeed_;
    ui::Dropdown *ddLimit_;
    ui::Dropdown *ddStake_;
    ui::Dropdown *ddPlayerPerTable_;
    ui::Node *listArea_;
    std::array<ui::Image *, 3> selectedGame_{};
    std::array<ui::ScrollView *, 3> selectedGameTableList_{};
    std::array<ui::Node *, 3> selectedGameParent_{};
    ui::RowList<TableData> *cashRows_;
    ui::RowList<TournaryRegTableList> *tournamentRows_;
    ui::RowList<TournaryAllTableList> *sngRows_;
    ui::Text *txtTournamentRequestmessage_;
    ui::Image *miniTable_;
    ui::Button *btnRunningGames_;
    ui::Node *tournamentListPopup_;
    ui::Node *registredTableDataParent_;
    ui::Button *btnClosePopup_;
    ui::RowList<RegistredTableData> *runningRows_;
    MyAccountPanel *myaccountPanel_;
    ::NewsPanel *newsPanel_;
    MyTournaments *myTournaments_;
    MyTournaryPanel *myTournaryPanel_;
    ::DetailsTournament *detailsTournament_;
    AddCashpanel *depositPanel_;
    withdrawcashPanel *withdrawPanel_;
    PrivateTablePasswordPopup *passwordPopup_;
    ui::Text *txtEmptyList_;
};
