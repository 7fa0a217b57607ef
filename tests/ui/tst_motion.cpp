// Motions as model objects: the flying node is marked while the motion runs,
// completion comes from the scheduler after the duration, cancel and
// destruction stop it.

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include "timing/VirtualScheduler.h"
#include "ui/Motion.h"
#include "ui/Node.h"

// Time moves only when a test calls advance(), so nothing here waits on a real clock. Each test
// declares its scheduler before the motion, which keeps it alive until after the motion is gone.
class TestMotion : public QObject {
    Q_OBJECT

private slots:
    void completesAfterItsDuration_data()
    {
        QTest::addColumn<double>("duration");
        QTest::addColumn<double>("before");
        // The early check stops at 0.49; the further 0.02 brings the clock to 0.51, just past the
        // duration. A "before" of 0 skips the early check.
        QTest::newRow("half a second") << 0.5 << 0.49;
        QTest::newRow("zero: on the next turn") << 0.0 << 0.0;
        QTest::newRow("negative counts as zero") << -1.0 << 0.0;
    }

    void completesAfterItsDuration()
    {
        QFETCH(double, duration);
        QFETCH(double, before);
        timing::VirtualScheduler sched;
        ui::Node table("table");
        auto *dealer = new ui::Node("dealer", &table);
        auto *seat = new ui::Node("seat", &table);
        auto *card = new ui::Node("card", &table);

        // Declared after the tree, so it is destroyed before the card it marks.
        ui::Motion m(card, dealer, seat, duration);
        int done = 0;
        m.setOnComplete([&] { ++done; });
        QSignalSpy started(&m, &ui::Motion::started);
        QSignalSpy finished(&m, &ui::Motion::finished);
        QSignalSpy marked(card, &ui::Node::motionChanged);
        QVERIFY(m.start());
        QVERIFY(!m.start()); // already running
        QCOMPARE(started.count(), 1);
        // For the zero and negative rows this also proves that start() does not complete on the
        // spot; the callback waits for the scheduler.
        QVERIFY(m.running());
        QCOMPARE(card->motion(), &m);
        QCOMPARE(m.fromNode(), dealer);
        QCOMPARE(m.toNode(), seat);
        QCOMPARE(m.duration(), std::max(0.0, duration));

        if (before > 0) {
            sched.advance(before);
            QCOMPARE(done, 0);
        }
        sched.advance(0.02);
        QCOMPARE(done, 1);
        QCOMPARE(finished.count(), 1);
        QVERIFY(!m.running());
        QVERIFY(m.isFinished());
        QCOMPARE(card->motion(), nullptr);
        // One change when start() marks the card and one when finishing clears the mark.
        QCOMPARE(marked.count(), 2);
        QVERIFY(!m.start()); // a motion runs once
    }

    void cancelStopsTheCompletion()
    {
        timing::VirtualScheduler sched;
        ui::Node card("card");
        ui::Motion m(&card, nullptr, nullptr, 1.0);
        int done = 0;
        m.setOnComplete([&] { ++done; });
        QSignalSpy cancelled(&m, &ui::Motion::cancelled);
        m.start();
        sched.advance(0.5);
        m.cancel();
        // The second cancel does nothing, so the signal count below stays at 1.
        m.cancel();
        sched.advance(5);
        QCOMPARE(done, 0);
        QCOMPARE(cancelled.count(), 1);
        QCOMPARE(card.motion(), nullptr);
        // Cancelling removes the scheduled call itself instead of leaving one that fires to no
        // effect.
        QCOMPARE(sched.pendingCalls(), 0);
    }

    void destroyingTheFlyingNodeEndsTheMotion()
    {
        timing::VirtualScheduler sched;
        auto *chip = new ui::Node("chip");
        int done = 0;
        // Fly creates and starts the motion as a child of the flying node. The QPointer turns null
        // once the motion is destroyed.
        QPointer<ui::Motion> m = ui::Motion::Fly(chip, nullptr, nullptr, 1.0, [&] { ++done; });
        QVERIFY(m);
        QCOMPARE(m->parent(), chip);
        delete chip;
        QVERIFY(m.isNull());
        sched.advance(5);
        QCOMPARE(done, 0);
        QCOMPARE(sched.pendingCalls(), 0);
    }

    void endNodesAreHeldWeakly()
    {
        timing::VirtualScheduler sched;
        ui::Node card("card");
        auto *seat = new ui::Node("seat");
        ui::Motion m(&card, nullptr, seat, 0.3);
        m.start();
        // Losing the target neither cancels nor shortens the motion: toNode() becomes null and the
        // 0.3 seconds run out as usual.
        delete seat;
        QCOMPARE(m.toNode(), nullptr);
        sched.advance(1);
        QVERIFY(m.isFinished());
    }

    void flyDeletesItselfAfterFinishing()
    {
        timing::VirtualScheduler sched;
        ui::Node card("card");
        QStringList steps;
        QPointer<ui::Motion> m = ui::Motion::Fly(&card, nullptr, nullptr, 0.2, [&] { steps << "done"; });
        sched.advance(0.3);
        QCOMPARE(steps, QStringList{"done"});
        // No event loop is running, so the deferred deletion has to be delivered by hand before m
        // can be null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(m.isNull());
        // Without a node to fly, no motion is created.
        QCOMPARE(ui::Motion::Fly(nullptr, nullptr, nullptr, 1), nullptr);
    }

    void completionMayDestroyTheNode()
    {
        timing::VirtualScheduler sched;
        auto *card = new ui::Node("card");
        // The motion is a child of card, so this destroys it while its own callback is still
        // running. Completion code that follows the callback must allow for the motion being gone.
        ui::Motion::Fly(card, nullptr, nullptr, 0.1, [&] { delete card; });
        sched.advance(1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(sched.pendingCalls(), 0);
    }
};

QTEST_GUILESS_MAIN(TestMotion)
#include "tst_motion.moc"
