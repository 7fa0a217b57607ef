// The timed motions of Utility: frame-driven sequences that move or turn an
// interface object. Each call is its own sequence, run as a motion of the
// object (Node::RunMotion), so it goes on while the object is hidden and ends
// with the object. Several may run on one object; within a frame the one
// started last writes last and wins.

#include "shell/format/Utility.h"

#include <QPointer>

#include <algorithm>

#include "timing/Sequence.h"
#include "ui/Lerp.h"
#include "ui/Node.h"

namespace {

// Progress per frame; a duration of 0 or less (or not a number) reaches the
// end on the first frame.
double step(double frameSeconds, double time)
{
    return time > 0.0 ? frameSeconds / time : 1.0;
}

bool canTouch(const QPointer<ui::Node> &object)
{
    return object && object->activeInHierarchy();
}

timing::Sequence moveSequence(QPointer<ui::Node> object, QPointF from, QPointF to, double time)
{
    double p = 0.0;
    for (;;) {
        const double frameSeconds = co_await timing::NextFrame();
        if (p >= 1.0)
            co_return; // the first frame that starts at the end finishes the motion
        p += step(frameSeconds, time);
        if (canTouch(object))
            object->setPosition(ui::lerp(from, to, std::min(p, 1.0)));
    }
}

timing::Sequence rotateSequence(QPointer<ui::Node> object, QVector3D from, QVector3D to, double time)
{
    double p = 0.0;
    for (;;) {
        const double frameSeconds = co_await timing::NextFrame();
        if (p >= 1.0) {
            if (canTouch(object))
                object->setRotation(to);
            co_return;
        }
        p += step(frameSeconds, time);
        if (canTouch(object))
            object->setRotation(p >= 1.0 ? to : ui::lerp(from, to, p));
    }
}

} // namespace

void Utility::MoveObject(ui::Node *object, QPointF from, QPointF to, double time)
{
    if (!object)
        return;
    object->RunMotion(moveSequence(object, from, to, time));
}

void Utility::MoveObject(ui::Node *object, QPointF to, double time)
{
    if (!object)
        return;
    MoveObject(object, object->position(), to, time);
}

void Utility::RotateObject(ui::Node *object, QVector3D fromRotation, QVector3D toRotation, double time)
{
    if (!object)
        return;
    object->RunMotion(rotateSequence(object, fromRotation, toRotation, time));
}
