#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

#include "ShellServices.h"
#include "shell/vocab/AssetOfGame.h"
#include "shell/vocab/Vocab.h"
#include "ui/Image.h"
#include "ui/Node.h"
// Full types: screens open and close these through MyExtension (ui::Node *).
#include "lobby/GameSelectionPanel.h"
#include "lobby/LobbyPanel.h"

class BackgroundEventManager;
class ChipStorePanel;
class IAPVerifier;
class StoreDialog;
class FCMManager;
class GameSelectionPanel;
class HomePanel;
class LobbyPanel;
class GamePanel;
class Loader;
class ReconnectBar;
class LogReporter;
class LoginRegisterPanel;
class SaveLoad;
class SettingsPanel;
class SoundManager;
class TableManager;
class GameHandHistoryPanel;
class UtilityMessagePanel;
class TournamentMessagePanel;
class TournamentInvitation;
Q_MOC_INCLUDE("account/LoginRegisterPanel.h")
Q_MOC_INCLUDE("HomePanel.h")
Q_MOC_INCLUDE("lobby/GameSelectionPanel.h")
Q_MOC_INCLUDE("lobby/LobbyPanel.h")
Q_MOC_INCLUDE("table/screen/GamePanel.h")
Q_MOC_INCLUDE("Loader.h")
Q_MOC_INCLUDE("ReconnectBar.h")
Q_MOC_INCLUDE("LogReporter.h")
Q_MOC_INCLUDE("UtilityMessagePanel.h")
Q_MOC_INCLUDE("shell/tournament/TournamentInvitation.h")
Q_MOC_INCLUDE("SoundManager.h")
Q_MOC_INCLUDE("SettingsPanel.h")
Q_MOC_INCLUDE("table/multi/TableManager.h")
Q_MOC_INCLUDE("account/store/ChipStorePanel.h")
Q_MOC_INCLUDE("shell/platform/StoreDialog.h")
Q_MOC_INCLUDE("table/history/GameHandHistoryPanel.h")

class Lobby;
namespace net {
class SocketGamemanager;
class SocketLink;
}

// The screen controller: the single instance that holds every screen and
// service of the client and the process-wide selections. Screens are nodes
// under `main` / `safeArea`; the views draw what the nodes say.
class UIManager : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The client has exactly one UIManager, made by main()")
    Q_PROPERTY(ui::Node *main READ mainNode CONSTANT)
    Q_PROPERTY(ui::Node *safeArea READ safeArea CONSTANT)
    Q_PROPERTY(ui::Node *BackgroundImage READ BackgroundImage CONSTANT)
    Q_PROPERTY(LoginRegisterPanel *LoginRegisterScreen READ LoginRegisterScreen CONSTANT)
    Q_PROPERTY(Loader *loader READ loader CONSTANT)
    Q_PROPERTY(ReconnectBar *reconnectBar READ reconnectBar CONSTANT)
    Q_PROPERTY(UtilityMessagePanel *messagePanel READ messagePanel CONSTANT)
    Q_PROPERTY(UtilityMessagePanel *messagePanelInfo READ messagePanelInfo CONSTANT)
    Q_PROPERTY(TournamentMessagePanel *tournamentMessagePanel READ tournamentRequestPanel CONSTANT)
    Q_PROPERTY(HomePanel *homePanel READ homePanel CONSTANT)
    Q_PROPERTY(GameSelectionPanel *GameSelectionScreen READ gameSelectionScreen CONSTANT)
    Q_PROPERTY(LobbyPanel *LobbyScreeen READ lobbyScreeen CONSTANT)
    Q_PROPERTY(GamePanel *GameScreeen READ gameScreeen CONSTANT)
    Q_PROPERTY(LogReporter *reporter READ reporter CONSTANT)
    Q_PROPERTY(SoundManager *SoundManager READ soundManager CONSTANT)
    Q_PROPERTY(SettingsPanel *settingsPanel READ settingsPanel CONSTANT)
    // The multi-table strip and the tables in play.
    Q_PROPERTY(TableManager *tableManager READ tableManager CONSTANT)
    // The player's past hands, opened from the lobby's menu and the table.
    Q_PROPERTY(GameHandHistoryPanel *gameHandHistoryPanel READ gameHandHistoryPanel CONSTANT)
    // The tournament results (a TournamentWinnerPanel).
    Q_PROPERTY(ui::Node *TournamentWinnerPanel READ tournamentWinnerPanel CONSTANT)
    // The chip store, and the store's own purchase dialog where the client
    // draws it (null otherwise).
    Q_PROPERTY(ChipStorePanel *panelInApp READ chipStorePanel CONSTANT)
    Q_PROPERTY(StoreDialog *storeDialog READ storeDialog CONSTANT)
    Q_PROPERTY(QString versionText READ versionText CONSTANT)
    Q_PROPERTY(ScreenOrientation orientation READ orientation NOTIFY orientationChanged)
    Q_PROPERTY(bool portrait READ portrait NOTIFY orientationChanged)
    Q_PROPERTY(int safeAreaRevision READ safeAreaRevision NOTIFY safeAreaChanged)
    Q_PROPERTY(bool isLogAllEnabled READ isLogAllEnabledValue CONSTANT)

public:
    enum ScreenOrientation { Portrait, LandscapeLeft };
    Q_ENUM(ScreenOrientation)
    using CurrencyType = ::CurrencyType;

    // The app keeps the display from sleeping from its start on.
    static constexpr bool KeepsScreenOn = true;

    explicit UIManager(ShellServices services, QObject *parent = nullptr);
    ~UIManager() override;

    // The live instance, or nullptr (set by the constructor, cleared by the destructor).
    static UIManager *Instance();

    // Start-up in order: the diagnostic logging switch, the data folder line
    // and the saved login file, the screen kept awake and the app kept
    // running, the connection, Reset to the login container, the log viewer.
    void Start();

    // Panels.
    void DisplayMessagePanel(const QString &message, std::function<void()> playerAction = {});
    void DisplayConfirmationPanel(const QString &message, std::function<void()> affirmativeAction,
                                  std::function<void()> negativeAction = {});
    void DisplayConfirmationPanel(const QString &message, const QString &positiveButtonTitle,
                                  const QString &negativeButtonTitle, std::function<void()> affirmativeAction,
                                  std::function<void()> negativeAction);
    void DisplayMessagePanelOnly(const QString &message);
    Q_INVOKABLE void HidePopup();
    Q_INVOKABLE void HidemessagePanelInfoPopup();
    void DisplayLoader(const QString &message);
    void HideLoader();

    void Reset();
    // What every end of a session clears, whoever ends it (either logout, a
    // forced logout, a session that could not be restored): the player id and
    // the rooms the lobby had opened. The remembered login stays.
    void ClearSession();
    void RejoinUser();
    void SetCurrencyImages();
    // A new chip balance on every screen that shows it.
    void ShowChips(double chips);
    BackgroundEventManager *backgroundEventManager() const { return backgroundEventManager_.get(); }
    void SetProfilePic(std::int32_t index);
    std::int32_t ProfilePic() const { return profilePic_; }
    void TournamentScreenCall();
    void InappButtonTap();
    // Subscribes the two tournament-start events on the root namespace; a
    // repeat on the same socket replaces the earlier subscription.
    void SocketOn(net::SocketLink &root);

    // The device back key (Escape on a desktop) closes what is on top: a
    // message panel (a confirmation unanswered), the settings screen, the
    // lobby's popups and sub-screens, the buy-in panel; at the table it asks
    // the leave question, on registration and recovery it goes back to the
    // login. Only the login screen itself quits, once, kBackKeyQuitSeconds
    // after the first press. Ignored while the loader is up.
    Q_INVOKABLE void BackKeyPressed();
    // Opens the server-address entry.
    Q_INVOKABLE void OpenHomePanel();

    void SetScreenOrientation(ScreenOrientation orientation);
    void ScheduleSafeAreaRefresh();

    // The currency icons the shell keeps in step with currencyType.
    void RegisterCurrencyImage(ui::Image *image) { currencyContainingImages.append(image); }
    void RegisterSidePotCurrencyImage(ui::Image *image) { sidePotCurrencyImages.append(image); }
    // Avatar images that show the player's own picture.
    void RegisterProfileImage(ui::Image *image) { profileImages_.append(image); }

    ui::Node *mainNode() const { return main_.get(); }
    ui::Node *safeArea() const { return safeArea_; }
    ui::Node *BackgroundImage() const { return backgroundImage_; }
    LoginRegisterPanel *LoginRegisterScreen() const { return loginRegisterScreen_; }
    Loader *loader() const { return loader_; }
    ReconnectBar *reconnectBar() const { return reconnectBar_; }
    UtilityMessagePanel *messagePanel() const { return messagePanel_; }
    UtilityMessagePanel *messagePanelInfo() const { return messagePanelInfo_; }
    // The tournament start invitation and its panel (TournamentRequestPanel).
    TournamentMessagePanel *tournamentRequestPanel() const { return tournamentRequestPanel_; }
    TournamentInvitation *tournamentInvitation() const { return tournamentInvitation_.get(); }
    HomePanel *homePanel() const { return homePanel_; }
    GameSelectionPanel *gameSelectionScreen() const { return GameSelectionScreen; }
    LobbyPanel *lobbyScreeen() const { return LobbyScreeen; }
    GamePanel *gameScreeen() const { return GameScreeen; }
    LogReporter *reporter() const { return reporter_.get(); }
    SoundManager *soundManager() const { return soundManager_.get(); }
    SettingsPanel *settingsPanel() const { return settingsPanel_; }
    TableManager *tableManager() const { return tableManager_; }
    GameHandHistoryPanel *gameHandHistoryPanel() const { return gameHandHistoryPanel_; }
    ui::Node *tournamentWinnerPanel() const { return TournamentWinnerPanel; }
    ChipStorePanel *chipStorePanel() const { return chipStorePanel_; }
    StoreDialog *storeDialog() const;
    // The verification of store purchases (outlives the store panel).
    IAPVerifier *iapVerifier() const { return iapVerifier_.get(); }
    // The saved-login file (null without a credential store).
    SaveLoad *saveLoad() const { return saveLoad_.get(); }
    QString versionText() const;
    ScreenOrientation orientation() const { return orientation_; }
    bool portrait() const { return orientation_ == Portrait; }
    int safeAreaRevision() const { return safeAreaRevision_; }
    bool isLogAllEnabledValue() const { return isLogAllEnabled; }
    const ShellServices &services() const { return services_; }

    // Screens that later work fills in; null until then (Open/Close skip them).
    GameSelectionPanel *GameSelectionScreen = nullptr; // made by the constructor
    LobbyPanel *LobbyScreeen = nullptr;                // made by the constructor
    GamePanel *GameScreeen = nullptr;                  // made by the constructor
    ui::Node *TournamentWinnerPanel = nullptr;
    ui::Node *historyPanel = nullptr;
    ui::Node *panelInApp = nullptr;
    ui::Node *TournamentRequestPanel = nullptr;

    AssetOfGame assetOfGame;
    // The connection manager and the request emitter, made with the shell.
    std::unique_ptr<Lobby> lobby;
    std::unique_ptr<net::SocketGamemanager> SocketGameManager;
    SERVER server = SERVER::LIVE;
    GameType gameType = GameType::cash;
    GameType selectedGameType = GameType::cash;
    GameSpeed selectedGameSpeed = GameSpeed::regular;
    bool isLogAllEnabled = HOLDEM_LOG_ALL != 0; // a build setting
    // Several tables at once: the account may (from the login answer) and the
    // player has not switched it off ("MultipleTables", on unless set to 0).
    bool IsMultipleTableAllowed = true;
    void SetMultipleTableAccount(bool accountMayPlaySeveral);
    bool isLogOut = false;
    QString SelectedPlayerPerTable;
    CurrencyType currencyType = CurrencyType::cash;
    QList<QPointer<ui::Image>> currencyContainingImages;
    QList<QPointer<ui::Image>> sidePotCurrencyImages;
    QPointer<ui::Image> mainPotImage;
    QString coinCurrencySprite = QStringLiteral("currency/coin");
    QString cashCurrencySprite = QStringLiteral("currency/cash");

    static constexpr double kWatchdogSeconds = 60.0;
    static constexpr double kBackKeyQuitSeconds = 2.0;
    static constexpr double kSafeAreaDelaySeconds = 0.1;

signals:
    void orientationChanged();
    void safeAreaChanged();

private:
    timing::Sequence watchdog();
    timing::Sequence quitLater();
    bool closeTopMessagePanel();
    timing::Sequence refreshSafeAreaLater();
    bool hasInternetConnection();
    void showPanel(UtilityMessagePanel *panel, const QString &message);
    void connectToServer();
    void subscribeTestPush(net::SocketLink &root);

    ShellServices services_;
    std::unique_ptr<SaveLoad> saveLoad_;
    std::unique_ptr<ui::Node> main_;
    ui::Node *backgroundImage_ = nullptr;
    ui::Node *safeArea_ = nullptr;
    LoginRegisterPanel *loginRegisterScreen_ = nullptr;
    HomePanel *homePanel_ = nullptr;
    std::unique_ptr<LogReporter> reporter_; // outside main: Reset leaves it alone
    std::unique_ptr<SoundManager> soundManager_;
    std::unique_ptr<FCMManager> fcmManager_;
    std::unique_ptr<BackgroundEventManager> backgroundEventManager_;
    SettingsPanel *settingsPanel_ = nullptr;
    TableManager *tableManager_ = nullptr;
    ChipStorePanel *chipStorePanel_ = nullptr;
    std::unique_ptr<IAPVerifier> iapVerifier_;
    GameHandHistoryPanel *gameHandHistoryPanel_ = nullptr;
    bool accountMayPlaySeveral_ = true;
    Loader *loader_ = nullptr;
    ReconnectBar *reconnectBar_ = nullptr;
    UtilityMessagePanel *messagePanel_ = nullptr;
    UtilityMessagePanel *messagePanelInfo_ = nullptr;
    TournamentMessagePanel *tournamentRequestPanel_ = nullptr;
    std::unique_ptr<TournamentInvitation> tournamentInvitation_;
    QList<QPointer<ui::Image>> profileImages_;
    std::int32_t profilePic_ = 0;
    ScreenOrientation orientation_ = Portrait;
    int safeAreaRevision_ = 0;
    net::SocketLink *tournamentSocket_ = nullptr;
    std::weak_ptr<void> tournamentSocketAlive_; // expires with the connection of tournamentSocket_
    std::uint64_t tournamentStartHandler_ = 0;
    std::uint64_t sngTournamentStartHandler_ = 0;
};
