#pragma once

#include <QByteArray>
#include <QList>
#include <QUrl>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sio {

struct TransportOptions {
    // Extra trusted CA certificates (PEM) added to the system's for wss://.
    // Certificate verification is always on.
    QList<QByteArray> caCertificatesPem;
    // Largest message accepted from the peer, in bytes.
    qint64 maxIncomingBytes = 16 * 1024 * 1024;
    // Text messages (exact) handed on ahead of any that still wait to be
    // delivered: the heartbeat, which must not queue behind a burst.
    std::vector<std::string> urgentTexts;
};

struct TransportClose {
    bool error = false;  // the transport failed (refused, TLS, reset...) rather than closed
    int code = 0;        // the WebSocket close code when one was received
    std::string detail;  // readable cause, for logs and connect_error
};

// What a transport reports. Calls arrive on the thread of the event loop, never
// from inside the transport's own open/send/close.
class TransportListener {
public:
    virtual ~TransportListener() = default;
    virtual void transportOpened() = 0;
    virtual void transportText(std::string_view utf8) = 0;
    virtual void transportBinary(std::string_view bytes) = 0;
    // Reported once; nothing follows it.
    virtual void transportClosed(const TransportClose &close) = 0;
};

// A message-oriented connection (a WebSocket). One object serves one
// connection attempt; a new attempt uses a new transport.
class Transport {
public:
    virtual ~Transport() = default;
    virtual void setListener(TransportListener *listener) = 0;
    virtual void open(const QUrl &url, const TransportOptions &options) = 0;
    virtual void sendText(std::string_view utf8) = 0;
    virtual void sendBinary(std::string_view bytes) = 0;
    // Closes without reporting transportClosed.
    virtual void close() = 0;
};

using TransportFactory = std::function<std::unique_ptr<Transport>()>;

} // namespace sio
