// Rotate and RotateWheel on virtual time: the turn per frame time, from the
// rotation found at the start, only while the object is shown (no frames
// while hidden), and nothing left running once the object is gone.

#include <QTest>

#include "Rotate.h"
#include "RotateWheel.h"
#include "timing/VirtualScheduler.h"

namespace {
// Length of one virtual frame in seconds. The "one frame" row multiplies a rate by it, so its
// expected angle follows the scheduler's frame length.
constexpr double kFrame = timing::VirtualScheduler::kFrameSeconds;

// Takes two rotations as equal when they are less than 0.01 apart, which absorbs the float
// rounding of many small turns. Components are compared as plain numbers: 270 and -90 do not
// match, so an expected value must have the form rotation() returns.
bool near(QVector3D a, QVector3D b)
{
    return (a - b).length() < 1e-2f;
}

// Gives bytes because QVERIFY2 takes its failure text as a const char *, to which QByteArray
// converts.
QByteArray text(QVector3D v)
{
    return QStringLiteral("(%1, %2, %3)").arg(v.x()).arg(v.y()).arg(v.z()).toUtf8();
}
} // namespace

// Each test sets up a scheduler, a node and a turning component, advances virtual time and
// compares the node's rotation with start plus rate times time.
class TestRotate : public QObject {
    Q_OBJECT

private slots:
    void rotateTurnsAboutTheVerticalAxis_data()
    {
        QTest::addColumn<QVector3D>("start");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QVector3D>("want");
        // The turn is 100 degrees a second about y: 20 + 1.0 * 100 = 120, with x and z untouched.
        QTest::newRow("one second") << QVector3D(10, 20, 30) << 1.0 << QVector3D(10, 120, 30);
        QTest::newRow("half a second") << QVector3D() << 0.5 << QVector3D(0, 50, 0);
        // 5 + 4.0 * 100 = 405, which reads back as 405 - 360 = 45.
        QTest::newRow("past a whole turn") << QVector3D(0, 5, 0) << 4.0 << QVector3D(0, 45, 0);
    }

    void rotateTurnsAboutTheVerticalAxis()
    {
        QFETCH(QVector3D, start);
        QFETCH(double, seconds);
        QFETCH(QVector3D, want);
        // Declared before the node, so it is destroyed after the node and the Rotate that the node
        // owns.
        timing::VirtualScheduler sched;
        ui::Node loader("loader");
        loader.setRotation(start);
        auto *rotate = new Rotate(&loader);
        QCOMPARE(rotate->parent(), &loader);
        sched.advance(seconds);
        QVERIFY2(near(loader.rotation(), want), text(loader.rotation()));
    }

    // Pins down that a child of a turned parent keeps its own local angles: the spinner's world z
    // is 90 - 30 = 60, and only y may change.
    void rotateStartsFromTheWorldRotation()
    {
        timing::VirtualScheduler sched;
        ui::Node table("table");
        table.setRotation(QVector3D(0, 0, 90));
        auto *spinner = new ui::Node("spinner", &table);
        spinner->setRotation(QVector3D(0, 0, -30));
        new Rotate(spinner);
        sched.advance(0.5);
        // World rotation (0, 50, 60), the table's 90 taken off again.
        QVERIFY2(near(spinner->rotation(), QVector3D(0, 50, -30)), text(spinner->rotation()));
    }

    void rotateOnlyWhileShown()
    {
        timing::VirtualScheduler sched;
        ui::Node panel("panel", nullptr, false);
        auto *spinner = new ui::Node("spinner", &panel);
        new Rotate(spinner);
        sched.advance(1.0);
        QCOMPARE(spinner->rotation(), QVector3D());
        QVERIFY(!sched.framesRunning()); // a hidden spinner costs no frames
        panel.SetActive(true);
        // 0.3 s shown gives 30 degrees; the hidden second before it adds nothing.
        sched.advance(0.3);
        QVERIFY2(near(spinner->rotation(), QVector3D(0, 30, 0)), text(spinner->rotation()));
        panel.SetActive(false);
        // Were hidden time counted, these 5 s would add 500 degrees.
        sched.advance(5.0);
        QVERIFY(!sched.framesRunning());
        QVERIFY2(near(spinner->rotation(), QVector3D(0, 30, 0)), text(spinner->rotation()));
        panel.SetActive(true); // goes on from where it was
        sched.advance(0.2);
        QVERIFY2(near(spinner->rotation(), QVector3D(0, 50, 0)), text(spinner->rotation()));
    }

    void wheelTurnsByItsRate_data()
    {
        QTest::addColumn<QVector3D>("rate");
        QTest::addColumn<int>("frames");
        QTest::addColumn<QVector3D>("want");
        // 60 frames make one second, so a rate of -90 ends at -90 and not at 270.
        QTest::newRow("backwards in the plane") << QVector3D(0, 0, -90) << 60 << QVector3D(0, 0, -90);
        QTest::newRow("two axes, half a second") << QVector3D(30, 60, 0) << 30 << QVector3D(15, 30, 0);
        QTest::newRow("one frame") << QVector3D(0, 0, 120) << 1 << QVector3D(0, 0, float(120 * kFrame));
        QTest::newRow("still") << QVector3D() << 10 << QVector3D();
        // 45 frames are 0.75 s: 720 * 0.75 = 540, less one whole turn is 180.
        QTest::newRow("more than a turn") << QVector3D(0, 0, 720) << 45 << QVector3D(0, 0, 180);
    }

    void wheelTurnsByItsRate()
    {
        QFETCH(QVector3D, rate);
        QFETCH(int, frames);
        QFETCH(QVector3D, want);
        timing::VirtualScheduler sched;
        ui::Node wheel("wheel");
        wheel.setRotation(QVector3D(0, 0, 0));
        new RotateWheel(&wheel, rate);
        sched.advanceFrames(frames);
        QVERIFY2(near(wheel.rotation(), want), text(wheel.rotation()));
    }

    void wheelRateCanChangeAndStopsWhenHidden()
    {
        timing::VirtualScheduler sched;
        ui::Node wheel("wheel");
        wheel.setRotation(QVector3D(0, 0, 10));
        auto *turner = new RotateWheel(&wheel);
        // The rate is replaced on the running component and counts from the current angle: 10 + 60
        // * 0.5 = 40, then 40 - 20 * 0.5 = 30.
        turner->setRotation(QVector3D(0, 0, 60));
        sched.advance(0.5);
        QVERIFY2(near(wheel.rotation(), QVector3D(0, 0, 40)), text(wheel.rotation()));
        turner->setRotation(QVector3D(0, 0, -20));
        sched.advance(0.5);
        QVERIFY2(near(wheel.rotation(), QVector3D(0, 0, 30)), text(wheel.rotation()));
        wheel.SetActive(false);
        sched.advance(1.0);
        QVERIFY(!sched.framesRunning());
        QVERIFY2(near(wheel.rotation(), QVector3D(0, 0, 30)), text(wheel.rotation()));
    }

    void endWithTheirObject()
    {
        timing::VirtualScheduler sched;
        // On the heap, so that the node can be deleted while the scheduler lives on and can be
        // asked whether frames still run.
        auto *node = new ui::Node("spinner");
        new Rotate(node);
        new RotateWheel(node, QVector3D(0, 0, 10));
        sched.advance(0.5);
        QVERIFY(sched.framesRunning());
        delete node;
        sched.advance(1.0);
        QVERIFY(!sched.framesRunning());

        Rotate none(nullptr); // no object: nothing to turn, nothing scheduled
        RotateWheel noWheel(nullptr, QVector3D(1, 1, 1));
        sched.advance(1.0);
        QVERIFY(!sched.framesRunning());
    }
};

// Runs with a QCoreApplication only, so no display is needed. The moc include below is required
// because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestRotate)
#include "tst_rotate.moc"
