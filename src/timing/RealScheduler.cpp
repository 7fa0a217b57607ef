/*
 * Runs the client's delayed calls and frame work on Qt's event loop. A delayed call gets its own
 * single-shot QTimer, kept by id until it fires or is cancelled; frame work goes into a queue that
 * a repeating timer runs with the time measured since the last tick. Adding, cancelling or running
 * frame work is followed by updateFrameClock(), which starts or stops that timer to match.
 */
#include "timing/RealScheduler.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <limits>

namespace timing {

namespace {
// A long pause (a debugger, a sleeping device) must not make one frame huge.
constexpr double kMaxFrameSeconds = 0.25;
} // namespace

RealScheduler::RealScheduler(QObject *parent)
    : QObject(parent)
{
    clock_.start();
    frameTimer_.setTimerType(Qt::PreciseTimer);
    frameTimer_.setInterval(kFrameIntervalMs);
    QObject::connect(&frameTimer_, &QTimer::timeout, this, [this] { onFrame(); });
}

RealScheduler::~RealScheduler() = default;

double RealScheduler::now() const
{
    return double(clock_.nsecsElapsed()) / 1e9;
}

std::int64_t RealScheduler::wallClockMs() const
{
    return QDateTime::currentMSecsSinceEpoch();
}

Scheduler::Id RealScheduler::after(double seconds, Callback fn)
{
    const Id id = nextId_++;
    auto timer = std::make_unique<QTimer>();
    timer->setSingleShot(true);
    timer->setTimerType(seconds < 2.0 ? Qt::PreciseTimer : Qt::CoarseTimer);
    QObject::connect(timer.get(), &QTimer::timeout, this, [this, id, fn = std::move(fn)]() mutable {
        auto it = timers_.find(id);
        if (it == timers_.end())
            return;
        // Keep the timer alive until this slot returns; the callback may cancel anything.
        std::unique_ptr<QTimer> self = std::move(it->second);
        // Erased before the call runs, so a callback that cancels its own id finds no timer and
        // changes nothing.
        timers_.erase(it);
        Callback call = std::move(fn);
        self.release()->deleteLater();
        call();
    });
    // A negative delay becomes 0, and one beyond the int range of QTimer is cut to about 24.8
    // days.
    const double ms = std::max(0.0, seconds * 1000.0);
    timer->start(int(std::min(ms, double(std::numeric_limits<int>::max()))));
    timers_.emplace(id, std::move(timer));
    return id;
}

Scheduler::Id RealScheduler::everyFrame(FrameCallback fn)
{
    const Id id = nextId_++;
    frames_.addEveryFrame(id, std::move(fn));
    updateFrameClock();
    return id;
}

Scheduler::Id RealScheduler::nextFrame(FrameCallback fn)
{
    const Id id = nextId_++;
    frames_.addNextFrame(id, std::move(fn));
    updateFrameClock();
    return id;
}

Scheduler::Id RealScheduler::endOfFrame(Callback fn)
{
    const Id id = nextId_++;
    frames_.addEndOfFrame(id, std::move(fn));
    updateFrameClock();
    return id;
}

void RealScheduler::cancel(Id id)
{
    // Timers and frame work draw ids from one counter, so an id found here cannot also be in
    // frames_.
    if (auto it = timers_.find(id); it != timers_.end()) {
        it->second.release()->deleteLater();
        timers_.erase(it);
        return;
    }
    frames_.cancel(id);
    updateFrameClock();
}

bool RealScheduler::framesRunning() const
{
    return !frames_.empty();
}

void RealScheduler::updateFrameClock()
{
    if (framesRunning() && !frameTimer_.isActive()) {
        // Restarts the measurement: otherwise the first frame after an idle spell would count the
        // idle time and report up to 0.25 s instead of about 0.016 s.
        lastFrameAt_ = now();
        frameTimer_.start();
    } else if (!framesRunning() && frameTimer_.isActive()) {
        frameTimer_.stop();
    }
}

void RealScheduler::onFrame()
{
    const double t = now();
    const double dt = std::clamp(t - lastFrameAt_, 0.0, kMaxFrameSeconds);
    lastFrameAt_ = t;

    frames_.run(dt);
    updateFrameClock();
}

} // namespace timing
