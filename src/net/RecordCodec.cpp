/*
 * Holds the non-template half of the record codec: error paths, number and enumeration conversion,
 * and JSON parsing. The templates in the header call these helpers while walking a record; a
 * helper that fails fills in what, and the callers add path steps as they return. Parsing reports
 * bad text as a failed Decoded rather than an exception, so decoding can be chained on the result.
 */
#include "net/RecordCodec.h"

#include <exception>

namespace net {
namespace record_detail {

// Steps are prepended because the innermost field reports first. A bad name in the third element
// of result grows from name to [2].name to result[2].name; no dot goes before a bracket.
void DecodeError::enterField(std::string_view name)
{
    if (path.empty())
        path = std::string(name);
    else if (path.front() == '[')
        path = std::string(name) + path;
    else
        path = std::string(name) + '.' + path;
}

void DecodeError::enterIndex(std::size_t index)
{
    // Neighbouring indexes join without a dot, so nested lists give [0][1].
    const std::string step = '[' + std::to_string(index) + ']';
    if (path.empty() || path.front() == '[')
        path = step + path;
    else
        path = step + '.' + path;
}

QString DecodeError::text() const
{
    // An empty path means the outermost value itself was wrong, so there is no field to name.
    if (path.empty())
        return what;
    return QString::fromStdString(path) + QStringLiteral(": ") + what;
}

const char *jsonTypeName(const Json &value)
{
    switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::object: return "object";
    case Json::value_t::array: return "array";
    case Json::value_t::string: return "string";
    case Json::value_t::boolean: return "boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return "number";
    case Json::value_t::binary: return "binary";
    case Json::value_t::discarded: return "discarded";
    }
    return "unknown";
}

// Always returns false so that a decoder can fail and record the reason in one return statement.
// The path is left to the callers.
bool wrongType(const Json &value, const char *expected, DecodeError &error)
{
    error.what = QStringLiteral("expected %1, got %2").arg(QLatin1String(expected), QLatin1String(jsonTypeName(value)));
    return false;
}

std::optional<std::int64_t> wholeNumber(const Json &value)
{
    // Unsigned first: nlohmann hands out the signed pointer for unsigned
    // values too, which would read 2^64 - 1 as -1.
    if (const auto *u = value.get_ptr<const Json::number_unsigned_t *>()) {
        // Values above 2^63 - 1 are refused here instead of wrapping to negative.
        if (!std::in_range<std::int64_t>(*u))
            return std::nullopt;
        return static_cast<std::int64_t>(*u);
    }
    if (const auto *i = value.get_ptr<const Json::number_integer_t *>())
        return static_cast<std::int64_t>(*i);
    if (const auto *f = value.get_ptr<const Json::number_float_t *>()) {
        // A float without a fraction is accepted, so 2.0 gives 2 while 2.5 gives nothing.
        const double d = *f;
        // 2^63 is exactly representable; the open upper bound keeps the cast defined.
        if (!std::isfinite(d) || std::trunc(d) != d || d < -9223372036854775808.0 || d >= 9223372036854775808.0)
            return std::nullopt;
        return static_cast<std::int64_t>(d);
    }
    return std::nullopt;
}

std::optional<int> enumValue(const Json &value, const QMetaEnum &metaEnum, DecodeError &error)
{
    QString text;
    if (const auto *s = value.get_ptr<const Json::string_t *>()) {
        text = QString::fromStdString(*s);
    } else if (value.is_number()) {
        const std::optional<std::int64_t> whole = wholeNumber(value);
        // The int check comes before the lookup, so 2^31 fails here rather than being narrowed.
        if (!whole || !std::in_range<int>(*whole)) {
            error.what = QStringLiteral("number names no member of %1").arg(QLatin1String(metaEnum.name()));
            return std::nullopt;
        }
        text = QString::number(*whole);
    } else {
        wrongType(value, "enumeration text or number", error);
        return std::nullopt;
    }
    const std::optional<int> member = Vocab::EnumValueFromText(metaEnum, text);
    if (!member)
        error.what = QStringLiteral("value names no member of %1").arg(QLatin1String(metaEnum.name()));
    return member;
}

} // namespace record_detail

Decoded<Json> ParseJsonText(std::string_view text)
{
    try {
        // With exceptions off, a syntax error comes back as a discarded value, which must be
        // tested before the result is used.
        Json json = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
        if (json.is_discarded())
            return Decoded<Json>::failure(QStringLiteral("not valid JSON text"));
        return json;
    } catch (const std::exception &) {
        // Only resource exhaustion gets here: parse errors are values above.
        return Decoded<Json>::failure(QStringLiteral("JSON text could not be read"));
    }
}

Decoded<Json> ParseJsonText(const QString &text)
{
    // The named array keeps the bytes alive while the view into them is parsed.
    const QByteArray utf8 = text.toUtf8();
    return ParseJsonText(std::string_view(utf8.constData(), std::size_t(utf8.size())));
}

} // namespace net
