/*
 * Lets the player pick an amount of chips and sends it as a seat request or a top-up. Either
 * opening method checks the bounds, fills the controls, shows the panel and then runs the slider
 * handler, which puts the chosen amount in selectedBuyinAmount_. Confirm closes the panel first
 * and sends that member, not the slider value, since hiding resets the controls. isRebuyIn_, set
 * by the opening, decides which request goes out. The answers may come after the panel is gone, so
 * their handlers hold guarded pointers.
 */
#include "BuyinPanel.h"

#include <QPointer>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "PanelsLog.h"
#include "PreBetButtonsPanel.h"
#include "table/screen/TableHost.h"
#include "UIManager.h"
#include "net/Answer.h"
#include "net/Packet.h"
#include "net/PokerEventResponse.h"
#include "net/SocketGamemanager.h"
#include "shell/format/MyExtension.h"
#include "shell/vocab/Constants.h"
#include "ui/DumpValue.h"

namespace {
QString chipsText(double amount)
{
    return MyExtension::ConvertToCommaSeparatedValue(amount);
}
} // namespace

BuyinPanel::BuyinPanel(table::TableHost &host, UIManager &shell, ui::Node *parent)
    : ui::Node(QStringLiteral("BuyinPanel"), parent, false),
      host_(host),
      shell_(shell),
      txtTotalChips_(new ui::Text(QStringLiteral("txtTotalChips"), this)),
      txtSliderSelectedChips_(new ui::Text(QStringLiteral("txtSliderSelectedChips"), this)),
      buyinSlider_(new ui::Slider(QStringLiteral("buyinSlider"), this)),
      btnSelectBuyin_(new ui::Button(QStringLiteral("btnSelectBuyin"), this)),
      txtMinBuyin_(new ui::Text(QStringLiteral("txtMinBuyin"), this)),
      txtMaxBuyin_(new ui::Text(QStringLiteral("txtMaxBuyin"), this)),
      toggleBuyin_(new ui::Toggle(QStringLiteral("toggleBuyin"), this)),
      btnPlusBuyin_(new ui::Button(QStringLiteral("btnPlusBuyin"), this)),
      btnMinusBuyin_(new ui::Button(QStringLiteral("btnMinusBuyin"), this)),
      btnClose_(new ui::Button(QStringLiteral("btnClose"), this))
{
    btnSelectBuyin_->setCaption(QStringLiteral("Confirm"));
    btnPlusBuyin_->setCaption(QStringLiteral("+"));
    btnMinusBuyin_->setCaption(QStringLiteral("-"));
    // Bound once, here.
    buyinSlider_->onValueChanged.AddListener([this](float) { OnBuyinSliderValueChanged(); });
    btnPlusBuyin_->onClick.AddListener([this] { OnPlusBuyinButtonTap(); });
    btnMinusBuyin_->onClick.AddListener([this] { OnMinusBuyinButtonTap(); });
    btnSelectBuyin_->onClick.AddListener([this] { OnSelectBuyinButtonTap(); });
    btnClose_->onClick.AddListener([this] { OnCloseButtonTap(); });
    resetControls();
}

// The amount setters return on an equal value; the three amounts share one signal, so a listener
// cannot tell from it which one changed.
void BuyinPanel::setMinBuyinAmount(double amount)
{
    if (minBuyinAmount_ == amount)
        return;
    minBuyinAmount_ = amount;
    emit amountsChanged();
}

void BuyinPanel::setLastBuyinAmount(double amount)
{
    if (lastBuyinAmount_ == amount)
        return;
    lastBuyinAmount_ = amount;
    emit amountsChanged();
}

void BuyinPanel::setSelectedBuyinAmount(double amount)
{
    if (selectedBuyinAmount_ == amount)
        return;
    selectedBuyinAmount_ = amount;
    emit amountsChanged();
}

void BuyinPanel::setRebuyIn(bool rebuy)
{
    if (isRebuyIn_ == rebuy)
        return;
    isRebuyIn_ = rebuy;
    emit isRebuyInChanged();
}

// With 40 and 200 the panel opens; 0 and 200, or 200 and 40, only bring up the refusal, and the
// values of the previous opening stay.
void BuyinPanel::OpenBuyinPanel(double minBuyin, double maxBuyin, const QString &gameLimit, std::int32_t seatIndex)
{
    Q_UNUSED(gameLimit)
    qCDebug(lcTablePanels).noquote() << QStringLiteral("minBuyin: ") + QString::number(minBuyin);
    qCDebug(lcTablePanels).noquote() << QStringLiteral("maxBuyin: ") + QString::number(maxBuyin);
    // Written so that a not-a-number bound fails too.
    if (!(maxBuyin >= minBuyin && maxBuyin > 0 && minBuyin > 0)) {
        shell_.DisplayMessagePanel(BuyinRefusedText);
        return;
    }
    setMinBuyinAmount(minBuyin);
    setRebuyIn(false);
    fill(chipsText(shell_.assetOfGame.SavedLoginData.chips), minBuyin, maxBuyin);
    MyExtension::Open(this);
    // fill ran while the panel was hidden, when the slider handler returns at once, so the amount
    // and its label are set here.
    OnBuyinSliderValueChanged();
    // Kept until Confirm, when sendJoinRoom sends it.
    SelectedSeatIndex(seatIndex);
}

// The total shown is the chips passed in, not those of the saved login. MinBuyinAmount and the
// seat index stay as the last buy-in left them, as this request uses neither.
void BuyinPanel::OpenReBuyinPanel(double minBuyin, double maxBuyin, double playerChips)
{
    // A minimum of exactly 0 is accepted here: a seat may be topped up from nothing.
    if (!(maxBuyin >= minBuyin && maxBuyin > 0 && minBuyin >= 0)) {
        shell_.DisplayMessagePanel(RebuyRefusedText);
        return;
    }
    setRebuyIn(true);
    fill(chipsText(playerChips), minBuyin, maxBuyin);
    MyExtension::Open(this);
    OnBuyinSliderValueChanged();
}

void BuyinPanel::fill(const QString &totalChips, double minBuyin, double maxBuyin)
{
    txtTotalChips_->setText(TotalChipsPrefix + totalChips);
    txtMinBuyin_->setText(MinPrefix + chipsText(minBuyin));
    txtMaxBuyin_->setText(MaxPrefix + chipsText(maxBuyin));
    // The upper bound first: the slider clamps its value to each new bound.
    buyinSlider_->setMaxValue(MyExtension::doubleToFloat(maxBuyin));
    // After a reset the range is 0 to 1: a minimum of 40 set first would lie above the maximum.
    buyinSlider_->setMinValue(MyExtension::doubleToFloat(minBuyin));
    buyinSlider_->setValue(MyExtension::doubleToFloat(minBuyin));
}

float BuyinPanel::smallBlindStep() const
{
    return MyExtension::doubleToFloat(host_.currentRoomData().smallBlind);
}

// With bounds 45 and 200 and a small blind of 10, a value of 63 moves to a multiple of 10 while 45
// and 200 stay as they are.
void BuyinPanel::OnBuyinSliderValueChanged()
{
    // Changes made while hidden, such as resetControls on closing, must not overwrite
    // selectedBuyinAmount_, which Confirm still needs.
    if (!activeInHierarchy())
        return;
    const float value = buyinSlider_->value();
    // Only strictly inside: a minimum or maximum off the small-blind grid
    // stays selectable exactly. The slider holds a snap past a bound at it.
    if (value > buyinSlider_->minValue() && value < buyinSlider_->maxValue())
        buyinSlider_->setValue(MyExtension::RoundTo(value, smallBlindStep()));
    // Read again after the snap, so the label and the stored amount show what the slider really
    // holds.
    txtSliderSelectedChips_->setText(MyExtension::ConvertToCommaSeparatedValue(buyinSlider_->value()));
    setSelectedBuyinAmount(MyExtension::floatToDouble(buyinSlider_->value()));
}

void BuyinPanel::OnPlusBuyinButtonTap()
{
    // From 200 with a step of 10 and a maximum of 205 this gives 205, which the handler leaves
    // unsnapped because it is the bound.
    buyinSlider_->setValue(std::min(buyinSlider_->value() + smallBlindStep(), buyinSlider_->maxValue()));
    OnBuyinSliderValueChanged();
}

void BuyinPanel::OnMinusBuyinButtonTap()
{
    // The slider itself holds the lower bound: 50 less 10 with a minimum of 45 ends at 45.
    buyinSlider_->setValue(buyinSlider_->value() - smallBlindStep());
    OnBuyinSliderValueChanged();
}

void BuyinPanel::OnSelectBuyinButtonTap()
{
    // Closing resets the slider but not the selected amount or the toggle, so both can still be
    // read below.
    MyExtension::Close(this);
    setLastBuyinAmount(selectedBuyinAmount_);
    shell_.DisplayLoader(QString());
    if (isRebuyIn_)
        sendPlayerAddChips();
    else
        sendJoinRoom();
}

// Leaves the saved chips alone and does not call the host; a success without a message shows
// nothing.
void BuyinPanel::sendPlayerAddChips()
{
    if (!shell_.SocketGameManager)
        return;
    QPointer<BuyinPanel> self(this);
    QPointer<UIManager> shell(&shell_);
    shell_.SocketGameManager->PlayerAddChips(selectedBuyinAmount_, [self, shell](const net::Json &args) {
        qCDebug(lcTablePanels).noquote() << QStringLiteral("OnPlayerAddChipsDone  : ") + net::GetPacketString(args);
        // The loader goes even when the table screen went meanwhile.
        if (shell)
            shell->HideLoader();
        if (!self)
            return;
        const auto answer = net::ReadAnswer<PokerEventResponse<>>(args);
        if (answer.outcome == net::AnswerOutcome::Undecodable) {
            qCWarning(lcTablePanels) << "PlayerAddChips answer could not be read:" << answer.error;
            self->shell_.DisplayMessagePanel(net::SomethingWentWrong);
            return;
        }
        // The server's word is shown whatever the status.
        if (!answer.envelope.message.isEmpty())
            self->shell_.DisplayMessagePanel(answer.envelope.message);
    });
}

// OnSelectBuyinButtonTap has just stored the last amount, so with the toggle on and 200 chosen
// autoBuyin is 200 and the flag sent is true; with it off they are 0 and false.
void BuyinPanel::sendJoinRoom()
{
    if (!shell_.SocketGameManager)
        return;
    // The auto-buy-in amount stays on the client: the request has no field for it.
    const double autoBuyin = toggleBuyin_->isOn() ? lastBuyinAmount_ : 0.0;
    // Copied for the answer: the panel may be opened again and the member changed before it
    // arrives.
    const double amount = selectedBuyinAmount_;
    QPointer<BuyinPanel> self(this);
    QPointer<UIManager> shellAlive(&shell_);
    shell_.SocketGameManager->JoinRoom(
        Constants::Poker::TableId, amount, selectedSeatIndex_, autoBuyin > 0.0, GameType::cash,
        [self, shellAlive, amount](const net::Json &args) {
            qCDebug(lcTablePanels).noquote() << QStringLiteral("OnJoinRoomDone  : ") + net::GetPacketString(args);
            // The loader goes even when the table screen went meanwhile.
            if (shellAlive)
                shellAlive->HideLoader();
            if (!self)
                return;
            UIManager &shell = self->shell_;
            const auto answer = net::ReadAnswer<PokerEventResponse<>>(args);
            const bool success = answer.outcome == net::AnswerOutcome::Success;
            if (success) {
                // Exactly the amount that was sent, whatever the slider shows now.
                shell.assetOfGame.SavedLoginData.chips -= amount;
                // A newly taken seat starts with no sit-out chosen. setIsOn does not reach the
                // boxes' listeners, so no request goes out.
                if (PreBetButtonsPanel *preBet = self->host_.preBetButtonsPanel()) {
                    preBet->toggleSitOutNextBigBlind()->setIsOn(false);
                    preBet->toggleSitOutNextHand()->setIsOn(false);
                }
            } else if (answer.outcome == net::AnswerOutcome::Failure) {
                shell.DisplayMessagePanel(answer.envelope.message);
            } else {
                qCWarning(lcTablePanels) << "JoinRoom answer could not be read:" << answer.error;
                shell.DisplayMessagePanel(net::SomethingWentWrong);
            }
            // Called for a refusal and an unreadable answer too, with false.
            self->host_.SetHasJoin(success);
        });
}

void BuyinPanel::OnCloseButtonTap()
{
    MyExtension::Close(this);
}

void BuyinPanel::OnHidden()
{
    resetControls();
}

void BuyinPanel::resetControls()
{
    // Minimum first here, the reverse of fill: from a range of 40 to 200, a maximum of 1 set first
    // would fall below the minimum.
    buyinSlider_->setMinValue(0.0f);
    buyinSlider_->setMaxValue(1.0f);
    buyinSlider_->setValue(0.0f);
    txtTotalChips_->setText(TotalChipsPrefix);
    txtMinBuyin_->setText(MinPrefix + u' ');
    txtMaxBuyin_->setText(MaxPrefix + u' ');
    txtSliderSelectedChips_->setText(QString());
}

void BuyinPanel::dumpState(nlohmann::ordered_json &out) const
{
    ui::Node::dumpState(out);
    out["isRebuyIn"] = isRebuyIn_;
    out["MinBuyinAmount"] = minBuyinAmount_;
    out["selectedSeatIndex"] = selectedSeatIndex_;
    out["LastBuyinAmount"] = lastBuyinAmount_;
    out["selectedBuyinAmount"] = selectedBuyinAmount_;
}
