/*
 * Checks how the schedulers run delayed calls, next-frame work, every-frame work and end-of-frame
 * calls, and how cancelling acts on each. Nearly all tests use a VirtualScheduler, whose time
 * moves only when the test advances it, so they need no real waiting and give exact times. The
 * usual path is to register callbacks that write to local variables, advance the time or a number
 * of frames, and compare the log. The last test runs a RealScheduler on the event loop.
 */
#include <QElapsedTimer>
#include <QTest>

#include <functional>
#include <stdexcept>
#include <vector>

#include "timing/RealScheduler.h"
#include "timing/VirtualScheduler.h"

using timing::Scheduler;
using timing::VirtualScheduler;

// Every test keeps its scheduler as a local, so none is left alive between tests.
// currentIsTheNewestLiveScheduler() depends on that, as it starts by expecting no current
// scheduler.
class TestScheduler : public QObject {
    Q_OBJECT

private slots:
    void delayedCallsRunInTimeOrder_data();
    void delayedCallsRunInTimeOrder();
    void zeroDelayIsNeverSynchronous();
    void cancelBeforeAndDuringRun();
    void callbacksScheduledWhileAdvancingRunInTheSameWindow();
    void framesRunOnlyWhileFrameWorkExists();
    void frameOrderWithinOneFrame();
    void cancelLaterWorkOfTheSameFrame_data();
    void cancelLaterWorkOfTheSameFrame();
    void workAddedByAFrameCallbackWaitsForItsTurn();
    void aThrowingCallbackLeavesTheRestRegistered_data();
    void aThrowingCallbackLeavesTheRestRegistered();
    void everyFrameRepeatsUntilCancelled();
    void wallClockFollowsTimeAndJumps();
    void currentIsTheNewestLiveScheduler();
    void realSchedulerStopsItsFrameClock();
};

// A callback is known by its index in delays, and expectedOrder lists the indexes in the order
// they should run.
void TestScheduler::delayedCallsRunInTimeOrder_data()
{
    QTest::addColumn<QList<double>>("delays");
    QTest::addColumn<double>("advanceBy");
    QTest::addColumn<QList<int>>("expectedOrder");

    QTest::newRow("ascending") << QList<double>{1, 2, 3} << 3.0 << QList<int>{0, 1, 2};
    QTest::newRow("descending") << QList<double>{3, 2, 1} << 3.0 << QList<int>{2, 1, 0};
    QTest::newRow("same time keeps creation order") << QList<double>{1, 1, 1} << 1.0 << QList<int>{0, 1, 2};
    // At 2.5 s the calls due at 1 and 2 have run, which are indexes 0 and 2; the one due at 5 is
    // still waiting.
    QTest::newRow("not yet due") << QList<double>{1, 5, 2} << 2.5 << QList<int>{0, 2};
    // A negative delay counts as zero, so both calls are due at once and creation order decides.
    // Advancing by 0 still runs what is due.
    QTest::newRow("negative is now") << QList<double>{-1, 0} << 0.0 << QList<int>{0, 1};
    QTest::newRow("watchdog edge: exactly 60 s") << QList<double>{60} << 60.0 << QList<int>{0};
    QTest::newRow("watchdog edge: just before") << QList<double>{60} << 59.999 << QList<int>{};
}

// Besides the order, checks that a callback sees its own due time in now() and not the end of the
// advanced window.
void TestScheduler::delayedCallsRunInTimeOrder()
{
    QFETCH(QList<double>, delays);
    QFETCH(double, advanceBy);
    QFETCH(QList<int>, expectedOrder);

    VirtualScheduler s;
    QList<int> order;
    QList<double> times;
    // The index is captured by value because the loop variable has changed by the time the
    // callback runs.
    for (int i = 0; i < delays.size(); ++i)
        s.after(delays[i], [&, i] { order << i; times << s.now(); });
    s.advance(advanceBy);
    QCOMPARE(order, expectedOrder);
    // In the "not yet due" row the times are 1 and 2 although the clock ends at 2.5. The max()
    // covers the negative delay, which runs at 0.
    for (int k = 0; k < order.size(); ++k)
        QCOMPARE(times[k], std::max(0.0, delays[order[k]]));
    QCOMPARE(s.now(), advanceBy);
}

// A caller may finish its own work before a zero-delay callback starts; the call waits for the
// scheduler's next run.
void TestScheduler::zeroDelayIsNeverSynchronous()
{
    VirtualScheduler s;
    bool ran = false;
    s.after(0, [&] { ran = true; });
    QVERIFY(!ran);
    s.runDue();
    QVERIFY(ran);
}

void TestScheduler::cancelBeforeAndDuringRun()
{
    VirtualScheduler s;
    int a = 0, b = 0, c = 0;
    const auto idA = s.after(1, [&] { ++a; });
    // Declared ahead of the callback that cancels it. The callback captures it by reference and
    // reads it when it runs, by which time the real id has been stored.
    Scheduler::Id idC = 0;
    // Both calls are due at 2 and this one was created first, so it cancels the other when that
    // one is already due in the same step.
    s.after(2, [&] { ++b; s.cancel(idC); });
    idC = s.after(2, [&] { ++c; });
    s.cancel(idA);
    s.cancel(idA);      // twice is harmless
    s.cancel(424242);   // unknown is harmless
    s.advance(5);
    QCOMPARE(a, 0);
    QCOMPARE(b, 1);
    QCOMPARE(c, 0);
    // Neither cancelled nor finished calls may stay in the list.
    QCOMPARE(s.pendingCalls(), 0);
}

// A delay set inside a callback counts from that callback's time, not from the end of the window:
// 1 + 1 = 2 and 1 + 5 = 6.
void TestScheduler::callbacksScheduledWhileAdvancingRunInTheSameWindow()
{
    VirtualScheduler s;
    std::vector<double> at;
    s.after(1, [&] {
        at.push_back(s.now());
        s.after(1, [&] { at.push_back(s.now()); }); // due at 2, inside the window
        s.after(5, [&] { at.push_back(s.now()); }); // due at 6, outside
    });
    s.advance(3);
    QCOMPARE(at, (std::vector<double>{1, 2}));
    // Moves the clock from 3 to exactly 6; a call due at the very end of the window still runs.
    s.advance(3);
    QCOMPARE(at, (std::vector<double>{1, 2, 6}));
}

void TestScheduler::framesRunOnlyWhileFrameWorkExists()
{
    VirtualScheduler s;
    QVERIFY(!s.framesRunning());
    int frames = 0;
    double lastDt = 0;
    s.nextFrame([&](double dt) { ++frames; lastDt = dt; });
    QVERIFY(s.framesRunning());
    // One second has room for many frames, but next-frame work is used up by its first run, so
    // only one is counted.
    s.advance(1);
    QCOMPARE(frames, 1);
    QCOMPARE(lastDt, VirtualScheduler::kFrameSeconds);
    QVERIFY(!s.framesRunning());

    // A delayed call alone runs no frames.
    s.after(1, [] {});
    s.advance(2);
    QCOMPARE(frames, 1);
}

// End-of-frame calls run last even when registered first. One added during the frame still runs in
// that frame, while next-frame work added during the frame waits for the following one.
void TestScheduler::frameOrderWithinOneFrame()
{
    VirtualScheduler s;
    QStringList log;
    s.endOfFrame([&] { log << "end"; });
    s.nextFrame([&](double) {
        log << "next";
        s.endOfFrame([&] { log << "end-added-during-frame"; });
        s.nextFrame([&](double) { log << "next-of-following-frame"; });
    });
    s.advanceFrames(1);
    QCOMPARE(log, (QStringList{"next", "end", "end-added-during-frame"}));
    s.advanceFrames(1);
    QCOMPARE(log.last(), QStringLiteral("next-of-following-frame"));
}

namespace {
// Registers frame work of one kind ("every", "next", "end") that logs `name`.
Scheduler::Id addFrameWork(VirtualScheduler &s, const QString &kind, std::function<void()> fn)
{
    if (kind == u"every")
        return s.everyFrame([fn](double) { fn(); });
    if (kind == u"next")
        return s.nextFrame([fn](double) { fn(); });
    // Any other text ends up here, so kind has to be one of the three names.
    return s.endOfFrame(fn);
}
} // namespace

// Three cancellers times three victims give nine rows.
void TestScheduler::cancelLaterWorkOfTheSameFrame_data()
{
    QTest::addColumn<QString>("canceller");
    QTest::addColumn<QString>("victim");
    for (const char *canceller : {"every", "next", "end"})
        for (const char *victim : {"every", "next", "end"})
            QTest::addRow("%s cancels a later %s", canceller, victim) << QString::fromLatin1(canceller)
                                                                     << QString::fromLatin1(victim);
}

void TestScheduler::cancelLaterWorkOfTheSameFrame()
{
    QFETCH(QString, canceller);
    QFETCH(QString, victim);
    VirtualScheduler s;
    QStringList log;
    // Both ids are filled in after registration and read through references when the callbacks
    // run, as the canceller has to be registered before its victim exists.
    Scheduler::Id victimId = 0;
    Scheduler::Id cancellerId = 0;
    cancellerId = addFrameWork(s, canceller, [&] {
        log << "canceller";
        s.cancel(victimId);
        s.cancel(cancellerId); // an every-frame one stops too
    });
    victimId = addFrameWork(s, victim, [&] { log << "victim"; });
    // Three frames, so a repeating victim or canceller that was not really cancelled would show up
    // in the log more than once.
    s.advanceFrames(3);
    // A frame runs every-frame work, then next-frame work, then end-of-frame
    // calls: work of an earlier step has already run when the canceller does.
    const QStringList steps{"every", "next", "end"};
    // With canceller "end" and victim "every" this is 0 < 2, so the victim has logged once before
    // it is cancelled. For two of the same kind the indexes are equal and registration order
    // decides: the canceller runs first and the victim not at all.
    const bool victimRanFirst = steps.indexOf(victim) < steps.indexOf(canceller);
    QCOMPARE(log, victimRanFirst ? (QStringList{"victim", "canceller"}) : (QStringList{"canceller"}));
    if (!victimRanFirst || victim != u"every")
        QVERIFY(!s.framesRunning());
}

void TestScheduler::workAddedByAFrameCallbackWaitsForItsTurn()
{
    VirtualScheduler s;
    QStringList log;
    Scheduler::Id repeating = 0;
    repeating = s.everyFrame([&](double) {
        log << "every";
        // The callback keeps using its captures after cancelling itself, so the scheduler has to
        // keep the running function alive until it returns.
        s.cancel(repeating);
        s.nextFrame([&](double) { log << "next added by every"; });
        s.everyFrame([&](double) { log << "every added by every"; });
    });
    s.advanceFrames(1);
    QCOMPARE(log, (QStringList{"every"}));
    s.advanceFrames(1);
    // Both additions waited for the second frame. There the every-frame work runs first, although
    // it was added last.
    QCOMPARE(log, (QStringList{"every", "every added by every", "next added by every"}));
}

void TestScheduler::aThrowingCallbackLeavesTheRestRegistered_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("next frame") << QStringLiteral("next");
    QTest::newRow("end of frame") << QStringLiteral("end");
}

// Registers three callbacks of one kind, the first of which throws. The exception has to come out
// of advanceFrames(), and the other two must still be registered and open to cancelling.
void TestScheduler::aThrowingCallbackLeavesTheRestRegistered()
{
    QFETCH(QString, kind);
    VirtualScheduler s;
    QStringList log;
    addFrameWork(s, kind, [&] {
        log << "thrower";
        throw std::runtime_error("boom");
    });
    const Scheduler::Id cancelled = addFrameWork(s, kind, [&] { log << "cancelled"; });
    addFrameWork(s, kind, [&] { log << "after"; });
    bool thrown = false;
    try {
        s.advanceFrames(1);
    } catch (const std::runtime_error &) {
        thrown = true;
    }
    QVERIFY(thrown);
    // The frame stops at the exception; the remaining work does not run in it.
    QCOMPARE(log, (QStringList{"thrower"}));
    QVERIFY(s.framesRunning());
    s.cancel(cancelled); // still known to the scheduler
    s.advanceFrames(1);
    // The thrower counts as used up and does not run again, and the work cancelled between the
    // frames is skipped.
    QCOMPARE(log, (QStringList{"thrower", "after"}));
    QVERIFY(!s.framesRunning());
}

void TestScheduler::everyFrameRepeatsUntilCancelled()
{
    VirtualScheduler s;
    int n = 0;
    Scheduler::Id id = 0;
    id = s.everyFrame([&](double) {
        if (++n == 10)
            s.cancel(id); // a callback may cancel itself
    });
    s.advance(1.0); // 60 frames of time
    // The window leaves room for far more than ten runs, so the count shows that cancelling from
    // inside took effect at once.
    QCOMPARE(n, 10);
    QVERIFY(!s.framesRunning());
}

void TestScheduler::wallClockFollowsTimeAndJumps()
{
    VirtualScheduler s;
    // Only differences from this first reading are compared, so the clock's starting value does
    // not matter.
    const auto w0 = s.wallClockMs();
    s.advance(2.5);
    QCOMPARE(s.wallClockMs() - w0, 2500);
    s.jumpWallClock(60'000);
    QCOMPARE(s.wallClockMs() - w0, 62'500);
    QCOMPARE(s.now(), 2.5); // monotonic time does not jump
}

// Live schedulers nest: a new one becomes current, and when it is destroyed the one before it is
// current again. With none left, current() is null.
void TestScheduler::currentIsTheNewestLiveScheduler()
{
    QCOMPARE(Scheduler::current(), nullptr);
    {
        VirtualScheduler outer;
        QCOMPARE(Scheduler::current(), &outer);
        {
            VirtualScheduler inner;
            QCOMPARE(Scheduler::current(), &inner);
        }
        QCOMPARE(Scheduler::current(), &outer);
    }
    QCOMPARE(Scheduler::current(), nullptr);
}

void TestScheduler::realSchedulerStopsItsFrameClock()
{
    // The idle client must not tick: once frame work ends, nothing stays registered.
    timing::RealScheduler s;
    int frames = 0;
    bool delayed = false;
    // Real frames have no fixed length, so only the sign of dt is checked.
    s.nextFrame([&](double dt) { ++frames; QVERIFY(dt >= 0.0); });
    s.after(0.01, [&] { delayed = true; });
    QVERIFY(s.framesRunning());
    // Runs the event loop until both callbacks have been seen, for two seconds at most, so a slow
    // machine does not fail a fixed wait.
    QVERIFY(QTest::qWaitFor([&] { return frames == 1 && delayed; }, 2000));
    QVERIFY(!s.framesRunning());
    // If cancelling failed, this call would set the flag back to false. The wait of 30 ms is three
    // times its delay.
    const auto cancelled = s.after(0.01, [&] { delayed = false; });
    s.cancel(cancelled);
    QTest::qWait(30);
    QVERIFY(delayed);
}

// Creates a QCoreApplication, which gives the RealScheduler an event loop without needing a
// display.
QTEST_GUILESS_MAIN(TestScheduler)
#include "tst_scheduler.moc"
