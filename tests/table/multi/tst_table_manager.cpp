/*
 * Checks the table manager behind the strip: which rooms have a tile, which tile is marked, and
 * what happens to both as the player joins, switches, leaves, logs out or reconnects. The tests
 * open the lobby or the table screen through the fixture, act by clicks or direct calls, feed
 * server answers by event name and move the clock where a step is delayed. The manager's room
 * list, its tiles, the mark and the server's handler and emit counts are then compared, since they
 * have to stay in step. Constants::Poker::TableId is shared by the whole program and outlives a
 * single row.
 */
#include <QtTest>

#include "MultiTableFixture.h"

// The strip and the tables in play: adding, marking, removing, the
// add-table button, the strip's place, the lobby's limit, restored running
// games, switching tables and the ends of a session.
class TestTableManager : public QObject {
    Q_OBJECT

private slots:
    // Makes twelve rows, 0 to 5 tables over each of the two screens. The button shows over the
    // table while there is room for another one: with 3 tables it is there, with 4 or 5 it is
    // gone. Over the lobby it never shows.
    void addTableButton_data()
    {
        QTest::addColumn<int>("tables");
        QTest::addColumn<bool>("overTable");
        QTest::addColumn<bool>("shown");
        for (int n = 0; n <= 5; ++n) {
            QTest::addRow("%d over the table", n) << n << true << (n < 4);
            QTest::addRow("%d over the lobby", n) << n << false << false;
        }
    }

    void addTableButton()
    {
        QFETCH(int, tables);
        QFETCH(bool, overTable);
        QFETCH(bool, shown);
        MultiTableFixture f;
        for (int i = 0; i < tables; ++i)
            f.addTable("t" + std::to_string(i));
        if (overTable) {
            f.openTableOf("t0");
        } else {
            f.openLobby();
        }
        QCOMPARE(f.manager().addTableButtonShown(), shown);
        // The strip's place depends on the screen below it and not on the number of tiles: 0 over
        // the table and 224 over the lobby in every row.
        QCOMPARE(f.manager().stripOffset(), overTable ? 0 : 224);
        // After the last tile.
        if (shown)
            QCOMPARE(f.manager().buttonAddTable()->siblingIndex(), f.manager().childCount() - 1);
    }

    // The "row" column is an index into the lobby's list, which the test fills with t5 and then
    // t2. Row 0 is therefore a table not yet in play, and row 1 one that is already open wherever
    // t2 is among the open tables.
    void addingFromTheLobby_data()
    {
        QTest::addColumn<QStringList>("open");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("selected");
        const QStringList four{"t1", "t2", "t3", "t4"};
        QTest::newRow("fifth refused") << four << 0 << "You can not join more than 4 tables at the same time." << four
                                       << QString();
        // The limit counts tables and not joins: with four open, t2 can still be entered because
        // it adds no fifth tile. No tile is marked in this case.
        QTest::newRow("one in play still opens") << four << 1 << QString() << four << QString();
        QTest::newRow("a new one is marked") << QStringList{"t1"} << 0 << QString() << QStringList{"t1", "t5"} << "t5";
    }

    void addingFromTheLobby()
    {
        QFETCH(QStringList, open);
        QFETCH(int, row);
        QFETCH(QString, message);
        QFETCH(QStringList, after);
        QFETCH(QString, selected);
        MultiTableFixture f;
        f.openWithStakes();
        for (const QString &id : open)
            f.addTable(id.toStdString());
        // The rows clicked below are built from this answer, so it has to come before the click.
        f.answer("SearchLobby", LobbyFixture::listAnswer(LobbyFixture::rooms({"t5", "t2"})));
        f.lobby().TableDataObjectList()->at(row)->GameButton()->click();
        QCOMPARE(f.messageShown(), !message.isEmpty());
        if (!message.isEmpty())
            QCOMPARE(f.message(), message);
        QCOMPARE(f.manager().playingTableList(), after);
        // The room list and the tiles are checked separately, because a refused join must add to
        // neither.
        QCOMPARE(int(f.manager().MiniTables().size()), int(after.size()));
        QCOMPARE(f.manager().selectedRoomId(), selected);
        // The table id is checked only for a join that went through. It is a program-wide value
        // and may still hold what an earlier row left in it.
        if (message.isEmpty())
            QCOMPARE(Constants::Poker::TableId, row == 0 ? QStringLiteral("t5") : QStringLiteral("t2"));
    }

    void tapOnTheTileOnScreen_data()
    {
        QTest::addColumn<QString>("tapped");
        QTest::addColumn<bool>("switches");
        QTest::newRow("the table on screen") << "a" << false;
        QTest::newRow("another table") << "b" << true;
    }

    // Tapping the tile of the table on screen must only put the mark right, while tapping another
    // tile starts a switch. The mark is set to "b" beforehand, so a tap on "a" has something to
    // correct.
    void tapOnTheTileOnScreen()
    {
        QFETCH(QString, tapped);
        QFETCH(bool, switches);
        MultiTableFixture f;
        f.addTable("a");
        f.addTable("b");
        f.manager().HighlightMiniTable("b"); // a stale mark
        f.openTableOf("a");
        // Drops the subscriptions sent while the tiles and the screen were set up, so that the
        // count at the end covers the tap alone.
        f.server().clearEmits();
        f.manager().tileFor(tapped)->btnMiniTable()->click();
        QCOMPARE(f.manager().switching(), switches);
        QCOMPARE(f.manager().selectedRoomId(), tapped);
        QCOMPARE(f.manager().tileFor(tapped == u"a" ? "b" : "a")->selected(), false);
        // A switch made from the table screen is still marked as running right after the click;
        // this short wait lets it finish before the room is read.
        f.clock.advance(0.1);
        QVERIFY(f.ui->GameScreeen->activeInHierarchy());
        QCOMPARE(f.table().currentRoom().roomId, tapped);
        // Only a switch subscribes the table screen again.
        QCOMPARE(f.server().countOf("SubscribeRoom"), std::size_t(switches ? 1 : 0));
    }

    void switchGameTableWaits_data()
    {
        QTest::addColumn<bool>("fromLobby");
        QTest::newRow("from the lobby") << true;
        QTest::newRow("from the table") << false;
    }

    // Follows one switch to table "b" from two starting points. From the lobby it runs in two
    // delayed steps, the room at 0.5 s and the screen at 1.5 s. From the table, the new room is
    // expected at once, with no move of the clock.
    void switchGameTableWaits()
    {
        QFETCH(bool, fromLobby);
        MultiTableFixture f;
        f.addTable("a");
        f.addTable("b");
        if (fromLobby) {
            f.openLobby();
        } else {
            f.openTableOf("a");
        }
        f.manager().tileFor("b")->OnMiniTableButtonTap();
        QCOMPARE(f.manager().switching(), true);
        if (fromLobby) {
            // At once: the loader up, the table hidden; the lobby stays a moment.
            QVERIFY(f.loaderShown());
            QVERIFY(!f.ui->GameScreeen->activeInHierarchy());
            // The clock is moved to either side of each deadline: 0.49 and 0.51 around the first,
            // then 0.51 + 0.97 = 1.48 and 1.48 + 0.02 = 1.50 for the second. A step that comes too
            // early fails as surely as one that comes too late.
            f.clock.advance(0.49);
            QVERIFY(f.table().currentRoom().roomId != u"b");
            f.clock.advance(0.02); // 0.5 s: the table gets its room
            QCOMPARE(f.table().currentRoom().roomId, QStringLiteral("b"));
            QCOMPARE(Constants::Poker::TableId, QStringLiteral("b"));
            // The table already has its room but must stay hidden for another second, with the
            // lobby still in view.
            QVERIFY(!f.ui->GameScreeen->activeInHierarchy());
            f.clock.advance(0.97);
            QVERIFY(!f.ui->GameScreeen->activeInHierarchy());
            QVERIFY(f.ui->LobbyScreeen->activeInHierarchy());
            f.clock.advance(0.02); // 1.5 s: the table shows, the lobby goes
        }
        QVERIFY(f.ui->GameScreeen->activeInHierarchy());
        QVERIFY(!f.ui->LobbyScreeen->activeInHierarchy());
        QCOMPARE(f.table().currentRoom().roomId, QStringLiteral("b"));
        QCOMPARE(f.manager().selectedRoomId(), QStringLiteral("b"));
        QVERIFY(!f.manager().tileFor("a")->selected());
        f.clock.advance(0.05);
        // The switching flag outlasts the change of screens a little, so it is read only after a
        // further 0.05 s.
        QVERIFY(!f.manager().switching());
        // The table screen subscribes the target on the target's namespace.
        const fakes::Emitted *subscribe = f.server().lastEmit("SubscribeRoom");
        QVERIFY(subscribe);
        QCOMPARE(subscribe->nsp, std::string("/cash_texas_b"));
        QCOMPARE(subscribe->json, std::string(R"({"playerId":"p1","roomId":"b"})"));
        // The hand as it stands comes from that answer: the screen shows room b.
        QVERIFY(f.answerSubscription(TableFixture::history("b")));
        QCOMPARE(f.table().currentRoom().roomId, QStringLiteral("b"));
        // The AS comes from the history just answered for room "b". The same card is read again at
        // the end, where a reset of table "a" would have cleared it if it had reached the screen.
        QCOMPARE(f.table().TableCards()[0]->currentCard(), QStringLiteral("AS"));
        // Events of table a never reach the screen now; its tile still has them.
        f.ownCards("a", {"2C", "2D"});
        QCOMPARE(f.shownCards(f.manager().tileFor("a")), 2);
        QCOMPARE(f.pushTo("a", "ResetGame", {{"roomId", "a"}}), 1); // the tile's handler only
        QCOMPARE(f.table().TableCards()[0]->currentCard(), QStringLiteral("AS"));
    }

    // Each row gives the tiles already there, the server's raw answer, the room list expected
    // after it and the message expected, where an empty text means that no message shows.
    void restoredRunningGames_data()
    {
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("message");
        // A template for a successful answer. The marker [ROOMS] is replaced with its brackets by
        // the dumped rooms, and each row works on a copy because QByteArray::replace changes the
        // array it is called on.
        const QByteArray two = R"({"status":"success","message":"ok","result":[ROOMS]})";
        const auto rooms = [](const std::vector<std::string> &ids) {
            return QByteArray::fromStdString(LobbyFixture::rooms(ids).dump());
        };
        QTest::newRow("one restored") << QStringList{} << QByteArray(two).replace("[ROOMS]", rooms({"a"}))
                                      << QStringList{"a"} << QString();
        QTest::newRow("already listed adds none") << QStringList{"a"} << QByteArray(two).replace("[ROOMS]", rooms({"a"}))
                                                  << QStringList{"a"} << QString();
        QTest::newRow("one new of two") << QStringList{"a"} << QByteArray(two).replace("[ROOMS]", rooms({"a", "b"}))
                                        << QStringList{"a", "b"} << QString();
        // Neither a refusal nor an unreadable answer may cost the player a tile. The refusal shows
        // the server's own words; a result of 7 under a success status shows the general message
        // instead.
        QTest::newRow("failure keeps the tiles") << QStringList{"a"}
                                                 << QByteArray(R"({"status":"failed","message":"Try later"})")
                                                 << QStringList{"a"} << "Try later";
        QTest::newRow("unreadable") << QStringList{"a"} << QByteArray(R"({"status":"success","result":7})")
                                    << QStringList{"a"} << "Something went wrong.";
    }

    void restoredRunningGames()
    {
        QFETCH(QStringList, listed);
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, after);
        QFETCH(QString, message);
        MultiTableFixture f;
        for (const QString &id : listed)
            f.addTable(id.toStdString());
        f.openLobby();
        QCOMPARE(f.count("GetRunningGameList"), std::size_t(1));
        // Tiles already listed have subscribed by now, so the count is taken before the answer and
        // only the difference is compared. With "a" listed and "a" and "b" answered, that is 2 - 1
        // = 1 new subscription.
        const std::size_t subscriptionsBefore = f.count("SubscribeRoom");
        QVERIFY(f.answer("GetRunningGameList", net::Json::parse(answer.toStdString())));
        QCOMPARE(f.manager().playingTableList(), after);
        QVERIFY(f.manager().selectedRoomId().isEmpty()); // restored without selection
        QCOMPARE(f.messageShown(), !message.isEmpty());
        if (!message.isEmpty())
            QCOMPARE(f.message(), message);
        // Each new tile follows its table at once.
        QCOMPARE(int(f.count("SubscribeRoom") - subscriptionsBefore), int(after.size() - listed.size()));
        // Once per showing of the lobby.
        f.clock.advance(5);
        QCOMPARE(f.count("GetRunningGameList"), std::size_t(1));
    }

    // The "how" text is read by the test itself: "remove all" and "session" are whole commands,
    // and otherwise the room id follows "remove ".
    void removing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("one table") << "remove b" << QStringList{"a", "c"};
        QTest::newRow("every table") << "remove all" << QStringList{};
        QTest::newRow("logout") << "session" << QStringList{};
        QTest::newRow("an unknown room") << "remove z" << QStringList{"a", "b", "c"};
    }

    void removing()
    {
        QFETCH(QString, how);
        QFETCH(QStringList, left);
        MultiTableFixture f;
        for (const char *id : {"a", "b", "c"})
            f.addTable(id);
        // The two whole commands have to be tested first, or "remove all" would be taken for a
        // room named "all". "remove " is 7 characters long, so mid(7) turns "remove b" into "b".
        if (how == u"remove all")
            f.manager().RemoveAllMiniTableData();
        else if (how == u"session")
            f.ui->ClearSession();
        else
            f.manager().RemoveMiniTable(how.mid(7));
        QCOMPARE(f.manager().playingTableList(), left);
        // A removed tile has to be gone from the room list, the tile list, the container's
        // children and the server's handlers at once, with no move of the clock in between. A
        // handler left behind would go on receiving events for a tile that is no longer in the
        // strip.
        QCOMPARE(int(f.manager().MiniTables().size()), int(left.size()));
        QCOMPARE(f.manager().miniTableContainer()->childCount(), int(left.size()));
        for (const char *id : {"a", "b", "c"})
            QCOMPARE(f.server().handlerCount(f.nspOf(id), "OnTurnTimer"), std::size_t(left.contains(id) ? 1 : 0));
    }

    // The tile goes as soon as the player leaves: the list is read right after OnLobbyDone, before
    // the test has answered any LeaveRoom. The tile of table "b" is untouched.
    void leavingTheTableRemovesItsTile()
    {
        MultiTableFixture f;
        f.addTable("r1");
        f.addTable("b");
        f.openTableOf("r1");
        QVERIFY(f.answerSubscription());
        f.table().OnLobbyDone();
        QCOMPARE(f.manager().playingTableList(), QStringList{"b"});
    }

    // The account starts at 1234.5 and the stack on the table is 480. Leaving gives 1234.5 + 480 =
    // 1714.5; switching leaves 1234.5, because the chips are still in play at the first table.
    void theBalanceTakesTheStackOnlyWhenTheTableIsLeft_data()
    {
        QTest::addColumn<bool>("leave");
        QTest::addColumn<double>("balance");
        QTest::newRow("switched to another table: still seated") << false << 1234.5;
        QTest::newRow("left: the stack comes back") << true << 1234.5 + 480;
    }

    void theBalanceTakesTheStackOnlyWhenTheTableIsLeft()
    {
        QFETCH(bool, leave);
        QFETCH(double, balance);
        MultiTableFixture f;
        f.ui->assetOfGame.SavedLoginData.chips = 1234.5;
        f.addTable("r1");
        f.addTable("b");
        f.openTableOf("r1");
        QVERIFY(f.answerSubscription());
        f.pushPlayers(net::Json::array({TableFixture::player("p1", 0, 480), TableFixture::player("p2", 3)}));
        // Makes sure the screen knows the player's own seat before the two ways part. Without it
        // there would be no stack to give back, and the row that leaves would fail for the wrong
        // reason.
        QVERIFY(f.table().GetOwnPlayer());
        if (leave) {
            f.table().OnLobbyDone();
            // Leaving is complete only with this answer and the wait after it, so the balance is
            // compared once the table screen has gone.
            QVERIFY(f.answer("LeaveRoom", {{"status", "success"}, {"message", "ok"}}));
            f.clock.advance(5); // the screen goes to the lobby
            QVERIFY(!f.ui->GameScreeen->activeInHierarchy());
        } else {
            f.manager().tileFor("b")->OnMiniTableButtonTap();
            f.clock.advance(0.1);
            QCOMPARE(f.table().currentRoom().roomId, QStringLiteral("b"));
        }
        QCOMPARE(f.ui->assetOfGame.SavedLoginData.chips, balance);
    }

    // When the server refuses the subscription of the table on screen, its text is shown first.
    // After OK the lobby is active, the tile of that table is gone and the other tile stays.
    void failedSubscriptionRemovesItsTile()
    {
        MultiTableFixture f;
        f.addTable("r1");
        f.addTable("b");
        f.openTableOf("r1");
        QVERIFY(f.answer("SubscribeRoom", {{"status", "failed"}, {"message", "Table not found"}}));
        QCOMPARE(f.message(), QStringLiteral("Table not found"));
        f.panel().btnOK()->click();
        QCOMPARE(f.manager().playingTableList(), QStringList{"b"});
        QVERIFY(f.lobby().activeSelf());
    }

    // A successful reply must bring one new subscription for each of the two tiles, hence 2. After
    // a failed reply none may be sent.
    void resubscribedAfterAReconnection_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("subscriptions");
        QTest::newRow("re-attached") << QByteArray(R"([{"status":"success"}])") << 2;
        QTest::newRow("not re-attached") << QByteArray(R"([{"status":"failed","message":"busy"}])") << 0;
    }

    void resubscribedAfterAReconnection()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, subscriptions);
        MultiTableFixture f;
        MiniTable *a = f.addTable("a");
        f.addTable("b");
        // Cards and a turn are set up before the connection is raised again, so that the clearing
        // of old state can be seen below.
        f.ownCards("a", {"AS", "KD"});
        f.turnOf("a", "p1", 9);
        f.server().clearEmits();
        // The reconnect event makes the client send ReconnectPlayer, and only the answer to that
        // decides whether the tiles subscribe again. No table screen is open here, so the
        // subscriptions counted are the tiles' own.
        f.server().raise("reconnect");
        QVERIFY(f.server().answerLast("ReconnectPlayer", net::Json::parse(reply.toStdString())));
        QCOMPARE(int(f.server().countOf("SubscribeRoom")), subscriptions);
        if (subscriptions > 0) {
            QCOMPARE(f.shownCards(a), 0); // until the table sends them again
            QVERIFY(!a->pulsing());
            // A fresh hand after the new subscription must show again, which proves that the tile
            // still has a working handler and was not just emptied.
            f.ownCards("a", {"AS", "KD"});
            QCOMPARE(f.shownCards(a), 2);
        }
    }
};

// This macro defines a main function too, so these tests have to be built as a program apart from
// the mini table's.
QTEST_GUILESS_MAIN(TestTableManager)
#include "tst_table_manager.moc"
