#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/inspect/InspectState.h"
#include "timing/Scheduler.h"

namespace ui {
class Node;
}

namespace inspect {

// The inspection channel's requests and answers, apart from any socket: each
// client sends JSON objects (one per message, or one per line) and receives
// one JSON object per answer or event. A client must first present the token
// ({"verb":"auth","token":"..."}); anything else, or a wrong token, is
// answered with an error and the client is closed. Then:
//
//   {"id":1,"verb":"dump","path":"LoginScreen","depth":2}  the tree or a subtree
//   {"verb":"tap","path":...}  {"verb":"type","path":...,"text":...}
//   {"verb":"set","path":...,"value":...}  {"verb":"back"}
//   {"verb":"wait","path":...,"until":"shown"|"hidden"|"text=...","timeout":10}
//   {"verb":"events","on":true}  node changes and received Socket.IO events
//   {"verb":"screenshot"}  the window as a PNG, base64 encoded
//   {"verb":"quit"}
//
// Answers carry the request's "id", "ok" and either the result or "error".
// Events carry "event": "node" or "socket" and no id. Requests are never
// logged (a typed password travels in one), and no answer or event carries a
// secret (see InspectState.h).
class InspectProtocol {
public:
    struct Host {
        timing::Scheduler *scheduler = nullptr;
        QByteArray token;
        std::function<ui::Node *()> root;
        std::function<void()> back;
        // The window's current frame as PNG bytes; empty when there is none.
        std::function<QByteArray()> screenshotPng;
        std::function<void()> quit;
    };
    struct Client {
        std::function<void(const QByteArray &message)> send;
        std::function<void()> close;
    };

    // How often the tree is looked at while a client waits or listens.
    static constexpr double kLookSeconds = 0.05;
    // The longest wait a client may ask for.
    static constexpr double kMaxWaitSeconds = 600;

    explicit InspectProtocol(Host host);
    ~InspectProtocol();
    InspectProtocol(const InspectProtocol &) = delete;
    InspectProtocol &operator=(const InspectProtocol &) = delete;

    int open(Client client);
    // The client went away: its waits end without an answer.
    void closed(int client);
    void receive(int client, const QByteArray &message);
    // An event the server pushed; handed to listening clients, masked.
    void socketEvent(const std::string &nsp, const std::string &event, const OrderedJson &args);

    bool looking() const { return lookTimer_ != 0; }
    std::size_t waitCount() const { return waits_.size(); }

private:
    struct ClientState {
        Client io;
        bool authenticated = false;
        bool listening = false;
    };
    enum class Until { Shown, Hidden, Text };
    struct Wait {
        int client = 0;
        OrderedJson id;
        QString path;
        Until until = Until::Shown;
        QString text;
        double timeout = 0;
        timing::Scheduler::Id timer = 0;
    };

    void handle(int client, const std::string &line);
    // The answer to a request, or nothing for a wait that goes on.
    std::optional<OrderedJson> answer(int client, const OrderedJson &id, const OrderedJson &request);
    std::optional<OrderedJson> startWait(int client, const OrderedJson &id, const OrderedJson &request);
    bool satisfied(const Wait &wait) const;
    void finishWait(std::uint64_t key, bool timedOut);
    void send(int client, const OrderedJson &message);
    void refuse(int client, const OrderedJson &id, const QString &error);
    bool anyListening() const;
    // The clients that listen, by id (sending may remove one).
    std::vector<int> listeners() const;
    void updateLooking();
    void look();
    void reportNodeChanges();

    Host host_;
    std::map<int, ClientState> clients_;
    int nextClient_ = 1;
    std::map<std::uint64_t, Wait> waits_;
    std::uint64_t nextWait_ = 1;
    timing::Scheduler::Id lookTimer_ = 0;
    std::map<QString, OrderedJson> lastLook_;
    bool haveLastLook_ = false;
};

} // namespace inspect
