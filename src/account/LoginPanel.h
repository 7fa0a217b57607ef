#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>

#include "ui/Button.h"
#include "ui/InputField.h"
#include "ui/Node.h"
#include "ui/Text.h"
#include "ui/Toggle.h"

#include "net/SocketLink.h"

class LoginRegisterPanel;
class UIManager;
struct PlayerLoginResponse;

// The login screen: user name, password and remember-me. A successful login
// fills the saved login record, writes the saved-login file and moves on to
// game selection; "updateApp" and "alreadyLogin" refusals get their own
// confirmation panels.
class LoginPanel : public ui::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by LoginRegisterPanel")
    Q_PROPERTY(ui::InputField *LoginUsername READ LoginUsername CONSTANT)
    Q_PROPERTY(ui::InputField *LoginPassword READ LoginPassword CONSTANT)
    Q_PROPERTY(ui::Text *txtMessage READ txtMessage CONSTANT)
    Q_PROPERTY(ui::Toggle *RememberMe READ RememberMe CONSTANT)
    Q_PROPERTY(ui::Button *btnLogin READ btnLogin CONSTANT)
    Q_PROPERTY(ui::Button *btnRegister READ btnRegister CONSTANT)
    Q_PROPERTY(ui::Button *btnForgotPassword READ btnForgotPassword CONSTANT)
    // The input txtMessage is about (its node name), empty when none.
    Q_PROPERTY(QString errorField READ errorField NOTIFY errorFieldChanged)
    // A good word, such as the one after a registration.
    Q_PROPERTY(ui::Text *txtNotice READ txtNotice CONSTANT)
    // Said once beside remember-me when the device cannot keep the password.
    Q_PROPERTY(ui::Text *txtRememberNote READ txtRememberNote CONSTANT)

public:
    static inline const QString RegisteredText = QStringLiteral("Account created. Log in to play.");
    static inline const QString PasswordNotKeptText = QStringLiteral("The password cannot be kept on this device.");

    LoginPanel(UIManager &shell, LoginRegisterPanel &container);

    ui::InputField *LoginUsername() const { return LoginUsername_; }
    ui::InputField *LoginPassword() const { return LoginPassword_; }
    ui::Text *txtMessage() const { return txtMessage_; }
    ui::Toggle *RememberMe() const { return RememberMe_; }
    ui::Button *btnLogin() const { return btnLogin_; }
    ui::Button *btnRegister() const { return btnRegister_; }
    ui::Button *btnForgotPassword() const { return btnForgotPassword_; }
    QString errorField() const { return errorField_; }
    ui::Text *txtNotice() const { return txtNotice_; }
    ui::Text *txtRememberNote() const { return txtRememberNote_; }

    // After a registration: the new user name in its input, the password
    // empty, and the notice that the account exists.
    void ShowRegistered(const QString &username);

    // Clears the message and refills the inputs and remember-me from the
    // saved login record; hides the loader.
    Q_INVOKABLE void ResetData() { resetData(true); }
    Q_INVOKABLE void LowerCapsFunction();
    Q_INVOKABLE void OnRegisterButtonTap();
    Q_INVOKABLE void OnForgotpasswordButtonTap();
    // Validates, then sends "LoginPlayer"; forceLogin replaces a login held
    // by another device.
    Q_INVOKABLE void LoginButtonTap(bool forceLogin);

    // The reopening that follows the first start: a loader up by then is the
    // shell's (connection state, back key), never a login's, so it stays.
    void ReopenAfterFirstStart();

signals:
    void errorFieldChanged();

protected:
    void OnShown() override;

private:
    void resetData(bool hideLoader);
    void showMessage(const QString &message, const QString &field);
    void showRememberNote();
    void onLoginAnswer(const net::Json &args);
    void applyLogin(const PlayerLoginResponse &result);
    void showUpdateApp(const QString &storeUrl);
    void openStore(const QString &storeUrl);

    UIManager &shell_;
    LoginRegisterPanel &container_;
    bool started_ = false;
    bool reopening_ = false;
    ui::InputField *LoginUsername_;
    ui::InputField *LoginPassword_;
    ui::Text *txtMessage_;
    ui::Toggle *RememberMe_;
    ui::Button *btnLogin_;
    ui::Button *btnRegister_;
    ui::Button *btnForgotPassword_;
    ui::Text *txtNotice_;
    ui::Text *txtRememberNote_;
    QString errorField_;
    bool rememberNoteSaid_ = false;
};
