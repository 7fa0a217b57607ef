#pragma once

#include <QPointF>

#include "ui/Event.h"
#include "ui/Node.h"

namespace ui {

// A scrolling area. Positions are normalised: horizontal 0 is the left edge
// and 1 the right; vertical 1 is the top and 0 the bottom, so "scroll to the
// top" is verticalNormalizedPosition = 1 and "to the bottom" is 0. The view
// follows the positions and reports the player's scrolling with userScroll,
// which fires onValueChanged (horizontal, vertical).
class ScrollView : public ui::Node {
    Q_OBJECT
    QML_NAMED_ELEMENT(ScrollViewNode)
    QML_UNCREATABLE("Scroll views are created by their screen models")
    Q_PROPERTY(double horizontalNormalizedPosition READ horizontalNormalizedPosition
                   WRITE setHorizontalNormalizedPosition NOTIFY positionsChanged)
    Q_PROPERTY(double verticalNormalizedPosition READ verticalNormalizedPosition
                   WRITE setVerticalNormalizedPosition NOTIFY positionsChanged)
    Q_PROPERTY(bool horizontal READ horizontal WRITE setHorizontal NOTIFY directionsChanged)
    Q_PROPERTY(bool vertical READ vertical WRITE setVertical NOTIFY directionsChanged)

public:
    using Node::Node;

    Event<QPointF> onValueChanged;

    double horizontalNormalizedPosition() const { return h_; }
    void setHorizontalNormalizedPosition(double h);
    double verticalNormalizedPosition() const { return v_; }
    void setVerticalNormalizedPosition(double v);
    bool horizontal() const { return horizontal_; }
    void setHorizontal(bool on);
    bool vertical() const { return vertical_; }
    void setVertical(bool on);

    // The player scrolled (from the view); ignored when not shown.
    Q_INVOKABLE void userScroll(double horizontal, double vertical);

    QString typeName() const override { return QStringLiteral("ScrollView"); }
    void dumpState(nlohmann::ordered_json &out) const override;

signals:
    void positionsChanged();
    void directionsChanged();

private:
    bool setBoth(double h, double v);

    double h_ = 0.0;
    double v_ = 1.0;
    bool horizontal_ = false;
    bool vertical_ = true;
};

} // namespace ui
