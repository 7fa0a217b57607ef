#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sio/Json.h"

// Qt's `emit` keyword is a macro that any Qt header defines; it would erase
// the method of that name. It is set aside here; code that includes Qt calls
// emitEvent, which is the same call.
#pragma push_macro("emit")
#undef emit

// The seam between the app and the network. The app emits requests and
// subscribes pushed events through these interfaces; the real implementation
// sits on the Socket.IO client, tests use an in-process fake server that
// records every emit and answers acknowledgements.
namespace net {

using Json = sio::Json;
// Receives the packet's data as a JSON array: an acknowledgement's arguments,
// or a pushed event's arguments.
using PacketHandler = std::function<void(const Json &args)>;

// One namespace of the connection.
class SocketLink {
public:
    using HandlerId = std::uint64_t;

    virtual ~SocketLink() = default;

    virtual std::string nsp() const = 0;
    virtual bool isConnected() const = 0;
    // Joins the namespace again after the server ended it (a namespace the
    // server disconnected does not re-join by itself); nothing when joined.
    virtual void connect() = 0;

    // Several handlers per event; each pushed event reaches each handler once.
    virtual HandlerId on(const std::string &event, PacketHandler handler) = 0;
    virtual void off(const std::string &event) = 0;
    virtual void off(const std::string &event, HandlerId id) = 0;

    // Emits `event` with `argument` as its single argument (an object, or
    // null); `ack`, when given, receives the acknowledgement's arguments.
    virtual void emit(const std::string &event, const Json &argument, PacketHandler ack = {}) = 0;
    void emitEvent(const std::string &event, const Json &argument, PacketHandler ack = {})
    {
        emit(event, argument, std::move(ack));
    }
};

// What a connection is opened with.
struct ConnectionRequest {
    std::string url;                                        // base URL + "/socket.io/"
    std::vector<std::pair<std::string, std::string>> query; // extra query parameters, in order
    bool reconnection = true;
    int reconnectionAttempts = 600;
    double reconnectionDelaySeconds = 60;
    double timeoutSeconds = 5;
    // The first attempt after a lost connection starts at once; later ones
    // wait the back-off.
    bool reconnectFirstAttemptAtOnce = false;
    bool autoConnect = true;
};

// Sees every event the server pushes, on any namespace of a connection.
using EventObserver = std::function<void(const std::string &nsp, const std::string &event, const Json &args)>;

// The one connection: its namespaces share it.
class ConnectionLink {
public:
    virtual ~ConnectionLink() = default;

    // Hands every pushed event of every namespace (those made later too) to
    // `observer` before the subscribed handlers; an empty function stops it.
    // Links that cannot observe ignore it.
    virtual void observeEvents(EventObserver observer) { (void)observer; }

    // The namespace socket, created on first use and reused; "/" is the root.
    virtual SocketLink &socket(const std::string &nsp) = 0;
    virtual void open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // The network is back or the app woke up: a waiting reconnection is tried
    // at once instead of after its back-off, and an open link is checked for
    // liveness now. Nothing after close().
    virtual void reconnectNow() = 0;
    // Seconds until the next reconnection attempt, or a negative value when
    // none is waiting.
    virtual double secondsUntilReconnect() const = 0;
};

// Makes connections (the connection manager makes a new one at each connect).
class ConnectionFactory {
public:
    virtual ~ConnectionFactory() = default;
    virtual std::unique_ptr<ConnectionLink> connect(const ConnectionRequest &request) = 0;
};

} // namespace net

#pragma pop_macro("emit")
