/*
 * Exposes the details screen to QML as a set of fixed child nodes plus one changing number, the
 * selected tab. The node properties are CONSTANT because the constructor creates each child once
 * and the pointers are not replaced; what changes is the content inside the nodes. Tab taps all go
 * through selectTab, which updates SelectedTab, emits its signal and lets ResetSelectedgameButtons
 * switch the nodes. Register and unregister taps share sendRegistration, whose answer returns
 * through showRegistered.
 */
#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>

#include <array>

#include "TournamentRecords.h"
#include "TournamentTabPanels.h"
#include "ui/Button.h"
#include "ui/Node.h"
#include "ui/Text.h"

// Forward declarations suffice because the class only holds references to these two; the .cpp file
// includes the full headers.
class UIManager;
class LobbyPanel;

// The tournament details screen over the lobby: the tournament's facts,
// register or unregister, and four tabs (players, tables, payouts,
// blinds), one shown at a time. Scheduled and sit-and-go tournaments alike;
// the requests follow the shell's game type.
class DetailsTournament : public ui::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the lobby")
    Q_PROPERTY(ui::Text *TournamentName READ TournamentName CONSTANT)
    Q_PROPERTY(ui::Text *Status READ Status CONSTANT)
    Q_PROPERTY(ui::Text *RegStatus READ RegStatus CONSTANT)
    Q_PROPERTY(ui::Text *GameTypes READ GameTypes CONSTANT)
    Q_PROPERTY(ui::Text *TournamentId READ TournamentId CONSTANT)
    Q_PROPERTY(ui::Text *BuyIn READ BuyIn CONSTANT)
    Q_PROPERTY(ui::Text *Stackes READ Stackes CONSTANT)
    Q_PROPERTY(ui::Text *Players READ Players CONSTANT)
    Q_PROPERTY(ui::Text *AllPlayers READ AllPlayers CONSTANT)
    Q_PROPERTY(ui::Text *MinPlayers READ MinPlayers CONSTANT)
    Q_PROPERTY(ui::Text *MaxPlayers READ MaxPlayers CONSTANT)
    Q_PROPERTY(ui::Text *PrizePool READ PrizePool CONSTANT)
    Q_PROPERTY(ui::Text *dateTime READ dateTime CONSTANT)
    Q_PROPERTY(ui::Node *StartTimeRow READ StartTimeRow CONSTANT)
    Q_PROPERTY(ui::Button *RegisterButton READ RegisterButton CONSTANT)
    Q_PROPERTY(ui::Button *UnRegisterButton READ UnRegisterButton CONSTANT)
    Q_PROPERTY(ui::Button *BackButton READ BackButton CONSTANT)
    Q_PROPERTY(int SelectedTab READ selectedTab NOTIFY selectedTabChanged)
    Q_PROPERTY(PlayerDetailsTorunament *PlayerDetailsTorunamentpanel READ PlayerDetailsTorunamentpanel CONSTANT)
    Q_PROPERTY(TableDetails *TournamentTableDetails READ TournamentTableDetails CONSTANT)
    Q_PROPERTY(payoutDetails *payoutDetailsPanel READ payoutDetailsPanel CONSTANT)
    Q_PROPERTY(BlindDetails *BlindDetailsPanel READ BlindDetailsPanel CONSTANT)

public:
    // The values are array indexes into highlights_, panels_ and headers_, so they must stay
    // consecutive from 0.
    enum Tab { PlayersTab = 0, TablesTab = 1, PayoutsTab = 2, BlindsTab = 3 };
    // Sizes the three arrays and bounds every tab check. A new tab needs a new enum value, a
    // higher count, and an entry in both the name table and the panel list of the constructor.
    static constexpr int TabCount = 4;

    // The shell and the lobby are kept by reference and must outlive this screen.
    DetailsTournament(UIManager &shell, LobbyPanel &lobby, ui::Node *parent);

    // The tournament the screen is about, empty while hidden. Change it through
    // GetDetailsTournamentButtonTap, since assigning it alone sends no request.
    QString TournamentDetailsId;
    // Writing this directly would skip both the signal and the node switching; selectTab does all
    // three. It keeps its value on hiding, and OnShown sets it back to PlayersTab.
    int SelectedTab = PlayersTab;
    int selectedTab() const { return SelectedTab; }

    // Sets the identifiers and shows the screen.
    void GetDetailsTournamentButtonTap(const QString &tournamentId);
    Q_INVOKABLE void OnPlayersButtonTap() { selectTab(PlayersTab); }
    Q_INVOKABLE void OnTablesButtonTap() { selectTab(TablesTab); }
    Q_INVOKABLE void OnPayOutsButtonTap() { selectTab(PayoutsTab); }
    Q_INVOKABLE void OnBlindsButtonTap() { selectTab(BlindsTab); }
    // Numbers outside 0 to 3 are ignored.
    Q_INVOKABLE void selectTab(int tab);
    // Switches nodes only, leaving SelectedTab and its signal alone. Unlike selectTab, a number
    // out of range has an effect here: it turns every tab off.
    void ResetSelectedgameButtons(int tab);
    // The registration buttons change only once the server has answered with success, not at the
    // tap itself.
    Q_INVOKABLE void RegisterButtonTap();
    Q_INVOKABLE void UnRegisterButtonTap();
    Q_INVOKABLE void BackToLobbyButtonTap();

    // Overwrites all the shown facts and the registration buttons at once. Whether the start time
    // row appears depends on the shell's game type at the time of the call, not on the record.
    void applyInfo(const getTournamentInfoData &info);

    // Per tab: its highlight, its list (the tab panel) and its column header.
    Q_INVOKABLE ui::Node *SelectedGame(int tab) const;
    Q_INVOKABLE ui::Node *SelectedGameTableList(int tab) const;
    Q_INVOKABLE ui::Node *SelectedGameHeader(int tab) const;

    ui::Text *TournamentName() const { return tournamentName_; }
    ui::Text *Status() const { return status_; }
    ui::Text *RegStatus() const { return regStatus_; }
    ui::Text *GameTypes() const { return gameTypes_; }
    ui::Text *TournamentId() const { return tournamentId_; }
    ui::Text *BuyIn() const { return buyIn_; }
    ui::Text *Stackes() const { return stackes_; }
    ui::Text *Players() const { return players_; }
    ui::Text *AllPlayers() const { return allPlayers_; }
    ui::Text *MinPlayers() const { return minPlayers_; }
    ui::Text *MaxPlayers() const { return maxPlayers_; }
    ui::Text *PrizePool() const { return prizePool_; }
    ui::Text *dateTime() const { return dateTime_; }
    ui::Node *StartTimeRow() const { return startTimeRow_; }
    ui::Button *RegisterButton() const { return registerButton_; }
    ui::Button *UnRegisterButton() const { return unRegisterButton_; }
    ui::Button *BackButton() const { return backButton_; }
    PlayerDetailsTorunament *PlayerDetailsTorunamentpanel() const { return players_panel_; }
    TableDetails *TournamentTableDetails() const { return tables_panel_; }
    payoutDetails *payoutDetailsPanel() const { return payouts_panel_; }
    BlindDetails *BlindDetailsPanel() const { return blinds_panel_; }

signals:
    void selectedTabChanged();

protected:
    // Also called directly when the screen is already active and another tournament is chosen, so
    // it must work without an OnHidden before it.
    void OnShown() override;
    // Empties the ids and the kept information, but not the texts, which stay until the next
    // applyInfo.
    void OnHidden() override;

private:
    void sendInfo();
    // Handles both directions; true registers, false unregisters, and the same flag decides which
    // button is shown after success.
    void sendRegistration(bool registering);
    void showRegistered(bool registered);

    // Its gameType is read anew at each request, so it must already be the right one when the
    // screen is shown.
    UIManager &shell_;
    LobbyPanel &lobby_;
    getTournamentInfoData shownInfo_; // the information answer shown now
    ui::Text *tournamentName_;
    ui::Text *status_;
    ui::Text *regStatus_;
    ui::Text *gameTypes_;
    ui::Text *tournamentId_;
    ui::Text *buyIn_;
    ui::Text *stackes_;
    ui::Text *players_;
    ui::Text *allPlayers_;
    ui::Text *minPlayers_;
    ui::Text *maxPlayers_;
    ui::Text *prizePool_;
    // Must stay declared before dateTime_: members are initialised in declaration order, and
    // dateTime_ takes this row as its parent.
    ui::Node *startTimeRow_;
    ui::Text *dateTime_;
    ui::Button *registerButton_;
    ui::Button *unRegisterButton_;
    ui::Button *backButton_;
    // These four pointers and the entries of panels_ are the same objects: the typed ones serve
    // the QML properties, the array serves the loops.
    PlayerDetailsTorunament *players_panel_;
    TableDetails *tables_panel_;
    payoutDetails *payouts_panel_;
    BlindDetails *blinds_panel_;
    std::array<ui::Node *, TabCount> highlights_{};
    // Held by their common base type so that one loop can switch all the panels and clear their
    // ids.
    std::array<TournamentTabPanel *, TabCount> panels_{};
    std::array<ui::Node *, TabCount> headers_{};
};
