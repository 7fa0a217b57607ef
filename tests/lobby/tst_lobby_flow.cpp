/*
 * Drives the lobby against a fake server and a clock moved by hand, then checks which requests
 * went out and which screens show. Many tests open the lobby with openWithStakes, note the request
 * counts, tap or let time pass, and compare with the noted numbers. Two repeating sequences run
 * behind this: a list search every 15 seconds and a running-game check every 2 seconds. Leaving
 * the list stops them, and coming back starts the search again. The later tests follow a room into
 * the table screen and a session through its end to the login screen.
 */
#include <algorithm>

#include <QPointer>
#include <QTest>

#include "table/screen/GamePanel.h"
#include "LobbyFixture.h"
#include "LobbySamples.h"
#include "net/Lobby.h"
#include "shell/persistence/SaveLoad.h"
#include "shell/sound/SettingsPanel.h"
#include "shell/vocab/Constants.h"

// Opening the lobby, its header, the refresh sequences, sub-screens, joining
// a cash table, both logouts and the game-selection screen.
class TestLobbyFlow : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test and each data row. The id is static and outlives a
    // fixture, so a room joined in one test would otherwise break the checks elsewhere that it is
    // empty.
    void init() { Constants::Poker::TableId.clear(); }
    void openingSequence();
    void openingSendsRunningGameListOnlyWithMultipleTables();
    void header();
    void profileAnswerUpdatesChips();
    void firstRefreshOnePeriodAfterStart();
    void tabSwitchRestartsBothSequences();
    void subScreensStopRefreshing_data();
    void subScreensStopRefreshing();
    void homeRestartsTheListRefresh();
    void detailsScreenStopsPollingAndBackRestarts();
    void hiddenLobbyStopsEverything();
    void depositButtonsFollowTheCurrency_data();
    void depositButtonsFollowTheCurrency();
    void joinLimit();
    void openPrivateTableEntersWithoutPrompt();
    void privateTableOpensThePrompt();
    void joinAddsAMiniTable();
    void joinHandsOverToTheTableScreen();
    void lobbyLogoutKeepsTheRememberedLogin();
    void gameSelectionLogoutForgetsIt();
    void logoutsReplaceTheConnection_data();
    void logoutsReplaceTheConnection();
    void endOfSessionForgetsOpenedRooms_data();
    void endOfSessionForgetsOpenedRooms();
    void gameSelectionOpensTheLobbyOnItsTab_data();
    void gameSelectionOpensTheLobbyOnItsTab();
    void sampleScreens();

private:
    static void remember(LobbyFixture &f);
};

void TestLobbyFlow::openingSequence()
{
    LobbyFixture f;
    // Drops whatever was sent while the shell started and connected, so the list below holds only
    // the requests of the opening.
    f.server().clearEmits();
    // The loader is put up first, so that finding it gone later proves that opening the lobby
    // hides it.
    f.ui->DisplayLoader(QString());
    f.openLobby();
    std::vector<std::string> events;
    for (const auto &e : f.server().emits())
        events.push_back(e.event);
    // Compares the order as well as the set. There is no list search yet, as that waits for the
    // answer to GetStacks.
    QCOMPARE(events, (std::vector<std::string>{"GetStacks", "CheckRunningGame", "Playerprofile"}));
    QVERIFY(!f.loaderShown());
    QVERIFY(f.lobby().ListArea()->activeInHierarchy());
    QVERIFY(!f.lobby().btnHome()->activeInHierarchy());
    QVERIFY(f.lobby().txtClock()->activeInHierarchy());
    QVERIFY(f.lobby().txtTitle()->text().isEmpty());
    QVERIFY(!f.lobby().TournamentListPopup()->activeInHierarchy());
    QVERIFY(f.lobby().txtTournamentRequestmessage()->text().isEmpty());
    QVERIFY(!f.lobby().MiniTable()->activeInHierarchy());
    QCOMPARE(f.lobby().tableManager()->stripOffset(), 224);
    QVERIFY(!f.lobby().tableManager()->addTableButtonShown());
    QCOMPARE(f.ui->orientation(), UIManager::LandscapeLeft);
    // The main background takes the image of the current one.
    auto *mainBG = f.lobby().findChild<ui::Image *>(QStringLiteral("mainBG"), Qt::FindDirectChildrenOnly);
    auto *currentBG = f.lobby().findChild<ui::Image *>(QStringLiteral("currentBG"), Qt::FindDirectChildrenOnly);
    QVERIFY(mainBG && currentBG);
    // Without this check the next comparison would also pass with two empty names.
    QVERIFY(!currentBG->sprite().isEmpty());
    QCOMPARE(mainBG->sprite(), currentBG->sprite());
    QVERIFY(mainBG->activeInHierarchy());
    QVERIFY(!currentBG->activeInHierarchy());
    f.answer("GetStacks", {{"status", "success"}, {"result", net::Json::array()}, {"message", ""}});
    QVERIFY(!f.lobby().btnHome()->activeInHierarchy());
    QVERIFY(f.lobby().ListArea()->activeInHierarchy());
    // A background changed meanwhile is the one the next opening shows.
    currentBG->setSprite(QStringLiteral("lobby/other"));
    // The image is copied when the lobby opens, so it has to be closed and opened again for the
    // new one to show.
    MyExtension::Close(f.ui->LobbyScreeen);
    f.openLobby();
    QCOMPARE(mainBG->sprite(), QStringLiteral("lobby/other"));
}

void TestLobbyFlow::openingSendsRunningGameListOnlyWithMultipleTables()
{
    for (bool multi : {false, true}) {
        // A new shell for each pass, because the flag matters at the moment the lobby opens.
        LobbyFixture f(multi);
        f.openLobby();
        QCOMPARE(f.count("GetRunningGameList"), std::size_t(multi ? 1 : 0));
        if (multi)
            QCOMPARE(f.lastJson("GetRunningGameList"), std::string(R"({"playerId":"p1"})"));
    }
}

void TestLobbyFlow::header()
{
    LobbyFixture f;
    f.clock.advance(3 * 3600 + 4 * 60 + 5.5); // 03:04:05.5 on the first day of 2026 (UTC)
    f.openLobby();
    QCOMPARE(f.lobby().txtUsername()->text(), QStringLiteral("ann"));
    QCOMPARE(f.lobby().txtChips()->text(), QStringLiteral("1,234.50"));
    QCOMPARE(f.lobby().txtDate()->text(), QStringLiteral("01/01/2026"));
    // The device's long time format (this test runs in UTC).
    const QLocale device = QLocale::system();
    // Builds the expected text with the device's own format, so the test holds for 12-hour and
    // 24-hour locales alike.
    const auto clockAt = [&device](int h, int m, int s) {
        return device.toString(QDateTime(QDate(2026, 1, 1), QTime(h, m, s), Qt::UTC),
                               device.timeFormat(QLocale::LongFormat));
    };
    // The clock stands at 03:04:05.5 and the fraction is cut, not rounded. The next half second
    // brings it to 03:04:06.
    QCOMPARE(f.lobby().txtClock()->text(), clockAt(3, 4, 5));
    f.clock.advance(0.5);
    QCOMPARE(f.lobby().txtClock()->text(), clockAt(3, 4, 6));
    // Twelve hours on, the text must show the afternoon, by a 24-hour value or by the locale's
    // day-half mark.
    f.clock.advance(12 * 3600);
    QCOMPARE(f.lobby().txtClock()->text(), clockAt(15, 4, 6));
    f.lobby().Username(QStringLiteral("annie"));
    f.lobby().Chips(1e6);
    QCOMPARE(f.lobby().txtUsername()->text(), QStringLiteral("annie"));
    QCOMPARE(f.lobby().txtChips()->text(), QStringLiteral("1,000,000.00"));
}

void TestLobbyFlow::profileAnswerUpdatesChips()
{
    LobbyFixture f;
    f.openLobby();
    QCOMPARE(f.lastJson("Playerprofile"), std::string(R"({"playerId":"p1"})"));
    f.answer("Playerprofile", {{"status", "success"},
                               {"result", {{"playerId", "p1"}, {"email", "a@b.c"}, {"username", "ann"},
                                           {"avatar", 2}, {"chips", 5000.25}}},
                               {"message", "Profile"}, {"statusCode", "200"}});
    QCOMPARE(f.lobby().txtChips()->text(), QStringLiteral("5,000.25"));
    // The answer has to reach the saved login data as well as the header.
    QCOMPARE(f.ui->assetOfGame.SavedLoginData.chips, 5000.25);
    f.lobby().CallTableListAPI();
    // A failed answer must leave the last good balance in place and raise no message.
    f.answer("Playerprofile", {{"status", "failed"}, {"message", "no"}, {"statusCode", "401"}});
    QCOMPARE(f.lobby().txtChips()->text(), QStringLiteral("5,000.25"));
    QVERIFY(!f.messageShown()); // ignored
}

void TestLobbyFlow::firstRefreshOnePeriodAfterStart()
{
    LobbyFixture f;
    f.openLobby();
    // Before the stakes arrive only the running games are polled.
    f.clock.advance(15);
    QCOMPARE(f.count("SearchLobby"), std::size_t(0));
    // One check comes with the opening and seven follow within 15 seconds, at 2, 4 and so on up to
    // 14.
    QCOMPARE(f.count("CheckRunningGame"), std::size_t(1 + 7));
    f.answer("GetStacks", {{"status", "success"}, {"result", net::Json::array()}, {"message", ""}});
    // The stakes answer sets off two searches, even when its list is empty. Other tests build on
    // this starting count of two.
    QCOMPARE(f.count("SearchLobby"), std::size_t(2));
    // Noted after the answer, which restarts the checks. The steps below add up to 14.9 + 0.1 + 15
    // = 30 seconds, which holds 15 checks at one every two seconds.
    const std::size_t running = f.count("CheckRunningGame");
    // The 15 seconds count from the stakes answer, not from the opening: nothing is due at 14.9,
    // and the third search comes at 15.
    f.clock.advance(14.9);
    QCOMPARE(f.count("SearchLobby"), std::size_t(2));
    f.clock.advance(0.1);
    QCOMPARE(f.count("SearchLobby"), std::size_t(3));
    f.clock.advance(15);
    QCOMPARE(f.count("SearchLobby"), std::size_t(4));
    // The tab reset after the stakes restarted the running-game refresh too.
    QCOMPARE(f.count("CheckRunningGame"), running + 15);
}

void TestLobbyFlow::tabSwitchRestartsBothSequences()
{
    LobbyFixture f;
    f.openWithStakes();
    // Leaves five seconds until the next cash search, which the tab switch must cancel.
    f.clock.advance(10);
    const std::size_t running = f.count("CheckRunningGame");
    f.lobby().OnTournamentsButtonTap();
    // The switch searches the new tab at once. It sends no running-game check of its own, as the
    // count after 1.5 seconds shows.
    QCOMPARE(f.count("SearchTournamentLobby"), std::size_t(1));
    f.clock.advance(1.5);
    QCOMPARE(f.count("CheckRunningGame"), running); // restarted: next one 2 s after the switch
    f.clock.advance(0.5);
    QCOMPARE(f.count("CheckRunningGame"), running + 1);
    // With the steps before, this is 14.9 seconds after the switch; the last 0.1 completes the
    // period.
    f.clock.advance(12.9);
    QCOMPARE(f.count("SearchTournamentLobby"), std::size_t(1));
    // Still the two searches from the opening. The old tab's refresh was due five seconds after
    // the switch and must not have run.
    QCOMPARE(f.count("SearchLobby"), std::size_t(2));
    f.clock.advance(0.1);
    QCOMPARE(f.count("SearchTournamentLobby"), std::size_t(2));
}

void TestLobbyFlow::subScreensStopRefreshing_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<QString>("title");
    QTest::newRow("account") << 0 << "My Account";
    QTest::newRow("news") << 1 << "News";
    QTest::newRow("settings") << 2 << "My Settings";
    QTest::newRow("tourneys") << 3 << "My Tourneys";
}

void TestLobbyFlow::subScreensStopRefreshing()
{
    QFETCH(int, screen);
    QFETCH(QString, title);
    LobbyFixture f;
    f.openWithStakes();
    LobbyPanel &l = f.lobby();
    ui::Node *opened = nullptr;
    // The settings panel belongs to the shell and the other three to the lobby, so each case
    // fetches its node from the right owner.
    switch (screen) {
    case 0: l.MyaccountPanelButtonTap(); opened = l.MyaccountPanel(); break;
    case 1: l.PanelNewsButtonTap(); opened = l.newsPanel(); break;
    case 2: l.PanelSettingsButtonTap(); opened = f.ui->settingsPanel(); break;
    default: l.PanelMyTournaryButtonTap(); opened = l.MyTournary(); break;
    }
    QVERIFY(opened->activeInHierarchy());
    QCOMPARE(l.txtTitle()->text(), title);
    QVERIFY(!l.ListArea()->activeInHierarchy());
    QVERIFY(l.btnHome()->activeInHierarchy());
    const std::size_t searches = f.count("SearchLobby");
    const std::size_t running = f.count("CheckRunningGame");
    // If the sequences were still running, a minute would bring four searches and thirty checks.
    f.clock.advance(60);
    QCOMPARE(f.count("SearchLobby"), searches);
    QCOMPARE(f.count("CheckRunningGame"), running);
    // Another sub-screen closes this one.
    l.PanelNewsButtonTap();
    // `opened` is the screen from the switch above. Tapping News must have closed it, except in
    // the news row, where it is the same screen.
    QCOMPARE(opened->activeInHierarchy(), screen == 1);
}

void TestLobbyFlow::homeRestartsTheListRefresh()
{
    LobbyFixture f;
    f.openWithStakes();
    f.lobby().PanelMyTournaryButtonTap();
    // Noted once the sub-screen is open and both sequences have stopped, so later differences come
    // only from going home.
    const std::size_t searches = f.count("SearchLobby");
    const std::size_t running = f.count("CheckRunningGame");
    f.lobby().HomeButtonTap();
    // Going home searches at once and does not wait for the first period to end.
    QCOMPARE(f.count("SearchLobby"), searches + 1);
    QVERIFY(!f.lobby().MyTournary()->activeInHierarchy());
    QVERIFY(f.lobby().ListArea()->activeInHierarchy());
    QVERIFY(!f.lobby().btnHome()->activeInHierarchy());
    QVERIFY(f.lobby().txtTitle()->text().isEmpty());
    f.clock.advance(15);
    QCOMPARE(f.count("SearchLobby"), searches + 2);
    QCOMPARE(f.count("CheckRunningGame"), running); // not restarted by home
    // Closing the settings screen comes back the same way.
    f.lobby().PanelSettingsButtonTap();
    f.ui->settingsPanel()->btnClose()->click();
    QVERIFY(f.lobby().ListArea()->activeInHierarchy());
    // The three searches are the one from the home button, the one 15 seconds later and the one
    // from closing the settings.
    QCOMPARE(f.count("SearchLobby"), searches + 3);
}

void TestLobbyFlow::detailsScreenStopsPollingAndBackRestarts()
{
    LobbyFixture f;
    // Tab 2 is the sit-and-go list, so its refresh is SearchSngLobby and not SearchLobby.
    f.openWithStakes(2);
    f.lobby().OpenTournamentDetails(QStringLiteral("s1"));
    const std::size_t searches = f.count("SearchSngLobby");
    const std::size_t running = f.count("CheckRunningGame");
    // Long enough for two searches and fifteen checks, had the details screen left the sequences
    // running.
    f.clock.advance(30);
    QCOMPARE(f.count("SearchSngLobby"), searches);
    QCOMPARE(f.count("CheckRunningGame"), running);
    f.lobby().BackToLobbyButtonTap();
    QVERIFY(!f.lobby().detailsTournament()->activeInHierarchy());
    QVERIFY(f.lobby().ListArea()->activeInHierarchy());
    QCOMPARE(f.count("SearchSngLobby"), searches + 1);
    // Coming back from the details sends a running-game check at once and restarts that sequence,
    // whereas HomeButtonTap leaves it stopped.
    QCOMPARE(f.count("CheckRunningGame"), running + 1);
    f.clock.advance(2);
    QCOMPARE(f.count("CheckRunningGame"), running + 2);
    // Together with the two seconds above this makes 15, one search period after the return.
    f.clock.advance(13);
    QCOMPARE(f.count("SearchSngLobby"), searches + 2);
}

void TestLobbyFlow::hiddenLobbyStopsEverything()
{
    LobbyFixture f;
    // Starts on tab 1, so that the reset to 0 on closing can be seen.
    f.openWithStakes(1);
    QCOMPARE(f.lobby().SelectedGames, 1);
    MyExtension::Close(f.ui->LobbyScreeen);
    QCOMPARE(f.lobby().SelectedGames, 0);
    // No timed sequence may outlive the closed lobby. The request count below confirms the same
    // from the server's side.
    QCOMPARE(f.lobby().sequenceCount(), 0);
    // The lobby's own requests stop (the shell's balance refresh is not the lobby's).
    const auto lobbyRequests = [&f] {
        std::size_t n = 0;
        for (const char *e : {"SearchLobby", "SearchTournamentLobby", "SearchSngLobby", "CheckRunningGame", "GetStacks"})
            n += f.count(e);
        return n;
    };
    const std::size_t emitted = lobbyRequests();
    f.clock.advance(60);
    QCOMPARE(lobbyRequests(), emitted);
}

void TestLobbyFlow::depositButtonsFollowTheCurrency_data()
{
    QTest::addColumn<int>("currency");
    QTest::addColumn<bool>("shown");
    QTest::newRow("cash") << 0 << true;
    QTest::newRow("coin") << 1 << false;
}

void TestLobbyFlow::depositButtonsFollowTheCurrency()
{
    QFETCH(int, currency);
    QFETCH(bool, shown);
    LobbyFixture f;
    // The number from the row is turned straight into the enum: 0 is cash and 1 is coin.
    f.ui->currencyType = CurrencyType(currency);
    // Both flags are on in each row, so the currency is the only thing that differs between shown
    // and hidden buttons.
    f.lobby().DepositBuilt = true;
    f.lobby().WithdrawBuilt = true;
    f.openLobby();
    QCOMPARE(f.lobby().btnDeposit()->activeInHierarchy(), shown);
    QCOMPARE(f.lobby().btnWithdraw()->activeInHierarchy(), shown);
}

void TestLobbyFlow::joinLimit()
{
    LobbyFixture f(true);
    f.openWithStakes();
    // Fills the player's table list up to its limit of four without going through four joins.
    for (const char *id : {"t1", "t2", "t3", "t4"}) {
        RoomsListing::Room open;
        open.roomId = QString::fromLatin1(id);
        f.lobby().tableManager()->AddMiniTable(open);
    }
    // Row 0 is a room that would be the fifth table; row 1 is one of the four already open.
    f.answer("SearchLobby", LobbyFixture::listAnswer(LobbyFixture::rooms({"t5", "t2"})));
    f.lobby().TableDataObjectList()->at(0)->GameButton()->click();
    QVERIFY(f.messageShown());
    QCOMPARE(f.message(), QStringLiteral("You can not join more than 4 tables at the same time."));
    // A refused join must leave no trace: no current table id, no room handed over and still four
    // tables in the list.
    QVERIFY(Constants::Poker::TableId.isEmpty());
    QVERIFY(!f.lobby().handedOverRoom());
    QCOMPARE(f.lobby().tableManager()->playingTableList().size(), 4);
    // One of the four open tables can still be entered.
    f.ui->HidePopup();
    f.lobby().TableDataObjectList()->at(1)->GameButton()->click();
    QVERIFY(!f.messageShown());
    QCOMPARE(Constants::Poker::TableId, QStringLiteral("t2"));
    // Entering a room that is already open must not add it a second time.
    QCOMPARE(f.lobby().tableManager()->playingTableList().size(), 4);
}

void TestLobbyFlow::openPrivateTableEntersWithoutPrompt()
{
    LobbyFixture f(true);
    f.openWithStakes();
    RoomsListing::Room open;
    open.roomId = QStringLiteral("p9");
    // Only the id is filled in, and that is enough for the lobby to know the room as already
    // opened.
    f.lobby().tableManager()->AddMiniTable(open);
    f.answer("SearchLobby", LobbyFixture::listAnswer(net::Json::array({LobbyFixture::room("p9", "Vault", 2, true)})));
    f.lobby().TableDataObjectList()->at(0)->OnGameButtonTap();
    QVERIFY(!f.lobby().passwordPopup()->activeInHierarchy());
    QCOMPARE(Constants::Poker::TableId, QStringLiteral("p9"));
    // The name proves that the room handed over is the one from the search answer, since the entry
    // added by hand has no name.
    QCOMPARE(f.lobby().handedOverRoom()->roomName, QStringLiteral("Vault"));
    // No password is sent to the server either: having the room open already is what lets the
    // player in.
    QCOMPARE(f.count("PrivateRoomLogin"), std::size_t(0));
}

void TestLobbyFlow::privateTableOpensThePrompt()
{
    LobbyFixture f;
    f.openWithStakes();
    f.answer("SearchLobby", LobbyFixture::listAnswer(net::Json::array({LobbyFixture::room("p9", "Vault", 2, true)})));
    f.lobby().TableDataObjectList()->at(0)->OnGameButtonTap();
    QVERIFY(f.lobby().passwordPopup()->activeInHierarchy());
    // The prompt holds the very row that was tapped, and with it the room that the password is
    // for.
    QCOMPARE(f.lobby().passwordPopup()->tableData(), f.lobby().TableDataObjectList()->at(0));
    // Nothing is joined while the prompt is open, so neither the table id nor the handed-over room
    // is set.
    QVERIFY(Constants::Poker::TableId.isEmpty());
    QVERIFY(!f.lobby().handedOverRoom());
}

void TestLobbyFlow::joinAddsAMiniTable()
{
    for (bool multi : {false, true}) {
        LobbyFixture f(multi);
        f.openWithStakes();
        RoomsListing::Room other;
        other.roomId = QStringLiteral("x");
        f.lobby().tableManager()->AddMiniTable(other);
        // Another table is highlighted first, so that finding "a" selected afterwards shows that
        // the join moved the highlight.
        f.lobby().tableManager()->HighlightMiniTable(QStringLiteral("x"));
        f.answer("SearchLobby", LobbyFixture::listAnswer(LobbyFixture::rooms({"a"})));
        f.lobby().TableDataObjectList()->at(0)->GameButton()->click();
        QCOMPARE(Constants::Poker::TableId, QStringLiteral("a"));
        QCOMPARE(f.lobby().handedOverRoom()->roomId, QStringLiteral("a"));
        if (multi) {
            // The new table goes to the end of the list, after the one already there.
            QCOMPARE(f.lobby().tableManager()->playingTableList(), QStringList({"x", "a"}));
            QCOMPARE(f.lobby().tableManager()->selectedRoomId(), QStringLiteral("a"));
            // The mini table gets the room's data from the listing and not just its id; the
            // namespace stands for the rest here.
            QCOMPARE(f.lobby().tableManager()->rooms().back().namespaceString, QStringLiteral("cash_texas_a"));
        } else {
            // With single tables the join itself still works, but the strip of mini tables stays
            // as it was.
            QCOMPARE(f.lobby().tableManager()->playingTableList(), QStringList({"x"}));
        }
        // The table screen follows after the loader.
        QVERIFY(f.lobby().activeInHierarchy());
        QVERIFY(f.loaderShown());
    }
}

void TestLobbyFlow::joinHandsOverToTheTableScreen()
{
    LobbyFixture f;
    GamePanel &table = *f.ui->GameScreeen;
    QString handed;
    // Replaces the lobby's hand-over hook with one that only notes the room id. `handed` is
    // captured by reference and is read below once the click has returned.
    f.lobby().SetRoomDataAndPlay = [&handed](const RoomsListing::Room &room) { handed = room.roomId; };
    f.openWithStakes();
    f.answer("SearchLobby", LobbyFixture::listAnswer(LobbyFixture::rooms({"a"})));
    f.lobby().TableDataObjectList()->at(0)->GameButton()->click();
    // The room is handed over during the click itself, while the loader is up and the lobby still
    // shows.
    QCOMPARE(handed, QStringLiteral("a"));
    QVERIFY(f.loaderShown());
    // The screens change between 1.59 and 1.61 seconds after the click. Stepping to either side of
    // that moment keeps floating-point rounding out of the result.
    f.clock.advance(1.59);
    QVERIFY(f.lobby().activeInHierarchy());
    f.clock.advance(0.02);
    QVERIFY(!f.lobby().activeInHierarchy());
    QVERIFY(table.activeInHierarchy());
}

// Puts a remembered login both in memory and in the store, so the logout tests can see which of
// the two is kept or wiped. The user name comes from the fixture.
void TestLobbyFlow::remember(LobbyFixture &f)
{
    LoginSaved &login = f.ui->assetOfGame.SavedLoginData;
    login.password = QStringLiteral("s3cret");
    login.isRememberMe = true;
    f.ui->saveLoad()->SaveGame(login);
}

void TestLobbyFlow::lobbyLogoutKeepsTheRememberedLogin()
{
    LobbyFixture f(true);
    // Has to come before the logout, as the test is about what the logout leaves in the store.
    remember(f);
    f.openWithStakes();
    RoomsListing::Room open;
    open.roomId = QStringLiteral("t1");
    f.lobby().tableManager()->AddMiniTable(open);
    f.lobby().btnLogOut()->click();
    QCOMPARE(f.message(), QStringLiteral("Are you sure you want to Logout? "));
    f.panel().btnAffirmativeAction()->click();
    // The player id and the open tables go as soon as the logout is confirmed; the screens follow
    // two seconds later.
    QVERIFY(f.ui->assetOfGame.SavedLoginData.PlayerId.isEmpty());
    QVERIFY(f.ui->isLogOut);
    QVERIFY(f.loaderShown());
    QVERIFY(f.lobby().tableManager()->playingTableList().isEmpty());
    f.clock.advance(1.9);
    QVERIFY(f.lobby().activeInHierarchy());
    f.clock.advance(0.1);
    QVERIFY(!f.lobby().activeInHierarchy());
    QVERIFY(f.ui->LoginRegisterScreen()->activeInHierarchy());
    // isLogOut is set only during the change of screens and is off again once the login screen
    // shows.
    QVERIFY(!f.ui->isLogOut);
    // Reads into a fresh object, so the values must come from the store and not from the login
    // data in memory.
    LoginSaved saved;
    f.ui->saveLoad()->LoadGame(saved);
    QCOMPARE(saved.Username, QStringLiteral("ann"));
    QCOMPARE(saved.password, QStringLiteral("s3cret"));
    QVERIFY(saved.isRememberMe);
    // The name also stays in memory; of the login data checked here, only the player id is
    // emptied.
    QCOMPARE(f.ui->assetOfGame.SavedLoginData.Username, QStringLiteral("ann"));
}

void TestLobbyFlow::gameSelectionLogoutForgetsIt()
{
    LobbyFixture f;
    remember(f);
    MyExtension::Open(f.ui->GameSelectionScreen);
    f.ui->GameSelectionScreen->btnLogOut()->click();
    QCOMPARE(f.message(), QStringLiteral("Are you sure you want to Logout? "));
    f.panel().btnNegativeAction()->click(); // No: nothing happens
    // Declining must leave the login data as it was, so that the second round starts from the same
    // state.
    QCOMPARE(f.ui->assetOfGame.SavedLoginData.Username, QStringLiteral("ann"));
    f.ui->GameSelectionScreen->LogOutButtonTap();
    f.panel().btnAffirmativeAction()->click();
    const LoginSaved &login = f.ui->assetOfGame.SavedLoginData;
    // Unlike the logout from the lobby, this one empties the name and password too, straight after
    // the confirmation.
    QVERIFY(login.Username.isEmpty() && login.password.isEmpty() && login.PlayerId.isEmpty());
    QVERIFY(!login.isRememberMe);
    QVERIFY(f.ui->isLogOut);
    f.clock.advance(2);
    QVERIFY(f.ui->LoginRegisterScreen()->activeInHierarchy());
    QVERIFY(!f.ui->GameSelectionScreen->activeInHierarchy());
    LoginSaved saved;
    f.ui->saveLoad()->LoadGame(saved);
    // The store must be emptied as well, or the old login would be back after the next load.
    QVERIFY(saved.Username.isEmpty());
    QVERIFY(saved.password.isEmpty());
    QVERIFY(!saved.isRememberMe);
}

void TestLobbyFlow::logoutsReplaceTheConnection_data()
{
    QTest::addColumn<bool>("fromLobby"); // else from game selection
    QTest::newRow("lobby") << true;
    QTest::newRow("game selection") << false;
}

void TestLobbyFlow::logoutsReplaceTheConnection()
{
    QFETCH(bool, fromLobby);
    LobbyFixture f;
    if (fromLobby)
        f.openWithStakes();
    else
        MyExtension::Open(f.ui->GameSelectionScreen);
    Lobby &lobby = *f.ui->lobby;
    // Gives the session a cash table socket, so that the null CashSocket() below shows that the
    // logout dropped it.
    lobby.SetSocketNamespace(QStringLiteral("cash_texas_r1")); // a table namespace of this session
    // A weak pointer does not keep the old connection alive, so it can show later whether that
    // connection is really gone.
    const std::weak_ptr<void> oldConnection = lobby.connectionAlive();
    const std::size_t requests = f.server().connectRequests().size();
    // Changed after the first connection was made. The new value can only turn up in the query if
    // the id is read again.
    f.device.deviceId = QStringLiteral("device-2");
    if (fromLobby)
        f.lobby().LogOutButtonTap();
    else
        f.ui->GameSelectionScreen->LogOutButtonTap();
    f.panel().btnAffirmativeAction()->click();
    // A new manager, asked for with the device id read again.
    QCOMPARE(f.server().connectRequests().size(), requests + 1);
    const auto &query = f.server().connectRequests().back().query;
    // The query is a sequence of name and value pairs, so the entry is found by its name and not
    // by its position.
    const auto deviceId = std::find_if(query.begin(), query.end(), [](const auto &p) { return p.first == "device_id"; });
    QVERIFY(deviceId != query.end());
    QCOMPARE(deviceId->second, std::string("device-2"));
    QVERIFY(oldConnection.expired());
    // Nothing of the old connection is routed to.
    fakes::FakeConnection *now = f.server().connection();
    QVERIFY(now);
    QCOMPARE(lobby.CashSocket(), nullptr);
    // Addresses are compared, so a socket that still belonged to the old connection would fail
    // even under the same namespace.
    QCOMPARE(lobby.root(), &now->socket("/"));
    QCOMPARE(lobby.RegTournamentSocket(), &now->socket("/cash_regular_texas"));
    QCOMPARE(lobby.SNGTournamentSocket(), &now->socket("/cash_sng_texas"));
    // The table namespace of the last session must not be opened on the new connection.
    QVERIFY(!now->findSocket("/cash_texas_r1"));
    // Exactly one handler: none would miss a forced logout, and two would handle it twice. This
    // one is in place before the connect event, while the tournament handler is counted after it.
    QCOMPARE(f.server().handlerCount("/", "forceLogOut"), std::size_t(1));
    f.server().raiseConnect();
    QCOMPARE(f.server().handlerCount("/", "OnTournamentStart"), std::size_t(1));
    f.clock.advance(2);
    QVERIFY(f.ui->LoginRegisterScreen()->activeInHierarchy());
}

void TestLobbyFlow::endOfSessionForgetsOpenedRooms_data()
{
    QTest::addColumn<QString>("end");
    QTest::newRow("lobby logout") << QStringLiteral("lobby");
    QTest::newRow("game-selection logout") << QStringLiteral("gameselection");
    QTest::newRow("forced logout with a message") << QStringLiteral("forced");
    QTest::newRow("forced logout without a payload") << QStringLiteral("forced-empty");
    QTest::newRow("session not restored") << QStringLiteral("not-restored");
}

void TestLobbyFlow::endOfSessionForgetsOpenedRooms()
{
    QFETCH(QString, end);
    LobbyFixture f(true);
    f.openWithStakes();
    // Four rooms opened in this session, one of them private: at the limit.
    for (const char *id : {"p9", "t1", "t2", "t3"}) {
        RoomsListing::Room open;
        open.roomId = QString::fromLatin1(id);
        f.lobby().tableManager()->AddMiniTable(open);
    }
    // Each branch ends the session in its own way; the checks after them are the same for all.
    if (end == u"lobby") {
        f.lobby().LogOutButtonTap();
        f.panel().btnAffirmativeAction()->click();
    } else if (end == u"gameselection") {
        MyExtension::Close(f.ui->LobbyScreeen);
        MyExtension::Open(f.ui->GameSelectionScreen);
        f.ui->GameSelectionScreen->LogOutButtonTap();
        f.panel().btnAffirmativeAction()->click();
    } else if (end == u"forced") {
        f.server().push("/", "forceLogOut", fakes::Ack({{"message", "Logged in elsewhere"}}));
        // With a message, the session ends once the player has pressed OK.
        f.panel().btnOK()->click();
    } else if (end == u"forced-empty") {
        // Without a payload there is no message to confirm, so the logout goes ahead without a
        // click.
        f.server().push("/", "forceLogOut", net::Json::array());
    } else {
        f.server().raise("reconnect"); // nothing remembered to log in again with
        // The restore is refused by the server, and this path also shows a message that has to be
        // confirmed.
        f.answer("ReconnectPlayer", {{"status", "failed"}, {"message", "forceLogout"}});
        f.panel().btnOK()->click();
    }
    f.clock.advance(2);
    QVERIFY(f.ui->LoginRegisterScreen()->activeInHierarchy());
    QVERIFY(f.lobby().tableManager()->playingTableList().isEmpty());
    QVERIFY(f.ui->assetOfGame.SavedLoginData.PlayerId.isEmpty());

    // The next player on the device logs in.
    f.server().raiseConnect();
    // Another player id on the same shell, so whatever is left over from the first session would
    // show up here.
    f.ui->assetOfGame.SavedLoginData.PlayerId = QStringLiteral("p2");
    f.openWithStakes();
    // p9 was open in the last session and would be entered without a password if it were still
    // known; t5 would be a fifth table if the old four still counted.
    f.answer("SearchLobby", LobbyFixture::listAnswer(net::Json::array(
                                {LobbyFixture::room("p9", "Vault", 2, true), LobbyFixture::room("t5")})));
    f.lobby().TableDataObjectList()->at(0)->OnGameButtonTap();
    QVERIFY(f.lobby().passwordPopup()->activeInHierarchy()); // asked for the password again
    QVERIFY(Constants::Poker::TableId.isEmpty());
    f.lobby().passwordPopup()->OnCloseButtonTap();
    f.lobby().TableDataObjectList()->at(1)->OnGameButtonTap();
    QVERIFY(!f.messageShown()); // no table limit from the last session
    QCOMPARE(Constants::Poker::TableId, QStringLiteral("t5"));
}

void TestLobbyFlow::gameSelectionOpensTheLobbyOnItsTab_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("event");
    QTest::newRow("cash") << 0 << 0 << "SearchLobby";
    QTest::newRow("tournaments") << 1 << 1 << "SearchTournamentLobby";
    QTest::newRow("sit-and-go") << 2 << 2 << "SearchSngLobby";
}

void TestLobbyFlow::gameSelectionOpensTheLobbyOnItsTab()
{
    QFETCH(int, button);
    QFETCH(int, tab);
    QFETCH(QString, event);
    LobbyFixture f;
    // Put up first, so that finding it gone shows that opening the game selection hides the
    // loader.
    f.ui->DisplayLoader(QString());
    GameSelectionPanel &gs = *f.ui->GameSelectionScreen;
    MyExtension::Open(&gs);
    QVERIFY(!f.loaderShown());
    QCOMPARE(gs.txtUsername()->text(), QStringLiteral("ann"));
    QCOMPARE(gs.txtChips()->text(), QStringLiteral("1,234.50"));
    // The order has to match the numbers in the "button" column.
    ui::Button *buttons[] = {gs.btnCashGame(), gs.btnTournaments(), gs.btnSitNGo()};
    buttons[button]->click();
    QVERIFY(f.loaderShown());
    // The tab is chosen at the click, before the lobby opens, and opening must not change it.
    QCOMPARE(f.lobby().SelectedGames, tab);
    // The lobby takes over between 1.09 and 1.11 seconds after the click; until then the game
    // selection stays on screen.
    f.clock.advance(1.09);
    QVERIFY(gs.activeInHierarchy());
    f.clock.advance(0.02);
    QVERIFY(!gs.activeInHierarchy());
    QVERIFY(f.lobby().activeInHierarchy());
    QVERIFY(!f.loaderShown());
    f.answer("GetStacks", {{"status", "success"}, {"result", net::Json::array()}, {"message", ""}});
    // The two searches after the stakes answer must go out under the event of the chosen tab,
    // which shows that the tab survived the opening.
    QCOMPARE(f.count(event.toStdString()), std::size_t(2));
    QVERIFY(f.lobby().SelectedGame(tab)->activeInHierarchy());
}

void TestLobbyFlow::sampleScreens()
{
    for (const QString &name : LobbySamples::Names()) {
        // A new shell for each sample, so nothing shown for one name can carry over to the next.
        LobbyFixture f;
        QVERIFY(LobbySamples::Show(*f.ui, name));
        QVERIFY(!f.ui->LoginRegisterScreen()->activeInHierarchy());
        if (name == u"gameselection") {
            QVERIFY(f.ui->GameSelectionScreen->activeInHierarchy());
            // This sample shows the game selection and not the lobby, so the lobby checks below do
            // not apply.
            continue;
        }
        QVERIFY2(!f.lobby().btnHome()->activeInHierarchy(), qPrintable(name));
        // Which of the three lists is filled depends on the sample's tab, so only their sum is
        // checked: at least one row must be there.
        QVERIFY(f.lobby().TableDataObjectList()->count() + f.lobby().TableTournaryAllTableList()->count()
                    + f.lobby().TournaryRegTableDataList()->count() > 0);
        // Each popup must be open in its own sample and closed in the others, which one comparison
        // with the name covers both ways.
        QCOMPARE(f.lobby().TournamentListPopup()->activeInHierarchy(), name == u"running-game");
        QCOMPARE(f.lobby().passwordPopup()->activeInHierarchy(), name == u"private-password");
    }
    LobbyFixture f;
    // A name that is not in the list must be refused with false.
    QVERIFY(!LobbySamples::Show(*f.ui, QStringLiteral("nothing")));
}

QTEST_GUILESS_MAIN(TestLobbyFlow)
#include "tst_lobby_flow.moc"
