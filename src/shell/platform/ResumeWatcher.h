#pragma once

#include <QObject>

#include <functional>

#include "net/Reachability.h"

namespace timing {
class Scheduler;
}

// Tells when the connection should be tried again at once rather than after
// its back-off: the network came back, or the app became active again after a
// pause long enough for the link to have died meanwhile (a phone that slept or
// changed networks). The platform's signals feed it through watchPlatform();
// tests call the two entry points directly.
class ResumeWatcher : public QObject {
    Q_OBJECT

public:
    // `pauseSeconds`: how long the app must have been inactive for its return
    // to count (about the heartbeat's limit).
    ResumeWatcher(timing::Scheduler &clock, double pauseSeconds, std::function<void()> resume);

    void reachabilityChanged(net::Reachability::State state);
    void applicationActiveChanged(bool active);

    // Connects the application's state and the platform's network
    // reachability (loading its backend; call it after the first frame).
    void watchPlatform();

    int resumes() const { return resumes_; }

private:
    void resume();

    timing::Scheduler &clock_;
    double pauseSeconds_;
    std::function<void()> resume_;
    bool reachable_ = true;
    bool active_ = true;
    std::int64_t inactiveSinceMs_ = 0;
    int resumes_ = 0;
};
