#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "sio/Ack.h"
#include "sio/Json.h"
#include "sio/PacketCodec.h"
#include "timing/Scheduler.h"

// Qt's `emit` keyword is a macro; it would erase the method of that name.
#pragma push_macro("emit")
#undef emit

namespace sio {

class Manager;

// One namespace on a Manager's connection. Obtained from Manager::socket() and
// owned by the manager. Every handler runs on the event loop's thread, one at
// a time; handlers may call on, off, emit, connect, disconnect and the
// manager's close from inside, including removing themselves.
//
// Events carry their arguments as a JSON array (the event name removed).
// Connection-state events, delivered on every socket of the manager:
//   "connect" []                  the namespace joined (after its buffered emits left)
//   "disconnect" [reason]         "io server disconnect", "io client disconnect",
//                                 "ping timeout", "transport close",
//                                 "transport error", "parse error"
//   "connect_error" [{"message":..., ...}]   refused namespace or failed open
//   "reconnect_attempt" [n], "reconnecting" [n], "reconnect" [n],
//   "reconnect_error" [{"message":...}], "reconnect_failed" []
class Socket {
public:
    using HandlerId = std::uint64_t;
    using Handler = std::function<void(const Json &args, const AckResponder &ack)>;

    ~Socket();
    Socket(const Socket &) = delete;
    Socket &operator=(const Socket &) = delete;

    const std::string &nsp() const { return nsp_; }
    bool connected() const { return connected_; }
    // True while the socket wants to be connected (it re-joins after a
    // reconnection); false after disconnect(), a server-side disconnect or a
    // refusal.
    bool active() const { return active_; }
    // The namespace session id from the CONNECT reply (empty when none).
    const std::string &id() const { return sid_; }

    // Accepts handlers taking (args, ack), (args) or nothing.
    template <class F>
    HandlerId on(std::string event, F &&handler)
    {
        if constexpr (std::is_invocable_v<F &, const Json &, const AckResponder &>) {
            return addHandler(std::move(event), Handler(std::forward<F>(handler)));
        } else if constexpr (std::is_invocable_v<F &, const Json &>) {
            return addHandler(std::move(event),
                              [f = std::forward<F>(handler)](const Json &args, const AckResponder &) mutable {
                                  f(args);
                              });
        } else {
            static_assert(std::is_invocable_v<F &>, "handler must take (args, ack), (args) or ()");
            return addHandler(std::move(event), [f = std::forward<F>(handler)](const Json &, const AckResponder &) mutable {
                f();
            });
        }
    }
    void off(const std::string &event);
    void off(const std::string &event, HandlerId id);
    void offAll();

    // One observer of every event the server sends on this namespace (not the
    // connection-state events), called before the event's handlers, whether
    // any handler is subscribed or not. An empty function removes it.
    using AnyObserver = std::function<void(const std::string &event, const Json &args)>;
    void onAny(AnyObserver observer) { anyObserver_ = std::move(observer); }

    // Sends `event` with `args` (an array of arguments; any other value is sent
    // as the single argument). Before the namespace is connected the packet
    // waits in the send buffer. With `ack`, the callback gets the answer
    // exactly once (see AckReply); ackTimeoutMs > 0 bounds the wait. Returns
    // false, calling nothing, for a reserved event name or data that cannot be
    // encoded.
    bool emit(std::string_view event, Json args = Json::array(), AckCallback ack = {}, double ackTimeoutMs = 0);
    // The same, callable where Qt's `emit` keyword is defined.
    bool emitEvent(std::string_view event, Json args = Json::array(), AckCallback ack = {}, double ackTimeoutMs = 0)
    {
        return emit(event, std::move(args), std::move(ack), ackTimeoutMs);
    }

    // Joins the namespace (opening the manager when it is closed).
    void connect();
    // Leaves the namespace; buffered packets are dropped (their acks get
    // "disconnected").
    void disconnect();

    std::size_t bufferedPackets() const { return sendBuffer_.size(); }
    std::size_t pendingAcks() const { return acks_.size(); }

private:
    friend class Manager;
    friend class AckResponder;

    struct Entry {
        HandlerId id;
        Handler fn;
        bool removed = false;
    };
    struct Outgoing {
        EncodedPacket packet;
        std::optional<std::uint64_t> ackId;
    };
    struct PendingAck {
        AckCallback callback;
        timing::Scheduler::Id timer = 0;
        bool sent = false;
    };

    Socket(Manager &manager, std::string nsp);

    HandlerId addHandler(std::string event, Handler fn);
    void dispatch(const std::string &event, const Json &args, const AckResponder &ack = {});

    // From the manager.
    void onEngineOpen();
    void onPacket(Packet &&packet);
    void onEngineClose(const std::string &reason);
    void onRootConnectedByServer();

    void sendConnect();
    void onConnected(const Packet &packet);
    void onAck(Packet &&packet);
    void onEvent(Packet &&packet);
    void closeNamespace(const std::string &reason);
    bool transmit(Outgoing &out);
    void flushBuffer();
    void releaseAcks(bool sentOnly, const char *error);
    void ackTimedOut(std::uint64_t id);
    void sendAck(std::uint64_t id, std::uint64_t generation, Json args);

    Manager &manager_;
    std::string nsp_;
    bool active_ = false;
    bool connected_ = false;
    std::string sid_;
    std::uint64_t nextAckId_ = 0;
    HandlerId nextHandlerId_ = 1;
    std::unordered_map<std::string, std::vector<std::shared_ptr<Entry>>> handlers_;
    AnyObserver anyObserver_;
    std::deque<Outgoing> sendBuffer_;
    std::map<std::uint64_t, PendingAck> acks_;
    std::shared_ptr<Socket *> anchor_;
};

} // namespace sio

#pragma pop_macro("emit")
