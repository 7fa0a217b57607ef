#include "ui/Text.h"

#include <nlohmann/json.hpp>

#include "ui/DumpValue.h"

namespace ui {

void Text::setText(const QString &text)
{
    QString bounded = text;
    if (bounded.size() > MaxLength) {
        qsizetype cut = MaxLength - 1;
        if (bounded.at(cut - 1).isHighSurrogate())
            --cut; // never half a character
        bounded.truncate(cut);
        bounded.append(QChar(0x2026));
    }
    if (text_ == bounded)
        return;
    text_ = std::move(bounded);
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
