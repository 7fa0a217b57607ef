#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

#include "net/Record.h"
#include "shell/vocab/ToEnum.h"
#include "shell/vocab/Vocab.h"
#include "sio/Json.h"

// Records of the seats: who sits where, away state, buy-in offers and re-buy
// limits. Field names are the JSON keys.

// Payload of "playerInfoList": the seated players of a room.
struct PlayerInfoList {
    // One seated player (the seat view keeps it as `playerInfo`).
    struct PlayerInfos {
        QString id;
        QString username;
        double chips = 0.0;
        double betAmount = 0.0;
        bool folded = false;
        bool allIn = false;
        bool talked = false;
        bool idealPlayer = false;
        std::int32_t seatIndex = 0;
        std::vector<QString> cards;
        // A PlayerStatus name, kept as the text: the table rewrites it as the
        // hand goes on, and reads it with statusValue().
        QString status;
        std::int32_t avatar = 0;
        QString fb_avatar;
        QString token;
        // The player's profile record; not read at the table, so it is kept
        // as the server sent it rather than decoded field by field.
        sio::Json player;
        HOLDEM_RECORD(id, username, chips, betAmount, folded, allIn, talked, idealPlayer, seatIndex, cards, status,
                      avatar, fb_avatar, token, player)

        // The status read ignoring letter case; nothing for an unknown name.
        std::optional<PlayerStatus> statusValue() const { return ToEnum<PlayerStatus>(status); }
    };

    std::vector<PlayerInfos> playerInfo;
    QString dealerPlayerId;
    QString smallBlindPlayerId;
    QString bigBlindPlayerId;
    QString roomId;
    HOLDEM_RECORD(playerInfo, dealerPlayerId, smallBlindPlayerId, bigBlindPlayerId, roomId)
};

// Payload of "onIdealPlayer": a player's away state changed.
struct IAmBack {
    QString roomId;
    QString playerId;
    bool status = false; // true: now away; false: back
    HOLDEM_RECORD(roomId, playerId, status)
};

// Payload of "OnOpenBuyInPanel".
struct OpenBuyInPanelResult {
    QString roomId;
    HOLDEM_RECORD(roomId)
};

// Result of "GetPlayerReBuyInChips": the limits of a re-buy.
struct GetPlayerReBuyInChips {
    QString roomId;
    double minBuyIn = 0.0;
    double maxBuyIn = 0.0; // 0 or less: the player's whole chip balance is offered
    double playerChips = 0.0;
    HOLDEM_RECORD(roomId, minBuyIn, maxBuyIn, playerChips)
};
