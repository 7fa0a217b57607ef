/*
 * Stores the switch's value and announces changes; player input passes through setIsOn.
 */
#include "ui/Toggle.h"

#include <nlohmann/json.hpp>

namespace ui {

void Toggle::setIsOn(bool on)
{
    if (isOn_ == on)
        return;
    isOn_ = on;
    emit isOnChanged();
}

void Toggle::userSetIsOn(bool on)
{
    if (!acceptsInput() || isOn_ == on)
        return;
    // An isOnChanged handler may delete this toggle, so the guard is checked first.
    QPointer<Toggle> self(this);
    setIsOn(on);
    if (self)
        onValueChanged.Invoke(on);
}

void Toggle::dumpState(nlohmann::ordered_json &out) const
{
    Selectable::dumpState(out);
    out["isOn"] = isOn_;
}

} // namespace ui
