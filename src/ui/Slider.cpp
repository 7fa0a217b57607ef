/*
 * Keeps a float within two bounds that may be in either order. Player input goes through
 * userSetValue to setValue, the one place that clamps and stores, and fires the event only if the
 * stored value changed.
 */
#include "ui/Slider.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "ui/DumpValue.h"

namespace ui {

float Slider::clampToRange(float v) const
{
    // A reversed range still holds the value between its two ends.
    return std::clamp(v, std::min(min_, max_), std::max(min_, max_));
}

void Slider::setMinValue(float v)
{
    if (std::isnan(v) || min_ == v)
        return;
    min_ = v;
    emit rangeChanged();
    setValue(value_);
}

void Slider::setMaxValue(float v)
{
    if (std::isnan(v) || max_ == v)
        return;
    max_ = v;
    emit rangeChanged();
    // Pulls the value into the new range: at value 1 in 0 to 1, a maximum of 0.5 makes it 0.5.
    setValue(value_);
}

void Slider::setValue(float v)
{
    if (std::isnan(v))
        return;
    const float clamped = clampToRange(v);
    if (clamped == value_)
        return;
    value_ = clamped;
    emit valueChanged();
}

double Slider::normalizedValue() const
{
    if (max_ == min_)
        return 0.0;
    return std::clamp((double(value_) - double(min_)) / (double(max_) - double(min_)), 0.0, 1.0);
}

void Slider::userSetValue(double v)
{
    if (!acceptsInput() || std::isnan(v))
        return;
    const float before = value_;
    setValue(float(v));
    // At the upper end, a larger request clamps to the same value and fires nothing.
    if (value_ != before)
        onValueChanged.Invoke(value_);
}

void Slider::userSetNormalizedValue(double t)
{
    if (std::isnan(t))
        return;
    t = std::clamp(t, 0.0, 1.0);
    // Holds for a reversed range too: from 10 down to 0, t = 0.25 gives 7.5.
    userSetValue(double(min_) + (double(max_) - double(min_)) * t);
}

void Slider::dumpState(nlohmann::ordered_json &out) const
{
    Selectable::dumpState(out);
    out["minValue"] = dumpFloat(min_);
    out["maxValue"] = dumpFloat(max_);
    out["value"] = dumpFloat(value_);
}

} // namespace ui
