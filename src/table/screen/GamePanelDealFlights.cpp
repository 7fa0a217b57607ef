// The hole cards of a deal flying from the dealer to the seats: the deal
// sends them one by one, HoleCardFlights moves them all, and each lands in
// its seat's slot; a landed card waits off the table for the next deal.
//
// Every flying object is a temporary node under the container for temporary
// cards and chips, recorded with AddInstantiatedObject. Resetting the table
// takes them out of the container at once, so a flight that finds its node
// gone from there ends without touching the table again.

#include <QPointer>

#include <algorithm>

#include "FlightSteps.h"
#include "GamePanel.h"
#include "PokerCard.h"
#include "PokerPlayer.h"
#include "table/cards/WorldRotation.h"
#include "table/seat/WorldPosition.h"

using table::flight::playCardDealt;

namespace {

QPointF cardSlotPosition(const PokerPlayer *seat, int slot)
{
    switch (slot) {
    case 0: return seat->GetCard1Position();
    case 1: return seat->GetCard2Position();
    case 2: return seat->GetCard3Position();
    default: return seat->GetCard4Position();
    }
}

QVector3D cardSlotAngles(const PokerPlayer *seat, int slot)
{
    switch (slot) {
    case 0: return seat->GetCard1EulerAngles();
    case 1: return seat->GetCard2EulerAngles();
    case 2: return seat->GetCard3EulerAngles();
    default: return seat->GetCard4EulerAngles();
    }
}

} // namespace

// --- hole cards ----------------------------------------------------------------------------------

timing::Sequence GamePanel::DistributeCards(GamePanel *self, std::vector<QString> playerIds)
{
    const std::uint64_t hand = self->handResets_;
    co_await timing::EndOfFrame();
    const int count = self->DealtCardCount();
    for (int slot = 0; slot < count; ++slot) {
        for (const QString &playerId : playerIds) {
            if (self->handResets_ != hand)
                co_return;
            PokerPlayer *seat = self->GetPlayerById(playerId);
            if (!seat || !seat->activeInHierarchy() || seat->status() != PlayerStatus::Playing ||
                seat->playerInfo.idealPlayer)
                continue;
            if (!self->RoomForFlight()) {
                self->LandDealtCard(seat, slot);
                continue;
            }
            PokerCard *card = self->takeDealtCard();
            card->ResetImage();
            card->SetParent(self->cardsParent_);
            self->AddInstantiatedObject(card);
            self->flyHoleCard(card, seat, slot);
            playCardDealt(self->shell_);
            co_await timing::Seconds(DealInterval);
        }
    }
}

void GamePanel::flyHoleCard(PokerCard *card, PokerPlayer *seat, int slot)
{
    // The way is resolved once, in the container's coordinates: the card
    // leaves the dealer as the dealer lies and ends as the slot lies.
    const QPointF origin = seat::WorldPosition(cardsParent_);
    const QVector3D originAngles = cards::WorldRotation(cardsParent_);
    const QPointF from = seat::WorldPosition(cardGeneratePosition_) - origin;
    const QVector3D fromAngles = cards::WorldRotation(imgDealer_) - originAngles;
    card->setPosition(from);
    card->setRotation(fromAngles);
    // One driver moves every card of the deals under way; it starts afresh
    // (forgetting flights a hidden screen stopped) when none runs.
    if (!IsSequenceRunning(HoleCardFlightsSequence)) {
        holeCardFlights_.clear();
        StartSequence(FlyHoleCards(this), HoleCardFlightsSequence);
    }
    holeCardFlights_.add(card, seat, slot, from, cardSlotPosition(seat, slot) - origin, fromAngles,
                         cardSlotAngles(seat, slot) - originAngles);
}

timing::Sequence GamePanel::FlyHoleCards(GamePanel *self)
{
    const auto land = [self](PokerCard *card, PokerPlayer *seat, int slot) {
        self->putBackDealtCard(card);
        self->LandDealtCard(seat, slot);
    };
    for (;;) {
        const double frameSeconds = co_await timing::NextFrame();
        // Ends on the frame after the last card landed.
        if (self->holeCardFlights_.empty())
            co_return;
        self->holeCardFlights_.step(frameSeconds, land);
    }
}

PokerCard *GamePanel::takeDealtCard()
{
    while (!spareDealtCards_.empty()) {
        QPointer<PokerCard> spare = spareDealtCards_.back();
        spareDealtCards_.pop_back();
        if (!spare)
            continue;
        // As a new card: where a flight starts, flat, whole.
        spare->setPosition(QPointF());
        spare->setRotation(QVector3D());
        spare->setScale(1.0);
        spare->setOpacity(1.0);
        return spare;
    }
    return new PokerCard(DealtCardName, nullptr);
}

void GamePanel::putBackDealtCard(PokerCard *card)
{
    if (!card)
        return;
    // Off the table as a destroyed card is; nothing of its flight goes on.
    card->SetParent(nullptr);
    card->StopAllSequences();
    std::erase(instantiatedObjList_, QPointer<ui::Node>(card));
    // Owned by the container without being one of its nodes, so the next
    // flight puts the card back among them without moving the object.
    card->QObject::setParent(cardsParent_);
    spareDealtCards_.emplace_back(card);
}

void GamePanel::LandDealtCard(PokerPlayer *seat, int slot)
{
    if (seat->status() == PlayerStatus::Waiting) {
        seat->CloseNormalCards();
        seat->CloseHiddenCards();
        seat->CloseShowCards();
        return;
    }
    const std::size_t i = std::size_t(std::clamp(slot, 0, PokerPlayer::SlotCount - 1));
    // The own seat is the one that shows the player's id (GetOwnPlayer).
    if (isOwnId(seat->PlayerId())) {
        PokerCard *faceUp = seat->faceUpCards()[i];
        faceUp->setRotation(QVector3D());
        faceUp->SetActive(true);
    } else {
        // The slot lies flat again; its fan behind the avatar is the
        // seat's layout and stays.
        PokerCard *back = seat->hiddenCards()[i];
        back->setRotation(QVector3D(0, 0, back->rotation().z()));
        back->SetActive(true);
    }
}

