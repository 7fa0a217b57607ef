#pragma once

#include <QString>

#include <vector>

#include "net/Record.h"
// BigCardsData, the result of "BigPlayersCardsDetails", is declared once,
// beside the big-cards view that reads it.
#include "table/cards/BigCardsData.h"

// Records of shown and dealt cards, the show-cards offer and chat lines.
// Field names are the JSON keys.

// One player's cards: "OnPlayerCards", "ShowCardResult" and the result of
// "ShowFoldedPlayerCards".
struct PlayerCards {
    QString roomId;
    QString playerId;
    std::vector<QString> cards;
    float cardActiveTime = 1.5f; // seconds the shown cards stay up
    HOLDEM_RECORD(roomId, playerId, cards, cardActiveTime)
};

// Cards of several players: "OnPlayersCardsDistribution" (in dealing order),
// "GameFinishedPlayersCards" and "OnSubscibePlayersCards".
struct PlayerCardsAll {
    QString roomId;
    std::vector<PlayerCards> playersCards;
    HOLDEM_RECORD(roomId, playersCards)
};

// Payload of "DisplayShowCardButton": the offer to show cards after a hand.
struct DisplayShowCardResult {
    QString roomId;
    QString gameId;
    std::vector<QString> playerIdList;
    float buttonActiveTime = 1.5f; // seconds the offer lasts
    HOLDEM_RECORD(roomId, gameId, playerIdList, buttonActiveTime)
};

// Payload of "Chat".
struct Chatdata {
    QString playerId;
    QString roomId;
    QString message;
    HOLDEM_RECORD(playerId, roomId, message)
};
