#include "CardBackPattern.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

CardBackPattern::CardBackPattern(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    // The colour fills the whole rounded field; only the corners show through.
    setOpaquePainting(false);
}

void CardBackPattern::setColor(const QColor &color)
{
    if (color == color_)
        return;
    color_ = color;
    emit colorChanged();
    update();
}

void CardBackPattern::setRadius(double radius)
{
    if (radius == radius_)
        return;
    radius_ = radius;
    emit radiusChanged();
    update();
}

void CardBackPattern::paint(QPainter *painter)
{
    const double w = width();
    const double h = height();
    if (w <= 0 || h <= 0)
        return;
    painter->setRenderHint(QPainter::Antialiasing, true);
    QPainterPath field;
    field.addRoundedRect(QRectF(0, 0, w, h), radius_, radius_);
    painter->fillPath(field, color_);
    painter->setClipPath(field);

    // Cells of a sixth of the width, shifted by half a cell so the lattice
    // runs off every edge; in each cell a diamond half the cell wide.
    const double cell = w / Columns;
    // A square half the cell wide, turned by 45 degrees.
    const double half = cell * 0.5 * std::numbers::sqrt2 / 2.0;
    QColor veil(Qt::white);
    veil.setAlphaF(float(LatticeOpacity));
    painter->setPen(Qt::NoPen);
    painter->setBrush(veil);
    const int rows = int(std::ceil(h / cell)) + 1;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column <= Columns; ++column) {
            const QPointF c(column * cell, row * cell);
            const QPointF diamond[4] = {{c.x(), c.y() - half}, {c.x() + half, c.y()}, {c.x(), c.y() + half}, {c.x() - half, c.y()}};
            painter->drawConvexPolygon(diamond, 4);
        }
    }
}
