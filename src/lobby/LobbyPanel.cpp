/*
 * Builds the lobby's widgets once, in the constructor, and then drives them from taps, filter
 * changes, timers and server answers. OnShown clears the lists, fills the header from the saved
 * login and asks for the stakes; when these arrive, applyStacks sends the search that fills the
 * list. Tab and filter handlers store their choice in SelectedGames, limitType, SelectedStack or
 * the shell and then call CallTableListAPI, which reads that state, so the store has to come
 * first. Two endless sequences repeat the table search and the running-game check until OnHidden
 * stops them.
 */
#include "LobbyPanel.h"

#include <QDateTime>
#include <QLocale>

#include "LobbyFilters.h"
#include "LobbyLog.h"
#include "UIManager.h"
#include "table/history/GameHandHistoryPanel.h"
#include "table/multi/TableManager.h"
#include "cashier/AddCashpanel.h"
#include "cashier/withdrawcashPanel.h"
#include "profile/MyAccountPanel.h"
#include "profile/ProfileScreenPanel.h"
#include "net/Lobby.h"
#include "shell/format/MyExtension.h"
#include "shell/sound/SettingsPanel.h"
#include "shell/vocab/Constants.h"
#include "timing/Scheduler.h"

// The searches log the answers they drop under this category, so it is the one to switch on when a
// list does not fill.
Q_LOGGING_CATEGORY(lcLobbyScreen, "holdem.lobby.screen")

const QStringList LobbyPanel::SpeedOptions{QStringLiteral("Regular"), QStringLiteral("Turbo"),
                                           QStringLiteral("Hyper_Turbo")};
// The underscores belong to the values: LimitFromOption matches the text with the names of
// LimitType, letter case included. FilterOptionLabel makes the readable form, so do not tidy the
// texts here.
const QStringList LobbyPanel::LimitOptions{QStringLiteral("All"), QStringLiteral("Limit"), QStringLiteral("No_Limit"),
                                           QStringLiteral("Pot_Limit")};
const QStringList LobbyPanel::PlayerPerTableOptions{QStringLiteral("All"), QStringLiteral("2"), QStringLiteral("6"),
                                                    QStringLiteral("9")};

// Defined here because the header only forward-declares UIManager.
TableManager *LobbyPanel::tableManager() const
{
    return shell_.tableManager();
}

// The widget pointers have no initial value in the class, so nothing may read one before its line
// here has run. Parents, row containers and objects passed by reference therefore have to be
// created before what uses them.
LobbyPanel::LobbyPanel(UIManager &shell, ui::Node *parent)
    : ui::Node(QStringLiteral("LobbyScreeen"), parent, false), shell_(shell)
{
    mainBG_ = new ui::Image(QStringLiteral("mainBG"), this);
    currentBG_ = new ui::Image(QStringLiteral("currentBG"), this, false);
    // This image only holds the background to use; OnShown copies its sprite to mainBG_.
    currentBG_->setSprite(BackgroundSprite);
    txtUsername_ = new ui::Text(QStringLiteral("txtUsername"), this);
    txtChips_ = new ui::Text(QStringLiteral("txtChips"), this);
    txtDate_ = new ui::Text(QStringLiteral("txtDate"), this);
    txtClock_ = new ui::Text(QStringLiteral("txtClock"), this);
    txtTitle_ = new ui::Text(QStringLiteral("txtTitle"), this);
    profilePicLeft_ = new ui::Image(QStringLiteral("profilePicLeft"), this);
    profilePicLeft_->setSprite(shell_.assetOfGame.profileAvatarList.Shown(shell_.ProfilePic()));
    shell_.RegisterProfileImage(profilePicLeft_);

    btnHome_ = ui::Button::create(QStringLiteral("btnHome"), QStringLiteral("Lobby"), this);
    btnLogOut_ = ui::Button::create(QStringLiteral("btnLogOut"), QStringLiteral("Logout"), this);
    btnMyAccount_ = ui::Button::create(QStringLiteral("btnMyAccount"), QStringLiteral("My Account"), this);
    btnNews_ = ui::Button::create(QStringLiteral("btnNews"), QStringLiteral("News"), this);
    btnSettings_ = ui::Button::create(QStringLiteral("btnSettings"), QStringLiteral("Settings"), this);
    btnMyTourneys_ = ui::Button::create(QStringLiteral("btnMyTourneys"), QStringLiteral("My Tourneys"), this);
    btnDeposit_ = ui::Button::create(QStringLiteral("btnDeposit"), QStringLiteral("Deposit"), this);
    btnWithdraw_ = ui::Button::create(QStringLiteral("btnWithdraw"), QStringLiteral("Withdraw"), this);
    btnBuyChips_ = ui::Button::create(QStringLiteral("btnBuyChips"), QStringLiteral("Buy Chips"), this);
    btnHandHistory_ = ui::Button::create(QStringLiteral("btnHandHistory"), QStringLiteral("Hand History"), this);
    btnCashGame_ = ui::Button::create(QStringLiteral("btnCashGame"), QStringLiteral("Cash Games"), this);
    btnTournaments_ = ui::Button::create(QStringLiteral("btnTournaments"), QStringLiteral("Tournaments"), this);
    btnSitNGo_ = ui::Button::create(QStringLiteral("btnSitNGo"), QStringLiteral("Sit & Go"), this);
    btnHome_->onClick.AddListener([this] { HomeButtonTap(); });
    btnLogOut_->onClick.AddListener([this] { LogOutButtonTap(); });
    btnMyAccount_->onClick.AddListener([this] { MyaccountPanelButtonTap(); });
    btnNews_->onClick.AddListener([this] { PanelNewsButtonTap(); });
    btnSettings_->onClick.AddListener([this] { PanelSettingsButtonTap(); });
    btnMyTourneys_->onClick.AddListener([this] { PanelMyTournaryButtonTap(); });
    btnDeposit_->onClick.AddListener([this] { OnDepositButtonTap(); });
    btnWithdraw_->onClick.AddListener([this] { OnWitdrawButtonTap(); });
    btnBuyChips_->onClick.AddListener([this] { shell_.InappButtonTap(); });
    // The panel is fetched from the shell at the tap, not when the listener is added.
    btnHandHistory_->onClick.AddListener([this] { MyExtension::Open(shell_.gameHandHistoryPanel()); });
    btnCashGame_->onClick.AddListener([this] { OnCashGameButtonTap(); });
    btnTournaments_->onClick.AddListener([this] { OnTournamentsButtonTap(); });
    btnSitNGo_->onClick.AddListener([this] { OnSitNGoButtonTap(); });

    ddGameSpeed_ = new ui::Dropdown(QStringLiteral("ddGameSpeed"), this);
    ddLimit_ = new ui::Dropdown(QStringLiteral("ddLimit"), this);
    ddStake_ = new ui::Dropdown(QStringLiteral("ddStake"), this);
    ddPlayerPerTable_ = new ui::Dropdown(QStringLiteral("ddPlayerPerTable"), this);
    ddGameSpeed_->setOptions(SpeedOptions);
    ddLimit_->setOptions(LimitOptions);
    // The stakes come from the server, so until applyStacks replaces this list it has just the
    // entry that does not filter.
    ddStake_->setOptions({LobbyFilters::AllStakesOption});
    ddPlayerPerTable_->setOptions(PlayerPerTableOptions);
    // QStringList::value gives an empty string for an index outside the list, such as -1, so a
    // handler gets an empty option instead of an invalid read.
    const auto chosen = [](ui::Dropdown *d, int index) { return d->options().value(index); };
    ddGameSpeed_->onValueChanged.AddListener([this, chosen](int i) { GameSpeedValueChanged(chosen(ddGameSpeed_, i)); });
    ddLimit_->onValueChanged.AddListener([this, chosen](int i) { LimitValueChanged(chosen(ddLimit_, i)); });
    ddStake_->onValueChanged.AddListener([this, chosen](int i) { StakeValueChanged(chosen(ddStake_, i)); });
    ddPlayerPerTable_->onValueChanged.AddListener(
        [this, chosen](int i) { playerPerTableValueChanged(chosen(ddPlayerPerTable_, i)); });

    listArea_ = new ui::Node(QStringLiteral("ListArea"), this);
    // The names are indexed by LobbyFilters::Tab, so their order must stay cash 0, tournament 1,
    // sit-and-go 2. A new tab needs a name here and larger arrays in the class, which have a fixed
    // size of 3.
    static const char *tabNames[] = {"Cash", "Tournament", "SitNGo"};
    for (int tab = 0; tab < LobbyFilters::TabCount; ++tab) {
        const QString name = QString::fromLatin1(tabNames[tab]);
        selectedGame_[tab] = new ui::Image(QStringLiteral("SelectedGame") + name, this);
        selectedGame_[tab]->setSprite(QStringLiteral("lobby/tabSelected"));
        selectedGameTableList_[tab] = new ui::ScrollView(QStringLiteral("SelectedGameTableList") + name, listArea_);
        selectedGameTableList_[tab]->setHorizontal(false);
        selectedGameParent_[tab] = new ui::Node(QStringLiteral("SelectedGameParent") + name,
                                                selectedGameTableList_[tab]);
        // Cash starts highlighted to agree with SelectedGames, whose initial value is 0.
        const bool current = tab == LobbyFilters::CashTab;
        selectedGame_[tab]->SetActive(current);
        selectedGameTableList_[tab]->SetActive(current);
    }
    // Each list gets the container its rows live in and a function that makes one row there. The
    // row also receives the lobby, through which it can call back.
    cashRows_ = new ui::RowList<TableData>(
        selectedGameParent_[LobbyFilters::CashTab], [this](ui::Node *c) { return new TableData(c, this); }, this);
    tournamentRows_ = new ui::RowList<TournaryRegTableList>(
        selectedGameParent_[LobbyFilters::TournamentTab],
        [this](ui::Node *c) { return new TournaryRegTableList(c, this); }, this);
    sngRows_ = new ui::RowList<TournaryAllTableList>(
        selectedGameParent_[LobbyFilters::SitNGoTab],
        [this](ui::Node *c) { return new TournaryAllTableList(c, this); }, this);

    txtTournamentRequestmessage_ = new ui::Text(QStringLiteral("txtTournamentRequestmessage"), this);
    miniTable_ = new ui::Image(QStringLiteral("MiniTable"), this);
    miniTable_->setSprite(QStringLiteral("lobby/runningGame"));
    miniTable_->SetActive(false);
    btnRunningGames_ = new ui::Button(QStringLiteral("btnRunningGames"), this);
    btnRunningGames_->onClick.AddListener([this] { TournamentPopupCall(true); });
    tournamentListPopup_ = new ui::Node(QStringLiteral("TournamentListPopup"), this, false);
    registredTableDataParent_ = new ui::Node(QStringLiteral("RegistredTableDataParent"), tournamentListPopup_);
    btnClosePopup_ = ui::Button::create(QStringLiteral("btnClosePopup"), QStringLiteral("Close"), tournamentListPopup_);
    btnClosePopup_->onClick.AddListener([this] { TournamentPopupCall(false); });
    runningRows_ = new ui::RowList<RegistredTableData>(
        registredTableDataParent_, [this](ui::Node *c) { return new RegistredTableData(c, this); }, this);

    myaccountPanel_ = new MyAccountPanel(shell_, this);
    newsPanel_ = new ::NewsPanel(shell_, this);
    // Created before MyTournaryPanel, which is given a reference to it; the lobby's tournament and
    // sit-and-go answers are passed to the same object.
    myTournaments_ = new MyTournaments(this);
    myTournaryPanel_ = new MyTournaryPanel(shell_, this, *this, *myTournaments_);
    detailsTournament_ = new ::DetailsTournament(shell_, *this, this);
    depositPanel_ = new AddCashpanel(shell_, this);
    withdrawPanel_ = new withdrawcashPanel(shell_, this);
    passwordPopup_ = new PrivateTablePasswordPopup(shell_, this, this);
    txtEmptyList_ = new ui::Text(QStringLiteral("txtEmptyList"), listArea_, false);
    txtEmptyList_->setText(EmptyListText);
    showSubScreenButtons();

    // The settings screen closes itself; back in the lobby the lists resume.
    if (SettingsPanel *settings = shell_.settingsPanel())
        settings->btnClose()->onClick.AddListener([this] {
            // The listener stays attached while another screen is shown, so closing the settings
            // there must not bring the lobby's lists forward.
            if (activeInHierarchy())
                HomeButtonTap();
        });
}

// Nothing is deleted by hand: the widget members are plain pointers to objects created with this
// panel, or a node inside it, as their parent.
LobbyPanel::~LobbyPanel() = default;

void LobbyPanel::setSelectedGames(int tab)
{
    // Choosing the tab in force sends no signal, so bindings to SelectedGames are not evaluated
    // again for nothing.
    if (SelectedGames == tab)
        return;
    SelectedGames = tab;
    emit selectedGamesChanged();
}

ui::Image *LobbyPanel::SelectedGame(int tab) const
{
    // QML can call this with any number; -1 or 3 gives null instead of reading outside the array.
    return tab >= 0 && tab < LobbyFilters::TabCount ? selectedGame_[tab] : nullptr;
}

ui::ScrollView *LobbyPanel::SelectedGameTableList(int tab) const
{
    return tab >= 0 && tab < LobbyFilters::TabCount ? selectedGameTableList_[tab] : nullptr;
}

ui::Node *LobbyPanel::SelectedGameParent(int tab) const
{
    return tab >= 0 && tab < LobbyFilters::TabCount ? selectedGameParent_[tab] : nullptr;
}

// --- showing and hiding ------------------------------------------------------

void LobbyPanel::OnShown()
{
    // Copied on each opening, so a sprite given to currentBG_ in the meantime shows up the next
    // time the lobby opens.
    mainBG_->setSprite(currentBG_->sprite());
    // A tab chosen on the game-selection screen before the lobby opened.
    emit selectedGamesChanged();
    runningRows_->Clear();
    TournamentPopupCall(false);
    // Empties the lists and starts the timers, but sends no search.
    Reset();
    CloseAllSubScreens();
    listArea_->SetActive(true);
    // The first list depends on this request: applyStacks selects the tab and searches once the
    // stakes have arrived. If it fails, the message's OK button asks again.
    sendGetStacks();
    btnHome_->SetActive(false);
    txtClock_->SetActive(true);
    txtTitle_->setText(QString());

    // The saved name and chips fill the header at once; sendProfile below replaces the chips when
    // the server answers.
    const LoginSaved &login = shell_.assetOfGame.SavedLoginData;
    Username(login.Username);
    Chips(login.chips);
    // Clock waits for the next full second before it writes, so without this call the header would
    // show no time, or an old one, until then.
    showClock();
    StartSequence(Clock(), "Clock");

    txtTournamentRequestmessage_->setText(QString());
    miniTable_->SetActive(false);
    startRefreshRunning();
    runningRows_->Clear();
    GetCheckRunningGameCall();

    shell_.HideLoader();
    sendProfile();
    GetRunningGameList();

    tableManager()->MiniTablePosition(MiniTableStripOffset);
    tableManager()->HideAddTableButton();
}

void LobbyPanel::OnHidden()
{
    CloseAllSubScreens();
    // Without this the timers would go on sending searches and running-game checks for a hidden
    // lobby.
    stopRefreshSequences();
    MyExtension::Close(tournamentListPopup_);
    runningRows_->Clear();
    // The next opening starts on the cash tab unless another is chosen before it. Only the number
    // changes here; the highlight and list follow when ResetSelectedgameButtons runs.
    setSelectedGames(LobbyFilters::CashTab);
}

// Leaves the lists empty with the timers started. A caller that wants rows before the next timer
// tick has to send a search itself, as ResetSelectedgameButtons does.
void LobbyPanel::Reset()
{
    destroyAllRows();
    startRefreshTable();
    startRefreshRunning();
}

void LobbyPanel::destroyAllRows()
{
    // The three lists are emptied together, hidden tabs included, so no tab comes back with rows
    // from an earlier search.
    cashRows_->Clear();
    tournamentRows_->Clear();
    sngRows_->Clear();
    showEmptyList(false); // until the next answer says so
}

void LobbyPanel::showEmptyList(bool empty)
{
    txtEmptyList_->SetActive(empty);
}

QString LobbyPanel::FilterOptionLabel(const QString &option)
{
    const QString text = option.trimmed();
    // The stakes entry " ALL" is trimmed to "ALL" and reads "All", like the first entry of the
    // other filters. "No_Limit" becomes "No Limit", and "10/20" stays as it is.
    if (text.compare(u"all", Qt::CaseInsensitive) == 0)
        return QStringLiteral("All");
    // QString::replace changes the string in place, so it needs a copy that is not const.
    QString label = text;
    return label.replace(u'_', u' ');
}

void LobbyPanel::showSubScreenButtons()
{
    // Deposit and withdrawal need a cash account as well as their flag. With another currency both
    // stay hidden whatever the flags say, and Buy Chips takes their place.
    const bool cash = shell_.currencyType == CurrencyType::cash;
    btnMyAccount_->SetActive(MyAccountBuilt);
    btnNews_->SetActive(NewsBuilt);
    btnDeposit_->SetActive(cash && DepositBuilt);
    btnWithdraw_->SetActive(cash && WithdrawBuilt);
    // A coin account buys its chips in the chip store.
    btnBuyChips_->SetActive(!cash);
}

// --- sequences ---------------------------------------------------------------

void LobbyPanel::startRefreshTable()
{
    // The name is the handle by which stopRefreshSequences finds the sequence, so both must use
    // the same constant.
    StartSequence(RefreshTableOnInterval(), RefreshTableSequence.toStdString());
}

void LobbyPanel::startRefreshRunning()
{
    StartSequence(RefreshRunningTableOnInterval(), RefreshRunningSequence.toStdString());
}

void LobbyPanel::stopRefreshSequences()
{
    StopSequence(RefreshTableSequence.toStdString());
    StopSequence(RefreshRunningSequence.toStdString());
}

timing::Sequence LobbyPanel::RefreshTableOnInterval()
{
    for (;;) {
        // The wait comes before the search, so the first refresh is one interval after the start;
        // whoever starts the sequence fetches the first rows. The loop has no exit of its own and
        // runs until it is stopped.
        co_await timing::Seconds(Constants::Poker::RefreshTableInterval);
        CallTableListAPI();
    }
}

timing::Sequence LobbyPanel::RefreshRunningTableOnInterval()
{
    for (;;) {
        // The same pattern with its own interval: OnShown makes the first check itself, and this
        // repeats it.
        co_await timing::Seconds(Constants::Poker::RefreshRegistredTableInterval);
        GetCheckRunningGameCall();
    }
}

void LobbyPanel::showClock()
{
    const timing::Scheduler *clock = timing::Scheduler::current();
    // The scheduler's wall clock is preferred, so the header follows the same time as the
    // sequences; without a current scheduler the system clock is used.
    const QDateTime now = clock ? QDateTime::fromMSecsSinceEpoch(clock->wallClockMs()) : QDateTime::currentDateTime();
    txtDate_->setText(now.toString(DateFormat));
    // The whole date and time, so a zone in the format is the device's own.
    txtClock_->setText(QLocale::system().toString(now, ClockFormat()));
}

QString LobbyPanel::ClockFormat()
{
    return QLocale::system().timeFormat(QLocale::LongFormat);
}

timing::Sequence LobbyPanel::Clock()
{
    // The clock shows whole seconds: it wakes once a second, at the turn of
    // the second, instead of on every frame.
    for (;;) {
        const timing::Scheduler *clock = timing::Scheduler::current();
        const std::int64_t ms = clock ? clock->wallClockMs() : QDateTime::currentMSecsSinceEpoch();
        // The wait is what remains of the current second: at 250 ms past it is 750 / 1000 = 0.75
        // s. Exactly on the second it is 1.0 s, never 0, so the loop cannot spin. Reading the time
        // anew on each pass keeps small delays from adding up.
        co_await timing::Seconds(double(1000 - ms % 1000) / 1000.0);
        showClock();
    }
}

// --- tabs and filters ----------------------------------------------------------

void LobbyPanel::OnCashGameButtonTap()
{
    // The tab is stored first because the search sent by the next call reads SelectedGames, not
    // its argument. Tapping the tab already shown still clears and reloads its list.
    setSelectedGames(LobbyFilters::CashTab);
    ResetSelectedgameButtons(SelectedGames);
}

void LobbyPanel::OnTournamentsButtonTap()
{
    // Answers still on their way for the previous tab are dropped by appliesTo from here on.
    setSelectedGames(LobbyFilters::TournamentTab);
    ResetSelectedgameButtons(SelectedGames);
}

void LobbyPanel::OnSitNGoButtonTap()
{
    setSelectedGames(LobbyFilters::SitNGoTab);
    ResetSelectedgameButtons(SelectedGames);
}

void LobbyPanel::ResetSelectedgameButtons(int GameSelect)
{
    // All highlights and lists are switched off before one is switched on, so no two tabs can be
    // shown together.
    for (int tab = 0; tab < LobbyFilters::TabCount; ++tab) {
        selectedGame_[tab]->SetActive(false);
        selectedGameTableList_[tab]->SetActive(false);
    }
    // The old rows go before the chosen list becomes visible, so it opens empty instead of with
    // rows from an earlier search.
    Reset();
    // A number outside 0 to 2 leaves no tab highlighted, yet the search below is still sent, for
    // the tab in SelectedGames.
    if (GameSelect >= 0 && GameSelect < LobbyFilters::TabCount) {
        selectedGame_[GameSelect]->SetActive(true);
        selectedGameTableList_[GameSelect]->SetActive(true);
    }
    CallTableListAPI();
}

void LobbyPanel::GameSpeedValueChanged(const QString &option)
{
    // An option that names no speed leaves the one in force and still repeats the search. The
    // speed is kept in the shell, so it outlives a change of tab.
    if (const auto speed = LobbyFilters::SpeedFromOption(option))
        shell_.selectedGameSpeed = *speed;
    CallTableListAPI();
}

void LobbyPanel::LimitValueChanged(const QString &option)
{
    // "No_Limit" is recognised with exactly this letter case; a text that names no limit keeps the
    // previous one.
    if (const auto limit = LobbyFilters::LimitFromOption(option))
        limitType = *limit;
    CallTableListAPI();
}

void LobbyPanel::StakeValueChanged(const QString &option)
{
    // Trimming turns " ALL" into "ALL", a value AllOr maps to "all", while "10/20" is kept as
    // chosen.
    SelectedStack = option.trimmed();
    CallTableListAPI();
}

void LobbyPanel::playerPerTableValueChanged(const QString &option)
{
    // Stored as text, since the choice can be "All" as well as a number of seats.
    shell_.SelectedPlayerPerTable = option.trimmed();
    CallTableListAPI();
}

// --- header --------------------------------------------------------------------------

void LobbyPanel::Chips(double chips)
{
    txtChips_->setText(MyExtension::ConvertToCommaSeparatedValue(chips));
    // The profile screen inside My Account shows the balance too, so both are written here and
    // cannot drift apart. This needs myaccountPanel_ to exist, so do not call it early in the
    // constructor.
    myaccountPanel_->ProfilePanel()->Chips(chips);
}

void LobbyPanel::Username(const QString &name)
{
    txtUsername_->setText(name);
}

// --- logout ------------------------------------------------------------------------------

void LobbyPanel::LogOutButtonTap()
{
    // Nothing ends until the player confirms; the sequence is started from the confirmation's
    // callback.
    shell_.DisplayConfirmationPanel(LogoutQuestion, [this] {
        StartSequence(LogoutFunction(LogoutSeconds), "LogoutFunction");
    });
}

timing::Sequence LobbyPanel::LogoutFunction(double seconds)
{
    // The remembered user name, password and choice stay; only the session ends.
    shell_.ClearSession();
    // Set before the connection is told to log out, so code that runs because of the logout
    // already sees the flag.
    shell_.isLogOut = true;
    shell_.DisplayLoader(QString());
    shell_.lobby->LogOutConnection();
    // The loader covers the screen for this time, 2 seconds from LogOutButtonTap, between the
    // logout on the connection and the reset of the shell.
    co_await timing::Seconds(seconds);
    // The reset comes last because it affects the whole shell, not just this panel; nothing here
    // touches the lobby after it.
    shell_.Reset();
}
