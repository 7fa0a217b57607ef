/*
 * Stores whether a control is interactable, signals real changes only, and dumps it after the base
 * fields.
 */
#include "ui/Selectable.h"

#include <nlohmann/json.hpp>

namespace ui {

void Selectable::setInteractable(bool on)
{
    if (interactable_ == on)
        return;
    interactable_ = on;
    emit interactableChanged();
}

void Selectable::dumpState(nlohmann::ordered_json &out) const
{
    Node::dumpState(out);
    out["interactable"] = interactable_;
}

} // namespace ui
