#include "FCMManager.h"

#include <QLoggingCategory>

#include "shell/core/UIManager.h"

Q_LOGGING_CATEGORY(lcPush, "holdem.push")

FCMManager::FCMManager(UIManager &shell, PushService *service)
    : shell_(shell), service_(service)
{
}

void FCMManager::Start()
{
    if (!service_)
        return;
    service_->start([this](const QString &token) { OnTokenReceived(token); },
                    [this](const PushMessage &message) { OnMessageReceived(message); });
}

void FCMManager::OnTokenReceived(const QString &token)
{
    // Sent with the next login; a token that comes after login waits for the next one.
    shell_.assetOfGame.SavedLoginData.fcmRegistrationToken = token;
    qCDebug(lcPush) << "push token received";
}

void FCMManager::OnMessageReceived(const PushMessage &message)
{
    shell_.DisplayMessagePanel(message.notification.body);
}
