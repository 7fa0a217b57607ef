#include "timing/Scheduler.h"

#include <algorithm>
#include <vector>

namespace timing {

namespace {
// Most recently constructed first; a test may nest schedulers.
std::vector<Scheduler *> &liveSchedulers()
{
    static std::vector<Scheduler *> live;
    return live;
}
} // namespace

Scheduler::Scheduler()
{
    liveSchedulers().push_back(this);
}

Scheduler::~Scheduler()
{
    auto &live = liveSchedulers();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

Scheduler *Scheduler::current()
{
    const auto &live = liveSchedulers();
    return live.empty() ? nullptr : live.back();
}

} // namespace timing
