/*
 * Runs one endless sequence on the object while it is shown, adding speed times frame time to a
 * kept angle and writing the start rotation plus that angle as the world rotation.
 */
#include "Rotate.h"

#include "WorldRotation.h"

namespace {
constexpr const char *kRotateSequence = "Rotate";
}

Rotate::Rotate(ui::Node *object)
    : QObject(object)
    , object_(object)
{
    if (!object)
        return;
    connect(object, &ui::Node::shownChanged, this, &Rotate::startIfShown);
    startIfShown();
}

void Rotate::startIfShown()
{
    if (!object_ || !object_->activeInHierarchy() || object_->IsSequenceRunning(kRotateSequence))
        return;
    // Taken on the first start only; taken again later, it would include the angle already turned,
    // and spin would add that twice.
    if (!started_) {
        started_ = true;
        startRotation_ = cards::WorldRotation(object_);
    }
    object_->StartSequence(spin(this), kRotateSequence);
}

timing::Sequence Rotate::spin(Rotate *self)
{
    // Owned by the object, which owns this component: both go together.
    for (;;) {
        const double frameSeconds = co_await timing::NextFrame();
        self->angle_ = cards::WrapDegrees(self->angle_ + DegreesPerSecond * float(frameSeconds));
        cards::SetWorldRotation(self->object_, self->startRotation_ + QVector3D(0, self->angle_, 0));
    }
}
