#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "net/Record.h"

// The answers of the two hand history requests. Field names are the JSON
// keys. Card lists hold two-character card codes.

// Result of "playerGameHistory": the player's past hands, in the order shown.
struct GameHandHistoryResult {
    struct Winner {
        double winningAmount = 0.0;
        std::vector<QString> winningHands; // the winning hand
        HOLDEM_RECORD(winningAmount, winningHands)
    };
    struct GameHistoryList {
        QString gameId;   // sent back to ask for the hand's detail
        QString dateTime; // shown as received
        QString gameName; // shown as received
        std::vector<QString> handCards;
        Winner winner;
        HOLDEM_RECORD(gameId, dateTime, gameName, handCards, winner)
    };
    std::vector<GameHistoryList> gamesHistoryList;
    HOLDEM_RECORD(gamesHistoryList)
};

// Result of "GameHistory": one hand in full.
struct FullGameHistoryResult {
    struct Player {
        QString id;
        QString playerName;
        std::vector<QString> cards;
        // The stack at the start of the hand, where the server tells it.
        std::optional<double> chips;
        HOLDEM_RECORD(id, playerName, cards, chips)
    };
    struct Winner {
        QString id;
        QString playerName;
        double winningAmount = 0.0;
        std::vector<QString> winningHands;
        HOLDEM_RECORD(id, playerName, winningAmount, winningHands)
    };
    struct HandsEvent {
        QString id;
        QString playerName;
        QString gameRound;    // "Preflop", "Flop", "Turn", "River" or "ShowDown"
        QString playerAction; // the action number as decimal digits, or "null"
        double betAmount = 0.0;
        std::vector<QString> cards;
        HOLDEM_RECORD(id, playerName, gameRound, playerAction, betAmount, cards)
    };
    struct TableCards {
        std::vector<QString> Flop;
        std::vector<QString> Turn;
        std::vector<QString> River;
        HOLDEM_RECORD(Flop, Turn, River)
    };
    struct GameHistory {
        QString dataTime; // the start of the hand, shown as received
        QString gameName;
        QString stack; // the stakes text
        QString gameId;
        std::vector<Player> players;
        std::vector<Winner> winners;
        std::vector<HandsEvent> handsEvents;
        TableCards tableCards;
        HOLDEM_RECORD(dataTime, gameName, stack, gameId, players, winners, handsEvents, tableCards)
    };
    GameHistory gameHistory;
    HOLDEM_RECORD(gameHistory)
};
