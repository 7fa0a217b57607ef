/*
 * Adapts the Socket.IO client to the link interfaces the program talks to. The factory turns a
 * request into a connection, which owns one manager and, per namespace, one link that forwards to
 * the manager's socket. Links are created on first use and kept; an event observer reaches them
 * whether it was set before or after. Callers get plain references to links, valid only while the
 * connection lives.
 */
#include "SioConnection.h"

#include <QUrl>

#include "sio/Manager.h"
#include "sio/Socket.h"

namespace net {

#pragma push_macro("emit")
#undef emit
// Qt defines emit as an empty macro, which would erase the name of the method below, so it is
// lifted for this class and restored afterwards. The socket is borrowed from the manager and must
// outlive the link.
class SioSocketLink final : public SocketLink {
public:
    explicit SioSocketLink(sio::Socket &socket) : socket_(socket) {}

    std::string nsp() const override { return socket_.nsp(); }
    bool isConnected() const override { return socket_.connected(); }
    void connect() override { socket_.connect(); }

    HandlerId on(const std::string &event, PacketHandler handler) override
    {
        return socket_.on(event, [handler = std::move(handler)](const Json &args) { handler(args); });
    }
    void off(const std::string &event) override { socket_.off(event); }
    void off(const std::string &event, HandlerId id) override { socket_.off(event, id); }

    void emit(const std::string &event, const Json &argument, PacketHandler ack) override
    {
        // Stays empty when the caller gave no ack. A reply that is not ok is dropped without
        // calling ack.
        sio::AckCallback callback;
        if (ack) {
            // An answer lost with its connection never arrives: the caller's
            // loader watchdog reports it.
            callback = [ack = std::move(ack)](const sio::AckReply &reply) {
                if (reply.ok())
                    ack(reply.args);
            };
        }
        // The wrapper keeps an argument that is itself an array as one argument: [1,2] goes out as
        // [[1,2]].
        socket_.emitEvent(event, Json::array({argument}), std::move(callback));
    }

private:
    sio::Socket &socket_;
};
#pragma pop_macro("emit")

SioConnectionFactory::SioConnectionFactory(QList<QByteArray> caCertificatesPem)
    : caCertificatesPem_(std::move(caCertificatesPem))
{
}

std::unique_ptr<ConnectionLink> SioConnectionFactory::connect(const ConnectionRequest &request)
{
    return std::make_unique<SioConnection>(request, caCertificatesPem_);
}

SioConnection::SioConnection(const ConnectionRequest &request, const QList<QByteArray> &caCertificatesPem)
{
    // The request names the whole address (base URL + path); the manager
    // takes the two apart.
    const QUrl url(QString::fromStdString(request.url));
    // A path such as /live/ moves to options.path and is cut from the base. A query in the URL is
    // dropped; only request.query is passed on.
    QUrl base = url;
    base.setPath(QString());
    base.setQuery(QString());
    sio::ManagerOptions options;
    options.path = url.path().isEmpty() ? std::string("/socket.io/") : url.path().toStdString();
    options.reconnection = request.reconnection;
    options.reconnectionAttempts = request.reconnectionAttempts;
    // Seconds become milliseconds: 1.5 gives 1500.
    options.reconnectionDelay = request.reconnectionDelaySeconds * 1000.0;
    options.timeout = request.timeoutSeconds * 1000.0;
    options.reconnectFirstAttemptAtOnce = request.reconnectFirstAttemptAtOnce;
    options.autoConnect = request.autoConnect;
    options.query = request.query;
    options.caCertificatesPem = caCertificatesPem;
    manager_ = std::make_unique<sio::Manager>(base.toString(QUrl::FullyEncoded).toStdString(), options);
}

SioConnection::~SioConnection()
{
    // Links refer to sockets obtained from the manager, so they go first.
    sockets_.clear();
    manager_.reset();
}

SocketLink &SioConnection::socket(const std::string &nsp)
{
    auto it = sockets_.find(nsp);
    if (it == sockets_.end()) {
        it = sockets_.emplace(nsp, std::make_unique<SioSocketLink>(manager_->socket(nsp))).first;
        if (observer_)
            observe(nsp);
    }
    return *it->second;
}

void SioConnection::observeEvents(EventObserver observer)
{
    observer_ = std::move(observer);
    for (const auto &[nsp, link] : sockets_)
        observe(nsp);
}

void SioConnection::observe(const std::string &nsp)
{
    sio::Socket &socket = manager_->socket(nsp);
    if (!observer_) {
        socket.onAny({});
        return;
    }
    // observer_ is read when the event arrives, so a replacement takes effect at once; nsp is
    // captured by copy because the handler outlives this call.
    socket.onAny([this, nsp](const std::string &event, const Json &args) {
        if (observer_)
            observer_(nsp, event, args);
    });
}

void SioConnection::open()
{
    manager_->open();
}

void SioConnection::close()
{
    manager_->close();
}

bool SioConnection::isOpen() const
{
    return manager_->readyState() == sio::Manager::ReadyState::Open;
}

void SioConnection::reconnectNow()
{
    manager_->reconnectNow();
}

double SioConnection::secondsUntilReconnect() const
{
    return manager_->secondsUntilReconnect();
}

} // namespace net
