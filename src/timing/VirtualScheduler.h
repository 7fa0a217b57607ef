#pragma once

#include <map>
#include <vector>

#include "timing/FrameQueue.h"
#include "timing/Scheduler.h"

namespace timing {

// Time that moves only when a test says so. advance() runs every due call in
// time order and, while frame-driven work exists, frames at a fixed 1/60 s.
class VirtualScheduler final : public Scheduler {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    VirtualScheduler();
    ~VirtualScheduler() override;

    double now() const override { return now_; }
    std::int64_t wallClockMs() const override;

    Id after(double seconds, Callback fn) override;
    Id everyFrame(FrameCallback fn) override;
    Id nextFrame(FrameCallback fn) override;
    Id endOfFrame(Callback fn) override;
    void cancel(Id id) override;
    bool framesRunning() const override;

    // Moves time forward by `seconds`, running everything that falls due.
    void advance(double seconds);
    // Runs `count` frames (time moves to each frame in turn).
    void advanceFrames(int count);
    // Runs the calls already due (after(0) and the like) without moving time.
    void runDue() { advance(0); }
    // Moves the wall clock alone, as when a device sleeps.
    void jumpWallClock(std::int64_t ms) { wallOffsetMs_ += ms; }

    int pendingCalls() const { return int(timers_.size()); }

private:
    struct Timer {
        Id id;
        Callback fn;
    };
    using TimerKey = std::pair<double, Id>; // due time, then order of creation

    void startFramesIfNeeded();

    double now_ = 0.0;
    double nextFrameAt_ = 0.0;
    bool frameClockOn_ = false;
    std::int64_t wallOffsetMs_ = 0;
    Id nextId_ = 1;
    std::map<TimerKey, Callback> timers_;
    std::map<Id, TimerKey> timerIndex_;
    FrameQueue frames_;
};

} // namespace timing
