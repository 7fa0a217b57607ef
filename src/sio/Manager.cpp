/*
 * Keeps one engine connection running for a map of namespace sockets. Incoming frames arrive
 * through the engine callbacks, are decoded, joined with their attachments by assembler_ and
 * handed to the socket whose namespace they name; send() takes packets the other way. After a
 * close, maybeReconnect() arms a timer, and startReconnectAttempt() then opens a fresh engine,
 * with attempts_, reconnecting_ and skipReconnect_ carrying the progress between them. Handlers
 * may call back into open() or close(), so the state is updated before events go out and is
 * checked again afterwards.
 */
#include "sio/Manager.h"

#include <algorithm>

#include "sio/Backoff.h"
#include "sio/Log.h"
#include "sio/Url.h"
#include "sio/WebSocketTransport.h"

namespace sio {

namespace {

// The result is kept as a reference for the manager's whole life, so having no scheduler at all
// ends the program here instead of leaving a null to be dereferenced.
timing::Scheduler &pickScheduler(timing::Scheduler *given)
{
    timing::Scheduler *s = given ? given : timing::Scheduler::current();
    if (!s)
        qFatal("sio::Manager needs a timing::Scheduler");
    return *s;
}

// Starting from an empty array keeps the value a single argument even when it is itself an array:
// 3 becomes [3], and [1,2] becomes [[1,2]].
Json oneArg(Json value)
{
    Json args = Json::array();
    args.push_back(std::move(value));
    return args;
}

} // namespace

Manager::Manager(std::string url, ManagerOptions options, timing::Scheduler *scheduler)
    : url_(std::move(url))
    , options_(std::move(options))
    , scheduler_(pickScheduler(scheduler))
    , rng_(std::random_device{}())
{
    if (!options_.transportFactory)
        options_.transportFactory = WebSocketTransport::factory();
    // A bad URL does not throw: the error is kept, and each later openEngine() reports it as a
    // failed open.
    auto built = engineUrl(url_, options_.path, options_.protocol, options_.query);
    if (built)
        engineUrl_ = built.value();
    else
        urlError_ = built.error();
    // Comes last because openEngine() needs the transport factory and engineUrl_ to be set.
    if (options_.autoConnect)
        open();
}

Manager::~Manager()
{
    skipReconnect_ = true;
    // Both callbacks capture this, so neither may stay scheduled once the manager is gone.
    if (reconnectTimer_)
        scheduler_.cancel(reconnectTimer_);
    if (retireCall_)
        scheduler_.cancel(retireCall_);
    engine_.reset();
    retired_.clear();
    sockets_.clear();
}

Socket &Manager::socket(const std::string &nsp)
{
    // The empty name is replaced first, since front() needs a character. "chat" and "/chat" end up
    // as the same key and so share one socket.
    std::string name = nsp.empty() ? std::string("/") : nsp;
    if (name.front() != '/')
        name.insert(name.begin(), '/');
    auto it = sockets_.find(name);
    if (it == sockets_.end()) {
        it = sockets_.emplace(name, std::unique_ptr<Socket>(new Socket(*this, name))).first;
        // Only a newly created socket is connected here; asking again for a known namespace
        // returns it in whatever state it is.
        if (options_.autoConnect)
            it->second->connect();
    }
    return *it->second;
}

std::string Manager::engineId() const
{
    return engine_ && engine_->state() == EngineSocket::State::Open ? engine_->handshake().sid : std::string();
}

// A snapshot in map order: a socket that a handler creates during a loop over it is not visited in
// that round. Every name begins with a slash, so "/" comes first if it exists.
std::vector<Socket *> Manager::socketList() const
{
    std::vector<Socket *> list;
    list.reserve(sockets_.size());
    for (const auto &[name, s] : sockets_)
        list.push_back(s.get());
    return list;
}

void Manager::emitAll(const std::string &event, const Json &args)
{
    // Sockets are never destroyed before the manager, so the list stays valid
    // whatever the handlers do.
    for (Socket *s : socketList())
        s->dispatch(event, args);
}

double Manager::nextRandom()
{
    if (options_.random)
        return options_.random();
    return std::uniform_real_distribution<double>(0.0, 1.0)(rng_);
}

void Manager::open()
{
    if (state_ != ReadyState::Closed)
        return;
    skipReconnect_ = false;
    // A waiting attempt gives way to this open; otherwise its timer would announce another attempt
    // while this one runs. attempts_ and reconnecting_ are kept, so success still counts as a
    // reconnect and failure continues the back-off.
    if (reconnectTimer_) {
        scheduler_.cancel(reconnectTimer_);
        reconnectTimer_ = 0;
    }
    openEngine();
}

void Manager::openEngine()
{
    retireEngine();
    state_ = ReadyState::Opening;
    rootConnectedByServer_ = false;
    // Attachments half collected on the previous connection must not be joined with frames of the
    // new one.
    assembler_.reset();
    if (!engineUrl_) {
        qCWarning(lcSio) << "cannot connect:" << urlError_.c_str();
        // Reported like any failed open, on a later turn.
        engine_ = std::make_unique<EngineSocket>(options_.transportFactory(), scheduler_, options_.protocol,
                                                 static_cast<EngineListener &>(*this),
                                                 options_.maxIncomingBytes);
        engine_->fail("websocket error", urlError_);
        return;
    }
    engine_ = std::make_unique<EngineSocket>(options_.transportFactory(), scheduler_, options_.protocol,
                                                 static_cast<EngineListener &>(*this),
                                             options_.maxIncomingBytes);
    TransportOptions transport;
    transport.caCertificatesPem = options_.caCertificatesPem;
    transport.maxIncomingBytes = qint64(options_.maxIncomingBytes);
    qCDebug(lcSio) << "opening" << engineUrl_->toString(QUrl::RemoveQuery);
    // The option is in milliseconds and the engine takes seconds: 20000 becomes 20.
    engine_->open(*engineUrl_, transport, options_.timeout / 1000.0);
}

void Manager::retireEngine()
{
    if (!engine_)
        return;
    engine_->close();
    // The engine may be the caller of the code running now: free it later.
    retired_.push_back(std::move(engine_));
    // One call frees all engines retired before it runs. The callback zeroes the id first, so that
    // a later retirement schedules a new call.
    if (!retireCall_) {
        retireCall_ = scheduler_.after(0, [this] {
            retireCall_ = 0;
            retired_.clear();
        });
    }
}

void Manager::close()
{
    // Stays set until open() clears it, which also makes reconnectNow() do nothing in the
    // meantime.
    skipReconnect_ = true;
    reconnecting_ = false;
    attempts_ = 0;
    if (reconnectTimer_) {
        scheduler_.cancel(reconnectTimer_);
        reconnectTimer_ = 0;
    }
    // Read before the state is overwritten: closing twice notifies the sockets once, while a
    // connection still being opened does count as something to close.
    const bool wasClosed = state_ == ReadyState::Closed;
    retireEngine();
    state_ = ReadyState::Closed;
    assembler_.reset();
    rootConnectedByServer_ = false;
    if (!wasClosed)
        for (Socket *s : socketList())
            s->onEngineClose("io client disconnect");
}

bool Manager::canSend()
{
    return state_ == ReadyState::Open && engine_ && engine_->alive();
}

// When this returns NotOpen at the first test, or TooLarge from the size checks, the packet is
// untouched and the caller can still use it. Past those checks its text has been moved out.
EngineSocket::SendResult Manager::send(EncodedPacket &packet)
{
    if (state_ != ReadyState::Open || !engine_)
        return EngineSocket::SendResult::NotOpen;
    // Check every frame first: a packet leaves whole or not at all.
    const auto maxPayload = engine_->handshake().maxPayload;
    if (maxPayload > 0) {
        // The extra one leaves room for the engine's own type character: with a maxPayload of 100,
        // a text of 99 bytes passes and one of 100 does not. A maxPayload of zero or less sets no
        // limit.
        if (std::int64_t(packet.text.size()) + 1 > maxPayload)
            return EngineSocket::SendResult::TooLarge;
        for (const auto &a : packet.attachments)
            if (std::int64_t(a.size()) + 1 > maxPayload)
                return EngineSocket::SendResult::TooLarge;
    }
    const auto result = engine_->sendMessage(std::move(packet.text));
    if (result != EngineSocket::SendResult::Sent)
        return result;
    // Attachments follow their text in list order, because the receiver matches them to the
    // placeholders by position.
    for (const auto &a : packet.attachments)
        engine_->sendBinary(a);
    return result;
}

void Manager::engineOpened(const Handshake &handshake)
{
    state_ = ReadyState::Open;
    ++generation_;
    // Copied before the counters are cleared, because the "reconnect" event goes out last and
    // reports the attempt that succeeded, for example [2] for the second.
    const bool wasReconnecting = reconnecting_;
    const int attempt = attempts_;
    reconnecting_ = false;
    attempts_ = 0;
    qCDebug(lcSio) << "open, pingInterval" << handshake.pingInterval << "pingTimeout" << handshake.pingTimeout;
    for (Socket *s : socketList()) {
        // A socket's handler may close the manager; the sockets after it must then not be told of
        // an open connection.
        if (state_ != ReadyState::Open)
            return;
        s->onEngineOpen();
    }
    if (wasReconnecting && state_ == ReadyState::Open)
        emitAll("reconnect", oneArg(attempt));
}

void Manager::protocolError(const std::string &detail)
{
    qCWarning(lcSio) << "protocol error, closing the connection:" << detail.c_str();
    if (engine_)
        engine_->fail("parse error", detail);
}

void Manager::engineMessage(std::string_view text)
{
    auto packet = decodePacket(text);
    if (!packet) {
        protocolError(packet.error());
        return;
    }
    // The usual packet skips the assembler. While attachments are awaited, even a plain packet
    // goes through onPacket(), which refuses it and so ends the connection.
    if (packet->attachments == 0 && !assembler_.busy()) {
        deliver(std::move(packet.value()));
        return;
    }
    const auto status = assembler_.onPacket(std::move(packet.value()));
    if (!status) {
        protocolError(status.error());
        return;
    }
    if (status.value() == BinaryAssembler::Status::Complete)
        deliver(assembler_.takePacket());
}

void Manager::engineBinary(std::string_view bytes)
{
    const auto status = assembler_.onBinary(bytes);
    if (!status) {
        protocolError(status.error());
        return;
    }
    if (status.value() == BinaryAssembler::Status::Complete)
        deliver(assembler_.takePacket());
}

void Manager::deliver(Packet &&packet)
{
    // Noted before the lookup, so the fact is kept even when no "/" socket exists yet to receive
    // the packet.
    if (packet.type == PacketType::Connect && packet.nsp == "/" && options_.protocol == Protocol::Eio3)
        rootConnectedByServer_ = true;
    const auto it = sockets_.find(packet.nsp);
    if (it == sockets_.end()) {
        qCDebug(lcSio) << "packet for a namespace without a socket, dropped:" << packet.nsp.c_str();
        return;
    }
    it->second->onPacket(std::move(packet));
}

void Manager::engineClosed(const EngineClose &close)
{
    state_ = ReadyState::Closed;
    assembler_.reset();
    rootConnectedByServer_ = false;
    if (!close.wasOpen) {
        Json err = Json::object();
        err["message"] = close.reason == "timeout" ? "timeout" : close.reason;
        err["description"] = close.detail;
        emitAll("connect_error", oneArg(err));
        // Tested after "connect_error" went out, so a handler that called close() there suppresses
        // this second event.
        if (reconnecting_ && !skipReconnect_)
            emitAll("reconnect_error", oneArg(err));
    } else {
        for (Socket *s : socketList())
            s->onEngineClose(close.reason);
    }
    // A handler may already have called open(); then a new engine is under way and no timer is
    // wanted.
    if (state_ == ReadyState::Closed)
        maybeReconnect();
}

void Manager::maybeReconnect()
{
    if (skipReconnect_ || !options_.reconnection || reconnectTimer_)
        return;
    // attempts_ counts the attempts begun since the last successful open. With a limit of 3, the
    // third failure finds it at 3 and gives up. The counters are cleared before the event, so a
    // handler that calls open() starts a fresh count.
    if (attempts_ >= options_.reconnectionAttempts) {
        qCInfo(lcSio) << "reconnection failed after" << attempts_ << "attempts";
        attempts_ = 0;
        reconnecting_ = false;
        emitAll("reconnect_failed", Json::array());
        return;
    }
    // The delay is worked out from the count before it is raised, so the first wait uses 0.
    const auto delayMs = attempts_ == 0 && options_.reconnectFirstAttemptAtOnce
        ? 0
        : backoffDelayMs(attempts_, options_.reconnectionDelay, options_.reconnectionDelayMax,
                         options_.randomizationFactor, nextRandom());
    ++attempts_;
    reconnecting_ = true;
    qCInfo(lcSio) << "reconnecting in" << delayMs << "ms, attempt" << attempts_;
    reconnectDueAt_ = scheduler_.now() + double(delayMs) / 1000.0;
    reconnectTimer_ = scheduler_.after(double(delayMs) / 1000.0, [this] {
        reconnectTimer_ = 0;
        startReconnectAttempt();
    });
}

// Both callers clear reconnectTimer_ first. Each event may run a handler that calls close() or
// open(), hence the repeated checks: after close() nothing more happens, and after open() the
// engine already started is not replaced.
void Manager::startReconnectAttempt()
{
    if (skipReconnect_)
        return;
    const int n = attempts_;
    emitAll("reconnect_attempt", oneArg(n));
    if (skipReconnect_)
        return;
    emitAll("reconnecting", oneArg(n));
    if (skipReconnect_ || state_ != ReadyState::Closed)
        return;
    openEngine();
}

void Manager::reconnectNow()
{
    if (skipReconnect_)
        return;
    if (state_ == ReadyState::Open) {
        // A link that died while the device slept is found by the wall clock;
        // its close then reconnects through the usual path.
        if (engine_)
            engine_->alive();
        return;
    }
    if (!reconnectTimer_)
        return; // an open is running, or reconnection is off or used up
    // Only the wait is cut short: attempts_ was raised when the timer was set, so the attempt
    // keeps its number.
    scheduler_.cancel(reconnectTimer_);
    reconnectTimer_ = 0;
    qCInfo(lcSio) << "reconnecting now, attempt" << attempts_;
    startReconnectAttempt();
}

double Manager::secondsUntilReconnect() const
{
    if (!reconnectTimer_)
        return -1;
    // Clamped because a timer that is due but has not run yet would give a negative number, which
    // callers read as no attempt waiting.
    return std::max(0.0, reconnectDueAt_ - scheduler_.now());
}

} // namespace sio
