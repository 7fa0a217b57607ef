#pragma once

#include <QVector3D>

namespace ui {
class Node;
}

namespace cards {

// A node's rotation as seen on the table: its own Euler angles plus those of
// every ancestor. Exact while each ancestor turns about a single axis (the
// table, the seats and the mini tables only ever turn in the screen plane),
// which keeps the sum meaningful without composing matrices.
QVector3D WorldRotation(const ui::Node *node);
// Sets the node's own angles so that its world rotation is `rotation`.
void SetWorldRotation(ui::Node *node, QVector3D rotation);

// Keeps an accumulating angle within (-360, 360) so that a part turning for
// hours does not lose single-precision steps.
float WrapDegrees(float degrees);

} // namespace cards
