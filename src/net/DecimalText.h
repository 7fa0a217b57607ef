#pragma once

#include <QString>

namespace net {

// An amount as the server reads it in texts such as "betAmount" and "chips":
// plain decimal, a point whatever the device's language, no separators, no
// exponent, whole amounts without a fraction and no trailing zeros (150, 0.5,
// 1234.25). Fifteen significant digits, so arithmetic noise such as
// 0.1 + 0.2 is sent as 0.3. Not-a-number and infinities give "0".
QString DecimalText(double amount);

} // namespace net
