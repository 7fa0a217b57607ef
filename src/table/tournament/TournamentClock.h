#pragma once

#include <QString>

// The texts of a tournament's clock at the table. Pure functions.
namespace table::tournament {

inline const QString BlindsPrefix = QStringLiteral("BLINDS  : ");
inline const QString NextBlindsPrefix = QStringLiteral("NEXT BL : ");

// "BLINDS  : 50/100".
QString BlindsText(double smallBlind, double bigBlind);
// "NEXT BL : mm:ss": the minutes and seconds of a span of `seconds`; whole
// hours are not shown (3725 s reads 02:05).
QString NextBlindsText(double seconds);
// "hh:mm:ss" of a span of `seconds` (the hours within a day, as the clock
// reads them).
QString BreakText(double seconds);
// The notice of raised blinds: the server's message, a blank and the blinds.
QString RaisedBlindsText(const QString &message, double smallBlind, double bigBlind);

} // namespace table::tournament
