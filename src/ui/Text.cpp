#include "ui/Text.h"

#include <nlohmann/json.hpp>

#include "ui/DumpValue.h"

namespace ui {

void Text::setText(const QString &text)
{
    if (text_ == text)
        return;
    text_ = text;
    emit textChanged();
}

void Text::setColor(const QColor &color)
{
    if (color_ == color)
        return;
    color_ = color;
    emit colorChanged();
}

void Text::dumpState(nlohmann::ordered_json &out) const
{
    Node::dumpState(out);
    out["text"] = text_.toStdString();
    if (color_.isValid())
        out["color"] = dumpColor(color_);
}

} // namespace ui
