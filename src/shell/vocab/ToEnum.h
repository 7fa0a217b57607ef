#pragma once

#include <QMetaEnum>
#include <QStringView>

#include <optional>
#include <type_traits>

namespace Vocab {

// The number named by `text` in `metaEnum`, or nothing. Shared by every
// ToEnum<E> instantiation; see ToEnum for the rules.
std::optional<int> EnumValueFromText(const QMetaEnum &metaEnum, QStringView text);

// Server text to enumeration member.
// - Surrounding white space is ignored (" Playing " is Playing).
// - A member name matches ignoring ASCII letter case ("playing", "PLAYING").
//   Only ASCII letters fold: look-alikes such as the Kelvin sign never match.
// - A decimal number (optional sign, digits only) gives the member with that
//   number; a number that names no member (PokerPlayerAction 5, -1, 99) is
//   rejected like any unknown text.
// - Anything else, the empty text included, gives an empty optional: there is
//   no fallback member, the caller decides how to reject the record.
template <typename E>
std::optional<E> ToEnum(QStringView text)
{
    static_assert(std::is_enum_v<E>, "ToEnum needs an enumeration declared with Q_ENUM or Q_ENUM_NS");
    const std::optional<int> value = EnumValueFromText(QMetaEnum::fromType<E>(), text);
    if (!value)
        return std::nullopt;
    return static_cast<E>(*value);
}

} // namespace Vocab

using Vocab::ToEnum;
