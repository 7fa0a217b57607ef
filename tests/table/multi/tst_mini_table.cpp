/*
 * Drives one or more mini table tiles against a fake server and a hand-moved clock, and checks
 * what the tile shows after events. A test adds tiles with addTable, sends records to a table's
 * namespace with pushTo or the shorter ownCards, turnOf and actionOf, then reads the tile's cards,
 * pulse, scale, turn and stack. The fixture is a local variable, so no tile or handler passes from
 * one row to the next. Slots ending in _data fill the rows for the slot of the same name, and
 * QFETCH must use the same column names and types. The player at this client is "p1" throughout.
 */
#include <QtTest>

#include "MultiTableFixture.h"

// A mini table follows its own table: the player's hole cards, the pulse of
// the player's turn, and what hides the cards again; nothing of another
// room, and a bad packet at one table never stops another.
class TestMiniTable : public QObject {
    Q_OBJECT

private slots:
    // Sets the baseline for a tile just added, before any game event. The handler count is
    // compared with exactly 1 for each name in MiniTable::Events(), so a missing handler and a
    // doubled one both fail.
    void followsItsTableWhileShown()
    {
        MultiTableFixture f;
        MiniTable *tile = f.addTable("a");
        QVERIFY(tile && tile->activeInHierarchy());
        for (const QString &event : MiniTable::Events())
            QCOMPARE(f.server().handlerCount(f.nspOf("a"), event.toStdString()), std::size_t(1));
        const fakes::Emitted *subscribe = f.server().lastEmit("SubscribeRoom");
        // QVERIFY returns from the slot when it fails, so this null check has to stand before the
        // two lines that dereference the pointer.
        QVERIFY(subscribe);
        QCOMPARE(subscribe->nsp, std::string("/cash_texas_a"));
        // The payload is compared as text, so the order of the keys and the absence of spaces
        // count as well as the values.
        QCOMPARE(subscribe->json, std::string(R"({"playerId":"p1","roomId":"a"})"));
        QVERIFY(f.server().answerLast("SubscribeRoom", fakes::Ack({{"status", "success"}}))); // only logged
        // A successful subscription brings the tile no hand: it stays without cards, still and at
        // normal size until events arrive.
        QCOMPARE(f.shownCards(tile), 0);
        QVERIFY(!tile->pulsing());
        QCOMPARE(tile->scale(), 1.0);
    }

    void holeCards_data()
    {
        QTest::addColumn<QStringList>("cards");
        QTest::newRow("two") << QStringList{"AS", "KD"};
        QTest::newRow("four") << QStringList{"AS", "KD", "7C", "2H"};
        QTest::newRow("none") << QStringList{};
    }

    // Deals the row's hand over a longer one, so that slots left from the earlier hand have to be
    // switched off. In the row "two", slots 0 and 1 show AS and KD and the slots after them are
    // inactive; in the row "none", every slot is inactive.
    void holeCards()
    {
        QFETCH(QStringList, cards);
        MultiTableFixture f;
        MiniTable *tile = f.addTable("a");
        f.ownCards("a", {"QH", "QS", "QC", "QD"}); // a hand before: every slot shown
        std::vector<std::string> codes;
        for (const QString &c : cards)
            codes.push_back(c.toStdString());
        f.ownCards("a", codes);
        QCOMPARE(f.shownCards(tile), int(cards.size()));
        // The count above would also pass with the wrong slots lit. This loop pins down that cards
        // fill the slots from the first one on, in the order they were sent.
        for (int i = 0; i < MiniTable::CardSlots; ++i) {
            PokerCard *slot = tile->Cards()[std::size_t(i)];
            QCOMPARE(slot->activeSelf(), i < cards.size());
            if (i < cards.size())
                QCOMPARE(slot->currentCard(), cards[i]);
        }
    }

    // Most rows come as neighbours that differ in one field, which shows the field that decides. A
    // fold by p1 hides the cards and the same fold by p2 does not; status true for p1 hides them
    // and status false does not.
    void whatHidesTheCards_data()
    {
        QTest::addColumn<QString>("event");
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<bool>("cardsStay");
        // Names room "a" both in the outer record and in the inner action, so that only the player
        // and the kind of action vary between the rows built with it. Kind 6 is the fold of these
        // rows and kind 4 the call.
        const auto action = [](const char *player, int kind) {
            const net::Json record = {{"action", {{"roomId", "a"}, {"playerId", player}, {"betAmount", 0}, {"action", kind}}},
                                      {"roomId", "a"}};
            return QByteArray::fromStdString(record.dump());
        };
        QTest::newRow("own fold") << "PlayerAction" << action("p1", 6) << false;
        QTest::newRow("another player's fold") << "PlayerAction" << action("p2", 6) << true;
        QTest::newRow("own call") << "PlayerAction" << action("p1", 4) << true;
        QTest::newRow("hand finished") << "GameFinished" << QByteArray(R"({"winners":[],"roomId":"a"})") << false;
        QTest::newRow("reset") << "ResetGame" << QByteArray(R"({"roomId":"a"})") << false;
        QTest::newRow("own seat left") << "PlayerLeft" << QByteArray(R"({"roomId":"a","playerId":"p1"})") << false;
        QTest::newRow("another left") << "PlayerLeft" << QByteArray(R"({"roomId":"a","playerId":"p2"})") << true;
        // A missing room key and an empty one are different cases. Without the key the event
        // counts as this table's own and p1's cards go; with "" in the next row the event names a
        // room that is not "a", and the cards stay.
        QTest::newRow("left, no room key") << "PlayerLeft" << QByteArray(R"({"playerId":"p1"})") << false;
        QTest::newRow("left, empty room") << "PlayerLeft" << QByteArray(R"({"roomId":"","playerId":"p1"})") << true;
        QTest::newRow("own away") << "onIdealPlayer" << QByteArray(R"({"roomId":"a","playerId":"p1","status":true})")
                                  << false;
        QTest::newRow("own back") << "onIdealPlayer" << QByteArray(R"({"roomId":"a","playerId":"p1","status":false})")
                                  << true;
        QTest::newRow("another away") << "onIdealPlayer"
                                      << QByteArray(R"({"roomId":"a","playerId":"p2","status":true})") << true;
        QTest::newRow("reset of another room") << "ResetGame" << QByteArray(R"({"roomId":"b"})") << true;
        QTest::newRow("own fold at another room") << "PlayerAction" << QByteArray(R"({"action":{"roomId":"b","playerId":"p1","action":6},"roomId":"b"})") << true;
        // The room is named twice in an action, and both places have to fit. Here the outer record
        // says "a" but the inner action says "b", and that alone keeps the two cards on the tile.
        QTest::newRow("fold whose action names another room")
            << "PlayerAction" << QByteArray(R"({"action":{"roomId":"b","playerId":"p1","action":6},"roomId":"a"})") << true;
    }

    void whatHidesTheCards()
    {
        QFETCH(QString, event);
        QFETCH(QByteArray, record);
        QFETCH(bool, cardsStay);
        MultiTableFixture f;
        MiniTable *tile = f.addTable("a");
        f.ownCards("a", {"AS", "KD"});
        // The returned 1 is the number of handlers reached. It proves that the tile did get the
        // event, so in the rows where the cards stay it was ignored and not merely lost on the
        // way.
        QCOMPARE(f.pushTo("a", event.toStdString(), net::Json::parse(record.toStdString())), 1);
        QCOMPARE(f.shownCards(tile), cardsStay ? 2 : 0);
    }

    void turnPulse_data()
    {
        QTest::addColumn<QString>("player");
        QTest::addColumn<bool>("pulsing");
        QTest::newRow("own turn") << "p1" << true;
        QTest::newRow("another's turn") << "p2" << false;
    }

    // Gives the turn to p1 or p2 and samples the pulse on the fixture's clock. For p2 the tile
    // must stay at scale 1 all the way, which tells a turn at the table from the player's own
    // turn.
    void turnPulse()
    {
        QFETCH(QString, player);
        QFETCH(bool, pulsing);
        MultiTableFixture f;
        MiniTable *tile = f.addTable("a");
        f.turnOf("a", player.toStdString(), 10);
        QCOMPARE(tile->pulsing(), pulsing);
        QCOMPARE(tile->turnPending(), pulsing);
        f.clock.advance(0.25); // a quarter of the default second: the swell's top
        // The lower bound shows that the swell is well under way, since a pulse that never started
        // would leave 1.0. The upper bound is the peak that punchCurve expects at progress 0.25
        // for a punch to 1.1.
        if (pulsing)
            QVERIFY(tile->scale() > 1.05 && tile->scale() <= 1.1 + 1e-6 /* scaleTo is single precision */);
        else
            QCOMPARE(tile->scale(), 1.0);
        // Any action ends the pulse, and the scale is 1 again at once.
        f.actionOf("a", "p3", 4);
        QVERIFY(!tile->pulsing());
        QCOMPARE(tile->scale(), 1.0);
        // One more second on the clock shows that no animation step left over from the stopped
        // pulse moves the scale again.
        f.clock.advance(1.0);
        QCOMPARE(tile->scale(), 1.0);
    }

    // Expected scales for a peak of 1.1. The swell adds 0.1 at a quarter, is gone at half, and the
    // overshoot then goes 0.02 below 1, a fifth of the swell, to 0.98 at three quarters. Progress
    // beyond 1, such as 1.5, must hold the final scale of 1.
    void punchCurve_data()
    {
        QTest::addColumn<double>("progress");
        QTest::addColumn<double>("scale");
        QTest::newRow("start") << 0.0 << 1.0;
        QTest::newRow("top of the swell") << 0.25 << 1.1;
        QTest::newRow("back at half") << 0.5 << 1.0;
        QTest::newRow("overshoot") << 0.75 << 0.98;
        QTest::newRow("end") << 1.0 << 1.0;
        QTest::newRow("past the end") << 1.5 << 1.0;
    }

    void punchCurve()
    {
        QFETCH(double, progress);
        QFETCH(double, scale);
        // The curve is computed in floating point and values such as 1.1 and 0.98 have no exact
        // binary form, hence a tolerance and not an exact comparison.
        QVERIFY(qAbs(ScalePunch::PunchCurve(progress, 1.1) - scale) < 1e-9);
    }

    // Checks the figures behind the countdown: seconds left, the full length of the turn and the
    // moment it ends. That moment is the clock's time at the event plus the seconds left, so a
    // turn with 12 of 15 seconds left ends at now + 12.
    void theTurnRing()
    {
        MultiTableFixture f;
        MiniTable *tile = f.addTable("a");
        f.turnOf("a", "p1", 12, 15);
        QCOMPARE(tile->turnSecondsLeft(), 12.0);
        QCOMPARE(tile->turnMaxSeconds(), 15.0);
        QCOMPARE(tile->turnEndsAt(), f.clock.now() + 12.0);
        f.clock.advance(1.0);
        // One second later the table reports 11 seconds left, which fits the first report: 12 - 1
        // = 11.
        f.turnOf("a", "p1", 11, 15);
        QCOMPARE(tile->turnSecondsLeft(), 11.0);
        f.turnOf("a", "p2", 15, 15); // the turn moved on
        QVERIFY(!tile->turnPending());
    }

    // The own stack is read from the entry for p1 in an event's "players" list. Before any such
    // list has come the value is -1, which keeps "not known yet" apart from a stack of 0.
    void keepsTheOwnStack()
    {
        MultiTableFixture f;
        MiniTable *tile = f.addTable("a");
        QCOMPARE(tile->ownStack(), -1.0);
        // The action is p2's and p2 has 300 chips, yet the tile must take 480.5. The entry is
        // found by the player's own id, not by who acted or by the place in the list.
        f.pushTo("a", "PlayerAction", {{"action", {{"roomId", "a"}, {"playerId", "p2"}, {"action", 4}}},
                                       {"players", {{{"id", "p1"}, {"chips", 480.5}}, {{"id", "p2"}, {"chips", 300}}}},
                                       {"roomId", "a"}});
        QCOMPARE(tile->ownStack(), 480.5);
        // The winners list is empty here, so the new stack of 530 can only come from "players".
        f.pushTo("a", "GameFinished", {{"winners", net::Json::array()},
                                       {"players", {{{"id", "p1"}, {"chips", 530}}}},
                                       {"roomId", "a"}});
        QCOMPARE(tile->ownStack(), 530.0);
        // Another room's hand end changes nothing.
        f.pushTo("a", "GameFinished", {{"players", {{{"id", "p1"}, {"chips", 1}}}}, {"roomId", "b"}});
        QCOMPARE(tile->ownStack(), 530.0);
    }

    void otherRoomsChangeNothing_data()
    {
        QTest::addColumn<QString>("event");
        QTest::addColumn<QByteArray>("record");
        QTest::newRow("cards") << "OnPlayerCards" << QByteArray(R"({"roomId":"b","playerId":"p1","cards":["2C","3C"]})");
        // The turn is p2's on purpose. At the tile's own table a turn for another player ends the
        // pending one, so a tile that overlooked the room would lose p1's turn here and fail.
        QTest::newRow("turn") << "OnTurnTimer" << QByteArray(R"({"roomId":"b","playerId":"p2","timer":5})");
        QTest::newRow("action") << "PlayerAction" << QByteArray(R"({"action":{"roomId":"b","playerId":"p1","action":6},"roomId":"b"})");
        QTest::newRow("finished") << "GameFinished" << QByteArray(R"({"roomId":"b"})");
        QTest::newRow("reset") << "ResetGame" << QByteArray(R"({"roomId":"b"})");
        QTest::newRow("left") << "PlayerLeft" << QByteArray(R"({"roomId":"b","playerId":"p1"})");
        QTest::newRow("away") << "onIdealPlayer" << QByteArray(R"({"roomId":"b","playerId":"p1","status":true})");
    }

    void otherRoomsChangeNothing()
    {
        // An event naming another room, even on this table's own socket.
        QFETCH(QString, event);
        QFETCH(QByteArray, record);
        MultiTableFixture f;
        MiniTable *tile = f.addTable("a");
        f.ownCards("a", {"AS", "KD"});
        // Cards and a running turn are set up first because the rows would change one or the other
        // if they were taken for this table. Without them the checks below would have nothing to
        // lose.
        f.turnOf("a", "p1", 9);
        QCOMPARE(f.pushTo("a", event.toStdString(), net::Json::parse(record.toStdString())), 1);
        QCOMPARE(f.shownCards(tile), 2);
        QCOMPARE(tile->Cards()[0]->currentCard(), QStringLiteral("AS"));
        QVERIFY(tile->pulsing());
        QVERIFY(tile->turnPending());
    }

    // Sending to a namespace that nobody listens on returns 0 handlers. It must neither add a tile
    // for room "z" to the list nor disturb the cards at table "a".
    void aRoomWithoutTileChangesNothing()
    {
        MultiTableFixture f;
        MiniTable *a = f.addTable("a");
        f.ownCards("a", {"AS", "KD"});
        // Nobody follows room z: its events reach no handler and no tile.
        QCOMPARE(f.pushTo("z", "OnPlayerCards", {{"roomId", "z"}, {"playerId", "p1"}, {"cards", {"2C", "3C"}}}), 0);
        QCOMPARE(f.pushTo("z", "ResetGame", {{"roomId", "z"}}), 0);
        QCOMPARE(f.manager().playingTableList(), QStringList{"a"});
        QCOMPARE(f.shownCards(a), 2);
        QCOMPARE(a->Cards()[1]->currentCard(), QStringLiteral("KD"));
    }

    // The column holds the whole argument list of the event, not one record as in the other tests.
    // That lets a row send no argument at all, a number, or a text where an object belongs.
    void badPacketsAtOneTable_data()
    {
        QTest::addColumn<QString>("event");
        QTest::addColumn<QByteArray>("args");
        QTest::newRow("cards not a list") << "OnPlayerCards" << QByteArray(R"([{"roomId":"a","cards":"AS"}])");
        QTest::newRow("timer a text") << "OnTurnTimer" << QByteArray(R"([{"roomId":"a","playerId":"p1","timer":"x"}])");
        QTest::newRow("action a number") << "PlayerAction" << QByteArray(R"([{"action":7,"roomId":"a"}])");
        QTest::newRow("empty packet") << "ResetGame" << QByteArray(R"([])");
        QTest::newRow("not an object") << "GameFinished" << QByteArray(R"([42])");
        // The outer list is valid JSON, so the test's own parse succeeds. Only the text inside it,
        // {not json, cannot be read as an object.
        QTest::newRow("left as text") << "PlayerLeft" << QByteArray("[\"{not json\"]");
        QTest::newRow("away status text") << "onIdealPlayer" << QByteArray(R"([{"roomId":"a","status":"yes"}])");
    }

    void badPacketsAtOneTable()
    {
        QFETCH(QString, event);
        QFETCH(QByteArray, args);
        MultiTableFixture f;
        MiniTable *a = f.addTable("a");
        MiniTable *b = f.addTable("b");
        f.ownCards("a", {"AS", "KD"});
        // Goes to the server directly, because the argument list must arrive exactly as the row
        // gives it.
        f.server().push(f.nspOf("a"), event.toStdString(), net::Json::parse(args.toStdString()));
        // This holds for ResetGame and GameFinished too: a readable one hides the cards, but an
        // empty or unreadable packet must leave both of them in place.
        QCOMPARE(f.shownCards(a), 2); // dropped with a log line
        // Both tables go on.
        f.ownCards("b", {"7H", "7D", "7S", "7C"});
        QCOMPARE(f.shownCards(b), 4);
        // The table that got the bad packet must still take good ones: a turn starts the pulse,
        // and a new hand replaces AS and KD.
        f.turnOf("a", "p1", 8);
        QVERIFY(a->pulsing());
        f.ownCards("a", {"2S", "3S"});
        QCOMPARE(a->Cards()[0]->currentCard(), QStringLiteral("2S"));
    }

    // Hiding the strip through the manager must reach the tile below it. The tile gives up its
    // handlers and also its state, so that nothing old shows when the strip comes back.
    void hiddenTileForgetsItsTable()
    {
        MultiTableFixture f;
        MiniTable *tile = f.addTable("a");
        f.ownCards("a", {"AS", "KD"});
        f.turnOf("a", "p1", 9);
        f.manager().SetActive(false); // the strip hidden
        for (const QString &event : MiniTable::Events())
            QCOMPARE(f.server().handlerCount(f.nspOf("a"), event.toStdString()), std::size_t(0));
        QCOMPARE(f.shownCards(tile), 0);
        // Hidden slots are not enough: the sprite has to be the card back as well, or a slot
        // switched on again could show a face from the old hand.
        for (const PokerCard *card : tile->Cards())
            QCOMPARE(card->card()->sprite(), QStringLiteral("card/back"));
        QVERIFY(!tile->pulsing());
        QCOMPARE(tile->scale(), 1.0);
        QVERIFY(!tile->turnPending());
        // Shown again, it subscribes afresh.
        f.server().clearEmits();
        f.manager().SetActive(true);
        // The emits were cleared before the strip came back, so this 1 is the new subscription
        // alone. The handler count of 1 below shows that showing the strip again does not double
        // the handlers.
        QCOMPARE(f.server().countOf("SubscribeRoom"), std::size_t(1));
        QCOMPARE(f.server().handlerCount(f.nspOf("a"), "OnPlayerCards"), std::size_t(1));
    }

    // A tournament moves the player to another of its tables (same
    // namespace): the tile follows only a move away from its own table.
    void followsAMoveToAnotherTable_data()
    {
        // In a record, roomId is the table to go to and oldRoomId the table left. Only the first
        // row moves the tile; the others each break one condition.
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("roomAfter");
        QTest::newRow("moved from this table") << QByteArray(R"({"roomId":"b","oldRoomId":"a"})") << "b";
        QTest::newRow("another table's move") << QByteArray(R"({"roomId":"b","oldRoomId":"z"})") << "a";
        // Unlike a PlayerLeft without a room, a move without oldRoomId is not taken as meant for
        // this table.
        QTest::newRow("no table left named") << QByteArray(R"({"roomId":"b"})") << "a";
        QTest::newRow("no table to go to") << QByteArray(R"({"roomId":"","oldRoomId":"a"})") << "a";
        // Room "c" already has a tile, so following this move would leave two tiles for one room.
        QTest::newRow("to a table with a tile") << QByteArray(R"({"roomId":"c","oldRoomId":"a"})") << "a";
        QTest::newRow("unreadable") << QByteArray(R"({"roomId":7,"oldRoomId":"a"})") << "a";
    }

    void followsAMoveToAnotherTable()
    {
        QFETCH(QByteArray, record);
        QFETCH(QString, roomAfter);
        MultiTableFixture f;
        MiniTable *tile = f.addTable("a");
        // Serves the row that moves to "c", and shows in the list check below that a moved tile
        // keeps its place: {"a", "c"} becomes {"b", "c"}.
        f.addTable("c");
        f.ownCards("a", {"AS", "KD"});
        f.server().clearEmits();
        f.pushTo("a", "OnSwitchRoom", net::Json::parse(record.toStdString()));
        QCOMPARE(tile->roomId(), roomAfter);
        QCOMPARE(f.manager().playingTableList(), (QStringList{roomAfter, "c"}));
        const bool moved = roomAfter != QStringLiteral("a");
        const fakes::Emitted *subscribe = f.server().lastEmit("SubscribeRoom");
        // The emits were cleared after both tiles were added, so a null pointer here means that no
        // subscription was sent since. Only a real move may send one.
        QCOMPARE(subscribe != nullptr, moved);
        if (!moved)
            return;
        QCOMPARE(subscribe->nsp, f.nspOf("a")); // the tournament's socket
        QCOMPARE(subscribe->json, std::string(R"({"playerId":"p1","roomId":"b"})"));
        QCOMPARE(f.shownCards(tile), 0); // the old table's cards went with it
        // The new table's events reach the tile; the old table's no longer do.
        f.pushTo("a", "OnPlayerCards", {{"roomId", "b"}, {"playerId", "p1"}, {"cards", {"7C", "7D"}}});
        QCOMPARE(f.shownCards(tile), 2);
        // Four cards are sent for the old room so that a tile still listening to it would show 4
        // and not 2.
        f.pushTo("a", "OnPlayerCards", {{"roomId", "a"}, {"playerId", "p1"}, {"cards", {"2C", "3D", "4H", "5S"}}});
        QCOMPARE(f.shownCards(tile), 2);
        f.turnOf("a", "p1", 9);
        QVERIFY(!tile->turnPending()); // the turn was named for the old room
        f.pushTo("a", "OnTurnTimer", {{"playerId", "p1"}, {"timer", 9}, {"maxTimer", 15}, {"roomId", "b"}});
        QVERIFY(tile->turnPending());
    }

    void sameNamespaceAsTheTableScreen()
    {
        // The table on screen and its tile share the table's socket; each
        // keeps its own handlers.
        MultiTableFixture f;
        f.addTable("r1");
        f.openTableOf("r1");
        // One handler belongs to the tile and one to the table screen. Closing the screen must
        // take the count from 2 to 1; removing handlers by event name alone would silence the tile
        // as well.
        QCOMPARE(f.server().handlerCount(f.nspOf("r1"), "OnPlayerCards"), std::size_t(2));
        MyExtension::Close(f.ui->GameScreeen);
        QCOMPARE(f.server().handlerCount(f.nspOf("r1"), "OnPlayerCards"), std::size_t(1));
    }
};

// Defines main with a core application and no GUI. The .moc include after it is needed because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestMiniTable)
#include "tst_mini_table.moc"
