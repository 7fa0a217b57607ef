#pragma once

#include <QVector3D>

#include <string>

#include "timing/Sequence.h"

namespace ui {
class Node;
}

// The turn pulse of a mini table: while on, the node's scale swells to
// `scaleTo` and back within `time` seconds, again and again, on a punch
// curve (fast out, a small overshoot back, settling at 1). Off cancels the
// motion and sets the scale to 1 at once. The motion is a sequence of the
// node, so hiding the node ends it too (and Stop sets the scale back).
class ScalePunch {
public:
    static constexpr const char *SequenceName = "ScalePunch";

    explicit ScalePunch(ui::Node *target) : target_(target) {}

    QVector3D scaleTo{1.1f, 1.1f, 1.1f};
    double time = 1.0; // seconds of one swell and return

    // Starts the pulse (a pulse already running keeps its phase).
    void Play();
    void Stop();
    void SetOn(bool on) { on ? Play() : Stop(); }
    bool isPlaying() const;

    // The scale factor at `progress` (0 to 1) of one swell: 1 at both ends,
    // `peak` at the top of the swell.
    static double PunchCurve(double progress, double peak);

private:
    static timing::Sequence Pulse(ScalePunch *self);

    ui::Node *target_;
};
