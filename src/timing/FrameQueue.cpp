#include "timing/FrameQueue.h"

#include <vector>

namespace timing {

namespace {
template <typename Map>
std::vector<Scheduler::Id> idsOf(const Map &map)
{
    std::vector<Scheduler::Id> ids;
    ids.reserve(map.size());
    for (const auto &entry : map)
        ids.push_back(entry.first);
    return ids;
}
} // namespace

bool FrameQueue::cancel(Id id)
{
    return everyFrame_.erase(id) + nextFrame_.erase(id) + endOfFrame_.erase(id) > 0;
}

void FrameQueue::run(double frameSeconds)
{
    const auto repeating = idsOf(everyFrame_);
    const auto once = idsOf(nextFrame_);
    for (Id id : repeating) {
        auto it = everyFrame_.find(id);
        if (it == everyFrame_.end())
            continue; // cancelled earlier in this frame
        Scheduler::FrameCallback fn = it->second; // a copy: it may cancel itself
        fn(frameSeconds);
    }
    for (Id id : once) {
        auto it = nextFrame_.find(id);
        if (it == nextFrame_.end())
            continue;
        Scheduler::FrameCallback fn = std::move(it->second);
        nextFrame_.erase(it);
        fn(frameSeconds);
    }
    for (Id id : idsOf(endOfFrame_)) {
        auto it = endOfFrame_.find(id);
        if (it == endOfFrame_.end())
            continue;
        Scheduler::Callback fn = std::move(it->second);
        endOfFrame_.erase(it);
        fn();
    }
}

} // namespace timing
