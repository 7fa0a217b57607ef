#pragma once

#include <QString>

#include <cstdint>

#include "net/Record.h"

// The `result` of the "Playerprofile" answer (PokerEventResponse<Profile>):
// read by the lobby header, the profile screen and the background refresh.
struct Profile {
    QString playerId;
    QString email;
    QString username;
    std::int32_t avatar = 0;
    double chips = 0.0;
    HOLDEM_RECORD(playerId, email, username, avatar, chips)
};
