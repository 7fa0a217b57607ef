/*
 * Turns the game type and the side of the profile panel into fixed card positions.
 */
#include "SeatLayout.h"

#include "shell/vocab/Vocab.h"

#include <QMetaEnum>

namespace seat {

bool IsTwoCardGame(const QString &pokerGameType)
{
    // The name is taken from the enum's key, once, so the comparison follows the enum. It is
    // case-sensitive, and an unknown or empty type counts as a four-card game.
    static const QString texas =
        QString::fromLatin1(QMetaEnum::fromType<PokerGameType>().valueToKey(int(PokerGameType::texas)));
    return pokerGameType == texas;
}

CardSlotLayout CardSlots(bool twoCards, bool isLeftProfilePanel)
{
    CardSlotLayout layout;
    if (twoCards) {
        // The two sides mirror each other: x changes sign and the slots swap, so Card1 stays left
        // of Card2.
        if (isLeftProfilePanel)
            layout.cards = {QPointF(0, 17.78), QPointF(56.685, 4.61), std::nullopt, std::nullopt};
        else
            layout.cards = {QPointF(-56.685, 4.61), QPointF(0, 17.78), std::nullopt, std::nullopt};
        layout.hidden = {QPointF(-18, -5), QPointF(18, 5), std::nullopt, std::nullopt};
        return layout;
    }
    if (isLeftProfilePanel)
        layout.cards = {QPointF(-20, 8), QPointF(20, 8), QPointF(60, 8), QPointF(100, 8)};
    else
        layout.cards = {QPointF(-100, 8), QPointF(-60, 8), QPointF(-20, 8), QPointF(20, 8)};
    layout.hidden = {QPointF(-30, -10), QPointF(-12, -5), QPointF(5, 0), QPointF(26, 5)};
    layout.showCardsFollow = true;
    return layout;
}

std::array<QPointF, 2> ShowCardPlaces(bool isLeftProfilePanel)
{
    // These equal the first two four-card slots of CardSlots, so a change there probably belongs
    // here too.
    if (isLeftProfilePanel)
        return {QPointF(-20, 8), QPointF(20, 8)};
    return {QPointF(-100, 8), QPointF(-60, 8)};
}

} // namespace seat
