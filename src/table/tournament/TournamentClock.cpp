#include "TournamentClock.h"

#include "shell/format/FieldText.h"

#include <cmath>
#include <cstdint>

namespace table::tournament {
namespace {

QString twoDigits(std::int64_t value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// Whole seconds of a span given in seconds, to the millisecond as a clock
// keeps it; what no clock can show (negative, not a number, beyond a
// century) reads as zero.
std::int64_t wholeSeconds(double seconds)
{
    if (!std::isfinite(seconds) || seconds <= 0 || seconds > 3.2e9)
        return 0;
    const auto millis = static_cast<std::int64_t>(std::llround(seconds * 1000.0));
    return millis / 1000;
}

} // namespace

QString BlindsText(double smallBlind, double bigBlind)
{
    return BlindsPrefix + format::plainNumber(smallBlind) + QLatin1Char('/') + format::plainNumber(bigBlind);
}

QString NextBlindsText(double seconds)
{
    const std::int64_t total = wholeSeconds(seconds);
    return NextBlindsPrefix + twoDigits((total / 60) % 60) + QLatin1Char(':') + twoDigits(total % 60);
}

QString BreakText(double seconds)
{
    const std::int64_t total = wholeSeconds(seconds);
    return twoDigits((total / 3600) % 24) + QLatin1Char(':') + twoDigits((total / 60) % 60) + QLatin1Char(':')
           + twoDigits(total % 60);
}

QString RaisedBlindsText(const QString &message, double smallBlind, double bigBlind)
{
    return message + QLatin1Char(' ') + format::plainNumber(smallBlind) + QLatin1Char('/') + format::plainNumber(bigBlind);
}

} // namespace table::tournament
