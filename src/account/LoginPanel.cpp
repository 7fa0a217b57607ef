/*
 * Runs the login form: it fills the fields from the saved login, checks them locally, sends the
 * request and acts on the answer. A tap goes through LoginButtonTap to the socket manager, and the
 * reply comes back to onLoginAnswer, which starts the session, asks the player to choose, or shows
 * a message. The saved login lives in the shell and is shared: resetData reads it when the screen
 * is shown, and applyLogin rewrites it after a success. Popups and the loader also belong to the
 * shell, so each path has to hide what it raised.
 */
#include "LoginPanel.h"

#include <QPointer>
#include <QUrl>

#include "AccountLog.h"
#include "AccountMessages.h"
#include "AccountValidation.h"
#include "LoginRegisterPanel.h"
#include "PlayerLoginResponse.h"
#include "UIManager.h"
#include "net/Answer.h"
#include "net/PokerEventResponse.h"
#include "net/SocketGamemanager.h"
#include "shell/format/MyExtension.h"
#include "shell/persistence/SaveLoad.h"
#include "shell/platform/Device.h"
#include "RegisterPanel.h"
#include "SessionRecovery.h"
#include "forgetPasswordPanel.h"

using Messages = Constants::Messages::Login;

LoginPanel::LoginPanel(UIManager &shell, LoginRegisterPanel &container)
    : ui::Node(QStringLiteral("LoginScreen"), &container, false),
      shell_(shell),
      container_(container),
      LoginUsername_(new ui::InputField(QStringLiteral("LoginUsername"), this)),
      LoginPassword_(new ui::InputField(QStringLiteral("LoginPassword"), this)),
      txtMessage_(new ui::Text(QStringLiteral("txtMessage"), this)),
      RememberMe_(new ui::Toggle(QStringLiteral("RememberMe"), this)),
      btnLogin_(new ui::Button(QStringLiteral("btnLogin"), this)),
      btnRegister_(new ui::Button(QStringLiteral("btnRegister"), this)),
      btnForgotPassword_(new ui::Button(QStringLiteral("btnForgotPassword"), this)),
      txtNotice_(new ui::Text(QStringLiteral("txtNotice"), this)),
      txtRememberNote_(new ui::Text(QStringLiteral("txtRememberNote"), this))
{
    LoginUsername_->setPlaceholder(QStringLiteral("Enter your username"));
    LoginPassword_->setPlaceholder(QStringLiteral("Enter your password"));
    LoginPassword_->setPassword(true);
    btnLogin_->setCaption(QStringLiteral("LOGIN"));
    btnRegister_->setCaption(QStringLiteral("Create an account"));
    btnForgotPassword_->setCaption(QStringLiteral("Forgot password?"));

    // The handler writes back into the field that raised the change. Lowering text that is already
    // lower alters nothing, so "Ann" becomes "ann" and a second pass leaves it alone.
    LoginUsername_->onValueChanged.AddListener([this](const QString &) { LowerCapsFunction(); });
    // A message stays until the player edits or tries again.
    for (ui::InputField *input : {LoginUsername_, LoginPassword_})
        input->onValueChanged.AddListener([this](const QString &) {
            showMessage(QString(), QString());
            txtNotice_->setText(QString());
        });
    btnLogin_->onClick.AddListener([this] { LoginButtonTap(false); });
    btnRegister_->onClick.AddListener([this] { OnRegisterButtonTap(); });
    btnForgotPassword_->onClick.AddListener([this] { OnForgotpasswordButtonTap(); });
}

void LoginPanel::OnShown()
{
    // An ordinary showing also hides the loader; the reopening that follows the first start leaves
    // it as it is.
    resetData(!reopening_);
    if (!started_) {
        // First start: the screen closes and opens itself again shortly after.
        started_ = true;
        // started_ is already set by now, so the showing caused by the reopening does not close
        // the screen again.
        MyExtension::Close(this);
        container_.ReopenLoginLater();
    }
}

void LoginPanel::ReopenAfterFirstStart()
{
    // The flag covers just the Open call, so an OnShown run inside it sees the flag, and later
    // showings hide the loader again.
    reopening_ = true;
    MyExtension::Open(this);
    reopening_ = false;
}

void LoginPanel::resetData(bool hideLoader)
{
    const LoginSaved &saved = shell_.assetOfGame.SavedLoginData;
    showMessage(QString(), QString());
    txtNotice_->setText(QString());
    showRememberNote();
    RememberMe_->setIsOn(saved.isRememberMe);
    // Without the remember-me choice both fields are blanked, even if the shell still holds the
    // name and password of the login just made in this session.
    if (saved.isRememberMe) {
        LoginUsername_->setText(saved.Username);
        LoginPassword_->setText(saved.password);
    } else {
        LoginUsername_->setText(QString());
        LoginPassword_->setText(QString());
    }
    if (hideLoader)
        shell_.HideLoader();
}

void LoginPanel::showMessage(const QString &message, const QString &field)
{
    // The text is set before the signal, so a listener of errorFieldChanged already finds the new
    // message. The signal is skipped when the field stays the same: going from "empty" to "too
    // short" on the password changes the text alone.
    txtMessage_->setText(message);
    if (errorField_ == field)
        return;
    errorField_ = field;
    emit errorFieldChanged();
}

void LoginPanel::showRememberNote()
{
    // Once a session: the remember-me choice was made, and the device's store
    // did not keep (or give back) the password.
    const SaveLoad *file = shell_.saveLoad();
    // rememberNoteSaid_ is set in applyLogin, not here, so the note comes back at each showing
    // until a login succeeds. With no credential store there is no note.
    const bool say = !rememberNoteSaid_ && shell_.assetOfGame.SavedLoginData.isRememberMe && file &&
                     file->passwordNotKept();
    txtRememberNote_->setText(say ? PasswordNotKeptText : QString());
}

void LoginPanel::ShowRegistered(const QString &username)
{
    LoginUsername_->setText(username.toLower());
    LoginPassword_->setText(QString());
    showMessage(QString(), QString());
    // Set last, because the change listeners of both fields clear the notice and could otherwise
    // wipe it while the fields are being filled.
    txtNotice_->setText(RegisteredText);
}

void LoginPanel::LowerCapsFunction()
{
    LoginUsername_->setText(LoginUsername_->text().toLower());
}

void LoginPanel::OnRegisterButtonTap()
{
    MyExtension::Open(container_.RegisterScreen());
    MyExtension::Close(this);
}

void LoginPanel::OnForgotpasswordButtonTap()
{
    MyExtension::Open(container_.Forgotpassword());
    MyExtension::Close(this);
}

void LoginPanel::LoginButtonTap(bool forceLogin)
{
    const QString error = AccountValidation::LoginError(LoginUsername_->text(), LoginPassword_->text());
    txtNotice_->setText(QString());
    if (!error.isEmpty()) {
        // LoginError returns just a text, so the field to mark is found by comparing it. With
        // "ann" and a five-character password the error is the length one, and the password field
        // is marked; both password errors end there.
        const bool aboutName = error == Messages::UsernameEmpty;
        showMessage(error, aboutName ? LoginUsername_->objectName() : LoginPassword_->objectName());
        return;
    }
    showMessage(QString(), QString());
    // Tested before the loader goes up, since no answer would arrive to take it down again.
    if (!shell_.SocketGameManager->HasInternetConnection())
        return;
    const QString username = LoginUsername_->text().toLower();
    const QString password = LoginPassword_->text();
    shell_.DisplayLoader(QString());
    // The answer comes later, when this panel may already be destroyed; the guarded pointer is
    // then null and the answer is ignored.
    QPointer<LoginPanel> self(this);
    shell_.SocketGameManager->Login(username, password, forceLogin, [self](const net::Json &args) {
        if (self)
            self->onLoginAnswer(args);
    });
}

void LoginPanel::onLoginAnswer(const net::Json &args)
{
    // Done first, because every outcome below either leaves the screen or shows a popup.
    shell_.HideLoader();
    const auto answer = net::ReadAnswer<PokerEventResponse<PlayerLoginResponse>>(args);
    const PlayerLoginResponse &result = answer.envelope.result;
    // A success that names no player cannot start a session.
    const bool hasPlayer = !result.playerId.isEmpty() || !result.id.isEmpty();
    switch (answer.outcome) {
    case net::AnswerOutcome::Success:
        if (hasPlayer) {
            applyLogin(result);
            return;
        }
        qCWarning(lcAccount) << "login answer without a player id, dropped";
        shell_.DisplayMessagePanel(net::SomethingWentWrong);
        return;
    case net::AnswerOutcome::Undecodable:
        qCWarning(lcAccount) << "login answer could not be decoded:" << answer.error;
        shell_.DisplayMessagePanel(net::SomethingWentWrong);
        return;
    case net::AnswerOutcome::Failure:
        // A refusal carries its reason in the message: two known words open a choice, any other
        // text is shown to the player as it is.
        break;
    }
    const QString &message = answer.envelope.message;
    if (message == Messages::UpdateAppAnswer) {
        showUpdateApp(answer.envelope.result.storeUrl);
    } else if (message == Messages::AlreadyLoginAnswer) {
        shell_.DisplayConfirmationPanel(
            Messages::AlreadyLogin, Messages::LoginButton, Messages::CancelButton,
            [this] {
                // The question is closed before the second attempt, which raises its own loader
                // and perhaps another popup. That attempt reads and checks the fields afresh, this
                // time with the force flag set.
                shell_.HidePopup();
                LoginButtonTap(true);
            },
            [this] { shell_.HidePopup(); });
    } else {
        shell_.DisplayMessagePanel(message);
    }
}

void LoginPanel::applyLogin(const PlayerLoginResponse &result)
{
    // A reference into the shell's state: the assignments below change the running session even
    // when no store exists to write them to.
    LoginSaved &saved = shell_.assetOfGame.SavedLoginData;
    // The note about the password has been read by now: it is not said again.
    rememberNoteSaid_ = rememberNoteSaid_ || !txtRememberNote_->text().isEmpty();
    SessionRecovery::ApplySessionFields(shell_, result);
    container_.MoveToGameSelection();
    saved.Username = LoginUsername_->text();
    saved.password = LoginPassword_->text();
    // The toggle's state is stored with the name and password, and resetData consults it before
    // putting them back in the fields.
    saved.isRememberMe = RememberMe_->isOn();
    if (SaveLoad *file = shell_.saveLoad())
        file->SaveGame(saved);
    else
        qCWarning(lcAccount) << "no credential store: the saved login is not written";
    SessionRecovery::ApplyCurrency(shell_);
    qCDebug(lcAccount) << "logged in as player" << saved.PlayerId;
}

void LoginPanel::showUpdateApp(const QString &storeUrl)
{
    shell_.DisplayConfirmationPanel(
        Messages::UpdateApp, Messages::UpdateButton, Messages::ExitGameButton,
        [this, storeUrl] { openStore(storeUrl); },
        [this] {
            // Without a device the exit button does nothing.
            if (Device *device = shell_.services().device)
                device->quit();
        });
}

void LoginPanel::openStore(const QString &storeUrl)
{
    // Only a web page is opened, whatever the answer says; the device
    // refuses anything else too.
    const QUrl url(storeUrl, QUrl::StrictMode);
    // The scheme is compared in lower case and is also quoted in the warning. A text with no
    // scheme or no host, or one using "ftp", is refused here and never reaches the device.
    const QString scheme = url.scheme().toLower();
    const bool web = url.isValid() && !url.host().isEmpty() && (scheme == u"http" || scheme == u"https");
    Device *device = shell_.services().device;
    if (web && device && device->openUrl(url))
        return;
    qCWarning(lcAccount).noquote() << "store page not opened:"
                                   << (web ? QStringLiteral("the device refused it")
                                           : QStringLiteral("not a web address (scheme \"%1\")").arg(scheme));
    // "OK" brings the update choice back, so the player can still exit.
    shell_.DisplayMessagePanel(Messages::StoreUnavailable, [this, storeUrl] { showUpdateApp(storeUrl); });
}
