#pragma once

#include <QObject>
#include <QPointer>
#include <QVector3D>

#include "timing/Sequence.h"
#include "ui/Node.h"

// Turns its display object without end by `rotation` (degrees a second about
// each axis) times the frame time, every frame while the object is shown.
// A child of the object: it ends with it.
class RotateWheel : public QObject {
    Q_OBJECT

public:
    explicit RotateWheel(ui::Node *object, QVector3D rotation = {});

    ui::Node *object() const { return object_; }
    QVector3D rotation() const { return rotation_; }
    void setRotation(QVector3D degreesPerSecond) { rotation_ = degreesPerSecond; }

private:
    static timing::Sequence spin(RotateWheel *self);
    void startIfShown();

    QPointer<ui::Node> object_;
    QVector3D rotation_;
};
