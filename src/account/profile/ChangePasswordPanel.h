#pragma once

#include <QtQml/qqmlregistration.h>

#include "net/SocketLink.h"
#include "ui/Button.h"
#include "ui/InputField.h"
#include "ui/Node.h"
#include "ui/Text.h"

class UIManager;

// The password change over the profile: the current password, the new one
// and its confirmation. Whether the two new ones match is the server's call.
class ChangePasswordPanel : public ui::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by ProfileScreenPanel")
    Q_PROPERTY(ui::InputField *CurrentPassword READ CurrentPassword CONSTANT)
    Q_PROPERTY(ui::InputField *NewPassword READ NewPassword CONSTANT)
    Q_PROPERTY(ui::InputField *ConfirmPassword READ ConfirmPassword CONSTANT)
    Q_PROPERTY(ui::Text *txtMessage READ txtMessage CONSTANT)
    Q_PROPERTY(ui::Button *btnUpdate READ btnUpdate CONSTANT)
    Q_PROPERTY(ui::Button *btnClose READ btnClose CONSTANT)

public:
    ChangePasswordPanel(UIManager &shell, ui::Node *parent);

    // Validates (first failure into txtMessage) and sends the change.
    Q_INVOKABLE void UpdatePasswordBtnTap();
    Q_INVOKABLE void ClosePanelBtnTap(bool isOpen);

    ui::InputField *CurrentPassword() const { return CurrentPassword_; }
    ui::InputField *NewPassword() const { return NewPassword_; }
    ui::InputField *ConfirmPassword() const { return ConfirmPassword_; }
    ui::Text *txtMessage() const { return txtMessage_; }
    ui::Button *btnUpdate() const { return btnUpdate_; }
    ui::Button *btnClose() const { return btnClose_; }

protected:
    void OnShown() override;

private:
    QString validationMessage() const;
    void onAnswer(const net::Json &args, const QString &confirmation);

    UIManager &shell_;
    ui::InputField *CurrentPassword_;
    ui::InputField *NewPassword_;
    ui::InputField *ConfirmPassword_;
    ui::Text *txtMessage_;
    ui::Button *btnUpdate_;
    ui::Button *btnClose_;
};
