/*
 * Keeps the server's event names as string constants and gathers them into one fixed array, so
 * subscribing and unsubscribing can walk the same list. Declaring a constant in PokerEvents does
 * not subscribe to it: it must also be placed in the array. The thirty constants and the thirty
 * entries match one to one and stand in the same order.
 */
#pragma once

#include <QString>

#include <array>

// The names of the events the server pushes to a table, exactly as it spells
// them ("onIdealPlayer" with a lower-case first letter, "OnSubscibePlayersCards").
namespace Constants {

struct PokerEvents {
    static inline const QString PlayerInfoList = QStringLiteral("playerInfoList");
    static inline const QString TableCards = QStringLiteral("TableCards");
    // Inside this struct the name means the string and hides the global record type PlayerAction;
    // the same holds for PlayerCards, RoundComplete, ResetGame, OnTurnTimer and IAmBack.
    static inline const QString PlayerAction = QStringLiteral("PlayerAction");
    static inline const QString PlayerLeft = QStringLiteral("PlayerLeft");
    // The constant's name differs from the text on the wire here, so search logs for
    // "NewRoundStarted".
    static inline const QString RoundStarted = QStringLiteral("NewRoundStarted");
    static inline const QString GameStarted = QStringLiteral("GameStarted");
    static inline const QString PlayerCards = QStringLiteral("PlayerCards");
    static inline const QString RoundComplete = QStringLiteral("RoundComplete");
    static inline const QString GameFinished = QStringLiteral("GameFinished");
    static inline const QString ResetGame = QStringLiteral("ResetGame");
    static inline const QString OnTurnTimer = QStringLiteral("OnTurnTimer");
    static inline const QString RevertPoint = QStringLiteral("RevertPoint");
    static inline const QString RevertPointFolded = QStringLiteral("RevertPointFolded");
    static inline const QString OnGameStartWait = QStringLiteral("OnGameStartWait");
    static inline const QString OnSngTournamentFinished = QStringLiteral("SngTournamentFinished");
    static inline const QString OnSwitchRoom = QStringLiteral("OnSwitchRoom");
    static inline const QString RegularTournamentFinished = QStringLiteral("RegularTournamentFinished");
    static inline const QString OnBreak = QStringLiteral("OnBreak");
    static inline const QString OnBlindLevelsRaised = QStringLiteral("OnBlindLevelsRaised");
    static inline const QString OnBlindLevels = QStringLiteral("OnBlindLevels");
    static inline const QString Chat = QStringLiteral("Chat");
    static inline const QString IAmBack = QStringLiteral("onIdealPlayer");
    static inline const QString OnGameBoot = QStringLiteral("OnGameBoot");
    // A separate event from "PlayerCards" above, with a different payload record; the two
    // constants must not be swapped.
    static inline const QString OnPlayerCards = QStringLiteral("OnPlayerCards");
    static inline const QString OnPlayersCardsDistribution = QStringLiteral("OnPlayersCardsDistribution");
    static inline const QString GameFinishedPlayersCards = QStringLiteral("GameFinishedPlayersCards");
    static inline const QString OnSubscibePlayersCards = QStringLiteral("OnSubscibePlayersCards");
    static inline const QString OnOpenBuyInPanel = QStringLiteral("OnOpenBuyInPanel");
    static inline const QString DisplayShowCardButton = QStringLiteral("DisplayShowCardButton");
    static inline const QString ShowCardResult = QStringLiteral("ShowCardResult");
};

} // namespace Constants

namespace table {

// The events the table screen subscribes on the game namespace while it is
// shown, in subscription order; it unsubscribes the same list when hidden.
inline const std::array<QString, 30> &TableScreenEvents()
{
    using E = Constants::PokerEvents;
    // Built once, on the first call. The size must follow the list: a surplus entry fails to
    // compile, but a missing one leaves an empty name at the end without an error. A new event
    // therefore means changing the count here and in the return type.
    static const std::array<QString, 30> events = {
        E::PlayerInfoList, E::TableCards, E::PlayerAction, E::PlayerLeft,
        E::RoundStarted, E::GameStarted, E::PlayerCards, E::RoundComplete,
        E::GameFinished, E::ResetGame, E::OnTurnTimer, E::RevertPoint,
        E::RevertPointFolded, E::OnGameStartWait, E::OnSngTournamentFinished, E::OnSwitchRoom,
        E::RegularTournamentFinished, E::OnBreak, E::OnBlindLevelsRaised, E::OnBlindLevels,
        E::Chat, E::IAmBack, E::OnGameBoot, E::OnPlayerCards,
        E::OnPlayersCardsDistribution, E::GameFinishedPlayersCards, E::OnSubscibePlayersCards, E::OnOpenBuyInPanel,
        E::DisplayShowCardButton, E::ShowCardResult,
    };
    // The reference stays valid until the program exits, so callers need no copy.
    return events;
}

} // namespace table
