#pragma once

#include <functional>
#include <memory>
#include <string>

#include "sio/Json.h"

namespace sio {

class Socket;

// The answer to an emit that asked for an acknowledgement. Every callback is
// called exactly once, on the event loop's thread:
//   - with the server's arguments (error empty), or
//   - with error "disconnected" when the connection (or the namespace) ended
//     after the packet was sent, or when Socket::disconnect() dropped it from
//     the send buffer, or
//   - with error "timeout" when the emit asked for a time-out and it passed, or
//   - with error "payload too large" when the packet exceeds the server's
//     maxPayload.
// Only destroying the Manager destroys pending callbacks without calling them.
struct AckReply {
    Json args = Json::array();
    std::string error;
    bool ok() const { return error.empty(); }
};

using AckCallback = std::function<void(const AckReply &reply)>;

// Answers an event the server sent with an acknowledgement id. Copyable; may be
// kept and called later (asynchronous answers). The first call sends the
// answer, later calls do nothing; an answer after the connection changed is
// dropped (it would name an id of a session that no longer exists).
class AckResponder {
public:
    AckResponder() = default;
    bool wanted() const { return state_ != nullptr; }
    void operator()(Json args = Json::array()) const;

private:
    friend class Socket;
    struct State {
        std::weak_ptr<Socket *> socket;
        std::uint64_t id = 0;
        std::uint64_t generation = 0;
        bool answered = false;
    };
    std::shared_ptr<State> state_;
};

} // namespace sio
