#pragma once

#include <QUrl>

#include <memory>
#include <string>
#include <string_view>

#include "sio/EngineCodec.h"
#include "sio/Transport.h"
#include "timing/Scheduler.h"

namespace sio {

struct EngineClose {
    bool wasOpen = false; // false: the open itself failed
    // After an open: "transport close", "transport error", "ping timeout",
    // "parse error". For a failed open: "timeout", "websocket error",
    // "parse error".
    std::string reason;
    std::string detail;
};

class EngineListener {
public:
    virtual ~EngineListener() = default;
    virtual void engineOpened(const Handshake &handshake) = 0;
    virtual void engineMessage(std::string_view packet) = 0;
    virtual void engineBinary(std::string_view bytes) = 0;
    // Reported once, on a later turn of the loop than the failure itself.
    virtual void engineClosed(const EngineClose &close) = 0;
};

// One Engine.IO session over one transport: handshake, heartbeat of the
// chosen version, dead-link detection and message framing. A session is never
// reopened: every connection attempt creates a new one with a fresh sid.
class EngineSocket final : private TransportListener {
public:
    enum class State { Idle, Opening, Open, Closed };
    enum class SendResult { Sent, NotOpen, TooLarge };

    EngineSocket(std::unique_ptr<Transport> transport, timing::Scheduler &scheduler, Protocol protocol,
                 EngineListener &listener, std::size_t maxIncomingBytes);
    ~EngineSocket() override;
    EngineSocket(const EngineSocket &) = delete;
    EngineSocket &operator=(const EngineSocket &) = delete;

    void open(const QUrl &url, const TransportOptions &options, double timeoutSeconds);
    // True while open and the heartbeat is on time by the wall clock; a link
    // found dead here fails with "ping timeout".
    bool alive();
    // Sends a Socket.IO packet as an Engine.IO message.
    SendResult sendMessage(std::string packet);
    SendResult sendBinary(std::string_view bytes);
    // Ends the session without reporting it.
    void close();
    // Ends the session and reports `reason` to the listener.
    void fail(std::string reason, std::string detail);

    State state() const { return state_; }
    const Handshake &handshake() const { return handshake_; }
    Protocol protocol() const { return protocol_; }

private:
    void transportOpened() override;
    void transportText(std::string_view utf8) override;
    void transportBinary(std::string_view bytes) override;
    void transportClosed(const TransportClose &close) override;

    void onOpenPacket(std::string_view data);
    void armPingDeadline();
    void schedulePing();
    void onPingDue();
    void stopTimers();
    void cancel(timing::Scheduler::Id &id);
    std::int64_t heartbeatLimitMs() const;

    std::unique_ptr<Transport> transport_;
    timing::Scheduler &scheduler_;
    Protocol protocol_;
    EngineListener &listener_;
    std::size_t maxIncomingBytes_;
    State state_ = State::Idle;
    Handshake handshake_;
    std::int64_t lastHeartbeatWallMs_ = 0;
    timing::Scheduler::Id openTimer_ = 0;
    timing::Scheduler::Id heartbeatTimer_ = 0; // v4: ping deadline; v3: next ping
    timing::Scheduler::Id pongTimer_ = 0;      // v3: pong deadline
    timing::Scheduler::Id reportCall_ = 0;
};

} // namespace sio
