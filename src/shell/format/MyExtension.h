#pragma once

#include <QLatin1String>
#include <QString>
#include <QStringView>
#include <QTimeZone>

#include <array>
#include <cstdint>
#include <optional>

#include "shell/vocab/ToEnum.h"

namespace ui {
class Node;
}

// Number and date formatting, rounding, float–double conversion,
// text-to-enumeration and panel open/close. Every format is independent of
// the machine's locale: "," groups thousands and "." separates decimals.
class MyExtension {
public:
    MyExtension() = delete;

    // Character code of "a", the base of the two-letter units.
    static constexpr int charA = 97;
    // Suffix per power of 1000 below 1000^5.
    static constexpr std::array<QLatin1String, 5> units{
        QLatin1String(""), QLatin1String("K"), QLatin1String("M"), QLatin1String("B"), QLatin1String("T")};

    // "###,###,##0.00": grouped, at least one integer digit, two decimals
    // rounded as printf rounds the exact binary value (0.125 → "0.12",
    // 0.375 → "0.38"). Negative values keep their sign ("-1,234.50"); a value
    // that rounds to zero shows no sign. NaN gives "NaN", infinities
    // "Infinity" and "-Infinity".
    static QString ConvertToCommaSeparatedValue(double value);
    static QString ConvertToCommaSeparatedValue(float value);
    // "###,###,###": grouped, no decimals, and 0 gives the empty text.
    static QString ConvertToCommaSeparatedValue(std::int32_t value);

    // Short amount: the value over the largest power of 1000 not above it,
    // cut (not rounded) to two decimals, trailing zeros dropped, followed by
    // the unit ("K" … "T", then "aa", "ab", … from 1000^5 on). The value is
    // read as its shortest decimal text, so 1150 gives "1.15K" and 1000 gives
    // "1K" without binary drift. Values below 1 give "0"; negative values give
    // "-" and the short form of their magnitude ("-1.5K", but -0.5 gives
    // "0"); NaN gives "NaN", infinities "Infinity" and "-Infinity".
    static QString FormatNumberUS(double value);

    // value ÷ roundToValue rounded to the nearest whole number, halves to the
    // even neighbour, times roundToValue: (25, 10) → 20, (35, 10) → 40.
    // A roundToValue of 0 (or any step that gives no finite quotient)
    // returns the value unchanged.
    static float RoundTo(float value, float roundToValue);

    // Through the shortest decimal text, so 0.1f becomes exactly 0.1.
    static double floatToDouble(float value);
    // Through the number's shortest decimal text; values beyond the float
    // range become infinities, values too small for it become zero.
    static float doubleToFloat(double value);

    // The pattern UTCTimeStringToLocalTime writes.
    static constexpr QLatin1String LocalTimeFormat{"MM/dd/yyyy HH:mm:ss"};
    // Reads a UTC date and time — ISO 8601 ("2024-03-01T18:30:00Z",
    // "2024-03-01T18:30:00.250+02:00"; without an offset the text is UTC) or
    // "yyyy-MM-dd HH:mm:ss" with an optional ".zzz" — and writes it in the
    // device's local zone (or `zone`) as LocalTimeFormat, e.g.
    // "03/01/2024 19:30:00". A text it cannot read gives the empty text and a
    // warning line.
    static QString UTCTimeStringToLocalTime(QStringView utcTime);
    static QString UTCTimeStringToLocalTime(QStringView utcTime, const QTimeZone &zone);

    template <typename E>
    static std::optional<E> ToEnum(QStringView text)
    {
        return Vocab::ToEnum<E>(text);
    }

    // Show and hide a panel; nothing happens for a missing panel.
    static void Open(ui::Node *panel);
    static void Close(ui::Node *panel);
};
