#pragma once

#include <QString>

#include <cstdint>
#include <vector>

#include "net/Record.h"

// Records of tournament events at the table: moves, breaks, blind levels and
// finishes. Field names are the JSON keys.

// Payload of "OnSwitchRoom" (the room the player is moved to) and the result
// of "JoinTournament".
struct RegularTournament {
    QString roomId;
    // In a move: the table the player leaves (empty when the server does not say).
    QString oldRoomId;
    HOLDEM_RECORD(roomId, oldRoomId)
};

// Payload of "OnBreak".
struct BreakTimerData {
    QString roomId;
    float timer = 0.0f; // seconds of the break
    QString name;
    HOLDEM_RECORD(roomId, timer, name)
};

// Payload of "OnBlindLevelsRaised": a tournament's blinds went up.
struct BlindLevelRaised {
    QString roomId;
    QString tournamentId;
    QString type;
    QString message;
    double minBuyIn = 0.0;
    double maxBuyIn = 0.0;
    double smallBlind = 0.0;
    double bigBlind = 0.0;
    HOLDEM_RECORD(roomId, tournamentId, type, message, minBuyIn, maxBuyIn, smallBlind, bigBlind)
};

// Payload of "OnBlindLevels": a tournament's blind clock. The level records
// are nested here so their short names stay out of the global scope.
struct OnBlindLevelsData {
    struct Current {
        double smallBlind = 0.0;
        double bigBlind = 0.0;
        HOLDEM_RECORD(smallBlind, bigBlind)
    };
    struct Next {
        double smallBlind = 0.0;
        double bigBlind = 0.0;
        HOLDEM_RECORD(smallBlind, bigBlind)
    };

    QString roomId;
    Current current;
    Next next;
    double remain = 0.0; // seconds to the next level
    HOLDEM_RECORD(roomId, current, next, remain)
};

// One finisher of a tournament, handed to the results screen.
struct RegularTournamentFinishedData {
    QString roomId;
    QString playerId;
    QString username;
    std::int32_t avatar = 0;
    double winningChips = 0.0;
    HOLDEM_RECORD(roomId, playerId, username, avatar, winningChips)
};

// Payload of "SngTournamentFinished": the finishers in finishing order.
struct SngTournamentFinishedData {
    QString roomId;
    std::vector<RegularTournamentFinishedData> winners;
    HOLDEM_RECORD(roomId, winners)
};
