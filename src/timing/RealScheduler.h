#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <map>
#include <memory>

#include "timing/FrameQueue.h"
#include "timing/Scheduler.h"

namespace timing {

// The scheduler of the running client: QTimer for delayed calls and a frame
// clock that ticks only while frame-driven work exists, so an idle client
// wakes up for nothing.
class RealScheduler final : public QObject, public Scheduler {
public:
    static constexpr int kFrameIntervalMs = 16;

    explicit RealScheduler(QObject *parent = nullptr);
    ~RealScheduler() override;

    double now() const override;
    std::int64_t wallClockMs() const override;

    Id after(double seconds, Callback fn) override;
    Id everyFrame(FrameCallback fn) override;
    Id nextFrame(FrameCallback fn) override;
    Id endOfFrame(Callback fn) override;
    void cancel(Id id) override;
    bool framesRunning() const override;

private:
    void onFrame();
    void updateFrameClock();

    QElapsedTimer clock_;
    QTimer frameTimer_;
    double lastFrameAt_ = 0.0;
    Id nextId_ = 1;
    std::map<Id, std::unique_ptr<QTimer>> timers_;
    FrameQueue frames_;
};

} // namespace timing
