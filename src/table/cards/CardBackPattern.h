#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// The field of a card's back: a rounded panel in the back colour under a
// lattice of small light diamonds, painted once for the item's size. One
// item instead of a lattice of rectangles: a table holds a hundred cards, and
// the lattice of each cost about a hundred and twenty items.
class CardBackPattern : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    // Corner radius of the field, in pixels.
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY radiusChanged)

public:
    // Diamonds per row across the field (and the rows that fill its height).
    static constexpr int Columns = 6;
    // The diamonds' white, over the back colour.
    static constexpr double LatticeOpacity = 0.28;

    explicit CardBackPattern(QQuickItem *parent = nullptr);

    QColor color() const { return color_; }
    void setColor(const QColor &color);
    double radius() const { return radius_; }
    void setRadius(double radius);

    void paint(QPainter *painter) override;

signals:
    void colorChanged();
    void radiusChanged();

private:
    QColor color_ = QColor(0x8e, 0x1b, 0x2c);
    double radius_ = 0.0;
};
