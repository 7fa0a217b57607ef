/*
 * Declares the panel that asks for a new user name, sends it and reports a confirmed one to its
 * owner through a callback. The public slots serve both the panel's own buttons and QML, while the
 * answer is handled privately.
 */
#pragma once

#include <QtQml/qqmlregistration.h>

#include "net/SocketLink.h"
#include "ui/Button.h"
#include "ui/InputField.h"
#include "ui/Node.h"
#include "ui/Text.h"

class UIManager;

// The user-name change over the profile.
class ChangeUsernamePanel : public ui::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by ProfileScreenPanel")
    Q_PROPERTY(ui::InputField *inputNewUsername READ inputNewUsername CONSTANT)
    Q_PROPERTY(ui::Text *txtMessage READ txtMessage CONSTANT)
    Q_PROPERTY(ui::Button *btnUpdate READ btnUpdate CONSTANT)
    Q_PROPERTY(ui::Button *btnClose READ btnClose CONSTANT)

public:
    // `renamed` shows a confirmed new name wherever the name is shown.
    ChangeUsernamePanel(UIManager &shell, ui::Node *parent, std::function<void(const QString &)> renamed);

    Q_INVOKABLE void UpdateUsernameBtnTap();
    // Despite its name it also opens: the flag is the active state to set, and the close button
    // passes false.
    Q_INVOKABLE void ClosePanelBtnTap(bool isOpen);

    ui::InputField *inputNewUsername() const { return inputNewUsername_; }
    ui::Text *txtMessage() const { return txtMessage_; }
    ui::Button *btnUpdate() const { return btnUpdate_; }
    ui::Button *btnClose() const { return btnClose_; }

protected:
    void OnShown() override;

private:
    // Receives the name that was sent, because the answer is read only for its outcome and
    // message.
    void onAnswer(const net::Json &args, const QString &name);

    // Held by reference, so the shell has to outlive the panel.
    UIManager &shell_;
    // Runs only after the server has accepted the name.
    std::function<void(const QString &)> renamed_;
    ui::InputField *inputNewUsername_;
    ui::Text *txtMessage_;
    ui::Button *btnUpdate_;
    ui::Button *btnClose_;
};
