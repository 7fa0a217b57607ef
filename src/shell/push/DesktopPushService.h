#pragma once

#include <QString>

#include "PushService.h"

namespace timing {
class Scheduler;
}

// A desktop has no push service: the token is generated here once and kept
// in the data folder, and messages arrive through deliver() (the development
// server's test channel, or a test).
class DesktopPushService final : public PushService {
public:
    DesktopPushService(QString dataFolder, timing::Scheduler *scheduler);

    void start(TokenHandler onToken, MessageHandler onMessage) override;
    void deliver(const PushMessage &message);

    QString token();

private:
    QString dataFolder_;
    timing::Scheduler *scheduler_;
    QString token_;
    MessageHandler onMessage_;
};
