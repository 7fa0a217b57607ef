#pragma once

#include <QObject>
#include <QString>

#include <map>
#include <memory>

#include "app/inspect/InspectProtocol.h"
#include "net/SocketLink.h"

class QWebSocket;
class QWebSocketServer;

namespace inspect {

// The inspection channel on a loopback WebSocket: every text message is one
// request (or several, one per line) for InspectProtocol. Only loopback peers
// are served; any other is answered with an error and closed. It exists only
// when the client is started with --inspect: without it there is no listening
// socket and nothing is recorded.
class InspectChannel : public QObject {
    Q_OBJECT

public:
    explicit InspectChannel(InspectProtocol::Host host, QObject *parent = nullptr);
    ~InspectChannel() override;

    // Listens on a loopback address; false with `error` set otherwise.
    bool listen(const QString &addressText, QString *error);
    quint16 port() const;
    InspectProtocol &protocol() { return *protocol_; }

    // Sends what is queued on every client socket (before the client quits).
    void flush();

private:
    void accept();

    std::unique_ptr<InspectProtocol> protocol_;
    QWebSocketServer *server_ = nullptr;
    std::map<QWebSocket *, int> clients_;
};

// Makes connections whose pushed events also reach the channel.
class ObservedConnectionFactory final : public net::ConnectionFactory {
public:
    ObservedConnectionFactory(net::ConnectionFactory &inner, net::EventObserver observer)
        : inner_(inner), observer_(std::move(observer))
    {
    }
    std::unique_ptr<net::ConnectionLink> connect(const net::ConnectionRequest &request) override
    {
        std::unique_ptr<net::ConnectionLink> link = inner_.connect(request);
        if (link)
            link->observeEvents(observer_);
        return link;
    }

private:
    net::ConnectionFactory &inner_;
    net::EventObserver observer_;
};

} // namespace inspect
