#pragma once

// Timed sequences as C++20 coroutines, written step by step:
//
//     timing::Sequence watchdog(Loader *self) {
//         co_await timing::Seconds(60);
//         self->raiseTimeoutMessage();
//     }
//     node->StartSequence(watchdog(this), "watchdog");
//
// A Sequence is lazy: it runs nothing until a Sequences set (a node owns one)
// starts it. Stopping destroys the coroutine frame and cancels its pending
// wait, so a stopped sequence never resumes. A sequence stopped while its own
// code is running (it hid its own node, say) runs on to its next wait and is
// destroyed there. Coroutine parameters are taken by value; a sequence may
// co_await another Sequence, which then runs as part of it.

#include <coroutine>
#include <memory>
#include <string>
#include <utility>

#include "timing/Scheduler.h"

namespace timing {

// A timed progress this close to 1 has finished: a sum of frame steps rarely
// lands on 1 exactly.
inline constexpr double ProgressEndTolerance = 1e-9;

class Sequences;
struct SequenceTask;

class Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        ~promise_type();

        // The root task this frame runs under (shared by nested sequences).
        SequenceTask *task = nullptr;
        // The sequence awaiting this one, when nested.
        std::coroutine_handle<> continuation;
        Scheduler::Id pending = 0;
        // The task to resume when the pending wait ends; the wake-up itself
        // holds only the handle, so it needs no allocation of its own.
        std::weak_ptr<SequenceTask> waker;
    };

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence &&other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence &operator=(Sequence &&other) noexcept;
    Sequence(const Sequence &) = delete;
    Sequence &operator=(const Sequence &) = delete;
    ~Sequence();

    bool valid() const { return bool(handle_); }

    // Awaiting a sequence runs it inside the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    friend class Sequences;
    Handle handle_;
};

// Awaitables. `co_await NextFrame()` gives the frame's duration in seconds.
struct Seconds {
    explicit Seconds(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};

struct NextFrame {
    double frameSeconds = 0.0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h);
    double await_resume() const noexcept { return frameSeconds; }
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};

// The running sequences of one owner. A finished sequence removes itself.
class Sequences {
public:
    explicit Sequences(Scheduler *scheduler = nullptr); // nullptr: Scheduler::current()
    ~Sequences();
    Sequences(const Sequences &) = delete;
    Sequences &operator=(const Sequences &) = delete;

    // Starts seq and runs it up to its first wait. A non-empty name stops the
    // running sequence of that name first. False when there is no scheduler
    // or seq is empty.
    bool start(Sequence seq, const std::string &name = {});
    void stop(const std::string &name);
    void stopAll();
    bool isRunning(const std::string &name) const;
    int count() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

} // namespace timing
