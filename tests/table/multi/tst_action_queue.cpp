/*
 * Checks which table gets the player when several tables wait for a decision. The first two tests
 * call multi::ServeOrder and multi::ChooseTable directly with rows of plain values. The others run
 * the shell on the fake server: turnOf and actionOf push events for a room, f.clock.advance moves
 * virtual time, and the outcome is read from the manager and from the room the table screen shows.
 * Each of those builds its own fixture, adds its tables before pushing turns to them, and advances
 * the clock before expecting a move to be complete.
 */
#include <QtTest>

#include "BuyinPanel.h"
#include "MultiTableFixture.h"
#include "shell/persistence/PreferenceStore.h"
#include "table/multi/ActionQueue.h"

// Decisions pending at several tables: served in the order their timers run
// out, one sound per new turn at a table not on screen, and the move to the
// table that needs the player, never under the player's finger.
class TestActionQueue : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs the slot of the same name once for each row. The entries of rooms and endsAt
    // belong together by position, and the order of rooms stands for the strip's order.
    void serveOrder_data()
    {
        QTest::addColumn<QStringList>("rooms");
        QTest::addColumn<QList<double>>("endsAt");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("one") << QStringList{"a"} << QList<double>{5} << QStringList{"a"};
        QTest::newRow("soonest first") << QStringList{"a", "b", "c"} << QList<double>{9, 3, 6}
                                       << QStringList{"b", "c", "a"};
        // c ends at 1 and goes first. a and b both end at 4, so a stays ahead of b as in the
        // input; a sort that is not stable could swap them.
        QTest::newRow("ties keep the strip's order") << QStringList{"a", "b", "c"} << QList<double>{4, 4, 1}
                                                     << QStringList{"c", "a", "b"};
        QTest::newRow("none") << QStringList{} << QList<double>{} << QStringList{};
    }

    void serveOrder()
    {
        QFETCH(QStringList, rooms);
        QFETCH(QList<double>, endsAt);
        QFETCH(QStringList, order);
        std::vector<multi::PendingDecision> pending;
        // endsAt is read with the index of rooms, so a row must give both lists the same length.
        for (qsizetype i = 0; i < rooms.size(); ++i)
            pending.push_back({rooms[i], endsAt[i]});
        QStringList served;
        for (const multi::PendingDecision &d : multi::ServeOrder(pending))
            served.append(d.roomId);
        QCOMPARE(served, order);
    }

    // The first row is the case where a move happens; each later row changes one input of it. An
    // empty choice means stay, and a negative askAgainIn means no time is set for asking again.
    void chooseTable_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("tables");
        QTest::addColumn<bool>("tableShown");
        QTest::addColumn<QString>("onScreen");
        QTest::addColumn<bool>("switching");
        QTest::addColumn<bool>("panelOpen");
        QTest::addColumn<double>("sinceTouch"); // negative: never touched
        QTest::addColumn<QString>("choice");
        QTest::addColumn<double>("askAgainIn");
        // Pending: b ends at 8, c at 5 (now is 100).
        QTest::newRow("soonest") << true << 3 << true << "a" << false << false << -1.0 << "c" << -1.0;
        QTest::newRow("switched off") << false << 3 << true << "a" << false << false << -1.0 << "" << -1.0;
        QTest::newRow("one table") << true << 1 << true << "a" << false << false << -1.0 << "" << -1.0;
        QTest::newRow("in the lobby") << true << 3 << false << "a" << false << false << -1.0 << "" << -1.0;
        // c ends sooner than b, yet nothing is chosen: a decision pending on the visible table
        // holds the screen whatever the other timers say.
        QTest::newRow("the table on screen waits") << true << 3 << true << "b" << false << false << -1.0 << "" << -1.0;
        QTest::newRow("a switch under way") << true << 3 << true << "a" << true << false << -1.0 << "" << -1.0;
        QTest::newRow("touched just now") << true << 3 << true << "a" << false << false << 0.0 << "" << 0.4;
        // 0.01 s of the 0.4 s guard is left, so the expected notBefore is 100.01.
        QTest::newRow("touched 0.39 s ago") << true << 3 << true << "a" << false << false << 0.39 << "" << 0.01;
        // The guard's end is inclusive: at exactly 0.4 s the move is allowed.
        QTest::newRow("touched 0.4 s ago") << true << 3 << true << "a" << false << false << 0.4 << "c" << -1.0;
        // Unlike a recent touch, an open panel gives no time to ask again, since its closing is
        // not tied to the clock.
        QTest::newRow("a panel open over the table") << true << 3 << true << "a" << false << true << -1.0 << "" << -1.0;
        QTest::newRow("touched long ago") << true << 3 << true << "a" << false << false << 30.0 << "c" << -1.0;
    }

    void chooseTable()
    {
        QFETCH(bool, enabled);
        QFETCH(int, tables);
        QFETCH(bool, tableShown);
        QFETCH(QString, onScreen);
        QFETCH(bool, switching);
        QFETCH(bool, panelOpen);
        QFETCH(double, sinceTouch);
        QFETCH(QString, choice);
        QFETCH(double, askAgainIn);
        const std::vector<multi::PendingDecision> pending{{"b", 108}, {"c", 105}};
        // Rows give the touch as an age, while the state wants a point in time: 0.39 becomes
        // 99.61, and a negative age becomes -1 for never touched.
        multi::SwitchState state{.enabled = enabled, .tableCount = tables, .tableScreenShown = tableShown,
                                 .roomOnScreen = onScreen, .switching = switching, .panelOpen = panelOpen, .now = 100,
                                 .lastTouchAt = sinceTouch < 0 ? -1 : 100 - sinceTouch};
        const multi::SwitchChoice got = multi::ChooseTable(pending, state);
        QCOMPARE(got.roomId, choice);
        // The -1 marker is compared as it is, but a computed time needs a tolerance because sums
        // such as 99.61 + 0.4 are not exact in doubles.
        if (askAgainIn < 0)
            QCOMPARE(got.notBefore, -1.0);
        else
            QVERIFY(qAbs(got.notBefore - (100 + askAgainIn)) < 1e-9);
    }

    void decisionsServedInTimerOrder()
    {
        MultiTableFixture f;
        for (const char *id : {"a", "b", "c"})
            f.addTable(id);
        f.openTableOf("a");
        QVERIFY(f.answerSubscription(TableFixture::history("a")));
        f.turnOf("a", "p1", 14); // the player decides here first
        f.turnOf("b", "p1", 10);
        f.turnOf("c", "p1", 6);
        // Sorted by remaining time, 6, 10, 14, and not by the order in which the turns arrived.
        // The table on screen is listed too.
        QCOMPARE(f.manager().PendingTurnOrder(), (QStringList{"c", "b", "a"}));
        QVERIFY(!f.manager().switching()); // the table on screen waits for the player
        // The player's own action ends the decision at a, which was holding the screen. The move
        // starts at once, but the new room is checked only after the clock has advanced.
        f.actionOf("a", "p1", 4);           // acted: c's timer runs out first
        QVERIFY(f.manager().switching());
        f.clock.advance(0.1);
        QCOMPARE(f.table().currentRoom().roomId, QStringLiteral("c"));
        QCOMPARE(f.manager().selectedRoomId(), QStringLiteral("c"));
        f.actionOf("c", "p1", 2);
        f.clock.advance(0.1);
        QCOMPARE(f.table().currentRoom().roomId, QStringLiteral("b"));
        f.actionOf("b", "p1", 6);
        f.clock.advance(0.1);
        QCOMPARE(f.table().currentRoom().roomId, QStringLiteral("b")); // nothing waits: the screen stays
    }

    // Time runs from the touch: b's turn comes at 0.1 s, nothing may move at 0.39 s, and the move
    // is due by 0.41 s without another event arriving.
    void neverUnderTheFinger()
    {
        MultiTableFixture f;
        f.addTable("a");
        f.addTable("b");
        f.openTableOf("a");
        f.manager().TableScreenTouched();
        f.clock.advance(0.1);
        f.turnOf("b", "p1", 10);
        QVERIFY(!f.manager().switching());
        f.clock.advance(0.29); // 0.39 s after the touch
        QVERIFY(!f.manager().switching());
        QCOMPARE(f.table().currentRoom().roomId, QStringLiteral("a"));
        f.clock.advance(0.02); // past 0.4 s
        // The move may be under way or already complete after this short step, so either state
        // passes.
        QVERIFY(f.manager().switching() || f.table().currentRoom().roomId == u"b");
        f.clock.advance(0.1);
        QCOMPARE(f.table().currentRoom().roomId, QStringLiteral("b"));
    }

    // The second touch at 0.3 s shifts the end of the guard from 0.4 s to 0.7 s. At 0.5 s the
    // screen must still show a; at 0.8 s it shows b.
    void aTouchPushesTheMoveBack()
    {
        MultiTableFixture f;
        f.addTable("a");
        f.addTable("b");
        f.openTableOf("a");
        f.manager().TableScreenTouched();
        f.turnOf("b", "p1", 10);
        f.clock.advance(0.3);
        f.manager().TableScreenTouched(); // touched again before the guard ran out
        f.clock.advance(0.2);              // 0.5 s after the first touch, 0.2 s after the second
        QCOMPARE(f.table().currentRoom().roomId, QStringLiteral("a"));
        QVERIFY(!f.manager().switching());
        f.clock.advance(0.3);
        QCOMPARE(f.table().currentRoom().roomId, QStringLiteral("b"));
    }

    void aBuyInWaits()
    {
        MultiTableFixture f;
        f.addTable("r1");
        f.addTable("b");
        f.openTableOf("r1");
        QVERIFY(f.answerSubscription());
        f.table().BuyInAmountPanel()->SetActive(true); // the player takes a seat here
        f.turnOf("b", "p1", 10);
        f.clock.advance(1);
        QCOMPARE(f.table().currentRoom().roomId, QStringLiteral("r1"));
        f.turnOf("b", "p1", 9); // a tick while the panel is open changes nothing
        f.clock.advance(0.1);
        QCOMPARE(f.table().currentRoom().roomId, QStringLiteral("r1"));
        // No further tick is pushed after this, so closing the panel has to be enough for the
        // waiting turn to be served.
        f.table().BuyInAmountPanel()->SetActive(false); // seated: the turn waiting elsewhere comes next
        f.clock.advance(0.1);
        QCOMPARE(f.table().currentRoom().roomId, QStringLiteral("b"));
    }

    void aTableJustChosenKeepsTheScreen()
    {
        // A decision waits at b; the player opens r1 from the lobby on purpose.
        MultiTableFixture f;
        f.addTable("r1");
        f.addTable("b");
        f.openLobby();
        f.turnOf("b", "p1", 12);
        f.openTableOf("r1");
        // These are ticks of the turn that already waited when r1 was opened. They must not count
        // as a new turn, or the player would be pulled away from the table just chosen.
        for (double timer : {11.0, 10.0, 9.0}) {
            f.turnOf("b", "p1", timer);
            f.clock.advance(1);
        }
        QCOMPARE(f.table().currentRoom().roomId, QStringLiteral("r1"));
        QVERIFY(f.manager().tileFor("b")->pulsing()); // b still shows its turn
        // A turn that begins elsewhere is the next change: now b's, ending first, is served.
        f.addTable("c");
        // c's new turn sets off the choice but does not win it: b was last at 9 s and a second has
        // passed, so about 8 s are left there against 15 at c.
        f.turnOf("c", "p1", 15);
        f.clock.advance(0.1);
        QCOMPARE(f.table().currentRoom().roomId, QStringLiteral("b"));
    }

    void aQuestionWaits()
    {
        MultiTableFixture f;
        f.addTable("r1");
        f.addTable("b");
        f.openTableOf("r1");
        f.table().btnLobby()->click(); // "leave the table?"
        f.turnOf("b", "p1", 10);
        f.clock.advance(1);
        QCOMPARE(f.table().currentRoom().roomId, QStringLiteral("r1"));
        // Declining closes the question, and the held move to b follows without a new tick.
        f.panel().btnNegativeAction()->click(); // stays
        f.clock.advance(0.1);
        QCOMPARE(f.table().currentRoom().roomId, QStringLiteral("b"));
    }

    void switchedOffStays_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("moves");
        QTest::newRow("on (stored)") << 1 << true;
        QTest::newRow("off") << 0 << false;
        // -1 is only this test's mark for leaving the key unset; the expected move shows that the
        // setting counts as on by default.
        QTest::newRow("never stored") << -1 << true;
    }

    void switchedOffStays()
    {
        QFETCH(int, stored);
        QFETCH(bool, moves);
        MultiTableFixture f;
        if (stored >= 0)
            f.preferences.setInt(PreferenceKeys::GoToTableThatNeedsMe, stored);
        f.addTable("a");
        f.addTable("b");
        f.openTableOf("a");
        f.turnOf("b", "p1", 10);
        f.clock.advance(0.1);
        QCOMPARE(f.table().currentRoom().roomId, moves ? QStringLiteral("b") : QStringLiteral("a"));
        QVERIFY(f.manager().tileFor("b")->pulsing()); // the tile shows the turn either way
    }

    void theTurnSoundOnce_data()
    {
        QTest::addColumn<QString>("room");
        QTest::addColumn<int>("plays");
        QTest::newRow("a table not on screen") << "b" << 1;
        QTest::newRow("the table on screen") << "a" << 0;
    }

    void theTurnSoundOnce()
    {
        QFETCH(QString, room);
        QFETCH(int, plays);
        MultiTableFixture f;
        // With moving switched off, a stays on screen throughout. Otherwise b's turn would bring b
        // to the screen and the row would no longer test a table out of sight.
        f.preferences.setInt(PreferenceKeys::GoToTableThatNeedsMe, 0);
        f.addTable("a");
        f.addTable("b");
        f.openTableOf("a");
        // Drops whatever was played while the tables were set up, so that the counts below cover
        // only the pushed turns.
        f.audio.played.clear();
        for (double timer : {14.0, 13.0, 12.0}) // the ticks of one turn
            f.turnOf(room.toStdString(), "p1", timer);
        QCOMPARE(int(f.audio.played.count(QStringLiteral("Attention"))), plays);
        // A tick for another player ends p1's turn. Without it the next p1 tick would be one more
        // tick of the same turn and play nothing.
        f.turnOf(room.toStdString(), "p2", 15); // the next player's turn
        f.turnOf(room.toStdString(), "p1", 14); // and the player's again: a new turn
        // The count runs on from the clear above: two turns give 2 sounds for b and still 0 for a.
        QCOMPARE(int(f.audio.played.count(QStringLiteral("Attention"))), 2 * plays);
    }
};

QTEST_GUILESS_MAIN(TestActionQueue)
#include "tst_action_queue.moc"
