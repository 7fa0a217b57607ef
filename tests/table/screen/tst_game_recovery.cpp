// The table screen through what can go wrong on its connection: a rebuild
// ("ReconnectGame") that cuts a hand short, "OnSwitchRoom" records a move
// cannot use, the server ending the table's game namespace, and bursts of
// events that would each start a flight.

#include <QTest>

#include <algorithm>

#include "FakeServer.h"
#include "PokerPlayer.h"
#include "TableFixture.h"
#include "UtilityMessagePanel.h"
#include "net/Lobby.h"

namespace {

net::Json parse(const char *text)
{
    return net::Json::parse(text);
}

net::Json success(const net::Json &result)
{
    return {{"status", "success"}, {"message", "ok"}, {"statusCode", "200"}, {"result", result}};
}

// "p1" (the player) at seat 0 and "p2" at seat 3 with 500 chips, the board empty.
void seatPlayers(TableFixture &f)
{
    f.openTable();
    net::Json history = TableFixture::history();
    history["gameHistory"]["cards"] = net::Json::array();
    QVERIFY(f.answerSubscription(history));
    f.pushPlayers(net::Json::array({TableFixture::player("p1", 0), TableFixture::player("p2", 3)}), "p2");
}

double stackOf(TableFixture &f, const char *id)
{
    PokerPlayer *seat = f.table().GetPlayerById(QString::fromLatin1(id));
    return seat ? seat->BuyInAmount() : -1.0;
}

fakes::FakeSocket *tableSocket(TableFixture &f)
{
    return f.server().connection()->findSocket(TableFixture::Nsp);
}

bool infoShows(TableFixture &f, const QString &text)
{
    UtilityMessagePanel *panel = f.ui->messagePanelInfo();
    return panel->activeInHierarchy() && panel->txtTitle()->text() == text;
}

bool messageShows(TableFixture &f, const QString &text)
{
    UtilityMessagePanel *panel = f.ui->messagePanel();
    return panel->activeInHierarchy() && panel->txtTitle()->text() == text;
}

} // namespace

class TestGameRecovery : public QObject {
    Q_OBJECT

private slots:
    void init() { Constants::Poker::ClearTableContext(); }

    // --- a rebuild cuts the hand short --------------------------------------------------------

    // The hand in play when the connection went has winners or a folded
    // pot still flying to p2 (stack 800 after it). The rebuild brings the
    // stack of the hand the server is in now (p2 posted a blind: 790); what
    // was still flying, and a reset that follows, never put the old stack back.
    void aRebuildEndsTheFlightsOfTheHandItCut_data()
    {
        QTest::addColumn<QString>("event");
        QTest::addColumn<double>("beforeRebuild"); // seconds the flight ran
        QTest::addColumn<bool>("resetAfter");
        QTest::newRow("winners not yet paid") << "GameFinished" << 0.1 << false;
        QTest::newRow("winners flying") << "GameFinished" << 0.4 << false;
        QTest::newRow("winners, then a reset") << "GameFinished" << 0.1 << true;
        QTest::newRow("folded pot flying") << "RevertPointFolded" << 0.2 << false;
        QTest::newRow("folded pot, then a reset") << "RevertPointFolded" << 0.2 << true;
    }

    void aRebuildEndsTheFlightsOfTheHandItCut()
    {
        QFETCH(QString, event);
        QFETCH(double, beforeRebuild);
        QFETCH(bool, resetAfter);
        TableFixture f;
        seatPlayers(f);
        f.table().setSidePotAmountNew(net::DecodeRecord<PlayerSidePot>(parse("{\"sidePot\":[],\"mainPot\":300}")).value());
        const net::Json payload =
            event == u"GameFinished"
                ? net::Json{{"winners", {{{"playerId", "p2"}, {"amount", 300}, {"chips", 800},
                                          {"sidePotPlayerIndex", -1}, {"winningType", "Flush"}}}}}
                : net::Json{{"playerId", "p2"}, {"amount", 300}, {"chips", 800}};
        QVERIFY(f.server().push(TableFixture::Nsp, event.toStdString(), net::Json::array({payload})) >= 1);
        f.clock.advance(beforeRebuild);
        QCOMPARE(stackOf(f, "p2"), 500.0); // still on its way

        f.ui->lobby->GetReconnectGameCall();
        QVERIFY(f.answer("ReconnectGame", success(TableFixture::history())));
        f.pushPlayers(net::Json::array({TableFixture::player("p1", 0), TableFixture::player("p2", 3, 790)}), "p2");
        QCOMPARE(stackOf(f, "p2"), 790.0);
        if (resetAfter)
            f.server().push(TableFixture::Nsp, "ResetGame", net::Json::array({{{"roomId", TableFixture::RoomId}}}));
        f.clock.advance(5);
        QCOMPARE(stackOf(f, "p2"), 790.0);
        QCOMPARE(f.table().cardsParentForInstantiatedCards()->childCount(), 0);
    }

    // A pot shown 0.7 s after a street belongs to the street's hand: a
    // rebuild meanwhile keeps the pot of its answer.
    void aRebuildKeepsThePotOfItsAnswer()
    {
        TableFixture f;
        seatPlayers(f);
        f.server().push(TableFixture::Nsp, "RoundComplete",
                        net::Json::array({{{"roundStarted", "Flop"},
                                           {"cards", {"AS", "KD", "7C"}},
                                           {"PlayerSidePot", {{"sidePot", net::Json::array()}, {"mainPot", 999}}}}}));
        f.clock.advance(0.2);
        f.ui->lobby->GetReconnectGameCall();
        QVERIFY(f.answer("ReconnectGame", success(TableFixture::history())));
        f.clock.advance(1);
        QCOMPARE(f.table().MainPot(), 120.0);
    }

    // A rebuild after the server lost the seat (a new server process) shows
    // the player as a watcher who can sit again, not as seated.
    void aRebuildWithoutTheOwnSeatOffersTheSeats()
    {
        TableFixture f;
        seatPlayers(f);
        QVERIFY(f.table().HasJoinedRoom());
        QVERIFY(f.table().btnRebuyin()->activeSelf());
        f.ui->lobby->GetReconnectGameCall();
        net::Json history = TableFixture::history();
        history["oldPlayerBuyIn"] = 0;
        QVERIFY(f.answer("ReconnectGame", success(history)));
        f.pushPlayers(net::Json::array({TableFixture::player("p2", 3)}), "p2");
        QVERIFY(!f.table().HasJoinedRoom());
        QVERIFY(!f.table().btnRebuyin()->activeSelf());
        QCOMPARE(f.table().GetOwnPlayer(), nullptr);
        int free = 0;
        for (ui::Button *seat : f.table().Seats())
            free += seat->activeSelf() ? 1 : 0;
        QCOMPARE(free, f.table().seatCount() - 1);
        // Seated again after the same rebuild, the player is back in.
        f.ui->lobby->GetReconnectGameCall();
        QVERIFY(f.answer("ReconnectGame", success(TableFixture::history())));
        f.pushPlayers(net::Json::array({TableFixture::player("p1", 0), TableFixture::player("p2", 3)}), "p2");
        QVERIFY(f.table().HasJoinedRoom());
        for (ui::Button *seat : f.table().Seats())
            QVERIFY(!seat->activeSelf());
    }

    // --- moves to another room -----------------------------------------------------------------

    void aMoveFollowsTheRecord_data()
    {
        QTest::addColumn<QString>("args");
        QTest::addColumn<bool>("cash");     // else a tournament table, where real moves happen
        QTest::addColumn<bool>("emptied");  // the seats were emptied
        QTest::addColumn<bool>("message");  // "Something went wrong." shown
        QTest::addColumn<QString>("movedTo"); // the room subscribed next, or empty
        // Records without a room: the seats empty, the table stays.
        QTest::newRow("an empty object") << "[{}]" << false << true << false << "";
        QTest::newRow("a null room") << "[{\"roomId\":null}]" << false << true << false << "";
        QTest::newRow("an empty room") << "[{\"roomId\":\"\"}]" << false << true << false << "";
        QTest::newRow("a blank room") << "[{\"roomId\":\"   \"}]" << false << true << false << "";
        // Records that cannot be read: the player is told, nothing moves.
        QTest::newRow("a bare text") << "[\"r2\"]" << false << false << true << "";
        QTest::newRow("no argument") << "[]" << false << false << true << "";
        QTest::newRow("a null") << "[null]" << false << false << true << "";
        QTest::newRow("a number room") << "[{\"roomId\":7}]" << false << false << true << "";
        QTest::newRow("an object room") << "[{\"roomId\":{\"id\":\"r2\"}}]" << false << false << true << "";
        QTest::newRow("an array") << "[[\"r2\"]]" << false << false << true << "";
        QTest::newRow("not an array") << "{\"roomId\":\"r2\"}" << false << false << true << "";
        QTest::newRow("text that is no object") << "[\"{\\\"roomId\\\":\"]" << false << false << true << "";
        // Real moves: the room of the record is where the player goes (it is
        // never the room on screen's, so the room filter does not apply).
        QTest::newRow("an object") << "[{\"roomId\":\"r2\"}]" << false << true << false << "r2";
        QTest::newRow("JSON text of one") << "[\"{\\\"roomId\\\":\\\"r2\\\"}\"]" << false << true << false
                                          << "r2";
        QTest::newRow("the last of two arguments") << "[{\"roomId\":\"r2\"},{\"roomId\":\"r3\"}]" << false << true
                                                   << false << "r3";
        QTest::newRow("naming the table left") << "[{\"roomId\":\"r2\",\"oldRoomId\":\"r1\"}]" << false << true
                                               << false << "r2";
        QTest::newRow("a move off another table") << "[{\"roomId\":\"r2\",\"oldRoomId\":\"r9\"}]" << false << false
                                                  << false << "";
        QTest::newRow("the table left as a number") << "[{\"roomId\":\"r2\",\"oldRoomId\":1}]" << false << false
                                                    << true << "";
        QTest::newRow("the current room: subscribed again") << "[{\"roomId\":\"r1\"}]" << false << true << false
                                                            << "r1";
        // Cash rooms are never rebalanced: a move there would leave a seat
        // the server still holds.
        QTest::newRow("a well-formed move at a cash table") << "[{\"roomId\":\"r2\"}]" << true << false << false << "";
        QTest::newRow("a move without a room at a cash table") << "[{}]" << true << false << false << "";
    }

    void aMoveFollowsTheRecord()
    {
        QFETCH(QString, args);
        QFETCH(bool, cash);
        QFETCH(bool, emptied);
        QFETCH(bool, message);
        QFETCH(QString, movedTo);
        TableFixture f;
        seatPlayers(f);
        if (!cash)
            f.ui->selectedGameType = GameType::Touranment;
        f.server().clearEmits();
        f.server().push(TableFixture::Nsp, "OnSwitchRoom", net::Json::parse(args.toStdString()));
        QCOMPARE(f.table().GetActivePlayerCount(), emptied ? 0 : 2);
        QCOMPARE(f.ui->messagePanel()->activeInHierarchy(), message);
        if (message)
            QCOMPARE(f.message(), QStringLiteral("Something went wrong."));
        QCOMPARE(f.table().Switchingtable(), !movedTo.isEmpty());
        QCOMPARE(f.count("UnSubscribeRoom"), movedTo.isEmpty() ? 0u : 1u);
        f.clock.advance(0.75);
        QCOMPARE(f.count("SubscribeRoom"), movedTo.isEmpty() ? 0u : 1u);
        if (movedTo.isEmpty()) {
            QCOMPARE(f.table().currentRoom().roomId, QStringLiteral("r1"));
            QVERIFY(f.table().activeInHierarchy());
            return;
        }
        QCOMPARE(QString::fromStdString(f.server().lastEmit("SubscribeRoom")->json),
                 QStringLiteral("{\"playerId\":\"p1\",\"roomId\":\"%1\"}").arg(movedTo));
        QVERIFY(f.answerSubscription(TableFixture::history(movedTo.toStdString())));
        QCOMPARE(f.table().currentRoom().roomId, movedTo);
    }

    void theRebuildSaysTheOwnHandRankOrNone_data()
    {
        QTest::addColumn<bool>("ranked");
        QTest::addColumn<QString>("shown");
        QTest::newRow("the answer ranks the own hand") << true << "Current Hand Rank: Pair";
        QTest::newRow("no own hand any more: hidden") << false << "";
    }

    void theRebuildSaysTheOwnHandRankOrNone()
    {
        QFETCH(bool, ranked);
        QFETCH(QString, shown);
        TableFixture f;
        seatPlayers(f);
        f.server().push(TableFixture::Nsp, "RoundComplete",
                        net::Json::array({{{"roomId", "r1"}, {"roundStarted", "Flop"},
                                           {"playersRank", {{{"player_id", "p1"}, {"rank_name", "Two Pair"}}}}}}));
        QCOMPARE(f.table().txtGameownPlayerHandRank()->text(), QStringLiteral("Current Hand Rank: Two Pair"));
        f.server().push(TableFixture::Nsp, "disconnect", net::Json::array({"io server disconnect"}));
        f.server().push(TableFixture::Nsp, "connect");
        net::Json history = TableFixture::history();
        if (!ranked)
            history["playersRank"] = net::Json::array();
        QVERIFY(f.answer("ReconnectGame", success(history)));
        QCOMPARE(f.table().txtGameownPlayerHandRank()->activeSelf(), ranked);
        if (ranked)
            QCOMPARE(f.table().txtGameownPlayerHandRank()->text(), shown);
    }

    // --- the server ends the game namespace ------------------------------------------------------

    void aServerEndedNamespaceIsJoinedAgainAndTheTableRebuilt()
    {
        TableFixture f;
        seatPlayers(f);
        fakes::FakeSocket *socket = tableSocket(f);
        QVERIFY(socket);
        f.server().clearEmits();
        f.server().push(TableFixture::Nsp, "disconnect", net::Json::array({"io server disconnect"}));
        QCOMPARE(socket->connectCalls, 1);
        QVERIFY(f.table().Rejoining());
        QVERIFY(infoShows(f, GamePanel::RejoiningText));
        QCOMPARE(f.count("ReconnectGame"), 0u); // once joined
        QCOMPARE(f.table().GetActivePlayerCount(), 2);

        f.server().push(TableFixture::Nsp, "connect");
        QCOMPARE(f.count("ReconnectGame"), 1u);
        QCOMPARE(f.server().lastEmit("ReconnectGame")->nsp, std::string(TableFixture::Nsp));
        QCOMPARE(f.table().GetActivePlayerCount(), 0); // cleared for the rebuild
        QVERIFY(f.answer("ReconnectGame", success(TableFixture::history())));
        f.pushPlayers(net::Json::array({TableFixture::player("p1", 0, 480), TableFixture::player("p2", 3, 520)}));
        QVERIFY(!f.table().Rejoining());
        QVERIFY(f.table().activeInHierarchy());
        QCOMPARE(f.table().GameId(), QStringLiteral("g7"));
        QCOMPARE(stackOf(f, "p1"), 480.0);
        QCOMPARE(stackOf(f, "p2"), 520.0);
        // The notice stays a moment, then goes.
        QVERIFY(infoShows(f, GamePanel::RejoiningText));
        f.clock.advance(GamePanel::RejoinNoticeSeconds + 0.1);
        QVERIFY(!f.ui->messagePanelInfo()->activeInHierarchy());
        QVERIFY(!f.ui->messagePanel()->activeInHierarchy());
        // Nothing more happens: no second join, no watchdog.
        f.clock.advance(GamePanel::RejoinWaitSeconds + 1);
        QCOMPARE(socket->connectCalls, 1);
        QVERIFY(f.table().activeInHierarchy());
        QCOMPARE(f.count("ReconnectGame"), 1u);
    }

    // Any other reason is the whole connection ending: the connection
    // manager reconnects and rebuilds; the screen joins nothing itself.
    void otherDisconnectsAreTheConnectionManagers_data()
    {
        QTest::addColumn<QString>("reason");
        QTest::newRow("transport close") << "transport close";
        QTest::newRow("ping timeout") << "ping timeout";
        QTest::newRow("transport error") << "transport error";
        QTest::newRow("io client disconnect") << "io client disconnect";
        QTest::newRow("no reason") << "";
    }

    void otherDisconnectsAreTheConnectionManagers()
    {
        QFETCH(QString, reason);
        TableFixture f;
        seatPlayers(f);
        fakes::FakeSocket *socket = tableSocket(f);
        f.server().clearEmits();
        if (reason.isEmpty())
            f.server().push(TableFixture::Nsp, "disconnect", net::Json::array());
        else
            f.server().raiseDisconnect(reason.toStdString());
        f.server().push(TableFixture::Nsp, "connect");
        f.clock.advance(GamePanel::RejoinWaitSeconds + 1);
        QCOMPARE(socket->connectCalls, 0);
        QVERIFY(!f.table().Rejoining());
        QCOMPARE(f.count("ReconnectGame"), 0u);
        QVERIFY(f.table().activeInHierarchy());
        QVERIFY(!infoShows(f, GamePanel::RejoiningText));
    }

    // A whole-connection loss during the re-join hands it to the connection
    // manager: the screen's re-join is dropped.
    void aConnectionLostWhileRejoiningLeavesItToTheConnectionManager()
    {
        TableFixture f;
        seatPlayers(f);
        f.server().clearEmits();
        f.server().push(TableFixture::Nsp, "disconnect", net::Json::array({"io server disconnect"}));
        f.server().raiseDisconnect("transport close");
        QVERIFY(!f.table().Rejoining());
        QVERIFY(!infoShows(f, GamePanel::RejoiningText));
        f.server().raiseConnect();
        f.clock.advance(GamePanel::RejoinWaitSeconds + 1);
        QCOMPARE(f.count("ReconnectGame"), 0u); // the connection manager's own, after ReconnectPlayer
        QVERIFY(f.table().activeInHierarchy());
    }

    void aFailedRejoinGoesBackToTheLobby_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("the namespace refuses") << 0;
        QTest::newRow("the rebuild is refused") << 1;
        QTest::newRow("the rebuild answer is unreadable") << 2;
        QTest::newRow("no join in time") << 3;
        QTest::newRow("no answer in time") << 4;
        QTest::newRow("ended again while rejoining") << 5;
    }

    void aFailedRejoinGoesBackToTheLobby()
    {
        QFETCH(int, how);
        TableFixture f;
        seatPlayers(f);
        fakes::FakeSocket *socket = tableSocket(f);
        f.server().clearEmits();
        f.server().push(TableFixture::Nsp, "disconnect", net::Json::array({"io server disconnect"}));
        switch (how) {
        case 0:
            f.server().push(TableFixture::Nsp, "connect_error", net::Json::array({{{"message", "Invalid namespace"}}}));
            break;
        case 1:
            f.server().push(TableFixture::Nsp, "connect");
            QVERIFY(f.answer("ReconnectGame", {{"status", "failed"}, {"message", "Table not found"}, {"statusCode", "404"}}));
            break;
        case 2:
            f.server().push(TableFixture::Nsp, "connect");
            QVERIFY(f.server().answerLast("ReconnectGame", net::Json::array({"garbage"})));
            break;
        case 3:
            f.clock.advance(GamePanel::RejoinWaitSeconds + 0.1);
            break;
        case 4:
            f.server().push(TableFixture::Nsp, "connect");
            f.clock.advance(GamePanel::RejoinWaitSeconds + 0.1);
            break;
        case 5:
            f.server().push(TableFixture::Nsp, "disconnect", net::Json::array({"io server disconnect"}));
            break;
        }
        QVERIFY(!f.table().activeInHierarchy());
        QVERIFY(f.lobby().activeInHierarchy());
        QVERIFY(messageShows(f, GamePanel::RejoinFailedText));
        QVERIFY(!infoShows(f, GamePanel::RejoiningText));
        QCOMPARE(socket->connectCalls, 1); // one join per server disconnect, no loop
        // The player is still seated on the server: the lobby asks for the
        // running games, whose strip offers the table again.
        QVERIFY(f.count("CheckRunningGame") >= 1u);
        QCOMPARE(f.count("LeaveRoom"), 0u);
        QCOMPARE(f.count("UnSubscribeRoom"), 0u);
        // A late answer changes nothing.
        f.answer("ReconnectGame", success(TableFixture::history()));
        QVERIFY(!f.table().activeInHierarchy());
    }

    // One re-join per server disconnect: a second one soon after the first
    // goes back to the lobby, one much later is joined again.
    void serverDisconnectsInARow_data()
    {
        QTest::addColumn<double>("between");
        QTest::addColumn<bool>("joinedAgain");
        QTest::newRow("soon after") << 5.0 << false;
        QTest::newRow("much later") << GamePanel::RejoinQuietSeconds + 1 << true;
    }

    void serverDisconnectsInARow()
    {
        QFETCH(double, between);
        QFETCH(bool, joinedAgain);
        TableFixture f;
        seatPlayers(f);
        fakes::FakeSocket *socket = tableSocket(f);
        f.server().push(TableFixture::Nsp, "disconnect", net::Json::array({"io server disconnect"}));
        f.server().push(TableFixture::Nsp, "connect");
        QVERIFY(f.answer("ReconnectGame", success(TableFixture::history())));
        f.clock.advance(between);
        f.server().push(TableFixture::Nsp, "disconnect", net::Json::array({"io server disconnect"}));
        QCOMPARE(socket->connectCalls, joinedAgain ? 2 : 1);
        QCOMPARE(f.table().activeInHierarchy(), joinedAgain);
        QCOMPARE(f.table().Rejoining(), joinedAgain);
    }

    // --- bursts --------------------------------------------------------------------------------

    // Sixty events in one go, each of which starts a flight: no more than the
    // limit fly at once, and every one of them still ends as it would have
    // (the chips on p2's stack, the pot down by all of them).
    void aBurstFliesAtMostTheLimitAndLosesNothing_data()
    {
        QTest::addColumn<QString>("event");
        QTest::addColumn<int>("count");
        QTest::newRow("folded pots") << "RevertPointFolded" << 60;
        QTest::newRow("raises onto a bet") << "PlayerAction" << 60;
        QTest::newRow("a few folded pots") << "RevertPointFolded" << 5;
    }
    void aBurstFliesAtMostTheLimitAndLosesNothing()
    {
        QFETCH(QString, event);
        QFETCH(int, count);
        TableFixture f;
        seatPlayers(f);
        PokerPlayer *p2 = f.table().GetPlayerById(QStringLiteral("p2"));
        QVERIFY(p2);
        ui::Node *flying = f.table().cardsParentForInstantiatedCards();
        const bool revert = event == QLatin1String("RevertPointFolded");
        f.table().SetMainPot(1000);
        p2->setBetAmount(5);
        const double stack = p2->BuyInAmount();
        int mostFlying = 0;
        for (int i = 0; i < count; ++i) {
            net::Json record;
            if (revert) {
                record = {{"roomId", TableFixture::RoomId}, {"playerId", "p2"}, {"amount", 2}};
            } else {
                record = {{"action",
                           {{"roomId", TableFixture::RoomId}, {"playerId", "p2"}, {"betAmount", 1}, {"action", 4},
                            {"hasRaised", false}, {"gameRound", "Flop"}}},
                          {"playerBuyIn", stack - i - 1},
                          {"totalTablePotAmount", 0},
                          {"players", net::Json::array()},
                          {"roomId", TableFixture::RoomId}};
            }
            QCOMPARE(f.server().push(TableFixture::Nsp, event.toStdString(), net::Json::array({record})), 1);
            mostFlying = std::max(mostFlying, flying->childCount());
        }
        QCOMPARE(mostFlying, std::min(count, GamePanel::MaxFlyingObjects));
        for (int frame = 0; frame < 200; ++frame) {
            f.clock.advance(0.02);
            QVERIFY(flying->childCount() <= GamePanel::MaxFlyingObjects);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(flying->childCount(), 0);
        if (revert) {
            QCOMPARE(p2->BuyInAmount(), stack + 2.0 * count);
            QCOMPARE(f.table().MainPot(), 1000.0 - 2.0 * count);
        } else {
            QCOMPARE(p2->BuyInAmount(), stack - count);
            QCOMPARE(p2->BetAmount(), 5.0 + count);
        }
    }

    void aHiddenTableIgnoresItsNamespace()
    {
        TableFixture f;
        seatPlayers(f);
        fakes::FakeSocket *socket = tableSocket(f);
        MyExtension::Close(f.ui->GameScreeen);
        f.server().push(TableFixture::Nsp, "disconnect", net::Json::array({"io server disconnect"}));
        QCOMPARE(socket->connectCalls, 0);
        QVERIFY(!infoShows(f, GamePanel::RejoiningText));
    }
};

QTEST_GUILESS_MAIN(TestGameRecovery)
#include "tst_game_recovery.moc"
