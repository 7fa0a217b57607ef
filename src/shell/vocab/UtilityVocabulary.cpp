// The parts of Utility that belong to the shared vocabulary.
#include "shell/format/Utility.h"

// The match is exact and case-sensitive, so "SNG", an empty text and any other unknown word all
// count as cash.
GameType Utility::GetGameFormatFromString(QStringView text)
{
    if (text == u"tournament")
        return GameType::Touranment;
    if (text == u"sng")
        return GameType::sng;
    return GameType::cash;
}

// Takes the raw number instead of the enumeration, so a value without a member can be passed in: 8
// gives "All-in", while 5 reaches the default and gives an empty string.
QString Utility::GetActionName(std::int32_t action)
{
    switch (action) {
    case static_cast<std::int32_t>(PokerPlayerAction::SmallBlind): return QStringLiteral("Small Blind");
    case static_cast<std::int32_t>(PokerPlayerAction::BigBlind): return QStringLiteral("Big Blind");
    case static_cast<std::int32_t>(PokerPlayerAction::Check): return QStringLiteral("Check");
    case static_cast<std::int32_t>(PokerPlayerAction::Bet): return QStringLiteral("Bet");
    case static_cast<std::int32_t>(PokerPlayerAction::Call): return QStringLiteral("Call");
    case static_cast<std::int32_t>(PokerPlayerAction::Fold): return QStringLiteral("Fold");
    case static_cast<std::int32_t>(PokerPlayerAction::Timeout): return QStringLiteral("Timeout");
    case static_cast<std::int32_t>(PokerPlayerAction::Allin): return QStringLiteral("All-in");
    default: return {};
    }
}
