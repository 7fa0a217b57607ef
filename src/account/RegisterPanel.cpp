/*
 * Runs the registration form: it validates the inputs, sends them and acts on the server's answer.
 * A tap goes through OnRegisterButtonTap, which either ends in showError or raises the loader and
 * sends the request; onAnswer then takes the loader down. The message text and errorField_
 * describe the same problem, so they are set and cleared together. A message leaves on the next
 * edit or when the "ClearError" sequence runs out, whichever comes first.
 */
#include "RegisterPanel.h"

#include <QPointer>

#include "AccountLog.h"
#include "AccountMessages.h"
#include "AccountValidation.h"
#include "LoginPanel.h"
#include "LoginRegisterPanel.h"
#include "UIManager.h"
#include "net/Answer.h"
#include "net/PokerEventResponse.h"
#include "net/SocketGamemanager.h"
#include "shell/format/MyExtension.h"

RegisterPanel::RegisterPanel(UIManager &shell, LoginRegisterPanel &container)
    : ui::Node(QStringLiteral("RegisterScreen"), &container, false),
      shell_(shell),
      container_(container),
      inputFieldName_(new ui::InputField(QStringLiteral("inputFieldName"), this)),
      inputFieldUsername_(new ui::InputField(QStringLiteral("inputFieldUsername"), this)),
      inputFieldPassword_(new ui::InputField(QStringLiteral("inputFieldPassword"), this)),
      inputFieldPhone_(new ui::InputField(QStringLiteral("inputFieldPhone"), this)),
      inputFieldEmail_(new ui::InputField(QStringLiteral("inputFieldEmail"), this)),
      inputFieldConfirmPassword_(new ui::InputField(QStringLiteral("inputFieldConfirmPassword"), this)),
      TxtError_(new ui::Text(QStringLiteral("TxtError"), this)),
      btnRegister_(new ui::Button(QStringLiteral("btnRegister"), this)),
      btnBack_(new ui::Button(QStringLiteral("btnBack"), this))
{
    inputFieldName_->setPlaceholder(QStringLiteral("Your name"));
    inputFieldUsername_->setPlaceholder(QStringLiteral("Choose a username"));
    inputFieldPhone_->setPlaceholder(QStringLiteral("Mobile number"));
    inputFieldEmail_->setPlaceholder(QStringLiteral("name@example.com"));
    inputFieldPassword_->setPlaceholder(QStringLiteral("At least 6 characters"));
    inputFieldPassword_->setPassword(true);
    inputFieldConfirmPassword_->setPlaceholder(QStringLiteral("Repeat the password"));
    inputFieldConfirmPassword_->setPassword(true);
    btnRegister_->setCaption(QStringLiteral("REGISTER"));
    btnBack_->setCaption(QStringLiteral("Back to login"));

    // Added before the shared listener below, which this input also gets, so a change to the user
    // name both lowercases it and clears the message.
    inputFieldUsername_->onValueChanged.AddListener([this](const QString &) { LowerCapsFunction(); });
    // An edit takes the message away (it also goes by itself, ErrorDisplaySeconds later).
    for (ui::InputField *input : {inputFieldName_, inputFieldUsername_, inputFieldPassword_, inputFieldPhone_,
                                  inputFieldEmail_, inputFieldConfirmPassword_})
        input->onValueChanged.AddListener([this](const QString &) {
            // Stops the pending clear along with the message it belongs to; left running, it could
            // wipe a newer message too early.
            StopSequence("ClearError");
            TxtError_->setText(QString());
            setErrorField(QString());
        });
    btnRegister_->onClick.AddListener([this] { OnRegisterButtonTap(); });
    btnBack_->onClick.AddListener([this] { container_.OnCommonCancelButtonTap(); });
}

void RegisterPanel::OnShown()
{
    setScale(1.0);
    inputFieldName_->setText(QString());
    inputFieldUsername_->setText(QString());
    inputFieldEmail_->setText(QString());
    inputFieldPassword_->setText(QString());
    inputFieldConfirmPassword_->setText(QString());
    TxtError_->setText(QString());
    setErrorField(QString());
}

// The signal goes out only on a real change, and after the field is stored, so whoever reacts to
// it reads the new value. Clearing an already empty field stays silent, which matters because the
// edit listener calls this on each change.
void RegisterPanel::setErrorField(const QString &field)
{
    if (errorField_ == field)
        return;
    errorField_ = field;
    emit errorFieldChanged();
}

void RegisterPanel::LowerCapsFunction()
{
    // Lowercasing is stable: "ABC1" becomes "abc1", and a second pass gives "abc1" again, so
    // running this from the input's own change listener settles at once.
    inputFieldUsername_->setText(inputFieldUsername_->text().toLower());
}

void RegisterPanel::OnRegisterButtonTap()
{
    // The connection is checked before the inputs, so without one the form is not validated and no
    // field is marked.
    if (!shell_.SocketGameManager->HasInternetConnection())
        return;
    // An empty string means that the inputs passed; otherwise the text is one message, which
    // showError also uses to find the input at fault.
    const QString error = AccountValidation::RegisterError(
        inputFieldName_->text(), inputFieldUsername_->text(), inputFieldPhone_->text(), inputFieldEmail_->text(),
        inputFieldPassword_->text(), inputFieldConfirmPassword_->text());
    if (!error.isEmpty()) {
        showError(error);
        return;
    }
    TxtError_->setText(QString());
    // The loader stays up until onAnswer hides it, so it is raised only once validation has
    // passed.
    shell_.DisplayLoader(QString());
    // The answer can arrive after this panel is destroyed. QPointer turns null then, and the
    // callback does nothing; a captured `this` would dangle.
    QPointer<RegisterPanel> self(this);
    // The user name is lowercased again for sending, so the request does not depend on the
    // listener having run.
    shell_.SocketGameManager->RegisterPlayer(inputFieldName_->text(), inputFieldUsername_->text().toLower(),
                                             inputFieldPassword_->text(), inputFieldEmail_->text(),
                                             inputFieldPhone_->text(), [self](const net::Json &args) {
                                                 if (self)
                                                     self->onAnswer(args);
                                             });
}

// Finds the input by comparing the message text with the known ones, so a reworded message must
// come from the same constants on both sides. MobileInvalid, for example, gives "inputFieldPhone".
// A message that matches none is still shown, with errorField empty.
void RegisterPanel::showError(const QString &message)
{
    using M = Constants::Messages::Register;
    // Several messages may point to one input, but each text should be distinct: the loop does not
    // stop at a match, so with equal texts the last row would win.
    const std::pair<QString, ui::InputField *> fields[] = {
        {M::NameEmpty, inputFieldName_},          {M::UsernameEmpty, inputFieldUsername_},
        {M::MobileEmpty, inputFieldPhone_},       {M::MobileInvalid, inputFieldPhone_},
        {M::EmailInvalid, inputFieldEmail_},      {M::PasswordEmpty, inputFieldPassword_},
        {M::PasswordTooShort, inputFieldPassword_}, {M::ConfirmPasswordEmpty, inputFieldConfirmPassword_},
        {M::PasswordNotMatched, inputFieldConfirmPassword_}};
    QString field;
    for (const auto &[text, input] : fields)
        if (text == message)
            field = input->objectName();
    TxtError_->setText(message);
    setErrorField(field);
    StartSequence(clearErrorLater(), "ClearError");
}

// The wait is a suspended coroutine, not a blocked thread; StopSequence("ClearError") ends it
// before the two clears below run.
timing::Sequence RegisterPanel::clearErrorLater()
{
    co_await timing::Seconds(Constants::Messages::ErrorDisplaySeconds);
    TxtError_->setText(QString());
    setErrorField(QString());
}

void RegisterPanel::onAnswer(const net::Json &args)
{
    // Comes before the outcome is known, so none of the three cases can leave the loader up.
    shell_.HideLoader();
    const auto answer = net::ReadAnswer<PokerEventResponse<>>(args);
    switch (answer.outcome) {
    case net::AnswerOutcome::Success:
        qCDebug(lcAccount) << "registration accepted; the player logs in by hand";
        MyExtension::Open(container_.LoginScreen());
        // Closing does not empty the inputs, as this class does that in OnShown; the user name can
        // therefore still be read for ShowRegistered below.
        MyExtension::Close(this);
        shell_.HidePopup();
        // Shown after the login screen filled itself from the saved login.
        container_.LoginScreen()->ShowRegistered(inputFieldUsername_->text());
        return;
    case net::AnswerOutcome::Failure:
        // The form stays open with its inputs filled, so the player can correct them and try
        // again.
        shell_.DisplayMessagePanel(answer.envelope.message);
        return;
    case net::AnswerOutcome::Undecodable:
        qCWarning(lcAccount) << "registration answer could not be decoded:" << answer.error;
        // With no readable envelope there is no server message to rely on, so a fixed text is
        // shown and the decoding error goes to the log.
        shell_.DisplayMessagePanel(net::SomethingWentWrong);
        return;
    }
}
