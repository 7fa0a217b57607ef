/*
 * Checks coroutine sequences that wait for seconds, for the next frame or for the end of a frame,
 * and the Sequences object that owns them. start() runs a body up to its first wait; after that
 * the VirtualScheduler resumes it as the test advances time. Each test follows the body through a
 * log, and several also count live coroutine frames to see that finished or stopped ones are
 * really destroyed. A scheduler has to exist before a sequence is started.
 */
#include <QTest>

#include <stdexcept>

#include "timing/Sequence.h"
#include "timing/VirtualScheduler.h"

using namespace timing;

namespace {

// Counts live coroutine frames: a frame that is destroyed destroys its guard.
struct FrameGuard {
    explicit FrameGuard(int &live) : live_(live) { ++live_; }
    ~FrameGuard() { --live_; }
    // A reference to the test's own counter, so that counter has to exist for as long as the
    // coroutine frame does.
    int &live_;
};

// The tag is taken by value because a coroutine copies its parameters into its frame. A reference
// to the caller's temporary string would dangle after the first wait.
Sequence waitThenMark(double seconds, int *live, QStringList *log, QString tag)
{
    // Built when the body begins to run, not when the function is called, so a sequence that is
    // never started is never counted.
    FrameGuard guard(*live);
    *log << tag + ":start";
    co_await Seconds(seconds);
    *log << tag + ":after";
}

// Awaiting NextFrame gives the duration of that frame, which is collected once per round.
Sequence frames(int count, QList<double> *dts)
{
    for (int i = 0; i < count; ++i)
        *dts << co_await NextFrame();
}

Sequence child(QStringList *log)
{
    *log << "child:start";
    co_await Seconds(1);
    *log << "child:end";
}

Sequence parentSequence(QStringList *log, int *live)
{
    FrameGuard guard(*live);
    *log << "parent:start";
    // The child runs at once up to its own wait, and the parent goes on as soon as the child has
    // ended.
    co_await child(log);
    *log << "parent:after-child";
    co_await Seconds(1);
    *log << "parent:end";
}

// Throws after a wait, so the exception comes up while the scheduler is resuming the body and not
// inside start().
Sequence thrower(QStringList *log)
{
    co_await Seconds(1);
    *log << "before-throw";
    throw std::runtime_error("boom");
}

} // namespace

class TestSequence : public QObject {
    Q_OBJECT

private slots:
    void waitsAndFinishes_data();
    void waitsAndFinishes();
    void nextFrameGivesFrameDuration();
    void endOfFrameRunsAfterFrameWork();
    void stopDestroysFrameAndCancelsWait();
    void restartingANamedSequenceStopsTheOldOne();
    void stoppingItselfRunsToTheNextWaitOnly();
    void nestedSequenceRunsInsideItsParent();
    void stoppingTheParentDestroysTheChild();
    void exceptionEndsTheSequenceOnly();
    void ownerDestroyedWhileWaiting();
    void cannotStartWithoutScheduler();
};

void TestSequence::waitsAndFinishes_data()
{
    QTest::addColumn<double>("wait");
    QTest::addColumn<double>("advanceBy");
    QTest::addColumn<bool>("finished");
    QTest::newRow("before") << 1.5 << 1.4 << false;
    // A wait that ends exactly at the new time counts as over.
    QTest::newRow("exactly") << 1.5 << 1.5 << true;
    QTest::newRow("after") << 1.5 << 10.0 << true;
    QTest::newRow("zero waits one turn") << 0.0 << 0.0 << true;
}

// The one flag drives all the checks: a finished sequence has logged its last line, is no longer
// known by name, is not counted and has no frame left.
void TestSequence::waitsAndFinishes()
{
    QFETCH(double, wait);
    QFETCH(double, advanceBy);
    QFETCH(bool, finished);

    VirtualScheduler s;
    Sequences seqs;
    int live = 0;
    QStringList log;
    QVERIFY(seqs.start(waitThenMark(wait, &live, &log, "a"), "a"));
    QCOMPARE(log, QStringList{"a:start"}); // runs up to its first wait at once
    QVERIFY(seqs.isRunning("a"));
    s.advance(advanceBy);
    QCOMPARE(log.contains("a:after"), finished);
    QCOMPARE(seqs.isRunning("a"), !finished);
    QCOMPARE(seqs.count(), finished ? 0 : 1);
    QCOMPARE(live, finished ? 0 : 1);
}

void TestSequence::nextFrameGivesFrameDuration()
{
    VirtualScheduler s;
    Sequences seqs;
    QList<double> dts;
    seqs.start(frames(3, &dts));
    s.advance(1);
    QCOMPARE(dts.size(), 3);
    for (double dt : dts)
        QCOMPARE(dt, VirtualScheduler::kFrameSeconds);
    // After the third frame the sequence asks for no more, so the frame clock has to stop.
    QVERIFY(!s.framesRunning());
}

void TestSequence::endOfFrameRunsAfterFrameWork()
{
    VirtualScheduler s;
    Sequences seqs;
    QStringList log;
    // The log is a parameter and not a capture: captures live in the lambda object, while
    // parameters are copied into the coroutine frame.
    auto seq = [](QStringList *log) -> Sequence {
        co_await EndOfFrame();
        *log << "sequence:end-of-frame";
    };
    seqs.start(seq(&log));
    // Registered after the sequence began its wait, yet it has to log first, because end-of-frame
    // waits come after frame work.
    s.nextFrame([&](double) { log << "frame-work"; });
    s.advanceFrames(1);
    QCOMPARE(log, (QStringList{"frame-work", "sequence:end-of-frame"}));
}

void TestSequence::stopDestroysFrameAndCancelsWait()
{
    VirtualScheduler s;
    Sequences seqs;
    int live = 0;
    QStringList log;
    seqs.start(waitThenMark(60, &live, &log, "w1"), "w1");
    seqs.start(waitThenMark(60, &live, &log, "w2"), "w2");
    QCOMPARE(live, 2);
    QCOMPARE(s.pendingCalls(), 2);
    seqs.stop("w1");
    QCOMPARE(live, 1);
    QCOMPARE(s.pendingCalls(), 1);
    seqs.stopAll();
    QCOMPARE(live, 0);
    QCOMPARE(s.pendingCalls(), 0);
    // Goes past both 60 s waits to show that no leftover call resumes a destroyed frame.
    s.advance(120);
    QCOMPARE(log, (QStringList{"w1:start", "w2:start"}));
    seqs.stop("unknown"); // harmless
}

// The first sequence would have ended at 2 s but is replaced at 1 s. The second starts its own
// full wait and ends at 3 s, inside the window that runs to 6 s.
void TestSequence::restartingANamedSequenceStopsTheOldOne()
{
    VirtualScheduler s;
    Sequences seqs;
    int live = 0;
    QStringList log;
    seqs.start(waitThenMark(2, &live, &log, "first"), "refresh");
    s.advance(1);
    seqs.start(waitThenMark(2, &live, &log, "second"), "refresh");
    // The old frame is gone as soon as start() returns, before any time passes.
    QCOMPARE(live, 1);
    s.advance(5);
    QCOMPARE(log, (QStringList{"first:start", "second:start", "second:after"}));
}

// A running body cannot be destroyed under its own feet. Stopping it from inside lets it go on to
// its next co_await, where the frame is destroyed instead of resumed.
void TestSequence::stoppingItselfRunsToTheNextWaitOnly()
{
    VirtualScheduler s;
    Sequences seqs;
    QStringList log;
    int live = 0;
    auto selfStopping = [](Sequences *owner, QStringList *log, int *live) -> Sequence {
        FrameGuard guard(*live);
        co_await Seconds(1);
        owner->stopAll(); // e.g. the sequence hides its own panel
        *log << "still running until its next wait";
        co_await Seconds(1);
        *log << "never";
    };
    seqs.start(selfStopping(&seqs, &log, &live));
    s.advance(1);
    QCOMPARE(log, QStringList{"still running until its next wait"});
    QCOMPARE(live, 0);
    QCOMPARE(seqs.count(), 0);
    s.advance(5);
    QCOMPARE(log.size(), 1);
    // The wait at which the body was dropped must leave no delayed call behind.
    QCOMPARE(s.pendingCalls(), 0);
}

void TestSequence::nestedSequenceRunsInsideItsParent()
{
    VirtualScheduler s;
    Sequences seqs;
    QStringList log;
    int live = 0;
    seqs.start(parentSequence(&log, &live), "p");
    QCOMPARE(log, (QStringList{"parent:start", "child:start"}));
    s.advance(1);
    // At 1 s the child's end and the parent's next line happen in the same advance; the parent
    // needs no further turn.
    QCOMPARE(log, (QStringList{"parent:start", "child:start", "child:end", "parent:after-child"}));
    QVERIFY(seqs.isRunning("p"));
    s.advance(1);
    QCOMPARE(log.last(), QStringLiteral("parent:end"));
    QVERIFY(!seqs.isRunning("p"));
    QCOMPARE(live, 0);
}

void TestSequence::stoppingTheParentDestroysTheChild()
{
    VirtualScheduler s;
    Sequences seqs;
    QStringList log;
    int live = 0;
    seqs.start(parentSequence(&log, &live), "p");
    QCOMPARE(s.pendingCalls(), 1); // the child's wait
    seqs.stop("p");
    // Only the parent has a guard. That the child has gone too shows in its wait being cancelled
    // and in "child:end" missing from the log.
    QCOMPARE(live, 0);
    QCOMPARE(s.pendingCalls(), 0);
    s.advance(5);
    QCOMPARE(log, (QStringList{"parent:start", "child:start"}));
}

void TestSequence::exceptionEndsTheSequenceOnly()
{
    VirtualScheduler s;
    Sequences seqs;
    QStringList log;
    int live = 0;
    seqs.start(thrower(&log));
    seqs.start(waitThenMark(2, &live, &log, "other"));
    // Must be set before the advance that causes the warning. QTest also fails the test if the
    // message does not come, so this checks the report as well.
    QTest::ignoreMessage(QtWarningMsg, "a timed sequence ended with an exception: boom");
    s.advance(3);
    // The thrower ends at 1 s and the other sequence still finishes at 2 s, so one failure does
    // not spread.
    QCOMPARE(log, (QStringList{"other:start", "before-throw", "other:after"}));
    QCOMPARE(seqs.count(), 0);
}

void TestSequence::ownerDestroyedWhileWaiting()
{
    VirtualScheduler s;
    int live = 0;
    QStringList log;
    {
        Sequences seqs;
        seqs.start(waitThenMark(1, &live, &log, "x"));
        QCOMPARE(live, 1);
    }
    // Leaving the scope destroyed the owner, and with it the waiting frame.
    QCOMPARE(live, 0);
    s.advance(2);
    QCOMPARE(log, QStringList{"x:start"});
}

// The one test without a scheduler: start() refuses and returns false instead of leaving a
// sequence that nothing could resume.
void TestSequence::cannotStartWithoutScheduler()
{
    Sequences seqs;
    int live = 0;
    QStringList log;
    QVERIFY(!seqs.start(waitThenMark(1, &live, &log, "x")));
    QCOMPARE(live, 0); // the unstarted frame was destroyed, its body never ran
    QVERIFY(log.isEmpty());
    // An empty Sequence is refused in the same way.
    QVERIFY(!seqs.start(Sequence{}));
}

QTEST_GUILESS_MAIN(TestSequence)
#include "tst_sequence.moc"
