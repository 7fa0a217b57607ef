#pragma once

#include <QObject>
#include <QPointer>

#include "sio/Transport.h"

class QWebSocket;

namespace sio {

// The real transport: a QWebSocket on the thread that creates it, with TLS
// verification always on (extra CA certificates may be trusted, nothing may be
// ignored).
class WebSocketTransport final : public QObject, public Transport {
public:
    WebSocketTransport();
    ~WebSocketTransport() override;

    void setListener(TransportListener *listener) override { listener_ = listener; }
    void open(const QUrl &url, const TransportOptions &options) override;
    void sendText(std::string_view utf8) override;
    void sendBinary(std::string_view bytes) override;
    void close() override;

    static TransportFactory factory();

private:
    void reportClosed();

    QPointer<QWebSocket> socket_;
    TransportListener *listener_ = nullptr;
    std::string errorText_;
    bool failed_ = false;
    bool reported_ = false;
};

} // namespace sio
