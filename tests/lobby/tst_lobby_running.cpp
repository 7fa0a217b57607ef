/*
 * Drives a lobby through LobbyFixture, with server answers and clock supplied by the test, so
 * every request, refresh and delay happens at a point the test picks. A typical test opens the
 * lobby, answers an outstanding request by event name, clicks a control and checks rows, popups,
 * messages or the next request. Order matters: a request must have gone out before it can be
 * answered. Constants::Poker::TableId outlives each fixture and records which table was entered,
 * so it has to start out empty.
 */
#include <QPointer>
#include <QTest>

#include "table/screen/GamePanel.h"
#include "LobbyFixture.h"
#include "shell/vocab/Constants.h"

// The running-game strip and popup, the mini tables restored from the
// running-game list, the private-table password prompt.
class TestLobbyRunning : public QObject {
    Q_OBJECT

private slots:
    // QTest calls this before each test function and before each data row, so a table id left by
    // one case cannot satisfy or break the next one's isEmpty() check.
    void init() { Constants::Poker::TableId.clear(); }
    void sameGamesKeepTheirRows();
    void droppedGameRemovesExactlyItsRow();
    void failureEmptiesTheStripSilently();
    void malformedAnswerSaysSomethingWentWrong();
    void stripTapOpensThePopupOnlyWithGames();
    void rejoin_data();
    void rejoin();
    void runningGameListRestoresMiniTables();
    void runningGameListFailureShowsMessage();
    void promptTitleAndEmptyField();
    void emptyPasswordSendsNothing();
    void wrongPasswordKeepsThePrompt();
    void rightPasswordEntersTheTable();
    void rowGoneSaysTableNotFound();
    void refreshWhilePromptedKeepsTheRoom_data();
    void refreshWhilePromptedKeepsTheRoom();
    void promptClosesWithTheSubScreens();

private:
    // Builds one running-game entry. The type is fixed to "texas"; the defaults describe a cash
    // game, so only rejoin() has to pass the tournament fields.
    static net::Json game(const std::string &roomId, const std::string &number, bool tournament = false,
                          const std::string &kind = "")
    {
        return {{"roomId", roomId}, {"tableNumber", number}, {"isTournament", tournament},
                {"tournamentType", kind}, {"type", "texas"}};
    }
    static void answerRunning(LobbyFixture &f, const net::Json &games)
    {
        f.answer("CheckRunningGame", LobbyFixture::listAnswer(games));
    }
    // Lists a single room and taps its button, so the room sits at index 0. The final true marks
    // the room whose tap brings up the password prompt instead of entering directly.
    static void openPromptFor(LobbyFixture &f, const std::string &id, const std::string &name)
    {
        f.openWithStakes();
        f.answer("SearchLobby",
                 LobbyFixture::listAnswer(net::Json::array({LobbyFixture::room(id, name, 2, true)})));
        f.lobby().TableDataObjectList()->at(0)->GameButton()->click();
    }
};

void TestLobbyRunning::sameGamesKeepTheirRows()
{
    LobbyFixture f;
    f.openLobby();
    QCOMPARE(f.lastJson("CheckRunningGame"), std::string(R"({"playerId":"p1"})"));
    answerRunning(f, net::Json::array({game("r1", "Table 1"), game("r2", "Table 2")}));
    auto &rows = *f.lobby().RegistredTableDataList();
    QCOMPARE(rows.count(), 2);
    QCOMPARE(f.lobby().txtTournamentRequestmessage()->text(), QStringLiteral("Running Game! Click here."));
    QVERIFY(f.lobby().MiniTable()->activeInHierarchy());
    // Copies the list of pointers, so it still holds the original rows after the second answer and
    // can be compared with the new list.
    const QList<RegistredTableData *> before = rows.rows();
    QCOMPARE(before[0]->TournamentName()->text(), QStringLiteral("Table 1"));
    QCOMPARE(before[1]->Roomid(), QStringLiteral("r2"));
    QCOMPARE(before[1]->Type(), QStringLiteral("texas"));
    f.clock.advance(2); // the refresh asks again
    answerRunning(f, net::Json::array({game("r1", "Table 1b"), game("r2", "Table 2")}));
    // Compares addresses, not contents: rows rebuilt for the same room ids would fail here. The
    // next check then reads the new name through the old pointer, which shows the row was updated
    // in place.
    QCOMPARE(rows.rows(), before);
    QCOMPARE(before[0]->TournamentName()->text(), QStringLiteral("Table 1b"));
}

void TestLobbyRunning::droppedGameRemovesExactlyItsRow()
{
    LobbyFixture f;
    f.openLobby();
    answerRunning(f, net::Json::array({game("r1", "1"), game("r2", "2"), game("r3", "3")}));
    // A QPointer turns null once its object is destroyed. That tells a row that was really deleted
    // from one only taken out of the list, and reading it afterwards stays valid.
    QPointer<RegistredTableData> r1 = f.lobby().RegistredTableDataList()->at(0);
    QPointer<RegistredTableData> r2 = f.lobby().RegistredTableDataList()->at(1);
    QPointer<RegistredTableData> r3 = f.lobby().RegistredTableDataList()->at(2);
    // Asks again at once instead of waiting for the clock; the new request is the one the
    // following answer belongs to.
    f.lobby().GetCheckRunningGameCall();
    answerRunning(f, net::Json::array({game("r1", "1"), game("r3", "3")}));
    QVERIFY(r1 && r3);
    QVERIFY(r2.isNull());
    QCOMPARE(f.lobby().RegistredTableDataList()->count(), 2);
    f.lobby().GetCheckRunningGameCall();
    answerRunning(f, net::Json::array());
    QCOMPARE(f.lobby().RegistredTableDataList()->count(), 0);
    // An empty success still says there are running games (the server's word).
    QCOMPARE(f.lobby().txtTournamentRequestmessage()->text(), QStringLiteral("Running Game! Click here."));
}

void TestLobbyRunning::failureEmptiesTheStripSilently()
{
    LobbyFixture f;
    f.openLobby();
    answerRunning(f, net::Json::array({game("r1", "1"), game("r2", "2")}));
    f.lobby().GetCheckRunningGameCall();
    // The answer carries a message, yet none may appear: for this request a failure just means an
    // empty strip. Contrast runningGameListFailureShowsMessage(), where the server's text is
    // shown.
    f.answer("CheckRunningGame", {{"status", "failed"}, {"message", "No Running Game Found!"}, {"statusCode", "404"}});
    QCOMPARE(f.lobby().RegistredTableDataList()->count(), 0);
    QVERIFY(f.lobby().txtTournamentRequestmessage()->text().isEmpty());
    QVERIFY(!f.lobby().MiniTable()->activeInHierarchy());
    QVERIFY(!f.messageShown());
}

void TestLobbyRunning::malformedAnswerSaysSomethingWentWrong()
{
    LobbyFixture f;
    f.openLobby();
    // The status says success but roomId is the number 5, where game() sends a string. The generic
    // text must therefore come from reading the result, not from a server failure.
    f.server().answerLast("CheckRunningGame", fakes::Ack({{"status", "success"}, {"result", {{"roomId", 5}}}}));
    QVERIFY(f.messageShown());
    QCOMPARE(f.message(), QStringLiteral("Something went wrong."));
}

void TestLobbyRunning::stripTapOpensThePopupOnlyWithGames()
{
    LobbyFixture f;
    f.openWithStakes();
    // No running-game answer has arrived yet, so there are no rows and the tap must do nothing.
    f.lobby().btnRunningGames()->click();
    QVERIFY(!f.lobby().TournamentListPopup()->activeInHierarchy());
    answerRunning(f, net::Json::array({game("r1", "1")}));
    f.lobby().btnRunningGames()->click();
    QVERIFY(f.lobby().TournamentListPopup()->activeInHierarchy());
    QVERIFY(f.lobby().RegistredTableDataList()->at(0)->activeInHierarchy());
    // The list refresh waits while the popup is open.
    const std::size_t searches = f.count("SearchLobby");
    // Spans two 15 s refresh periods, so a refresh that kept going would have raised the count by
    // two.
    f.clock.advance(30);
    QCOMPARE(f.count("SearchLobby"), searches);
    f.lobby().btnClosePopup()->click();
    QVERIFY(!f.lobby().TournamentListPopup()->activeInHierarchy());
    f.clock.advance(15);
    // Exactly one more search: the refreshes skipped while the popup was open are not made up
    // afterwards.
    QCOMPARE(f.count("SearchLobby"), searches + 1);
    // Closing the lobby destroys the rows.
    MyExtension::Close(f.ui->LobbyScreeen);
    QCOMPARE(f.lobby().RegistredTableDataList()->count(), 0);
}

void TestLobbyRunning::rejoin_data()
{
    QTest::addColumn<bool>("tournament");
    QTest::addColumn<QString>("kind");
    // The enum is held as an int so QTest can store and print it without any support for GameType
    // itself.
    QTest::addColumn<int>("selected");
    QTest::newRow("cash") << false << "" << int(GameType::cash);
    // The tournament flag decides first: with it false, the kind "regular" is ignored and the game
    // still counts as cash. Only with it true does the kind separate "regular" from "sng".
    QTest::newRow("cash with a kind") << false << "regular" << int(GameType::cash);
    QTest::newRow("scheduled") << true << "regular" << int(GameType::Touranment);
    QTest::newRow("sit-and-go") << true << "sng" << int(GameType::sng);
}

void TestLobbyRunning::rejoin()
{
    QFETCH(bool, tournament);
    QFETCH(QString, kind);
    QFETCH(int, selected);
    LobbyFixture f;
    GamePanel &table = *f.ui->GameScreeen;
    f.openWithStakes(2);
    // Remembered because rejoining may change selectedGameType only; the lobby's own gameType has
    // to stay as it was.
    const GameType gameType = f.ui->gameType;
    answerRunning(f, net::Json::array({game("r7", "Table 7", tournament, kind.toStdString())}));
    f.lobby().RegistredTableDataList()->at(0)->JoinButton()->click(); // in the closed popup: not tappable
    QVERIFY(Constants::Poker::TableId.isEmpty());
    f.lobby().btnRunningGames()->click();
    f.lobby().RegistredTableDataList()->at(0)->JoinButton()->click();
    QCOMPARE(int(f.ui->selectedGameType), selected);
    QCOMPARE(f.ui->gameType, gameType);
    QCOMPARE(Constants::Poker::TableId, QStringLiteral("r7"));
    QVERIFY(f.loaderShown());
    // Brackets a two second delay: at 1.99 s the lobby is still up, at 2.01 s the table has
    // replaced it. Stepping past 2 s avoids depending on an exact floating-point sum.
    f.clock.advance(1.99);
    QVERIFY(f.lobby().activeInHierarchy());
    f.clock.advance(0.02);
    QVERIFY(table.activeInHierarchy());
    QVERIFY(!f.lobby().activeInHierarchy());
}

void TestLobbyRunning::runningGameListRestoresMiniTables()
{
    LobbyFixture f(true);
    RoomsListing::Room open;
    open.roomId = QStringLiteral("a");
    // Room "a" is already open before the lobby asks for the list. The answer names it again, and
    // the expected list a, b, c shows it is neither duplicated nor moved.
    f.lobby().tableManager()->AddMiniTable(open);
    f.openLobby();
    f.answer("GetRunningGameList", LobbyFixture::listAnswer(LobbyFixture::rooms({"a", "b", "c"})));
    QCOMPARE(f.lobby().tableManager()->playingTableList(), QStringList({"a", "b", "c"}));
    QVERIFY(f.lobby().tableManager()->selectedRoomId().isEmpty()); // restored without selection
    // Index 1 is "b", which exists only because of the answer, so its namespace string was filled
    // in during the restore.
    QCOMPARE(f.lobby().tableManager()->rooms()[1].namespaceString, QStringLiteral("cash_texas_b"));
}

void TestLobbyRunning::runningGameListFailureShowsMessage()
{
    LobbyFixture f(true);
    f.openLobby();
    f.answer("GetRunningGameList", {{"status", "failed"}, {"message", "Please log in first."}, {"statusCode", "401"}});
    QCOMPARE(f.message(), QStringLiteral("Please log in first."));
    QVERIFY(f.lobby().tableManager()->playingTableList().isEmpty());
}

void TestLobbyRunning::promptTitleAndEmptyField()
{
    LobbyFixture f;
    openPromptFor(f, "p9", "Blue Room");
    PrivateTablePasswordPopup &p = *f.lobby().passwordPopup();
    QVERIFY(p.activeInHierarchy());
    QCOMPARE(p.txtTitle()->text(), QStringLiteral("Enter password to access \"Blue Room\" table"));
    QVERIFY(p.inptPassword()->password());
    // Leaves text behind before cancelling, so the empty field after reopening the same room
    // proves the prompt clears itself.
    p.inptPassword()->userEdit(QStringLiteral("abc"));
    p.btnCancel()->click();
    QVERIFY(!p.activeInHierarchy());
    f.lobby().TableDataObjectList()->at(0)->GameButton()->click();
    QVERIFY(p.activeInHierarchy());
    QVERIFY(p.inptPassword()->text().isEmpty());
}

void TestLobbyRunning::emptyPasswordSendsNothing()
{
    LobbyFixture f;
    openPromptFor(f, "p9", "Vault");
    f.lobby().passwordPopup()->btnUnlock()->click();
    QCOMPARE(f.message(), QStringLiteral("Incorrect password value"));
    // The empty value is rejected locally, before any login request goes out, and the prompt stays
    // open for another try.
    QCOMPARE(f.count("PrivateRoomLogin"), std::size_t(0));
    QVERIFY(f.lobby().passwordPopup()->activeInHierarchy());
}

void TestLobbyRunning::wrongPasswordKeepsThePrompt()
{
    LobbyFixture f;
    openPromptFor(f, "p9", "Vault");
    PrivateTablePasswordPopup &p = *f.lobby().passwordPopup();
    // The quotes check escaping: they must reach the request as \" inside the JSON string. The
    // comparison is on text, so the order of the keys counts too.
    p.inptPassword()->userEdit(QStringLiteral("guess \"1\""));
    p.btnUnlock()->click();
    QVERIFY(f.loaderShown());
    QCOMPARE(f.lastJson("PrivateRoomLogin"), std::string(R"({"playerId":"p1","roomId":"p9","password":"guess \"1\""})"));
    f.answer("PrivateRoomLogin", {{"status", "failed"}, {"message", "Wrong password."}, {"statusCode", "403"}});
    QVERIFY(!f.loaderShown());
    QCOMPARE(f.message(), QStringLiteral("Wrong password."));
    QVERIFY(p.activeInHierarchy());
    // The rejected text stays in the field so the player can correct it.
    QCOMPARE(p.inptPassword()->text(), QStringLiteral("guess \"1\""));
    QVERIFY(Constants::Poker::TableId.isEmpty());
}

void TestLobbyRunning::rightPasswordEntersTheTable()
{
    for (bool multi : {false, true}) {
        LobbyFixture f(multi);
        openPromptFor(f, "p9", "Vault");
        PrivateTablePasswordPopup &p = *f.lobby().passwordPopup();
        p.inptPassword()->userEdit(QStringLiteral("vault-key"));
        p.btnUnlock()->click();
        // A refresh with the same room in between does not lose the row.
        f.lobby().CallTableListAPI();
        // Arrives between the login request and its answer, with one value changed from 2 to 3, so
        // the list is refreshed while the login is still pending.
        f.answer("SearchLobby", LobbyFixture::listAnswer(net::Json::array({LobbyFixture::room("p9", "Vault", 3, true)})));
        f.answer("PrivateRoomLogin", {{"status", "success"}, {"message", "Welcome"}, {"statusCode", "200"}});
        QVERIFY(!p.activeInHierarchy());
        QVERIFY(!f.messageShown());
        QCOMPARE(Constants::Poker::TableId, QStringLiteral("p9"));
        QCOMPARE(f.lobby().handedOverRoom()->roomId, QStringLiteral("p9"));
        // Only the multi-table fixture adds the entered room to the mini tables; otherwise the
        // list stays empty.
        QCOMPARE(f.lobby().tableManager()->playingTableList(), multi ? QStringList{"p9"} : QStringList{});
        // init() runs once for the whole function, not per loop pass, so the id must be cleared
        // here or the second pass could succeed on the first one's value.
        Constants::Poker::TableId.clear();
    }
}

void TestLobbyRunning::rowGoneSaysTableNotFound()
{
    LobbyFixture f;
    openPromptFor(f, "p9", "Vault");
    PrivateTablePasswordPopup &p = *f.lobby().passwordPopup();
    p.inptPassword()->userEdit(QStringLiteral("vault-key"));
    p.btnUnlock()->click();
    f.lobby().CallTableListAPI();
    // The refresh drops p9 while its login is pending. The login then succeeds, but with no row to
    // enter the prompt closes with a message and no room is handed over.
    f.answer("SearchLobby", LobbyFixture::listAnswer(LobbyFixture::rooms({"other"})));
    f.answer("PrivateRoomLogin", {{"status", "success"}, {"message", "Welcome"}, {"statusCode", "200"}});
    QCOMPARE(f.message(), QStringLiteral("Table not found"));
    QVERIFY(!p.activeInHierarchy());
    QVERIFY(Constants::Poker::TableId.isEmpty());
    QVERIFY(!f.lobby().handedOverRoom());
}

void TestLobbyRunning::refreshWhilePromptedKeepsTheRoom_data()
{
    QTest::addColumn<QStringList>("laterList"); // empty: no second refresh
    QTest::addColumn<bool>("enters");
    QTest::newRow("room gone") << QStringList() << false;
    QTest::newRow("room listed again") << QStringList{"q1", "p9"} << true;
}

void TestLobbyRunning::refreshWhilePromptedKeepsTheRoom()
{
    QFETCH(QStringList, laterList);
    QFETCH(bool, enters);
    LobbyFixture f;
    openPromptFor(f, "p9", "Vault");
    PrivateTablePasswordPopup &p = *f.lobby().passwordPopup();
    QVERIFY(p.activeInHierarchy());
    // The 15 s refresh goes on under the prompt and replaces the row.
    const std::size_t searches = f.count("SearchLobby");
    f.clock.advance(Constants::Poker::RefreshTableInterval);
    QCOMPARE(f.count("SearchLobby"), searches + 1);
    f.answer("SearchLobby", LobbyFixture::listAnswer(LobbyFixture::rooms({"other"})));
    // The prompt has lost its row, yet the request checked below still carries p9, so the room id
    // must be kept apart from the row.
    QVERIFY(!p.tableData());
    if (!laterList.isEmpty()) {
        f.clock.advance(Constants::Poker::RefreshTableInterval);
        net::Json list = net::Json::array();
        // With "q1" first, p9 returns at index 1 instead of 0, so it has to be found again by id
        // and not by its old position.
        for (const QString &id : laterList)
            list.push_back(LobbyFixture::room(id.toStdString(), "Vault", 2, id == u"p9"));
        f.answer("SearchLobby", LobbyFixture::listAnswer(list));
    }
    QVERIFY(p.activeInHierarchy());
    p.inptPassword()->userEdit(QStringLiteral("vault-key"));
    p.btnUnlock()->click();
    QCOMPARE(f.lastJson("PrivateRoomLogin"), std::string(R"({"playerId":"p1","roomId":"p9","password":"vault-key"})"));
    f.answer("PrivateRoomLogin", {{"status", "success"}, {"message", "Welcome"}, {"statusCode", "200"}});
    QVERIFY(!p.activeInHierarchy());
    // A message appears exactly when the table is not entered.
    QCOMPARE(f.messageShown(), !enters);
    if (enters) {
        QCOMPARE(Constants::Poker::TableId, QStringLiteral("p9"));
        QCOMPARE(f.lobby().handedOverRoom()->roomId, QStringLiteral("p9"));
    } else {
        QCOMPARE(f.message(), QStringLiteral("Table not found"));
        QVERIFY(Constants::Poker::TableId.isEmpty());
    }
}

void TestLobbyRunning::promptClosesWithTheSubScreens()
{
    LobbyFixture f;
    openPromptFor(f, "p9", "Vault");
    f.lobby().PanelNewsButtonTap();
    QVERIFY(!f.lobby().passwordPopup()->activeInHierarchy());
}

// Runs on a QCoreApplication, so nothing the tests create may need a window system. The moc
// include that follows is required because the Q_OBJECT class is declared in a .cpp.
QTEST_GUILESS_MAIN(TestLobbyRunning)
#include "tst_lobby_running.moc"
