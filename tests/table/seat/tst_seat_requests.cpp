// The seat's two taps against the fake server: the player's own folded
// cards (avatar) and the big cards (button), with every kind of answer.

#include <QTest>

#include "Loader.h"
#include "SeatFixture.h"
#include "UtilityMessagePanel.h"

using net::Json;

// Drives a seated player's requests and plays the server's part by hand. A tap or call makes the
// seat emit an event, the fake server records it, and answerLast() feeds a JSON packet back, after
// which the cards, loader and message panel are checked. The two requests treat failure
// differently: folded cards stay silent, while big cards report a message. Requests are matched by
// event name, so the emit has to come before its answer.
class TestSeatRequests : public QObject {
    Q_OBJECT

private slots:
    // A request needs both conditions: the seat belongs to the local player, p1 here, and a game
    // id is known. An empty seat id does not count as the player's own, even with a hand running.
    void avatarTap_data()
    {
        QTest::addColumn<QString>("seatPlayer");
        QTest::addColumn<QString>("gameId");
        QTest::addColumn<bool>("sent");
        QTest::newRow("another player's seat") << "p2" << "g7" << false;
        QTest::newRow("own seat, no hand known") << "p1" << "" << false;
        QTest::newRow("own seat in a hand") << "p1" << "g7" << true;
        QTest::newRow("free seat") << "" << "g7" << false;
    }

    void avatarTap()
    {
        QFETCH(QString, seatPlayer);
        QFETCH(QString, gameId);
        QFETCH(bool, sent);
        SeatFixture f;
        f.host.gameId = gameId;
        PokerPlayer &s = f.sit(seatPlayer);
        // Drops whatever seating the player may have sent, so the count covers the tap alone.
        f.server().clearEmits();
        s.ProfilePicButton()->click();
        QCOMPARE(f.server().countOf("ShowFoldedPlayerCards"), std::size_t(sent ? 1 : 0));
        if (!sent)
            return;
        const fakes::Emitted *e = f.server().lastEmit("ShowFoldedPlayerCards");
        // This event goes out on the root namespace, unlike the big-cards request, which uses the
        // namespace held in f.nsp.
        QCOMPARE(e->nsp, std::string("/"));
        QCOMPARE(e->argument.value("gameId", std::string()), std::string("g7"));
        QVERIFY(e->ack);
    }

    // The room id filters answers: "r1" matches and an empty id is accepted, but "r2" belongs to
    // another table and is ignored.
    void foldedCardsAnswer_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("shown");
        const QStringList none{"-", "-", "-", "-"};
        QTest::newRow("two cards")
            << QByteArray(R"([{"status":"success","result":{"roomId":"r1","playerId":"p1","cards":["AS","KD"]}}])")
            << QStringList{"card/AS", "card/KD", "-", "-"};
        QTest::newRow("four cards")
            << QByteArray(R"([{"status":"success","result":{"roomId":"","cards":["AS","KD","5H","5C"]}}])")
            << QStringList{"card/AS", "card/KD", "card/5H", "card/5C"};
        QTest::newRow("another room")
            << QByteArray(R"([{"status":"success","result":{"roomId":"r2","cards":["AS","KD"]}}])") << none;
        // The refusal still carries two cards, which proves that the status is checked before the
        // cards are used.
        QTest::newRow("refused")
            << QByteArray(R"([{"status":"fail","message":"No cards","result":{"cards":["AS","KD"]}}])") << none;
        QTest::newRow("undecodable") << QByteArray(R"([{"status":"success","result":{"cards":"AS"}}])") << none;
        QTest::newRow("empty packet") << QByteArray("[]") << none;
    }

    // Calls the request directly, so these rows test only the handling of the answer and not the
    // conditions on the avatar tap.
    void foldedCardsAnswer()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, shown);
        SeatFixture f;
        f.host.gameId = QStringLiteral("g7");
        PokerPlayer &s = f.sit(QStringLiteral("p1"));
        s.HiddenCard1()->SetActive(true);
        s.CallFoldedCardAPI();
        QVERIFY(f.server().answerLast("ShowFoldedPlayerCards", Json::parse(answer.toStdString())));
        QCOMPARE(SeatFixture::shownCodes(s.showCards()), shown);
        QVERIFY(!f.messageShown()); // nothing to tell the player either way
        // The cards close after exactly this time. For the rejected rows it confirms that nothing
        // opens late.
        f.clock.advance(PokerPlayer::ShowFoldedCardsSeconds);
        QCOMPARE(SeatFixture::shownCodes(s.showCards()), (QStringList{"-", "-", "-", "-"}));
    }

    void bigCardsWithoutAConnection()
    {
        SeatFixture f;
        PokerPlayer &s = f.sit(QStringLiteral("p1"));
        // Enabled on purpose, so the lost connection is the only thing left to stop the request.
        s.Bigcardbutton()->setInteractable(true);
        f.device.state = Device::State::disconnected;
        f.server().clearEmits();
        s.Bigcardbutton()->click();
        QCOMPARE(f.server().countOf("BigPlayersCardsDetails"), std::size_t(0));
        // With no request sent, no answer would arrive to take the loader down again.
        QVERIFY(!f.loaderShown());
        QVERIFY(!f.host.bigCards->activeSelf());
    }

    // sit() leaves the button disabled, and the click must then send nothing. The other big-cards
    // tests enable it themselves for this reason.
    void bigCardsButtonOnlyWhenEnabled()
    {
        SeatFixture f;
        PokerPlayer &s = f.sit(QStringLiteral("p1"));
        s.Bigcardbutton()->click();
        QCOMPARE(f.server().countOf("BigPlayersCardsDetails"), std::size_t(0));
    }

    void bigCardsAnswer_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("cardsShown"); // -1: the big-cards view stays closed
        QTest::addColumn<QString>("message");
        QTest::newRow("two cards") << QByteArray(R"([{"status":"success","result":{"cards":["QH","QS"]}}])") << 2
                                   << "";
        QTest::newRow("four cards")
            << QByteArray(R"([{"status":"success","result":{"cards":["QH","QS","2D","3D"]}}])") << 4 << "";
        // A refusal passes the server's own text to the player; an answer that cannot be decoded,
        // such as numbers in place of card codes, gets the general text instead.
        QTest::newRow("refused") << QByteArray(R"([{"status":"fail","message":"Not in a hand"}])") << -1
                                 << "Not in a hand";
        QTest::newRow("undecodable") << QByteArray(R"([{"status":"success","result":{"cards":[1,2]}}])") << -1
                                     << "Something went wrong.";
    }

    // The loader must be up between the tap and the answer and gone after it, whatever the answer
    // was. Then either the view opens or a message appears, never both.
    void bigCardsAnswer()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, cardsShown);
        QFETCH(QString, message);
        SeatFixture f;
        PokerPlayer &s = f.sit(QStringLiteral("p1"));
        s.Bigcardbutton()->setInteractable(true);
        s.Bigcardbutton()->click();
        const fakes::Emitted *e = f.server().lastEmit("BigPlayersCardsDetails");
        QVERIFY(e);
        QCOMPARE(e->nsp, f.nsp);
        QVERIFY(f.loaderShown());
        QVERIFY(f.server().answerLast("BigPlayersCardsDetails", Json::parse(answer.toStdString())));
        QVERIFY(!f.loaderShown());
        QCOMPARE(f.host.bigCards->activeSelf(), cardsShown >= 0);
        if (cardsShown >= 0) {
            // Counts the visible cards in the view, so a two-card hand must not leave the other
            // slots showing.
            int shown = 0;
            for (PokerCard *c : f.host.bigCards->CardList())
                shown += c->activeInHierarchy() ? 1 : 0;
            QCOMPARE(shown, cardsShown);
            QVERIFY(!f.messageShown());
        } else {
            QVERIFY(f.messageShown());
            QCOMPARE(f.message(), message);
        }
    }
};

// Each of the two test sources defines its own main, so they have to be built as separate
// programs.
QTEST_GUILESS_MAIN(TestSeatRequests)
#include "tst_seat_requests.moc"
