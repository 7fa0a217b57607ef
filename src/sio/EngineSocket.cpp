#include "sio/EngineSocket.h"

#include "sio/Log.h"

namespace sio {

EngineSocket::EngineSocket(std::unique_ptr<Transport> transport, timing::Scheduler &scheduler, Protocol protocol,
                           EngineListener &listener, std::size_t maxIncomingBytes)
    : transport_(std::move(transport))
    , scheduler_(scheduler)
    , protocol_(protocol)
    , listener_(listener)
    , maxIncomingBytes_(maxIncomingBytes)
{
    transport_->setListener(this);
}

EngineSocket::~EngineSocket()
{
    stopTimers();
    cancel(reportCall_);
    transport_->setListener(nullptr);
    transport_->close();
}

void EngineSocket::cancel(timing::Scheduler::Id &id)
{
    if (id != 0)
        scheduler_.cancel(id);
    id = 0;
}

void EngineSocket::stopTimers()
{
    cancel(openTimer_);
    cancel(heartbeatTimer_);
    cancel(pongTimer_);
}

void EngineSocket::open(const QUrl &url, const TransportOptions &options, double timeoutSeconds)
{
    if (state_ != State::Idle)
        return;
    state_ = State::Opening;
    if (timeoutSeconds > 0) {
        openTimer_ = scheduler_.after(timeoutSeconds, [this] {
            openTimer_ = 0;
            fail("timeout", "no open packet in time");
        });
    }
    TransportOptions withHeartbeat = options;
    // The heartbeat the server sends: a ping (v4) or the pong to ours (v3).
    withHeartbeat.urgentTexts.push_back(
        encodeEngineText(protocol_ == Protocol::Eio3 ? EngineType::Pong : EngineType::Ping));
    transport_->open(url, withHeartbeat);
}

void EngineSocket::close()
{
    if (state_ == State::Closed)
        return;
    state_ = State::Closed;
    stopTimers();
    transport_->setListener(nullptr);
    transport_->close();
}

void EngineSocket::fail(std::string reason, std::string detail)
{
    if (state_ == State::Closed)
        return;
    const bool wasOpen = state_ == State::Open;
    close();
    qCInfo(lcSio) << "connection ended:" << reason.c_str() << detail.c_str();
    EngineClose info{wasOpen, std::move(reason), std::move(detail)};
    reportCall_ = scheduler_.after(0, [this, info = std::move(info)] {
        reportCall_ = 0;
        listener_.engineClosed(info);
    });
}

std::int64_t EngineSocket::heartbeatLimitMs() const
{
    return handshake_.pingInterval + handshake_.pingTimeout;
}

bool EngineSocket::alive()
{
    if (state_ != State::Open)
        return false;
    // Timers stand still while a device sleeps; the wall clock does not.
    if (scheduler_.wallClockMs() - lastHeartbeatWallMs_ > heartbeatLimitMs()) {
        fail("ping timeout", "heartbeat overdue by the wall clock");
        return false;
    }
    return true;
}

EngineSocket::SendResult EngineSocket::sendMessage(std::string packet)
{
    if (!alive())
        return SendResult::NotOpen;
    if (handshake_.maxPayload > 0 && std::int64_t(packet.size() + 1) > handshake_.maxPayload)
        return SendResult::TooLarge;
    packet.insert(packet.begin(), char(EngineType::Message));
    transport_->sendText(packet);
    return SendResult::Sent;
}

EngineSocket::SendResult EngineSocket::sendBinary(std::string_view bytes)
{
    if (!alive())
        return SendResult::NotOpen;
    const std::int64_t size = std::int64_t(bytes.size()) + (protocol_ == Protocol::Eio3 ? 1 : 0);
    if (handshake_.maxPayload > 0 && size > handshake_.maxPayload)
        return SendResult::TooLarge;
    if (protocol_ == Protocol::Eio4)
        transport_->sendBinary(bytes);
    else
        transport_->sendBinary(encodeEngineBinary(bytes, protocol_));
    return SendResult::Sent;
}

void EngineSocket::transportOpened()
{
    // The session starts with the server's open packet, not with the socket.
}

void EngineSocket::transportText(std::string_view utf8)
{
    if (state_ != State::Opening && state_ != State::Open)
        return;
    const auto frame = decodeEngineText(utf8, maxIncomingBytes_);
    if (!frame) {
        fail("parse error", frame.error());
        return;
    }
    if (state_ == State::Opening) {
        if (frame->type != EngineType::Open) {
            fail("parse error", "first packet is not the open packet");
            return;
        }
        onOpenPacket(frame->data);
        return;
    }
    switch (frame->type) {
    case EngineType::Message:
        listener_.engineMessage(frame->data);
        break;
    case EngineType::Ping:
        if (protocol_ == Protocol::Eio3) {
            fail("parse error", "invalid heartbeat direction");
            return;
        }
        lastHeartbeatWallMs_ = scheduler_.wallClockMs();
        armPingDeadline();
        transport_->sendText(encodeEngineText(EngineType::Pong, frame->data));
        break;
    case EngineType::Pong:
        if (protocol_ == Protocol::Eio4) {
            fail("parse error", "invalid heartbeat direction");
            return;
        }
        lastHeartbeatWallMs_ = scheduler_.wallClockMs();
        cancel(pongTimer_);
        schedulePing();
        break;
    case EngineType::Close:
        fail("transport close", "server sent close");
        break;
    case EngineType::Open:
        fail("parse error", "second open packet");
        break;
    case EngineType::Upgrade:
    case EngineType::Noop:
        break;
    }
}

void EngineSocket::onOpenPacket(std::string_view data)
{
    auto handshake = decodeHandshake(data);
    if (!handshake) {
        fail("parse error", handshake.error());
        return;
    }
    cancel(openTimer_);
    handshake_ = std::move(handshake.value());
    state_ = State::Open;
    lastHeartbeatWallMs_ = scheduler_.wallClockMs();
    if (protocol_ == Protocol::Eio4)
        armPingDeadline();
    else
        schedulePing();
    listener_.engineOpened(handshake_);
}

void EngineSocket::armPingDeadline()
{
    cancel(heartbeatTimer_);
    heartbeatTimer_ = scheduler_.after(double(heartbeatLimitMs()) / 1000.0, [this] {
        heartbeatTimer_ = 0;
        fail("ping timeout", "no ping from the server in time");
    });
}

void EngineSocket::schedulePing()
{
    cancel(heartbeatTimer_);
    heartbeatTimer_ = scheduler_.after(double(handshake_.pingInterval) / 1000.0, [this] {
        heartbeatTimer_ = 0;
        onPingDue();
    });
}

void EngineSocket::onPingDue()
{
    if (!alive())
        return;
    transport_->sendText(encodeEngineText(EngineType::Ping));
    cancel(pongTimer_);
    pongTimer_ = scheduler_.after(double(handshake_.pingTimeout) / 1000.0, [this] {
        pongTimer_ = 0;
        fail("ping timeout", "no pong from the server in time");
    });
}

void EngineSocket::transportBinary(std::string_view bytes)
{
    if (state_ != State::Open) {
        if (state_ == State::Opening)
            fail("parse error", "binary frame before the open packet");
        return;
    }
    const auto payload = decodeEngineBinary(bytes, protocol_, maxIncomingBytes_);
    if (!payload) {
        fail("parse error", payload.error());
        return;
    }
    listener_.engineBinary(payload.value());
}

void EngineSocket::transportClosed(const TransportClose &close)
{
    if (state_ == State::Closed)
        return;
    const bool wasOpen = state_ == State::Open;
    std::string reason = wasOpen ? (close.error ? "transport error" : "transport close") : "websocket error";
    fail(std::move(reason), close.detail);
}

} // namespace sio
