// Utility::MoveObject and Utility::RotateObject on virtual time: one step per
// frame, progress by frame time over duration, clamped, ending exactly at the
// target; objects destroyed or hidden mid-way; several motions on one object.

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include "shell/format/Utility.h"
#include "timing/VirtualScheduler.h"
#include "ui/Node.h"

namespace {
constexpr double kFrame = timing::VirtualScheduler::kFrameSeconds;
}

class TestUtilityMotion : public QObject {
    Q_OBJECT

private slots:
    void moveStepsEveryFrame_data()
    {
        QTest::addColumn<double>("time");
        QTest::addColumn<int>("stepFrames"); // frames that set a position
        QTest::newRow("four frames") << 4 * kFrame << 4;
        QTest::newRow("between frames: clamped on the fifth") << 4.5 * kFrame << 5;
        QTest::newRow("one second") << 1.0 << 60;
        QTest::newRow("zero jumps to the end") << 0.0 << 1;
        QTest::newRow("negative jumps to the end") << -2.0 << 1;
    }

    void moveStepsEveryFrame()
    {
        QFETCH(double, time);
        QFETCH(int, stepFrames);
        timing::VirtualScheduler sched;
        ui::Node chip("chip");
        const QPointF from(10, 20), to(110.3, -40.7);
        chip.setPosition(QPointF(-1, -1));
        QSignalSpy moved(&chip, &ui::Node::positionChanged);

        Utility::MoveObject(&chip, from, to, time);
        QCOMPARE(chip.position(), QPointF(-1, -1)); // nothing before the first frame
        double p = 0;
        for (int f = 1; f <= stepFrames; ++f) {
            sched.advanceFrames(1);
            p += time > 0 ? kFrame / time : 1.0;
            const double t = std::min(p, 1.0);
            const QPointF want = from * (1 - t) + to * t;
            QVERIFY2(qFuzzyCompare(chip.position().x(), want.x()) && qFuzzyCompare(chip.position().y(), want.y()),
                     qPrintable(QStringLiteral("frame %1").arg(f)));
        }
        // Exactly the target, bit for bit, and only one step per frame.
        QCOMPARE(chip.position().x(), to.x());
        QCOMPARE(chip.position().y(), to.y());
        QCOMPARE(chip.motionCount(), 1); // ends on the next frame, which starts at the end
        sched.advanceFrames(1);
        QCOMPARE(chip.motionCount(), 0);
        QCOMPARE(moved.count(), stepFrames);
        QVERIFY(!sched.framesRunning());
    }

    void moveFromCurrentPosition()
    {
        timing::VirtualScheduler sched;
        ui::Node chip("chip");
        chip.setPosition(QPointF(100, 0));
        Utility::MoveObject(&chip, QPointF(0, 0), 2 * kFrame);
        sched.advanceFrames(1);
        QCOMPARE(chip.position(), QPointF(50, 0));
        sched.advanceFrames(5);
        QCOMPARE(chip.position(), QPointF(0, 0));
    }

    void objectDestroyedMidway()
    {
        timing::VirtualScheduler sched;
        auto *chip = new ui::Node("chip");
        Utility::MoveObject(chip, QPointF(0, 0), QPointF(60, 0), 1.0);
        Utility::RotateObject(chip, QVector3D(), QVector3D(0, 90, 0), 1.0);
        sched.advanceFrames(10);
        delete chip;
        sched.advance(2); // nothing left to touch the dead object
        QVERIFY(!sched.framesRunning());
        Utility::MoveObject(nullptr, QPointF(1, 1), 1.0);
        Utility::RotateObject(nullptr, QVector3D(), QVector3D(1, 1, 1), 1.0);
        QVERIFY(!sched.framesRunning());
    }

    void inactiveObjectIsNotMovedButTheMotionGoesOn()
    {
        timing::VirtualScheduler sched;
        ui::Node table("table");
        auto *chip = new ui::Node("chip", &table);
        Utility::MoveObject(chip, QPointF(0, 0), QPointF(60, 0), 10 * kFrame);
        sched.advanceFrames(2);
        QCOMPARE(chip->position(), QPointF(12, 0));
        table.SetActive(false);
        sched.advanceFrames(3);
        QCOMPARE(chip->position(), QPointF(12, 0));
        table.SetActive(true);
        sched.advanceFrames(1); // progress kept counting while hidden
        QCOMPARE(chip->position(), QPointF(36, 0));
        sched.advanceFrames(10);
        QCOMPARE(chip->position(), QPointF(60, 0));

        // Hidden for the whole motion: never set.
        ui::Node other("other", nullptr, false);
        Utility::MoveObject(&other, QPointF(5, 5), QPointF(9, 9), 3 * kFrame);
        sched.advanceFrames(10);
        QCOMPARE(other.position(), QPointF());
        QCOMPARE(other.motionCount(), 0);
    }

    void rotationIsLinearPerAngle_data()
    {
        QTest::addColumn<QVector3D>("from");
        QTest::addColumn<QVector3D>("to");
        QTest::addColumn<QVector3D>("half");
        QTest::newRow("flip to edge") << QVector3D(0, 0, 0) << QVector3D(0, 90, 0) << QVector3D(0, 45, 0);
        QTest::newRow("not the shortest arc") << QVector3D(0, 0, 350) << QVector3D(0, 0, 10) << QVector3D(0, 0, 180);
        QTest::newRow("each angle on its own") << QVector3D(10, -20, 0) << QVector3D(30, 20, 360)
                                               << QVector3D(20, 0, 180);
    }

    void rotationIsLinearPerAngle()
    {
        QFETCH(QVector3D, from);
        QFETCH(QVector3D, to);
        QFETCH(QVector3D, half);
        timing::VirtualScheduler sched;
        ui::Node card("card");
        Utility::RotateObject(&card, from, to, 4 * kFrame);
        sched.advanceFrames(2);
        QVERIFY2(qFuzzyCompare(card.rotation(), half), qPrintable(QStringLiteral("(%1, %2, %3)")
                                                                      .arg(card.rotation().x())
                                                                      .arg(card.rotation().y())
                                                                      .arg(card.rotation().z())));
        sched.advanceFrames(2);
        QCOMPARE(card.rotation(), to);
        card.setRotation(QVector3D(1, 2, 3)); // something else wrote in between
        sched.advanceFrames(1);               // the last frame sets the target exactly once more
        QCOMPARE(card.rotation(), to);
        QCOMPARE(card.motionCount(), 0);
    }

    void rotationEndsExactlyWhateverTheFrames()
    {
        timing::VirtualScheduler sched;
        ui::Node card("card");
        const QVector3D to(0.1f, 89.99f, 1e-3f);
        Utility::RotateObject(&card, QVector3D(33, 44, 55), to, 0.1); // 6 frames that may not sum to 1
        sched.advance(1);
        QCOMPARE(card.rotation(), to);
    }

    void lastWriterInAFrameWins()
    {
        timing::VirtualScheduler sched;
        ui::Node chip("chip");
        Utility::MoveObject(&chip, QPointF(0, 0), QPointF(100, 0), 4 * kFrame);
        Utility::MoveObject(&chip, QPointF(0, 0), QPointF(0, 100), 2 * kFrame);
        QCOMPARE(chip.motionCount(), 2);
        sched.advanceFrames(1);
        QCOMPARE(chip.position(), QPointF(0, 50)); // the later motion wrote last
        sched.advanceFrames(1);
        QCOMPARE(chip.position(), QPointF(0, 100));
        sched.advanceFrames(1); // the second has ended; the first goes on
        QCOMPARE(chip.position(), QPointF(75, 0));
        sched.advanceFrames(3);
        QCOMPARE(chip.position(), QPointF(100, 0));
        QCOMPARE(chip.motionCount(), 0);
    }

    void flipLikeSequenceOfTwoRotations()
    {
        // The card flip: 0 to 90 over 0.1 s, then 90 back to 0 once 0.1 s
        // has passed; where the two meet the later one writes last.
        timing::VirtualScheduler sched;
        ui::Node card("card");
        Utility::RotateObject(&card, QVector3D(), QVector3D(0, 90, 0), 0.1);
        sched.advance(0.1);
        Utility::RotateObject(&card, QVector3D(0, 90, 0), QVector3D(), 0.1);
        sched.advance(0.1);
        sched.advanceFrames(3);
        QCOMPARE(card.rotation(), QVector3D());
        QCOMPARE(card.motionCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestUtilityMotion)
#include "tst_utility_motion.moc"
