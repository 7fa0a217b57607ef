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

public:
    LoginPanel(UIManager &shell, LoginRegisterPanel &container);

    ui::InputField *LoginUsername() const { return LoginUsername_; }
    ui::InputField *LoginPassword() const { return LoginPassword_; }
    ui::Text *txtMessage() const { return txtMessage_; }
    ui::Toggle *RememberMe() const { return RememberMe_; }
    ui::Button *btnLogin() const { return btnLogin_; }
    ui::Button *btnRegister() const { return btnRegister_; }
    ui::Button *btnForgotPassword() const { return btnForgotPassword_; }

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

protected:
    void OnShown() override;

private:
    void resetData(bool hideLoader);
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
};
