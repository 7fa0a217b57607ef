// The end of a hand at the table screen on virtual time: the winnings fly
// from the pot to the winner's stack round the board's cards, the winner's
// seat shows what it won for a few seconds, and the name plates stay
// readable through the showdown.

#include <QTest>

#include "TableFixture.h"
#include "WinnerPlayer.h"
#include "table/seat/WorldPosition.h"

namespace {
net::Json winner(const std::string &id, double amount, double chips, int sidePotIndex = -1)
{
    return {{"playerId", id},         {"amount", amount},          {"chips", chips},
            {"sidePotPlayerIndex", sidePotIndex}, {"winnerSeatIndex", 0}, {"winningType", "Flush"}};
}
} // namespace

class TestGameShowdown : public QObject {
    Q_OBJECT

    // p1 (the player) at server seat 0 and one other player at `otherSeat`.
    static void seatPlayers(TableFixture &f, int otherSeat)
    {
        f.openTable();
        net::Json history = TableFixture::history();
        history["gameHistory"]["cards"] = {"AS", "KD", "7C", "2H", "9S"};
        QVERIFY(f.answerSubscription(history));
        net::Json p2 = TableFixture::player("p2", otherSeat);
        p2["username"] = "LuckyLukeTheSecond";
        f.pushPlayers(net::Json::array({TableFixture::player("p1", 0), p2}));
    }

    static void push(TableFixture &f, const char *event, const net::Json &payload)
    {
        f.server().push(TableFixture::Nsp, event, net::Json::array({payload}));
    }

private slots:
    void init() { Constants::Poker::ClearTableContext(); }

    // Every seat view of a full and of a heads-up table: the chips never
    // fly over the board's cards, and they end on the stack.
    void winningsGoRoundTheBoard_data()
    {
        QTest::addColumn<int>("seats");
        QTest::addColumn<int>("otherSeat");
        for (int seat = 0; seat < 9; ++seat)
            QTest::addRow("nine seats, seat %d", seat) << 9 << seat;
        QTest::newRow("heads-up, the player") << 2 << 0;
        QTest::newRow("heads-up, the other") << 2 << 1;
    }

    void winningsGoRoundTheBoard()
    {
        QFETCH(int, seats);
        QFETCH(int, otherSeat);
        TableFixture f(seats);
        seatPlayers(f, otherSeat == 0 ? 1 : otherSeat);
        const char *who = otherSeat == 0 ? "p1" : "p2";
        GamePanel &t = f.table();
        t.setSidePotAmountNew(net::DecodeRecord<PlayerSidePot>(net::Json{{"sidePot", net::Json::array()},
                                                                          {"mainPot", 300}}).value());
        push(f, "GameFinished", {{"winners", {winner(who, 300, 800)}}, {"roomId", "r1"}});
        f.clock.advance(GamePanel::WinnerStartDelay + 0.001);
        ui::Node *chips = nullptr;
        ui::Node *container = t.cardsParentForInstantiatedCards();
        for (int i = 0; i < container->childCount(); ++i)
            if (container->childAt(i)->name() == GamePanel::WinnerChipsName)
                chips = container->childAt(i);
        QVERIFY(chips);
        // The cards themselves, without the clearance.
        const QRectF cards = t.BoardArea().adjusted(GamePanel::WinningsClearance, GamePanel::WinningsClearance,
                                                             -GamePanel::WinningsClearance, -GamePanel::WinningsClearance);
        QList<QPointF> positions{seat::WorldPosition(chips)};
        connect(chips, &ui::Node::positionChanged, this, [&] { positions.append(seat::WorldPosition(chips)); });
        f.clock.advance(0.6);
        QVERIFY(positions.size() > 10);
        for (const QPointF &at : positions)
            QVERIFY2(!cards.contains(at), qPrintable(QStringLiteral("(%1, %2)").arg(at.x()).arg(at.y())));
        const QPointF stack = seat::WorldPosition(t.GetPlayerById(QString::fromLatin1(who))->txtChips());
        QCOMPARE(positions.last(), stack);
        QCOMPARE(positions.first(), seat::WorldPosition(t.txtPotAmount()));
    }

    void aStraightWayStaysStraight()
    {
        const QRectF board(400, 350, 480, 110);
        // From above the board to a point beside it: nothing to go round.
        const QPointF from(640, 300);
        const QPointF to = from + QPointF(300, -40);
        QCOMPARE(GamePanel::WinningsPath(from, to, board), (std::vector<QPointF>{from, to}));
        // Straight down through the board: round one side of it, by two corners.
        const std::vector<QPointF> round = GamePanel::WinningsPath(from, QPointF(640, 640), board);
        QCOMPARE(round.size(), std::size_t(4));
        // From inside the board there is nothing to go round.
        QCOMPARE(GamePanel::WinningsPath(board.center(), to, board).size(), std::size_t(2));
    }

    void theWinnersSeatShowsTheAmountWon_data()
    {
        QTest::addColumn<QByteArray>("winners");
        QTest::addColumn<QString>("p2Text");
        QTest::addColumn<QString>("p1Text");
        QTest::newRow("one pot") << QByteArray(R"([{"playerId":"p2","amount":12.5,"chips":512.5,"sidePotPlayerIndex":-1}])")
                                 << "+12.50" << "";
        QTest::newRow("two pots, one player")
            << QByteArray(R"([{"playerId":"p2","amount":200,"chips":700,"sidePotPlayerIndex":-1,"winningType":"Set"},
                             {"playerId":"p2","amount":1000,"chips":1700,"sidePotPlayerIndex":-1}])")
            << "+1,200.00" << "";
        QTest::newRow("a split pot")
            << QByteArray(R"([{"playerId":"p2","amount":150,"chips":650,"sidePotPlayerIndex":-1},
                             {"playerId":"p1","amount":150,"chips":650,"sidePotPlayerIndex":-1}])")
            << "+150.00" << "+150.00";
    }

    void theWinnersSeatShowsTheAmountWon()
    {
        QFETCH(QByteArray, winners);
        QFETCH(QString, p2Text);
        QFETCH(QString, p1Text);
        TableFixture f;
        seatPlayers(f, 4);
        GamePanel &t = f.table();
        PokerPlayer &p1 = *t.GetPlayerById(QStringLiteral("p1"));
        PokerPlayer &p2 = *t.GetPlayerById(QStringLiteral("p2"));
        t.setSidePotAmountNew(net::DecodeRecord<PlayerSidePot>(net::Json{{"sidePot", net::Json::array()},
                                                                          {"mainPot", 1200}}).value());
        // The last actions of the hand put labels on the plates.
        p1.PlayerActionAnimation(QStringLiteral("CHECK"));
        p2.PlayerActionAnimation(QStringLiteral("CALL"));
        push(f, "GameFinishedPlayersCards",
             {{"playersCards", {{{"playerId", "p1"}, {"cards", {"AH", "KH"}}}, {{"playerId", "p2"}, {"cards", {"QH", "QD"}}}}},
              {"roomId", "r1"}});
        push(f, "GameFinished", {{"winners", net::Json::parse(winners.toStdString())}, {"roomId", "r1"}});
        QVERIFY(p2.wonText().isEmpty()); // not before the chips land
        for (double at = 0; at < 2.0; at += 0.1) {
            f.clock.advance(0.1);
            for (PokerPlayer *seat : {&p1, &p2})
                QVERIFY2(seat->txtUsername()->activeInHierarchy() || seat->PlayerActionStatus()->activeInHierarchy(),
                         qPrintable(seat->PlayerId() + QStringLiteral(" blank at %1 s").arg(at)));
        }
        QCOMPARE(p2.wonText(), p2Text);
        QCOMPARE(p1.wonText(), p1Text);
        QVERIFY(p2.txtUsername()->activeInHierarchy());
        QCOMPARE(p2.fullName(), QStringLiteral("LuckyLukeTheSecond"));
        f.clock.advance(GamePanel::WinnerAmountSeconds);
        QVERIFY(p2.wonText().isEmpty()); // a few seconds only
        QVERIFY(p1.wonText().isEmpty());
    }

    void theNextHandClearsTheAmountWon()
    {
        TableFixture f;
        seatPlayers(f, 4);
        PokerPlayer &p2 = *f.table().GetPlayerById(QStringLiteral("p2"));
        f.table().setSidePotAmountNew(net::DecodeRecord<PlayerSidePot>(net::Json{{"sidePot", net::Json::array()},
                                                                                  {"mainPot", 300}}).value());
        push(f, "GameFinished", {{"winners", {winner("p2", 300, 800)}}, {"roomId", "r1"}});
        f.clock.advance(1.0);
        QCOMPARE(p2.wonText(), QStringLiteral("+300.00"));
        push(f, "ResetGame", {{"roomId", "r1"}});
        QVERIFY(p2.wonText().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestGameShowdown)
#include "tst_game_showdown.moc"
