/*
 * Keeps a simulated clock in now_ and runs callbacks from two sources: one-shot timers in a map
 * ordered by due time, and frame work held in frames_. Scheduling only stores a call; advance()
 * runs it, jumping from one due moment to the next. Adding frame work starts the frame clock,
 * which advance() stops again when none is left.
 */
#include "timing/VirtualScheduler.h"

#include <cmath>
#include <limits>

namespace timing {

namespace {
// A fixed wall-clock origin keeps tests deterministic.
constexpr std::int64_t kWallOriginMs = 1'767'225'600'000; // 2026-01-01T00:00:00Z
} // namespace

VirtualScheduler::VirtualScheduler() = default;
VirtualScheduler::~VirtualScheduler() = default;

std::int64_t VirtualScheduler::wallClockMs() const
{
    return kWallOriginMs + std::int64_t(std::llround(now_ * 1000.0)) + wallOffsetMs_;
}

Scheduler::Id VirtualScheduler::after(double seconds, Callback fn)
{
    const Id id = nextId_++;
    // A negative delay counts as zero, and the id in the key makes calls with equal due times run
    // in creation order.
    const TimerKey key{now_ + std::max(0.0, seconds), id};
    timers_.emplace(key, std::move(fn));
    timerIndex_.emplace(id, key);
    return id;
}

Scheduler::Id VirtualScheduler::everyFrame(FrameCallback fn)
{
    const Id id = nextId_++;
    frames_.addEveryFrame(id, std::move(fn));
    startFramesIfNeeded();
    return id;
}

Scheduler::Id VirtualScheduler::nextFrame(FrameCallback fn)
{
    const Id id = nextId_++;
    frames_.addNextFrame(id, std::move(fn));
    startFramesIfNeeded();
    return id;
}

Scheduler::Id VirtualScheduler::endOfFrame(Callback fn)
{
    const Id id = nextId_++;
    frames_.addEndOfFrame(id, std::move(fn));
    startFramesIfNeeded();
    return id;
}

void VirtualScheduler::cancel(Id id)
{
    // Timers and frame work draw ids from one counter, so an id found here cannot belong to
    // frames_.
    if (auto it = timerIndex_.find(id); it != timerIndex_.end()) {
        timers_.erase(it->second);
        timerIndex_.erase(it);
        return;
    }
    frames_.cancel(id);
}

bool VirtualScheduler::framesRunning() const
{
    return !frames_.empty();
}

void VirtualScheduler::startFramesIfNeeded()
{
    if (!frameClockOn_) {
        frameClockOn_ = true;
        nextFrameAt_ = now_ + kFrameSeconds;
    }
}

void VirtualScheduler::advance(double seconds)
{
    const double target = now_ + std::max(0.0, seconds);
    for (;;) {
        if (frameClockOn_ && !framesRunning())
            frameClockOn_ = false; // the clock stops once nothing is frame-driven
        const double timerAt = timers_.empty() ? std::numeric_limits<double>::infinity()
                                               : timers_.begin()->first.first;
        const double frameAt = frameClockOn_ ? nextFrameAt_ : std::numeric_limits<double>::infinity();
        const double next = std::min(timerAt, frameAt);
        // A small tolerance so frames that land on the target are not lost to rounding.
        if (!(next <= target + 1e-9))
            break;
        now_ = std::max(now_, next);
        // On a tie the timer runs first and the frame follows on a later pass.
        if (timerAt <= frameAt) {
            auto it = timers_.begin();
            // The entry leaves both maps before the call, so the callback may add or cancel
            // timers; a new one due by the target still runs in this advance.
            Callback fn = std::move(it->second);
            timerIndex_.erase(it->first.second);
            timers_.erase(it);
            fn();
        } else {
            nextFrameAt_ += kFrameSeconds;
            frames_.run(kFrameSeconds);
        }
    }
    now_ = std::max(now_, target);
}

void VirtualScheduler::advanceFrames(int count)
{
    for (int i = 0; i < count; ++i) {
        // Restarts a clock that stopped for lack of frame work, so nextFrameAt_ lies ahead of
        // now_.
        startFramesIfNeeded();
        advance(nextFrameAt_ - now_);
    }
}

} // namespace timing
