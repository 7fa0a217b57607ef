#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "net/SocketLink.h"

#pragma push_macro("emit")
#undef emit

namespace net {

// The handlers one listener has on one namespace socket, removed together
// and only its own (other listeners keep theirs on the same events). The
// socket belongs to a connection that can be replaced or closed while the
// listener lives; `alive` expires with it, and then there is nothing left to
// remove, so the socket is never touched after its end.
class EventSubscriptions {
public:
    EventSubscriptions() = default;
    EventSubscriptions(const EventSubscriptions &) = delete;
    EventSubscriptions &operator=(const EventSubscriptions &) = delete;
    ~EventSubscriptions() { clear(); }

    // Starts a new set on `socket` (the previous set is removed first).
    void attach(SocketLink *socket, std::weak_ptr<void> alive)
    {
        clear();
        socket_ = socket;
        alive_ = std::move(alive);
    }
    bool attached() const { return socket_ && !alive_.expired(); }

    void on(const std::string &event, PacketHandler handler)
    {
        if (attached())
            ids_.emplace_back(event, socket_->on(event, std::move(handler)));
    }

    void clear()
    {
        if (attached())
            for (const auto &[event, id] : ids_)
                socket_->off(event, id);
        ids_.clear();
        socket_ = nullptr;
        alive_.reset();
    }

private:
    SocketLink *socket_ = nullptr;
    std::weak_ptr<void> alive_;
    std::vector<std::pair<std::string, SocketLink::HandlerId>> ids_;
};

} // namespace net

#pragma pop_macro("emit")
