/*
 * Translates between two-character card codes and the rank and suit enumerations. Both directions
 * read the same two tables, so a valid card survives ToString followed by Parse.
 */
#include "shell/vocab/CardCode.h"

namespace Vocab {
namespace {

// A character's position is its enumerator's number, so the order must follow PokerCardRank and
// PokerCardSuit: 'T' at position 8 is ten.
constexpr char16_t rankChars[] = u"23456789TJQKA";
constexpr char16_t suitChars[] = u"SDCH";

char16_t asciiUpper(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') ? char16_t(u - u'a' + u'A') : u;
}

} // namespace

std::optional<PokerCardRank> CardRankFromChar(QChar c)
{
    const char16_t u = asciiUpper(c);
    // Stopping at 13 leaves out the literal's terminating null, so a null character is no rank.
    for (int i = 0; i < 13; ++i) {
        if (rankChars[i] == u)
            return static_cast<PokerCardRank>(i);
    }
    return std::nullopt;
}

std::optional<PokerCardSuit> CardSuitFromChar(QChar c)
{
    const char16_t u = asciiUpper(c);
    for (int i = 0; i < 4; ++i) {
        if (suitChars[i] == u)
            return static_cast<PokerCardSuit>(i);
    }
    return std::nullopt;
}

QChar CardRankChar(PokerCardRank rank)
{
    const auto i = static_cast<std::int32_t>(rank);
    return (i >= 0 && i < 13) ? QChar(rankChars[i]) : QChar(u'?');
}

QChar CardSuitChar(PokerCardSuit suit)
{
    const auto i = static_cast<std::int32_t>(suit);
    return (i >= 0 && i < 4) ? QChar(suitChars[i]) : QChar(u'?');
}

std::optional<CardCode> CardCode::Parse(QStringView code)
{
    if (code.size() != 2)
        return std::nullopt;
    // Tested before the rank lookup, which would reject 'B'. The fixed rank and suit make all
    // parsed backs compare equal.
    if (asciiUpper(code[0]) == u'B' && asciiUpper(code[1]) == u'C')
        return CardCode{true, PokerCardRank::two, PokerCardSuit::S};
    const auto rank = CardRankFromChar(code[0]);
    const auto suit = CardSuitFromChar(code[1]);
    if (!rank || !suit)
        return std::nullopt;
    return CardCode{false, *rank, *suit};
}

QString CardCode::ToString() const
{
    if (back)
        return QStringLiteral("BC");
    return QString(CardRankChar(rank)) + CardSuitChar(suit);
}

} // namespace Vocab
