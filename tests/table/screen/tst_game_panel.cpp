// The table screen's lifecycle: show and hide, the room subscription and its
// failure, leaving and going back, moving to another room, and the reset
// before a game reconnection.

#include <QSignalSpy>
#include <QTest>

#include "BigcardPanel.h"
#include "BuyinPanel.h"
#include "support/GoldenFile.h"
#include "PreBetButtonsPanel.h"
#include "TableFixture.h"
#include "Loader.h"
#include "UtilityMessagePanel.h"
#include "table/multi/TableManager.h"
#include "net/Lobby.h"
#include "table/records/TableEvents.h"
#include "ui/NodeDump.h"

// Each test builds its own TableFixture, opens the screen, then plays the server by pushing events
// or answering the last request sent. Time moves only when a test advances the fixture's clock, so
// delayed steps are checked just before and just after they are due. Results are read from the
// panel's widgets and from the count of requests sent. The room in play is also kept in static
// Constants::Poker fields, which all tests share. A request must have gone out before it can be
// answered, which fixes the order of calls in most tests.
class TestGamePanel : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and each data row. The table context is static
    // and outlives a fixture, so a TableId left by one test would otherwise reach the next.
    void init() { Constants::Poker::ClearTableContext(); }

    // Sets up the room by hand instead of through openTable, so that the moment between the screen
    // opening and the next frame can be checked. Closing must then undo both the handlers and the
    // static TableId.
    void showSubscribesEveryEventAndSendsSubscribeRoomOnTheNextFrame()
    {
        TableFixture f;
        Constants::Poker::TableId = QString::fromLatin1(TableFixture::RoomId);
        f.table().SetRoomDataAndPlay(f.roomRecord);
        // The namespace comes from the room record, so the room has to be set before the screen
        // opens and puts its handlers there.
        QCOMPARE(f.ui->lobby->SocketNamespace(), QStringLiteral("/cash_texas_r1"));
        MyExtension::Open(f.ui->GameScreeen);
        for (const QString &event : table::TableScreenEvents())
            QVERIFY2(f.server().handlerCount(TableFixture::Nsp, event.toStdString()) >= 1, qPrintable(event));
        QCOMPARE(f.count("SubscribeRoom"), 0u); // not before the next frame
        // The request waits for a tick of the clock: none is sent at time 0, and exactly one after
        // 0.02 s.
        f.clock.advance(0.02);
        QCOMPARE(f.count("SubscribeRoom"), 1u);
        QCOMPARE(f.server().lastEmit("SubscribeRoom")->nsp, std::string(TableFixture::Nsp));
        QVERIFY(!f.table().BuyInAmountPanel()->activeSelf());
        QVERIFY(!f.table().preBetButtonsPanel()->activeSelf());
        QVERIFY(!f.table().btnChat()->interactable());

        MyExtension::Close(f.ui->GameScreeen);
        // The count covers all handlers of the event on this namespace. It can be compared with 0
        // because this test adds none of its own.
        for (const QString &event : table::TableScreenEvents())
            QCOMPARE(f.server().handlerCount(TableFixture::Nsp, event.toStdString()), 0u);
        QVERIFY(Constants::Poker::TableId.isEmpty());
    }

    // Closing must take away the screen's own handlers, not every handler of an event. A second
    // handler on the same socket and event has to hear a push made after the close.
    void hidingLeavesOtherHandlersOfTheSameEvents()
    {
        TableFixture f;
        f.openTable();
        net::SocketLink *socket = f.ui->lobby->CashSocket();
        int heard = 0;
        socket->on("playerInfoList", [&heard](const net::Json &) { ++heard; });
        MyExtension::Close(f.ui->GameScreeen);
        f.pushPlayers(net::Json::array());
        QCOMPARE(heard, 1);
    }

    // The expected values are those of TableFixture::history(), the answer that answerSubscription
    // sends by default. A change to that record has to be followed here and in the golden file.
    void subscriptionAnswerRestoresTheTable()
    {
        TableFixture f;
        f.openTable();
        QVERIFY(f.answerSubscription());
        GamePanel &t = f.table();
        QCOMPARE(t.TurnTime(), 15);
        QCOMPARE(t.currentRoom().smallBlind, 10.0);
        QCOMPARE(t.GameId(), QStringLiteral("g7"));
        QCOMPARE(Constants::Poker::TableNumber, QStringLiteral("Emerald 9-Max"));
        QVERIFY(t.txtGameName()->activeSelf());
        QCOMPARE(t.txtGameName()->text(), QStringLiteral("Emerald 9-Max"));
        QCOMPARE(t.txtPreviousGameNumber()->text(), QStringLiteral("41"));
        // Two pots are kept apart: 120 is the main pot, while the total of 160 has its own label
        // with the "Pot:" prefix.
        QCOMPARE(t.PotAmountValue(), 120.0);
        QCOMPARE(t.txtPotAmount()->text(), QStringLiteral("120"));
        QCOMPARE(t.txtTotalTablePotAmount()->text(), QStringLiteral("Pot:160"));
        QCOMPARE(t.CurrentRound(), PokerGameRound::Flop);
        // The board is checked at its edge: index 2, the third flop card, is shown, and index 3,
        // the turn, is still hidden.
        QVERIFY(t.TableCards()[2]->activeSelf());
        QVERIFY(!t.TableCards()[3]->activeSelf());
        QCOMPARE(t.TableCards()[1]->currentCard(), QStringLiteral("KD"));
        QVERIFY(t.preBetButtonsPanel()->toggleSitOutNextHand()->isOn());
        QVERIFY(t.preBetButtonsPanel()->toggleCheck()->isOn());
        QCOMPARE(t.txtGameownPlayerHandRank()->text(), QStringLiteral("Current Hand Rank: Pair"));
        QVERIFY(!f.loaderShown());
        // Restoring the boxes from the server sends nothing back.
        QCOMPARE(f.count("DefaultActionSelection"), 0u);
        QCOMPARE(f.count("SitOutNextHand"), 0u);
        // Compares a text dump of the whole panel with the stored one, so a change in a node not
        // checked above also fails here.
        HOLDEM_COMPARE_GOLDEN(ui::DumpNodeText(&t), "table/after_subscription.json");
    }

    void subscriptionFailureReturnsToTheLobby_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("server message") << "Table is closed" << "Table is closed";
        // With no text from the server the general message takes its place, so the player does not
        // face an empty box.
        QTest::newRow("empty message") << "" << "Something went wrong.";
    }

    void subscriptionFailureReturnsToTheLobby()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        TableFixture f;
        // The room gets a mini table first. Without it the last check would hold even if the
        // failure removed nothing.
        f.lobby().tableManager()->AddMiniTable(f.roomRecord);
        f.openTable();
        QVERIFY(f.answer("SubscribeRoom", {{"status", "fail"}, {"message", message.toStdString()}}));
        QVERIFY(f.messageShown());
        QCOMPARE(f.message(), shown);
        f.panel().btnOK()->click();
        QVERIFY(!f.table().activeSelf());
        QVERIFY(f.lobby().activeSelf());
        QVERIFY(!f.lobby().tableManager()->contains(QString::fromLatin1(TableFixture::RoomId)));
    }

    // The request goes out while the table is open and its answer arrives after the close. The
    // fake server can still deliver it, hence the QVERIFY, but the screen must take nothing from
    // it: GameId stays empty and no message appears.
    void answersAfterHidingAreIgnored()
    {
        TableFixture f;
        f.openTable();
        MyExtension::Close(f.ui->GameScreeen);
        QVERIFY(f.answerSubscription());
        QCOMPARE(f.table().GameId(), QString());
        QVERIFY(!f.messageShown());
    }

    void malformedSubscriptionAnswerShowsSomethingWentWrong()
    {
        TableFixture f;
        f.openTable();
        // The answer is a list holding a bare text where a record is expected, so it cannot be
        // decoded and the general message is shown.
        QVERIFY(f.server().answerLast("SubscribeRoom", net::Json::array({"not an object"})));
        QCOMPARE(f.message(), QStringLiteral("Something went wrong."));
    }

    void leavingAsksFirstThenLeavesOrUnsubscribes_data()
    {
        QTest::addColumn<bool>("seated");
        QTest::addColumn<QString>("request");
        QTest::newRow("seated") << true << "LeaveRoom";
        QTest::newRow("watching") << false << "UnSubscribeRoom";
    }

    // Follows the whole way out: question, confirmation, request, answer, delay, lobby. The
    // request depends on whether the player has a seat.
    void leavingAsksFirstThenLeavesOrUnsubscribes()
    {
        QFETCH(bool, seated);
        QFETCH(QString, request);
        TableFixture f;
        f.openTable();
        f.answerSubscription();
        // "p1" is the player's own id, so this push alone makes the difference between seated and
        // watching.
        if (seated)
            f.pushPlayers(net::Json::array({TableFixture::player("p1", 0)}));
        QCOMPARE(f.table().HasJoinedRoom(), seated);
        f.table().btnLobby()->click();
        QCOMPARE(f.message(), QStringLiteral("Are you sure you want to leave Game? "));
        // The click on the lobby button only asks. Nothing may be sent until the player confirms.
        QCOMPARE(f.count(request.toStdString()), 0u);
        f.panel().btnAffirmativeAction()->click();
        QCOMPARE(f.count(request.toStdString()), 1u);
        QVERIFY(f.answer(request.toStdString(), {{"status", "success"}, {"message", "bye"}}));
        QVERIFY(f.loaderShown());
        // The screen changes about one second after the server agrees: at 0.9 s the table is still
        // up, at 1.1 s the lobby has replaced it. The loader covers the wait.
        f.clock.advance(0.9);
        QVERIFY(f.table().activeSelf());
        f.clock.advance(0.2);
        QVERIFY(!f.table().activeSelf());
        QVERIFY(f.lobby().activeSelf());
        QVERIFY(!f.table().HasJoinedRoom());
    }

    void aRefusedLeaveKeepsTheTable()
    {
        TableFixture f;
        f.openTable();
        f.answerSubscription();
        // Called directly, this skips the question. No seat was taken, so the request is
        // UnSubscribeRoom.
        f.table().OnLobbyDone();
        QVERIFY(f.answer("UnSubscribeRoom", {{"status", "fail"}, {"message", "Not now"}}));
        QCOMPARE(f.message(), QStringLiteral("Not now"));
        // Two seconds is well past the one-second delay of a granted leave, so a close scheduled
        // in spite of the refusal would show.
        f.clock.advance(2);
        QVERIFY(f.table().activeSelf());
    }

    void backGoesToTheLobbyWithoutLeaving()
    {
        TableFixture f;
        f.openTable();
        f.answerSubscription();
        f.table().btnBack()->click();
        // Going back takes the same delay of about a second as leaving, but neither of the two
        // leave requests is sent.
        f.clock.advance(1.1);
        QVERIFY(!f.table().activeSelf());
        QVERIFY(f.lobby().activeSelf());
        QCOMPARE(f.count("LeaveRoom"), 0u);
        QCOMPARE(f.count("UnSubscribeRoom"), 0u);
    }

    void switchTableFollowsTheNewRoom()
    {
        TableFixture f;
        f.openTable();
        f.answerSubscription();
        // Opening the table has already sent a SubscribeRoom. Clearing the record lets the counts
        // below start at 0.
        f.server().clearEmits();
        f.pushPlayers(net::Json::array({TableFixture::player("p2", 1)}));
        // A move without a room changes nothing (tst_game_recovery has the
        // other records a move cannot use).
        f.server().push(TableFixture::Nsp, "OnSwitchRoom", net::Json::array({{{"roomId", ""}}}));
        QCOMPARE(f.table().GetActivePlayerCount(), 1);
        QCOMPARE(f.count("UnSubscribeRoom"), 0u);

        f.table().SwitchTable(QStringLiteral("r2"));
        QCOMPARE(f.count("UnSubscribeRoom"), 1u);
        QVERIFY(f.table().Switchingtable());
        // The move runs in steps after UnSubscribeRoom. At 0.1 s the table id is still r1, at 0.35
        // s it is r2 with nothing subscribed yet, and by 0.85 s the one SubscribeRoom for r2 has
        // gone out.
        f.clock.advance(0.1);
        QCOMPARE(Constants::Poker::TableId, QStringLiteral("r1"));
        f.clock.advance(0.25);
        QCOMPARE(Constants::Poker::TableId, QStringLiteral("r2"));
        QCOMPARE(f.count("SubscribeRoom"), 0u);
        f.clock.advance(0.5);
        QCOMPARE(f.count("SubscribeRoom"), 1u);
        QCOMPARE(f.server().lastEmit("SubscribeRoom")->json, std::string(R"({"playerId":"p1","roomId":"r2"})"));
        QVERIFY(f.answerSubscription(TableFixture::history("r2")));
        // The screen now follows r2: its events are accepted, r1's dropped.
        QCOMPARE(f.table().currentRoom().roomId, QStringLiteral("r2"));
        f.pushPlayers(net::Json::array({TableFixture::player("p2", 1)}), "", "r2");
        QCOMPARE(f.table().GetActivePlayerCount(), 1);
        // "p3" is named only in this record for r1, so finding no such player shows that the whole
        // record was dropped.
        f.pushPlayers(net::Json::array({TableFixture::player("p3", 2)}), "", "r1");
        QVERIFY(f.table().GetPlayerById(QStringLiteral("p3")) == nullptr);
    }

    void reconnectionClearsTheTableAndRebuildsItFromTheAnswer()
    {
        TableFixture f;
        f.openTable();
        f.answerSubscription();
        f.pushPlayers(net::Json::array({TableFixture::player("p1", 0), TableFixture::player("p2", 4)}));
        QCOMPARE(f.table().GetActivePlayerCount(), 2);
        // Seats and pot are emptied as soon as the request is made, before any answer, so nothing
        // of the old hand stays on screen under the loader.
        f.ui->lobby->GetReconnectGameCall();
        QCOMPARE(f.table().GetActivePlayerCount(), 0);
        QCOMPARE(f.table().TotalTablePotAmount(), 0.0);
        QVERIFY(f.loaderShown());
        QCOMPARE(f.count("ReconnectGame"), 1u);
        // Here the table's state sits under "result", and the pot returns from 0 to the 160 of the
        // history record.
        QVERIFY(f.answer("ReconnectGame", {{"status", "success"}, {"message", "ok"}, {"result", TableFixture::history()}}));
        QCOMPARE(f.table().GameId(), QStringLiteral("g7"));
        QCOMPARE(f.table().TotalTablePotAmount(), 160.0);
        QVERIFY(!f.loaderShown());
    }

    // Closing adds the stack on the table to the player's chips, 1000 + 300 = 1300, and sets the
    // seat's stack to 0. That zero is what keeps the second close from adding the 300 again.
    void hidingWhileSeatedCreditsTheStackOnce()
    {
        TableFixture f;
        f.openTable();
        f.answerSubscription();
        f.ui->assetOfGame.SavedLoginData.chips = 1000;
        f.pushPlayers(net::Json::array({TableFixture::player("p1", 0, 300)}));
        MyExtension::Close(f.ui->GameScreeen);
        QCOMPARE(f.ui->assetOfGame.SavedLoginData.chips, 1300.0);
        QCOMPARE(f.seat(0).BuyInAmount(), 0.0);
        MyExtension::Open(f.ui->GameScreeen);
        MyExtension::Close(f.ui->GameScreeen);
        QCOMPARE(f.ui->assetOfGame.SavedLoginData.chips, 1300.0);
    }

    void reBuyOpensThePanelWithTheServersLimits()
    {
        TableFixture f;
        f.openTable();
        f.answerSubscription();
        f.ui->assetOfGame.SavedLoginData.chips = 900;
        // The record's roomId is empty, and the screen still acts on it by asking for the limits.
        f.server().push(TableFixture::Nsp, "OnOpenBuyInPanel", net::Json::array({{{"roomId", ""}}}));
        QCOMPARE(f.count("GetPlayerReBuyInChips"), 1u);
        QVERIFY(f.answer("GetPlayerReBuyInChips", {{"status", "success"}, {"message", "ok"},
                                                   {"result", {{"minBuyIn", 0}, {"maxBuyIn", 0}, {"playerChips", 150}}}}));
        BuyinPanel *panel = f.table().BuyInAmountPanel();
        QVERIFY(panel->activeSelf());
        QVERIFY(panel->isRebuyIn());
        // With a maxBuyIn of 0 the slider ends at the player's own chips, the 900 set above, and
        // not at the 150 of playerChips.
        QCOMPARE(panel->buyinSlider()->maxValue(), 900.0f);
    }

    // --- the top bar ---------------------------------------------------------------------

    void theStakesAreThePlainBlinds_data()
    {
        QTest::addColumn<double>("listedSmall");
        QTest::addColumn<double>("listedBig");
        QTest::addColumn<QString>("listedText");
        QTest::addColumn<double>("answeredSmall"); // negative: no subscription answer yet
        QTest::addColumn<double>("answeredBig");
        QTest::addColumn<QString>("answeredText");
        QTest::newRow("half a chip") << 0.5 << 1.0 << "0.5/1" << -1.0 << -1.0 << "";
        QTest::newRow("cents") << 0.05 << 0.1 << "0.05/0.1" << -1.0 << -1.0 << "";
        QTest::newRow("thousands") << 1000.0 << 2000.0 << "1000/2000" << -1.0 << -1.0 << "";
        // Only this row sends an answer. Its blinds differ from the listed ones, so the text must
        // change from "10/20" to "0.5/1".
        QTest::newRow("the answer's blinds") << 10.0 << 20.0 << "10/20" << 0.5 << 1.0 << "0.5/1";
    }

    // Blinds are written as they are, with no thousands separator, no shortening and no padding
    // zeros: 1000 and 2000 read "1000/2000", 0.05 and 0.1 read "0.05/0.1".
    void theStakesAreThePlainBlinds()
    {
        QFETCH(double, listedSmall);
        QFETCH(double, listedBig);
        QFETCH(QString, listedText);
        QFETCH(double, answeredSmall);
        QFETCH(double, answeredBig);
        QFETCH(QString, answeredText);
        TableFixture f;
        f.roomRecord.smallBlind = listedSmall;
        f.roomRecord.bigBlind = listedBig;
        // The spy has to exist before the table opens, or the signal for the listed blinds would
        // be missed.
        QSignalSpy stakes(&f.table(), &GamePanel::stakesChanged);
        f.openTable();
        QCOMPARE(f.table().stakeText(), listedText);
        QVERIFY(stakes.count() >= 1);
        if (answeredSmall < 0)
            return;
        // Drops the signals of the opening, so the last check counts only those caused by the
        // answer.
        stakes.clear();
        net::Json history = TableFixture::history();
        history["smallBlindChips"] = answeredSmall;
        history["bigBlindChips"] = answeredBig;
        QVERIFY(f.answerSubscription(history));
        QCOMPARE(f.table().stakeText(), answeredText);
        QVERIFY(stakes.count() >= 1); // the top bar follows the answer
    }

    void theHandNumberReadsAsOne_data()
    {
        QTest::addColumn<bool>("handStarted");
        QTest::addColumn<QString>("gameNumber");
        QTest::addColumn<QString>("handNumberText");
        // No hand is started in this row, so its "19" is never sent and the text stays empty.
        QTest::newRow("subscribed: the label names the table") << false << "19" << "";
        QTest::newRow("a hand started") << true << "19" << "Hand #19";
        // A server's 100 kB "number" would hold the window while the top
        // bar laid it out.
        QTest::newRow("a number no hand has") << true << QString(100 * 1024, u'7')
                                              << QStringLiteral("Hand #") + QString(GamePanel::MaxHandNumberLength - 1, u'7')
                                                     + QChar(0x2026);
    }

    // A hand number appears only with GameStarted. An overlong one is cut so that digits and
    // ellipsis together make MaxHandNumberLength characters, with the "Hand #" prefix not counted.
    void theHandNumberReadsAsOne()
    {
        QFETCH(bool, handStarted);
        QFETCH(QString, gameNumber);
        QFETCH(QString, handNumberText);
        TableFixture f;
        // Differs on purpose from the "Emerald 9-Max" that the answer brings, so the check below
        // shows that roomName keeps the listed name.
        f.roomRecord.roomName = QStringLiteral("Onyx 9-Max 4");
        f.openTable();
        QVERIFY(f.answerSubscription());
        if (handStarted)
            f.server().push(TableFixture::Nsp, "GameStarted",
                            net::Json::array({{{"roomId", "r1"}, {"gameId", "g8"}, {"gameNumber", gameNumber.toStdString()}}}));
        QCOMPARE(f.table().handNumberText(), handNumberText);
        QCOMPARE(f.table().roomName(), QStringLiteral("Onyx 9-Max 4")); // the name stays beside it
        // Shown again, the table starts without a hand number.
        MyExtension::Close(f.ui->GameScreeen);
        MyExtension::Open(f.ui->GameScreeen);
        QCOMPARE(f.table().handNumberText(), QString());
    }

    void minimizeFollowsMultiTablePlay_data()
    {
        QTest::addColumn<bool>("accountMayPlaySeveral");
        QTest::addColumn<bool>("multiTablePlay");
        QTest::addColumn<bool>("shown");
        QTest::newRow("allowed, not built") << true << false << false;
        QTest::newRow("allowed and built") << true << true << true;
        QTest::newRow("built, not allowed") << false << true << false;
    }

    // The button needs both the account's permission and the table's own flag. Either one alone
    // leaves it hidden.
    void minimizeFollowsMultiTablePlay()
    {
        QFETCH(bool, accountMayPlaySeveral);
        QFETCH(bool, multiTablePlay);
        QFETCH(bool, shown);
        TableFixture f;
        f.ui->IsMultipleTableAllowed = accountMayPlaySeveral;
        // Checks the fixture's starting value before the row overrides it. The override comes
        // before the table opens, and the button is read after.
        QVERIFY(f.table().MultiTablePlayAvailable()); // the strip of mini tables exists
        f.table().setMultiTablePlayAvailable(multiTablePlay);
        f.openTable();
        QCOMPARE(f.table().btnMinimize()->activeSelf(), shown);
    }
};

// Runs on a QCoreApplication without a GUI, so tests here work on nodes and signals and must not
// create windows or QML items.
QTEST_GUILESS_MAIN(TestGamePanel)
#include "tst_game_panel.moc"
