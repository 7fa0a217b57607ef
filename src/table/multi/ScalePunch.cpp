#include "ScalePunch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ui/Node.h"

double ScalePunch::PunchCurve(double progress, double peak)
{
    const double p = std::clamp(progress, 0.0, 1.0);
    // A swell in the first half, a small overshoot below 1 in the second
    // (a fifth of the swell), damped so it ends exactly at 1.
    const double swing = std::sin(2.0 * std::numbers::pi * p);
    const double weight = p < 0.5 ? 1.0 : 0.2;
    return 1.0 + (peak - 1.0) * weight * swing;
}

bool ScalePunch::isPlaying() const
{
    return target_ && target_->IsSequenceRunning(SequenceName);
}

void ScalePunch::Play()
{
    if (!target_ || isPlaying())
        return;
    target_->StartSequence(Pulse(this), SequenceName);
}

void ScalePunch::Stop()
{
    if (!target_)
        return;
    target_->StopSequence(SequenceName);
    target_->setScale(1.0);
}

timing::Sequence ScalePunch::Pulse(ScalePunch *self)
{
    // The punch belongs to the node; it never outlives it.
    double elapsed = 0.0;
    for (;;) {
        const double frame = co_await timing::NextFrame();
        const double cycle = self->time > 0.0 ? self->time : 1.0;
        elapsed = std::fmod(elapsed + frame, cycle);
        self->target_->setScale(PunchCurve(elapsed / cycle, double(self->scaleTo.x())));
    }
}
