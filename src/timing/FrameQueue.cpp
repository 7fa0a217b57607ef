#include "timing/FrameQueue.h"

#include <algorithm>
#include <utility>

namespace timing {

namespace {
// Undoes a step of run() however a callback leaves it.
template <typename Undo>
struct OnExit {
    Undo undo;
    ~OnExit() { undo(); }
};
template <typename Undo>
OnExit(Undo) -> OnExit<Undo>;
} // namespace

void FrameQueue::addEveryFrame(Id id, Scheduler::FrameCallback fn)
{
    everyFrame_.push_back({id, std::move(fn)});
    ++live_;
}

void FrameQueue::addNextFrame(Id id, Scheduler::FrameCallback fn)
{
    nextFrame_.push_back({id, std::move(fn)});
    ++live_;
}

void FrameQueue::addEndOfFrame(Id id, Scheduler::Callback fn)
{
    endOfFrame_.push_back({id, std::move(fn)});
    ++live_;
}

template <typename List>
bool FrameQueue::cancelIn(List &list)
{
    const Id id = cancelling_;
    auto it = std::lower_bound(list.begin(), list.end(), id,
                               [](const auto &entry, Id wanted) { return entry.id < wanted; });
    if (it == list.end() || it->id != id || !it->live)
        return false;
    it->live = false;
    it->fn = nullptr; // what the callback holds goes now, as when it was erased
    --live_;
    return true;
}

template <typename List>
void FrameQueue::compact(List &list)
{
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto &entry) { return !entry.live; }), list.end());
}

template <typename List>
void FrameQueue::requeue(List &batch, List &list)
{
    compact(batch);
    if (batch.empty())
        return;
    list.insert(list.begin(), std::make_move_iterator(batch.begin()), std::make_move_iterator(batch.end()));
    batch.clear();
}

bool FrameQueue::cancel(Id id)
{
    cancelling_ = id;
    if (cancelIn(everyFrame_)) {
        if (walking_ > 0)
            everyFrameHoles_ = true; // dropped once the walk is over
        else
            compact(everyFrame_);
        return true;
    }
    if (cancelIn(nextFrame_) || cancelIn(endOfFrame_))
        return true;
    for (std::vector<FrameEntry> *batch : runningNext_)
        if (cancelIn(*batch))
            return true;
    for (std::vector<EndEntry> *batch : runningEnd_)
        if (cancelIn(*batch))
            return true;
    return false;
}

void FrameQueue::run(double frameSeconds)
{
    // The work registered before the frame: the repeating entries appended
    // by a callback lie beyond `count`, and the one-shot list as it stands is
    // this frame's (what its callbacks add waits for the next one).
    const std::size_t count = everyFrame_.size();
    std::vector<FrameEntry> once = std::exchange(nextFrame_, std::move(spareNext_));
    nextFrame_.clear();
    runningNext_.push_back(&once);
    {
        // A callback that throws leaves the calls after it registered.
        const OnExit unwind{[this, &once] {
            runningNext_.pop_back();
            requeue(once, nextFrame_);
        }};
        {
            ++walking_;
            const OnExit endWalk{[this] {
                if (--walking_ == 0 && everyFrameHoles_) {
                    everyFrameHoles_ = false;
                    compact(everyFrame_);
                }
            }};
            for (std::size_t i = 0; i < count && i < everyFrame_.size(); ++i) {
                if (!everyFrame_[i].live)
                    continue; // cancelled earlier in this frame
                Scheduler::FrameCallback fn = everyFrame_[i].fn; // a copy: it may cancel itself
                fn(frameSeconds);
            }
        }
        for (FrameEntry &entry : once) {
            if (!entry.live)
                continue;
            entry.live = false;
            --live_;
            Scheduler::FrameCallback fn = std::move(entry.fn);
            fn(frameSeconds);
        }
    }

    // Every end-of-frame call registered so far, those of this frame's
    // callbacks included.
    std::vector<EndEntry> end = std::exchange(endOfFrame_, std::move(spareEnd_));
    endOfFrame_.clear();
    runningEnd_.push_back(&end);
    {
        const OnExit unwind{[this, &end] {
            runningEnd_.pop_back();
            requeue(end, endOfFrame_);
        }};
        for (EndEntry &entry : end) {
            if (!entry.live)
                continue;
            entry.live = false;
            --live_;
            Scheduler::Callback fn = std::move(entry.fn);
            fn();
        }
    }
    // The emptied batches keep their storage for the lists of a later frame.
    once.clear();
    spareNext_ = std::move(once);
    end.clear();
    spareEnd_ = std::move(end);
}

} // namespace timing
