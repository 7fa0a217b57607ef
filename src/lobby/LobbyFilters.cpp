/*
 * Converts between the lobby's filter choices and the text a search carries. Enum names come from
 * Qt's meta-object data in both directions, so renaming an enumerator changes both the search text
 * and the options that are recognised. BuildSearch brings the parts together: it turns each choice
 * into a string, folds the unfiltered choices into "all", and picks the event from the tab.
 */
#include "LobbyFilters.h"

#include <QMetaEnum>

#include <charconv>
#include <cmath>

#include "LobbyRecords.h"

namespace LobbyFilters {

namespace {
template <typename E>
QString enumName(E value)
{
    // valueToKey gives null for a number with no enumerator, which becomes an empty string here.
    const char *key = QMetaEnum::fromType<E>().valueToKey(int(value));
    return key ? QString::fromLatin1(key) : QString();
}

template <typename E>
std::optional<E> exactName(const QString &text)
{
    const QMetaEnum meta = QMetaEnum::fromType<E>();
    for (int i = 0; i < meta.keyCount(); ++i)
        if (text == QLatin1String(meta.key(i)))
            return E(meta.value(i));
    return std::nullopt;
}
} // namespace

QString NameOf(GameSpeed speed) { return enumName(speed); }
QString NameOf(LimitType limit) { return enumName(limit); }
QString NameOf(CurrencyType currency) { return enumName(currency); }

std::optional<GameSpeed> SpeedFromOption(const QString &option)
{
    // Names only: a number such as "1" is not a speed option.
    return exactName<GameSpeed>(option.trimmed().toLower());
}

std::optional<LimitType> LimitFromOption(const QString &option)
{
    // Case counts here, unlike in SpeedFromOption, which lowercases the option first.
    return exactName<LimitType>(option.trimmed());
}

QString GeneralNumber(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    char buffer[64];
    const double magnitude = std::fabs(value);
    // The first test keeps zero out, which would otherwise count as below 1e-5 and get an
    // exponent. 0.00001 itself stays fixed, while 0.000009 becomes 9E-06.
    const bool exponent = magnitude != 0.0 && (magnitude >= 1e15 || magnitude < 1e-5);
    // Without a precision, to_chars writes the shortest digits that read back as the same double,
    // so 0.1 gives 0.1 and 2500 gives 2500.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      exponent ? std::chars_format::scientific : std::chars_format::fixed);
    if (result.ec != std::errc())
        return QString::number(value, 'g', 17);
    QString text = QString::fromLatin1(buffer, int(result.ptr - buffer));
    if (exponent) {
        // 1e+15 -> 1E+15, 1e-06 -> 1E-06.
        text.replace(u'e', u'E');
    }
    // to_chars keeps the sign of a negative zero.
    if (text == u"-0")
        text = QStringLiteral("0");
    return text;
}

QString StakeOptionText(const StacksUpdateResult &level)
{
    return GeneralNumber(level.minStack) + u'/' + GeneralNumber(level.maxStack);
}

QString AllOr(const QString &value)
{
    if (value.isEmpty() || value == u"All" || value == u"ALL")
        return QStringLiteral("all");
    return value;
}

Search BuildSearch(int selectedGames, LimitType limitType, const QString &selectedStack,
                   const QString &selectedPlayerPerTable, GameSpeed speed, CurrencyType currency)
{
    Search s;
    s.gametype = QStringLiteral("texas");
    s.game = AllOr(NameOf(limitType));
    s.stacks = AllOr(selectedStack);
    // The seats filter knows "All" only, not "ALL".
    s.maxPlayer = selectedPlayerPerTable.isEmpty() || selectedPlayerPerTable == u"All" ? QStringLiteral("all")
                                                                                       : selectedPlayerPerTable;
    s.tableSpeed = NameOf(speed);
    s.currencyType = NameOf(currency);
    // CashTab has no case of its own: it and any unknown number take the default, a cash search.
    switch (selectedGames) {
    case TournamentTab:
        s.event = "SearchTournamentLobby";
        s.gameType = GameType::Touranment;
        break;
    case SitNGoTab:
        s.event = "SearchSngLobby";
        s.gameType = GameType::sng;
        break;
    default:
        s.event = "SearchLobby";
        s.gameType = GameType::cash;
        break;
    }
    return s;
}

} // namespace LobbyFilters
