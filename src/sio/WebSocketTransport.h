#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <deque>

#include "sio/Transport.h"

class QTcpSocket;
class QWebSocket;

namespace sio {

// The real transport: a QWebSocket on the thread that creates it, with TLS
// verification always on (extra CA certificates may be trusted, nothing may be
// ignored).
//
// Received messages are handed on in slices of a few milliseconds per turn of
// the event loop, the rest on the next turn, in order. While more than a few
// hundred kilobytes wait, the socket reads almost nothing, so a flood fills
// the peer's TCP window and slows the sender instead of filling the client.
// The texts named urgent (the heartbeat) skip the messages that wait.
class WebSocketTransport final : public QObject, public Transport {
public:
    // Work per turn of the loop before the rest waits for the next one.
    static constexpr qint64 kSliceNs = 4'000'000;
    // Bytes the socket reads ahead per turn.
    static constexpr qint64 kReadBufferBytes = 64 * 1024;
    // Waiting bytes above which the socket stops reading, and below which it
    // reads again.
    static constexpr qint64 kPauseAboveBytes = 256 * 1024;
    static constexpr qint64 kResumeBelowBytes = 64 * 1024;

    WebSocketTransport();
    ~WebSocketTransport() override;

    void setListener(TransportListener *listener) override { listener_ = listener; }
    void open(const QUrl &url, const TransportOptions &options) override;
    void sendText(std::string_view utf8) override;
    void sendBinary(std::string_view bytes) override;
    void close() override;

    static TransportFactory factory();

private:
    struct Incoming {
        bool binary = false;
        QByteArray bytes;
    };

    void received(bool binary, QByteArray bytes);
    void deliverWaiting();
    void deliver(const Incoming &message);
    bool isUrgent(const QByteArray &bytes) const;
    void setReading(bool reading);
    void growIfStuck();
    qint64 bufferedBytes() const;
    void applyReadLimit(qint64 wanted);
    void onError();
    void reportClosed();
    void dropInbox();

    QPointer<QWebSocket> socket_;
    QPointer<QTcpSocket> tcp_;
    TransportListener *listener_ = nullptr;
    std::string errorText_;
    std::vector<std::string> urgentTexts_;
    bool failed_ = false;
    bool reported_ = false;
    bool closeAfterInbox_ = false;
    bool paused_ = false;
    qint64 readLimit_ = kReadBufferBytes;
    qint64 maxReadLimit_ = kReadBufferBytes;
    std::deque<Incoming> inbox_;
    qint64 inboxBytes_ = 0;
    QTimer nextTurn_;       // delivers what waits (and ends the slice without turnSignal_)
    QElapsedTimer slice_;   // work done in the current turn
    bool sliceOpen_ = false;
    bool turnSignal_ = false; // the event dispatcher reports each turn (awake)
};

} // namespace sio
