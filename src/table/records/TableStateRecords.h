#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

#include "HandRecords.h"
#include "net/Record.h"

// The table's full state: the result of "SubscribeRoom" and "ReconnectGame".
// Field names are the JSON keys.

// The player's stored pre-action choices.
struct DefaultButtons {
    bool sitOutNextHand = false;
    bool sitOutNextBigBlind = false;
    bool isFold = false;
    bool isCheck = false;
    bool isCall = false;
    HOLDEM_RECORD(sitOutNextHand, sitOutNextBigBlind, isFold, isCheck, isCall)
};

struct PokerGameHistory {
    // The hand in play.
    struct GA {
        std::vector<PlayerAction::PA> history; // not replayed by the table screen
        QString currentRound;                  // a PokerGameRound name; may be empty
        std::vector<QString> cards;
        double potAmount = 0.0;
        ::PlayerSidePot PlayerSidePot;
        double totalTablePotAmount = 0.0;
        HOLDEM_RECORD(history, currentRound, cards, potAmount, PlayerSidePot, totalTablePotAmount)

        std::optional<PokerGameRound> currentRoundValue() const { return ToEnum<PokerGameRound>(currentRound); }
    };

    GA gameHistory;
    std::int32_t turnTime = 0;
    QString roomId;
    QString gameId;
    QString tableNumber;
    bool isTournament = false;
    QString nextTurnPlayerId;
    QString limitType;
    double oldPlayerBuyIn = 0.0;
    double minBuyIn = 0.0;
    double maxBuyIn = 0.0;
    double smallBlindChips = 0.0;
    double bigBlindChips = 0.0;
    QString previousGameNumber;
    QString previousGameId;
    DefaultButtons defaultButtons;
    std::vector<PlayersRank> playersRank;
    HOLDEM_RECORD(gameHistory, turnTime, roomId, gameId, tableNumber, isTournament, nextTurnPlayerId, limitType,
                  oldPlayerBuyIn, minBuyIn, maxBuyIn, smallBlindChips, bigBlindChips, previousGameNumber,
                  previousGameId, defaultButtons, playersRank)
};
