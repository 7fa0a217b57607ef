/*
 * Declares the factory and the connection that carry the program's socket links over the Socket.IO
 * client. The client's types are only forward-declared, which keeps its headers out of the files
 * that include this one.
 */
#pragma once

#include <QByteArray>
#include <QList>

#include <map>
#include <memory>

#include "net/SocketLink.h"

namespace sio {
class Manager;
class Socket;
}

namespace net {

// The network seam on the real Socket.IO client.
class SioConnectionFactory final : public ConnectionFactory {
public:
    // Extra trusted CA certificates (PEM) for wss://, e.g. a test CA.
    explicit SioConnectionFactory(QList<QByteArray> caCertificatesPem = {});
    std::unique_ptr<ConnectionLink> connect(const ConnectionRequest &request) override;

private:
    QList<QByteArray> caCertificatesPem_;
};

class SioSocketLink;

class SioConnection final : public ConnectionLink {
public:
    SioConnection(const ConnectionRequest &request, const QList<QByteArray> &caCertificatesPem);
    // Defined in the .cpp, where Manager and SioSocketLink are complete types, as unique_ptr needs
    // in order to delete them.
    ~SioConnection() override;

    SocketLink &socket(const std::string &nsp) override;
    void open() override;
    void close() override;
    bool isOpen() const override;
    void reconnectNow() override;
    double secondsUntilReconnect() const override;
    void observeEvents(EventObserver observer) override;

private:
    void observe(const std::string &nsp);

    EventObserver observer_;
    std::unique_ptr<sio::Manager> manager_;
    // Links by namespace. Declared after manager_, so member destruction also takes them down
    // before it.
    std::map<std::string, std::unique_ptr<SioSocketLink>> sockets_;
};

} // namespace net
