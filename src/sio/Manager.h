#pragma once

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <QUrl>

#include "sio/EngineSocket.h"
#include "sio/ManagerOptions.h"
#include "sio/PacketCodec.h"
#include "sio/Socket.h"
#include "timing/Scheduler.h"

namespace sio {

// One Socket.IO connection (an Engine.IO session over a WebSocket) and its
// reconnection, shared by the namespace sockets obtained from socket(). Lives
// on the event loop's thread and delivers everything there. Do not destroy a
// Manager from inside one of its handlers (use a later turn of the loop).
//
//     sio::Manager manager("ws://127.0.0.1:3000");
//     sio::Socket &echo = manager.socket("/echo");
//     echo.on("connect", [] { qDebug() << "joined"; });
//     echo.emit("echo", sio::Json::array({{{"a", 1}}}), [](const sio::AckReply &r) {
//         if (r.ok()) qDebug() << r.args.dump().c_str();
//     });
class Manager final : private EngineListener {
public:
    enum class ReadyState { Closed, Opening, Open };

    // `url`: ws://, wss://, http:// or https:// with host and port. Uses
    // Scheduler::current() when `scheduler` is null.
    explicit Manager(std::string url, ManagerOptions options = {}, timing::Scheduler *scheduler = nullptr);
    ~Manager() override;
    Manager(const Manager &) = delete;
    Manager &operator=(const Manager &) = delete;

    // The socket of namespace `nsp` (created on first use; joins at once when
    // autoConnect is on).
    Socket &socket(const std::string &nsp = "/");

    void open();
    // Closes the connection; no reconnection follows. Connected sockets get
    // "disconnect" ["io client disconnect"] and re-join on the next open().
    void close();

    // Skips the back-off: a waiting reconnection attempt starts now (with its
    // usual events), and an open connection checks its heartbeat by the wall
    // clock at once. Does nothing after close() or while an open is running.
    void reconnectNow();
    // Seconds until the waiting reconnection attempt starts; negative when
    // none is waiting.
    double secondsUntilReconnect() const;

    ReadyState readyState() const { return state_; }
    bool reconnecting() const { return reconnecting_; }
    // The Engine.IO session id of the open connection (empty when closed).
    std::string engineId() const;
    const ManagerOptions &options() const { return options_; }
    Protocol protocol() const { return options_.protocol; }
    timing::Scheduler &scheduler() { return scheduler_; }

private:
    friend class Socket;

    void engineOpened(const Handshake &handshake) override;
    void engineMessage(std::string_view packet) override;
    void engineBinary(std::string_view bytes) override;
    void engineClosed(const EngineClose &close) override;

    void openEngine();
    void retireEngine();
    void deliver(Packet &&packet);
    void protocolError(const std::string &detail);
    void maybeReconnect();
    void startReconnectAttempt();
    void emitAll(const std::string &event, const Json &args);
    std::vector<Socket *> socketList() const;
    double nextRandom();

    // For sockets.
    bool canSend();
    EngineSocket::SendResult send(EncodedPacket &packet);
    std::uint64_t generation() const { return generation_; }
    bool rootConnectedByServer() const { return rootConnectedByServer_; }
    void clearRootConnectedByServer() { rootConnectedByServer_ = false; }

    std::string url_;
    ManagerOptions options_;
    timing::Scheduler &scheduler_;
    std::optional<QUrl> engineUrl_;
    std::string urlError_;
    std::map<std::string, std::unique_ptr<Socket>> sockets_;
    std::unique_ptr<EngineSocket> engine_;
    std::vector<std::unique_ptr<EngineSocket>> retired_;
    timing::Scheduler::Id retireCall_ = 0;
    BinaryAssembler assembler_;
    ReadyState state_ = ReadyState::Closed;
    bool reconnecting_ = false;
    bool skipReconnect_ = false;
    bool rootConnectedByServer_ = false;
    int attempts_ = 0;
    timing::Scheduler::Id reconnectTimer_ = 0;
    double reconnectDueAt_ = 0; // scheduler time of the waiting attempt
    std::uint64_t generation_ = 0;
    std::mt19937_64 rng_;
};

} // namespace sio
