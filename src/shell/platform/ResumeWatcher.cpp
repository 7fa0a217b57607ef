/*
 * Turns reports of network reachability and application activity into calls of one callback. Each
 * entry point compares the report with the state it stored last, so a repeated report has no
 * effect. Both end in resume(), which counts the call and then runs the callback if there is one.
 * watchPlatform() feeds the same two entry points from Qt's signals.
 */
#include "ResumeWatcher.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QNetworkInformation>

#include "timing/Scheduler.h"

Q_DECLARE_LOGGING_CATEGORY(lcDevice)

ResumeWatcher::ResumeWatcher(timing::Scheduler &clock, double pauseSeconds, std::function<void()> resume)
    : clock_(clock), pauseSeconds_(pauseSeconds), resume_(std::move(resume))
{
}

void ResumeWatcher::reachabilityChanged(net::Reachability::State state)
{
    const bool reachable = net::Reachability::IsReachable(state);
    // reachable_ starts true, so a first report of a working network is no return. Going offline
    // and back fires once.
    const bool cameBack = reachable && !reachable_;
    reachable_ = reachable;
    if (cameBack) {
        qCInfo(lcDevice) << "the network is back: reconnecting now";
        resume();
    }
}

void ResumeWatcher::applicationActiveChanged(bool active)
{
    // A repeated inactive report (hidden, then suspended) must stop here, or it would move
    // inactiveSinceMs_ forward and shorten the measured pause.
    if (active == active_)
        return;
    active_ = active;
    // The wall clock keeps running while a device sleeps; timers do not.
    const std::int64_t now = clock_.wallClockMs();
    if (!active) {
        inactiveSinceMs_ = now;
        return;
    }
    // With a pauseSeconds_ of 30, 45000 ms away gives 45.0 and resumes, while 29999 ms gives
    // 29.999 and does not.
    const double paused = double(now - inactiveSinceMs_) / 1000.0;
    if (paused >= pauseSeconds_) {
        qCInfo(lcDevice) << "active again after" << paused << "s: checking the connection now";
        resume();
    }
}

void ResumeWatcher::resume()
{
    ++resumes_;
    if (resume_)
        resume_();
}

void ResumeWatcher::watchPlatform()
{
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            // Only suspended and hidden count as away: a desktop window that
            // merely lost the focus is still on screen.
            applicationActiveChanged(state != Qt::ApplicationSuspended && state != Qt::ApplicationHidden);
        });
    }
    // Without such a backend only the application's state feeds the watcher.
    if (!QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return;
    QNetworkInformation *info = QNetworkInformation::instance();
    if (!info)
        return;
    connect(info, &QNetworkInformation::reachabilityChanged, this, [this](QNetworkInformation::Reachability r) {
        reachabilityChanged(r == QNetworkInformation::Reachability::Disconnected ? net::Reachability::State::disconnected
                                                                                   : net::Reachability::State::online);
    });
}
