/*
 * Converts between a node's own angles and their sum up the parent chain.
 */
#include "WorldRotation.h"

#include <cmath>

#include "ui/Node.h"

namespace cards {

QVector3D WorldRotation(const ui::Node *node)
{
    QVector3D sum;
    for (const ui::Node *n = node; n; n = n->parentNode())
        sum += n->rotation();
    return sum;
}

void SetWorldRotation(ui::Node *node, QVector3D rotation)
{
    if (!node)
        return;
    // With ancestors summing to 30 about z, asking for 90 stores 60.
    node->setRotation(rotation - WorldRotation(node->parentNode()));
}

float WrapDegrees(float degrees)
{
    return std::isfinite(degrees) ? std::fmod(degrees, 360.0f) : 0.0f;
}

} // namespace cards
