/*
 * Stores a picture's sprite key, fill amount and tint, signalling real changes only, and writes
 * them to the dump.
 */
#include "ui/Image.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "ui/DumpValue.h"

namespace ui {

void Image::setSprite(const QString &key)
{
    if (sprite_ == key)
        return;
    sprite_ = key;
    emit spriteChanged();
}

void Image::setFillAmount(float amount)
{
    // NaN is caught first because clamp would let it through, and as it never equals itself, each
    // further set would signal again.
    const float clamped = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
    if (fillAmount_ == clamped)
        return;
    fillAmount_ = clamped;
    emit fillAmountChanged();
}

void Image::setColor(const QColor &color)
{
    if (color_ == color)
        return;
    color_ = color;
    emit colorChanged();
}

void Image::dumpState(nlohmann::ordered_json &out) const
{
    Node::dumpState(out);
    out["sprite"] = sprite_.toStdString();
    out["fillAmount"] = dumpFloat(fillAmount_);
    if (color_.isValid())
        out["color"] = dumpColor(color_);
}

} // namespace ui
