/*
 * Converts floats and colours into stable values for state dumps.
 */
#include "ui/DumpValue.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace ui {

double dumpFloat(float value)
{
    if (!std::isfinite(value))
        return 0.0;
    char buf[64];
    // Without a precision, to_chars writes the shortest digits that read back as the same float;
    // one byte stays free for the terminator.
    const auto res = std::to_chars(buf, buf + sizeof buf - 1, value);
    *res.ptr = '\0';
    return std::strtod(buf, nullptr);
}

std::string dumpColor(const QColor &color)
{
    if (!color.isValid())
        return {};
    return color.name(color.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb).toStdString();
}

} // namespace ui
