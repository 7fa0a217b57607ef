/*
 * Declares the withdrawal form with its single amount field. The same clear() serves showing,
 * hiding and a finished request, so the form is blank whenever it opens.
 */
#pragma once

#include <QtQml/qqmlregistration.h>

#include "net/SocketLink.h"
#include "ui/Button.h"
#include "ui/InputField.h"
#include "ui/Node.h"
#include "ui/Text.h"

class UIManager;

// The withdrawal request of a cash account: one amount, one request.
class withdrawcashPanel : public ui::Node {
    Q_OBJECT
    QML_NAMED_ELEMENT(WithdrawcashPanel)
    QML_UNCREATABLE("Made by the lobby")
    Q_PROPERTY(ui::InputField *Withdrawamount READ Withdrawamount CONSTANT)
    Q_PROPERTY(ui::Text *txtMessage READ txtMessage CONSTANT)
    Q_PROPERTY(ui::Button *btnWithdraw READ btnWithdraw CONSTANT)
    Q_PROPERTY(ui::Button *btnClose READ btnClose CONSTANT)

public:
    withdrawcashPanel(UIManager &shell, ui::Node *parent);

    Q_INVOKABLE void WithdrawButtonTap();
    Q_INVOKABLE void OnCloseButtonTap();

    ui::InputField *Withdrawamount() const { return Withdrawamount_; }
    ui::Text *txtMessage() const { return txtMessage_; }
    ui::Button *btnWithdraw() const { return btnWithdraw_; }
    ui::Button *btnClose() const { return btnClose_; }

protected:
    void OnShown() override { clear(); }
    // Clearing on hide as well removes the amount and any error at once, not just at the next
    // opening.
    void OnHidden() override { clear(); }

private:
    void clear();
    // Ends the request started by WithdrawButtonTap: hides the loader, reports the result and
    // clears the form.
    void onAnswer(const net::Json &args);
    // Removes the input error after CashierTexts::MessageSeconds; started by WithdrawButtonTap
    // along with the error.
    timing::Sequence clearMessageLater();

    UIManager &shell_;
    ui::InputField *Withdrawamount_;
    ui::Text *txtMessage_;
    ui::Button *btnWithdraw_;
    ui::Button *btnClose_;
};
