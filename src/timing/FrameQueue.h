#pragma once

#include <cstddef>
#include <vector>

#include "timing/Scheduler.h"

namespace timing {

// The frame-driven work of a scheduler: repeating frame callbacks, one-shot
// next-frame callbacks and end-of-frame callbacks. Shared by the real and the
// virtual scheduler so both run a frame the same way.
//
// Each kind is a list in the order of the ids (ids only grow), so a frame
// costs no allocation per callback: a cancelled entry is marked and dropped
// once no frame walks the list, and the one-shot lists run as a batch taken
// whole at the start of their turn.
class FrameQueue {
public:
    using Id = Scheduler::Id;

    void addEveryFrame(Id id, Scheduler::FrameCallback fn);
    void addNextFrame(Id id, Scheduler::FrameCallback fn);
    void addEndOfFrame(Id id, Scheduler::Callback fn);
    bool cancel(Id id);
    bool empty() const { return live_ == 0; }

    // One frame: the repeating and next-frame work registered before the
    // frame began, then every end-of-frame call registered so far (including
    // those added during this frame). Callbacks may add or cancel anything.
    void run(double frameSeconds);

private:
    template <typename Fn>
    struct Entry {
        Id id;
        Fn fn;
        bool live = true;
    };
    using FrameEntry = Entry<Scheduler::FrameCallback>;
    using EndEntry = Entry<Scheduler::Callback>;

    template <typename List>
    bool cancelIn(List &list);
    template <typename List>
    static void compact(List &list);
    // Puts what a batch did not run back in front of its list.
    template <typename List>
    static void requeue(List &batch, List &list);

    std::vector<FrameEntry> everyFrame_;
    std::vector<FrameEntry> nextFrame_;
    std::vector<EndEntry> endOfFrame_;
    // Storage of the last batches run, empty, for the lists of the next frame.
    std::vector<FrameEntry> spareNext_;
    std::vector<EndEntry> spareEnd_;
    // The one-shot batches of the frames being run (a callback may run a
    // nested frame), so a callback can cancel one that has not run yet.
    std::vector<std::vector<FrameEntry> *> runningNext_;
    std::vector<std::vector<EndEntry> *> runningEnd_;
    Id cancelling_ = 0;
    int walking_ = 0;          // frames walking everyFrame_ (a callback may run a nested one)
    bool everyFrameHoles_ = false;
    std::size_t live_ = 0;     // registered, neither run (one-shot) nor cancelled
};

} // namespace timing
