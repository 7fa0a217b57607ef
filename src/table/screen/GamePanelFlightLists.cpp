// The temporary objects of the table screen (cards, chips and labels flying
// during a hand) as the lists the views repeat over, one per kind, what the
// views read of them, and the limit on how many fly at once.

#include "GamePanel.h"
#include "PokerCard.h"
#include "PokerPlayerBetValue.h"

namespace {

// Creates the list on first use and keeps it: `list` is a reference to the caller's member
// pointer, so the assignment fills the cache. The filter counts only in that first call; later
// calls return the existing list and drop the one they pass. The accessors are const, hence the
// const_cast to hand the panel over as owner.
ui::ChildListModel *listOf(ui::ChildListModel *&list, ui::Node *container, const GamePanel *owner,
                           ui::ChildListModel::Filter filter)
{
    if (!list)
        list = new ui::ChildListModel(container, std::move(filter), const_cast<GamePanel *>(owner));
    return list;
}

} // namespace

// Splits the container's cards with flyingCardsUnderSeats by the node name alone, with opposite
// tests, so a card falls in exactly one of the two lists. Chips and labels fail the cast and are
// in neither.
ui::ChildListModel *GamePanel::flyingCardsOverSeats() const
{
    return listOf(flyingCardsOverSeats_, cardsParent_, this, [](const ui::Node *node) {
        return qobject_cast<const PokerCard *>(node) && node->name() != DealtCardName;
    });
}

ui::ChildListModel *GamePanel::flyingCardsUnderSeats() const
{
    return listOf(flyingCardsUnderSeats_, cardsParent_, this, [](const ui::Node *node) {
        return qobject_cast<const PokerCard *>(node) && node->name() == DealtCardName;
    });
}

ui::ChildListModel *GamePanel::winnerLabels() const
{
    return listOf(winnerLabels_, cardsParent_, this,
                  [](const ui::Node *node) { return node->name() == WinnerLabelName; });
}

ui::ChildListModel *GamePanel::flyingChips() const
{
    return listOf(flyingChips_, cardsParent_, this,
                  [](const ui::Node *node) { return qobject_cast<const PokerPlayerBetValue *>(node) != nullptr; });
}

QSizeF GamePanel::flyingCardSizeOf(const ui::Node *card) const
{
    // The cast also fails for a null node, so a missing card and a node of another kind both give
    // an empty size.
    if (!qobject_cast<const PokerCard *>(card))
        return {};
    return card->name() == FlyingTableCardName ? TableCardSize : DealtCardSize;
}

ui::Text *GamePanel::winnerLabelTextOf(const ui::Node *label) const
{
    if (!label || label->name() != WinnerLabelName)
        return nullptr;
    return qobject_cast<ui::Text *>(label->child(QStringLiteral("txtWinnerType")));
}

// Counts cards, chips and labels together against one limit. At the limit itself the answer is
// already false, and the dealing code then shows the card in its slot without a flight. Spare
// dealt cards are not among the container's nodes and take up no room.
bool GamePanel::RoomForFlight() const
{
    return cardsParent_->childCount() < MaxFlyingObjects;
}

// --- what the flights view draws -----------------------------------------------------------

PokerCard *GamePanel::flyingCardAt(int index) const
{
    // The index runs over all the container's children, not over cards alone, so a chip or label
    // at that place gives null and callers must check.
    return qobject_cast<PokerCard *>(cardsParent_->childAt(index));
}

bool GamePanel::flyingCardUnderSeats(int index) const
{
    const PokerCard *card = flyingCardAt(index);
    return card && card->name() == DealtCardName;
}

QSizeF GamePanel::flyingCardSize(int index) const
{
    const PokerCard *card = flyingCardAt(index);
    if (!card)
        return {};
    return card->name() == FlyingTableCardName ? TableCardSize : DealtCardSize;
}

ui::Text *GamePanel::winnerLabelAt(int index) const
{
    const ui::Node *node = cardsParent_->childAt(index);
    if (!node || node->name() != WinnerLabelName)
        return nullptr;
    return qobject_cast<ui::Text *>(node->child(QStringLiteral("txtWinnerType")));
}

