/*
 * Builds the shell's tree of screens and panels with the services behind them, and steers what is
 * visible. Start loads the saved login, opens the connection and lets Reset bring up the login
 * screen; later navigation switches nodes on and off under main_ and safeArea_. Messages share one
 * reusable panel, and the loader runs a watchdog that ends in a message and a rejoin. On each
 * connect, SocketOn renews the subscriptions for pushed invitations. Construction and destruction
 * order matter, since the parts hold references to one another.
 */
#include "UIManager.h"

#include "shell/tournament/TournamentInvitation.h"

#include <QLoggingCategory>

#include "HomePanel.h"
#include "Loader.h"
#include "ReconnectBar.h"
#include "LogReporter.h"
#include "RotateScreen.h"
#include "UtilityMessagePanel.h"
#include "account/LoginPanel.h"
#include "account/LoginRegisterPanel.h"
#include "account/store/ChipStorePanel.h"
#include "account/store/IAPVerifier.h"
#include "lobby/GameSelectionPanel.h"
#include "lobby/LobbyPanel.h"
#include "net/Lobby.h"
#include "net/SocketGamemanager.h"
#include "net/SocketLink.h"
#include "shell/format/MyExtension.h"
#include "shell/format/Utility.h"
#include "shell/persistence/SaveLoad.h"
#include "shell/platform/Device.h"
#include "shell/platform/StoreService.h"
#include "shell/push/BackgroundEventManager.h"
#include "shell/push/FCMManager.h"
#include "shell/sound/PreferenceSwitch.h"
#include "shell/sound/SettingsPanel.h"
#include "shell/sound/SoundManager.h"
#include "shell/vocab/Constants.h"
#include "table/multi/TableManager.h"
#include "table/history/GameHandHistoryPanel.h"
#include "table/screen/GamePanel.h"
#include "table/tournament/TournamentWinnerPanel.h"

// The name falls under the "holdem.*" rules that Start sets, so the info lines here appear only
// when full logging is on.
Q_LOGGING_CATEGORY(lcShell, "holdem.shell")

namespace {
// Not an owner: the constructor sets it and the destructor clears it.
UIManager *liveInstance = nullptr;

const QString kTimeoutMessage = QStringLiteral("Internet Connection is Low Or Server TimerOut");

// An invitation as a log line: its tournament id, never the payload itself
// (a private tournament's may carry its password).
QString invitationSummary(const net::Json &args)
{
    // Pushed arguments come as an array, and the last one is taken as the payload. An empty array
    // falls through as itself, is no object and gives the text without an id.
    const net::Json &last = args.is_array() && !args.empty() ? args.back() : args;
    if (last.is_object()) {
        const auto id = last.find("tournamentId");
        if (id != last.end() && id->is_string())
            return QStringLiteral("tournament ") + QString::fromStdString(id->get<std::string>());
    }
    return QStringLiteral("without a tournament id");
}
} // namespace

// The services are moved into services_, so the body must read the member; the parameter is
// already emptied.
UIManager::UIManager(ShellServices services, QObject *parent)
    : QObject(parent), services_(std::move(services)), main_(std::make_unique<ui::Node>(QStringLiteral("main")))
{
    backgroundImage_ = new ui::Node(QStringLiteral("BackgroundImage"), main_.get());
    safeArea_ = new ui::Node(QStringLiteral("safeArea"), main_.get());
    loginRegisterScreen_ = new LoginRegisterPanel(*this, safeArea_);
    loginRegisterScreen_->SetActive(false);
    // No pointer is kept: the panel is the QObject parent and deletes its RotateScreen with
    // itself.
    new RotateScreen(loginRegisterScreen_, this);
    // The callback reads homePanel_ when it runs, after the assignment. It closes the panel,
    // connects with the address just stored and returns to the login screen.
    homePanel_ = new HomePanel(main_.get(), services_.preferences, [this] {
        MyExtension::Close(homePanel_);
        connectToServer();
        Reset();
    });
    new RotateScreen(homePanel_, this);
    // "My Settings" is a sub-screen of the lobby; until the lobby exists it
    // hangs under the safe area.
    settingsPanel_ = new SettingsPanel(services_.preferences, safeArea_);
    GameSelectionScreen = new GameSelectionPanel(*this, safeArea_);
    new RotateScreen(GameSelectionScreen, this);
    LobbyScreeen = new LobbyPanel(*this, safeArea_);
    new RotateScreen(LobbyScreeen, this);
    // Before the table screen, whose previous hand keeps its stars.
    gameHandHistoryPanel_ = new GameHandHistoryPanel(*this, safeArea_);
    GameScreeen = new GamePanel(*this, safeArea_);
    new RotateScreen(GameScreeen, this);
    // The member has the same name as the class and hides it here, hence the leading :: on the
    // type.
    TournamentWinnerPanel = new ::TournamentWinnerPanel(*this, safeArea_);
    // GameScreeen is looked up at the time of the call, so replacing the screen would not leave
    // the lobby with an old pointer.
    LobbyScreeen->SetRoomDataAndPlay = [this](const RoomsListing::Room &room) { GameScreeen->SetRoomDataAndPlay(room); };
    settingsPanel_->SetAsLastSibling(); // "My Settings" opens over the lobby
    soundManager_ = std::make_unique<SoundManager>(services_.preferences, services_.audio, services_.vibrator);
    connect(settingsPanel_->SoundButton(), &ui::Image::spriteChanged, soundManager_.get(), &SoundManager::ApplyVolumes);
    fcmManager_ = std::make_unique<FCMManager>(*this, services_.push);
    backgroundEventManager_ = std::make_unique<BackgroundEventManager>(*this, [this](double chips) { ShowChips(chips); });
    // Over the screens, under the loader and the message panels.
    chipStorePanel_ = new ChipStorePanel(*this, main_.get());
    // Opening and closing the store goes through panelInApp, so this must be set before the first
    // Reset, which closes it.
    panelInApp = chipStorePanel_;
    iapVerifier_ = std::make_unique<IAPVerifier>(*this, services_.dataFolder);
    loader_ = new Loader(main_.get());
    reporter_ = std::make_unique<LogReporter>();
    messagePanel_ = new UtilityMessagePanel(QStringLiteral("messagePanel"), main_.get(), loginRegisterScreen_);
    messagePanelInfo_ = new UtilityMessagePanel(QStringLiteral("messagePanelInfo"), main_.get(), loginRegisterScreen_);
    tournamentRequestPanel_ = new TournamentMessagePanel(main_.get(), loginRegisterScreen_);
    TournamentRequestPanel = tournamentRequestPanel_;
    tournamentInvitation_ = std::make_unique<TournamentInvitation>(*this, services_.scheduler, tournamentRequestPanel_);
    reconnectBar_ = new ReconnectBar(main_.get());
    // Outside the safe area, so a reset of the screens leaves the tables in
    // play; the view draws it over the screens, under the panels.
    tableManager_ = new TableManager(*this, main_.get());
    // Flipping the switch in the settings recomputes the permission with the account's last known
    // answer, without asking the server.
    connect(settingsPanel_, &SettingsPanel::multipleTablesChanged, this,
            [this] { SetMultipleTableAccount(accountMayPlaySeveral_); });
    messagePanel_->btnAffirmativeAction()->setCaption(Constants::MessageTitle::DefaultAffirmativeButtonTitle);

    // Without a credential store saveLoad_ stays null, and Start then skips loading a saved login.
    if (services_.credentials)
        saveLoad_ = std::make_unique<SaveLoad>(services_.dataFolder, *services_.credentials);
    // Instance() answers from here on, while lobby and SocketGameManager are still null; code they
    // run during their own construction must not expect them through it.
    liveInstance = this;

    lobby = std::make_unique<Lobby>(*this, services_.connections, services_.device, services_.preferences,
                                    services_.scheduler);
    net::SocketGamemanager::Environment env;
    // These functions read the shell's state at each call, so a later change of the device id or
    // the log switch is seen without rebuilding the manager.
    env.deviceId = [this] { return lobby->deviceUniqueID; };
    env.reachability = services_.device;
    env.showMessage = [this](const QString &text) { DisplayMessagePanel(text); };
    env.isLogAllEnabled = [this] { return isLogAllEnabled; };
    SocketGameManager = std::make_unique<net::SocketGamemanager>(*lobby, assetOfGame.SavedLoginData, env);
}

UIManager::~UIManager()
{
    // The connection closes with the shell; screens go before the services they use.
    if (lobby)
        lobby->Shutdown();
    // Goes before the lobby it was constructed on.
    SocketGameManager.reset();
    lobby.reset();
    // It holds a pointer to the request panel, which is destroyed with main_ on the next line.
    tournamentInvitation_.reset();
    main_.reset();
    iapVerifier_.reset(); // after main_: its sequences run on main
    // The earlier message handler is put back before the reporter it feeds is destroyed.
    LogReporter::releaseLog();
    reporter_.reset();
    soundManager_.reset();
    fcmManager_.reset();
    backgroundEventManager_.reset();
    // Another shell may have been created since and taken the slot; only our own entry is cleared.
    if (liveInstance == this)
        liveInstance = nullptr;
}

UIManager *UIManager::Instance()
{
    return liveInstance;
}

void UIManager::Start()
{
    // Diagnostic lines (debug and info) reach the platform log exactly when
    // switched on, from the first line on; warnings always do.
    QLoggingCategory::setFilterRules(isLogAllEnabled ? QStringLiteral("holdem.*=true")
                                                     : QStringLiteral("holdem.*.debug=false\n"
                                                                      "holdem.*.info=false"));
    qCInfo(lcShell) << "application data folder:" << services_.dataFolder;
    // The saved login is in memory before the connection is opened further down.
    if (saveLoad_)
        saveLoad_->LoadGame(assetOfGame.SavedLoginData);
    // Purchases the server had not credited when the client last stopped.
    iapVerifier_->ResumePending();
    soundManager_->Enable();
    fcmManager_->Start();
    if (services_.device) {
        services_.device->setKeepScreenOn(KeepsScreenOn);
        services_.device->setRunInBackground(true);
    }
    // Loading the network stack must not hold up the first frame of the login
    // screen: the connection opens as soon as that frame is on screen.
    if (services_.afterFirstFrame)
        services_.afterFirstFrame([this] { connectToServer(); });
    else
        connectToServer();
    // Runs whether or not the connection has been started: with afterFirstFrame set, the login
    // screen is prepared first and the connection follows the first frame.
    Reset();
    backgroundEventManager_->Start();
    // The on-screen log viewer, exactly when switched on.
    if (isLogAllEnabled)
        LogReporter::captureLog(reporter_.get());
    // The reporter has no parent node, so the hiding loops in Reset do not reach it and only this
    // switch decides whether it shows.
    reporter_->SetActive(isLogAllEnabled);
}

void UIManager::connectToServer()
{
    lobby->ConnectToSocket();
}

// --- panels -------------------------------------------------------------

void UIManager::showPanel(UtilityMessagePanel *panel, const QString &message)
{
    panel->txtTitle()->setText(message);
    MyExtension::Open(panel);
}

void UIManager::DisplayMessagePanel(const QString &message, std::function<void()> playerAction)
{
    UtilityMessagePanel *p = messagePanel_;
    // The panel is reused for each message; without this, OK would also run the actions of earlier
    // messages.
    p->btnOK()->onClick.RemoveAllListeners();
    // A given action replaces the default hide, so it has to close the panel itself. The
    // watchdog's action does so through RejoinUser, whose Reset hides the children of main_.
    if (playerAction)
        p->btnOK()->onClick.AddListener(std::move(playerAction));
    else
        p->btnOK()->onClick.AddListener([this] { HidePopup(); });
    p->btnAffirmativeAction()->SetActive(false);
    p->btnNegativeAction()->SetActive(false);
    p->btnOK()->SetActive(true);
    p->txtOKButton()->setText(Constants::MessageTitle::DefaultOkButtonTitle);
    if (p->activeSelf())
        p->SetActive(false); // shown again below: a new message comes to the front
    showPanel(p, message);
}

void UIManager::DisplayConfirmationPanel(const QString &message, std::function<void()> affirmativeAction,
                                         std::function<void()> negativeAction)
{
    // The affirmative action may be empty; the popup closes in either case, after the action has
    // returned.
    auto yes = [this, affirmativeAction = std::move(affirmativeAction)] {
        if (affirmativeAction)
            affirmativeAction();
        HidePopup();
    };
    // Unlike the affirmative side, a given negative action is used alone, so it must hide the
    // popup itself.
    std::function<void()> no = negativeAction ? std::move(negativeAction) : std::function<void()>([this] { HidePopup(); });
    DisplayConfirmationPanel(message, Constants::MessageTitle::DefaultAffirmativeButtonTitle,
                             Constants::MessageTitle::DefaultNegativeButtonTitle, std::move(yes), std::move(no));
}

// Adds no hiding of its own: each action has to close the popup, and a button with an empty action
// does nothing when clicked.
void UIManager::DisplayConfirmationPanel(const QString &message, const QString &positiveButtonTitle,
                                         const QString &negativeButtonTitle, std::function<void()> affirmativeAction,
                                         std::function<void()> negativeAction)
{
    UtilityMessagePanel *p = messagePanel_;
    p->txtAffirmativeButton()->setText(positiveButtonTitle);
    p->txtNegativeButton()->setText(negativeButtonTitle);
    p->btnAffirmativeAction()->onClick.RemoveAllListeners();
    p->btnNegativeAction()->onClick.RemoveAllListeners();
    if (affirmativeAction)
        p->btnAffirmativeAction()->onClick.AddListener(std::move(affirmativeAction));
    if (negativeAction)
        p->btnNegativeAction()->onClick.AddListener(std::move(negativeAction));
    p->btnAffirmativeAction()->SetActive(true);
    p->btnNegativeAction()->SetActive(true);
    p->btnOK()->SetActive(false);
    // Switched off first so that showPanel opens it afresh, as for a plain message.
    if (p->activeSelf())
        p->SetActive(false);
    showPanel(p, message);
}

void UIManager::DisplayMessagePanelOnly(const QString &message)
{
    // Uses the second panel, so it can stand beside a message or question. With its three buttons
    // hidden the player cannot dismiss it; HidemessagePanelInfoPopup or Reset takes it away.
    UtilityMessagePanel *p = messagePanelInfo_;
    p->btnAffirmativeAction()->SetActive(false);
    p->btnNegativeAction()->SetActive(false);
    p->btnOK()->SetActive(false);
    showPanel(p, message);
}

void UIManager::HidePopup()
{
    MyExtension::Close(messagePanel_);
}

void UIManager::HidemessagePanelInfoPopup()
{
    MyExtension::Close(messagePanelInfo_);
}

// --- loader and its watchdog --------------------------------------------

void UIManager::DisplayLoader(const QString &message)
{
    loader_->txtMessage()->setText(message);
    MyExtension::Open(loader_);
    // Every display starts one more watchdog; HideLoader stops them all.
    loader_->StartSequence(watchdog());
}

void UIManager::HideLoader()
{
    // Stops the watchdogs before closing, so a request that was answered in time does not raise
    // the timeout message later.
    loader_->StopAllSequences();
    MyExtension::Close(loader_);
}

timing::Sequence UIManager::watchdog()
{
    // Reached past this wait only if no HideLoader stopped the sequence in the meantime.
    co_await timing::Seconds(kWatchdogSeconds);
    // Reachability is sampled once, at the timeout, and selects the text: the server is blamed
    // when the network is up, the connection when it is not.
    const bool reachable = hasInternetConnection();
    HideLoader();
    DisplayMessagePanel(reachable ? kTimeoutMessage : net::SocketGamemanager::NoInternetMessage,
                        [this] { RejoinUser(); });
}

bool UIManager::hasInternetConnection()
{
    return SocketGameManager->HasInternetConnection();
}

// --- navigation ----------------------------------------------------------

void UIManager::Reset()
{
    // This also switches off safeArea_ and the background, both children of main_, which is why
    // they are switched on again below.
    for (ui::Node *child : main_->childNodes())
        child->SetActive(false);
    for (ui::Node *child : safeArea_->childNodes())
        child->SetActive(false);
    MyExtension::Close(panelInApp);
    MyExtension::Open(loginRegisterScreen_);
    safeArea_->SetActive(true);
    backgroundImage_->SetActive(true);
    // The login screen is up again, so a logout in progress counts as finished.
    isLogOut = false;
}

void UIManager::ClearSession()
{
    // Only the player id is cleared in the saved login data here; its other fields stay.
    assetOfGame.SavedLoginData.PlayerId.clear();
    // A room opened in this session must not let the next login past the
    // password prompt or count against its table limit.
    if (tableManager_)
        tableManager_->RemoveAllMiniTableData();
    // Nor show the previous player's tournaments.
    if (LobbyScreeen)
        LobbyScreeen->myTournaments()->clear();
}

void UIManager::SetMultipleTableAccount(bool accountMayPlaySeveral)
{
    accountMayPlaySeveral_ = accountMayPlaySeveral;
    // Both must agree: an account that may play several tables with the preference off gives
    // false. The account's answer is remembered separately, so turning the preference on later
    // gives true.
    IsMultipleTableAllowed = accountMayPlaySeveral && PreferenceIsOn(services_.preferences, PreferenceKeys::MultipleTables);
}

void UIManager::RejoinUser()
{
    // The old connection is closed before the screens are reset, and the new one opens only once
    // the login screen is back in place.
    lobby->CloseManager();
    Reset();
    lobby->OpenManager();
}

void UIManager::TournamentScreenCall()
{
    // Hides the panels in the safe area, settings and hand history included, so that the game
    // screen opens alone there.
    for (ui::Node *child : safeArea_->childNodes())
        child->SetActive(false);
    MyExtension::Close(LobbyScreeen);
    MyExtension::Open(GameScreeen);
}

void UIManager::InappButtonTap()
{
    MyExtension::Open(panelInApp);
}

void UIManager::SocketOn(net::SocketLink &root)
{
    // The connection manager calls this on every "connect": on the same
    // socket the earlier handlers go first, so each push is handled once.
    // A socket of a replaced connection is gone, whatever its address.
    if (tournamentSocket_ == &root && !tournamentSocketAlive_.expired()) {
        // Removed by handler id and not by event name alone, so that subscriptions others made for
        // the same event stay.
        root.off("OnTournamentStart", tournamentStartHandler_);
        root.off("OnSngTournamentStart", sngTournamentStartHandler_);
    }
    tournamentSocket_ = &root;
    // A weak pointer notices the end of the connection without keeping it alive. With no lobby it
    // is empty and counts as expired, so the next call will not touch the stored socket pointer.
    tournamentSocketAlive_ = lobby ? lobby->connectionAlive() : std::weak_ptr<void>();
    // The handler id is kept for removal on the next connect. The log line takes only the summary,
    // while the full arguments go to the invitation.
    tournamentStartHandler_ = root.on("OnTournamentStart", [this](const net::Json &args) {
        qCInfo(lcShell).noquote() << "tournament start invitation:" << invitationSummary(args);
        tournamentInvitation_->OnTournamentStart(args);
    });
    sngTournamentStartHandler_ = root.on("OnSngTournamentStart", [this](const net::Json &args) {
        qCInfo(lcShell).noquote() << "sit-and-go start invitation:" << invitationSummary(args);
        tournamentInvitation_->OnSngTournamentStart(args);
    });
    subscribeTestPush(root);
}

void UIManager::subscribeTestPush(net::SocketLink &root)
{
    // Only development servers may stand in for the push service.
    const bool development = server != SERVER::LIVE && server != SERVER::CLIENTLIVE;
    // Both conditions are needed; otherwise the event is never subscribed and such a push finds no
    // handler here.
    if (!services_.testPush || !development)
        return;
    // Clears all handlers of this event on the socket, so repeated connects do not deliver a
    // message several times.
    root.off("testPushMessage");
    root.on("testPushMessage", [this](const net::Json &args) {
        const net::Json &last = args.is_array() && !args.empty() ? args.back() : args;
        if (!last.is_object()) {
            qCWarning(lcShell) << "test push message without an object, dropped";
            return;
        }
        PushMessage message;
        // A missing key or a value that is not a string yields an empty QString, so an incomplete
        // test message is still handed on.
        const auto text = [&last](const char *key) {
            auto it = last.find(key);
            return it != last.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
        };
        // The sender is fixed and not read from the payload, so a test message cannot claim
        // another origin.
        message.from = QStringLiteral("test");
        message.notification.title = text("title");
        message.notification.body = text("body");
        services_.testPush(message);
    });
}

void UIManager::OpenHomePanel()
{
    // The home panel hangs under main_ and not under the safe area, so this loop leaves it alone.
    for (ui::Node *child : safeArea_->childNodes())
        child->SetActive(false);
    MyExtension::Open(homePanel_);
}

// --- orientation and safe area ---------------------------------------------

void UIManager::SetScreenOrientation(ScreenOrientation orientation)
{
    // Several RotateScreens report the same orientation as panels change; the signal goes out only
    // on a real change.
    if (orientation_ == orientation)
        return;
    orientation_ = orientation;
    emit orientationChanged();
}

void UIManager::ScheduleSafeAreaRefresh()
{
    main_->StartSequence(refreshSafeAreaLater(), "safeArea");
}

timing::Sequence UIManager::refreshSafeAreaLater()
{
    // The wait lets the orientation change requested just before take place first; RotateScreen
    // schedules this right after setting it.
    co_await timing::Seconds(kSafeAreaDelaySeconds);
    // A growing number signals a refresh even when a reader would otherwise see the same values as
    // before.
    ++safeAreaRevision_;
    emit safeAreaChanged();
}

// --- currency and avatar ---------------------------------------------------

void UIManager::SetCurrencyImages()
{
    // Stays empty for a currency type that is neither coin nor cash, and the images below are then
    // given an empty sprite.
    QString sprite;
    if (currencyType == CurrencyType::coin)
        sprite = coinCurrencySprite;
    else if (currencyType == CurrencyType::cash)
        sprite = cashCurrencySprite;
    // Entries can be null and are skipped.
    for (const auto &image : std::as_const(currencyContainingImages))
        if (image)
            image->setSprite(sprite);
    for (const auto &image : std::as_const(sidePotCurrencyImages))
        if (image)
            image->setSprite(sprite);
    if (mainPotImage)
        mainPotImage->setSprite(sprite);
}

void UIManager::ShowChips(double chips)
{
    // Both screens show the same balance, so they are updated together whichever is visible.
    if (GameSelectionScreen)
        GameSelectionScreen->Chips(chips);
    if (LobbyScreeen)
        LobbyScreeen->Chips(chips);
}

void UIManager::SetProfilePic(std::int32_t index)
{
    profilePic_ = index;
    // The index is stored unchanged, while the picture comes from what Shown returns for it.
    assetOfGame.SavedLoginData.SelectedAvatar = index;
    const QString sprite = assetOfGame.profileAvatarList.Shown(index);
    for (const auto &image : std::as_const(profileImages_))
        if (image)
            image->setSprite(sprite);
}

StoreDialog *UIManager::storeDialog() const
{
    // Null when the device has no store, so callers must check.
    return services_.store ? services_.store->dialog() : nullptr;
}

QString UIManager::versionText() const
{
    return Utility::GetApplicationVersionWithOS();
}
