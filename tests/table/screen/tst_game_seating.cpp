// Seating at the table screen: the seat rotation, placing players from the
// player list, taking a seat, players leaving.

#include <QTest>

#include "BuyinPanel.h"
#include "support/GoldenFile.h"
#include "PreBetButtonsPanel.h"
#include "TableFixture.h"
#include "UtilityMessagePanel.h"
#include "shell/format/Utility.h"
#include "ui/NodeDump.h"

class TestGameSeating : public QObject {
    Q_OBJECT

private slots:
    void init() { Constants::Poker::ClearTableContext(); }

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
        net::Json players = net::Json::array({TableFixture::player("p9", serverSeat)});
        if (ownSeat >= 0 && ownSeat != serverSeat)
            players.push_back(TableFixture::player("p1", ownSeat));
        if (ownSeat == serverSeat)
            players = net::Json::array({TableFixture::player("p1", ownSeat)});
        f.pushPlayers(players);
        const QString id = ownSeat == serverSeat ? QStringLiteral("p1") : QStringLiteral("p9");
        QCOMPARE(f.table().GetPlayerIndexByPlayerId(id), view);
        QCOMPARE(f.table().GetSeatIndexForPlayer(serverSeat), view);
        QCOMPARE(f.table().ServerSeatForView(view), serverSeat);
    }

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
        f.pushPlayers(net::Json::array({p}), "p2");
        PokerPlayer *seat = f.table().GetPlayerById(QStringLiteral("p2"));
        QVERIFY(seat);
        QCOMPARE(seat->txtUsername()->text(), Utility::GetShortenName(QStringLiteral("averyveryverylongname")));
        QCOMPARE(seat->BuyInAmount(), 1234.5);
        QCOMPARE(seat->BetAmount(), 40.0);
        QVERIFY(seat->Dealer()->activeSelf());
        QVERIFY(!seat->Bigcardbutton()->interactable());
        // A watcher sees a free-seat button on every empty view, none on the taken one.
        const int view = f.table().GetPlayerIndexByPlayerId(QStringLiteral("p2"));
        for (int i = 0; i < f.table().seatCount(); ++i)
            QCOMPARE(f.table().Seats()[std::size_t(i)]->activeSelf(), i != view);
    }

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
        HOLDEM_COMPARE_GOLDEN(ui::DumpNodeText(&t), "table/after_player_list.json");
    }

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
        QTest::newRow("not enough chips with an earlier stack")
            << 100.0 << 350.0 << 1 << "You do not have enough chips to play in this table." << false << false;
        QTest::newRow("full table") << 5000.0 << 0.0 << 9 << "Maximum 9 players are allowed to play on this table"
                                    << false << false;
    }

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
        h["oldPlayerBuyIn"] = oldBuyIn;
        f.answerSubscription(h);
        f.ui->assetOfGame.SavedLoginData.chips = balance;
        net::Json players = net::Json::array();
        for (int i = 0; i < seated; ++i)
            players.push_back(TableFixture::player("q" + std::to_string(i), i + 1 < 9 ? i + 1 : 0));
        f.pushPlayers(players);
        f.table().OnSeatButtonTap(0);
        QCOMPARE(f.messageShown(), !message.isEmpty());
        if (!message.isEmpty())
            QCOMPARE(f.message(), message);
        QCOMPARE(f.count("JoinRoom"), join ? 1u : 0u);
        if (join) {
            QCOMPARE(f.lastJson("JoinRoom"), std::string(R"({"roomId":"r1","playerId":"p1","chips":"350","seatIndex":0})"));
            QVERIFY(f.loaderShown());
            QVERIFY(f.answer("JoinRoom", {{"status", "fail"}, {"message", "Seat taken"}}));
            QVERIFY(!f.loaderShown());
            QCOMPARE(f.message(), QStringLiteral("Seat taken"));
        }
        QCOMPARE(f.table().BuyInAmountPanel()->activeSelf(), panel);
    }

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
        QCOMPARE(panel->buyinSlider()->minValue(), 200.0f);
        QCOMPARE(panel->buyinSlider()->maxValue(), 3000.0f);
    }

    void freeSeatButtonsPassTheSeatTheyShow()
    {
        TableFixture f;
        f.openTable();
        net::Json h = TableFixture::history();
        h["oldPlayerBuyIn"] = 300;
        f.answerSubscription(h);
        f.ui->assetOfGame.SavedLoginData.chips = 5000;
        f.pushPlayers(net::Json::array());
        f.table().Seats()[2]->click(); // a watcher: view 2 shows server seat 7
        QCOMPARE(f.lastJson("JoinRoom"), std::string(R"({"roomId":"r1","playerId":"p1","chips":"300","seatIndex":7})"));
    }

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
        QCOMPARE(f.ui->assetOfGame.SavedLoginData.chips, 1400.0);
        QVERIFY(!f.table().HasJoinedRoom());
        QVERIFY(!f.table().btnRebuyin()->activeSelf());
        QCOMPARE(f.table().GetActivePlayerCount(), 0);
        for (ui::Button *b : f.table().Seats())
            QVERIFY(b->activeSelf());
        // Removing the same player again credits nothing.
        f.table().RemovePlayer(QStringLiteral("p1"));
        QCOMPARE(f.ui->assetOfGame.SavedLoginData.chips, 1400.0);
    }
};

QTEST_GUILESS_MAIN(TestGameSeating)
#include "tst_game_seating.moc"
