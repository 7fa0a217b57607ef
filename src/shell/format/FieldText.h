#pragma once

// How a field's value is written where the server sent it plain.

#include <QString>

namespace format {

// A number as the server and the logs write it: up to fifteen significant
// digits, no trailing zeros, no group separators.
inline QString plainNumber(double value)
{
    return QString::number(value, 'g', 15);
}

// A text, or three dashes where the server sent none.
inline QString orDashes(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("---") : text;
}

} // namespace format
