/*
 * Keeps a generated token in a file and passes messages to a stored handler. start() stores that
 * handler and schedules the token handler, which gets its value from token(). deliver() drops a
 * message while no handler is set.
 */
#include "DesktopPushService.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QUuid>

#include "timing/Scheduler.h"

DesktopPushService::DesktopPushService(QString dataFolder, timing::Scheduler *scheduler)
    : dataFolder_(std::move(dataFolder)), scheduler_(scheduler)
{
}

QString DesktopPushService::token()
{
    if (!token_.isEmpty())
        return token_;
    const QString path = dataFolder_ + QStringLiteral("/push-token");
    QFile in(path);
    // A file that is absent or blank leaves token_ empty, which leads to a new token below.
    if (in.open(QIODevice::ReadOnly))
        token_ = QString::fromLatin1(in.readAll().trimmed().left(128));
    if (token_.isEmpty()) {
        token_ = QStringLiteral("desktop-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        QDir().mkpath(dataFolder_);
        // QSaveFile replaces the file only at commit(), so an interrupted write leaves no partial
        // token behind.
        QSaveFile out(path);
        if (out.open(QIODevice::WriteOnly)) {
            out.write(token_.toLatin1());
            out.commit();
        }
    }
    return token_;
}

void DesktopPushService::start(TokenHandler onToken, MessageHandler onMessage)
{
    onMessage_ = std::move(onMessage);
    // As from a real service, the token arrives a moment after the start.
    if (scheduler_ && onToken)
        scheduler_->after(0, [this, onToken = std::move(onToken)] { onToken(token()); });
}

void DesktopPushService::deliver(const PushMessage &message)
{
    if (onMessage_)
        onMessage_(message);
}
