/*
 * Holds two scroll positions, both changed through setBoth, which limits them to 0 to 1 and
 * signals once for the pair. Only userScroll also fires the event.
 */
#include "ui/ScrollView.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {
double unit(double x, double fallback)
{
    // NaN would pass through clamp unchanged, so it is caught first and the old position stays.
    return std::isnan(x) ? fallback : std::clamp(x, 0.0, 1.0);
}
} // namespace

bool ScrollView::setBoth(double h, double v)
{
    h = unit(h, h_);
    v = unit(v, v_);
    if (h == h_ && v == v_)
        return false;
    h_ = h;
    v_ = v;
    emit positionsChanged();
    return true;
}

void ScrollView::setHorizontalNormalizedPosition(double h)
{
    setBoth(h, v_);
}

void ScrollView::setVerticalNormalizedPosition(double v)
{
    setBoth(h_, v);
}

void ScrollView::setHorizontal(bool on)
{
    if (horizontal_ == on)
        return;
    horizontal_ = on;
    emit directionsChanged();
}

void ScrollView::setVertical(bool on)
{
    if (vertical_ == on)
        return;
    vertical_ = on;
    emit directionsChanged();
}

void ScrollView::userScroll(double horizontal, double vertical)
{
    if (!activeInHierarchy())
        return;
    // The event carries the stored values: from (0, 1), userScroll(1.4, NaN) gives (1, 1), and
    // repeating it fires nothing.
    if (setBoth(horizontal, vertical))
        onValueChanged.Invoke(QPointF(h_, v_));
}

void ScrollView::dumpState(nlohmann::ordered_json &out) const
{
    Node::dumpState(out);
    out["horizontalNormalizedPosition"] = h_;
    out["verticalNormalizedPosition"] = v_;
}

} // namespace ui
