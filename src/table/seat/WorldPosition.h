#pragma once

#include <QPointF>

namespace ui {
class Node;
}

namespace seat {

// A node's position on the table: its own position plus those of every
// ancestor. Nodes of the table screen never scale or turn in a way that moves
// their children's anchors, so the sum is where the node is drawn.
QPointF WorldPosition(const ui::Node *node);
// Sets the node's own position so that its world position is `position`.
void SetWorldPosition(ui::Node *node, QPointF position);

} // namespace seat
