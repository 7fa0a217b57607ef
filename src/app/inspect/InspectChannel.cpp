/*
 * Carries WebSocket messages between connected clients and one protocol object, which does the
 * actual work. listen() opens the server, accept() registers a socket under the id the protocol
 * hands out, and clients_ then routes incoming messages to that id. Answers travel back through
 * the two callbacks given to open(). A socket leaves the map when it disconnects or when the
 * channel is destroyed.
 */
#include "app/inspect/InspectChannel.h"

#include <QWebSocket>
#include <QPointer>
#include <QWebSocketServer>

#include "app/inspect/InspectAccess.h"
#include "app/inspect/InspectLog.h"

namespace inspect {
namespace {
// A request is a line of JSON; a megabyte is far more than any needs.
constexpr qint64 kMaxMessageBytes = 1 << 20;
}

InspectChannel::InspectChannel(InspectProtocol::Host host, QObject *parent)
    : QObject(parent), protocol_(std::make_unique<InspectProtocol>(std::move(host)))
{
}

InspectChannel::~InspectChannel()
{
    for (const auto &[socket, id] : clients_) {
        // Signals are cut before abort(), since a disconnected signal would run the handler set in
        // accept(), which erases from the map this loop is walking.
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
    clients_.clear();
    protocol_.reset();
}

// `error` must not be null; it is written only on failure.
bool InspectChannel::listen(const QString &addressText, QString *error)
{
    const ListenAddress address = ParseListenAddress(addressText);
    if (!address.error.isEmpty()) {
        *error = address.error;
        return false;
    }
    server_ = new QWebSocketServer(QStringLiteral("holdem-inspect"), QWebSocketServer::NonSecureMode, this);
    server_->setMaxPendingConnections(8);
    if (!server_->listen(address.address, address.port)) {
        *error = QStringLiteral("cannot listen on %1:%2: %3")
                     .arg(address.address.toString())
                     .arg(address.port)
                     .arg(server_->errorString());
        return false;
    }
    connect(server_, &QWebSocketServer::newConnection, this, &InspectChannel::accept);
    return true;
}

quint16 InspectChannel::port() const
{
    // 0 until listen() has created the server.
    return server_ ? server_->serverPort() : 0;
}

void InspectChannel::flush()
{
    for (const auto &[socket, id] : clients_)
        socket->flush();
}

void InspectChannel::accept()
{
    // One signal may stand for several waiting connections, so the queue is emptied here.
    while (QWebSocket *socket = server_->nextPendingConnection()) {
        socket->setParent(this);
        if (!IsLoopbackPeer(socket->peerAddress())) {
            qCWarning(lcInspect) << "refused a peer that is not on this machine:" << socket->peerAddress().toString();
            socket->sendTextMessage(QStringLiteral(R"({"id":null,"ok":false,"error":"only loopback peers are served"})"));
            socket->flush();
            socket->close(QWebSocketProtocol::CloseCodePolicyViolated);
            socket->deleteLater();
            continue;
        }
        socket->setMaxAllowedIncomingMessageSize(quint64(kMaxMessageBytes));
        // The protocol keeps these callbacks while it knows the client; the weak pointer turns
        // them into no-ops once the socket is deleted.
        QPointer<QWebSocket> guard(socket);
        const int id = protocol_->open({
            .send = [guard](const QByteArray &message) {
                if (guard)
                    guard->sendTextMessage(QString::fromUtf8(message));
            },
            .close = [guard] {
                if (guard) {
                    guard->flush();
                    guard->close(QWebSocketProtocol::CloseCodePolicyViolated);
                }
            },
        });
        clients_[socket] = id;
        qCInfo(lcInspect) << "client" << id << "connected";
        connect(socket, &QWebSocket::textMessageReceived, this, [this, socket](const QString &text) {
            if (const auto it = clients_.find(socket); it != clients_.end())
                protocol_->receive(it->second, text.toUtf8());
        });
        connect(socket, &QWebSocket::binaryMessageReceived, this, [this, socket](const QByteArray &bytes) {
            if (const auto it = clients_.find(socket); it != clients_.end())
                protocol_->receive(it->second, bytes);
        });
        connect(socket, &QWebSocket::disconnected, this, [this, socket] {
            // Also reached after the protocol itself asked for the close. It has forgotten the id
            // by then, and its closed() accepts an unknown id.
            const auto it = clients_.find(socket);
            if (it == clients_.end())
                return;
            qCInfo(lcInspect) << "client" << it->second << "disconnected";
            protocol_->closed(it->second);
            clients_.erase(it);
            socket->deleteLater();
        });
    }
}

} // namespace inspect
