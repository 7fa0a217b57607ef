#include "sio/WebSocketTransport.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslError>
#include <QTcpSocket>
#include <QWebSocket>

#include <algorithm>

#include "sio/HandshakeRefusal.h"
#include "sio/Log.h"

namespace sio {

WebSocketTransport::WebSocketTransport()
{
    nextTurn_.setSingleShot(true);
    nextTurn_.setInterval(0);
    connect(&nextTurn_, &QTimer::timeout, this, [this] {
        sliceOpen_ = false;
        deliverWaiting();
    });
    // A new turn of the loop starts a new slice. Told by the loop itself, so
    // a message that arrives alone (an acknowledgement) costs no timer.
    if (auto *dispatcher = QAbstractEventDispatcher::instance()) {
        turnSignal_ = true;
        connect(dispatcher, &QAbstractEventDispatcher::awake, this, [this] { sliceOpen_ = false; });
    }
}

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
    closeAfterInbox_ = false;
    errorText_.clear();
    urgentTexts_ = options.urgentTexts;
    auto *ws = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest);
    socket_ = ws;
    ws->setMaxAllowedIncomingMessageSize(quint64(options.maxIncomingBytes));
    ws->setMaxAllowedIncomingFrameSize(quint64(options.maxIncomingBytes));
    readLimit_ = kReadBufferBytes;
    ws->setReadBufferSize(readLimit_);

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
    connect(ws, &QWebSocket::textMessageReceived, this,
            [this](const QString &message) { received(false, message.toUtf8()); });
    connect(ws, &QWebSocket::binaryMessageReceived, this,
            [this](const QByteArray &message) { received(true, message); });
    connect(ws, &QWebSocket::sslErrors, this, [this](const QList<QSslError> &errors) {
        // Never ignored: the handshake fails and errorOccurred follows.
        for (const auto &e : errors) {
            qCWarning(lcSio) << "TLS error:" << e.errorString();
            if (errorText_.empty())
                errorText_ = e.errorString().toStdString();
        }
    });
    connect(ws, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), this,
            [this](QAbstractSocket::SocketError) { onError(); });
    connect(ws, &QWebSocket::disconnected, this, [this] {
        // Messages that arrived before the close are still handed on first.
        if (inbox_.empty())
            reportClosed();
        else
            closeAfterInbox_ = true;
    });

    QNetworkRequest request(url);
    ws->open(request);
    maxReadLimit_ = options.maxIncomingBytes + 16; // the largest frame and its header
    tcp_ = ws->findChild<QTcpSocket *>();
    if (tcp_) {
        // Runs after QWebSocket took what it could from this read.
        connect(tcp_, &QTcpSocket::readyRead, this, [this] { growIfStuck(); });
    }
}

qint64 WebSocketTransport::bufferedBytes() const
{
    return tcp_ ? tcp_->bytesAvailable() : 0;
}

void WebSocketTransport::applyReadLimit(qint64 wanted)
{
    if (!socket_)
        return;
    // QWebSocket takes a frame only once all of it is in the socket's buffer,
    // and a buffer that is full reads nothing more: never less room than what
    // already waits there, or the frame in it would never complete.
    const qint64 buffered = bufferedBytes();
    while (wanted <= buffered && wanted < maxReadLimit_)
        wanted = std::min(wanted * 2, maxReadLimit_);
    if (wanted == readLimit_)
        return;
    readLimit_ = wanted;
    socket_->setReadBufferSize(readLimit_);
}

void WebSocketTransport::growIfStuck()
{
    // A full buffer left behind after a read means the frame in it is larger:
    // make room for it (back to the usual size once it has arrived).
    if (!paused_ && bufferedBytes() >= readLimit_)
        applyReadLimit(readLimit_ * 2);
}

void WebSocketTransport::onError()
{
    failed_ = true;
    if (!socket_)
        return;
    const QAbstractSocket::SocketState state = socket_->state();
    if (errorText_.empty()) {
        std::string text = socket_->errorString().toStdString();
        if (state == QAbstractSocket::ConnectingState) {
            // The upgrade was answered with another HTTP status. QWebSocket
            // leaves the socket hanging until the peer closes it (a peer may
            // never do so): report it now, with what the server said.
            QByteArray body;
            if (auto *tcp = socket_->findChild<QTcpSocket *>())
                body = tcp->peek(4096);
            const std::string refusal = describeRefusedHandshake(text, std::string_view(body.constData(), std::size_t(body.size())));
            if (!refusal.empty())
                text = refusal;
        }
        errorText_ = std::move(text);
    }
    // Some failures (refused connection, refused upgrade) end without a
    // disconnected signal since the socket never reached the connected state.
    if (state != QAbstractSocket::ConnectedState)
        reportClosed();
}

void WebSocketTransport::received(bool binary, QByteArray bytes)
{
    if (!listener_)
        return;
    if (!paused_ && readLimit_ != kReadBufferBytes)
        applyReadLimit(kReadBufferBytes);
    if (!inbox_.empty() && !binary && isUrgent(bytes)) {
        // Ahead of the queue: the heartbeat is answered even while a burst
        // is still being handed on.
        deliver(Incoming{binary, std::move(bytes)});
        return;
    }
    if (inbox_.empty()) {
        // Nothing waits: hand it on now while this turn's slice lasts.
        if (!sliceOpen_) {
            sliceOpen_ = true;
            slice_.start();
            if (!turnSignal_)
                nextTurn_.start(); // ends the slice when the loop turns
        }
        if (slice_.nsecsElapsed() < kSliceNs) {
            deliver(Incoming{binary, std::move(bytes)});
            return;
        }
    }
    inboxBytes_ += bytes.size();
    inbox_.push_back(Incoming{binary, std::move(bytes)});
    if (!paused_ && inboxBytes_ > kPauseAboveBytes)
        setReading(false);
    if (!nextTurn_.isActive())
        nextTurn_.start();
}

bool WebSocketTransport::isUrgent(const QByteArray &bytes) const
{
    const std::string_view text(bytes.constData(), std::size_t(bytes.size()));
    return std::find(urgentTexts_.begin(), urgentTexts_.end(), text) != urgentTexts_.end();
}

void WebSocketTransport::deliver(const Incoming &message)
{
    const std::string_view view(message.bytes.constData(), std::size_t(message.bytes.size()));
    if (message.binary)
        listener_->transportBinary(view);
    else
        listener_->transportText(view);
}

void WebSocketTransport::deliverWaiting()
{
    if (inbox_.empty())
        return;
    sliceOpen_ = true;
    slice_.start();
    // A listener may close this transport from inside a delivery: stop then.
    while (!inbox_.empty() && listener_ && slice_.nsecsElapsed() < kSliceNs) {
        Incoming message = std::move(inbox_.front());
        inbox_.pop_front();
        inboxBytes_ -= message.bytes.size();
        deliver(message);
    }
    if (paused_ && inboxBytes_ < kResumeBelowBytes)
        setReading(true);
    if (!inbox_.empty()) {
        nextTurn_.start();
        return;
    }
    dropInbox(); // the burst is over: its storage goes too
    if (closeAfterInbox_)
        reportClosed();
}

void WebSocketTransport::setReading(bool reading)
{
    paused_ = !reading;
    if (reading) {
        readLimit_ = 0;
        applyReadLimit(kReadBufferBytes);
    } else if (socket_) {
        // The smallest buffer there is (0 means unlimited): nothing more is
        // read, so the peer's TCP window fills and the sender waits.
        readLimit_ = 1;
        socket_->setReadBufferSize(1);
    }
}

void WebSocketTransport::dropInbox()
{
    std::deque<Incoming>().swap(inbox_);
    inboxBytes_ = 0;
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

// QWebSocket only queues what it sends; the socket writes it when the event
// loop next turns. Written at once instead: a message (an emit, an
// acknowledgement answered from a handler) leaves in the same turn, one loop
// pass earlier.
void WebSocketTransport::sendText(std::string_view utf8)
{
    if (!socket_)
        return;
    socket_->sendTextMessage(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
    socket_->flush();
}

void WebSocketTransport::sendBinary(std::string_view bytes)
{
    if (!socket_)
        return;
    socket_->sendBinaryMessage(QByteArray(bytes.data(), qsizetype(bytes.size())));
    socket_->flush();
}

void WebSocketTransport::close()
{
    nextTurn_.stop();
    sliceOpen_ = false;
    paused_ = false;
    closeAfterInbox_ = false;
    dropInbox();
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
