// Seating at the table screen: the seat rotation, placing players from the
// player list, taking a seat, players leaving.

#include <QTest>

#include <map>

#include "BuyinPanel.h"
#include "support/GoldenFile.h"
#include "PreBetButtonsPanel.h"
#include "TableFixture.h"
#include "UtilityMessagePanel.h"
#include "shell/format/Utility.h"
#include "ui/NodeDump.h"

// Each test drives a table through TableFixture: open it, answer the subscription, push player
// lists or departures as server events, then read the GamePanel back. Two seat numberings meet
// here: the server's seat, as sent in the events, and the view, the place on screen. Most checks
// tie the two together, because a view, its free-seat button and the seat number sent on joining
// must agree. The fixture's own player is p1; while no p1 is in the list, the table is being
// watched. Slots ending in _data supply the rows for the slot of the same name.
class TestGameSeating : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this before every test function and again before each data row. The table
    // context lives outside the fixture, so a new TableFixture alone would not clear what the
    // previous row left there.
    void init() { Constants::Poker::ClearTableContext(); }

    // The rows follow view = (own seat - server seat + seats) mod seats, with own seat 0 for a
    // watcher. With 9 seats and own seat 3, seat 4 gives (3 - 4 + 9) mod 9 = 8; watching 6 seats,
    // seat 1 gives (0 - 1 + 6) mod 6 = 5. Views therefore run against the server's numbering.
    void seatRotation_data()
    {
        QTest::addColumn<int>("seats");
        QTest::addColumn<int>("ownSeat"); // -1: watching
        QTest::addColumn<int>("serverSeat");
        QTest::addColumn<int>("view");
        QTest::newRow("9, own 3: own seat at the bottom") << 9 << 3 << 3 << 0;
        QTest::newRow("9, own 3: seat 2") << 9 << 3 << 2 << 1;
        QTest::newRow("9, own 3: seat 4") << 9 << 3 << 4 << 8;
        QTest::newRow("9, own 3: seat 0") << 9 << 3 << 0 << 3;
        QTest::newRow("6, watching: seat 0") << 6 << -1 << 0 << 0;
        QTest::newRow("6, watching: seat 1") << 6 << -1 << 1 << 5;
        QTest::newRow("6, watching: seat 5") << 6 << -1 << 5 << 1;
        QTest::newRow("2, own 1: seat 0") << 2 << 1 << 0 << 1;
    }

    // Checks the mapping in both directions: by player id and by server seat to a view, then from
    // the view back to the server seat.
    void seatRotation()
    {
        QFETCH(int, seats);
        QFETCH(int, ownSeat);
        QFETCH(int, serverSeat);
        QFETCH(int, view);
        TableFixture f(seats);
        f.openTable();
        f.answerSubscription();
        QCOMPARE(f.table().seatCount(), seats);
        // p9 stands for another player at the seat under test. The own player is added only if
        // seated elsewhere, since the own seat is what turns the table; a watching row leaves p1
        // out altogether.
        net::Json players = net::Json::array({TableFixture::player("p9", serverSeat)});
        if (ownSeat >= 0 && ownSeat != serverSeat)
            players.push_back(TableFixture::player("p1", ownSeat));
        // When the seat under test is the own seat, p1 replaces p9, so that two players are not
        // listed for one seat.
        if (ownSeat == serverSeat)
            players = net::Json::array({TableFixture::player("p1", ownSeat)});
        f.pushPlayers(players);
        const QString id = ownSeat == serverSeat ? QStringLiteral("p1") : QStringLiteral("p9");
        QCOMPARE(f.table().GetPlayerIndexByPlayerId(id), view);
        QCOMPARE(f.table().GetSeatIndexForPlayer(serverSeat), view);
        QCOMPARE(f.table().ServerSeatForView(view), serverSeat);
    }

    // Every change of rotation (or of a player's seat) leaves exactly one
    // view per seated player, at the view of its server seat; lists are
    // "id@seat" separated by spaces, "-" the player's own departure.
    void eachSeatedPlayerHasOneView_data()
    {
        QTest::addColumn<QStringList>("steps");
        // Seated at 3, p2 is at view 2 and p3 at view 7; after leaving, the watcher's rotation
        // puts them at views 8 and 4. The old views have to be emptied, or both players would be
        // drawn twice.
        QTest::newRow("own seat to watching") << QStringList{"p1@3 p2@1 p3@5", "-", "p2@1 p3@5"};
        // Own seat 0 and watching share one rotation, so here the departure moves nobody.
        QTest::newRow("own seat to watching, own seat 0") << QStringList{"p1@0 p2@1 p3@5", "-", "p2@1 p3@5"};
        QTest::newRow("watching to seated") << QStringList{"p2@1 p3@5", "p1@3 p2@1 p3@5"};
        QTest::newRow("own seat changes") << QStringList{"p1@3 p2@1 p3@5", "p1@6 p2@1 p3@5"};
        QTest::newRow("another player moves") << QStringList{"p1@0 p2@1 p3@5", "p1@0 p2@4 p3@5"};
        QTest::newRow("watching, another player moves") << QStringList{"p2@1 p3@5", "p2@8 p3@5"};
        QTest::newRow("leave, watch, sit again elsewhere")
            << QStringList{"p1@2 p2@1 p3@5", "-", "p2@1 p3@5", "p1@7 p2@1 p3@5"};
    }

    // Replays the steps in order and checks only the end state, against the last list pushed.
    void eachSeatedPlayerHasOneView()
    {
        QFETCH(QStringList, steps);
        TableFixture f;
        f.openTable();
        f.answerSubscription();
        QStringList listed;
        std::map<QString, int> seatOf;
        for (const QString &step : steps) {
            // A departure leaves the expected list as it was, p1 included, so a row with this step
            // has to go on to a player list before it ends.
            if (step == u"-") {
                f.server().push(TableFixture::Nsp, "PlayerLeft", net::Json::array({{{"playerId", "p1"}}}));
                continue;
            }
            net::Json players = net::Json::array();
            // A list replaces the one before it, so the expectations start afresh with each.
            listed.clear();
            seatOf.clear();
            for (const QString &entry : step.split(u' ')) {
                const QStringList parts = entry.split(u'@');
                players.push_back(TableFixture::player(parts[0].toStdString(), parts[1].toInt()));
                listed << parts[0];
                seatOf[parts[0]] = parts[1].toInt();
            }
            f.pushPlayers(players);
        }
        GamePanel &t = f.table();
        QCOMPARE(t.GetActivePlayerCount(), int(listed.size()));
        const bool seated = listed.contains(QStringLiteral("p1"));
        QCOMPARE(t.HasJoinedRoom(), seated);
        for (const QString &id : listed) {
            // Counting over all views, instead of asking for the player's view, is what reveals a
            // second, stale drawing of the same player.
            int views = 0;
            for (PokerPlayer *seat : t.GamePlayers())
                views += seat->activeSelf() && seat->PlayerId() == id ? 1 : 0;
            QVERIFY2(views == 1, qPrintable(QStringLiteral("%1 is drawn %2 times").arg(id).arg(views)));
            // The view the player is drawn at shows the player's server seat.
            PokerPlayer *seat = t.GetPlayerById(id);
            QVERIFY(seat);
            const int view = t.GetPlayerIndexByPlayerId(id);
            QCOMPARE(seat, t.GamePlayers()[std::size_t(view)]);
            QCOMPARE(t.ServerSeatForView(view), seatOf[id]);
            QCOMPARE(seat->playerInfo.seatIndex, seatOf[id]);
        }
        // The own seat is at view 0; a watcher is offered every empty view.
        if (seated)
            QCOMPARE(t.GetOwnPlayer(), &f.seat(0));
        // A seated player is offered no free seat, so every button must then be hidden; for a
        // watcher, button and player are exact opposites at each view.
        for (int v = 0; v < t.seatCount(); ++v)
            QCOMPARE(t.Seats()[std::size_t(v)]->activeSelf(), !seated && !t.GamePlayers()[std::size_t(v)]->activeSelf());
    }

    // The ghosts of a rotation change do not count as players: a watcher may
    // still take the last free seat of a nearly full room.
    void aWatcherMayTakeTheLastSeatAfterLeaving()
    {
        // With own seat 1 of 4, p2 at seat 2 is drawn at view (1 - 2 + 4) mod 4 = 3. Once p1 has
        // left, view 3 belongs to server seat 1, the only free one. A leftover p2 there would hide
        // the button or make the room count as full.
        TableFixture f(4);
        f.openTable();
        f.answerSubscription();
        // Enough chips that the balance check does not refuse the seat, which would show a message
        // for another reason.
        f.ui->assetOfGame.SavedLoginData.chips = 5000;
        f.pushPlayers(net::Json::array({TableFixture::player("p1", 1), TableFixture::player("p2", 2),
                                        TableFixture::player("p3", 3)}));
        f.server().push(TableFixture::Nsp, "PlayerLeft", net::Json::array({{{"playerId", "p1"}}}));
        f.pushPlayers(net::Json::array({TableFixture::player("p2", 2), TableFixture::player("p3", 3),
                                        TableFixture::player("p4", 0)}));
        QCOMPARE(f.table().GetActivePlayerCount(), 3);
        const int free = f.table().GetSeatIndexForPlayer(1);
        QVERIFY(f.table().Seats()[std::size_t(free)]->activeSelf());
        f.table().Seats()[std::size_t(free)]->click();
        QVERIFY(!f.messageShown());
        QVERIFY(f.table().BuyInAmountPanel()->activeSelf());
    }

    // A player the server seats at or beyond the room's seat count is drawn
    // all the same: the table takes as many views as the highest listed seat
    // needs, up to the layout's nine. Free-seat buttons stay on the room's seats.
    void seatsBeyondTheRoomsSeatCount_data()
    {
        QTest::addColumn<int>("maxPlayers");
        QTest::addColumn<int>("ownSeat"); // -1: watching
        QTest::addColumn<int>("farSeat");
        QTest::addColumn<int>("views");
        // Seat numbers start at 0, so a player at seat 7 needs 7 + 1 = 8 views, although the room
        // has 6 seats.
        QTest::newRow("6 seats, a player at 7") << 6 << -1 << 7 << 8;
        QTest::newRow("6 seats, a player at 6") << 6 << -1 << 6 << 7;
        QTest::newRow("2 seats, a player at 8") << 2 << -1 << 8 << 9;
        QTest::newRow("6 seats, seated at 2, a player at 7") << 6 << 2 << 7 << 8;
        // Here the own seat is the highest one: seat 5 needs 6 views, while the other player at 3
        // would fit in the room's 4.
        QTest::newRow("4 seats, seated at 5") << 4 << 5 << 3 << 6;
    }

    void seatsBeyondTheRoomsSeatCount()
    {
        QFETCH(int, maxPlayers);
        QFETCH(int, ownSeat);
        QFETCH(int, farSeat);
        QFETCH(int, views);
        TableFixture f(maxPlayers);
        f.openTable();
        f.answerSubscription();
        int roomChanges = 0;
        // Connected after the subscription is answered, so the count covers only the change of
        // seat count caused by the player list.
        connect(&f.table(), &GamePanel::roomChanged, this, [&] { ++roomChanges; });
        // The entry at seat 42 lies beyond the nine views. It must be dropped without raising the
        // view count, which would otherwise reach nine in every row.
        net::Json players = net::Json::array({TableFixture::player("p2", 0), TableFixture::player("p9", farSeat),
                                              TableFixture::player("p8", 42)});
        if (ownSeat >= 0)
            players.push_back(TableFixture::player("p1", ownSeat));
        f.pushPlayers(players);
        GamePanel &t = f.table();
        QCOMPARE(t.seatCount(), views);
        QVERIFY(roomChanges > 0);
        QCOMPARE(t.GetActivePlayerCount(), ownSeat >= 0 ? 3 : 2); // seat 42 is still dropped
        for (const char *id : {"p2", "p9"}) {
            const int view = t.GetPlayerIndexByPlayerId(QString::fromLatin1(id));
            QVERIFY(view >= 0);
            // The id is compared through std::string because comparing two char pointers would
            // compare addresses, not text.
            QCOMPARE(t.ServerSeatForView(view), id == std::string("p2") ? 0 : farSeat);
            QVERIFY(t.GamePlayers()[std::size_t(view)]->activeSelf());
        }
        // The button check below is for watchers; a seated player only needs to be at view 0 in
        // the widened table.
        if (ownSeat >= 0) {
            QCOMPARE(t.GetOwnPlayer(), &f.seat(0));
            return;
        }
        for (int v = 0; v < t.seatCount(); ++v) {
            const bool empty = !t.GamePlayers()[std::size_t(v)]->activeSelf();
            // Being empty is not enough for a button. In a room of 6 widened to 8 views, view 2
            // shows server seat 6: it is empty, yet no seat of the room, so nothing is offered
            // there.
            QCOMPARE(t.Seats()[std::size_t(v)]->activeSelf(), empty && t.ServerSeatForView(v) < maxPlayers);
        }
    }

    // The flags count only while the status is Playing, and folded wins over all-in. An unknown
    // status becomes None, but its text is kept as the server sent it.
    void placingSetsStatusFromTheFlags_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("allIn");
        QTest::addColumn<bool>("folded");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QString>("expectedText");
        QTest::newRow("playing") << "Playing" << false << false << int(PlayerStatus::Playing) << "Playing";
        QTest::newRow("all-in") << "Playing" << true << false << int(PlayerStatus::Allin) << "Allin";
        QTest::newRow("all-in and folded") << "Playing" << true << true << int(PlayerStatus::Fold) << "Fold";
        QTest::newRow("waiting keeps the flags off") << "Waiting" << true << true << int(PlayerStatus::Waiting)
                                                     << "Waiting";
        QTest::newRow("unknown status") << "Sleeping" << false << false << int(PlayerStatus::None) << "Sleeping";
    }

    // Status and text are checked separately, because a flag must change both: "Playing" with
    // allIn set ends as Allin in the value and in the text.
    void placingSetsStatusFromTheFlags()
    {
        QFETCH(QString, status);
        QFETCH(bool, allIn);
        QFETCH(bool, folded);
        QFETCH(int, expected);
        QFETCH(QString, expectedText);
        TableFixture f;
        f.openTable();
        f.answerSubscription();
        net::Json p = TableFixture::player("p2", 2, 500, status.toStdString());
        p["allIn"] = allIn;
        p["folded"] = folded;
        f.pushPlayers(net::Json::array({p}));
        PokerPlayer *seat = f.table().GetPlayerById(QStringLiteral("p2"));
        QVERIFY(seat);
        QCOMPARE(int(seat->status()), expected);
        QCOMPARE(seat->playerInfo.status, expectedText);
    }

    void placingFillsTheSeat()
    {
        TableFixture f;
        f.openTable();
        f.answerSubscription();
        net::Json p = TableFixture::player("p2", 2, 1234.5);
        p["username"] = "averyveryverylongname";
        p["betAmount"] = 40;
        // The second argument names the dealer, which is why the dealer mark is expected on this
        // seat.
        f.pushPlayers(net::Json::array({p}), "p2");
        PokerPlayer *seat = f.table().GetPlayerById(QStringLiteral("p2"));
        QVERIFY(seat);
        QCOMPARE(seat->txtUsername()->text(), Utility::GetShortenName(QStringLiteral("averyveryverylongname")));
        QCOMPARE(seat->BuyInAmount(), 1234.5);
        QCOMPARE(seat->BetAmount(), 40.0);
        QVERIFY(seat->Dealer()->activeSelf());
        // The card button belongs to the own player; theOwnEntrySeatsThePlayer checks the opposite
        // case at view 0.
        QVERIFY(!seat->Bigcardbutton()->interactable());
        // A watcher sees a free-seat button on every empty view, none on the taken one.
        const int view = f.table().GetPlayerIndexByPlayerId(QStringLiteral("p2"));
        // For a watcher of nine seats, p2 at server seat 2 is drawn at view (0 - 2 + 9) mod 9 = 7,
        // so that is the one view without a button.
        for (int i = 0; i < f.table().seatCount(); ++i)
            QCOMPARE(f.table().Seats()[std::size_t(i)]->activeSelf(), i != view);
    }

    // A list can dim a seat but not undim it: the second list says the player is no longer away,
    // and the opacity still stays at 0.4.
    void anAwaySeatStaysDimmedUntilTheAwayEvent()
    {
        TableFixture f;
        f.openTable();
        f.answerSubscription();
        net::Json p = TableFixture::player("p2", 2);
        p["idealPlayer"] = true;
        f.pushPlayers(net::Json::array({p}));
        PokerPlayer *seat = f.table().GetPlayerById(QStringLiteral("p2"));
        QCOMPARE(seat->opacityGroup(), 0.4);
        p["idealPlayer"] = false;
        f.pushPlayers(net::Json::array({p}));
        QCOMPARE(seat->opacityGroup(), 0.4);
    }

    // Finding p1 in a list is enough to seat the player; no join request is sent in this test. The
    // table then turns so that server seat 4 is at view 0, and the controls of a seated player
    // replace the free-seat buttons.
    void theOwnEntrySeatsThePlayer()
    {
        TableFixture f;
        f.openTable();
        f.answerSubscription();
        f.pushPlayers(net::Json::array({TableFixture::player("p2", 1), TableFixture::player("p1", 4)}));
        GamePanel &t = f.table();
        QVERIFY(t.HasJoinedRoom());
        QCOMPARE(t.ownPlayerSeatIndex(), 4);
        QCOMPARE(t.GetOwnPlayer(), &f.seat(0));
        QVERIFY(f.seat(0).Bigcardbutton()->interactable());
        QVERIFY(t.btnRebuyin()->activeSelf());
        QVERIFY(!t.btnIAmBack()->activeSelf());
        QVERIFY(t.preBetButtonsPanel()->toggleSitOutNextHand()->activeSelf());
        for (ui::Button *b : t.Seats())
            QVERIFY(!b->activeSelf());
        // The dump covers the whole table node, so a change to anything it prints, not just to the
        // seats, will make this comparison fail.
        HOLDEM_COMPARE_GOLDEN(ui::DumpNodeText(&t), "table/after_player_list.json");
    }

    // The away flag on the own entry swaps the controls: the button for coming back appears and
    // the sit-out toggle, shown for a present player, is hidden.
    void anAwayOwnEntryShowsIAmBackAndHidesThePanels()
    {
        TableFixture f;
        f.openTable();
        f.answerSubscription();
        net::Json p = TableFixture::player("p1", 0);
        p["idealPlayer"] = true;
        f.pushPlayers(net::Json::array({p}));
        QVERIFY(f.table().btnIAmBack()->activeSelf());
        QVERIFY(!f.table().preBetButtonsPanel()->toggleSitOutNextHand()->activeSelf());
    }

    // A list for another room, or one whose playerInfo is no list, is dropped whole. A single
    // entry with an impossible seat is dropped alone, and the rest of its list is still placed,
    // hence the final count of 1.
    void listsForOtherRoomsOrUnreadableAreDropped()
    {
        TableFixture f;
        f.openTable();
        f.answerSubscription();
        f.pushPlayers(net::Json::array({TableFixture::player("p2", 1)}), "", "r9");
        QCOMPARE(f.table().GetActivePlayerCount(), 0);
        f.server().push(TableFixture::Nsp, "playerInfoList", net::Json::array({{{"playerInfo", "nope"}}}));
        QCOMPARE(f.table().GetActivePlayerCount(), 0);
        net::Json badSeat = TableFixture::player("p3", 42);
        f.pushPlayers(net::Json::array({badSeat, TableFixture::player("p4", 2)}));
        QCOMPARE(f.table().GetActivePlayerCount(), 1);
    }

    void tappingASeat_data()
    {
        QTest::addColumn<double>("balance");
        QTest::addColumn<double>("oldBuyIn");
        QTest::addColumn<int>("seated");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("join");
        QTest::addColumn<bool>("panel");
        QTest::newRow("buy-in panel") << 5000.0 << 0.0 << 1 << "" << false << true;
        QTest::newRow("earlier stack: joins at once") << 5000.0 << 350.0 << 1 << "" << true << false;
        QTest::newRow("not enough chips") << 100.0 << 0.0 << 1
                                          << "You do not have enough chips to play in this table." << false << false;
        // The balance is checked before the earlier stack: with 100 chips the tap is refused even
        // though a stack of 350 would otherwise join at once.
        QTest::newRow("not enough chips with an earlier stack")
            << 100.0 << 350.0 << 1 << "You do not have enough chips to play in this table." << false << false;
        QTest::newRow("full table") << 5000.0 << 0.0 << 9 << "Maximum 9 players are allowed to play on this table"
                                    << false << false;
    }

    // One tap has three possible outcomes: a message, a join request or the buy-in panel. Each row
    // expects exactly one of them and checks that the other two stay away.
    void tappingASeat()
    {
        QFETCH(double, balance);
        QFETCH(double, oldBuyIn);
        QFETCH(int, seated);
        QFETCH(QString, message);
        QFETCH(bool, join);
        QFETCH(bool, panel);
        TableFixture f;
        f.openTable();
        net::Json h = TableFixture::history();
        // The earlier stack reaches the table with the subscription's answer, so it has to be set
        // before that answer is given.
        h["oldPlayerBuyIn"] = oldBuyIn;
        f.answerSubscription(h);
        f.ui->assetOfGame.SavedLoginData.chips = balance;
        net::Json players = net::Json::array();
        // Players fill seats 1 to 8 first and the ninth goes to seat 0. Seat 0, the one tapped, is
        // thus free with one player and taken only in the full-table row.
        for (int i = 0; i < seated; ++i)
            players.push_back(TableFixture::player("q" + std::to_string(i), i + 1 < 9 ? i + 1 : 0));
        f.pushPlayers(players);
        // Called directly because a full table shows no button to click. For a watcher, 0 is both
        // the view and the server seat, so this row does not tell the two apart;
        // freeSeatButtonsPassTheSeatTheyShow does.
        f.table().OnSeatButtonTap(0);
        // Checked before the join is answered, since the failing answer below shows a message of
        // its own.
        QCOMPARE(f.messageShown(), !message.isEmpty());
        if (!message.isEmpty())
            QCOMPARE(f.message(), message);
        QCOMPARE(f.count("JoinRoom"), join ? 1u : 0u);
        if (join) {
            // The comparison is of text, so it also fixes the order of the keys and the form of
            // chips: a string without decimals, although the stack is a double.
            QCOMPARE(f.lastJson("JoinRoom"), std::string(R"({"roomId":"r1","playerId":"p1","chips":"350","seatIndex":0})"));
            QVERIFY(f.loaderShown());
            // A refused join must take the loader down again and show the server's own message;
            // the buy-in panel stays closed even then.
            QVERIFY(f.answer("JoinRoom", {{"status", "fail"}, {"message", "Seat taken"}}));
            QVERIFY(!f.loaderShown());
            QCOMPARE(f.message(), QStringLiteral("Seat taken"));
        }
        QCOMPARE(f.table().BuyInAmountPanel()->activeSelf(), panel);
    }

    // A maxBuyIn of 0 means no upper limit, not a limit of nothing: the slider ends at the balance
    // of 3000 and still starts at the minimum of 200.
    void aRoomWithoutMaximumOffersTheWholeBalance()
    {
        TableFixture f;
        f.roomRecord.maxBuyIn = 0;
        f.openTable();
        f.answerSubscription();
        f.ui->assetOfGame.SavedLoginData.chips = 3000;
        f.pushPlayers(net::Json::array());
        f.table().Seats()[4]->click();
        BuyinPanel *panel = f.table().BuyInAmountPanel();
        QVERIFY(panel->activeSelf());
        // The expected values are floats because QCOMPARE needs both sides to have the same type.
        QCOMPARE(panel->buyinSlider()->minValue(), 200.0f);
        QCOMPARE(panel->buyinSlider()->maxValue(), 3000.0f);
    }

    void freeSeatButtonsPassTheSeatTheyShow()
    {
        TableFixture f;
        f.openTable();
        net::Json h = TableFixture::history();
        // With an earlier stack a click joins at once, so the seat number can be read from the
        // request without going through the buy-in panel.
        h["oldPlayerBuyIn"] = 300;
        f.answerSubscription(h);
        f.ui->assetOfGame.SavedLoginData.chips = 5000;
        f.pushPlayers(net::Json::array());
        f.table().Seats()[2]->click(); // a watcher: view 2 shows server seat 7
        QCOMPARE(f.lastJson("JoinRoom"), std::string(R"({"roomId":"r1","playerId":"p1","chips":"300","seatIndex":7})"));
    }

    // A departure without a roomId is accepted, but one that carries a roomId must name this room,
    // and an empty one does not. Only the own player's stack goes back to the balance.
    void playersLeaving()
    {
        TableFixture f;
        f.openTable();
        f.answerSubscription();
        f.ui->assetOfGame.SavedLoginData.chips = 1000;
        f.pushPlayers(net::Json::array({TableFixture::player("p1", 0, 400), TableFixture::player("p2", 3)}));
        // Another room's departure and a loose object with a different id are dropped.
        f.server().push(TableFixture::Nsp, "PlayerLeft", net::Json::array({{{"roomId", "r9"}, {"playerId", "p2"}}}));
        f.server().push(TableFixture::Nsp, "PlayerLeft", net::Json::array({{{"roomId", ""}, {"playerId", "p2"}}}));
        QVERIFY(f.table().GetPlayerById(QStringLiteral("p2")));
        f.server().push(TableFixture::Nsp, "PlayerLeft", net::Json::array({{{"playerId", "p2"}}}));
        QVERIFY(!f.table().GetPlayerById(QStringLiteral("p2")));
        QCOMPARE(f.table().GetActivePlayerCount(), 1);

        f.server().push(TableFixture::Nsp, "PlayerLeft", net::Json::array({{{"roomId", "r1"}, {"playerId", "p1"}}}));
        // The balance of 1000 plus p1's stack of 400. The exact sum also shows that nothing was
        // credited when p2 left.
        QCOMPARE(f.ui->assetOfGame.SavedLoginData.chips, 1400.0);
        QVERIFY(!f.table().HasJoinedRoom());
        QVERIFY(!f.table().btnRebuyin()->activeSelf());
        QCOMPARE(f.table().GetActivePlayerCount(), 0);
        // With both players gone, the table is an empty one being watched, so every view offers
        // its seat again.
        for (ui::Button *b : f.table().Seats())
            QVERIFY(b->activeSelf());
        // Removing the same player again credits nothing.
        f.table().RemovePlayer(QStringLiteral("p1"));
        QCOMPARE(f.ui->assetOfGame.SavedLoginData.chips, 1400.0);
    }
};

// Runs with a QCoreApplication and no GUI application, so the tests need no display. The moc file
// is included below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestGameSeating)
#include "tst_game_seating.moc"
