#include <QTest>

#include "ResumeWatcher.h"
#include "timing/VirtualScheduler.h"

using State = net::Reachability::State;

// When the connection is tried again at once: the network's return, and the
// app's return after a long pause (by the wall clock, which runs on while a
// device sleeps).
class TestResumeWatcher : public QObject {
    Q_OBJECT

private slots:
    void network_data();
    void network();
    void pause_data();
    void pause();
};

void TestResumeWatcher::network_data()
{
    QTest::addColumn<QList<int>>("states"); // net::Reachability::State values, in order
    QTest::addColumn<int>("resumes");
    const int off = int(State::disconnected);
    const int on = int(State::online);
    QTest::newRow("lost and back") << QList<int>{off, on} << 1;
    QTest::newRow("back through local") << QList<int>{off, int(State::local), on} << 1;
    QTest::newRow("never lost") << QList<int>{on, int(State::site), on} << 0;
    QTest::newRow("lost only") << QList<int>{off, off} << 0;
    QTest::newRow("twice") << QList<int>{off, on, off, int(State::unknown)} << 2;
}

void TestResumeWatcher::network()
{
    QFETCH(QList<int>, states);
    QFETCH(int, resumes);
    timing::VirtualScheduler clock;
    int called = 0;
    ResumeWatcher watcher(clock, 20, [&called] { ++called; });
    for (int s : states)
        watcher.reachabilityChanged(State(s));
    QCOMPARE(called, resumes);
}

void TestResumeWatcher::pause_data()
{
    QTest::addColumn<bool>("sleeps");   // the timers stand still, only the wall clock moves
    QTest::addColumn<double>("seconds");
    QTest::addColumn<int>("resumes");
    QTest::newRow("short pause") << false << 5.0 << 0;
    QTest::newRow("long pause") << false << 30.0 << 1;
    QTest::newRow("exactly the limit") << false << 20.0 << 1;
    QTest::newRow("device slept") << true << 600.0 << 1;
}

void TestResumeWatcher::pause()
{
    QFETCH(bool, sleeps);
    QFETCH(double, seconds);
    QFETCH(int, resumes);
    timing::VirtualScheduler clock;
    int called = 0;
    ResumeWatcher watcher(clock, 20, [&called] { ++called; });
    watcher.applicationActiveChanged(true); // already active: nothing
    watcher.applicationActiveChanged(false);
    if (sleeps)
        clock.jumpWallClock(std::int64_t(seconds * 1000));
    else
        clock.advance(seconds);
    watcher.applicationActiveChanged(true);
    watcher.applicationActiveChanged(true); // repeated: nothing more
    QCOMPARE(called, resumes);
}

QTEST_GUILESS_MAIN(TestResumeWatcher)
#include "tst_resume_watcher.moc"
