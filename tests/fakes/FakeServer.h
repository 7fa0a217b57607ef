#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/SocketLink.h"

#pragma push_macro("emit")
#undef emit

// An in-process stand-in for the game server and the Socket.IO client, for
// unit tests. The app opens connections through it (it is the
// net::ConnectionFactory) and emits on its namespace sockets; the test plays
// the server:
//
//     fakes::FakeServer server;
//     auto link = server.connect({});                // or let Lobby call connect
//     fakes::FakeRouter router(*link);
//     net::SocketGamemanager gm(router, login, {});
//     gm.GetProfile(handler);
//     QCOMPARE(server.lastEmit()->event, "Playerprofile");
//     QCOMPARE(server.lastEmit()->json, R"({"playerId":"p1"})");
//     server.answerLast(fakes::Ack({{"status", "success"}}));   // runs handler
//     server.push("/", "forceLogOut", fakes::Ack({{"message", "bye"}}));
//     server.raiseDisconnect("transport close");   // every namespace hears it
//
// Everything runs synchronously on the calling thread: an answer or a push
// runs the app's handlers before the call returns. Handlers may emit, answer,
// subscribe and unsubscribe while they run.
namespace fakes {

using net::Json;

class FakeServer;

// One emit the app made, in the order made.
struct Emitted {
    std::string nsp;        // "/" or "/cash_sng_texas"...
    std::string event;      // "LoginPlayer"
    std::string json;       // the argument's exact JSON text (dump(), keys in order)
    Json argument;          // the argument itself
    net::PacketHandler ack; // empty when the app asked for no acknowledgement
    bool connected = false; // whether the namespace was connected when emitted
    bool answered = false;  // set by answer(); a second answer is refused
};

// One namespace socket of a fake connection.
class FakeSocket final : public net::SocketLink {
public:
    FakeSocket(FakeServer *server, std::string nsp, const bool *connected);

    std::string nsp() const override { return nsp_; }
    bool isConnected() const override { return *connected_; }
    void connect() override { ++connectCalls; }
    HandlerId on(const std::string &event, net::PacketHandler handler) override;
    void off(const std::string &event) override;
    void off(const std::string &event, HandlerId id) override;
    void emit(const std::string &event, const Json &argument, net::PacketHandler ack = {}) override;

    // Runs every handler of `event` once, in subscription order; returns how
    // many ran. A handler removed by an earlier one in the same delivery does
    // not run; one added during it does not run either.
    int deliver(const std::string &event, const Json &args);
    std::size_t handlerCount(const std::string &event) const;

    void detach() { server_ = nullptr; }

    int connectCalls = 0; // how often the app asked to join the namespace again

private:
    struct Subscription {
        HandlerId id;
        std::string event;
        net::PacketHandler handler;
    };

    FakeServer *server_;
    std::string nsp_;
    const bool *connected_;
    HandlerId nextId_ = 1;
    std::vector<Subscription> subscriptions_;
};

// One connection: its namespace sockets share its connected state.
class FakeConnection final : public net::ConnectionLink {
public:
    FakeConnection(FakeServer *server, net::ConnectionRequest request);
    ~FakeConnection() override;

    net::SocketLink &socket(const std::string &nsp) override;
    void open() override;
    void close() override;
    bool isOpen() const override { return connected_; }
    void reconnectNow() override { ++reconnectNowCalls; }
    double secondsUntilReconnect() const override { return reconnectIn; }

    int reconnectNowCalls = 0;
    double reconnectIn = -1; // what secondsUntilReconnect() answers

    const net::ConnectionRequest &request() const { return request_; }
    int openCount() const { return opens_; }
    int closeCount() const { return closes_; }
    void setConnected(bool connected) { connected_ = connected; }
    // Namespaces in the order the app first asked for them.
    std::vector<FakeSocket *> sockets() const;
    FakeSocket *findSocket(const std::string &nsp) const;

    void detach();

private:
    FakeServer *server_;
    net::ConnectionRequest request_;
    bool connected_ = false;
    int opens_ = 0;
    int closes_ = 0;
    std::vector<std::unique_ptr<FakeSocket>> sockets_;
};

class FakeServer final : public net::ConnectionFactory {
public:
    FakeServer();
    ~FakeServer() override;
    FakeServer(const FakeServer &) = delete;
    FakeServer &operator=(const FakeServer &) = delete;

    // A new connection, not yet connected (raiseConnect() connects it). The
    // newest live connection is the one pushes and connection events reach.
    std::unique_ptr<net::ConnectionLink> connect(const net::ConnectionRequest &request) override;

    // What each connect was given, oldest first.
    const std::vector<net::ConnectionRequest> &connectRequests() const { return requests_; }
    // The newest connection that still exists, or null.
    FakeConnection *connection() const;

    // Recorded emits, oldest first, across every namespace and connection.
    const std::deque<Emitted> &emits() const { return emits_; }
    std::size_t emitCount() const { return emits_.size(); }
    const Emitted *emitAt(std::size_t n) const;
    const Emitted *lastEmit() const;
    const Emitted *lastEmit(std::string_view event) const;
    std::size_t countOf(std::string_view event) const;
    void clearEmits() { emits_.clear(); }

    // Answers an acknowledgement with `args` (normally a JSON array; anything
    // is passed through, to test malformed answers). False when there is no
    // such emit, it asked for no acknowledgement, or it was answered already.
    bool answer(std::size_t n, const Json &args);
    bool answerLast(const Json &args);
    bool answerLast(std::string_view event, const Json &args);

    // A pushed event on one namespace of the current connection; returns how
    // many handlers ran (0 when no such namespace or handler).
    int push(const std::string &nsp, const std::string &event, const Json &args = Json::array());

    // A connection-state event ("connect", "disconnect", "reconnect",
    // "reconnecting", "reconnect_attempt", "reconnect_failed"...) delivered to
    // every namespace socket of the current connection, as the client does.
    int raise(const std::string &event, const Json &args = Json::array());
    // Connected state of the current connection (no event).
    void setConnected(bool connected);
    // Connects and raises "connect" on every namespace.
    int raiseConnect();
    // Disconnects and raises "disconnect" with the reason on every namespace.
    int raiseDisconnect(const std::string &reason = "transport close");

    // How many handlers the app has on `event` of `nsp` (current connection).
    std::size_t handlerCount(const std::string &nsp, const std::string &event) const;

private:
    friend class FakeSocket;
    friend class FakeConnection;

    void record(const std::string &nsp, const std::string &event, const Json &argument, net::PacketHandler ack,
                bool connected);
    void forget(FakeConnection *connection);

    std::vector<net::ConnectionRequest> requests_;
    std::vector<FakeConnection *> live_;
    std::deque<Emitted> emits_;
};

// The usual acknowledgement packet: a one-element array holding `last`.
Json Ack(const Json &last);

} // namespace fakes

#pragma pop_macro("emit")
