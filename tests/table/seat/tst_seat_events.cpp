// The table events a shown seat follows itself, pushed by the fake server:
// the room rule, undecodable events, subscriptions that leave the table
// screen's handlers alone, and the chips that fly to the pot.

#include <QRegularExpression>
#include <QTest>

#include "SeatFixture.h"
#include "WorldPosition.h"

using net::Json;

namespace {

// Checks how one seat reacts to table events, mostly by pushing JSON through the fake server and
// then reading the seat and the fake host. playerCardsEvent() and roundComplete() build the two
// larger payloads; a null room id leaves the key out. SeatFixture starts with a hidden seat, so a
// test calls sit() first to make it subscribe. Chip flights run on virtual time: after a push,
// nothing moves until the test advances the clock, and the landing shows up in the host's mainPots
// and the list of played sounds.
Json playerCardsEvent(const Json &roomId, const std::string &playerId = "p2", double chips = 880)
{
    Json event = {{"players", Json::array({{{"playerId", "p5"}, {"cards", {"2C", "3C"}}, {"chips", 10}},
                                           {{"playerId", playerId}, {"cards", {"AS", "KD"}}, {"chips", chips}}})},
                  {"smallBlindChips", 5},
                  {"bigBlindChips", 10},
                  {"gameId", "g1"}};
    if (!roomId.is_null())
        event["roomId"] = roomId;
    return event;
}

// mainPot is the value the seat hands to SetMainPot() when its chips land, so tests choose it
// different from the bet.
Json roundComplete(const std::string &roomId, double mainPot)
{
    return {{"roomId", roomId},
            {"roundStarted", "Flop"},
            {"cards", {"2H", "3H", "4H"}},
            {"PlayerSidePot", {{"sidePot", Json::array()}, {"mainPot", mainPot}}}};
}

} // namespace

class TestSeatEvents : public QObject {
    Q_OBJECT

private slots:
    void followsFiveEventsWhileShown()
    {
        SeatFixture f;
        const std::vector<std::string> events{"PlayerCards", "RoundComplete", "GameFinished", "ResetGame",
                                              "GameStarted"};
        for (const std::string &e : events)
            QCOMPARE(f.handlers(e), std::size_t(0));
        f.sit();
        QVERIFY(f.seat->subscribed());
        for (const std::string &e : events)
            QCOMPARE(f.handlers(e), std::size_t(1));
        // The seat does not subscribe to PlayerAction.
        QCOMPARE(f.handlers("PlayerAction"), std::size_t(0));
        f.seat->SetActive(false);
        for (const std::string &e : events)
            QCOMPARE(f.handlers(e), std::size_t(0));
        // Shown again: subscribed once, not twice.
        f.seat->SetActive(true);
        for (const std::string &e : events)
            QCOMPARE(f.handlers(e), std::size_t(1));
    }

    void hidingLeavesOtherHandlersAlive()
    {
        SeatFixture f;
        int tableScreenCalls = 0;
        net::SocketLink *socket = f.ui->lobby->CashSocket();
        // Stands in for the table screen, which listens to the same event on the same socket.
        socket->on("RoundComplete", [&](const Json &) { ++tableScreenCalls; });
        f.sit();
        // Two handlers are reached while the seat is shown and one after it hides. The seat must
        // remove its own handler only; dropping all handlers of the event would give 0 and leave
        // the counter at 1.
        QCOMPARE(f.push("RoundComplete", roundComplete("r1", 10)), 2);
        f.seat->SetActive(false);
        QCOMPARE(f.push("RoundComplete", roundComplete("r1", 10)), 1);
        QCOMPARE(tableScreenCalls, 2);
    }

    void hiddenSeatIgnoresEvents()
    {
        SeatFixture f;
        PokerPlayer &s = *f.seat;
        s.setPlayerId(QStringLiteral("p2"));
        // The handlers are called directly because a hidden seat has no subscription. This tests
        // the check inside the handlers, which matters if one is still called after the seat was
        // hidden.
        s.OnPlayerCardsReceived(fakes::Ack(playerCardsEvent("r1")));
        // The ring and, further down, the card are switched on just before the events that would
        // switch them off, so an event that got through would show.
        s.TurnPlayer()->SetActive(true);
        s.OnRoundCompleteReceived(fakes::Ack(roundComplete("r1", 10)));
        s.OnGameFinishedReceived(fakes::Ack({{"roomId", "r1"}}));
        s.Card1()->DisplayCardWithoutAnimation(QStringLiteral("AH"));
        s.OnResetGameReceived(fakes::Ack({{"roomId", "r1"}}));
        QCOMPARE(s.status(), PlayerStatus::None);
        QCOMPARE(f.host.room.bigBlind, 0.0);
        // activeSelf() is read because the seat above is hidden, which would make the ring
        // inactive in the hierarchy in any case.
        QVERIFY(s.TurnPlayer()->activeSelf());
        QVERIFY(s.Card1()->isOpened());
        QCOMPARE(f.push("PlayerCards", playerCardsEvent("r1")), 0);
    }

    void playerCards_data()
    {
        QTest::addColumn<QByteArray>("roomId"); // JSON text; "absent" for no key
        QTest::addColumn<bool>("applied");
        QTest::newRow("this room") << QByteArray(R"("r1")") << true;
        QTest::newRow("empty room id") << QByteArray(R"("")") << true;
        QTest::newRow("no room id") << QByteArray("absent") << true;
        QTest::newRow("another room") << QByteArray(R"("r2")") << false;
    }

    void playerCards()
    {
        QFETCH(QByteArray, roomId);
        QFETCH(bool, applied);
        SeatFixture f;
        PokerPlayer &s = f.sit(QStringLiteral("p2"));
        s.setStatus(PlayerStatus::Waiting);
        s.setBuyInAmount(1000);
        // A null value makes playerCardsEvent() omit the key, which is a different input from a
        // key holding an empty text.
        const Json room = roomId == "absent" ? Json() : Json::parse(roomId.toStdString());
        // The event for another room is delivered as well and then dropped by the seat, so the
        // push still counts 1.
        QCOMPARE(f.push("PlayerCards", playerCardsEvent(room)), 1);
        QCOMPARE(f.host.room.smallBlind, applied ? 5.0 : 0.0);
        QCOMPARE(f.host.room.bigBlind, applied ? 10.0 : 0.0);
        QCOMPARE(s.status(), applied ? PlayerStatus::Playing : PlayerStatus::Waiting);
        QCOMPARE(s.playerInfo.status, applied ? QStringLiteral("Playing") : QString());
        QCOMPARE(s.playerInfo.cards.size(), applied ? std::size_t(2) : std::size_t(0));
        // The seat's own record is the second in the list, after p5 with 10 chips. Getting 880
        // shows that it is found by player id and not by position.
        QCOMPARE(s.BuyInAmount(), applied ? 880.0 : 1000.0);
        QCOMPARE(s.txtChips()->text(), applied ? QStringLiteral("880.00") : QStringLiteral("1,000.00"));
    }

    void playerCardsOfOthersSetOnlyTheBlinds()
    {
        SeatFixture f;
        // p7 is in neither record of the event. The blinds belong to the room and are stored
        // anyway, while status and stack stay as they were.
        PokerPlayer &s = f.sit(QStringLiteral("p7"));
        s.setBuyInAmount(300);
        f.push("PlayerCards", playerCardsEvent("r1"));
        QCOMPARE(f.host.room.bigBlind, 10.0);
        QCOMPARE(s.status(), PlayerStatus::None);
        QCOMPARE(s.BuyInAmount(), 300.0);
    }

    void undecodableEventsAreSkipped_data()
    {
        QTest::addColumn<QByteArray>("event");
        QTest::addColumn<QByteArray>("payload");
        QTest::newRow("players not a list") << QByteArray("PlayerCards") << QByteArray(R"({"players":"p2"})");
        QTest::newRow("pot not a number") << QByteArray("RoundComplete")
                                          << QByteArray(R"({"PlayerSidePot":{"mainPot":"lots"}})");
        QTest::newRow("room id a number") << QByteArray("GameFinished") << QByteArray(R"({"roomId":7})");
        QTest::newRow("not an object") << QByteArray("ResetGame") << QByteArray("[1,2]");
        // The payload is valid JSON, a string holding "{oops", so the parse in the test succeeds
        // and the failure happens when the seat decodes that text.
        QTest::newRow("text that is not JSON") << QByteArray("GameStarted") << QByteArray("\"{oops\"");
    }

    void undecodableEventsAreSkipped()
    {
        QFETCH(QByteArray, event);
        QFETCH(QByteArray, payload);
        SeatFixture f;
        PokerPlayer &s = f.sit(QStringLiteral("p2"));
        // The bet, the ring and the open card give each of these events something to change, so a
        // half-applied event would be noticed.
        s.setBetAmount(20);
        s.TurnPlayer()->SetActive(true);
        s.Card1()->DisplayCardWithoutAnimation(QStringLiteral("AH"));
        // Must be set before the push. Qt Test also fails the test if the expected warning does
        // not appear, so the skip has to be logged.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("skipped an undecodable")));
        QCOMPARE(f.push(event.toStdString(), Json::parse(payload.toStdString())), 1);
        QCOMPARE(s.BetAmount(), 20.0);
        QCOMPARE(s.status(), PlayerStatus::None);
        QVERIFY(s.TurnPlayer()->activeSelf());
        QCOMPARE(s.Card1()->card()->sprite(), QStringLiteral("card/AH"));
        QCOMPARE(s.instantiatedObjectCount(), 0);
    }

    void roundCompleteWithoutABetStopsOnlyTheRing()
    {
        SeatFixture f;
        PokerPlayer &s = f.sit();
        s.TurnPlayer()->SetActive(true);
        f.push("RoundComplete", roundComplete("r1", 300));
        QVERIFY(!s.TurnPlayer()->activeSelf());
        QCOMPARE(s.instantiatedObjectCount(), 0);
        QVERIFY(f.host.container->childNodes().empty());
        // Two seconds is well past a whole flight, so a late landing would have been recorded by
        // now.
        f.clock.advance(2.0);
        QVERIFY(f.host.mainPots.empty());
        QVERIFY(f.audio.played.isEmpty());
    }

    void roundCompleteFliesTheBetToThePot()
    {
        SeatFixture f;
        PokerPlayer &s = f.sit();
        s.setPosition(QPointF(100, 200));
        s.Bets()->setPosition(QPointF(30, 80));
        s.setBetAmount(150);
        s.TurnPlayer()->SetActive(true);
        // The chips start at the seat position plus the bet's offset: (100 + 30, 200 + 80) = (130,
        // 280).
        const QPointF start(130, 280);
        const QPointF end = seat::WorldPosition(f.host.potText);
        QCOMPARE(end, QPointF(640, 300));

        f.push("RoundComplete", roundComplete("r1", 450));
        // The bet is cleared and hidden at once, before any time passes. The flying copy keeps its
        // own text of 150.00.
        QCOMPARE(s.BetAmount(), 0.0);
        QVERIFY(!s.Bets()->activeSelf());
        QVERIFY(!s.TurnPlayer()->activeSelf());
        QCOMPARE(s.instantiatedObjectCount(), 1);
        QCOMPARE(f.host.container->childNodes().size(), std::size_t(1));
        auto *copy = qobject_cast<PokerPlayerBetValue *>(f.host.container->childNodes().front());
        QVERIFY(copy);
        QCOMPARE(s.instantiatedObjectsList().front(), copy);
        QVERIFY(copy->activeInHierarchy());
        QCOMPARE(copy->txtBet()->text(), QStringLiteral("150.00"));
        // The container sits at (10, 20), so a position set without converting between local and
        // world coordinates would be off by that much.
        QCOMPARE(seat::WorldPosition(copy), start);

        // The flight takes 0.5 seconds at an even pace, so half way is (385, 290). Neither the pot
        // nor the sound may come before the landing.
        f.clock.advance(0.25); // half way
        QVERIFY(f.host.mainPots.empty());
        const QPointF half = seat::WorldPosition(copy);
        QVERIFY2(std::abs(half.x() - (start.x() + end.x()) / 2) < 1e-6, qPrintable(QString::number(half.x())));
        QVERIFY(std::abs(half.y() - (start.y() + end.y()) / 2) < 1e-6);
        QVERIFY(f.audio.played.isEmpty());

        f.clock.advance(0.25); // landed
        QCOMPARE(seat::WorldPosition(copy), end);
        // The pot becomes the 450 from the event, not the 150 of this seat's bet.
        QCOMPARE(f.host.mainPots, std::vector<double>{450});
        QCOMPARE(f.audio.played, QStringList{"chips_moved_to_pot"});
        QCOMPARE(s.instantiatedObjectCount(), 1);

        // The landed copy stays for another 0.25 seconds. It is still there after 0.24 and gone
        // after 0.26.
        f.clock.advance(0.24);
        QCOMPARE(f.host.container->childNodes().size(), std::size_t(1));
        f.clock.advance(0.02);
        QVERIFY(f.host.container->childNodes().empty());
        QCOMPARE(s.instantiatedObjectCount(), 0);
        // The landing must happen once: more time adds neither a second pot update nor a second
        // sound.
        f.clock.advance(1.0);
        QCOMPARE(f.host.mainPots.size(), std::size_t(1));
        QCOMPARE(f.audio.played.size(), 1);
    }

    void roundCompleteOfAnotherRoomIsIgnored()
    {
        SeatFixture f;
        PokerPlayer &s = f.sit();
        s.setBetAmount(10);
        s.TurnPlayer()->SetActive(true);
        f.push("RoundComplete", roundComplete("r2", 50));
        QCOMPARE(s.BetAmount(), 10.0);
        QVERIFY(s.TurnPlayer()->activeSelf());
        QCOMPARE(s.instantiatedObjectCount(), 0);
    }

    void hidingTheSeatEndsTheFlight()
    {
        SeatFixture f;
        PokerPlayer &s = f.sit();
        s.setBetAmount(10);
        f.push("RoundComplete", roundComplete("r1", 50));
        // At 0.2 of 0.5 seconds the chips are still in the air. Hiding must remove the copy at
        // once and cancel the landing, or the pot would be set later by a hidden seat.
        f.clock.advance(0.2);
        s.SetActive(false);
        QVERIFY(f.host.container->childNodes().empty());
        f.clock.advance(1.0);
        QVERIFY(f.host.mainPots.empty());
    }

    void gameFinished_data()
    {
        QTest::addColumn<QString>("roomId");
        QTest::addColumn<bool>("stopped");
        QTest::newRow("this room") << "r1" << true;
        QTest::newRow("empty room id") << "" << true;
        QTest::newRow("another room") << "r2" << false;
    }

    void gameFinished()
    {
        QFETCH(QString, roomId);
        QFETCH(bool, stopped);
        SeatFixture f;
        PokerPlayer &s = f.sit();
        s.TurnPlayer()->SetActive(true);
        // The winners are the table screen's: the seat reads the room only.
        f.push("GameFinished", {{"roomId", roomId.toStdString()}, {"winners", "not read here"}});
        QCOMPARE(s.TurnPlayer()->activeSelf(), !stopped);
    }

    void resetGame()
    {
        SeatFixture f;
        PokerPlayer &s = f.sit();
        s.setBetAmount(25);
        f.push("RoundComplete", roundComplete("r1", 75)); // a flight in the air
        // RoundComplete has just cleared the first bet, so a new one is needed for the reset to
        // have something to clear.
        s.setBetAmount(30);
        for (PokerCard *c : s.faceUpCards()) {
            c->SetActive(true);
            c->DisplayCardWithoutAnimation(QStringLiteral("JH"));
        }
        for (PokerCard *c : s.hiddenCards()) {
            c->SetActive(true);
            c->DisplayCardWithoutAnimation(QStringLiteral("JS"));
        }
        // Turns on the winner highlight that the reset must switch off; the hidden name on the
        // next line must come back.
        s.IsAnimationOn(true);
        s.txtUsername()->SetActive(false);

        f.push("ResetGame", {{"roomId", "r1"}});
        QCOMPARE(s.BetAmount(), 0.0);
        QVERIFY(!s.Bets()->activeSelf());
        for (PokerCard *c : s.faceUpCards()) {
            QVERIFY(!c->activeSelf());
            QVERIFY(!c->isOpened());
            QCOMPARE(c->card()->sprite(), QStringLiteral("card/back"));
        }
        for (PokerCard *c : s.hiddenCards()) {
            QVERIFY(!c->activeSelf());
            QVERIFY(!c->isOpened());
        }
        QVERIFY(!s.Winner()->highlightOn());
        QVERIFY(s.txtUsername()->activeSelf());
        // The first bet's copy is dropped from both the seat's list and the host's container,
        // without waiting for its flight to end.
        QCOMPARE(s.instantiatedObjectCount(), 0);
        QVERIFY(f.host.container->childNodes().empty());
        f.clock.advance(1.0);
        QVERIFY(f.host.mainPots.empty()); // the cleared chips never land
    }

    void gameStarted_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<bool>("backs");
        QTest::newRow("no room id") << QByteArray(R"({"gameId":"g2"})") << true;
        QTest::newRow("this room") << QByteArray(R"({"roomId":"r1","gameId":"g2"})") << true;
        // The room rule is stricter here than for PlayerCards and GameFinished: a missing key
        // applies, but a key that is present must name this room, so an empty or null id is
        // refused.
        QTest::newRow("empty room id") << QByteArray(R"({"roomId":""})") << false;
        QTest::newRow("another room") << QByteArray(R"({"roomId":"r2"})") << false;
        QTest::newRow("room id null") << QByteArray(R"({"roomId":null})") << false;
    }

    void gameStarted()
    {
        QFETCH(QByteArray, payload);
        QFETCH(bool, backs);
        SeatFixture f;
        PokerPlayer &s = f.sit();
        // The two card groups get different faces, so a mix-up between them would show in the
        // comparison below.
        for (PokerCard *c : s.faceUpCards())
            c->DisplayCardWithoutAnimation(QStringLiteral("7D"));
        for (PokerCard *c : s.hiddenCards())
            c->DisplayCardWithoutAnimation(QStringLiteral("7S"));
        f.push("GameStarted", Json::parse(payload.toStdString()));
        for (PokerCard *c : s.faceUpCards())
            QCOMPARE(c->card()->sprite(), backs ? QStringLiteral("card/back") : QStringLiteral("card/7D"));
        for (PokerCard *c : s.hiddenCards())
            QCOMPARE(c->card()->sprite(), backs ? QStringLiteral("card/back") : QStringLiteral("card/7S"));
    }

    void aReplacedConnectionIsNotTouched()
    {
        SeatFixture f;
        f.sit();
        // Kept only to compare addresses. After the reconnect it must not be dereferenced.
        const net::ConnectionLink *before = f.ui->lobby->socketManager();
        f.ui->lobby->ConnectToSocket(); // the old connection and its sockets go
        QVERIFY(f.ui->lobby->socketManager() != before);
        // The seat subscribed on a socket that no longer exists. Hiding must end the subscription
        // without calling into that socket.
        f.seat->SetActive(false);
        QVERIFY(!f.seat->subscribed());
    }
};

// The seat and its nodes are tested without a GUI application; a core application is enough for
// them.
QTEST_GUILESS_MAIN(TestSeatEvents)
#include "tst_seat_events.moc"
