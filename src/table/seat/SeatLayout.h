#pragma once

#include <QPointF>
#include <QString>

#include <array>
#include <optional>

// Where a seat's hole-card slots sit, in layout units local to the seat (y
// up, as the layout is drawn). The two-card layout is for "texas" tables
// only; every other game type deals four cards. A slot without a position is
// left where it is.
namespace seat {

struct CardSlotLayout {
    std::array<std::optional<QPointF>, 4> cards;  // Card1..Card4
    std::array<std::optional<QPointF>, 4> hidden; // HiddenCard1..HiddenCard4
    // ShowCard3, ShowCard4 follow Card3, Card4 in the four-card layout.
    bool showCardsFollow = false;
};

bool IsTwoCardGame(const QString &pokerGameType);
CardSlotLayout CardSlots(bool twoCards, bool isLeftProfilePanel);

// The layout places of ShowCard1, ShowCard2 (kept whatever the game type):
// beside the avatar on the side of the table's centre.
std::array<QPointF, 2> ShowCardPlaces(bool isLeftProfilePanel);

} // namespace seat
