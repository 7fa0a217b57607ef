#pragma once

#include <QColor>

#include <string>

namespace ui {

// A single-precision value as the number it reads as (0.1f dumps as 0.1, not
// 0.10000000149011612), so dumps stay readable and stable.
double dumpFloat(float value);
// "#rrggbb" or "#aarrggbb"; the empty text for "the view's own style".
std::string dumpColor(const QColor &color);

} // namespace ui
