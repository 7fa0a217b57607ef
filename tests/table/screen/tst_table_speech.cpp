// What the table says to a screen reader: the announcements of the own turn,
// the others' actions and the winners (fed by the table's events), the seat's
// spoken text with the whole name, and the spoken names of cards.

#include <QSignalSpy>
#include <QTest>

#include "Announcer.h"
#include "PokerCard.h"
#include "SeatSpeech.h"
#include "TableAnnouncer.h"
#include "TableFixture.h"

namespace {
// Drives a seated three-player table with server events and compares what is said with literal
// sentences. buttons() and action() build the payloads, and SpeechFixture pushes them through
// tick() and act() to the table, whose Announcer keeps the latest text and a serial. Tests read
// text() for the wording and count signals or serial steps to see how often something was said.
// The seat tests bind a SeatSpeech to a PokerPlayer and watch its text follow the same events; the
// card tests need no table. A fixture is local to its test, so text and serial start afresh.
net::Json buttons(double callAmount)
{
    return {{"allIn", true},  {"check", callAmount == 0}, {"call", callAmount > 0}, {"raise", true},
            {"bet", false},   {"minRaise", 40},           {"maxRaise", 500},        {"callAmount", callAmount},
            {"allInAmount", 500}, {"betAmount", 0}};
}

// The stack left after the action travels beside the action record as playerBuyIn. The default
// fits p2 calling 2 from a stack of 48.5: 48.5 - 2 = 46.5.
net::Json action(const std::string &playerId, int act, double betAmount, bool hasRaised, double stackAfter = 46.5)
{
    return {{"action",
             {{"roomId", TableFixture::RoomId}, {"playerId", playerId}, {"betAmount", betAmount}, {"action", act},
              {"hasRaised", hasRaised}, {"gameRound", "Flop"}}},
            {"playerBuyIn", stackAfter},
            {"totalTablePotAmount", 300},
            {"players", net::Json::array()},
            {"roomId", TableFixture::RoomId}};
}

const std::string LongName = "LuckyLuke42TheRiverKing";
} // namespace

// A seated table: p1 (the player), p2 with a long name and p3.
struct SpeechFixture : TableFixture {
    SpeechFixture()
    {
        // The player list is pushed last, onto a table that is already open and subscribed. Tests
        // rely on the seats being filled when the constructor returns.
        openTable();
        answerSubscription();
        net::Json p2 = player("p2", 1, 48.5);
        // The name is replaced before the push, so it reaches the seat the way a server name does.
        // It must stay too long for the name plate, because a seat test checks that the plate text
        // differs from it.
        p2["username"] = LongName;
        pushPlayers(net::Json::array({player("p1", 0), p2, player("p3", 2)}));
    }
    // Sends one timer tick of a turn, with the button state repeated in it. The result is the
    // number of handlers the push reached, as in act().
    int tick(const std::string &playerId, double callAmount, double timer = 10)
    {
        return server().push(Nsp, "OnTurnTimer",
                             net::Json::array({{{"playerId", playerId}, {"timer", timer}, {"maxTimer", 10},
                                                {"roomId", RoomId}, {"buttonAction", buttons(callAmount)}}}));
    }
    int act(const net::Json &record) { return server().push(Nsp, "PlayerAction", net::Json::array({record})); }
    Announcer &announcer() { return *table().announcer(); }
    // Needs p2 to be seated, which the constructor ensures, since the lookup result is
    // dereferenced directly.
    PokerPlayer &p2() { return *table().GetPlayerById(QStringLiteral("p2")); }
};

class TestTableSpeech : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each data row too, so table context set by one row does not reach
    // the next.
    void init() { Constants::Poker::ClearTableContext(); }

    void theOwnTurnIsToldOncePerTurn_data()
    {
        QTest::addColumn<double>("callAmount");
        QTest::addColumn<QString>("said");
        QTest::newRow("a call to make") << 2.0 << "Your turn. To call 2.00";
        QTest::newRow("nothing to call") << 0.0 << "Your turn. You can check";
    }

    void theOwnTurnIsToldOncePerTurn()
    {
        QFETCH(double, callAmount);
        QFETCH(QString, said);
        SpeechFixture f;
        QSignalSpy told(&f.announcer(), &Announcer::announced);
        f.tick("p2", 20);
        QCOMPARE(told.count(), 0); // another player's turn is not told
        // The timer takes the values 10, 9, 8 and 7: four ticks of the same turn, of which one may
        // be spoken.
        for (int timer = 10; timer > 6; --timer)
            f.tick("p1", callAmount, timer);
        QCOMPARE(told.count(), 1);
        QCOMPARE(f.announcer().text(), said);
        // After an action the next own turn is told again.
        f.act(action("p3", 2, 0, false));
        // The action of p3 is the second announcement and this tick the third. It also ends the
        // previous turn, so the same player's tick counts as a new turn.
        f.tick("p1", callAmount);
        // The spy was attached after the fixture was built, so equal numbers also show that
        // opening and seating the table announced nothing.
        QCOMPARE(f.announcer().serial(), told.count());
        QCOMPARE(told.count(), 3);
    }

    void othersActionsAreTold_data()
    {
        QTest::addColumn<QByteArray>("playerId");
        QTest::addColumn<int>("act");
        QTest::addColumn<double>("amount");
        QTest::addColumn<bool>("raised");
        QTest::addColumn<QString>("said");
        const QString name = QString::fromStdString(LongName);
        QTest::newRow("check") << QByteArray("p2") << 2 << 0.0 << false << name + " checks";
        // Code 4 with an amount of 0 is spoken as a check, so no "calls 0.00" is heard.
        QTest::newRow("call of nothing") << QByteArray("p2") << 4 << 0.0 << false << name + " checks";
        QTest::newRow("call") << QByteArray("p2") << 4 << 2.0 << false << name + " calls 2.00";
        // Code 3 stands for both a bet and a raise, and hasRaised picks the wording: false with 4
        // gives "bets 4.00", true with 6 gives "raises to 6.00".
        QTest::newRow("bet") << QByteArray("p2") << 3 << 4.0 << false << name + " bets 4.00";
        QTest::newRow("raise") << QByteArray("p2") << 3 << 6.0 << true << name + " raises to 6.00";
        QTest::newRow("fold") << QByteArray("p2") << 6 << 0.0 << false << name + " folds";
        QTest::newRow("all in") << QByteArray("p2") << 8 << 48.5 << false << name + " is all in with 48.50";
        QTest::newRow("small blind") << QByteArray("p2") << 0 << 1.0 << false << name + " posts the small blind 1.00";
        // An empty expected text marks a row that must stay silent. From here on that is due to
        // the action code, to the actor being the player, or to an id with no seat.
        QTest::newRow("time-out") << QByteArray("p2") << 7 << 0.0 << false << QString();
        QTest::newRow("an action that names nothing") << QByteArray("p2") << 5 << 2.0 << false << QString();
        QTest::newRow("the own action") << QByteArray("p1") << 4 << 2.0 << false << QString();
        QTest::newRow("nobody at the table") << QByteArray("ghost") << 4 << 2.0 << false << QString();
    }

    void othersActionsAreTold()
    {
        QFETCH(QByteArray, playerId);
        QFETCH(int, act);
        QFETCH(double, amount);
        QFETCH(bool, raised);
        QFETCH(QString, said);
        SpeechFixture f;
        QSignalSpy told(&f.announcer(), &Announcer::announced);
        // One handler is reached in the silent rows as well, so their silence is a decision made
        // on the event and not a push that went nowhere.
        QCOMPARE(f.act(action(playerId.toStdString(), act, amount, raised)), 1);
        QCOMPARE(told.count(), said.isEmpty() ? 0 : 1);
        QCOMPARE(f.announcer().text(), said);
    }

    void theSameActionTwiceIsTwoAnnouncements()
    {
        SpeechFixture f;
        f.act(action("p2", 2, 0, false));
        // Both texts are equal, so the text alone cannot show that something new was said. The
        // serial can, because it grows by one per announcement.
        const int first = f.announcer().serial();
        f.act(action("p2", 2, 0, false));
        QCOMPARE(f.announcer().serial(), first + 1);
    }

    void winnersAreTold_data()
    {
        QTest::addColumn<QByteArray>("winners");
        QTest::addColumn<QString>("said");
        const QString name = QString::fromStdString(LongName);
        QTest::newRow("one pot")
            << QByteArray(R"([{"playerId":"p2","amount":12.5,"chips":61,"winningType":"Flush","sidePotPlayerIndex":-1}])")
            << name + " wins 12.50 with a flush";
        // "Two pair" takes no article, unlike "a flush" or "a straight".
        QTest::newRow("a hand named by a count")
            << QByteArray(R"([{"playerId":"p2","amount":8,"chips":56,"winningType":"Two Pair","sidePotPlayerIndex":-1}])")
            << name + " wins 8.00 with two pair";
        QTest::newRow("uncontested")
            << QByteArray(R"([{"playerId":"p2","amount":3,"chips":51,"winningType":"","sidePotPlayerIndex":-1}])")
            << name + " wins 3.00";
        // Winners are joined into one announcement with a full stop and a space between them and
        // none at the end. Separate announcements would leave only the last winner in text().
        QTest::newRow("a split pot")
            << QByteArray(R"([{"playerId":"p2","amount":5,"chips":53,"winningType":"Straight","sidePotPlayerIndex":-1},)"
                          R"({"playerId":"p3","amount":5,"chips":505,"winningType":"Straight","sidePotPlayerIndex":-1}])")
            << name + " wins 5.00 with a straight. player_p3 wins 5.00 with a straight";
        // p9 has no seat to take a name from, so playerName from the record is used. The rows with
        // seated winners send no playerName and get the seat's name.
        QTest::newRow("a winner no longer seated, by the record's name")
            << QByteArray(R"([{"playerId":"p9","playerName":"Gone","amount":4,"chips":4,"winningType":"Pair","sidePotPlayerIndex":-1}])")
            << "Gone wins 4.00 with a pair";
        QTest::newRow("no winners") << QByteArray("[]") << QString();
    }

    void winnersAreTold()
    {
        QFETCH(QByteArray, winners);
        QFETCH(QString, said);
        SpeechFixture f;
        const net::Json record = {{"winners", net::Json::parse(winners.toStdString())}, {"roomId", TableFixture::RoomId}};
        f.server().push(TableFixture::Nsp, "GameFinished", net::Json::array({record}));
        QCOMPARE(f.announcer().text(), said);
    }

    void aHiddenTableSaysNothing()
    {
        SpeechFixture f;
        // The screen is closed before the spy is attached, so only the fold that follows can be
        // counted.
        MyExtension::Close(f.ui->GameScreeen);
        QSignalSpy told(&f.announcer(), &Announcer::announced);
        f.act(action("p2", 6, 0, false));
        QCOMPARE(told.count(), 0);
    }

    // --- the seat's spoken text ------------------------------------------------

    void aSeatSaysItsWholeNameStackBetAndState()
    {
        SpeechFixture f;
        SeatSpeech speech;
        speech.setSeat(&f.p2());
        QSignalSpy changed(&speech, &SeatSpeech::textChanged);
        const QString name = QString::fromStdString(LongName);
        QVERIFY(f.p2().txtUsername()->text() != name); // the plate shortens it
        QCOMPARE(speech.text(), name + ", 48.50 chips");
        // The new stack of 46.50 comes from the default playerBuyIn of action(), and the bet of
        // 2.00 from its betAmount.
        f.act(action("p2", 4, 2, false));
        QVERIFY(changed.count() > 0);
        QCOMPARE(speech.text(), name + ", 46.50 chips, bet 2.00");
        // The fold carries an amount of 0, yet the 2.00 already bet stays in the text. Folding
        // adds a state and does not take the bet back.
        f.act(action("p2", 6, 0, false));
        QCOMPARE(speech.text(), name + ", 46.50 chips, bet 2.00, folded");
    }

    void aSeatSaysTheWholeNameItCarries()
    {
        SpeechFixture f;
        SeatSpeech speech;
        speech.setSeat(&f.p2());
        QSignalSpy changed(&speech, &SeatSpeech::textChanged);
        // Setting the name must signal exactly once, and the text must be rebuilt from the new
        // name while the stack stays.
        f.p2().setFullName(QStringLiteral("Renamed Player"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(speech.text(), QStringLiteral("Renamed Player, 48.50 chips"));
    }

    void composedSeatTexts_data()
    {
        QTest::addColumn<QString>("chips");
        QTest::addColumn<double>("bet");
        // The status travels as an int column and is cast back to PlayerStatus for the call.
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("away");
        QTest::addColumn<bool>("dealer");
        QTest::addColumn<QString>("said");
        QTest::newRow("playing") << "500.00" << 0.0 << int(PlayerStatus::Playing) << false << false << "Ann, 500.00 chips";
        // The parts keep a fixed order: name, chips, bet, state, then the dealer mark. A bet of 0
        // is left out, as the other rows show, and Playing adds no word.
        QTest::newRow("all in, dealer") << "0.00" << 30.0 << int(PlayerStatus::Allin) << false << true
                                        << "Ann, 0.00 chips, bet 30.00, all in, dealer";
        QTest::newRow("waiting, away") << "20.00" << 0.0 << int(PlayerStatus::Waiting) << true << false
                                       << "Ann, 20.00 chips, waiting for the next hand, away";
    }

    void composedSeatTexts()
    {
        QFETCH(QString, chips);
        QFETCH(double, bet);
        QFETCH(int, status);
        QFETCH(bool, away);
        QFETCH(bool, dealer);
        QFETCH(QString, said);
        QCOMPARE(SeatSpeech::Compose(QStringLiteral("Ann"), chips, bet, PlayerStatus(status), away, dealer), said);
    }

    void anEmptySeatSaysNothing()
    {
        SpeechFixture f;
        SeatSpeech speech;
        QVERIFY(speech.text().isEmpty());
        // Players sit at 0, 1 and 2, so seat 5 has nobody in it. Being bound to such a seat must
        // read the same as having no seat.
        speech.setSeat(&f.seat(5));
        QVERIFY(speech.text().isEmpty());
    }

    // --- cards ------------------------------------------------------------------

    void cardsSayRankAndSuit_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("said");
        QTest::newRow("ace of spades") << "AS" << "Ace of spades";
        QTest::newRow("ten of diamonds") << "TD" << "Ten of diamonds";
        QTest::newRow("two of hearts") << "2H" << "Two of hearts";
        QTest::newRow("king of clubs, lower case") << "kc" << "King of clubs";
        QTest::newRow("face down") << "BC" << "Face-down card";
    }

    void cardsSayRankAndSuit()
    {
        QFETCH(QString, code);
        QFETCH(QString, said);
        // Declared before the card, so it is destroyed after it.
        timing::VirtualScheduler sched;
        PokerCard card;
        QCOMPARE(card.spokenName(), QStringLiteral("Face-down card")); // a new card shows its back
        QSignalSpy changed(&card, &PokerCard::spokenNameChanged);
        card.DisplayCardWithoutAnimation(code);
        QCOMPARE(card.spokenName(), said);
        // A new card already reads as face down, so showing the back again must not signal a
        // change, while a real card code must.
        QCOMPARE(changed.count() > 0, said != QStringLiteral("Face-down card"));
    }

    void picturesThatAreNoCardSayNothing_data()
    {
        QTest::addColumn<QString>("sprite");
        QTest::newRow("empty") << "";
        // This one has the card prefix but no valid rank and suit, so the prefix alone must not be
        // enough to produce a name.
        QTest::newRow("not a card") << "card/ZZ";
        QTest::newRow("another picture") << "table/felt-green";
    }

    void picturesThatAreNoCardSayNothing()
    {
        QFETCH(QString, sprite);
        QVERIFY(PokerCard::SpokenName(sprite).isEmpty());
    }
};

// Runs the tests on a core application without a GUI. The moc include below is needed because the
// Q_OBJECT class lives in a .cpp file.
QTEST_GUILESS_MAIN(TestTableSpeech)
#include "tst_table_speech.moc"
