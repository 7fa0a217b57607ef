// Turns and actions on the table screen: the turn ring, the action bar, actions, revert points, the away state.

#include <QLoggingCategory>

#include <algorithm>
#include <exception>

#include "BetPanel.h"
#include "BuyinPanel.h"
#include "GamePanel.h"
#include "PokerPlayer.h"
#include "PokerPlayerBetValue.h"
#include "PreBetButtonsPanel.h"
#include "UIManager.h"
#include "WorldPosition.h"
#include "net/Answer.h"
#include "net/Packet.h"
#include "net/SocketGamemanager.h"
#include "shell/format/MyExtension.h"
#include "shell/sound/SoundManager.h"
#include "shell/vocab/Constants.h"
#include "table/records/RoomFilter.h"
#include "shell/format/FieldText.h"
#include "ui/Lerp.h"

Q_DECLARE_LOGGING_CATEGORY(lcTableScreen)

namespace {
// The chips of an action fly from the stack to the bet in this time and
// vanish a moment after they land.
constexpr double TossSeconds = 0.2;
constexpr double TossLifetime = 0.23;
// Chips given back from the pot travel at this many lengths a second and
// vanish this long after they land.
constexpr double RevertSpeed = 2.0;
constexpr double RevertCopyLifetime = 0.25;
// From this many seconds left, every own tick sounds.
constexpr float AttentionSeconds = 4.0f;

void logPacket(const char *event, const net::Json &args)
{
    qCDebug(lcTableScreen).noquote() << event << net::GetPacketString(args);
}
} // namespace

// --- the turn ring and the action bar ---------------------------------------------------------

void GamePanel::OnTurnTimerRecieved(const net::Json &args)
{
    if (!activeInHierarchy())
        return;
    const auto event = table::ReadTableEvent<OnTurnTimer>(args, currentRoomData_.roomId);
    if (event.outcome == table::EventOutcome::Undecodable) {
        qCWarning(lcTableScreen).noquote() << "Error at !! OnTurnTimerRecieved:" << event.error;
        return;
    }
    if (!event)
        return;
    try {
        const OnTurnTimer &tick = event.record;
        PokerPlayer *seat = GetPlayerById(tick.playerId);
        if (!seat)
            return;
        showTurnRing(seat, tick);
        if (isOwnId(seat->PlayerId())) {
            if (tick.timer <= AttentionSeconds)
                if (SoundManager *sound = shell_.soundManager())
                    sound->AttentionSoundOnce();
            if (!showBetPanel_) {
                logPacket("OnTurnTimerRecieved", args);
                showBetPanel_ = true;
                pendingTurnButtons_ = tick.buttonAction;
                // The bar opens over a board whose cards have landed: a turn
                // that starts while the street is dealt waits for it.
                if (boardFlightsUnderWay_ != 0)
                    StartSequence(OpenBetPanelAfterBoard(this), OpenBarAfterBoardSequence);
                else
                    openPendingTurn();
            } else if (pendingTurnButtons_ && boardFlightsUnderWay_ != 0) {
                pendingTurnButtons_ = tick.buttonAction; // the latest amounts count
            }
        } else {
            dropPendingTurn();
            MyExtension::Close(bet_);
            const PokerPlayer *own = GetOwnPlayer();
            if (own && own->status() == PlayerStatus::Playing)
                MyExtension::Open(preBetButtonsPanel_);
        }
        updateSitOutToggles();
    } catch (const std::exception &error) {
        qCWarning(lcTableScreen).noquote() << "Error at !! OnTurnTimerRecieved" << error.what();
    }
}

void GamePanel::showTurnRing(PokerPlayer *seat, const OnTurnTimer &tick)
{
    ui::Image *ring = seat->TurnPlayer();
    // Extra time shows as a tick with more time left than the one before in
    // the same turn: the ring starts again over the time the turn now has
    // (whether or not the server raised the turn's length with it) and
    // counts it down. A hidden ring is a new turn.
    const bool sameTurn = ring->activeSelf() && turnRing_.playerId == tick.playerId;
    if (!sameTurn) {
        turnRing_ = TurnRing{tick.playerId, tick.timer, tick.maxTimer, false};
    } else if (tick.timer > turnRing_.lastTimer) {
        turnRing_.length = std::max(tick.maxTimer, tick.timer);
        turnRing_.extraTime = true;
    } else {
        turnRing_.length = std::max(turnRing_.length, tick.maxTimer);
    }
    turnRing_.lastTimer = tick.timer;
    ring->SetActive(true);
    ring->setSprite(turnRing_.extraTime ? ExtraTimeRing : QString());
    // The ring fills up as the time runs out (empty for a turn of no length).
    ring->setFillAmount(turnRing_.length > 0 ? std::clamp(1.0f - tick.timer / turnRing_.length, 0.0f, 1.0f) : 0.0f);
}

void GamePanel::openPendingTurn()
{
    StopSequence(OpenBarAfterBoardSequence);
    if (!pendingTurnButtons_)
        return;
    const ButtonAction b = *std::exchange(pendingTurnButtons_, std::nullopt);
    bet_->OpenBetPanelTurn(b.callAmount, b.betAmount, b.minRaise, b.maxRaise, b.allInAmount, b.call, b.bet, b.check,
                           b.raise, b.allIn);
}

void GamePanel::dropPendingTurn()
{
    pendingTurnButtons_.reset();
    StopSequence(OpenBarAfterBoardSequence);
}

timing::Sequence GamePanel::OpenBetPanelAfterBoard(GamePanel *self)
{
    while (self->boardFlightsUnderWay_ != 0)
        co_await timing::NextFrame();
    // The turn may have ended while the cards flew (an action, the next
    // street, a reset): each of them cleared showBetPanel.
    if (self->showBetPanel_)
        self->openPendingTurn();
    else
        self->pendingTurnButtons_.reset();
}

void GamePanel::updateSitOutToggles()
{
    const bool shown = HasJoin_ && shell_.selectedGameType == GameType::cash && !bet_->activeInHierarchy();
    preBetButtonsPanel_->toggleSitOutNextHand()->SetActive(shown);
    preBetButtonsPanel_->toggleSitOutNextBigBlind()->SetActive(shown);
}

// --- actions ---------------------------------------------------------------------------------------

void GamePanel::OnPlayerActionReceived(const net::Json &args)
{
    logPacket("OnPlayerActionReceived", args);
    if (!activeInHierarchy())
        return;
    std::optional<PlayerAction> event = readEvent<PlayerAction>("PlayerAction", args, false);
    if (!event)
        return;
    showBetPanel_ = false;
    PerformPlayerAction(*event);
    setTotalTablePotAmount(event->totalTablePotAmount);
    if (isOwnId(event->action.playerId))
        preBetButtonsPanel_->ResetToggles();
}

double GamePanel::LargestBetExcept(const PokerPlayer *seat) const
{
    double largest = 0.0;
    for (const PokerPlayer *other : gamePlayers_)
        if (other != seat && other->activeSelf())
            largest = std::max(largest, other->BetAmount());
    return largest;
}

void GamePanel::PerformPlayerAction(const PlayerAction &playerAction)
{
    const PlayerAction::PA &action = playerAction.action;
    // A record without an action names nobody.
    if (action.playerId.isEmpty())
        return;
    PokerPlayer *seat = GetPlayerById(action.playerId);
    if (!seat)
        return;
    const double before = seat->BetAmount();
    if (before > 0 && before + action.betAmount > before)
        tossChips(seat);

    SoundManager *sound = shell_.soundManager();
    const std::optional<PokerPlayerAction> kind = action.actionValue();
    auto label = [seat](const char *text) { seat->PlayerActionAnimation(QString::fromLatin1(text)); };
    if (kind == PokerPlayerAction::Check || (kind == PokerPlayerAction::Call && action.betAmount == 0)) {
        label("CHECK");
        if (sound)
            sound->CheckClickOnce();
    } else if (kind == PokerPlayerAction::Bet && action.betAmount > 0) {
        // The first chips of a street are a bet; a raise needs a bet before
        // it (a blind counts).
        label(LargestBetExcept(seat) > 0 ? "RAISE" : "BET");
        if (sound)
            sound->RaiseClickOnce();
    } else if (kind == PokerPlayerAction::Call) {
        label("CALL");
        if (sound)
            sound->CallClickOnce();
    } else if (kind == PokerPlayerAction::Fold) {
        label("FOLD");
        if (sound)
            sound->FoldClickOnce();
    } else if (kind == PokerPlayerAction::Allin) {
        label("ALL IN");
    } else if (kind == PokerPlayerAction::SmallBlind) {
        label("SMALL BLIND");
    } else if (kind == PokerPlayerAction::BigBlind) {
        label("BIG BLIND");
    }

    seat->setBetAmount(before + action.betAmount);
    seat->setBuyInAmount(playerAction.playerBuyIn);
    seat->SetLastActionPerformed(static_cast<PokerPlayerAction>(action.action), action.betAmount, action.hasRaised);
    if (kind == PokerPlayerAction::Fold) {
        // What stays on the seat once the animated label is gone.
        seat->PlayerActionStatus()->txtAction()->setText(QStringLiteral("Fold"));
        seat->PlayerActionStatus()->SetActive(true);
        seat->playerInfo.status = QStringLiteral("Fold");
        seat->setStatus(PlayerStatus::Fold);
        seat->MoveCardsToDealer();
    } else if (kind == PokerPlayerAction::Allin) {
        seat->setStatus(PlayerStatus::Allin);
        seat->playerInfo.status = QStringLiteral("Allin");
    }
}

void GamePanel::tossChips(PokerPlayer *seat)
{
    if (!RoomForFlight())
        return; // the bet shows on the seat all the same
    auto *chips = new PokerPlayerBetValue(QStringLiteral("BetsCopy"), cardsParent_);
    AddInstantiatedObject(chips);
    chips->setScale(seat->Bets()->scale());
    chips->txtBet()->setText(seat->txtPotAmount()->text());
    seat::SetWorldPosition(chips, seat::WorldPosition(seat->txtChips()));
    const QPointF from = seat::WorldPosition(seat->txtChips()->parentNode());
    const QPointF to = seat::WorldPosition(seat->Bets());
    StartSequence(TossChipsSequence(this, QPointer<PokerPlayerBetValue>(chips), from, to));
}

timing::Sequence GamePanel::TossChipsSequence(GamePanel *self, QPointer<PokerPlayerBetValue> chips, QPointF from,
                                              QPointF to)
{
    Q_UNUSED(self) // the sequence belongs to the screen; the chips are all it touches
    double elapsed = 0.0;
    while (elapsed < TossSeconds) {
        elapsed += co_await timing::NextFrame();
        if (!chips)
            co_return; // cleared with the table meanwhile
        seat::SetWorldPosition(chips, ui::lerp(from, to, std::clamp(elapsed / TossSeconds, 0.0, 1.0)));
    }
    if (elapsed < TossLifetime)
        co_await timing::Seconds(TossLifetime - elapsed);
    if (chips) {
        chips->SetParent(nullptr);
        chips->deleteLater();
    }
}

// --- revert points -----------------------------------------------------------------------------------

void GamePanel::OnRevertPointReceived(const net::Json &args)
{
    shell_.HideLoader();
    if (!activeInHierarchy())
        return;
    logPacket("OnRevertPointReceived", args);
    std::optional<PokerGameWinner::Wnr> event = readEvent<PokerGameWinner::Wnr>("RevertPoint", args, true);
    if (!event)
        return;
    StartSequence(DisplayRevertPointAnimation(this, *event));
    setTotalTablePotAmount(0);
}

void GamePanel::creditRevert(PokerPlayer *seat, const PokerGameWinner::Wnr &winner)
{
    // The chips come back to the stack; the record also carries the stack
    // they make, which wins: a player list may have brought the new stack
    // while the chips were still flying, and adding to it would count them
    // twice.
    seat->setBuyInAmount(seat->BuyInAmount() + winner.amount);
    if (winner.chips > 0)
        seat->setBuyInAmount(winner.chips);
}

timing::Sequence GamePanel::DisplayRevertPointAnimation(GamePanel *self, PokerGameWinner::Wnr winner)
{
    if (PokerPlayer *seat = self->GetPlayerById(winner.playerId)) {
        self->SetMainPot(self->sidePots_.mainPot - winner.amount);
        // The uncalled part leaves the seat's bet too: the chip in front of
        // it shows what was called.
        seat->setBetAmount(std::max(0.0, seat->BetAmount() - winner.amount));
        creditRevert(seat, winner);
    }
    co_await timing::NextFrame();
}

void GamePanel::OnRevertPointFoldedReceived(const net::Json &args)
{
    shell_.HideLoader();
    if (!activeInHierarchy())
        return;
    logPacket("OnRevertPointFoldedReceived", args);
    std::optional<PokerGameWinner::Wnr> event = readEvent<PokerGameWinner::Wnr>("RevertPointFolded", args, true);
    if (!event)
        return;
    StartSequence(DisplayRevertPointFoldedAnimation(this, *event));
    setTotalTablePotAmount(0);
}

timing::Sequence GamePanel::DisplayRevertPointFoldedAnimation(GamePanel *self, PokerGameWinner::Wnr winner)
{
    const std::uint64_t hand = self->handResets_;
    // The pot shrinks even when the player has left the table.
    self->SetMainPot(self->sidePots_.mainPot - winner.amount);
    QPointer<PokerPlayer> seat(self->GetPlayerById(winner.playerId));
    if (!seat)
        co_return;
    if (!self->RoomForFlight()) {
        self->creditRevert(seat, winner);
        co_return;
    }

    auto *copy = new PokerPlayerBetValue(QStringLiteral("PotPileCopy"), self->cardsParent_);
    self->AddInstantiatedObject(copy);
    copy->txtBet()->setText(format::plainNumber(winner.amount));
    const QPointF from = seat::WorldPosition(self->potPile_);
    const QPointF to = seat::WorldPosition(seat->txtChips());
    seat::SetWorldPosition(copy, from);
    if (SoundManager *sound = self->shell_.soundManager())
        sound->chips_moved_from_potClickOnce();

    const QPointer<PokerPlayerBetValue> chips(copy);
    double progress = 0.0;
    while (progress < 1.0) {
        progress += RevertSpeed * co_await timing::NextFrame();
        // Cleared with the table meanwhile, or the table was rebuilt: the
        // stack is then the one the server sent since.
        if (!chips || !chips->parentNode() || !seat || self->handResets_ != hand)
            co_return;
        seat::SetWorldPosition(chips, ui::lerp(from, to, std::clamp(progress, 0.0, 1.0)));
    }
    creditRevert(seat, winner);
    co_await timing::Seconds(RevertCopyLifetime);
    if (chips) {
        chips->SetParent(nullptr);
        chips->deleteLater();
    }
}

// --- the away state ------------------------------------------------------------------------------------

void GamePanel::OnIAmBackReceived(const net::Json &args)
{
    logPacket("OnIAmBackReceived", args);
    if (!activeInHierarchy())
        return;
    std::optional<IAmBack> event = readEvent<IAmBack>("onIdealPlayer", args, true);
    if (!event)
        return;
    PokerPlayer *seat = GetPlayerById(event->playerId);
    if (!seat)
        return;
    const bool own = isOwnId(seat->PlayerId());
    if (event->status) {
        if (own) {
            btnIAmBack_->SetActive(true);
            buyInAmountPanel_->SetActive(false);
            bet_->SetActive(false);
            preBetButtonsPanel_->SetActive(false);
            preBetButtonsPanel_->toggleSitOutNextHand()->SetActive(false);
            preBetButtonsPanel_->toggleSitOutNextBigBlind()->SetActive(false);
        }
        seat->setOpacityGroup(Constants::Poker::FoldCanvasAlpha);
    } else {
        if (own) {
            bet_->SetActive(false);
            btnIAmBack_->SetActive(false);
            // Back to play: the sit-outs the server holds are cleared there too.
            preBetButtonsPanel_->ClearSitOuts();
        }
        seat->setOpacityGroup(1.0);
    }
}

void GamePanel::OnGameStartWaitReceived(const net::Json &args)
{
    logEvent(QStringLiteral("OnGameStartWaitReceived"), args);
}

void GamePanel::OnIAmBackButtonTap()
{
    btnIAmBack_->SetActive(false);
    if (!shell_.SocketGameManager)
        return;
    shell_.SocketGameManager->SendPlayerOnline([](const net::Json &args) {
        qCDebug(lcTableScreen).noquote() << "PlayerOnline answer:" << net::GetPacketString(args);
    });
}
