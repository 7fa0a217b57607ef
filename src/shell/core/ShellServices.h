#pragma once

#include <QString>

#include <functional>

class AudioOutput;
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
// the shell; a null facility is simply not used.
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
};
