#include "net/DecimalText.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace net {

QString DecimalText(double amount)
{
    if (!std::isfinite(amount))
        return QStringLiteral("0");
    // Round to 15 significant digits, then print the shortest fixed form of
    // the result: that drops the binary representation's noise.
    char rounded[64];
    auto [end, ec] = std::to_chars(rounded, rounded + sizeof rounded, amount, std::chars_format::general, 15);
    if (ec != std::errc())
        return QStringLiteral("0");
    double value = 0;
    if (std::from_chars(rounded, end, value).ec != std::errc())
        return QStringLiteral("0");
    if (value == 0)
        return QStringLiteral("0"); // also turns -0 into 0

    char fixed[400]; // the largest double has 309 digits before the point
    auto [fixedEnd, fixedEc] = std::to_chars(fixed, fixed + sizeof fixed, value, std::chars_format::fixed);
    if (fixedEc != std::errc())
        return QStringLiteral("0");
    return QString::fromLatin1(fixed, fixedEnd - fixed);
}

} // namespace net
