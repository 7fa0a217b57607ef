/*
 * Sends chips from the player to another user. A tap on submit checks the three fields, shows the
 * first problem in the panel or sends the request, and the callback hands the answer to onAnswer.
 * That reports the result in the shell's message panel, asks for a fresh profile after a success
 * and closes this panel. The fields are blanked on the next opening.
 */
#include "TransferChipsPanel.h"

#include <QPointer>

#include "AccountLog.h"
#include "CashierTexts.h"
#include "UIManager.h"
#include "net/Answer.h"
#include "net/PokerEventResponse.h"
#include "net/SocketGamemanager.h"
#include "shell/push/BackgroundEventManager.h"

TransferChipsPanel::TransferChipsPanel(UIManager &shell, ui::Node *parent)
    : ui::Node(QStringLiteral("transferChipsPanel"), parent, false),
      shell_(shell),
      inptReceiverId_(new ui::InputField(QStringLiteral("inptReceiverId"), this)),
      inptAmount_(new ui::InputField(QStringLiteral("inptAmount"), this)),
      inptPassword_(new ui::InputField(QStringLiteral("inptPassword"), this)),
      txtMessage_(new ui::Text(QStringLiteral("txtMessage"), this)),
      btnSubmit_(new ui::Button(QStringLiteral("btnSubmit"), this)),
      btnClose_(new ui::Button(QStringLiteral("btnClose"), this))
{
    inptReceiverId_->setPlaceholder(QStringLiteral("Receiver's user name"));
    inptAmount_->setPlaceholder(QStringLiteral("Chips"));
    inptPassword_->setPlaceholder(QStringLiteral("Your password"));
    inptPassword_->setPassword(true);
    btnSubmit_->setCaption(QStringLiteral("TRANSFER"));
    btnClose_->setCaption(QStringLiteral("Close"));
    btnSubmit_->onClick.AddListener([this] { SubmitButtonTap(); });
    btnClose_->onClick.AddListener([this] { ClosePanelBtnTap(false); });
}

// Every opening starts blank, however the panel was last closed, so neither an old password nor an
// old error shows up again.
void TransferChipsPanel::OnShown()
{
    inptReceiverId_->setText(QString());
    inptAmount_->setText(QString());
    inptPassword_->setText(QString());
    txtMessage_->setText(QString());
}

// The argument is the new active state: false closes the panel and true would open it.
void TransferChipsPanel::ClosePanelBtnTap(bool isOpen)
{
    SetActive(isOpen);
}

void TransferChipsPanel::SubmitButtonTap()
{
    double chips = 0.0;
    const QString problem =
        CashierValidation::TransferProblem(inptReceiverId_->text(), inptAmount_->text(), inptPassword_->text(),
                                           shell_.assetOfGame.SavedLoginData.Username, chips);
    // Set before the test on purpose: when all checks pass the text is empty, which wipes the
    // error of an earlier try.
    txtMessage_->setText(problem);
    if (!problem.isEmpty())
        return;
    // Guards the callback against an answer that comes after the panel is gone.
    QPointer<TransferChipsPanel> self(this);
    shell_.DisplayLoader(QString());
    // Sends the number the check parsed, not the typed text: " 25 " goes out as 25.
    shell_.SocketGameManager->TransferChips(inptReceiverId_->text(), chips, inptPassword_->text(),
                                            [self](const net::Json &args) {
                                                if (self)
                                                    self->onAnswer(args);
                                            });
}

void TransferChipsPanel::onAnswer(const net::Json &args)
{
    // First, so that the loader goes away whatever the answer turns out to be.
    shell_.HideLoader();
    const auto answer = net::ReadAnswer<PokerEventResponse<>>(args);
    if (answer.outcome == net::AnswerOutcome::Undecodable) {
        qCWarning(lcAccount) << "transfer answer could not be decoded:" << answer.error;
        shell_.DisplayMessagePanel(net::SomethingWentWrong);
    } else {
        // The balance has changed only after a success. The manager may be null, and then the
        // refresh is skipped.
        if (answer.outcome == net::AnswerOutcome::Success && shell_.backgroundEventManager())
            shell_.backgroundEventManager()->GetProfileEventCall();
        // Shared by success and refusal, as both carry the server's message.
        shell_.DisplayMessagePanel(answer.envelope.message);
    }
    // Closes after a failure too, so another try means filling in the form again.
    ClosePanelBtnTap(false);
}
