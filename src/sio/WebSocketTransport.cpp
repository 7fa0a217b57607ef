#include "sio/WebSocketTransport.h"

#include <QCoreApplication>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslError>
#include <QTimer>
#include <QWebSocket>

#include "sio/Log.h"

namespace sio {

WebSocketTransport::WebSocketTransport() = default;

WebSocketTransport::~WebSocketTransport()
{
    close();
}

TransportFactory WebSocketTransport::factory()
{
    return [] { return std::make_unique<WebSocketTransport>(); };
}

void WebSocketTransport::open(const QUrl &url, const TransportOptions &options)
{
    close();
    reported_ = false;
    failed_ = false;
    errorText_.clear();
    auto *ws = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest);
    socket_ = ws;
    ws->setMaxAllowedIncomingMessageSize(quint64(options.maxIncomingBytes));
    ws->setMaxAllowedIncomingFrameSize(quint64(options.maxIncomingBytes));

    if (url.scheme() == QLatin1String("wss")) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
        for (const QByteArray &pem : options.caCertificatesPem) {
            const auto certs = QSslCertificate::fromData(pem, QSsl::Pem);
            if (certs.isEmpty())
                qCWarning(lcSio) << "no certificate found in an extra CA entry";
            tls.addCaCertificates(certs);
        }
        ws->setSslConfiguration(tls);
    }

    connect(ws, &QWebSocket::connected, this, [this] {
        if (listener_)
            listener_->transportOpened();
    });
    connect(ws, &QWebSocket::textMessageReceived, this, [this](const QString &message) {
        if (!listener_)
            return;
        const QByteArray utf8 = message.toUtf8();
        listener_->transportText(std::string_view(utf8.constData(), std::size_t(utf8.size())));
    });
    connect(ws, &QWebSocket::binaryMessageReceived, this, [this](const QByteArray &message) {
        if (listener_)
            listener_->transportBinary(std::string_view(message.constData(), std::size_t(message.size())));
    });
    connect(ws, &QWebSocket::sslErrors, this, [this](const QList<QSslError> &errors) {
        // Never ignored: the handshake fails and errorOccurred follows.
        for (const auto &e : errors) {
            qCWarning(lcSio) << "TLS error:" << e.errorString();
            if (errorText_.empty())
                errorText_ = e.errorString().toStdString();
        }
    });
    connect(ws, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), this, [this](QAbstractSocket::SocketError) {
        failed_ = true;
        if (errorText_.empty() && socket_)
            errorText_ = socket_->errorString().toStdString();
        // Some failures (refused connection) end without a disconnected signal
        // once the socket never reached the connected state.
        if (socket_ && socket_->state() == QAbstractSocket::UnconnectedState)
            reportClosed();
    });
    connect(ws, &QWebSocket::disconnected, this, [this] { reportClosed(); });

    QNetworkRequest request(url);
    ws->open(request);
}

void WebSocketTransport::reportClosed()
{
    if (reported_ || !socket_)
        return;
    reported_ = true;
    TransportClose info;
    info.error = failed_;
    info.code = int(socket_->closeCode());
    info.detail = errorText_.empty() ? socket_->closeReason().toStdString() : errorText_;
    if (listener_)
        listener_->transportClosed(info);
}

void WebSocketTransport::sendText(std::string_view utf8)
{
    if (socket_)
        socket_->sendTextMessage(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
}

void WebSocketTransport::sendBinary(std::string_view bytes)
{
    if (socket_)
        socket_->sendBinaryMessage(QByteArray(bytes.data(), qsizetype(bytes.size())));
}

void WebSocketTransport::close()
{
    if (!socket_)
        return;
    QWebSocket *ws = socket_;
    socket_ = nullptr;
    ws->disconnect(this);
    if (ws->state() == QAbstractSocket::ConnectedState) {
        // A clean close frame, then the socket goes once the peer answers or
        // after a grace period. It may be inside one of its own signals, so it
        // is never deleted here.
        ws->close();
        // Owned by the application meanwhile, so even one still closing at
        // exit is freed.
        ws->setParent(QCoreApplication::instance());
        QObject::connect(ws, &QWebSocket::disconnected, ws, &QObject::deleteLater);
        QTimer::singleShot(2000, ws, &QObject::deleteLater);
    } else {
        ws->abort();
        ws->deleteLater();
    }
}

} // namespace sio
