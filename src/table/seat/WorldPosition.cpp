/*
 * Converts between parent-relative and world positions by adding up parent offsets; scale plays no
 * part.
 */
#include "WorldPosition.h"

#include "ui/Node.h"

namespace seat {

QPointF WorldPosition(const ui::Node *node)
{
    QPointF sum;
    for (const ui::Node *n = node; n; n = n->parentNode())
        sum += n->position();
    return sum;
}

void SetWorldPosition(ui::Node *node, QPointF position)
{
    if (!node)
        return;
    // With the parent at (30, 10), a target of (100, 50) stores (70, 40).
    node->setPosition(position - WorldPosition(node->parentNode()));
}

} // namespace seat
