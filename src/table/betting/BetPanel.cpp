/*
 * Runs the player's action bar for one turn. OpenBetPanelTurn loads the server's offer into the
 * buttons and the slider, the slider and quick buttons choose an amount, and each action tap ends
 * in sendAction, which sends the request and hides the bar without waiting for the answer. Hiding
 * resets the controls and stops the running all-in timers, so the next turn starts clean. The
 * slider holds what is added to the seat's bet, while the raise texts show the total.
 */
#include "BetPanel.h"

#include <QPointer>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "BettingLog.h"
#include "PokerPlayer.h"
#include "PreBetButtonsPanel.h"
#include "UIManager.h"
#include "net/Answer.h"
#include "net/Packet.h"
#include "net/PokerEventResponse.h"
#include "net/SocketGamemanager.h"
#include "shell/core/ShellServices.h"
#include "shell/sound/PreferenceSwitch.h"
#include "shell/format/MyExtension.h"
#include "shell/sound/SoundManager.h"
#include "shell/vocab/Constants.h"
#include "table/screen/TableHost.h"
#include "ui/DumpValue.h"

namespace {
QString chipsText(double amount)
{
    return MyExtension::ConvertToCommaSeparatedValue(amount);
}

// Nobody has bet on this street when nothing is to call and the seat has
// put nothing in either (the big blind's option preflop has its blind in).
bool nobodyHasBet(double callAmount, bool checkOffered, double ownBet)
{
    return checkOffered && callAmount <= 0 && ownBet <= 0;
}
} // namespace

BetPanel::BetPanel(table::TableHost &host, UIManager &shell, ui::Node *parent)
    : ui::Node(QStringLiteral("Bet"), parent, false), host_(host), shell_(shell)
{
    btnFold_ = ui::Button::create(QStringLiteral("btnFold"), QStringLiteral("Fold"), this);
    btnCheck_ = ui::Button::create(QStringLiteral("btnCheck"), QStringLiteral("Check"), this);
    btnCall_ = ui::Button::create(QStringLiteral("btnCall"), QStringLiteral("Call"), this);
    btnRaise_ = ui::Button::create(QStringLiteral("btnRaise"), QStringLiteral("Raise"), this);
    btnBet_ = ui::Button::create(QStringLiteral("btnBet"), QStringLiteral("Bet"), this);
    allInButton_ = ui::Button::create(QStringLiteral("AllInButton"), QStringLiteral("All In"), this);
    btnMoreTime_ = ui::Button::create(QStringLiteral("btnMoreTime"), QStringLiteral("Extra Time"), this);
    txtCallAmount_ = new ui::Text(QStringLiteral("txtCallAmount"), btnCall_);
    txtRaiseValue_ = new ui::Text(QStringLiteral("txtRaiseValue"), btnRaise_);
    txtBetValue_ = new ui::Text(QStringLiteral("txtBetValue"), btnBet_);

    // Parent of the slider and the quick amounts, so one SetActive on it shows or hides them all.
    panelBetOptions_ = new ui::Node(QStringLiteral("panelBetOptions"), this, false);
    sliderRaise_ = new ui::Slider(QStringLiteral("sliderRaise"), panelBetOptions_);
    txtRaiseSlider_ = new ui::Text(QStringLiteral("txtRaiseSlider"), panelBetOptions_);
    raiseSliderMinusButton_ =
        ui::Button::create(QStringLiteral("raiseSliderMinusButton"), QStringLiteral("-"), panelBetOptions_);
    raiseSliderPlusButton_ =
        ui::Button::create(QStringLiteral("raiseSliderPlusButton"), QStringLiteral("+"), panelBetOptions_);
    btnX2_ = ui::Button::create(QStringLiteral("btnX2"), QStringLiteral("x2"), panelBetOptions_);
    btnX3_ = ui::Button::create(QStringLiteral("btnX3"), QStringLiteral("x3"), panelBetOptions_);
    btnX5_ = ui::Button::create(QStringLiteral("btnX5"), QStringLiteral("x5"), panelBetOptions_);
    btn1By2Pot_ = ui::Button::create(QStringLiteral("btn1By2Pot"), QStringLiteral("1/2 Pot"), panelBetOptions_);
    btn2By3Pot_ = ui::Button::create(QStringLiteral("btn2By3Pot"), QStringLiteral("2/3 Pot"), panelBetOptions_);
    btnPotRaise_ = ui::Button::create(QStringLiteral("btnPotRaise"), QStringLiteral("Pot"), panelBetOptions_);
    btnAllInRaise_ = ui::Button::create(QStringLiteral("btnAllInRaise"), QStringLiteral("Max"), panelBetOptions_);

    // Bound once, here.
    sliderRaise_->onValueChanged.AddListener([this](float) { OnRaiseSliderValueChanged(); });
    raiseSliderMinusButton_->onClick.AddListener([this] { OnRaiseSliderMinusButtonTap(); });
    raiseSliderPlusButton_->onClick.AddListener([this] { OnRaiseSliderPlusButtonTap(); });
    btnFold_->onClick.AddListener([this] { OnFoldButtonTap(); });
    btnCheck_->onClick.AddListener([this] { OnCheckButtonTap(); });
    btnCall_->onClick.AddListener([this] { OnCallButtonTap(); });
    btnRaise_->onClick.AddListener([this] { OnRaiseButtonTap(); });
    btnBet_->onClick.AddListener([this] { OnBetButtonTap(); });
    allInButton_->onClick.AddListener([this] { OnAllinButtonTap(); });
    btnMoreTime_->onClick.AddListener([this] { OnMoreTimeButtonTap(); });
    btnX2_->onClick.AddListener([this] { OnX2ButtonTap(); });
    btnX3_->onClick.AddListener([this] { OnX3ButtonTap(); });
    btnX5_->onClick.AddListener([this] { OnX5ButtonTap(); });
    btn1By2Pot_->onClick.AddListener([this] { On1By2PotRaiseButtonTap(); });
    btn2By3Pot_->onClick.AddListener([this] { On2By3PotRaiseButtonTap(); });
    btnPotRaise_->onClick.AddListener([this] { OnRaiseToPotValueButtonTap(); });
    btnAllInRaise_->onClick.AddListener([this] { OnRaiseToAllInButtonTap(); });
    // Has to come last: it touches the buttons, the slider and the texts created above.
    resetControls();
}

// --- amounts ---------------------------------------------------------------------------

void BetPanel::setCallAmount(double amount)
{
    callAmount_ = amount;
    txtCallAmount_->setText(chipsText(amount));
    // Exactly one of Call and Check is shown here, by the amount alone. OpenBetPanelTurn calls
    // this first and then lets the server's flags override it.
    btnCall_->SetActive(amount > 0);
    btnCheck_->SetActive(amount <= 0);
    emit amountsChanged();
}

void BetPanel::RaiseButtonValue(double amount)
{
    txtRaiseValue_->setText(amount == 0 ? QString() : chipsText(amount));
}

void BetPanel::BetButtonValue(double amount)
{
    txtBetValue_->setText(amount == 0 ? QString() : chipsText(amount));
}

double BetPanel::ownBetAmount() const
{
    const PokerPlayer *own = host_.GetOwnPlayer();
    return own ? own->BetAmount() : 0.0;
}

float BetPanel::smallBlindStep() const
{
    return MyExtension::doubleToFloat(host_.currentRoomData().smallBlind);
}

// --- opening and closing -----------------------------------------------------------------

void BetPanel::OpenBetPanelTurn(double callamount, double betamount, double minRaise, double maxraise,
                                double allinamount, bool IscallButton, bool IsBetButton, bool IscheckButton,
                                bool IsRaiseButton, bool IsAllButton, float Timer)
{
    Q_UNUSED(Timer)
    if (SoundManager *sound = shell_.soundManager()) {
        // Runs for each turn offered, even if the bar is already open.
        sound->AttentionSoundOnce();
        sound->Vibrate();
    }
    setCallAmount(callamount);
    allinAmount_ = allinamount;
    // The quick amounts work from the server's raise range of this turn.
    minSliderAmount_ = minRaise;
    maxAmount_ = maxraise;
    // setCallAmount has already emitted this once, but before the all-in amount and the raise
    // range were stored, so it is emitted again for them.
    emit amountsChanged();
    // The upper bound first: each bound clamps the value again.
    sliderRaise_->setMaxValue(MyExtension::doubleToFloat(maxraise));
    // After a reset the range is 0 to 1. For an offer of 200 to 1000, setting the minimum first
    // would put it above the maximum for a moment.
    sliderRaise_->setMinValue(MyExtension::doubleToFloat(minRaise));
    // The server's flags decide the final set (fold is always offered).
    btnCall_->SetActive(IscallButton);
    btnCheck_->SetActive(IscheckButton);
    // A first bet of the street is a bet, whichever flag offers it: the
    // request is the same, only the label differs.
    const bool betNotRaise = IsRaiseButton && nobodyHasBet(callamount, IscheckButton, ownBetAmount());
    // With nothing to call, a check offered and no chips in, a raise flag shows Bet. A big blind
    // of 100 with the option has ownBetAmount() = 100, so its button stays Raise.
    btnRaise_->SetActive(IsRaiseButton && !betNotRaise);
    btnBet_->SetActive(IsBetButton || betNotRaise);
    allInButton_->SetActive(IsAllButton);
    // At a fixed-limit street the server offers one amount: the quick
    // amounts, the slider and its buttons could change nothing, so they go
    // (the bet or raise button shows the amount).
    panelBetOptions_->SetActive((IsBetButton || IsRaiseButton) && maxraise > minRaise);
    setTypedAmount(QString());
    // Needs the button states set above: showBoxAmount adds the seat's own bet only while the
    // raise button is active.
    showBoxAmount(minRaise);
    // The raise text is a total: with 50 already in and a minimum of 200 it reads 250, while the
    // slider stays at 200.
    RaiseButtonValue(ownBetAmount() + minRaise);
    BetButtonValue(betamount);
    // On a bar that is still hidden this returns at once and the texts above stand. On one already
    // open, the slider's amount replaces them.
    OnRaiseSliderValueChanged();
    const QString gameId = host_.GameId();
    // Hidden only when extra time was used in this same game. An empty game id proves nothing, so
    // the button is then offered.
    btnMoreTime_->SetActive(!(extraTimeUsed_ && !gameId.isEmpty() && gameId == extraTimeGameId_));
    MyExtension::Open(this);
    if (PreBetButtonsPanel *preBet = host_.preBetButtonsPanel())
        preBet->SetActive(false);
    startTapGuard();
}

void BetPanel::showBoxAmount(double amount)
{
    // The box shows the same kind of number as the visible button. For a slider amount of 200 and
    // an own bet of 50 it reads 250 on a raise and 200 on a bet.
    txtRaiseSlider_->setText(chipsText(btnRaise_->activeSelf() ? amount + ownBetAmount() : amount));
}

void BetPanel::OnShown()
{
    // Each showing starts from the lowest amount. The call after it brings the texts and the plus
    // and minus buttons in line with that value.
    sliderRaise_->setValue(sliderRaise_->minValue());
    OnRaiseSliderValueChanged();
    raiseSliderMinusButton_->setInteractable(false);
    if (SoundManager *sound = shell_.soundManager())
        sound->Vibrate();
}

void BetPanel::OnHidden()
{
    resetControls();
}

void BetPanel::resetControls()
{
    StopSequence(TapGuardSequence);
    // A hold left running would send an all-in after the bar has gone.
    StopSequence(AllInHoldSequence);
    StopSequence(AllInArmedSequence);
    if (tapsGuarded_ || !flashingButtons_.isEmpty()) {
        tapsGuarded_ = false;
        flashingButtons_.clear();
        emit guardChanged();
    }
    setAllIn(false, false);
    setKeyFocus(QString());
    setTypedAmount(QString());
    // Fold is left out because it is offered on every turn. Extra time is left out too, as it
    // follows its own rule in OpenBetPanelTurn.
    for (ui::Button *b : {btnCall_, btnCheck_, btnRaise_, btnBet_, allInButton_})
        b->SetActive(false);
    // The opposite order to opening: lowering the minimum first keeps it under the maximum. From
    // 200 to 1000, setting the maximum to 1 first would put it below 200.
    sliderRaise_->setMinValue(0.0f);
    sliderRaise_->setMaxValue(1.0f);
    sliderRaise_->setValue(0.0f);
    txtRaiseSlider_->setText(QString());
    txtRaiseValue_->setText(QString());
    txtBetValue_->setText(QString());
    raiseSliderMinusButton_->setInteractable(false);
}

void BetPanel::HideBetPanel()
{
    // The turn timer stops as soon as the player has acted, before any answer from the server.
    if (PokerPlayer *own = host_.GetOwnPlayer())
        own->StopTurnTimerAnimation();
    if (PreBetButtonsPanel *preBet = host_.preBetButtonsPanel())
        preBet->SetActive(false);
    MyExtension::Close(this);
}

// --- the slider and the quick amounts ------------------------------------------------------

void BetPanel::OnRaiseSliderValueChanged()
{
    // While the bar is hidden, slider changes such as those made by resetControls must not write
    // texts or round values.
    if (!activeInHierarchy())
        return;
    const float low = sliderRaise_->minValue();
    const float high = sliderRaise_->maxValue();
    const float value = sliderRaise_->value();
    // Only strictly inside: bounds off the small-blind grid stay reachable.
    if (value > low && value < high)
        sliderRaise_->setValue(MyExtension::RoundTo(value, smallBlindStep()));
    // Read again, because the rounding above may have moved the slider; value still holds the
    // position before it.
    const double amount = MyExtension::floatToDouble(sliderRaise_->value());
    setTypedAmount(QString());
    showBoxAmount(amount);
    RaiseButtonValue(amount + ownBetAmount());
    BetButtonValue(amount);
    // Exact comparison works because the plus and minus handlers clamp to the bound itself, and
    // rounding leaves a value at a bound alone.
    raiseSliderMinusButton_->setInteractable(sliderRaise_->value() != low);
    raiseSliderPlusButton_->setInteractable(sliderRaise_->value() != high);
}

void BetPanel::OnRaiseSliderPlusButtonTap()
{
    // Stops at the upper bound: at 980 with a step of 50 and a maximum of 1000 it goes to 1000,
    // not 1030.
    sliderRaise_->setValue(std::min(sliderRaise_->value() + smallBlindStep(), sliderRaise_->maxValue()));
    OnRaiseSliderValueChanged();
}

void BetPanel::OnRaiseSliderMinusButtonTap()
{
    sliderRaise_->setValue(std::max(sliderRaise_->value() - smallBlindStep(), sliderRaise_->minValue()));
    OnRaiseSliderValueChanged();
}

void BetPanel::setQuickAmount(double amount)
{
    // Only moves the slider, so a quick button sends nothing until Bet or Raise is tapped. The
    // explicit call below refreshes the texts even if the slider was already at that value.
    sliderRaise_->setValue(MyExtension::doubleToFloat(amount));
    OnRaiseSliderValueChanged();
}

void BetPanel::OnX2ButtonTap()
{
    // A multiple of this turn's minimum raise, not of the call or the blind: a minimum of 200
    // gives 400.
    setQuickAmount(minSliderAmount_ * 2);
}

void BetPanel::OnX3ButtonTap()
{
    setQuickAmount(minSliderAmount_ * 3);
}

void BetPanel::OnX5ButtonTap()
{
    setQuickAmount(minSliderAmount_ * 5);
}

void BetPanel::On1By2PotRaiseButtonTap()
{
    // Works from the main pot alone, with no call amount added: a pot of 900 gives 450.
    setQuickAmount(host_.MainPot() * 0.5);
}

void BetPanel::On2By3PotRaiseButtonTap()
{
    setQuickAmount(host_.MainPot() * (2.0 / 3.0));
}

void BetPanel::OnRaiseToPotValueButtonTap()
{
    setQuickAmount(host_.MainPot());
}

void BetPanel::OnRaiseToAllInButtonTap()
{
    // The top of the server's raise range, which is a separate number from the all-in amount that
    // the All In button sends.
    setQuickAmount(maxAmount_);
}

// --- actions ---------------------------------------------------------------------------------

double BetPanel::betOrRaiseAmount() const
{
    // The amount to add, without the chips already bet. It is capped by the player's BuyInAmount:
    // a slider at 1000 with 740 there sends 740. Without an own player there is no cap.
    double amount = MyExtension::floatToDouble(sliderRaise_->value());
    if (const PokerPlayer *own = host_.GetOwnPlayer())
        amount = std::min(amount, own->BuyInAmount());
    return amount;
}

void BetPanel::OnFoldButtonTap()
{
    // All six action buttons make this check, so a tap while the guard is on does nothing. Extra
    // time does not make it.
    if (tapsGuarded_)
        return;
    qCDebug(lcBetting) << "Fold Any";
    sendAction(0, PokerPlayerAction::Fold, false);
}

void BetPanel::OnCheckButtonTap()
{
    if (tapsGuarded_)
        return;
    sendAction(0, PokerPlayerAction::Check, false);
}

void BetPanel::OnCallButtonTap()
{
    if (tapsGuarded_)
        return;
    qCDebug(lcBetting).noquote() << QStringLiteral("SendPlayerAction  CallAmount : ") + QString::number(callAmount_, 'g', 15);
    sendAction(callAmount_, PokerPlayerAction::Call, false);
}

void BetPanel::OnBetButtonTap()
{
    if (tapsGuarded_)
        return;
    sendAction(betOrRaiseAmount(), PokerPlayerAction::Bet, true);
}

void BetPanel::OnRaiseButtonTap()
{
    if (tapsGuarded_)
        return;
    // The same request as a bet; only the label differs.
    sendAction(betOrRaiseAmount(), PokerPlayerAction::Bet, true);
}

void BetPanel::OnAllinButtonTap()
{
    if (tapsGuarded_)
        return;
    // With the hold preference off, a single tap sends at once and nothing is ever armed by it.
    if (!allInNeedsHold() || allInArmed_) {
        sendAllIn();
        return;
    }
    // The first tap arms it; a second within AllInSecondTapSeconds goes.
    setAllIn(true, false);
    StartSequence(disarmAllIn(this), AllInArmedSequence);
}

void BetPanel::AllInPress()
{
    if (tapsGuarded_ || !allInNeedsHold() || !allInButton_->activeInHierarchy())
        return;
    // Keeps the armed flag as it is, so pressing for the second tap does not undo the first.
    setAllIn(allInArmed_, true);
    StartSequence(holdAllIn(this), AllInHoldSequence);
}

void BetPanel::AllInRelease()
{
    // Ignores a release whose press was not accepted, and the one that follows a completed hold,
    // since sendAllIn has already cleared the flag.
    if (!allInHolding_)
        return;
    StopSequence(AllInHoldSequence);
    setAllIn(allInArmed_, false);
}

bool BetPanel::allInNeedsHold() const
{
    // Read afresh on each press and tap, so a changed preference applies without reopening the
    // bar.
    return PreferenceIsOn(shell_.services().preferences, PreferenceKeys::AllInHold);
}

void BetPanel::setAllIn(bool armed, bool holding)
{
    if (armed == allInArmed_ && holding == allInHolding_)
        return;
    allInArmed_ = armed;
    allInHolding_ = holding;
    emit allInChanged();
}

void BetPanel::sendAllIn()
{
    // Cleared before sending, so neither a late release nor another tap finds the all-in still
    // held or armed.
    setAllIn(false, false);
    sendAction(allinAmount_, PokerPlayerAction::Allin, false);
}

timing::Sequence BetPanel::holdAllIn(BetPanel *self)
{
    co_await timing::Seconds(AllInHoldSeconds);
    // Reached only after a full hold, as AllInRelease and resetControls stop the sequence during
    // the wait. It stays the last step because sending hides the bar, and the reset on hiding
    // stops this sequence.
    self->sendAllIn();
}

timing::Sequence BetPanel::disarmAllIn(BetPanel *self)
{
    co_await timing::Seconds(AllInSecondTapSeconds);
    // Passes the holding flag through: a hold begun just before the second tap ran out goes on to
    // its end.
    self->setAllIn(false, self->allInHolding_);
}

void BetPanel::sendAction(double amount, PokerPlayerAction action, bool hasRaised)
{
    if (shell_.SocketGameManager) {
        const bool logged = action != PokerPlayerAction::Check;
        // The answer can arrive after the panel has been destroyed; the callback then finds a null
        // pointer and does nothing.
        QPointer<BetPanel> self(this);
        shell_.SocketGameManager->SendPlayerAction(
            shell_.assetOfGame.SavedLoginData.PlayerId, amount, action, hasRaised,
            [self, logged](const net::Json &args) {
                if (self)
                    self->OnPlayerActionDone(args, logged);
            });
    }
    // Outside the condition, so the bar closes even when there is no socket manager and nothing
    // was sent. The amount was read before this, as the reset on hiding puts the slider back to 0.
    HideBetPanel();
}

void BetPanel::OnPlayerActionDone(const net::Json &args, bool logged)
{
    if (logged)
        qCDebug(lcBetting).noquote() << QStringLiteral("SendPlayerAction  : ") + net::GetPacketString(args);
    const auto answer = net::ReadAnswer<PokerEventResponse<>>(args);
    // Only an unreadable answer is logged as a warning. The host's flag below is cleared for every
    // outcome.
    if (answer.outcome == net::AnswerOutcome::Undecodable)
        qCWarning(lcBetting) << "PlayerAction answer could not be read:" << answer.error;
    // A refusal is not reported: the server's next own tick opens the bar again.
    host_.setShowBetPanelOption(false);
}

// --- extra time --------------------------------------------------------------------------------

void BetPanel::OnMoreTimeButtonTap()
{
    if (!shell_.SocketGameManager)
        return;
    QPointer<BetPanel> self(this);
    shell_.SocketGameManager->ExtraTimer(Constants::Poker::roomId, [self](const net::Json &args) {
        qCDebug(lcBetting).noquote() << QStringLiteral("OnMoreTimeButtonTap  : ") + net::GetPacketString(args);
        if (!self)
            return;
        // Any answer hides the button for now, but only a success records the game. After a
        // refusal the next turn offers it again.
        self->btnMoreTime_->SetActive(false);
        const auto answer = net::ReadAnswer<PokerEventResponse<>>(args);
        if (answer.outcome == net::AnswerOutcome::Success) {
            self->extraTimeUsed_ = true;
            self->extraTimeGameId_ = self->host_.GameId();
        }
    });
}

void BetPanel::EnableExtraTimeButton(double seconds)
{
    // Zero starts no timer and leaves the button as it is.
    if (seconds != 0)
        StartSequence(showExtraTimeLater(this, seconds), ExtraTimeSequence);
}

timing::Sequence BetPanel::showExtraTimeLater(BetPanel *self, double seconds)
{
    co_await timing::Seconds(seconds);
    // Showing the button is not enough: with the flag still set, the next OpenBetPanelTurn in the
    // same game would hide it again.
    self->extraTimeUsed_ = false;
    self->btnMoreTime_->SetActive(true);
}

// --- dump ----------------------------------------------------------------------------------------

void BetPanel::dumpState(nlohmann::ordered_json &out) const
{
    // The base node writes first and ordered_json keeps insertion order, so these amounts follow
    // its fields.
    ui::Node::dumpState(out);
    out["CallAmount"] = callAmount_;
    out["AllinAmount"] = allinAmount_;
    out["minSliderAmount"] = minSliderAmount_;
    out["maxAmount"] = maxAmount_;
}
