#pragma once

#include <QPointF>
#include <QVector3D>

namespace ui {

// The straight way from `from` to `to` at progress p (0 at from, 1 at to).
inline QPointF lerp(QPointF from, QPointF to, double p)
{
    return from * (1.0 - p) + to * p;
}

// Each component on its own (angles included: 350 to 10 goes the long way).
inline QVector3D lerp(QVector3D from, QVector3D to, double p)
{
    const float t = float(p);
    return from * (1.0f - t) + to * t;
}

} // namespace ui
