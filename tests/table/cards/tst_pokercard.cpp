// PokerCard on virtual time: faces and backs for card codes, the 0.2 s flip
// that is edge-on with its face changed at 0.1 s and flat at the end, and
// every way a flip can be cut short (a second flip, a face drawn at once, the
// card hidden), none of which may leave a turned or faded card.

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <vector>

#include "PokerCard.h"
#include "timing/VirtualScheduler.h"

namespace {
// One virtual frame. The tests rely on six of them filling a 0.1 s half of the flip, so three
// frames are half of that turn, or 45 degrees.
constexpr double kFrame = timing::VirtualScheduler::kFrameSeconds;

// The card's angle about y and its picture at the moment of one rotation change.
struct Step {
    float angle;
    QString sprite;
};
} // namespace

// Steps a PokerCard through its flip with a virtual scheduler, so that every angle can be checked
// at an exact frame. Four things are followed together: the stored code, the picture, whether the
// card counts as opened, and its rotation. They do not change at the same moment: the code is
// stored as soon as a flip is asked for, and the picture and the opened state follow half way.
// Whether the card is opened then decides if the next PlayAnimation turns it or just swaps the
// face.
class TestPokerCard : public QObject {
    Q_OBJECT

private slots:
    void startsClosedOnItsBack()
    {
        timing::VirtualScheduler sched;
        PokerCard card;
        // A new card already has a code, though it shows its back. The code alone does not tell
        // what is drawn.
        QCOMPARE(card.currentCard(), QStringLiteral("8C"));
        QVERIFY(!card.isOpened());
        QCOMPARE(card.card()->sprite(), QStringLiteral("card/back"));
        QCOMPARE(card.rotation(), QVector3D());
    }

    void faceForCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("sprite");
        QTest::newRow("face-down card") << "BC" << "card/back";
        QTest::newRow("ace of spades") << "AS" << "card/AS";
        QTest::newRow("two of hearts") << "2H" << "card/2H";
        // Rank first, then suit, in either case. Ten is T, which is why 1S further down is no
        // card.
        QTest::newRow("lower case ten of diamonds") << "td" << "card/TD";
        QTest::newRow("unknown suit") << "AX" << "";
        QTest::newRow("unknown rank") << "1S" << "";
        QTest::newRow("too long") << "ASK" << "";
        QTest::newRow("empty") << "" << "";
    }

    void faceForCode()
    {
        QFETCH(QString, code);
        QFETCH(QString, sprite);
        timing::VirtualScheduler sched;
        PokerCard card;
        // Turned on purpose, to show that drawing at once also lays the card flat.
        card.setRotation(QVector3D(0, 40, 0));
        if (sprite.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no card picture")));
        card.DisplayCardWithoutAnimation(code);
        // The code is kept exactly as given, even a bad one. For td the code stays in lower case
        // while the picture's name becomes card/TD.
        QCOMPARE(card.currentCard(), code);
        QCOMPARE(card.card()->sprite(), sprite); // a bad code draws nothing, and says so
        QVERIFY(card.isOpened());
        QCOMPARE(card.rotation(), QVector3D());
        QVERIFY(!card.flipping());

        card.SetBackCard(); // the back, still counted as opened
        QCOMPARE(card.card()->sprite(), QStringLiteral("card/back"));
        QVERIFY(card.isOpened());
    }

    void flipTurnsEdgeOnThenBack()
    {
        timing::VirtualScheduler sched;
        PokerCard card;
        std::vector<Step> steps;
        // Notes every rotation change with the picture shown at that moment, which gives the order
        // of turn and face change that the end of the test checks.
        connect(&card, &ui::Node::rotationChanged, &card,
                [&] { steps.push_back({card.rotation().y(), card.card()->sprite()}); });
        std::vector<float> faceChangedAt;
        connect(card.card(), &ui::Image::spriteChanged, &card, [&] { faceChangedAt.push_back(card.rotation().y()); });
        card.PlayAnimation(QStringLiteral("QH"));
        QVERIFY(card.flipping());
        QCOMPARE(card.currentCard(), QStringLiteral("QH"));
        // Asking for a flip does not open the card. It counts as opened only once the face is
        // drawn, half way through.
        QVERIFY(!card.isOpened());

        sched.advanceFrames(3); // half way to edge-on, still the back
        QVERIFY(qFuzzyCompare(card.rotation().y(), 45.0f));
        QCOMPARE(card.card()->sprite(), QStringLiteral("card/back"));

        // The rest of the first half, worked out from the three frames already spent so that the
        // total is exactly 0.1 s.
        sched.advance(0.1 - 3 * kFrame); // 0.1 s: edge-on, the face drawn there
        QCOMPARE(card.rotation(), QVector3D(0, 90, 0));
        QCOMPARE(card.card()->sprite(), QStringLiteral("card/QH"));
        QVERIFY(card.isOpened());

        sched.advanceFrames(3); // on the way back, face up
        QVERIFY(qFuzzyCompare(card.rotation().y(), 45.0f));

        sched.advance(0.1 - 3 * kFrame); // 0.2 s: flat, the flip over
        QCOMPARE(card.rotation(), QVector3D());
        QCOMPARE(card.card()->sprite(), QStringLiteral("card/QH"));
        QVERIFY(!card.flipping());
        QVERIFY(card.card()->activeSelf());
        // Far longer than the flip, to show that nothing stays registered for frames once it is
        // over.
        sched.advance(1.0);
        QVERIFY(!sched.framesRunning());

        // One step a frame, never past edge-on; the face changes once, while
        // the card is edge-on, between the sixth step and the seventh.
        QCOMPARE(int(steps.size()), 12);
        for (std::size_t i = 0; i < steps.size(); ++i) {
            QVERIFY(steps[i].angle >= 0.0f && steps[i].angle <= 90.0f);
            // Step 5, the sixth, is at 90 degrees but still has the back: the rotation is set
            // first and the face drawn after it, so the face first appears in step 6.
            QCOMPARE(steps[i].sprite, i < 6 ? QStringLiteral("card/back") : QStringLiteral("card/QH"));
        }
        QCOMPARE(steps[5].angle, 90.0f);
        QCOMPARE(faceChangedAt, std::vector<float>{90.0f});
        QCOMPARE(steps.back().angle, 0.0f);
    }

    void interruptedFlip_data()
    {
        QTest::addColumn<int>("framesBefore");
        QTest::addColumn<bool>("displayAtOnce"); // DisplayCardWithoutAnimation, else a second PlayAnimation
        QTest::addColumn<bool>("flipsAgain");
        // The frame counts choose the point of the flip: 3 is 45 degrees with the back, 6 is
        // edge-on with the face just drawn, 9 is on the way down. From 6 on the card is opened, so
        // a second PlayAnimation changes the face without a turn.
        QTest::newRow("second flip before the face: starts over") << 3 << false << true;
        QTest::newRow("second flip edge-on: face at once") << 6 << false << false;
        QTest::newRow("second flip on the way back: face at once") << 9 << false << false;
        QTest::newRow("face at once before the face") << 3 << true << false;
        QTest::newRow("face at once on the way back") << 9 << true << false;
    }

    void interruptedFlip()
    {
        QFETCH(int, framesBefore);
        QFETCH(bool, displayAtOnce);
        QFETCH(bool, flipsAgain);
        timing::VirtualScheduler sched;
        PokerCard card;
        card.PlayAnimation(QStringLiteral("AS"));
        sched.advanceFrames(framesBefore);
        QVERIFY(card.flipping());
        // Makes sure the card really is turned, or the check for flat below would prove nothing.
        QVERIFY(card.rotation().y() > 0.0f);

        if (displayAtOnce)
            card.DisplayCardWithoutAnimation(QStringLiteral("KD"));
        else
            card.PlayAnimation(QStringLiteral("KD"));
        QCOMPARE(card.rotation(), QVector3D()); // flat at once
        QCOMPARE(card.currentCard(), QStringLiteral("KD"));
        QCOMPARE(card.flipping(), flipsAgain);
        if (flipsAgain) {
            QCOMPARE(card.card()->sprite(), QStringLiteral("card/back"));
            sched.advance(PokerCard::FlipTime); // a whole new flip, from the beginning
            QCOMPARE(card.rotation(), QVector3D(0, 90, 0));
            QCOMPARE(card.card()->sprite(), QStringLiteral("card/KD"));
        } else {
            QCOMPARE(card.card()->sprite(), QStringLiteral("card/KD"));
        }
        // Nothing of the first flip goes on turning the card afterwards.
        QSignalSpy turned(&card, &ui::Node::rotationChanged);
        sched.advance(1.0);
        // A flip that started over has every right to turn the card, so only the other rows demand
        // silence.
        if (!flipsAgain)
            QCOMPARE(turned.count(), 0);
        QCOMPARE(card.rotation(), QVector3D());
        QCOMPARE(card.card()->sprite(), QStringLiteral("card/KD"));
        QVERIFY(card.isOpened());
        QVERIFY(!card.flipping());
        QVERIFY(!sched.framesRunning());
    }

    void hiddenMidFlip_data()
    {
        QTest::addColumn<int>("framesBefore");
        QTest::addColumn<bool>("faceDrawn");
        // The second column follows from the first: the face is drawn at frame 6, so a card hidden
        // at 4 is still closed and one hidden at 6 or 10 is opened.
        QTest::newRow("turning to edge-on") << 4 << false;
        QTest::newRow("edge-on") << 6 << true;
        QTest::newRow("turning back") << 10 << true;
    }

    void hiddenMidFlip()
    {
        QFETCH(int, framesBefore);
        QFETCH(bool, faceDrawn);
        timing::VirtualScheduler sched;
        ui::Node seat("seat");
        auto *card = new PokerCard(QStringLiteral("card"), &seat, false);
        // Set while the card is inactive and before it is shown, since the angle found on
        // activation is the one the card later returns to.
        card->setRotation(QVector3D(0, 0, 12)); // as laid out in the seat
        card->SetActive(true);
        QCOMPARE(card->initialEulerAngle(), QVector3D(0, 0, 12));
        card->PlayAnimation(QStringLiteral("7C"));
        QCOMPARE(card->rotation(), QVector3D()); // the flip starts flat
        card->card()->setOpacity(0.4);           // faded by a motion of the table
        sched.advanceFrames(framesBefore);
        QVERIFY(card->flipping());

        // Hides the parent and not the card itself, which must end the flip just the same.
        seat.SetActive(false);
        QVERIFY(!card->flipping());
        // Back to the angle of the seat's layout and not to flat: 12 degrees about z, although the
        // flip itself ran from zero.
        QCOMPARE(card->rotation(), QVector3D(0, 0, 12)); // back as found
        QCOMPARE(card->card()->opacity(), 1.0);
        QCOMPARE(card->isOpened(), faceDrawn);
        sched.advance(1.0);
        QCOMPARE(card->rotation(), QVector3D(0, 0, 12));
        QVERIFY(!sched.framesRunning());

        seat.SetActive(true); // no flip resumes; a closed card shows its back
        sched.advance(1.0);
        QCOMPARE(card->rotation(), QVector3D(0, 0, 12));
        // A card hidden before the face was drawn has the new code but shows its back, as the flip
        // is not made up for later.
        QCOMPARE(card->card()->sprite(), faceDrawn ? QStringLiteral("card/7C") : QStringLiteral("card/back"));
        QVERIFY(!card->flipping());
    }

    void hiddenClosedCardStoresTheCode()
    {
        timing::VirtualScheduler sched;
        PokerCard card(QStringLiteral("card"), nullptr, false);
        // On a hidden card this only stores the code. No flip starts, and none starts when the
        // card is shown afterwards.
        card.PlayAnimation(QStringLiteral("9S"));
        QCOMPARE(card.currentCard(), QStringLiteral("9S"));
        QVERIFY(!card.flipping());
        QVERIFY(!sched.framesRunning());
        card.SetActive(true);
        sched.advance(1.0);
        QCOMPARE(card.card()->sprite(), QStringLiteral("card/back"));
        QVERIFY(!card.isOpened());
        // Draws the face for the stored code and marks the card opened, without any turn.
        card.ChangeImage(); // something draws the face later
        QCOMPARE(card.card()->sprite(), QStringLiteral("card/9S"));
        QVERIFY(card.isOpened());
    }

    void openedCardChangesAtOnce()
    {
        timing::VirtualScheduler sched;
        PokerCard card;
        card.DisplayCardWithoutAnimation(QStringLiteral("AS"));
        card.setRotation(QVector3D(0, 30, 0));
        // An already opened card has no back to turn from, so the new face is drawn at once and
        // the card laid flat.
        card.PlayAnimation(QStringLiteral("JH"));
        QVERIFY(!card.flipping());
        QCOMPARE(card.rotation(), QVector3D());
        QCOMPARE(card.card()->sprite(), QStringLiteral("card/JH"));
    }

    void resetClosesTheCard()
    {
        timing::VirtualScheduler sched;
        PokerCard card;
        card.DisplayCardWithoutAnimation(QStringLiteral("AS"));
        card.card()->setOpacity(0.2);
        // Closing also undoes a fade, so a card that faded out with the last hand can be seen in
        // the next one.
        card.ResetImage();
        QVERIFY(!card.isOpened());
        QCOMPARE(card.card()->sprite(), QStringLiteral("card/back"));
        QCOMPARE(card.card()->opacity(), 1.0);
        card.PlayAnimation(QStringLiteral("3D")); // closed again: it flips
        QVERIFY(card.flipping());
        // Two halves, the whole length of a flip.
        sched.advance(2 * PokerCard::FlipTime);
        QCOMPARE(card.card()->sprite(), QStringLiteral("card/3D"));
        QCOMPARE(card.rotation(), QVector3D());
    }

    void flatIsFlatOnTheTable()
    {
        // The card lies flat in the world even under a turned parent.
        timing::VirtualScheduler sched;
        ui::Node table("table");
        table.setRotation(QVector3D(0, 0, 90));
        auto *card = new PokerCard(QStringLiteral("card"), &table);
        card->PlayAnimation(QStringLiteral("AC"));
        // The parent is turned by 90 degrees about z, so the card needs -90 of its own to lie at 0
        // in the world. The flip adds its turn about y and leaves this z alone.
        QCOMPARE(card->rotation(), QVector3D(0, 0, -90));
        sched.advance(PokerCard::FlipTime);
        QCOMPARE(card->rotation(), QVector3D(0, 90, -90));
        sched.advance(PokerCard::FlipTime);
        QCOMPARE(card->rotation(), QVector3D(0, 0, -90));
    }

    void destroyedMidFlip()
    {
        timing::VirtualScheduler sched;
        auto *card = new PokerCard;
        card->PlayAnimation(QStringLiteral("AS"));
        sched.advanceFrames(4);
        // The card has no parent and is deleted by hand with its flip at frame 4. Running the
        // scheduler on must neither reach the deleted card nor keep frames going for it.
        delete card;
        sched.advance(1.0);
        QVERIFY(!sched.framesRunning());
    }
};

// No GUI application is needed: the pictures are checked by name only, and nothing is drawn.
QTEST_GUILESS_MAIN(TestPokerCard)
#include "tst_pokercard.moc"
