/*
 * Requests a password recovery for a typed e-mail address. A malformed address is reported in the
 * panel for a short time, and a valid one is sent to the server. The answer's message is shown by
 * the shell, and a success also forgets the saved password and leads back through the container,
 * just as the back button does.
 */
#include "forgetPasswordPanel.h"

#include <QPointer>

#include "AccountLog.h"
#include "AccountMessages.h"
#include "AccountValidation.h"
#include "LoginRegisterPanel.h"
#include "UIManager.h"
#include "net/Answer.h"
#include "net/PokerEventResponse.h"
#include "net/SocketGamemanager.h"

forgetPasswordPanel::forgetPasswordPanel(UIManager &shell, LoginRegisterPanel &container)
    : ui::Node(QStringLiteral("Forgotpassword"), &container, false),
      shell_(shell),
      container_(container),
      ValidEmail_(new ui::InputField(QStringLiteral("ValidEmail"), this)),
      ErrorText_(new ui::Text(QStringLiteral("ErrorText"), this)),
      btnSubmit_(new ui::Button(QStringLiteral("btnSubmit"), this)),
      btnBack_(new ui::Button(QStringLiteral("btnBack"), this))
{
    ValidEmail_->setPlaceholder(QStringLiteral("name@example.com"));
    btnSubmit_->setCaption(QStringLiteral("SEND"));
    btnBack_->setCaption(QStringLiteral("Back to login"));
    btnSubmit_->onClick.AddListener([this] { OnSubmitButtonTap(); });
    btnBack_->onClick.AddListener([this] { container_.OnCommonCancelButtonTap(); });
}

void forgetPasswordPanel::OnSubmitButtonTap()
{
    if (!shell_.SocketGameManager->HasInternetConnection())
        return;
    // Works on the text as typed, without trimming, and the same text is sent below.
    if (!AccountValidation::IsEmail(ValidEmail_->text())) {
        ErrorText_->setText(Constants::Messages::Register::EmailInvalid);
        StartSequence(clearErrorLater(), "ClearError");
        return;
    }
    // Removes an error still showing from an earlier try, without waiting for its timer.
    ErrorText_->setText(QString());
    // The panel may be destroyed before the answer comes; the QPointer then turns the callback
    // into a no-op.
    QPointer<forgetPasswordPanel> self(this);
    shell_.SocketGameManager->GetplayerForgotPassword(ValidEmail_->text(), [self](const net::Json &args) {
        if (self)
            self->onAnswer(args);
    });
}

// Suspends for ErrorDisplaySeconds and then blanks the error line, whatever text it holds by that
// time.
timing::Sequence forgetPasswordPanel::clearErrorLater()
{
    co_await timing::Seconds(Constants::Messages::ErrorDisplaySeconds);
    ErrorText_->setText(QString());
}

void forgetPasswordPanel::onAnswer(const net::Json &args)
{
    shell_.HideLoader();
    const auto answer = net::ReadAnswer<PokerEventResponse<>>(args);
    if (answer.outcome == net::AnswerOutcome::Undecodable) {
        qCWarning(lcAccount) << "password recovery answer could not be decoded:" << answer.error;
        shell_.DisplayMessagePanel(net::SomethingWentWrong);
        // An undecodable answer has no message to show, so it ends here and the typed address
        // stays for another try.
        return;
    }
    shell_.DisplayMessagePanel(answer.envelope.message);
    // After a refusal the panel stays open with the address still in the field, so it can be
    // corrected and sent again.
    if (answer.outcome != net::AnswerOutcome::Success)
        return;
    // Drops only the password; the other saved login data is left as it is.
    shell_.assetOfGame.SavedLoginData.password.clear();
    ValidEmail_->setText(QString());
    // Last, once the field is empty, so the next visit does not start with the old address.
    container_.OnCommonCancelButtonTap();
}
