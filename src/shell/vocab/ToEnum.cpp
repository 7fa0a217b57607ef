/*
 * Resolves server text to an enumeration's number through Qt's meta-object data. EnumValueFromText
 * trims the text, tries it as a decimal number, then as a member name. A C++ identifier cannot
 * begin with a digit or a sign, so the two readings never compete.
 */
#include "shell/vocab/ToEnum.h"

#include <limits>

namespace Vocab {
namespace {

bool isSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == u'\v';
}

QStringView trimmed(QStringView text)
{
    while (!text.isEmpty() && isSpace(text.front()))
        text = text.mid(1);
    while (!text.isEmpty() && isSpace(text.back()))
        text.chop(1);
    return text;
}

char16_t asciiLower(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? char16_t(c - u'A' + u'a') : c;
}

bool equalsIgnoringAsciiCase(QStringView text, const char *key)
{
    qsizetype i = 0;
    for (; key[i] != '\0'; ++i) {
        if (i >= text.size())
            return false;
        const char16_t t = text[i].unicode();
        // Text beyond ASCII is refused before folding, and the cast through unsigned char stops a
        // high key byte from being sign-extended.
        if (t > 0x7f || asciiLower(t) != asciiLower(char16_t(static_cast<unsigned char>(key[i]))))
            return false;
    }
    // The key is used up here; the text must be too, or "Playing2" would pass as Playing.
    return i == text.size();
}

// Optional sign followed by one or more ASCII digits, within 32 bits.
std::optional<int> parseDecimal(QStringView text)
{
    qsizetype i = 0;
    bool negative = false;
    if (!text.isEmpty() && (text[0] == u'+' || text[0] == u'-')) {
        negative = text[0] == u'-';
        i = 1;
    }
    if (i >= text.size())
        return std::nullopt;
    long long value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
        // One above the maximum is let through because "-2147483648" needs 2147483648 before its
        // sign is applied; the range check after the loop refuses it without the minus. Testing at
        // each digit also keeps long input from overflowing the sum.
        if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
        return std::nullopt;
    return static_cast<int>(value);
}

} // namespace

std::optional<int> EnumValueFromText(const QMetaEnum &metaEnum, QStringView text)
{
    if (!metaEnum.isValid())
        return std::nullopt;
    text = trimmed(text);
    if (text.isEmpty())
        return std::nullopt;

    // Text whose number does not fit in an int comes back empty and goes on to the name loop,
    // where it matches no member.
    if (const std::optional<int> number = parseDecimal(text)) {
        for (int i = 0; i < metaEnum.keyCount(); ++i) {
            if (metaEnum.value(i) == *number)
                return number;
        }
        return std::nullopt;
    }
    for (int i = 0; i < metaEnum.keyCount(); ++i) {
        if (equalsIgnoringAsciiCase(text, metaEnum.key(i)))
            return metaEnum.value(i);
    }
    return std::nullopt;
}

} // namespace Vocab
