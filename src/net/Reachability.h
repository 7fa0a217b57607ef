#pragma once

namespace net {

// The platform's view of the network (the desktop maps QNetworkInformation's
// reachability onto it; tests use a fake).
class Reachability {
public:
    enum class State { unknown, disconnected, local, site, online };

    virtual ~Reachability() = default;
    virtual State reachability() const = 0;

    // Requests are sent unless the platform says the network is gone; an
    // unknown state counts as reachable, so a platform without the facility
    // never blocks the player.
    static bool IsReachable(State state) { return state != State::disconnected; }
};

} // namespace net
