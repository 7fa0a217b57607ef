/*
 * Keeps a label's text within its bound and its colour, announcing real changes only.
 */
#include "ui/Text.h"

#include <nlohmann/json.hpp>

#include "ui/DumpValue.h"

namespace ui {

QString Text::Bounded(const QString &text, qsizetype max)
{
    // With `max` below 2, a longer text becomes the ellipsis alone.
    if (text.size() <= max || max < 2)
        return text.size() <= max ? text : QString(QChar(0x2026));
    qsizetype cut = max - 1;
    if (text.at(cut - 1).isHighSurrogate())
        --cut; // never half a character
    QString bounded = text.left(cut);
    bounded.append(QChar(0x2026));
    return bounded;
}

void Text::setText(const QString &text)
{
    // Cutting comes before comparing, so two long texts that differ only past the cut count as
    // equal and emit nothing.
    QString bounded = Bounded(text);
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
