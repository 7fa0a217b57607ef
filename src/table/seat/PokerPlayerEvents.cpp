// The five table events a shown seat follows itself, and the chips flying
// to the pot at the end of a betting street.
#include "PokerPlayer.h"

#include <QPointer>

#include "SeatLog.h"
#include "UIManager.h"
#include "WorldPosition.h"
#include "net/Lobby.h"
#include "shell/format/MyExtension.h"
#include "shell/sound/SoundManager.h"
#include "table/records/HandRecords.h"
#include "table/records/RoomFilter.h"
#include "table/records/TableEvents.h"
#include "table/screen/TableHost.h"

namespace {

// "GameFinished" is read for its room only: the winners are the table
// screen's business, and a seat must stop its ring even if they are odd.
struct RoomOfEvent {
    QString roomId;
    HOLDEM_RECORD(roomId)
};

// Reads an event for one room and logs only the undecodable case. Callers test the result as a
// bool, so any other rejected outcome ends their handler silently.
template <typename T>
table::TableEvent<T> readEvent(const char *event, const net::Json &args, const QString &roomId)
{
    table::TableEvent<T> e = table::ReadTableEvent<T>(args, roomId);
    if (e.outcome == table::EventOutcome::Undecodable)
        qCWarning(lcSeat) << "skipped an undecodable" << event << "event:" << e.error;
    return e;
}

} // namespace

void PokerPlayer::subscribeEvents()
{
    net::SocketLink *socket = shell_.lobby ? shell_.lobby->CashSocket() : nullptr;
    if (!socket) {
        // Handlers from an earlier subscription are dropped too, so a seat without a socket
        // follows nothing.
        events_.clear();
        qCWarning(lcSeat) << name() << "has no game socket to follow the table on";
        return;
    }
    events_.attach(socket, shell_.lobby->connectionAlive());
    using E = Constants::PokerEvents;
    // The handlers hold a guarded pointer, so an event arriving after the seat is deleted does
    // nothing instead of calling into a destroyed object.
    const QPointer<PokerPlayer> self(this);
    const auto add = [&](const QString &event, void (PokerPlayer::*handler)(const net::Json &)) {
        events_.on(event.toStdString(), [self, handler](const net::Json &args) {
            if (self)
                (self.data()->*handler)(args);
        });
    };
    add(E::PlayerCards, &PokerPlayer::OnPlayerCardsReceived);
    add(E::RoundComplete, &PokerPlayer::OnRoundCompleteReceived);
    add(E::GameFinished, &PokerPlayer::OnGameFinishedReceived);
    add(E::ResetGame, &PokerPlayer::OnResetGameReceived);
    add(E::GameStarted, &PokerPlayer::OnGameStartedReceived);
}

void PokerPlayer::unsubscribeEvents()
{
    // The table screen follows the same events: only this seat's handlers go.
    events_.clear();
}

void PokerPlayer::OnPlayerCardsReceived(const net::Json &args)
{
    if (!activeInHierarchy())
        return;
    const auto event = readEvent<PokerPlayerCards>("PlayerCards", args, currentRoomId());
    if (!event)
        return;
    RoomsListing::Room &room = host_.currentRoomData();
    // The blinds belong to the room, so they are stored before the seat's own checks: an empty
    // seat, or one whose player is not in the event, still updates them.
    room.smallBlind = event.record.smallBlindChips;
    room.bigBlind = event.record.bigBlindChips;
    if (playerId_.isEmpty())
        return;
    for (const PokerPlayerCards::PC &entry : event.record.players) {
        // The first entry with this seat's player is applied and ends the search; with no such
        // entry the seat's cards, status and chips stay as they were.
        if (entry.playerId != playerId_)
            continue;
        playerInfo.cards = entry.cards;
        setStatus(PlayerStatus::Playing);
        playerInfo.status = QStringLiteral("Playing");
        setBuyInAmount(entry.chips);
        return;
    }
}

void PokerPlayer::OnRoundCompleteReceived(const net::Json &args)
{
    if (!activeInHierarchy())
        return;
    const auto event = readEvent<RoundComplete>("RoundComplete", args, currentRoomId());
    if (!event)
        return;
    // A seat without a bet launches no chips and so does not pass on the pot figure either. The
    // turn timer stops in both cases.
    if (betAmount_ > 0.0)
        TransferBetAmountToPot(event.record.PlayerSidePot.mainPot);
    StopTurnTimerAnimation();
}

void PokerPlayer::OnGameFinishedReceived(const net::Json &args)
{
    if (!activeInHierarchy())
        return;
    if (readEvent<RoomOfEvent>("GameFinished", args, currentRoomId()))
        StopTurnTimerAnimation();
}

void PokerPlayer::OnResetGameReceived(const net::Json &args)
{
    if (!activeInHierarchy())
        return;
    if (!readEvent<ResetGame>("ResetGame", args, currentRoomId()))
        return;
    setBetAmount(0.0);
    for (PokerCard *c : cardsUp_)
        c->ResetImage();
    ResetImageAllHiddenCards();
    CloseNormalCards();
    CloseHiddenCards();
    winner_->IsAnimationOn(false);
    IsAnimationOn(false);
    destroyInstantiatedObjects();
}

void PokerPlayer::OnGameStartedReceived(const net::Json &args)
{
    // Unlike the other four handlers, this one does not ask activeInHierarchy(), so a hidden seat
    // turns its cards to their backs as well.
    const table::TableEvent<net::Json> event = table::ReadLooseTableEvent(args, currentRoomId());
    if (event.outcome == table::EventOutcome::Undecodable) {
        qCWarning(lcSeat) << "skipped an undecodable GameStarted event:" << event.error;
        return;
    }
    if (!event)
        return;
    for (PokerCard *c : hidden_)
        c->SetBackCard();
    for (PokerCard *c : cardsUp_)
        c->SetBackCard();
}

// ---- Bet to pot ----

void PokerPlayer::TransferBetAmountToPot(double totalPotAmount)
{
    // Unnamed: a second street's chips may fly while the first still land.
    StartSequence(transferBetAmountToPot(this, totalPotAmount));
}

// Flies a copy of the bet marker to the pot, then updates the pot and removes the copy after
// BetCopyLifetime. It works on a copy because the seat's own marker must be free for the next
// street's bet at once.
timing::Sequence PokerPlayer::transferBetAmountToPot(PokerPlayer *self, double totalPotAmount)
{
    // Both ends are taken in world coordinates, since the label and the pot text need not share a
    // parent. Without a pot text the end equals the start: the chips stay in place, but the sound,
    // pot update and cleanup still follow.
    const QPointF start = seat::WorldPosition(self->bets_->txtBet());
    ui::Node *target = self->host_.potAmountText();
    const QPointF end = target ? seat::WorldPosition(target) : start;

    auto *copy = new PokerPlayerBetValue(QStringLiteral("BetsCopy"), self);
    copy->setPosition(self->bets_->position());
    copy->setScale(self->bets_->scale());
    self->instantiated_.append(copy);
    emit self->instantiatedObjectsChanged();
    // The label must be filled before the next line zeroes the bet, or the chips would carry 0.
    copy->txtBet()->setText(MyExtension::ConvertToCommaSeparatedValue(self->betAmount_));
    self->setBetAmount(0.0);
    if (ui::Node *container = self->host_.cardsParentForInstantiatedCards())
        copy->SetParent(container);
    else
        qCWarning(lcSeat) << self->name() << "has no container for flying chips; they fly from the seat";

    // Table cleanup can delete the copy during any wait below, so this pointer is tested after
    // each one. A copy lost in flight ends the sequence without sound or pot update; one lost
    // after landing only skips the removal.
    const QPointer<PokerPlayerBetValue> chips(copy);
    // The way in the coordinates of the node the chips fly in, resolved once.
    const QPointF origin = seat::WorldPosition(copy->parentNode());
    // Positions are relative to the parent, so its world position is subtracted, and it has to be
    // read after SetParent. With a start of (300, 200) and an origin of (50, 20), the flight
    // begins at (250, 180).
    const QPointF from = start - origin;
    const QPointF to = end - origin;
    // The position copied earlier was relative to the seat, so the starting point is set again
    // here, before the first frame wait.
    copy->setPosition(from);
    double progress = 0.0;
    for (;;) {
        const double frameSeconds = co_await timing::NextFrame();
        if (!chips)
            co_return; // cleared with the table meanwhile
        // Progress grows with elapsed time, not with the number of frames, so a slower frame rate
        // takes larger steps over the same duration. A long frame that passes 1 is cut to exactly
        // 1 below, so the chips never overshoot.
        progress += BetFlightSpeed * frameSeconds;
        // Within rounding of the end is the end: thirty 1/60 s frames make
        // the half-second flight.
        const double t = progress >= 1.0 - timing::ProgressEndTolerance ? 1.0 : progress;
        chips->setPosition(from + (to - from) * t);
        if (t >= 1.0)
            break;
    }
    if (SoundManager *sound = self->shell_.soundManager())
        sound->chips_moved_to_potClickOnce();
    // The pot changes only once the chips have arrived, and it gets the figure from the event, not
    // this seat's bet.
    self->host_.SetMainPot(totalPotAmount);
    co_await timing::Seconds(BetCopyLifetime);
    if (chips) {
        // The list entry goes first, while the pointer still identifies the copy: after the delete
        // it would be null and match nothing but other null entries. The signal comes last, so
        // listeners see the finished list.
        self->instantiated_.removeAll(QPointer<ui::Node>(chips.data()));
        delete chips.data();
        emit self->instantiatedObjectsChanged();
    }
}
