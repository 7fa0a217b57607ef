/*
 * Plain data decoded from a login answer, read by the login screen and by SessionRecovery, which
 * copies part of it into the saved login. Fields start empty, zero or false.
 */
#pragma once

#include <QString>

#include <cstdint>

#include "net/Record.h"

// The `result` of a "LoginPlayer" answer. With the "updateApp" refusal only
// `storeUrl` is filled.
struct PlayerLoginResponse {
    QString storeUrl;
    QString username;
    QString email;
    QString firstname;
    QString lastname;
    QString mobile;
    QString gender;
    double chips = 0.0;
    QString status;
    QString activationCode;
    QString createdAt;
    QString updatedAt;
    // Stands in as the player id when playerId is empty; an answer with both empty is no login to
    // SessionRecovery.
    QString id;
    QString playerId;
    QString socketId;
    QString token;
    std::int32_t profilePic = 0;
    // Statistics are whole numbers; 64 bits so large totals still decode.
    std::int64_t winningCount = 0;
    std::int64_t winningToken = 0;
    std::int64_t winningTotal = 0;
    std::int64_t loseTotal = 0;
    std::int64_t winningTournament = 0;
    std::int64_t totalTournament = 0;
    std::int64_t winningSpecial = 0;
    std::int64_t totalSpecial = 0;
    // Picks the currency: true gives cash, false gives coin.
    bool isCash = false;
    bool isMultipleTableAllowed = false;
    // Names each member again, so a new field has to be added here as well.
    HOLDEM_RECORD(storeUrl, username, email, firstname, lastname, mobile, gender, chips, status, activationCode,
                  createdAt, updatedAt, id, playerId, socketId, token, profilePic, winningCount, winningToken,
                  winningTotal, loseTotal, winningTournament, totalTournament, winningSpecial, totalSpecial, isCash,
                  isMultipleTableAllowed)
};
