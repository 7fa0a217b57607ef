#pragma once

#include "net/Reachability.h"

namespace fakes {

// Network reachability the test sets; starts online.
class FakeReachability final : public net::Reachability {
public:
    State reachability() const override { return state_; }
    void set(State state) { state_ = state; }

private:
    State state_ = State::online;
};

} // namespace fakes
