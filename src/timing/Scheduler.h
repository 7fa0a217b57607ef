#pragma once

#include <cstdint>
#include <functional>

namespace timing {

// The one source of time for the client. Everything that waits (delayed calls,
// per-frame work, timed sequences) goes through a Scheduler, so tests can run
// on virtual time. All callbacks run on the thread that owns the scheduler.
class Scheduler {
public:
    using Id = std::uint64_t;           // 0 is never a valid id
    using Callback = std::function<void()>;
    using FrameCallback = std::function<void(double frameSeconds)>;

    Scheduler();
    virtual ~Scheduler();
    Scheduler(const Scheduler &) = delete;
    Scheduler &operator=(const Scheduler &) = delete;

    // The live scheduler of the process (the one most recently constructed
    // and not yet destroyed), or nullptr.
    static Scheduler *current();

    // Monotonic seconds since the scheduler started.
    virtual double now() const = 0;
    // Wall-clock milliseconds since the epoch. Unlike now(), this keeps
    // running while the device sleeps, which is how a dead link is noticed.
    virtual std::int64_t wallClockMs() const = 0;

    // Runs fn once, `seconds` from now (0 or less: on the next turn of the loop,
    // never synchronously).
    virtual Id after(double seconds, Callback fn) = 0;
    // Runs fn on every frame until cancelled, with the frame's duration.
    virtual Id everyFrame(FrameCallback fn) = 0;
    // Runs fn once at the start of the next frame, with that frame's duration.
    virtual Id nextFrame(FrameCallback fn) = 0;
    // Runs fn once at the end of the current frame (after every frame callback
    // of that frame), or of the next frame when no frame is being run.
    virtual Id endOfFrame(Callback fn) = 0;
    // Cancels a pending call; unknown or finished ids are ignored. Safe to call
    // from inside any callback, including the one being cancelled.
    virtual void cancel(Id id) = 0;

    // True while any frame-driven work is registered (the frame clock runs).
    virtual bool framesRunning() const = 0;
};

} // namespace timing
