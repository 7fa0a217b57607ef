#pragma once

#include <map>

#include "timing/Scheduler.h"

namespace timing {

// The frame-driven work of a scheduler: repeating frame callbacks, one-shot
// next-frame callbacks and end-of-frame callbacks. Shared by the real and the
// virtual scheduler so both run a frame the same way.
class FrameQueue {
public:
    using Id = Scheduler::Id;

    void addEveryFrame(Id id, Scheduler::FrameCallback fn) { everyFrame_.emplace(id, std::move(fn)); }
    void addNextFrame(Id id, Scheduler::FrameCallback fn) { nextFrame_.emplace(id, std::move(fn)); }
    void addEndOfFrame(Id id, Scheduler::Callback fn) { endOfFrame_.emplace(id, std::move(fn)); }
    bool cancel(Id id);
    bool empty() const { return everyFrame_.empty() && nextFrame_.empty() && endOfFrame_.empty(); }

    // One frame: the repeating and next-frame work registered before the
    // frame began, then every end-of-frame call registered so far (including
    // those added during this frame). Callbacks may add or cancel anything.
    void run(double frameSeconds);

private:
    std::map<Id, Scheduler::FrameCallback> everyFrame_;
    std::map<Id, Scheduler::FrameCallback> nextFrame_;
    std::map<Id, Scheduler::Callback> endOfFrame_;
};

} // namespace timing
