/*
 * Runs one namespace over the manager's link: server packets become handler calls, and emits
 * become encoded packets. emit() sends at once when the namespace is joined, nothing is queued and
 * the link is ready; otherwise the packet waits until onConnected() drains the queue. active_
 * records the wish to be joined and connected_ the fact, so a lost link clears only connected_ and
 * onEngineOpen() can join again. Handlers and ack callbacks run synchronously and may call back
 * in, so state is settled before they are invoked.
 */
#include "sio/Socket.h"

#include <algorithm>
#include <array>

#include "sio/JsonParse.h"
#include "sio/Log.h"
#include "sio/Manager.h"

namespace sio {

namespace {

// Applies in both directions: emit() refuses these names and onEvent() drops them, so application
// events never mix with the socket's own state events.
bool isReservedEvent(std::string_view name)
{
    static constexpr std::array<std::string_view, 6> reserved = {
        "connect", "connect_error", "disconnect", "disconnecting", "newListener", "removeListener"};
    return std::find(reserved.begin(), reserved.end(), name) != reserved.end();
}

// A refusal as an object with "message", whichever form the server used.
Json connectErrorArg(const Packet &packet)
{
    if (packet.hasData && packet.data.is_object())
        return packet.data;
    Json err = Json::object();
    if (!packet.usable())
        err["message"] = "invalid payload";
    else
        err["message"] = packet.hasData && packet.data.is_string() ? packet.data.get<std::string>()
                                                                    : std::string("connection refused");
    return err;
}

const char *packetTypeName(PacketType type)
{
    switch (type) {
    case PacketType::Connect: return "CONNECT";
    case PacketType::Disconnect: return "DISCONNECT";
    case PacketType::Event: return "EVENT";
    case PacketType::Ack: return "ACK";
    case PacketType::ConnectError: return "CONNECT_ERROR";
    case PacketType::BinaryEvent: return "BINARY_EVENT";
    case PacketType::BinaryAck: return "BINARY_ACK";
    }
    return "packet";
}

} // namespace

Socket::Socket(Manager &manager, std::string nsp)
    : manager_(manager)
    , nsp_(std::move(nsp))
    , anchor_(std::make_shared<Socket *>(this))
{
}

// Nulls the shared anchor so responders and deferred calls that outlive the socket find no target.
// Ack timers captured a raw this, so they are cancelled here.
Socket::~Socket()
{
    *anchor_ = nullptr;
    for (auto &[id, ack] : acks_)
        if (ack.timer)
            manager_.scheduler().cancel(ack.timer);
}

Socket::HandlerId Socket::addHandler(std::string event, Handler fn)
{
    const HandlerId id = nextHandlerId_++;
    handlers_[std::move(event)].push_back(std::make_shared<Entry>(Entry{id, std::move(fn)}));
    return id;
}

void Socket::off(const std::string &event)
{
    const auto it = handlers_.find(event);
    if (it == handlers_.end())
        return;
    // A running dispatch() may still hold these entries in its snapshot; the flag makes it skip
    // them.
    for (auto &e : it->second)
        e->removed = true;
    handlers_.erase(it);
}

void Socket::off(const std::string &event, HandlerId id)
{
    const auto it = handlers_.find(event);
    if (it == handlers_.end())
        return;
    auto &list = it->second;
    for (auto i = list.begin(); i != list.end(); ++i) {
        if ((*i)->id == id) {
            (*i)->removed = true;
            list.erase(i);
            break;
        }
    }
    if (list.empty())
        handlers_.erase(it);
}

void Socket::offAll()
{
    for (auto &[name, list] : handlers_)
        for (auto &e : list)
            e->removed = true;
    handlers_.clear();
}

void Socket::dispatch(const std::string &event, const Json &args, const AckResponder &ack)
{
    const auto it = handlers_.find(event);
    if (it == handlers_.end()) {
        qCDebug(lcSio) << "no handler for event" << event.c_str() << "on" << nsp_.c_str();
        return;
    }
    if (it->second.size() == 1) {
        // The common case: hold the entry so it may remove itself.
        const auto entry = it->second.front();
        entry->fn(args, ack);
        return;
    }
    // Handlers may add or remove handlers while this runs: work on a copy and
    // skip entries removed meanwhile.
    const auto snapshot = it->second;
    for (const auto &entry : snapshot)
        if (!entry->removed)
            entry->fn(args, ack);
}

bool Socket::emit(std::string_view event, Json args, AckCallback ack, double ackTimeoutMs)
{
    if (isReservedEvent(event)) {
        qCWarning(lcSio) << "refused to emit the reserved event name" << QByteArray(event.data(), qsizetype(event.size()));
        return false;
    }
    Packet packet;
    packet.type = PacketType::Event;
    packet.nsp = nsp_;
    packet.hasData = true;
    packet.data = Json::array();
    // An array supplies the arguments one by one: "move" with [1,2] goes out as ["move",1,2],
    // while a plain 5 gives ["move",5].
    if (args.is_array()) {
        auto &list = packet.data.get_ref<Json::array_t &>();
        list.reserve(args.size() + 1);
        list.emplace_back(std::string(event));
        for (auto &a : args.get_ref<Json::array_t &>())
            list.push_back(std::move(a));
    } else {
        packet.data.push_back(std::string(event));
        packet.data.push_back(std::move(args));
    }
    std::optional<std::uint64_t> ackId;
    if (ack) {
        ackId = nextAckId_;
        packet.id = ackId;
    }
    // Encoding comes before the id is consumed or the ack stored, so a refused emit leaves no
    // table entry and its callback is not called.
    auto encoded = encodePacket(std::move(packet));
    if (!encoded) {
        qCWarning(lcSio) << "refused to emit" << QByteArray(event.data(), qsizetype(event.size())) << ":"
                         << encoded.error().c_str();
        return false;
    }
    Outgoing out{std::move(encoded.value()), ackId};
    if (ackId) {
        ++nextAckId_;
        PendingAck pending{std::move(ack)};
        if (ackTimeoutMs > 0) {
            const std::uint64_t id = *ackId;
            // The scheduler takes seconds, so 2500 ms becomes 2.5. The raw this relies on the
            // destructor cancelling the timer.
            pending.timer = manager_.scheduler().after(ackTimeoutMs / 1000.0, [this, id] { ackTimedOut(id); });
        }
        // Stored before transmit(), which looks the entry up to mark it sent or to fail it.
        acks_.emplace(*ackId, std::move(pending));
    }
    // A non-empty queue forces new packets behind it, keeping emit order even when the link is
    // ready.
    if (connected_ && sendBuffer_.empty() && manager_.canSend()) {
        if (transmit(out))
            return true;
    }
    sendBuffer_.push_back(std::move(out));
    return true;
}

// False when the link is not open (the packet stays with the caller).
bool Socket::transmit(Outgoing &out)
{
    const auto result = manager_.send(out.packet);
    if (result == EngineSocket::SendResult::NotOpen)
        return false;
    if (!out.ackId)
        return true;
    const auto it = acks_.find(*out.ackId);
    if (it == acks_.end())
        return true;
    if (result == EngineSocket::SendResult::Sent) {
        // Only a sent entry can be answered by onAck() or failed by releaseAcks(true); an unsent
        // one stays with its queued packet for the next join.
        it->second.sent = true;
        return true;
    }
    qCWarning(lcSio) << "packet exceeds the server's maxPayload, not sent";
    // An oversized packet counts as handled, so true is returned and it is not queued for another
    // try. The entry leaves the table before the callback, which may emit and change acks_.
    auto pending = std::move(it->second);
    acks_.erase(it);
    if (pending.timer)
        manager_.scheduler().cancel(pending.timer);
    AckReply reply;
    reply.error = "payload too large";
    pending.callback(reply);
    return true;
}

void Socket::flushBuffer()
{
    // connected_ is tested each round because an ack callback run inside transmit() may disconnect
    // the socket.
    while (connected_ && !sendBuffer_.empty()) {
        Outgoing out = std::move(sendBuffer_.front());
        sendBuffer_.pop_front();
        if (!transmit(out)) {
            sendBuffer_.push_front(std::move(out));
            return;
        }
    }
}

void Socket::connect()
{
    if (active_ && (connected_ || manager_.readyState() != Manager::ReadyState::Closed))
        return;
    active_ = true;
    switch (manager_.readyState()) {
    case Manager::ReadyState::Open:
        if (!connected_)
            sendConnect();
        break;
    case Manager::ReadyState::Opening:
        break; // joins when the connection opens
    case Manager::ReadyState::Closed:
        // A reconnecting manager is left to open by itself; active_ is already set, so
        // onEngineOpen() then sends the join.
        if (!manager_.reconnecting())
            manager_.open();
        break;
    }
}

void Socket::disconnect()
{
    const bool wasConnected = connected_;
    if (connected_) {
        Packet p;
        p.type = PacketType::Disconnect;
        p.nsp = nsp_;
        auto encoded = encodePacket(std::move(p));
        if (encoded)
            manager_.send(encoded.value());
        if (nsp_ == "/")
            manager_.clearRootConnectedByServer();
    }
    // Flags and queue are cleared before callbacks run. If an ack callback calls connect() and
    // emits, its new packet lands in a fresh queue instead of being wiped.
    active_ = false;
    connected_ = false;
    sid_.clear();
    sendBuffer_.clear();
    // Passing false also fails acks whose packets never left, since those were just dropped with
    // the queue.
    releaseAcks(false, "disconnected");
    if (wasConnected)
        dispatch("disconnect", singleArg("io client disconnect"));
}

void Socket::sendConnect()
{
    if (manager_.protocol() == Protocol::Eio3 && nsp_ == "/") {
        // Socket.IO v4 servers connect the root unasked (and refuse a CONNECT
        // for it); the reply may already have come.
        if (manager_.rootConnectedByServer())
            onRootConnectedByServer();
        return;
    }
    Packet p;
    p.type = PacketType::Connect;
    p.nsp = nsp_;
    auto encoded = encodePacket(std::move(p));
    if (encoded)
        manager_.send(encoded.value());
}

void Socket::onRootConnectedByServer()
{
    // Deferred so connect() never calls handlers from inside itself.
    const std::weak_ptr<Socket *> anchor = anchor_;
    // The generation ties the deferred call to this connection, so a reconnect before it runs
    // makes it do nothing.
    const auto generation = manager_.generation();
    manager_.scheduler().after(0, [anchor, generation] {
        const auto s = anchor.lock();
        if (!s || !*s)
            return;
        Socket &self = **s;
        if (self.active_ && !self.connected_ && self.manager_.generation() == generation
            && self.manager_.rootConnectedByServer()) {
            // A CONNECT without data stands for the server's unasked join, so onConnected() falls
            // back to the engine id.
            Packet p;
            p.type = PacketType::Connect;
            self.onConnected(p);
        }
    });
}

void Socket::onEngineOpen()
{
    if (active_)
        sendConnect();
}

void Socket::onPacket(Packet &&packet)
{
    if (!packet.usable()) {
        // One log line for the packet; what it costs depends on its type.
        const char *outcome = "dropped";
        switch (packet.type) {
        case PacketType::Connect: outcome = "joined without reading it"; break;
        case PacketType::Disconnect: outcome = "left the namespace all the same"; break;
        case PacketType::ConnectError: outcome = "taken as a refusal"; break;
        case PacketType::Ack:
        case PacketType::BinaryAck: outcome = "its acknowledgement fails"; break;
        case PacketType::Event:
        case PacketType::BinaryEvent: break;
        }
        qCWarning(lcSio) << packetTypeName(packet.type) << "on" << nsp_.c_str() << "with an unusable payload ("
                         << packet.payloadError.c_str() << "):" << outcome;
        // Unusable events stop here because onEvent() needs an array; the other types carry on
        // with their header alone.
        if (packet.type == PacketType::Event || packet.type == PacketType::BinaryEvent)
            return;
    }
    switch (packet.type) {
    case PacketType::Connect:
        if (!active_) {
            qCDebug(lcSio) << "CONNECT for an inactive namespace" << nsp_.c_str();
            return;
        }
        onConnected(packet);
        return;
    case PacketType::Disconnect:
        // Cleared first, so that a "disconnect" handler calling connect() is not undone
        // afterwards.
        active_ = false;
        closeNamespace("io server disconnect");
        return;
    case PacketType::ConnectError: {
        active_ = false;
        const bool wasConnected = connected_;
        connected_ = false;
        if (wasConnected)
            releaseAcks(true, "disconnected");
        dispatch("connect_error", singleArg(connectErrorArg(packet)));
        return;
    }
    case PacketType::Event:
    case PacketType::BinaryEvent:
        onEvent(std::move(packet));
        return;
    case PacketType::Ack:
    case PacketType::BinaryAck:
        onAck(std::move(packet));
        return;
    }
}

void Socket::onConnected(const Packet &packet)
{
    if (connected_)
        return;
    connected_ = true;
    sid_.clear();
    if (packet.hasData) {
        const auto sid = packet.data.find("sid");
        if (sid != packet.data.end() && sid->is_string())
            sid_ = sid->get<std::string>();
    }
    // A missing, non-string or empty "sid" lands here: "/chat" with engine id "abc" gives
    // "/chat#abc".
    if (sid_.empty()) {
        // Socket.IO v4 ids: the engine id, prefixed by the namespace off the root.
        sid_ = nsp_ == "/" ? manager_.engineId() : nsp_ + "#" + manager_.engineId();
    }
    flushBuffer();
    // An ack callback during the flush may have called disconnect(), and then no "connect" must
    // follow.
    if (connected_)
        dispatch("connect", Json::array());
}

void Socket::onEvent(Packet &&packet)
{
    if (!connected_) {
        qCDebug(lcSio) << "event before the namespace joined, dropped, on" << nsp_.c_str();
        return;
    }
    const std::string name = eventName(packet.data);
    if (isReservedEvent(name)) {
        qCWarning(lcSio) << "server sent the reserved event name" << name.c_str() << ", dropped";
        return;
    }
    Json args = std::move(packet.data);
    auto &list = args.get_ref<Json::array_t &>();
    // decodePacket() guarantees a non-empty array for a usable event, so the first element exists:
    // ["move",1,2] leaves [1,2].
    list.erase(list.begin());
    AckResponder responder;
    // Without an id the responder has no state and calling it does nothing. With one, the anchor
    // and generation let a late answer be dropped once the socket or the connection is gone.
    if (packet.id) {
        responder.state_ = std::make_shared<AckResponder::State>();
        responder.state_->socket = anchor_;
        responder.state_->id = *packet.id;
        responder.state_->generation = manager_.generation();
    }
    if (anyObserver_) {
        // A copy: the observer may remove itself while it runs.
        const AnyObserver observer = anyObserver_;
        observer(name, args);
    }
    dispatch(name, args, responder);
    releaseJson(args);
}

// Ends the join but leaves active_ to the caller. Only sent acks fail, so queued packets survive
// to the next onConnected(). A socket that was not joined reports no "disconnect".
void Socket::closeNamespace(const std::string &reason)
{
    const bool wasConnected = connected_;
    connected_ = false;
    releaseAcks(true, "disconnected");
    if (wasConnected)
        dispatch("disconnect", singleArg(reason));
}

// active_ keeps its value, so a socket that wants to be joined joins again at the next
// onEngineOpen().
void Socket::onEngineClose(const std::string &reason)
{
    closeNamespace(reason);
}

} // namespace sio
