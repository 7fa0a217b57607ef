/*
 * Declares a form whose inputs, texts and buttons are exposed to QML by node name, while the work
 * happens in C++. The child nodes are made once in the constructor, so their properties are
 * CONSTANT; errorField is the one that changes and has a signal. Taps enter through the invokable
 * methods, and the server's answer comes back through the private onAnswer.
 */
#pragma once

#include <QtQml/qqmlregistration.h>

#include "net/SocketLink.h"
#include "ui/Button.h"
#include "ui/InputField.h"
#include "ui/Node.h"
#include "ui/Text.h"

// Held by reference only, so a declaration is enough here; the source file includes the full
// types.
class LoginRegisterPanel;
class UIManager;

// The registration screen. A successful registration returns to the login
// screen; it does not log the player in.
class RegisterPanel : public ui::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by LoginRegisterPanel")
    Q_PROPERTY(ui::InputField *inputFieldName READ inputFieldName CONSTANT)
    Q_PROPERTY(ui::InputField *inputFieldUsername READ inputFieldUsername CONSTANT)
    Q_PROPERTY(ui::InputField *inputFieldPassword READ inputFieldPassword CONSTANT)
    Q_PROPERTY(ui::InputField *inputFieldPhone READ inputFieldPhone CONSTANT)
    Q_PROPERTY(ui::InputField *inputFieldEmail READ inputFieldEmail CONSTANT)
    Q_PROPERTY(ui::InputField *inputFieldConfirmPassword READ inputFieldConfirmPassword CONSTANT)
    Q_PROPERTY(ui::Text *TxtError READ TxtError CONSTANT)
    Q_PROPERTY(ui::Button *btnRegister READ btnRegister CONSTANT)
    Q_PROPERTY(ui::Button *btnBack READ btnBack CONSTANT)
    // The input TxtError is about (its node name), empty when none.
    Q_PROPERTY(QString errorField READ errorField NOTIFY errorFieldChanged)

public:
    // The container becomes the parent node. Both references are kept for the panel's whole life
    // and must stay valid that long.
    RegisterPanel(UIManager &shell, LoginRegisterPanel &container);

    ui::InputField *inputFieldName() const { return inputFieldName_; }
    ui::InputField *inputFieldUsername() const { return inputFieldUsername_; }
    ui::InputField *inputFieldPassword() const { return inputFieldPassword_; }
    ui::InputField *inputFieldPhone() const { return inputFieldPhone_; }
    ui::InputField *inputFieldEmail() const { return inputFieldEmail_; }
    ui::InputField *inputFieldConfirmPassword() const { return inputFieldConfirmPassword_; }
    ui::Text *TxtError() const { return TxtError_; }
    ui::Button *btnRegister() const { return btnRegister_; }
    ui::Button *btnBack() const { return btnBack_; }
    QString errorField() const { return errorField_; }

    // Runs on each change of the user name through a listener set in the constructor.
    Q_INVOKABLE void LowerCapsFunction();
    // Checks the network, validates, then sends "RegisterPlayer".
    Q_INVOKABLE void OnRegisterButtonTap();

signals:
    void errorFieldChanged();

protected:
    void OnShown() override;

private:
    // Shows the message, marks the input it is about and starts the timed clearing.
    void showError(const QString &message);
    // Emits errorFieldChanged only when the value differs; change errorField_ through here, or QML
    // misses it.
    void setErrorField(const QString &field);
    void onAnswer(const net::Json &args);
    // Started as "ClearError", the name an edit uses to stop it.
    timing::Sequence clearErrorLater();

    UIManager &shell_;
    LoginRegisterPanel &container_;
    // These nodes are created with this panel as parent and never replaced; the pointers are not
    // deleted here.
    ui::InputField *inputFieldName_;
    ui::InputField *inputFieldUsername_;
    ui::InputField *inputFieldPassword_;
    ui::InputField *inputFieldPhone_;
    ui::InputField *inputFieldEmail_;
    ui::InputField *inputFieldConfirmPassword_;
    ui::Text *TxtError_;
    ui::Button *btnRegister_;
    ui::Button *btnBack_;
    // Holds an input's objectName, such as "inputFieldEmail" after an invalid address.
    QString errorField_;
};
