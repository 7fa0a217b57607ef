#pragma once

#include <QMap>
#include <QString>

#include <functional>

// A push message as the push service delivers it; the client shows only the
// notification body.
struct PushMessage {
    QString from;
    QMap<QString, QString> data;
    QString rawData;
    struct Notification {
        QString title;
        QString body;
    } notification;
};

// The platform's push messaging service: a device token and the messages
// that arrive while the app is open, delivered on the UI thread.
class PushService {
public:
    using TokenHandler = std::function<void(const QString &token)>;
    using MessageHandler = std::function<void(const PushMessage &message)>;

    virtual ~PushService() = default;
    // Subscribes the two events; the token may arrive now or later.
    virtual void start(TokenHandler onToken, MessageHandler onMessage) = 0;
};
