/*
 * Runs one endless sequence on the object while it is shown, adding speed times frame time to the
 * object's own angles, so no separate angle or start rotation is kept.
 */
#include "RotateWheel.h"

#include "WorldRotation.h"

namespace {
constexpr const char *kWheelSequence = "RotateWheel";
}

RotateWheel::RotateWheel(ui::Node *object, QVector3D rotation)
    : QObject(object)
    , object_(object)
    , rotation_(rotation)
{
    if (!object)
        return;
    connect(object, &ui::Node::shownChanged, this, &RotateWheel::startIfShown);
    startIfShown();
}

void RotateWheel::startIfShown()
{
    if (!object_ || !object_->activeInHierarchy() || object_->IsSequenceRunning(kWheelSequence))
        return;
    object_->StartSequence(spin(this), kWheelSequence);
}

timing::Sequence RotateWheel::spin(RotateWheel *self)
{
    // Owned by the object, which owns this component: both go together.
    for (;;) {
        const double frameSeconds = co_await timing::NextFrame();
        // The speed is read anew each frame, so setRotation needs no restart; 90 degrees a second
        // over 0.02 s adds 1.8.
        const QVector3D r = self->object_->rotation() + self->rotation_ * float(frameSeconds);
        self->object_->setRotation(
            QVector3D(cards::WrapDegrees(r.x()), cards::WrapDegrees(r.y()), cards::WrapDegrees(r.z())));
    }
}
