#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>

#include "ui/Image.h"
#include "ui/Node.h"
#include "ui/Text.h"

class LoginPanel;
class RegisterPanel;
class UIManager;
class forgetPasswordPanel;
Q_MOC_INCLUDE("LoginPanel.h")
Q_MOC_INCLUDE("RegisterPanel.h")
Q_MOC_INCLUDE("forgetPasswordPanel.h")

// The portrait container of the login, registration and forgotten-password
// screens. It always opens on the login screen; the only ways out are a
// successful login (to game selection) and quitting.
class LoginRegisterPanel : public ui::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by UIManager")
    Q_PROPERTY(ui::Image *mainBG READ mainBG CONSTANT)
    Q_PROPERTY(QString currentBG READ currentBG CONSTANT)
    Q_PROPERTY(ui::Image *Logo READ Logo CONSTANT)
    Q_PROPERTY(LoginPanel *LoginScreen READ LoginScreen CONSTANT)
    Q_PROPERTY(RegisterPanel *RegisterScreen READ RegisterScreen CONSTANT)
    Q_PROPERTY(forgetPasswordPanel *Forgotpassword READ Forgotpassword CONSTANT)
    Q_PROPERTY(ui::Text *txtAppVersion READ txtAppVersion CONSTANT)

public:
    // Made inactive; `shell` outlives it (it owns the tree).
    LoginRegisterPanel(UIManager &shell, ui::Node *parent);

    ui::Image *mainBG() const { return mainBG_; }
    QString currentBG() const { return currentBG_; }
    ui::Image *Logo() const { return Logo_; }
    LoginPanel *LoginScreen() const { return LoginScreen_; }
    RegisterPanel *RegisterScreen() const { return RegisterScreen_; }
    forgetPasswordPanel *Forgotpassword() const { return Forgotpassword_; }
    ui::Text *txtAppVersion() const { return txtAppVersion_; }

    // Closes registration and forgotten password, opens login.
    Q_INVOKABLE void OnCommonCancelButtonTap();
    Q_INVOKABLE void Reset() { OnCommonCancelButtonTap(); }

    // After a successful login: the loader at once, then 1.1 seconds later
    // this container closes and game selection opens. Runs as a sequence of
    // this container, so a reset back to it (a forced logout) cancels it.
    void MoveToGameSelection();
    // The login screen's first start reopens it after 0.5 seconds.
    void ReopenLoginLater();

    static constexpr double kGameSelectionDelaySeconds = 1.1;
    static constexpr double kLoginReopenSeconds = 0.5;

protected:
    void OnShown() override;
    void OnHidden() override;

private:
    timing::Sequence moveToGameSelection();
    timing::Sequence reopenLogin();

    UIManager &shell_;
    bool started_ = false;
    QString currentBG_ = QStringLiteral("background/login");
    ui::Image *mainBG_;
    ui::Image *Logo_;
    LoginPanel *LoginScreen_;
    RegisterPanel *RegisterScreen_;
    forgetPasswordPanel *Forgotpassword_;
    ui::Text *txtAppVersion_;
};
