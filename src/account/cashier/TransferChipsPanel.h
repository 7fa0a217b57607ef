/*
 * Declares the transfer form: three inputs, a line for input errors and two buttons.
 * SubmitButtonTap starts the request and the private onAnswer ends it, while results from the
 * server go to the shell's message panel and not to txtMessage.
 */
#pragma once

#include <QtQml/qqmlregistration.h>

#include "net/SocketLink.h"
#include "ui/Button.h"
#include "ui/InputField.h"
#include "ui/Node.h"
#include "ui/Text.h"

class UIManager;

// The chip transfer over the profile of a cash account: the receiver's user
// name, the amount and the player's own password.
class TransferChipsPanel : public ui::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by ProfileScreenPanel")
    Q_PROPERTY(ui::InputField *inptReceiverId READ inptReceiverId CONSTANT)
    Q_PROPERTY(ui::InputField *inptAmount READ inptAmount CONSTANT)
    Q_PROPERTY(ui::InputField *inptPassword READ inptPassword CONSTANT)
    Q_PROPERTY(ui::Text *txtMessage READ txtMessage CONSTANT)
    Q_PROPERTY(ui::Button *btnSubmit READ btnSubmit CONSTANT)
    Q_PROPERTY(ui::Button *btnClose READ btnClose CONSTANT)

public:
    TransferChipsPanel(UIManager &shell, ui::Node *parent);

    Q_INVOKABLE void SubmitButtonTap();
    // Takes the wanted active state, so closing means passing false.
    Q_INVOKABLE void ClosePanelBtnTap(bool isOpen);

    ui::InputField *inptReceiverId() const { return inptReceiverId_; }
    ui::InputField *inptAmount() const { return inptAmount_; }
    ui::InputField *inptPassword() const { return inptPassword_; }
    ui::Text *txtMessage() const { return txtMessage_; }
    ui::Button *btnSubmit() const { return btnSubmit_; }
    ui::Button *btnClose() const { return btnClose_; }

protected:
    // Blanks the inputs and the error line; there is no matching OnHidden, so the texts stay in
    // place until the next opening.
    void OnShown() override;

private:
    // Reached only through the request's callback, and only while the panel still exists.
    void onAnswer(const net::Json &args);

    // A reference, so the shell has to outlive the panel.
    UIManager &shell_;
    ui::InputField *inptReceiverId_;
    ui::InputField *inptAmount_;
    ui::InputField *inptPassword_;
    ui::Text *txtMessage_;
    ui::Button *btnSubmit_;
    ui::Button *btnClose_;
};
