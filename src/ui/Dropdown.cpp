/*
 * Holds a list of texts and a chosen index that both setters clamp to the list. Code and player
 * changes share setValue(), but only userSelect() goes on to invoke onValueChanged.
 */
#include "ui/Dropdown.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace ui {

int Dropdown::clampIndex(int index) const
{
    // With three options, 7 becomes 2; with none, the upper bound is held at 0, so the result is
    // 0.
    return std::clamp(index, 0, std::max(0, int(options_.size()) - 1));
}

void Dropdown::setOptions(const QStringList &options)
{
    if (options_ == options)
        return;
    options_ = options;
    emit optionsChanged();
    const int clamped = clampIndex(value_);
    if (clamped != value_)
        value_ = clamped;
    // The caption may show a new text even when the index stays.
    emit valueChanged();
}

void Dropdown::setValue(int index)
{
    const int clamped = clampIndex(index);
    if (clamped == value_)
        return;
    value_ = clamped;
    emit valueChanged();
}

QString Dropdown::captionText() const
{
    return value_ < options_.size() ? options_.at(value_) : QString();
}

void Dropdown::userSelect(int index)
{
    if (!acceptsInput())
        return;
    // Compares stored values, not the argument: picking 9 of three options while at 2 clamps to 2
    // and fires nothing.
    const int before = value_;
    setValue(index);
    if (value_ != before)
        onValueChanged.Invoke(value_);
}

void Dropdown::dumpState(nlohmann::ordered_json &out) const
{
    Selectable::dumpState(out);
    auto list = nlohmann::ordered_json::array();
    for (const QString &o : options_)
        list.push_back(o.toStdString());
    out["options"] = std::move(list);
    out["value"] = value_;
    out["captionText"] = captionText().toStdString();
}

} // namespace ui
