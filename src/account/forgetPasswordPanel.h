/*
 * Declares the recovery screen, which belongs to a login container. The container is both the
 * parent node and the object asked to leave this screen, on the back button and after a successful
 * request.
 */
#pragma once

#include <QtQml/qqmlregistration.h>

#include "net/SocketLink.h"
#include "ui/Button.h"
#include "ui/InputField.h"
#include "ui/Node.h"
#include "ui/Text.h"

class LoginRegisterPanel;
class UIManager;

// The forgotten-password screen: one e-mail address, one request.
class forgetPasswordPanel : public ui::Node {
    Q_OBJECT
    // QML type names start with a capital.
    QML_NAMED_ELEMENT(ForgetPasswordPanel)
    QML_UNCREATABLE("Made by LoginRegisterPanel")
    Q_PROPERTY(ui::InputField *ValidEmail READ ValidEmail CONSTANT)
    Q_PROPERTY(ui::Text *ErrorText READ ErrorText CONSTANT)
    Q_PROPERTY(ui::Button *btnSubmit READ btnSubmit CONSTANT)
    Q_PROPERTY(ui::Button *btnBack READ btnBack CONSTANT)

public:
    forgetPasswordPanel(UIManager &shell, LoginRegisterPanel &container);

    ui::InputField *ValidEmail() const { return ValidEmail_; }
    ui::Text *ErrorText() const { return ErrorText_; }
    ui::Button *btnSubmit() const { return btnSubmit_; }
    ui::Button *btnBack() const { return btnBack_; }

    // Checks the network and the address, then sends "playerForgotPassword".
    Q_INVOKABLE void OnSubmitButtonTap();

private:
    // Leaves the screen only on success; any other answer shows a message and keeps the typed
    // address.
    void onAnswer(const net::Json &args);
    // Started together with an address error, to take it away again after a fixed time.
    timing::Sequence clearErrorLater();

    UIManager &shell_;
    // The same object as the parent node, kept with its own type because OnCommonCancelButtonTap
    // is called on it.
    LoginRegisterPanel &container_;
    ui::InputField *ValidEmail_;
    ui::Text *ErrorText_;
    ui::Button *btnSubmit_;
    ui::Button *btnBack_;
};
