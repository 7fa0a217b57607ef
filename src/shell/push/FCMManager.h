#pragma once

#include "PushService.h"

class UIManager;

// Connects the client to the push messaging service: keeps the device token
// for the next login and shows the body of a message that arrives while the
// app is open.
class FCMManager {
public:
    FCMManager(UIManager &shell, PushService *service);

    void Start();
    void OnTokenReceived(const QString &token);
    void OnMessageReceived(const PushMessage &message);

private:
    UIManager &shell_;
    PushService *service_;
};
