// The seat's own state on virtual time: amounts, card slots of both layouts,
// the action label, the winner highlight, shown cards, what showing and
// hiding the seat resets, world positions and the model dump.

#include <QTest>

#include <cmath>
#include <limits>

#include "SeatFixture.h"
#include "SeatLayout.h"
#include "WorldPosition.h"
#include "support/GoldenFile.h"
#include "ui/NodeDump.h"

// Checks one seat through its public setters and then its child nodes, so each rule is read back
// from what the table would draw. Every slot builds its own SeatFixture, which leaves no state
// shared between cases. sit() brings the seat into view and gives it a player, so anything that
// must be in place before the seat is shown is set first, through f.seat and f.host. Timed
// behaviour moves only when f.clock.advance() is called, and checks just before and just after a
// deadline pin its length. Slots ending in _data supply the rows for the slot of the same name,
// which Qt Test runs once per row.
class TestSeatModel : public QObject {
    Q_OBJECT

private slots:
    // Uses f.seat without sit(), because sit() would show the seat and hide the state it has
    // straight after construction.
    void startsHiddenWithItsParts()
    {
        SeatFixture f(3, false);
        PokerPlayer &s = *f.seat;
        QVERIFY(!s.activeInHierarchy());
        QCOMPARE(s.SeatIndex(), 3);
        QVERIFY(!s.isLeftProfilePanel());
        QCOMPARE(s.name(), QStringLiteral("PokerPlayer3"));
        QVERIFY(!s.subscribed());
        QVERIFY(!s.Bigcardbutton()->interactable());
        QCOMPARE(s.txtChips()->text(), QStringLiteral("0.00"));
        // The side-pot text hangs under its badge, so hiding the badge takes the text out of view
        // with it.
        QCOMPARE(s.txtSidePot()->parentNode(), s.SidePotBadge());
    }

    // The stored and text columns are separate because rounding touches only the text: 1234567.891
    // is kept whole while the label reads 1,234,567.89. Negative stacks are stored as zero, not
    // just displayed as zero.
    void buyInAmount_data()
    {
        QTest::addColumn<double>("written");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("text");
        QTest::newRow("negative stack") << -25.5 << 0.0 << "0.00";
        QTest::newRow("zero") << 0.0 << 0.0 << "0.00";
        QTest::newRow("grouped") << 1234567.891 << 1234567.891 << "1,234,567.89";
        // NaN compares false with every number, so a plain "less than zero" test would let it
        // through; this row requires it to end up as zero too.
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0.0 << "0.00";
    }

    void buyInAmount()
    {
        QFETCH(double, written);
        QFETCH(double, stored);
        QFETCH(QString, text);
        SeatFixture f;
        PokerPlayer &s = f.sit();
        s.setBuyInAmount(written);
        QCOMPARE(s.BuyInAmount(), stored);
        QCOMPARE(s.txtChips()->text(), text);
    }

    // Unlike the stack, a negative bet is not clamped: -5 is stored and written as "-5.00", and
    // only its visibility changes. The bet shows for amounts above zero, so one cent is enough.
    void betAmount_data()
    {
        QTest::addColumn<double>("bet");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("text");
        QTest::newRow("no bet") << 0.0 << false << "0.00";
        QTest::newRow("negative") << -5.0 << false << "-5.00";
        QTest::newRow("one cent") << 0.01 << true << "0.01";
        QTest::newRow("big blind") << 2500.0 << true << "2,500.00";
    }

    void betAmount()
    {
        QFETCH(double, bet);
        QFETCH(bool, shown);
        QFETCH(QString, text);
        SeatFixture f;
        PokerPlayer &s = f.sit();
        // Without this first bet, the zero and negative rows could pass on a seat whose bet was
        // never visible, proving nothing about hiding it.
        s.setBetAmount(7); // from shown, to the case
        s.setBetAmount(bet);
        QCOMPARE(s.BetAmount(), bet);
        QCOMPARE(s.Bets()->activeInHierarchy(), shown);
        QCOMPARE(s.txtPotAmount()->activeInHierarchy(), shown);
        QCOMPARE(s.txtPotAmount()->text(), text);
    }

    // Positions are relative to the seat. The face-up cards depend on which side the profile panel
    // is; the hidden cards depend only on the number of cards dealt, so their rows match for left
    // and right.
    void cardSlots_data()
    {
        QTest::addColumn<QString>("gameType");
        QTest::addColumn<bool>("left");
        QTest::addColumn<QList<QPointF>>("cards");  // Card1..4; (999,999) = not moved
        QTest::addColumn<QList<QPointF>>("hidden"); // HiddenCard1..4
        const QPointF kept(999, 999);
        // The two-card fan is mirrored between sides with the cards swapped: the left seat has
        // Card1 at x 0 and Card2 at 56.685, the right seat has Card1 at -56.685 and Card2 at 0.
        // Card1 thus stays to the left of Card2 on both.
        QTest::newRow("two cards, left") << "texas" << true
                                         << QList<QPointF>{{0, 17.78}, {56.685, 4.61}, kept, kept}
                                         << QList<QPointF>{{-18, -5}, {18, 5}, kept, kept};
        QTest::newRow("two cards, right") << "texas" << false
                                          << QList<QPointF>{{-56.685, 4.61}, {0, 17.78}, kept, kept}
                                          << QList<QPointF>{{-18, -5}, {18, 5}, kept, kept};
        // Four cards lie in a level row, 40 apart. The right seat uses the same row moved 80 to
        // the left, so Card1 goes from -20 to -100 and Card4 from 100 to 20.
        QTest::newRow("four cards, left") << "omaha" << true
                                          << QList<QPointF>{{-20, 8}, {20, 8}, {60, 8}, {100, 8}}
                                          << QList<QPointF>{{-30, -10}, {-12, -5}, {5, 0}, {26, 5}};
        QTest::newRow("four cards, right") << "omaha" << false
                                           << QList<QPointF>{{-100, 8}, {-60, 8}, {-20, 8}, {20, 8}}
                                           << QList<QPointF>{{-30, -10}, {-12, -5}, {5, 0}, {26, 5}};
        // Whatever the value, anything but "texas" deals four cards.
        QTest::newRow("empty game type") << "" << true
                                         << QList<QPointF>{{-20, 8}, {20, 8}, {60, 8}, {100, 8}}
                                         << QList<QPointF>{{-30, -10}, {-12, -5}, {5, 0}, {26, 5}};
        // The game type is compared with case, so "Texas" gets the four-card layout.
        QTest::newRow("other letter case") << "Texas" << false
                                           << QList<QPointF>{{-100, 8}, {-60, 8}, {-20, 8}, {20, 8}}
                                           << QList<QPointF>{{-30, -10}, {-12, -5}, {5, 0}, {26, 5}};
    }

    // The layout is applied when the seat is shown, so the marker positions and the game type have
    // to be written before sit().
    void cardSlots()
    {
        QFETCH(QString, gameType);
        QFETCH(bool, left);
        QFETCH(QList<QPointF>, cards);
        QFETCH(QList<QPointF>, hidden);
        SeatFixture f(1, left);
        PokerPlayer &s = *f.seat;
        // Every slot starts at a place no layout uses, so a slot the layout skips can be told from
        // one it places.
        for (int i = 0; i < PokerPlayer::SlotCount; ++i) {
            s.faceUpCards()[std::size_t(i)]->setPosition(QPointF(999, 999));
            s.hiddenCards()[std::size_t(i)]->setPosition(QPointF(999, 999));
        }
        // The show cards keep their built positions here instead of the marker, to compare with
        // after the layout has run.
        const QPointF show1 = s.ShowCard1()->position();
        const QPointF show2 = s.ShowCard2()->position();
        const QPointF show3 = s.ShowCard3()->position();
        f.host.room.pokerGameType = gameType;
        f.sit();
        for (int i = 0; i < PokerPlayer::SlotCount; ++i) {
            QCOMPARE(s.faceUpCards()[std::size_t(i)]->position(), cards[i]);
            QCOMPARE(s.hiddenCards()[std::size_t(i)]->position(), hidden[i]);
        }
        const bool four = gameType != QStringLiteral("texas");
        QCOMPARE(s.fourCardLayout(), four);
        QCOMPARE(s.ShowCard1()->position(), show1);
        QCOMPARE(s.ShowCard2()->position(), show2);
        // In the four-card layout the third and fourth show cards take the places of Card3 and
        // Card4, while the first two never move. With two cards the third stays where it was
        // built.
        QCOMPARE(s.ShowCard3()->position(), four ? cards[2] : show3);
        if (four)
            QCOMPARE(s.ShowCard4()->position(), cards[3]);
    }

    // A room can change its game type while the seat is hidden, so the layout must not be computed
    // just once. Card4 is checked as well because the two-card layout leaves it unplaced.
    void layoutIsAppliedOnEveryShow()
    {
        SeatFixture f;
        PokerPlayer &s = f.sit();
        QCOMPARE(s.Card1()->position(), QPointF(0, 17.78));
        s.SetActive(false);
        f.host.room.pokerGameType = QStringLiteral("omaha");
        s.SetActive(true);
        QCOMPARE(s.Card1()->position(), QPointF(-20, 8));
        QCOMPARE(s.Card4()->position(), QPointF(100, 8));
    }

    // The action label takes the place of the user name and gives it back afterwards. The two
    // steps add up to 1.49 and 1.51 seconds, one on each side of the 1.5 second limit.
    void actionLabelShowsForOneAndAHalfSeconds()
    {
        SeatFixture f;
        PokerPlayer &s = f.sit();
        s.PlayerActionAnimation(QStringLiteral("RAISE"));
        QVERIFY(!s.txtUsername()->activeInHierarchy());
        QVERIFY(s.PlayerActionStatus()->activeInHierarchy());
        QCOMPARE(s.PlayerActionStatus()->txtAction()->text(), QStringLiteral("RAISE"));
        f.clock.advance(1.49);
        QVERIFY(s.PlayerActionStatus()->activeInHierarchy());
        f.clock.advance(0.02);
        QVERIFY(s.txtUsername()->activeInHierarchy());
        QVERIFY(!s.PlayerActionStatus()->activeInHierarchy());
        s.PlayerActionStatus()->ResetData();
        QCOMPARE(s.PlayerActionStatus()->txtAction()->text(), QString());
    }

    // The label is shown directly here, not through PlayerActionAnimation(), so the timer has to
    // start from the label's own activation. Advancing by exactly DisplaySeconds is enough to hide
    // it, with no extra margin.
    void actionLabelHidesItselfWhoeverShowsIt()
    {
        SeatFixture f;
        PokerPlayer &s = f.sit();
        s.PlayerActionStatus()->txtAction()->setText(QStringLiteral("Fold"));
        s.PlayerActionStatus()->SetActive(true);
        f.clock.advance(ActionPlayer::DisplaySeconds);
        QVERIFY(!s.PlayerActionStatus()->activeSelf());
    }

    void winnerHighlightLastsTwoSeconds()
    {
        SeatFixture f;
        PokerPlayer &s = f.sit();
        WinnerPlayer *w = s.Winner();
        QVERIFY(!w->highlightOn());
        // Leaves the node enlarged so the check for scale 1.0 at the end proves that closing the
        // highlight restores the size.
        w->setScale(1.3); // mid-pulse
        s.IsAnimationOn(true);
        QVERIFY(w->highlightOn());
        QVERIFY(w->WinAnimationEnabled());
        QCOMPARE(w->WinAnimationState(), QStringLiteral("Image-Winner-Animation"));
        QVERIFY(w->rectangleSurface()->activeInHierarchy());
        QVERIFY(!w->Round()->activeInHierarchy());
        QVERIFY(!w->Stars()->activeInHierarchy());
        // Hidden by hand, so that finding the name visible later shows that the end of the
        // highlight brings it back.
        s.txtUsername()->SetActive(false);
        f.clock.advance(1.99);
        QVERIFY(w->highlightOn());
        f.clock.advance(0.02);
        QVERIFY(!w->highlightOn());
        QVERIFY(!w->WinAnimationEnabled());
        QVERIFY(!w->rectangleSurface()->activeInHierarchy());
        QCOMPARE(w->scale(), 1.0);
        QVERIFY(s.txtUsername()->activeInHierarchy());
    }

    // Switching off by hand must do the same clean-up as the timer, including the return of the
    // user name, and must also cancel the pending close.
    void winnerHighlightSwitchedOff()
    {
        SeatFixture f;
        PokerPlayer &s = f.sit();
        s.IsAnimationOn(true);
        s.txtUsername()->SetActive(false);
        s.IsAnimationOn(false);
        QVERIFY(!s.Winner()->highlightOn());
        QVERIFY(s.txtUsername()->activeInHierarchy());
        // Switched on again later: the earlier close does not cut it short.
        f.clock.advance(1.5);
        s.IsAnimationOn(true);
        // The first highlight would have closed at 2.0 seconds. The second starts at 1.5 and is
        // checked at 2.5, so a close left over from the first would already have turned it off;
        // its own is due at 3.5.
        f.clock.advance(1.0);
        QVERIFY(s.Winner()->highlightOn());
    }

    // A "-" stands for a slot that is not shown. Slots fill from the first one, and an empty list
    // opens none.
    void openShowCards_data()
    {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("two cards") << QStringList{"AS", "KD"} << QStringList{"card/AS", "card/KD", "-", "-"};
        QTest::newRow("four cards") << QStringList{"AS", "KD", "2H", "TC"}
                                    << QStringList{"card/AS", "card/KD", "card/2H", "card/TC"};
        // The third code is dropped: slots three and four are used for a full set of four, so "2H"
        // does not appear.
        QTest::newRow("three cards: only a pair") << QStringList{"AS", "KD", "2H"}
                                                  << QStringList{"card/AS", "card/KD", "-", "-"};
        QTest::newRow("one card") << QStringList{"9S"} << QStringList{"card/9S", "-", "-", "-"};
        QTest::newRow("none") << QStringList{} << QStringList{"-", "-", "-", "-"};
    }

    // The hidden cards are turned on first so the test can see OpenShowCards() remove them; the
    // two sets would otherwise be visible together. The second argument is how long the cards
    // stay, checked at 2.99 and 3.01 seconds.
    void openShowCards()
    {
        QFETCH(QStringList, codes);
        QFETCH(QStringList, shown);
        SeatFixture f;
        PokerPlayer &s = f.sit();
        for (PokerCard *c : s.hiddenCards())
            c->SetActive(true);
        s.OpenShowCards(codes, 3.0);
        QCOMPARE(SeatFixture::shownCodes(s.showCards()), shown);
        for (PokerCard *c : s.hiddenCards())
            QVERIFY(!c->activeInHierarchy());
        f.clock.advance(2.99);
        QCOMPARE(SeatFixture::shownCodes(s.showCards()), shown);
        f.clock.advance(0.02);
        QCOMPARE(SeatFixture::shownCodes(s.showCards()), (QStringList{"-", "-", "-", "-"}));
        // Closing also puts the back image in place, so a slot opened again does not start with
        // the face of an earlier hand.
        for (PokerCard *c : s.showCards())
            QCOMPARE(c->card()->sprite(), QStringLiteral("card/back"));
    }

    // Cards are given a face and a faded opacity first, so the reset has something to undo. The
    // clock is not advanced: everything must be cleared by the time MoveCardsToDealer() returns,
    // ready for the next deal.
    void moveCardsToDealer()
    {
        SeatFixture f;
        PokerPlayer &s = f.sit();
        for (PokerCard *c : s.faceUpCards()) {
            c->SetActive(true);
            c->DisplayCardWithoutAnimation(QStringLiteral("QH"));
        }
        for (PokerCard *c : s.hiddenCards()) {
            c->SetActive(true);
            c->card()->setOpacity(0.3);
        }
        s.MoveCardsToDealer();
        for (PokerCard *c : s.faceUpCards()) {
            QVERIFY(!c->activeSelf());
            QVERIFY(!c->isOpened());
            QCOMPARE(c->card()->sprite(), QStringLiteral("card/back"));
        }
        for (PokerCard *c : s.hiddenCards()) {
            QVERIFY(!c->activeSelf());
            QCOMPARE(c->card()->opacity(), 1.0);
        }
    }

    // Separates the close calls by which set they touch. CloseNormalCards() must leave all four
    // hidden cards up, which is why the hidden count is checked before CloseAllHiddenCards() runs.
    void closeOperations()
    {
        SeatFixture f;
        PokerPlayer &s = f.sit();
        const auto showAll = [&] {
            for (PokerCard *c : s.faceUpCards())
                c->SetActive(true);
            for (PokerCard *c : s.hiddenCards())
                c->SetActive(true);
        };
        const auto shownCount = [](const std::array<PokerCard *, PokerPlayer::SlotCount> &cardSlots) {
            return std::count_if(cardSlots.begin(), cardSlots.end(), [](PokerCard *c) { return c->activeSelf(); });
        };
        showAll();
        s.CloseNormalCards();
        QCOMPARE(shownCount(s.faceUpCards()), 0);
        QCOMPARE(shownCount(s.hiddenCards()), 4);
        s.CloseAllHiddenCards();
        QCOMPARE(shownCount(s.hiddenCards()), 0);
        showAll();
        s.CloseAllOpenCards();
        s.CloseHiddenCards();
        QCOMPARE(shownCount(s.faceUpCards()) + shownCount(s.hiddenCards()), 0);
        // The card is inactive at this point, so the reset has to reach hidden cards whether or
        // not they are on show.
        s.HiddenCard2()->DisplayCardWithoutAnimation(QStringLiteral("5C"));
        s.ResetImageAllHiddenCards();
        QVERIFY(!s.HiddenCard2()->isOpened());
    }

    // Two ways to end a turn differ in the ring's fill. Stopping the timer hides the ring but
    // keeps 0.6, whereas recording the player's action hides it and sets the fill to zero.
    void turnRing()
    {
        SeatFixture f;
        PokerPlayer &s = f.sit();
        s.TurnPlayer()->SetActive(true);
        s.TurnPlayer()->setFillAmount(0.6f);
        s.StopTurnTimerAnimation();
        QVERIFY(!s.TurnPlayer()->activeSelf());
        QCOMPARE(s.TurnPlayer()->fillAmount(), 0.6f);
        s.TurnPlayer()->SetActive(true);
        s.SetLastActionPerformed(PokerPlayerAction::Call, 20, false);
        QVERIFY(!s.TurnPlayer()->activeSelf());
        QCOMPARE(s.TurnPlayer()->fillAmount(), 0.0f);
    }

    // Dirties nearly everything a hand leaves on a seat, then hides and shows it. Some values are
    // cleared on hiding already, and the rest are checked after showing.
    void showingResetsTheSeat()
    {
        SeatFixture f;
        PokerPlayer &s = f.sit(QStringLiteral("p9"));
        s.setCards({"AS", "KS"});
        s.setOpacityGroup(0.4);
        s.setStatus(PlayerStatus::Allin);
        s.Card1()->SetActive(true);
        s.HiddenCard1()->SetActive(true);
        s.ShowCard1()->SetActive(true);
        s.Dealer()->SetActive(true);
        s.setIsDealer(true);
        s.setBetAmount(40);
        s.TurnPlayer()->setFillAmount(0.5f);
        s.IsAnimationOn(true);
        s.txtUsername()->SetActive(false);
        s.SidePotBadge()->SetActive(true);
        s.SetActive(false);
        QCOMPARE(s.status(), PlayerStatus::None);
        QVERIFY(s.cards().isEmpty());
        QCOMPARE(s.TurnPlayer()->fillAmount(), 0.0f);
        // Hiding has just cleared these, so they are written again while the seat is hidden.
        // Otherwise the later checks would pass even if showing the seat cleared nothing.
        s.setCards({"2C", "3C"});
        s.TurnPlayer()->setFillAmount(0.5f);
        s.SetActive(true);
        QVERIFY(s.cards().isEmpty());
        QCOMPARE(s.opacityGroup(), 1.0);
        QCOMPARE(s.status(), PlayerStatus::None);
        QVERIFY(!s.Card1()->activeSelf());
        QVERIFY(!s.HiddenCard1()->activeSelf());
        QVERIFY(!s.ShowCard1()->activeSelf());
        QVERIFY(!s.Dealer()->activeSelf());
        QVERIFY(!s.isDealer());
        QCOMPARE(s.BetAmount(), 0.0);
        QVERIFY(!s.Bets()->activeSelf());
        QVERIFY(!s.Winner()->highlightOn());
        QVERIFY(s.txtUsername()->activeSelf());
        QVERIFY(!s.SidePotBadge()->activeSelf());
        QCOMPARE(s.TurnPlayer()->fillAmount(), 0.0f);
        QCOMPARE(s.PlayerId(), QStringLiteral("p9")); // the table screen clears the id
    }

    void worldPositions()
    {
        SeatFixture f;
        f.host.root.setPosition(QPointF(5, 7));
        PokerPlayer &s = f.sit();
        s.setPosition(QPointF(100, 200));
        // World positions add up the offsets of the parents: x is 5 + 100 + 0 = 105 and y is 7 +
        // 200 + 17.78 = 224.78.
        QCOMPARE(s.GetCard1Position(), QPointF(105, 224.78));
        QCOMPARE(s.GetCard2Position(), QPointF(161.685, 211.61));
        s.setRotation(QVector3D(0, 0, 30));
        s.Card2()->setRotation(QVector3D(0, 0, -5));
        // Angles add up in the same way, 30 for the seat and -5 for the card giving 25. Card3 has
        // no turn of its own and reports the seat's 30.
        QCOMPARE(s.GetCard2EulerAngles(), QVector3D(0, 0, 25));
        QCOMPARE(s.GetCard3EulerAngles(), QVector3D(0, 0, 30));
        ui::Node *n = s.Card3();
        // The local position becomes the target minus the parents' offsets, 0 - 105 and 0 - 207.
        // The seat is turned by 30 degrees at this point, yet the result is a plain difference:
        // rotation plays no part in these positions.
        seat::SetWorldPosition(n, QPointF(0, 0));
        QCOMPARE(seat::WorldPosition(n), QPointF(0, 0));
        QCOMPARE(n->position(), QPointF(-105, -207));
    }

    // The request only marks the row for refitting. The revision stays put until the frame ends
    // and then rises by exactly one.
    void badgeRowRefitsAtTheEndOfTheFrame()
    {
        SeatFixture f;
        PokerPlayer &s = f.sit();
        const int before = s.badgeRowRevision();
        s.ForceUpdateCanvasesNew();
        QCOMPARE(s.badgeRowRevision(), before);
        f.clock.advance(1.0 / 60);
        QCOMPARE(s.badgeRowRevision(), before + 1);
    }

    // Sets a value in most parts of the seat and compares the dump of its whole node tree with a
    // stored file. A deliberate change to the tree or to a dumped value needs that file updated
    // too.
    void dumpOfASeatInPlay()
    {
        SeatFixture f(2, true);
        PokerPlayer &s = f.sit(QStringLiteral("p2"));
        s.txtUsername()->setText(QStringLiteral("Bob"));
        s.setBuyInAmount(1500);
        s.setBetAmount(40);
        s.setStatus(PlayerStatus::Playing);
        s.setIsDealer(true);
        s.Dealer()->SetActive(true);
        s.TurnPlayer()->SetActive(true);
        s.TurnPlayer()->setFillAmount(0.25f);
        s.setCards({"AS", "KD"});
        s.setOpacityGroup(0.4);
        s.HiddenCard1()->SetActive(true);
        s.HiddenCard2()->SetActive(true);
        s.ProfilePic()->setSprite(QStringLiteral("avatar/3"));
        // SEAT_TEST_DATA_DIR has to expand to a string literal, since QStringLiteral cannot take a
        // runtime value.
        const holdem::test::GoldenResult r =
            holdem::test::compareGolden(ui::DumpNodeText(&s), QStringLiteral("seat_in_play.json"),
                                        QStringLiteral(SEAT_TEST_DATA_DIR));
        QVERIFY2(r.ok, qPrintable(r.message));
    }
};

// The guiless main creates a QCoreApplication, so the test runs without a display. The moc file is
// included below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestSeatModel)
#include "tst_seat_model.moc"
