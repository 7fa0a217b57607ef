#pragma once

#include <QString>

#include <functional>

class AudioOutput;
class PushService;
class StoreService;
struct PushMessage;
class CredentialStore;
class Device;
class Vibrator;
class PreferenceStore;

namespace net {
class ConnectionFactory;
}
namespace timing {
class Scheduler;
}

// The platform facilities the shell is built on, created by the composition
// root (main) or by a test, and handed to UIManager. Nothing here is owned by
// the shell; a null facility is simply not used. Build it with designated
// initializers ({.scheduler = ..., .device = ...}) so new facilities do not
// disturb existing callers.
struct ShellServices {
    timing::Scheduler *scheduler = nullptr;
    QString dataFolder;                   // the application's persistent data folder
    CredentialStore *credentials = nullptr;
    PreferenceStore *preferences = nullptr;
    Device *device = nullptr;
    net::ConnectionFactory *connections = nullptr;
    AudioOutput *audio = nullptr;
    Vibrator *vibrator = nullptr;
    // Runs work once the first frame is on screen (the window knows when);
    // null runs it at once.
    std::function<void(std::function<void()>)> afterFirstFrame;
    PushService *push = nullptr;
    // The platform's store purchasing service (null: no store on this device).
    StoreService *store = nullptr;
    // Development servers may push test messages over the game connection;
    // this hands them to the push service (null: not accepted).
    std::function<void(const PushMessage &)> testPush;
};
