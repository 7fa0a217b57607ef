// The community cards flying from the dealer to the board, street by
// street, and the pots shown a moment after the street.
//
// Every flying object is a temporary node under the container for temporary
// cards and chips, recorded with AddInstantiatedObject. Resetting the table
// takes them out of the container at once, so a flight that finds its node
// gone from there ends without touching the table again.

#include <QLoggingCategory>
#include <QPointer>

#include "FlightSteps.h"
#include "GamePanel.h"
#include "PokerCard.h"
#include "table/seat/WorldPosition.h"
#include "ui/Lerp.h"

Q_DECLARE_LOGGING_CATEGORY(lcTableScreen)

using table::flight::clamped;
using table::flight::destroyNode;
using table::flight::onTable;
using table::flight::playCardDealt;
using table::flight::reached;

QPointF table::HandPlaces::TableCardPlace(int slot)
{
    const double rowWidth = TableCardCount * TableCardSize.width() + (TableCardCount - 1) * TableCardSpacing;
    return {TableCentre.x() - rowWidth / 2 + TableCardSize.width() / 2 + slot * (TableCardSize.width() + TableCardSpacing),
            TableCentre.y()};
}

// --- community cards ------------------------------------------------------------------------------

timing::Sequence GamePanel::DistributeTableCards(GamePanel *self, std::vector<QString> cards)
{
    const std::uint64_t hand = self->handResets_;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (self->handResets_ != hand)
            co_return;
        if (i >= self->tableCards_.size()) {
            qCWarning(lcTableScreen) << "more community cards than slots:" << cards.size();
            co_return;
        }
        PokerCard *slot = self->tableCards_[i];
        if (slot->activeSelf()) {
            slot->DisplayCardWithoutAnimation(cards[i]);
            continue;
        }
        // One card flies to a slot: streets that arrive while an earlier one
        // is still being dealt (or a burst of them) leave it to that flight.
        const unsigned slotBit = 1u << i;
        if (self->boardFlightsUnderWay_ & slotBit)
            continue;
        if (!self->RoomForFlight()) {
            slot->SetActive(true);
            slot->DisplayCardWithoutAnimation(cards[i]);
            continue;
        }
        self->boardFlightsUnderWay_ |= slotBit;
        auto *flying = new PokerCard(FlyingTableCardName, nullptr);
        flying->ResetImage();
        flying->setScale(0.0);
        flying->SetParent(self->cardsParent_);
        self->AddInstantiatedObject(flying);
        const QPointer<PokerCard> card(flying);
        // The way in the container's coordinates, resolved once.
        const QPointF origin = seat::WorldPosition(self->cardsParent_);
        const QPointF from = seat::WorldPosition(self->imgDealer_) - origin;
        const QPointF to = seat::WorldPosition(slot) - origin;
        flying->setPosition(from);
        double progress = 0.0;
        for (;;) {
            const double frameSeconds = co_await timing::NextFrame();
            if (!onTable(card))
                co_return; // the table was reset meanwhile
            if (reached(progress))
                break;
            progress += CardFlightSpeed * frameSeconds;
            const double t = clamped(progress);
            card->setPosition(ui::lerp(from, to, t));
            // The card grows from nothing to the slot's size.
            card->setScale(t);
        }
        destroyNode(card);
        self->boardFlightsUnderWay_ &= ~slotBit;
        playCardDealt(self->shell_);
        slot->SetActive(true);
        slot->PlayAnimation(cards[i]);
    }
}

timing::Sequence GamePanel::ShowPotAfterSomeTime(GamePanel *self, PlayerSidePot pots)
{
    const std::uint64_t hand = self->handResets_;
    co_await timing::Seconds(PotDisplayDelay);
    if (self->handResets_ != hand)
        co_return; // the hand was reset or the table rebuilt meanwhile
    self->setSidePotAmountNew(pots, true);
}

