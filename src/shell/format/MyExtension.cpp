/*
 * Turns numbers, dates and times into display text and converts between float and double without
 * binary drift. The formatters for double values first let nonFiniteText deal with NaN and
 * infinities, then take the digits from std::to_chars and place separators, cuts and units on that
 * text instead of calculating further. Date texts go through parseUtc to a moment, then to the
 * wanted zone, and formatLocal writes them.
 */
#include "shell/format/MyExtension.h"

#include <QDateTime>
#include <QLocale>
#include <QLoggingCategory>
#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "ui/Node.h"

Q_LOGGING_CATEGORY(lcFormat, "holdem.format")

namespace {

// Enough for any double in fixed notation with two decimals (309 integer
// digits at most) and for any shortest form.
constexpr std::size_t numberBufferSize = 400;

std::optional<QString> nonFiniteText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    return std::nullopt;
}

// "1234567" → "1,234,567".
QString groupThousands(std::string_view digits)
{
    QString out;
    out.reserve(qsizetype(digits.size() + digits.size() / 3));
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A comma goes before a digit when the count of digits left, this one included, is a
        // multiple of three: with seven digits that is at i = 1 and i = 4. The test i > 0 keeps
        // 123456 from starting with a comma.
        if (i > 0 && (n - i) % 3 == 0)
            out += u',';
        out += QLatin1Char(digits[i]);
    }
    return out;
}

QString twoDecimals(double value)
{
    if (auto text = nonFiniteText(value))
        return *text;
    char buf[numberBufferSize];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 2);
    std::string_view text(buf, res.ec == std::errc() ? std::size_t(res.ptr - buf) : 0);
    if (text.empty()) // cannot happen with this buffer; never show garbage
        return QStringLiteral("NaN");
    bool negative = false;
    if (text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    const std::size_t dot = text.find('.');
    const std::string_view integer = text.substr(0, dot);
    const std::string_view fraction = dot == std::string_view::npos ? std::string_view("00") : text.substr(dot + 1);
    if (negative && integer.find_first_not_of('0') == std::string_view::npos
        && fraction.find_first_not_of('0') == std::string_view::npos)
        negative = false; // -0.001 shows as 0.00, not -0.00
    QString out = negative ? QStringLiteral("-") : QString();
    out += groupThousands(integer);
    out += u'.';
    out += QLatin1StringView(fraction.data(), qsizetype(fraction.size()));
    return out;
}

// Unit for 1000 to the power key. Keys 0 to 4 come from the table; later ones count in base 26
// with two letters, so 5 gives aa, 6 gives ab and 31 gives ba. The largest double has exponent
// 308, hence key 102 and dt, so the first letter stays in the alphabet.
QString unitOf(int key)
{
    if (key < int(MyExtension::units.size()))
        return MyExtension::units[std::size_t(key)];
    const int n = key - int(MyExtension::units.size());
    QString suffix;
    suffix += QChar(char16_t(MyExtension::charA + n / 26));
    suffix += QChar(char16_t(MyExtension::charA + n % 26));
    return suffix;
}

// Short form of a finite value of at least 1, read from its shortest decimal
// text d.ddd…e±XX: the digits are shifted by hand, so no binary rounding can
// move the cut or the unit.
QString shortAmount(double value)
{
    char buf[numberBufferSize];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    const std::string_view text(buf, res.ec == std::errc() ? std::size_t(res.ptr - buf) : 0);
    const std::size_t e = text.find('e');
    if (e == std::string_view::npos)
        return QStringLiteral("0");
    // Collects the digits without the point: 123456 arrives as 1.23456e+05 and gives 123456 with
    // exponent 5. That makes key 1 and three integer digits, and the result is 123.45K.
    std::string digits;
    for (char c : text.substr(0, e)) {
        if (c >= '0' && c <= '9')
            digits += c;
    }
    int exponent = 0;
    const std::string_view expText = text.substr(e + 1);
    // std::from_chars does not accept a leading plus, so it is stepped over.
    std::from_chars(expText.data() + (expText.front() == '+' ? 1 : 0), expText.data() + expText.size(), exponent);

    const int key = exponent / 3; // value ≥ 1, so exponent ≥ 0
    const std::size_t integerDigits = std::size_t(exponent - 3 * key + 1);
    // Pads short digit strings so that the integer part and two decimals can be cut out: 1000 has
    // the single digit 1, becomes 100, and its zero decimals are dropped below. The view taken
    // next points into digits, which must not change after this.
    digits.resize(std::max(digits.size(), integerDigits + 2), '0');
    std::string_view integer(digits.data(), integerDigits);
    std::string fraction = digits.substr(integerDigits, 2);
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();

    QString out = QLatin1StringView(integer.data(), qsizetype(integer.size()));
    if (!fraction.empty())
        out += u'.' + QLatin1StringView(fraction.data(), qsizetype(fraction.size()));
    return out + unitOf(key);
}

// Rounds to the nearest whole number, ties to the even one: 2.5 gives 2 and 3.5 gives 4. Because
// floor goes down for negatives too, -2.5 has low -3, which is odd, and gives -2.
float halfToEven(float q)
{
    const float low = std::floor(q);
    const float diff = q - low;
    if (diff > 0.5f)
        return low + 1.0f;
    if (diff < 0.5f)
        return low;
    return std::fmod(low, 2.0f) == 0.0f ? low : low + 1.0f;
}

// Date "yyyy-MM-dd" (or with "/"), then "T" or a space and "HH:mm" with
// optional seconds and fraction, then an optional zone "Z", "±hh",
// "±hhmm" or "±hh:mm". A date alone is midnight.
const QRegularExpression &utcPattern()
{
    // Compiled once, on first use. The back-reference makes both date separators the same, so
    // 2024-03/01 does not match. Groups 5 to 8 are the time, 9 is Z, 10 to 12 the offset; parseUtc
    // reads them by number, so a new group in front would shift them.
    static const QRegularExpression re(QStringLiteral(
        R"(^(\d{4})([-/])(\d{2})\2(\d{2}))"
        R"((?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:[.,](\d{1,9}))?)?)?)"
        R"(\s*(?:(Z)|([+-])(\d{2})(?::?(\d{2}))?)?$)"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

std::optional<QDateTime> parseUtc(QStringView text)
{
    const QRegularExpressionMatch m = utcPattern().match(text.trimmed().toString());
    if (!m.hasMatch())
        return std::nullopt;
    // A group that took no part in the match reads as 0, which turns a date alone into midnight
    // and missing seconds into 0.
    auto number = [&m](int group) { return m.capturedView(group).toInt(); };
    const QDate date(number(1), number(3), number(4));
    int ms = 0;
    // Fraction to milliseconds: .25 is padded to 250, and .1239 is cut to 123, not rounded.
    if (m.hasCaptured(8))
        ms = m.capturedView(8).left(3).toString().leftJustified(3, u'0').toInt();
    const QTime time(number(5), number(6), number(7), ms);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    int offsetSeconds = 0;
    if (m.hasCaptured(10)) {
        const int hours = number(11);
        const int minutes = m.hasCaptured(12) ? number(12) : 0;
        if (hours > 23 || minutes > 59)
            return std::nullopt;
        offsetSeconds = (hours * 3600 + minutes * 60) * (m.capturedView(10) == u"-" ? -1 : 1);
    }
    const QDateTime moment(date, time, offsetSeconds == 0 ? QTimeZone::utc() : QTimeZone(offsetSeconds));
    if (!moment.isValid())
        return std::nullopt;
    return moment;
}

QString formatLocal(const QDateTime &local)
{
    return QLocale::c().toString(local, QString(MyExtension::LocalTimeFormat));
}

void reportUnreadable(QStringView text)
{
    qCWarning(lcFormat) << "cannot read the date and time" << text.left(64).toString();
}

} // namespace

QString MyExtension::ConvertToCommaSeparatedValue(double value)
{
    return twoDecimals(value);
}

QString MyExtension::ConvertToCommaSeparatedValue(float value)
{
    // Widening is exact, so the float's own binary value is what is rounded.
    return twoDecimals(static_cast<double>(value));
}

QString MyExtension::ConvertToCommaSeparatedValue(std::int32_t value)
{
    if (value == 0)
        return {};
    // Widened first because the magnitude of -2147483648 does not fit in 32 bits.
    const long long wide = value;
    const std::string digits = std::to_string(wide < 0 ? -wide : wide);
    return (wide < 0 ? QStringLiteral("-") : QString()) + groupThousands(digits);
}

QString MyExtension::FormatNumberUS(double value)
{
    if (auto text = nonFiniteText(value))
        return *text;
    // Infinity is already handled, so the magnitude is finite and the call goes one level deep. A
    // magnitude cut to 0 loses its sign.
    if (value < 0) {
        const QString magnitude = FormatNumberUS(-value);
        return magnitude == u"0" ? magnitude : QStringLiteral("-") + magnitude;
    }
    if (value < 1)
        return QStringLiteral("0");
    return shortAmount(value);
}

float MyExtension::RoundTo(float value, float roundToValue)
{
    if (roundToValue == 0.0f || !std::isfinite(roundToValue) || !std::isfinite(value))
        return value;
    const float quotient = value / roundToValue;
    if (!std::isfinite(quotient))
        return value;
    const float result = halfToEven(quotient) * roundToValue;
    return std::isfinite(result) ? result : value;
}

double MyExtension::floatToDouble(float value)
{
    if (!std::isfinite(value))
        return static_cast<double>(value);
    char buf[64];
    // The shortest text that still reads back as the same float is parsed again as a double; a
    // plain cast of 0.1f would show 0.10000000149011612.
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    double out = 0.0;
    if (res.ec != std::errc() || std::from_chars(buf, res.ptr, out).ec != std::errc())
        return static_cast<double>(value);
    return out;
}

float MyExtension::doubleToFloat(double value)
{
    if (!std::isfinite(value))
        return static_cast<float>(value);
    char buf[64];
    // The decimal text is rounded to the nearest float. When it lies outside the float range,
    // from_chars reports an error and leaves out untouched, so the cast decides.
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    float out = 0.0f;
    if (res.ec != std::errc() || std::from_chars(buf, res.ptr, out).ec != std::errc())
        return static_cast<float>(value); // out of the float range: infinity or zero
    return out;
}

QString MyExtension::UTCTimeStringToLocalTime(QStringView utcTime)
{
    const auto moment = parseUtc(utcTime);
    if (!moment) {
        reportUnreadable(utcTime);
        return {};
    }
    return formatLocal(moment->toLocalTime());
}

QString MyExtension::UTCTimeStringToLocalTime(QStringView utcTime, const QTimeZone &zone)
{
    const auto moment = parseUtc(utcTime);
    // An invalid zone ends like an unreadable text, with the warning and the empty result.
    if (!moment || !zone.isValid()) {
        reportUnreadable(utcTime);
        return {};
    }
    return formatLocal(moment->toTimeZone(zone));
}

void MyExtension::Open(ui::Node *panel)
{
    if (panel)
        panel->SetActive(true);
}

void MyExtension::Close(ui::Node *panel)
{
    if (panel)
        panel->SetActive(false);
}
