/*
 * Holds the five boxes by which a player chooses an action or a sit-out ahead of time. A change by
 * the player sends a request whose answer is only logged, since the server keeps the choice. Code
 * sets the boxes with setIsOn, which does not reach those listeners and so sends nothing.
 * ClearSitOuts is the exception: it sends its own requests and puts a box back on when the answer
 * is not a success.
 */
#include "PreBetButtonsPanel.h"

#include "PanelsLog.h"
#include "table/screen/TableHost.h"
#include "table/records/TableStateRecords.h"
#include "UIManager.h"
#include "net/Answer.h"
#include "net/Packet.h"
#include "net/PokerEventResponse.h"
#include "net/SocketGamemanager.h"

#include <QPointer>

PreBetButtonsPanel::PreBetButtonsPanel(table::TableHost &host, UIManager &shell, ui::Node *parent)
    : ui::Node(QStringLiteral("PreBetButtonsPanel"), parent, false),
      host_(host),
      shell_(shell),
      toggleFoldToAnyBet_(new ui::Toggle(QStringLiteral("toggleFoldToAnyBet"), this)),
      toggleSitOutNextHand_(new ui::Toggle(QStringLiteral("toggleSitOutNextHand"), this)),
      toggleSitOutNextBigBlind_(new ui::Toggle(QStringLiteral("toggleSitOutNextBigBlind"), this)),
      toggleCheck_(new ui::Toggle(QStringLiteral("toggleCheck"), this)),
      toggleCallAny_(new ui::Toggle(QStringLiteral("toggleCallAny"), this))
{
    // Bound once, here: only the player's changes reach these.
    toggleCheck_->onValueChanged.AddListener([this](bool) { OnPresetCheckButtonTap(); });
    toggleCallAny_->onValueChanged.AddListener([this](bool) { OnPresetCallButtonTap(); });
    toggleFoldToAnyBet_->onValueChanged.AddListener([this](bool) { OnPresetFoldButtonTap(); });
    toggleSitOutNextHand_->onValueChanged.AddListener([this](bool) { OnSitOutNextHandButtonTap(); });
    toggleSitOutNextBigBlind_->onValueChanged.AddListener([this](bool) { OnSitOutNextBigBlind(); });
}

// The toggle already has its new state when this runs: on sends the option, off sends the one that
// removes it.
void PreBetButtonsPanel::OnPresetCheckButtonTap()
{
    DefaultActionEventCall(toggleCheck_->isOn() ? OptionCheck : OptionRemoveCheck);
}

void PreBetButtonsPanel::OnPresetCallButtonTap()
{
    DefaultActionEventCall(toggleCallAny_->isOn() ? OptionCall : OptionRemoveCall);
}

void PreBetButtonsPanel::OnPresetFoldButtonTap()
{
    DefaultActionEventCall(toggleFoldToAnyBet_->isOn() ? OptionFold : OptionRemoveFold);
}

// Shared by check, call and fold. Nothing here unticks the other two boxes, and without a socket
// manager nothing is sent.
void PreBetButtonsPanel::DefaultActionEventCall(const QString &key)
{
    if (!shell_.SocketGameManager)
        return;
    shell_.SocketGameManager->DefaultActionSelection(roomId(), key, logAnswer("DefaultActionSelection response: "));
}

// One request serves both ways here: the new state goes along as a flag.
void PreBetButtonsPanel::OnSitOutNextHandButtonTap()
{
    if (!shell_.SocketGameManager)
        return;
    shell_.SocketGameManager->SitOutNextHand(roomId(), toggleSitOutNextHand_->isOn(),
                                             logAnswer("OnSitOutNextHandButtonTap(): "));
}

void PreBetButtonsPanel::OnSitOutNextBigBlind()
{
    if (!shell_.SocketGameManager)
        return;
    shell_.SocketGameManager->SitOutNextBigBlind(roomId(), toggleSitOutNextBigBlind_->isOn(),
                                                 logAnswer("OnSitOutNextBigBlind(): "));
}

// Overwrites all five boxes, including one the player has just changed, without sending anything
// back.
void PreBetButtonsPanel::SetPrebetOptions(const DefaultButtons &defaultButtons)
{
    toggleFoldToAnyBet_->setIsOn(defaultButtons.isFold);
    toggleCheck_->setIsOn(defaultButtons.isCheck);
    toggleCallAny_->setIsOn(defaultButtons.isCall);
    toggleSitOutNextHand_->setIsOn(defaultButtons.sitOutNextHand);
    toggleSitOutNextBigBlind_->setIsOn(defaultButtons.sitOutNextBigBlind);
}

// Clears the three actions and leaves the sit-outs; ResetAllToggles clears both kinds. Neither
// tells the server.
void PreBetButtonsPanel::ResetToggles()
{
    toggleCheck_->setIsOn(false);
    toggleCallAny_->setIsOn(false);
    toggleFoldToAnyBet_->setIsOn(false);
}

void PreBetButtonsPanel::ResetAllToggles()
{
    ResetToggles();
    toggleSitOutNextHand_->setIsOn(false);
    toggleSitOutNextBigBlind_->setIsOn(false);
}

void PreBetButtonsPanel::ClearSitOuts()
{
    if (toggleSitOutNextHand_->isOn()) {
        // Off at once, before the answer; sitOutClearedAnswer puts it back if needed. The test
        // above keeps a box that is already off from sending a request.
        toggleSitOutNextHand_->setIsOn(false);
        if (shell_.SocketGameManager)
            shell_.SocketGameManager->SitOutNextHand(roomId(), false,
                                                     sitOutClearedAnswer("SitOutNextHand", toggleSitOutNextHand_));
    }
    if (toggleSitOutNextBigBlind_->isOn()) {
        toggleSitOutNextBigBlind_->setIsOn(false);
        if (shell_.SocketGameManager)
            shell_.SocketGameManager->SitOutNextBigBlind(
                roomId(), false, sitOutClearedAnswer("SitOutNextBigBlind", toggleSitOutNextBigBlind_));
    }
}

// The handler holds the box by a guarded pointer and does not hold the panel, so it may run after
// both are gone. request is kept as a bare pointer, so it must be a string literal or live as
// long.
net::PacketHandler PreBetButtonsPanel::sitOutClearedAnswer(const char *request, ui::Toggle *box)
{
    QPointer<ui::Toggle> guard(box);
    return [request, guard](const net::Json &args) {
        const auto answer = net::ReadAnswer<PokerEventResponse<>>(args);
        if (answer.outcome == net::AnswerOutcome::Success) {
            qCDebug(lcTablePanels).noquote() << request << "cleared:" << net::GetPacketString(args);
            return;
        }
        // Refused or unreadable: the server still holds the sit-out.
        qCWarning(lcTablePanels).noquote() << request << "not cleared, the box shows it on again:"
                                           << net::GetPacketString(args);
        if (guard)
            guard->setIsOn(true);
    };
}

QString PreBetButtonsPanel::roomId() const
{
    return host_.currentRoomData().roomId;
}

// As in sitOutClearedAnswer, prefix must outlive the handler; the callers pass literals.
net::PacketHandler PreBetButtonsPanel::logAnswer(const char *prefix)
{
    // The server holds the choice: a refusal changes nothing here.
    return [prefix](const net::Json &args) {
        qCDebug(lcTablePanels).noquote() << QString::fromLatin1(prefix) + net::GetPacketString(args);
    };
}
