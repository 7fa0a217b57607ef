#pragma once

#include <QString>

#include <cstdint>
#include <vector>

#include "net/Record.h"

// One item of the "newsBlog" answer.
struct GetnewsBlogResult {
    QString title;
    QString shortDesc;
    QString longDesc;
    HOLDEM_RECORD(title, shortDesc, longDesc)
};

// One row of the leaderboard.
struct TopPlayer {
    QString player;
    std::int32_t position = 0;
    double amount = 0.0;
    HOLDEM_RECORD(player, position, amount)
};

// The `result` of the "Leaderboard" answer: the leaderboard and the
// player's own counts.
struct TournamentData {
    std::vector<TopPlayer> topPlayer;
    std::int32_t rank = 0;
    std::int32_t gamePlayed = 0;
    std::int32_t won = 0;
    std::int32_t lost = 0;
    HOLDEM_RECORD(topPlayer, rank, gamePlayed, won, lost)
};
