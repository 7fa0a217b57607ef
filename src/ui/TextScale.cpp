#include "TextScale.h"

#include <QQmlEngine>

#include <algorithm>
#include <cmath>

namespace ui {

TextScale *TextScale::instance()
{
    static TextScale *scale = new TextScale; // lives as long as the process, as the views it serves
    return scale;
}

TextScale *TextScale::create(QQmlEngine *, QJSEngine *)
{
    TextScale *scale = instance();
    QJSEngine::setObjectOwnership(scale, QJSEngine::CppOwnership);
    return scale;
}

void TextScale::setFactor(double factor)
{
    const double next = std::isfinite(factor) ? std::clamp(factor, Min, Max) : 1.0;
    if (qFuzzyCompare(next, factor_))
        return;
    factor_ = next;
    emit factorChanged();
}

} // namespace ui
