#pragma once

#include <QString>

#include <cstdint>

#include "net/Record.h"

// The answers of the tournament details requests. Field names are the JSON keys.

// "TournamentInfo" / "SngTournamentInfo", and the register and unregister
// answers (of which only the envelope's status and message are read).
struct getTournamentInfoData {
    QString id;
    std::int32_t players = 0;
    QString registrationStatus;
    QString name;
    QString gameType;
    double prizePool = 0.0;
    QString stacks;
    QString buyIn;
    std::int32_t min_players = 0;
    std::int32_t max_players = 0;
    QString status;
    QString dateTime; // UTC, scheduled tournaments only
    bool isRegistered = false;
    HOLDEM_RECORD(id, players, registrationStatus, name, gameType, prizePool, stacks, buyIn, min_players, max_players,
                  status, dateTime, isRegistered)
};

// One player of "TournamentPlayers" / "SngTournamentPlayers".
struct getTournamentPlayers {
    QString id;
    std::int32_t rank = 0;
    QString name;
    QString avatar;
    double cash = 0.0;
    double winning = 0.0;
    std::int32_t tableId = 0;
    HOLDEM_RECORD(id, rank, name, avatar, cash, winning, tableId)
};

// One table of "TournamentTables"; the sit-and-go answer carries one.
struct GetTableDetails {
    QString id;
    QString name;
    HOLDEM_RECORD(id, name)
};

// One paid place of "TournamentPayout" / "SngTournamentPayout".
struct GetpayoutDetails {
    std::int32_t position = 0;
    double amount = 0.0;
    HOLDEM_RECORD(position, amount)
};

// One level of "TournamentBlinds" / "SngTournamentBlinds".
struct GetBlindDetails {
    std::int32_t index = 0;
    QString blinds;
    std::int32_t duaration = 0; // the server's spelling
    HOLDEM_RECORD(index, blinds, duaration)
};
