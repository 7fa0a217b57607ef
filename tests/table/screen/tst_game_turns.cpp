// Turns and actions at the table screen: the turn ring and the opening of the
// action bar, the pre-action panel and its sit-out boxes, every action's
// label, sound, amounts and chip toss, revert points, and the away state.

#include <QTest>

#include "BetPanel.h"
#include "BuyinPanel.h"
#include "PokerCard.h"
#include "PokerPlayerBetValue.h"
#include "PreBetButtonsPanel.h"
#include "TableFixture.h"
#include "WorldPosition.h"

namespace {
// Builds the buttonAction part of a tick. The call amount decides between the first two buttons: 0
// offers check, a positive amount offers call, so the defaults give a call of 20 and a raise
// between 40 and 500. Raise and all-in are offered whatever the arguments, bet is not.
net::Json buttons(double callAmount = 20, double minRaise = 40, double maxRaise = 500)
{
    return {{"allIn", true},          {"check", callAmount == 0}, {"call", callAmount > 0},
            {"raise", true},          {"bet", false},             {"minRaise", minRaise},
            {"maxRaise", maxRaise},   {"callAmount", callAmount}, {"allInAmount", 500},
            {"betAmount", 0}};
}

// Builds a PlayerAction record. betAmount is what this one action adds, not the seat's total for
// the street: a seat with 50 in front that gets 50 here ends at 100. playerBuyIn is the stack left
// after the action and totalPot the new table total, and both replace the values shown before.
net::Json action(const std::string &playerId, int act, double betAmount, double playerBuyIn = 450,
                 double totalPot = 300)
{
    return {{"action",
             {{"roomId", TableFixture::RoomId}, {"playerId", playerId}, {"betAmount", betAmount}, {"action", act},
              {"hasRaised", false}, {"gameRound", "Flop"}}},
            {"playerBuyIn", playerBuyIn},
            {"totalTablePotAmount", totalPot},
            {"players", net::Json::array()},
            {"roomId", TableFixture::RoomId}};
}
} // namespace

// A seated table: p1 (the player, view 0), p2 and p3, the subscription
// answered (small blind 10, main pot 120).
struct TurnsFixture : TableFixture {
    // The order matters: the table is opened, then the subscription answered, then the seats
    // filled. Passing false leaves p1 out of the player list, which turns the same table into a
    // watcher's view.
    explicit TurnsFixture(bool seated = true)
    {
        openTable();
        answerSubscription();
        net::Json players = net::Json::array({player("p2", 1), player("p3", 2)});
        // p1 comes last in the list although it has seat 0, so the tests also depend on seats
        // being placed by their number and not by their order in the packet.
        if (seated)
            players.push_back(player("p1", 0));
        pushPlayers(players);
        // Setting up the table may play sounds and send requests. Both records are emptied here so
        // that a test can compare the whole sound list, or count requests, from zero.
        audio.played.clear();
        server().clearEmits();
    }

    // Sends one OnTurnTimer event with timer as the seconds left and maxTimer as the length of the
    // turn. The result is passed on from the fake server. A tick for an unknown player also
    // returns 1, so it shows that the event was delivered and not that it changed anything.
    int tick(const std::string &playerId, double timer, double maxTimer = 10, const net::Json &b = buttons(),
             const std::string &roomId = RoomId)
    {
        return server().push(Nsp, "OnTurnTimer",
                             net::Json::array({{{"playerId", playerId},
                                                {"timer", timer},
                                                {"maxTimer", maxTimer},
                                                {"roomId", roomId},
                                                {"buttonAction", b}}}));
    }

    // Takes the complete record, normally one built by action(), and returns the server's delivery
    // result just as tick() does.
    int act(const net::Json &record) { return server().push(Nsp, "PlayerAction", net::Json::array({record})); }

    // Wraps the record in the one-element array that the handlers expect. Tests of malformed
    // packets call server().push directly instead, because they need control over that outer array
    // too.
    int push(const char *event, const net::Json &record) { return server().push(Nsp, event, net::Json::array({record})); }

    // These accessors dereference what the table returns, so the player must have a seat. A test
    // built with TurnsFixture(false) must not call own().
    PokerPlayer &own() { return *table().GetOwnPlayer(); }
    PokerPlayer &p2() { return *table().GetPlayerById(QStringLiteral("p2")); }
    BetPanel &bar() { return *table().Bet(); }
    PreBetButtonsPanel &preBet() { return *table().preBetButtonsPanel(); }
    // Not the opposite of sitOutsHidden(): with one box shown and the other hidden both functions
    // return false. A test that asserts either one therefore also asserts that the two boxes
    // agree.
    bool sitOutsShown()
    {
        return preBet().toggleSitOutNextHand()->activeSelf() && preBet().toggleSitOutNextBigBlind()->activeSelf();
    }
    bool sitOutsHidden()
    {
        return !preBet().toggleSitOutNextHand()->activeSelf() && !preBet().toggleSitOutNextBigBlind()->activeSelf();
    }
    int plays(const QString &sound) const { return int(audio.played.count(sound)); }

    // Collects the chips now in flight by walking the children of the node that thrown objects are
    // put under. Children that are not chips come back as null and are skipped. The pointers are
    // not owned and go stale once a flight ends, so tests that advance the clock keep a QPointer
    // instead.
    std::vector<PokerPlayerBetValue *> flyingChips()
    {
        std::vector<PokerPlayerBetValue *> out;
        for (int i = 0; i < table().cardsParentForInstantiatedCards()->childCount(); ++i)
            if (PokerPlayerBetValue *chip = table().flyingChipAt(i))
                out.push_back(chip);
        return out;
    }
};

// Each test builds its own TurnsFixture, so no table, server record or clock is carried from one
// test to the next. Time moves only when a test advances the fixture's clock, which makes the
// flight and hide times below exact.
class TestGameTurns : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test and again before each data row. The table context lives
    // outside the fixture and would otherwise leak from one row into the next.
    void init() { Constants::Poker::ClearTableContext(); }

    // --- the turn ring and the action bar ---------------------------------------

    void ownTicksOpenTheBarOnceAndSoundFromFourSeconds()
    {
        TurnsFixture f;
        // The player's own seat must be drawn at view 0, otherwise the ticks below would be judged
        // on the wrong seat.
        QVERIFY(&f.own() == &f.seat(0));
        int opened = 0;
        // Counts a whole turn down, one tick a second, from 10 to 0. The bar's state is read
        // before each tick and the sounds are cleared, so both the opening and the sound count
        // belong to that single tick.
        for (int timer = 10; timer >= 0; --timer) {
            const bool wasShown = f.bar().activeSelf();
            f.audio.played.clear();
            QCOMPARE(f.tick("p1", timer), 1);
            QVERIFY(f.table().ShowBetPanelOption());
            QVERIFY(f.bar().activeInHierarchy());
            if (!wasShown)
                ++opened;
            // The opening itself sounds once; from 4 seconds on every tick does.
            const int expected = (timer == 10 ? 1 : 0) + (timer <= 4 ? 1 : 0);
            // With these numbers tick 10 gives 1 for the opening, ticks 9 to 5 give 0, and ticks 4
            // to 0 give 1 each. The two reasons never fall on the same tick here, so 2 is not
            // expected.
            QVERIFY2(f.plays(QStringLiteral("Attention")) == expected, qPrintable(QString::number(timer)));
        }
        // Eleven ticks but one opening: the later ticks find the bar already shown and must
        // neither close nor reopen it.
        QCOMPARE(opened, 1);
        // 20 and 40 are the defaults of buttons(), so this shows that the tick's amounts reached
        // the bar and the lower end of its slider.
        QCOMPARE(f.bar().CallAmount(), 20.0);
        QCOMPARE(f.bar().sliderRaise()->minValue(), 40.0f);
        QVERIFY(f.bar().btnCall()->activeSelf());
        QVERIFY(!f.preBet().activeSelf());
    }

    void theRingFillsAsTimeRunsOut_data()
    {
        // The fill is the share of the turn already used, 1 - timer / maxTimer: 7.5 of 10 seconds
        // left gives 0.25. A length of 0 cannot be divided by, and the ring is then expected to
        // stay empty.
        QTest::addColumn<double>("timer");
        QTest::addColumn<double>("maxTimer");
        QTest::addColumn<float>("fill");
        QTest::newRow("full time") << 10.0 << 10.0 << 0.0f;
        QTest::newRow("a quarter gone") << 7.5 << 10.0 << 0.25f;
        QTest::newRow("run out") << 0.0 << 10.0 << 1.0f;
        QTest::newRow("no length given") << 5.0 << 0.0 << 0.0f;
    }

    void theRingFillsAsTimeRunsOut()
    {
        QFETCH(double, timer);
        QFETCH(double, maxTimer);
        QFETCH(float, fill);
        TurnsFixture f;
        f.tick("p2", timer, maxTimer);
        QVERIFY(f.p2().TurnPlayer()->activeSelf());
        QCOMPARE(f.p2().TurnPlayer()->fillAmount(), fill);
    }

    // Ticks of one turn as (timer, maxTimer), and the ring after each. The
    // extra time comes as a tick with more time left than the one before:
    // the ring starts again over the time the turn now has and counts it down,
    // whether or not the server raises the turn's length with it.
    void extraTimeRestartsTheRing_data()
    {
        QTest::addColumn<QList<QPointF>>("ticks");
        QTest::addColumn<QList<float>>("fills");
        QTest::addColumn<QList<bool>>("extra");
        // At the third tick the time left jumps from 5 to 25, so the ring restarts at 0 over 25
        // seconds. 20 left then gives 1 - 20/25 = 0.2, and 5 left gives 0.8.
        QTest::newRow("the length raised with it")
            << QList<QPointF>{{10, 10}, {5, 10}, {25, 25}, {20, 25}, {5, 25}}
            << QList<float>{0.0f, 0.5f, 0.0f, 0.2f, 0.8f} << QList<bool>{false, false, true, true, true};
        // Here the server still says 10 after the jump to 24. The ring has to count over the 24
        // seconds it restarted with: 18 left gives 1 - 18/24 = 0.25, while dividing by 10 would
        // give a negative fill.
        QTest::newRow("the length kept")
            << QList<QPointF>{{10, 10}, {4, 10}, {24, 10}, {18, 10}, {0, 10}}
            << QList<float>{0.0f, 0.6f, 0.0f, 0.25f, 1.0f} << QList<bool>{false, false, true, true, true};
        // The repeated 9 is the edge case: a restart needs more time than the tick before, so an
        // equal value keeps the plain ring at 0.1.
        QTest::newRow("no extra time") << QList<QPointF>{{10, 10}, {9, 10}, {9, 10}, {1, 10}}
                                       << QList<float>{0.0f, 0.1f, 0.1f, 0.9f}
                                       << QList<bool>{false, false, false, false};
    }

    void extraTimeRestartsTheRing()
    {
        QFETCH(QList<QPointF>, ticks);
        QFETCH(QList<float>, fills);
        QFETCH(QList<bool>, extra);
        // Runs the same ticks on the player's own seat and on another one, each with a fresh
        // table, since the own seat's ticks also drive the action bar.
        for (const char *who : {"p1", "p2"}) {
            TurnsFixture f;
            PokerPlayer &seat = *f.table().GetPlayerById(QString::fromLatin1(who));
            for (qsizetype i = 0; i < ticks.size(); ++i) {
                f.tick(who, ticks[i].x(), ticks[i].y());
                const QString at = QStringLiteral("%1 tick %2").arg(QString::fromLatin1(who)).arg(i);
                QVERIFY2(seat.TurnPlayer()->activeSelf(), qPrintable(at));
                // An absolute tolerance is used because some fills are computed from fractions
                // such as 9/10 and others are exactly 0, where a relative comparison of floats has
                // no room for rounding.
                QVERIFY2(qAbs(seat.TurnPlayer()->fillAmount() - fills[i]) < 1e-5f,
                         qPrintable(at + QStringLiteral(": ") + QString::number(seat.TurnPlayer()->fillAmount())));
                QVERIFY2((seat.TurnPlayer()->sprite() == GamePanel::ExtraTimeRing) == extra[i], qPrintable(at));
            }
            // The next turn of the same player starts a plain ring again.
            f.act(action(who, 4, 20));
            f.tick(who, 10, 10);
            QCOMPARE(seat.TurnPlayer()->fillAmount(), 0.0f);
            QVERIFY(seat.TurnPlayer()->sprite() != GamePanel::ExtraTimeRing);
        }
    }

    // The action bar opens once the street's cards have landed on the board:
    // a turn that starts while they fly waits for them, with the amounts of
    // the latest tick.
    void theBarWaitsForTheStreetsCards_data()
    {
        QTest::addColumn<bool>("emptyBoard");
        QTest::addColumn<QStringList>("cards");
        // This is the shortest time the bar may take to open. Three flop cards need at least a
        // full second and the single turn card a third of that, which comes to a third of a second
        // per card.
        QTest::addColumn<double>("flightSeconds"); // 0: nothing flies
        QTest::newRow("the flop") << true << QStringList{"AS", "KD", "7C"} << 1.0;
        QTest::newRow("the turn") << false << QStringList{"AS", "KD", "7C", "2H"} << 1.0 / 3;
        QTest::newRow("no street") << false << QStringList{} << 0.0;
    }

    void theBarWaitsForTheStreetsCards()
    {
        QFETCH(bool, emptyBoard);
        QFETCH(QStringList, cards);
        QFETCH(double, flightSeconds);
        TurnsFixture f;
        // Only the flop row empties the board first, so that its three cards have somewhere to
        // land. The other rows keep the board the fixture opened with.
        if (emptyBoard)
            f.push("ResetGame", {{"roomId", TableFixture::RoomId}});
        if (!cards.isEmpty()) {
            net::Json list = net::Json::array();
            for (const QString &c : cards)
                list.push_back(c.toStdString());
            f.push("RoundComplete", {{"roundStarted", cards.size() == 3 ? "Flop" : "Turn"}, {"cards", list},
                                     {"roomId", TableFixture::RoomId}});
        }
        // The turn starts right behind the street, while its cards are still in the air. In the
        // row without a street nothing is in the way and the bar must already be open after this
        // tick.
        f.tick("p1", 10, 10, buttons(20));
        // True once each card of the street shows on the board. With an empty card list the loop
        // does not run and the answer is true at once, which is what the row without a street
        // relies on.
        const auto landed = [&] {
            for (qsizetype i = 0; i < cards.size(); ++i)
                if (!f.table().TableCards()[std::size_t(i)]->activeSelf())
                    return false;
            return true;
        };
        const double step = 1.0 / 60;
        double waited = 0.0;
        // -1 means not landed yet. The time of landing is kept apart from the time of opening so
        // that the two can be compared after the loop.
        double landedAt = landed() ? 0.0 : -1.0;
        int ticks = 1;
        // Moves in steps of one sixtieth of a second until the bar opens. The limit of 3 seconds
        // ends the loop if it never does, and the check after the loop then reports it.
        while (!f.bar().activeSelf() && waited < 3.0) {
            f.clock.advance(step);
            waited += step;
            // Noted before the check below, so cards that land and a bar that opens within the
            // same step count as being in the right order.
            if (landedAt < 0 && landed())
                landedAt = waited;
            QVERIFY2(!f.bar().activeSelf() || landed(),
                     qPrintable(QStringLiteral("open at %1 s over cards in flight").arg(waited)));
            // Ticks go on while the cards fly; the latest one's amounts count.
            if (waited > 0.25 * ticks && ticks < 3) {
                // Sends at most two more ticks, just after 0.25 and 0.5 seconds, offering calls of
                // 30 and then 40. The flop's flight is long enough for both, the turn card's only
                // for the first.
                f.tick("p1", 10 - ticks, 10, buttons(20 + 10 * ticks));
                ++ticks;
            }
        }
        QVERIFY2(f.bar().activeSelf(), "the bar never opened");
        // It opens as the last card lands, not later, and the cards did fly.
        QVERIFY2(landedAt >= 0 && waited <= landedAt + 2 * step, qPrintable(QString::number(waited)));
        // The small margin absorbs the rounding that builds up from adding 1/60 many times.
        QVERIFY2(waited >= flightSeconds - 1e-9, qPrintable(QString::number(waited)));
        for (qsizetype i = 0; i < cards.size(); ++i) // every card of the street has landed
            QVERIFY(f.table().TableCards()[std::size_t(i)]->activeSelf());
        // ticks counts the first tick as well, so the number of later ones is ticks - 1. The flop
        // ends at 20 + 10 * 2 = 40, the turn card at 30, and the row without a street at 20.
        QCOMPARE(f.bar().CallAmount(), 20.0 + 10 * (ticks - 1));
    }

    void aTurnThatEndsWhileTheCardsFlyOpensNoBar_data()
    {
        QTest::addColumn<QString>("end");
        QTest::newRow("an action") << "PlayerAction";
        QTest::newRow("the next street") << "RoundComplete";
        QTest::newRow("a reset") << "ResetGame";
    }

    void aTurnThatEndsWhileTheCardsFlyOpensNoBar()
    {
        QFETCH(QString, end);
        TurnsFixture f;
        // Clears the board so that the flop has to fly in, which is what keeps the bar waiting in
        // the next steps.
        f.push("ResetGame", {{"roomId", TableFixture::RoomId}});
        f.push("RoundComplete", {{"roundStarted", "Flop"}, {"cards", {"AS", "KD", "7C"}}, {"roomId", TableFixture::RoomId}});
        f.tick("p1", 10);
        // 0.2 seconds is well inside the flop's flight of at least a second. The check that
        // follows proves that the opening is still pending, without which the rest of the test
        // would show nothing.
        f.clock.advance(0.2);
        QVERIFY(!f.bar().activeSelf());
        if (end == u"PlayerAction")
            f.act(action("p1", 6, 0));
        else if (end == u"RoundComplete")
            f.push("RoundComplete", {{"roundStarted", "Turn"}, {"cards", {"AS", "KD", "7C", "2H"}}, {"roomId", TableFixture::RoomId}});
        else
            f.push("ResetGame", {{"roomId", TableFixture::RoomId}});
        // Two seconds is more than the flight lasts. An opening left pending by mistake would have
        // happened by then.
        f.clock.advance(2.0);
        QVERIFY(!f.bar().activeSelf());
        if (end != u"ResetGame") // the next hand's start clears it after a reset
            QVERIFY(!f.table().ShowBetPanelOption());
    }

    void anotherPlayersTickHidesTheBarAndShowsThePreActionPanel_data()
    {
        // The own seat's status decides: only a player still playing can plan an action ahead, so
        // a folded, waiting or all-in player gets no panel while the others act.
        QTest::addColumn<PlayerStatus>("ownStatus");
        QTest::addColumn<bool>("preActions");
        QTest::newRow("playing") << PlayerStatus::Playing << true;
        QTest::newRow("folded") << PlayerStatus::Fold << false;
        QTest::newRow("waiting") << PlayerStatus::Waiting << false;
        QTest::newRow("all in") << PlayerStatus::Allin << false;
    }

    void anotherPlayersTickHidesTheBarAndShowsThePreActionPanel()
    {
        QFETCH(PlayerStatus, ownStatus);
        QFETCH(bool, preActions);
        TurnsFixture f;
        // The own turn comes first so that the bar is really open and the next tick has something
        // to hide. The status is changed only afterwards, because it is the tick for p2 that has
        // to read it.
        f.tick("p1", 10);
        QVERIFY(f.bar().activeSelf());
        f.own().setStatus(ownStatus);
        f.tick("p2", 10);
        QVERIFY(!f.bar().activeSelf());
        QCOMPARE(f.preBet().activeSelf(), preActions);
        QVERIFY(f.p2().TurnPlayer()->activeSelf());
    }

    void aWatchersTableShowsNoPreActionPanel()
    {
        // Without a seat there is no hand to act in, so the tick of another player must not bring
        // up the panel, the bar or the sit-out boxes.
        TurnsFixture f(false);
        f.tick("p2", 10);
        QVERIFY(!f.preBet().activeSelf());
        QVERIFY(!f.bar().activeSelf());
        QVERIFY(f.sitOutsHidden());
    }

    void sitOutBoxesFollowTheirRule_data()
    {
        // The boxes need both a cash game and a turn that is not the player's own. Each of the
        // other rows breaks one of these conditions.
        QTest::addColumn<GameType>("family");
        QTest::addColumn<QString>("turnOf");
        QTest::addColumn<bool>("shown");
        QTest::newRow("cash, another player's turn") << GameType::cash << "p2" << true;
        QTest::newRow("cash, the own turn opens the bar") << GameType::cash << "p1" << false;
        QTest::newRow("sit and go") << GameType::sng << "p2" << false;
        QTest::newRow("tournament") << GameType::Touranment << "p2" << false;
    }

    void sitOutBoxesFollowTheirRule()
    {
        QFETCH(GameType, family);
        QFETCH(QString, turnOf);
        QFETCH(bool, shown);
        TurnsFixture f;
        f.ui->selectedGameType = family;
        // Both boxes start in the opposite state to the expected one, so the row can only pass if
        // the tick itself sets them.
        f.preBet().toggleSitOutNextHand()->SetActive(!shown);
        f.preBet().toggleSitOutNextBigBlind()->SetActive(!shown);
        f.tick(turnOf.toStdString(), 10);
        QVERIFY(shown ? f.sitOutsShown() : f.sitOutsHidden());
    }

    void aTickForNobodyChangesNothing()
    {
        TurnsFixture f;
        // The boxes are deliberately set unlike each other. A tick that applied the rule in either
        // direction would make them equal and so change one of them.
        f.preBet().toggleSitOutNextHand()->SetActive(false);
        f.preBet().toggleSitOutNextBigBlind()->SetActive(true);
        // With 3 seconds left a tick for the own seat would sound, so the empty sound list below
        // shows that an unknown player id does not reach that step either.
        QCOMPARE(f.tick("ghost", 3), 1);
        QVERIFY(!f.preBet().toggleSitOutNextHand()->activeSelf());
        QVERIFY(f.preBet().toggleSitOutNextBigBlind()->activeSelf());
        QVERIFY(!f.table().ShowBetPanelOption());
        QVERIFY(f.audio.played.isEmpty());
    }

    void ticksThatAreNotForThisTableAreDropped_data()
    {
        // The packets are kept as raw text because some of them are not even a list holding one
        // object, a shape the tick() helper cannot build.
        QTest::addColumn<QString>("packet");
        QTest::newRow("another room") << R"([{"playerId":"p1","timer":3,"maxTimer":10,"roomId":"r2"}])";
        QTest::newRow("not an object") << R"(["tick"])";
        QTest::newRow("a wrong type") << R"([{"playerId":"p1","timer":"soon","maxTimer":10}])";
        QTest::newRow("no data") << R"([])";
    }

    void ticksThatAreNotForThisTableAreDropped()
    {
        QFETCH(QString, packet);
        TurnsFixture f;
        f.server().push(TableFixture::Nsp, "OnTurnTimer", net::Json::parse(packet.toStdString()));
        QVERIFY(!f.bar().activeSelf());
        QVERIFY(!f.own().TurnPlayer()->activeSelf());
        // A tick that cannot be read is dropped silently. Revert points and the away event differ:
        // there a bad record puts up a message.
        QVERIFY(!f.messageShown());
    }

    void aHiddenTableIgnoresTicks()
    {
        TurnsFixture f;
        // Closing the screen is the only obstacle here. The packet is readable and names no other
        // room, so nothing else explains why it has no effect.
        MyExtension::Close(f.ui->GameScreeen);
        f.server().push(TableFixture::Nsp, "OnTurnTimer",
                        net::Json::array({{{"playerId", "p1"}, {"timer", 3}, {"maxTimer", 10}}}));
        QVERIFY(!f.table().ShowBetPanelOption());
        QVERIFY(f.audio.played.isEmpty());
    }

    // --- a whole own turn ------------------------------------------------------------

    void aCallGoesOutAndTheNextTurnOpensTheBarAgain()
    {
        TurnsFixture f;
        f.tick("p1", 10);
        // The guard starts when the bar appears, so a click straight after the tick would be
        // ignored. The extra hundredth of a second takes the clock just past it.
        f.clock.advance(BetPanel::TapGuardSeconds + 0.01); // the bar takes taps once it stood still
        f.bar().btnCall()->click();
        QCOMPARE(f.server().lastEmit()->event, std::string("PlayerAction"));
        QCOMPARE(f.server().lastEmit()->nsp, std::string(TableFixture::Nsp));
        // Compared as exact text, so the order of the keys and the types count as well: the amount
        // goes out as a string while the action stays a number, 4 for a call.
        QCOMPARE(f.server().lastEmit()->json,
                 std::string(R"({"playerId":"p1","betAmount":"20","action":4,"roomId":"r1","hasRaised":false})"));
        QVERIFY(!f.bar().activeSelf());
        QVERIFY(!f.own().TurnPlayer()->activeSelf());
        // Still this turn until the answer: later ticks do not reopen the bar.
        f.tick("p1", 8);
        QVERIFY(!f.bar().activeSelf());
        // The server's success answer is what releases the turn. After it the next tick counts as
        // a new turn, so the bar opens again even though no PlayerAction event has arrived.
        QVERIFY(f.server().answerLast("PlayerAction", fakes::Ack({{"status", "success"}})));
        QVERIFY(!f.table().ShowBetPanelOption());
        f.tick("p1", 7);
        QVERIFY(f.bar().activeSelf());
    }

    void aPlayerActionEventEndsTheTurn()
    {
        TurnsFixture f;
        f.tick("p1", 10);
        // The action is p2's although the turn was p1's. The flag is cleared by whatever action
        // arrives for a seated player and not just by the player's own.
        f.act(action("p2", 4, 20));
        QVERIFY(!f.table().ShowBetPanelOption());
    }

    // --- actions ------------------------------------------------------------------------

    void actionLabelAndSound_data()
    {
        QTest::addColumn<int>("act");
        QTest::addColumn<double>("amount");
        // labels lists each text written to the label, in order, and not only the last one; sounds
        // is likewise the whole list. An empty list means that the label was not touched, or that
        // nothing played.
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QStringList>("sounds");
        QTest::addColumn<double>("othersBet"); // the largest bet in front of another seat
        QTest::newRow("check") << 2 << 0.0 << QStringList{"CHECK"} << QStringList{"Check"} << 20.0;
        QTest::newRow("call with 0 is a check") << 4 << 0.0 << QStringList{"CHECK"} << QStringList{"Check"} << 20.0;
        // Action 3 has two names: with 20 already in front of p3 it raises, and with nothing in
        // front of the others, as in the next row, it is a plain bet. The sound is the same for
        // both.
        QTest::newRow("bet onto a bet") << 3 << 40.0 << QStringList{"RAISE"} << QStringList{"Raise"} << 20.0;
        QTest::newRow("the street's first bet") << 3 << 40.0 << QStringList{"BET"} << QStringList{"Raise"} << 0.0;
        // A bet of 0 writes no label and plays nothing, unlike a call of 0, which is shown as a
        // check.
        QTest::newRow("bet with 0") << 3 << 0.0 << QStringList{} << QStringList{} << 20.0;
        QTest::newRow("call") << 4 << 20.0 << QStringList{"CALL"} << QStringList{"call_raise"} << 20.0;
        // A fold writes the label twice, so both texts are recorded here and the second one is
        // what stays on screen.
        QTest::newRow("fold leaves Fold") << 6 << 0.0 << QStringList{"FOLD", "Fold"} << QStringList{"Fold"} << 20.0;
        QTest::newRow("all in") << 8 << 450.0 << QStringList{"ALL IN"} << QStringList{} << 20.0;
        QTest::newRow("small blind") << 0 << 10.0 << QStringList{"SMALL BLIND"} << QStringList{} << 20.0;
        QTest::newRow("big blind") << 1 << 20.0 << QStringList{"BIG BLIND"} << QStringList{} << 20.0;
        // Actions 7 and 5 have no label and no sound, yet the amounts are still taken over and the
        // ring still goes away, as the common checks at the end of the test show.
        QTest::newRow("time-out") << 7 << 0.0 << QStringList{} << QStringList{} << 20.0;
        QTest::newRow("unnamed 5") << 5 << 25.0 << QStringList{} << QStringList{} << 20.0;
    }

    void actionLabelAndSound()
    {
        QFETCH(int, act);
        QFETCH(double, amount);
        QFETCH(QStringList, labels);
        QFETCH(QStringList, sounds);
        QFETCH(double, othersBet);
        TurnsFixture f;
        // Must be set before the action arrives, because the choice between BET and RAISE looks at
        // the bets lying in front of the other seats at that moment.
        f.table().GetPlayerById(QStringLiteral("p3"))->setBetAmount(othersBet);
        ActionPlayer *status = f.p2().PlayerActionStatus();
        QStringList written;
        // Connected ahead of the action so that a text replaced at once is still caught. Reading
        // the label afterwards would show only the last one.
        QObject::connect(status->txtAction(), &ui::Text::textChanged, status,
                         [&] { written.append(status->txtAction()->text()); });
        // Puts the ring up first, so that its absence after the action means something. This tick
        // must itself be silent, as the sound list is compared as a whole.
        f.tick("p2", 6);
        QVERIFY(f.p2().TurnPlayer()->activeSelf());
        QCOMPARE(f.act(action("p2", act, amount, 430, 260)), 1);
        QCOMPARE(written, labels);
        QCOMPARE(status->activeSelf(), !labels.isEmpty());
        QCOMPARE(f.audio.played, sounds);
        // Amounts and the end of the seat's turn, whatever the action.
        QCOMPARE(f.p2().BetAmount(), amount);
        QCOMPARE(f.p2().BuyInAmount(), 430.0);
        QVERIFY(!f.p2().TurnPlayer()->activeSelf());
        QCOMPARE(f.table().TotalTablePotAmount(), 260.0);
        QCOMPARE(f.table().txtTotalTablePotAmount()->text(), QStringLiteral("Pot:260"));
    }

    void foldAndAllInChangeTheSeatsStatus_data()
    {
        // Fold and all-in change the status in both places that hold it, the seat's own value and
        // the text in its player info, while a call leaves both at playing. Only a fold takes the
        // cards away.
        QTest::addColumn<int>("act");
        QTest::addColumn<PlayerStatus>("status");
        QTest::addColumn<QString>("infoStatus");
        QTest::addColumn<bool>("cardsKept");
        QTest::newRow("fold") << 6 << PlayerStatus::Fold << "Fold" << false;
        QTest::newRow("all in") << 8 << PlayerStatus::Allin << "Allin" << true;
        QTest::newRow("call") << 4 << PlayerStatus::Playing << "Playing" << true;
    }

    void foldAndAllInChangeTheSeatsStatus()
    {
        QFETCH(int, act);
        QFETCH(PlayerStatus, status);
        QFETCH(QString, infoStatus);
        QFETCH(bool, cardsKept);
        TurnsFixture f;
        // The face-down cards are switched on first. Otherwise the fold row could pass without the
        // fold hiding anything.
        f.p2().HiddenCard1()->SetActive(true);
        f.p2().HiddenCard2()->SetActive(true);
        f.act(action("p2", act, act == 6 ? 0 : 30));
        QCOMPARE(f.p2().status(), status);
        QCOMPARE(f.p2().playerInfo.status, infoStatus);
        QCOMPARE(f.p2().HiddenCard1()->activeSelf(), cardsKept);
        QCOMPARE(f.p2().HiddenCard2()->activeSelf(), cardsKept);
    }

    void aFoldLabelStaysUntilTheLabelHides()
    {
        TurnsFixture f;
        f.act(action("p2", 6, 0));
        QCOMPARE(f.p2().PlayerActionStatus()->txtAction()->text(), QStringLiteral("Fold"));
        // The label is still up at 1.4 seconds and gone at 1.6, so it must hide between those two
        // times.
        f.clock.advance(1.4);
        QVERIFY(f.p2().PlayerActionStatus()->activeSelf());
        f.clock.advance(0.2);
        QVERIFY(!f.p2().PlayerActionStatus()->activeSelf());
    }

    void chipsAreTossedOnlyOntoABetAlreadyShown_data()
    {
        // A toss needs both a bet already lying there and an amount to add to it. A first bet only
        // makes the marker appear, and an added 0 has no chips to throw.
        QTest::addColumn<double>("inFront");
        QTest::addColumn<double>("added");
        QTest::addColumn<bool>("tossed");
        QTest::newRow("50 and 50 more") << 50.0 << 50.0 << true;
        QTest::newRow("a first bet") << 0.0 << 50.0 << false;
        QTest::newRow("a check on a bet") << 50.0 << 0.0 << false;
    }

    void chipsAreTossedOnlyOntoABetAlreadyShown()
    {
        QFETCH(double, inFront);
        QFETCH(double, added);
        QFETCH(bool, tossed);
        TurnsFixture f;
        f.p2().setBetAmount(inFront);
        f.act(action("p2", 4, added));
        // The action's amount is added to the bet in front of the seat: 50 and 50 make 100, and a
        // 0 leaves the 50 as it was.
        QCOMPARE(f.p2().BetAmount(), inFront + added);
        QCOMPARE(f.flyingChips().size(), std::size_t(tossed ? 1 : 0));
    }

    void theTossedChipsFlyFromTheStackToTheBet()
    {
        TurnsFixture f;
        PokerPlayer &seat = f.p2();
        // Moves the bet marker away from the stack, so that the start, the middle and the end of
        // the flight are different points.
        seat.Bets()->setPosition(QPointF(-112, 26));
        seat.setBetAmount(50);
        f.act(action("p2", 4, 50));
        QCOMPARE(seat.BetAmount(), 100.0);
        const std::vector<PokerPlayerBetValue *> chips = f.flyingChips();
        QCOMPARE(chips.size(), std::size_t(1));
        // The chip destroys itself after landing. The QPointer turns null at that moment, which
        // lets the test ask whether the chip still exists without touching freed memory.
        const QPointer<PokerPlayerBetValue> chip(chips.front());
        QCOMPARE(chip->txtBet()->text(), QStringLiteral("50.00")); // the marker's text when thrown
        QCOMPARE(seat::WorldPosition(chip), seat::WorldPosition(seat.txtChips()));
        // Three moments of the flight are looked at: on the way at 0.1 seconds, resting on the
        // marker at 0.21, and removed by 0.26.
        f.clock.advance(0.1);
        const QPointF from = seat::WorldPosition(&seat);
        const QPointF to = seat::WorldPosition(seat.Bets());
        const QPointF midway = seat::WorldPosition(chip);
        QVERIFY(midway != from && midway != to);
        f.clock.advance(0.11);
        QVERIFY(chip);
        QCOMPARE(seat::WorldPosition(chip), to);
        f.clock.advance(0.05);
        // No event loop runs during a test, so objects queued for deletion would stay alive.
        // Sending the deferred deletes by hand lets the chip really go before it is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!chip);
        QVERIFY(f.flyingChips().empty());
    }

    void theOwnActionClearsTheActionBoxesOnly_data()
    {
        QTest::addColumn<QString>("playerId");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("own") << "p1" << true;
        QTest::newRow("another player") << "p2" << false;
    }

    void theOwnActionClearsTheActionBoxesOnly()
    {
        QFETCH(QString, playerId);
        QFETCH(bool, cleared);
        TurnsFixture f;
        PreBetButtonsPanel &p = f.preBet();
        // Switches on five boxes. The three that plan an action are used up once the player has
        // acted, while the two sit-out boxes concern a later hand and must outlast the action,
        // whoever made it.
        for (ui::Toggle *t : {p.toggleCheck(), p.toggleCallAny(), p.toggleFoldToAnyBet(), p.toggleSitOutNextHand(),
                              p.toggleSitOutNextBigBlind()})
            t->setIsOn(true);
        f.act(action(playerId.toStdString(), 2, 0));
        QCOMPARE(p.toggleCheck()->isOn(), !cleared);
        QCOMPARE(p.toggleCallAny()->isOn(), !cleared);
        QCOMPARE(p.toggleFoldToAnyBet()->isOn(), !cleared);
        QVERIFY(p.toggleSitOutNextHand()->isOn());
        QVERIFY(p.toggleSitOutNextBigBlind()->isOn());
    }

    void actionsThatNameNobodyChangeNothing_data()
    {
        // These records can be read but lead to no seat. Unlike the dropped packets further down,
        // they still count for the table total, hence the 999 in both rows.
        QTest::addColumn<QString>("packet");
        QTest::newRow("no action") << R"([{"playerBuyIn":1,"totalTablePotAmount":999}])";
        QTest::newRow("a player without a seat")
            << R"([{"action":{"playerId":"ghost","betAmount":5,"action":4},"totalTablePotAmount":999}])";
    }

    void actionsThatNameNobodyChangeNothing()
    {
        QFETCH(QString, packet);
        TurnsFixture f;
        f.server().push(TableFixture::Nsp, "PlayerAction", net::Json::parse(packet.toStdString()));
        // Looks at each of the three seats, since an amount booked on the wrong player would be
        // just as wrong as one booked on p2.
        for (int view = 0; view < 3; ++view)
            QCOMPARE(f.seat(view).BetAmount(), 0.0);
        QVERIFY(f.audio.played.isEmpty());
        // The table total still follows the record.
        QCOMPARE(f.table().TotalTablePotAmount(), 999.0);
    }

    void unreadableOrForeignActionsAreDropped_data()
    {
        QTest::addColumn<QString>("packet");
        QTest::newRow("another room") << R"([{"action":{"playerId":"p2","betAmount":5,"action":4},"roomId":"r9"}])";
        QTest::newRow("a wrong type") << R"([{"action":{"playerId":"p2","betAmount":"five","action":4}}])";
        QTest::newRow("text") << R"(["call"])";
    }

    void unreadableOrForeignActionsAreDropped()
    {
        QFETCH(QString, packet);
        TurnsFixture f;
        // Starts the own turn so that there is a flag to lose. An accepted action ends the turn,
        // so the flag still being set afterwards shows that the packet was dropped as a whole.
        f.tick("p1", 10);
        f.server().push(TableFixture::Nsp, "PlayerAction", net::Json::parse(packet.toStdString()));
        QCOMPARE(f.p2().BetAmount(), 0.0);
        QVERIFY(f.table().ShowBetPanelOption());
        QVERIFY(!f.messageShown());
    }

    // --- revert points -----------------------------------------------------------------------

    void aRevertPointGivesChipsBackFromThePot()
    {
        TurnsFixture f;
        QCOMPARE(f.table().MainPot(), 120.0);
        // Raises the loader beforehand, so that the check below shows that the revert point takes
        // it away.
        f.ui->DisplayLoader(QString());
        QCOMPARE(f.push("RevertPoint", {{"roomId", "r1"}, {"playerId", "p2"}, {"amount", 40}}), 1);
        QVERIFY(!f.loaderShown());
        // The amount moves from the main pot to the seat in one step: 120 - 40 leaves 80, and the
        // stack of 500 becomes 540. The record carries no resulting stack here, so the amount is
        // added.
        QCOMPARE(f.table().MainPot(), 80.0);
        QCOMPARE(f.table().txtPotAmount()->text(), QStringLiteral("80"));
        QCOMPARE(f.p2().BuyInAmount(), 540.0);
        QCOMPARE(f.table().TotalTablePotAmount(), 0.0);
        QVERIFY(f.flyingChips().empty()); // no chips fly
    }

    // The uncalled part of a bet goes back to the stack and leaves the chip
    // in front of the seat: it shows what was called.
    void aRevertPointLeavesTheCalledBetOnTheSeat_data()
    {
        QTest::addColumn<double>("bet");
        QTest::addColumn<double>("returned");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<bool>("chipShown");
        // 47 was put in and 31 comes back, so 16 stays in front. The last row returns more than is
        // shown, 10 - 25, and the bet stops at 0 instead of going negative. At 0 the chip is
        // hidden as well.
        QTest::newRow("an all-in of 47 called for 16") << 47.0 << 31.0 << "16.00" << true;
        QTest::newRow("a bet nobody called") << 40.0 << 40.0 << "0.00" << false;
        QTest::newRow("more returned than shown") << 10.0 << 25.0 << "0.00" << false;
    }

    void aRevertPointLeavesTheCalledBetOnTheSeat()
    {
        QFETCH(double, bet);
        QFETCH(double, returned);
        QFETCH(QString, chip);
        QFETCH(bool, chipShown);
        TurnsFixture f;
        // The all-in is sent with a remaining stack of 0, so whatever the stack holds at the end
        // came from the revert point.
        f.act(action("p2", 8, bet, 0));
        QCOMPARE(f.p2().BetAmount(), bet);
        f.push("RevertPoint", {{"roomId", "r1"}, {"playerId", "p2"}, {"amount", returned}, {"chips", 31}});
        QCOMPARE(f.p2().BetAmount(), std::max(0.0, bet - returned));
        QCOMPARE(f.p2().txtPotAmount()->text(), chip);
        QCOMPARE(f.p2().txtPotAmount()->activeSelf(), chipShown);
        // The stack ends at the 31 given as chips in each row, even where 40 or 25 was returned.
        // The resulting stack in the record is taken over, and the amount is not added to it.
        QCOMPARE(f.p2().BuyInAmount(), 31.0);
    }

    void aRevertPointForNobodyKeepsThePot()
    {
        TurnsFixture f;
        // An unknown player leaves the pot alone here, since nobody could receive the chips. The
        // folded variant behaves differently and lowers the pot even without a seat.
        f.push("RevertPoint", {{"playerId", "ghost"}, {"amount", 40}});
        QCOMPARE(f.table().MainPot(), 120.0);
        QCOMPARE(f.table().TotalTablePotAmount(), 0.0);
    }

    void aFoldedRevertPointFliesTheChipsToTheStack()
    {
        TurnsFixture f;
        QCOMPARE(f.push("RevertPointFolded", {{"playerId", "p2"}, {"amount", 35.5}}), 1);
        // The pot drops at once, 120 - 35.5 = 84.5, while the stack grows only when the chips
        // arrive. Between the two moments the amount is in neither place on screen.
        QCOMPARE(f.table().MainPot(), 84.5);
        QCOMPARE(f.table().TotalTablePotAmount(), 0.0);
        QCOMPARE(f.audio.played, QStringList{"chips_moved_from_pot"});
        std::vector<PokerPlayerBetValue *> chips = f.flyingChips();
        QCOMPARE(chips.size(), std::size_t(1));
        const QPointer<PokerPlayerBetValue> chip(chips.front());
        QCOMPARE(chip->txtBet()->text(), QStringLiteral("35.5"));
        QCOMPARE(seat::WorldPosition(chip), seat::WorldPosition(f.table().txtPotAmount()->parentNode()));
        // The flight is sampled at 0.25 seconds, when the stack is still 500, at 0.55, when the
        // chip lies on the stack and has been added, and at 0.85, when the chip is gone.
        f.clock.advance(0.25);
        QCOMPARE(f.p2().BuyInAmount(), 500.0); // on its way
        f.clock.advance(0.3);
        QCOMPARE(f.p2().BuyInAmount(), 535.5);
        QVERIFY(chip);
        QCOMPARE(seat::WorldPosition(chip), seat::WorldPosition(f.p2().txtChips()));
        f.clock.advance(0.3);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!chip);
    }

    // The record's resulting stack wins over adding the amount: a player list
    // that brought the new stack while the chips flew must not be added to.
    void revertPointsEndAtTheStackTheServerSends_data()
    {
        QTest::addColumn<QString>("event");
        QTest::newRow("RevertPoint") << "RevertPoint";
        QTest::newRow("RevertPointFolded") << "RevertPointFolded";
    }

    void revertPointsEndAtTheStackTheServerSends()
    {
        QFETCH(QString, event);
        TurnsFixture f;
        // chips is the stack after the return, 500 + 35.5. The player list that follows already
        // carries it, so adding the amount once more on arrival would end at 571.
        f.push(event.toUtf8().constData(), {{"playerId", "p2"}, {"amount", 35.5}, {"chips", 535.5}});
        f.pushPlayers(net::Json::array({TableFixture::player("p2", 1, 535.5), TableFixture::player("p3", 2),
                                        TableFixture::player("p1", 0)}));
        // One second outlasts the flight of the folded variant. The plain variant has no flight,
        // so for it the wait only shows that nothing changes later.
        f.clock.advance(1.0);
        QCOMPARE(f.p2().BuyInAmount(), 535.5);
    }

    void aFoldedRevertPointLowersThePotEvenWithoutASeat()
    {
        TurnsFixture f;
        // The player has left, so nobody receives the chips: no flight and no sound, but the pot
        // still has to match the server, 120 - 20 = 100.
        f.push("RevertPointFolded", {{"playerId", "gone"}, {"amount", 20}});
        QCOMPARE(f.table().MainPot(), 100.0);
        QVERIFY(f.flyingChips().empty());
        QVERIFY(f.audio.played.isEmpty());
    }

    void unreadableRevertPointsSaySomethingWentWrong_data()
    {
        QTest::addColumn<QString>("event");
        QTest::newRow("RevertPoint") << "RevertPoint";
        QTest::newRow("RevertPointFolded") << "RevertPointFolded";
        QTest::newRow("onIdealPlayer") << "onIdealPlayer";
    }

    void unreadableRevertPointsSaySomethingWentWrong()
    {
        QFETCH(QString, event);
        TurnsFixture f;
        // One record serves the three events: the amount is text where a number belongs, and the
        // status is a number where the away event takes true or false.
        f.server().push(TableFixture::Nsp, event.toStdString(), net::Json::array({{{"amount", "lots"}, {"status", 1}}}));
        QCOMPARE(f.message(), QStringLiteral("Something went wrong."));
        QCOMPARE(f.table().MainPot(), 120.0);
    }

    void revertPointsOfAnotherRoomOrAHiddenTableAreIgnored()
    {
        TurnsFixture f;
        f.push("RevertPointFolded", {{"roomId", "r2"}, {"playerId", "p2"}, {"amount", 20}});
        QCOMPARE(f.table().MainPot(), 120.0);
        // From here on the screen is hidden. The handler is therefore called directly, since an
        // event pushed through the server would not reach it.
        MyExtension::Close(f.ui->GameScreeen);
        f.ui->DisplayLoader(QString());
        // Hidden, the screen hears no events; a handler still running then
        // (delivered before the hide) takes the loader away and nothing else.
        f.table().OnRevertPointReceived(net::Json::array({{{"playerId", "p2"}, {"amount", 20}}}));
        QVERIFY(!f.loaderShown());
        QCOMPARE(f.p2().BuyInAmount(), 500.0);
    }

    // --- the away state --------------------------------------------------------------------------

    void theOwnSeatGoesAwayAndComesBack()
    {
        TurnsFixture f;
        f.tick("p1", 10);
        // The panels are switched on by hand, so that going away has to close each of them. The
        // tick before has already opened the bar.
        f.preBet().SetActive(true);
        f.table().BuyInAmountPanel()->SetActive(true);
        f.push("onIdealPlayer", {{"roomId", "r1"}, {"playerId", "p1"}, {"status", true}});
        QCOMPARE(f.own().opacityGroup(), 0.4);
        QVERIFY(f.table().btnIAmBack()->activeSelf());
        QVERIFY(!f.bar().activeSelf());
        QVERIFY(!f.preBet().activeSelf());
        QVERIFY(!f.table().BuyInAmountPanel()->activeSelf());
        QVERIFY(f.sitOutsHidden());

        // Both boxes are set while the player is away, so the checks after the return show that
        // coming back switches them off.
        f.preBet().toggleSitOutNextHand()->setIsOn(true);
        f.preBet().toggleSitOutNextBigBlind()->setIsOn(true);
        f.push("onIdealPlayer", {{"playerId", "p1"}, {"status", false}});
        QCOMPARE(f.own().opacityGroup(), 1.0);
        QVERIFY(!f.table().btnIAmBack()->activeSelf());
        QVERIFY(!f.preBet().toggleSitOutNextHand()->isOn());
        QVERIFY(!f.preBet().toggleSitOutNextBigBlind()->isOn());
    }

    // Coming back clears the sit-outs on the server as well as on screen, so
    // the boxes never show "off" while the server still sits the player out;
    // a refused change shows the box on again.
    void comingBackClearsTheSitOutsOnTheServer_data()
    {
        QTest::addColumn<bool>("nextHand");
        QTest::addColumn<bool>("nextBigBlind");
        // An empty answer stands for a reply that is not an object at all. It is treated like a
        // refusal, because the server has not confirmed that the sit-out is gone.
        QTest::addColumn<QString>("answer"); // the server's answer to each change
        QTest::newRow("both on") << true << true << "success";
        QTest::newRow("next hand only") << true << false << "success";
        QTest::newRow("next big blind only") << false << true << "success";
        QTest::newRow("neither: nothing to send") << false << false << "success";
        QTest::newRow("refused: shown on again") << true << true << "fail";
        QTest::newRow("unreadable answer: shown on again") << true << false << "";
    }

    void comingBackClearsTheSitOutsOnTheServer()
    {
        QFETCH(bool, nextHand);
        QFETCH(bool, nextBigBlind);
        QFETCH(QString, answer);
        TurnsFixture f;
        f.preBet().SetPrebetOptions(DefaultButtons{});
        f.preBet().toggleSitOutNextHand()->setIsOn(nextHand);
        f.preBet().toggleSitOutNextBigBlind()->setIsOn(nextBigBlind);
        f.push("onIdealPlayer", {{"playerId", "p1"}, {"status", true}});
        f.table().btnIAmBack()->click();
        // Drops what was sent so far, including the PlayerOnline request of the button, so that
        // the counts below hold only what the return itself sends.
        f.server().clearEmits();
        f.push("onIdealPlayer", {{"playerId", "p1"}, {"status", false}});
        // The boxes go off at once, before the server has answered. Only a refusal brings them
        // back, as the end of the test checks.
        QVERIFY(!f.preBet().toggleSitOutNextHand()->isOn());
        QVERIFY(!f.preBet().toggleSitOutNextBigBlind()->isOn());
        // A request goes out only for a box that was on, so with neither set the server hears
        // nothing.
        QCOMPARE(f.server().countOf("SitOutNextHand"), std::size_t(nextHand ? 1 : 0));
        QCOMPARE(f.server().countOf("SitOutNextBigBlind"), std::size_t(nextBigBlind ? 1 : 0));
        const std::string cleared = R"({"playerId":"p1","roomId":"r1","actionValue":false})";
        for (const char *request : {"SitOutNextHand", "SitOutNextBigBlind"}) {
            // No request means nothing to answer, and looking up the last one would then fail.
            if (f.server().countOf(request) == 0)
                continue;
            QCOMPARE(f.lastJson(request), cleared);
            const net::Json reply = answer.isEmpty() ? net::Json("garbled")
                                                     : net::Json{{"status", answer.toStdString()}, {"message", "m"}};
            QVERIFY(f.server().answerLast(request, fakes::Ack(reply)));
        }
        const bool refused = answer != u"success";
        // A box is on again only if it was on before and its change was refused. With next hand
        // only and a garbled reply, the first box returns and the other stays off.
        QCOMPARE(f.preBet().toggleSitOutNextHand()->isOn(), nextHand && refused);
        QCOMPARE(f.preBet().toggleSitOutNextBigBlind()->isOn(), nextBigBlind && refused);
        // What the panel set from the answer is not sent again.
        QCOMPARE(f.server().countOf("SitOutNextHand"), std::size_t(nextHand ? 1 : 0));
        QVERIFY(!f.messageShown());
    }

    void anotherPlayerAwayIsOnlyDimmed()
    {
        TurnsFixture f;
        // Opens the own bar first, because the point is that another player's absence must not
        // close it, neither on leaving nor on returning.
        f.tick("p1", 10);
        f.push("onIdealPlayer", {{"playerId", "p2"}, {"status", true}});
        QCOMPARE(f.p2().opacityGroup(), 0.4);
        QCOMPARE(f.own().opacityGroup(), 1.0);
        QVERIFY(!f.table().btnIAmBack()->activeSelf());
        QVERIFY(f.bar().activeSelf());
        f.push("onIdealPlayer", {{"playerId", "p2"}, {"status", false}});
        QCOMPARE(f.p2().opacityGroup(), 1.0);
        QVERIFY(f.bar().activeSelf());
    }

    void theIAmBackButtonSaysThePlayerIsOnline()
    {
        TurnsFixture f;
        f.push("onIdealPlayer", {{"playerId", "p1"}, {"status", true}});
        f.table().btnIAmBack()->click();
        // The button hides on the click itself and does not wait for the answer, so it cannot be
        // pressed twice.
        QVERIFY(!f.table().btnIAmBack()->activeSelf());
        QCOMPARE(f.server().lastEmit()->event, std::string("PlayerOnline"));
        QCOMPARE(f.server().lastEmit()->nsp, std::string(TableFixture::Nsp));
        QCOMPARE(f.server().lastEmit()->json, std::string(R"({"playerId":"p1","roomId":"r1"})"));
        // Its answer is only logged; the seat comes back with the away event.
        QVERIFY(f.server().answerLast("PlayerOnline", fakes::Ack({{"status", "success"}})));
        QCOMPARE(f.own().opacityGroup(), 0.4);
        QVERIFY(!f.messageShown());
    }

    void gameStartWaitOnlyLogs()
    {
        TurnsFixture f;
        // A result of 1 shows that the screen does listen to the event, so the checks below mean
        // that it was received and ignored, not that it was missed.
        QCOMPARE(f.push("OnGameStartWait", {{"roomId", "r1"}, {"timer", 5}, {"message", "Waiting"}}), 1);
        QVERIFY(!f.messageShown());
        QVERIFY(!f.bar().activeSelf());
    }
};

// Runs the tests on a core application without a window system. The generated moc file is included
// below because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestGameTurns)
#include "tst_game_turns.moc"
