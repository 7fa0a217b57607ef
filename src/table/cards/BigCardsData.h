#pragma once

#include <QString>

#include <vector>

#include "net/Record.h"

// The answer to the big-cards request: the player's own hole cards as codes.
struct BigCardsData {
    std::vector<QString> cards;
    HOLDEM_RECORD(cards)
};
