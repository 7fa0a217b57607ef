#pragma once

#include <QObject>
#include <QPointer>
#include <QVector3D>

#include "timing/Sequence.h"
#include "ui/Node.h"

// Turns its display object without end about the vertical axis, 100 degrees a
// second, from the world rotation the object had when the turning first
// started. It turns while the object is shown (a sequence of the object, so a
// hidden object costs no frames) and goes on from where it was when shown
// again. A child of the object: it ends with it.
class Rotate : public QObject {
    Q_OBJECT

public:
    static constexpr float DegreesPerSecond = 100.0f;

    explicit Rotate(ui::Node *object);

    ui::Node *object() const { return object_; }
    // Degrees turned since the start, within one turn.
    float angle() const { return angle_; }

private:
    static timing::Sequence spin(Rotate *self);
    void startIfShown();

    QPointer<ui::Node> object_;
    bool started_ = false;
    QVector3D startRotation_;
    float angle_ = 0.0f;
};
