/*
 * Holds the form of a deposit together with the subscription to the push that follows it. The
 * widgets are handed to QML as constant properties without change signals, so each pointer has to
 * be set in the constructor and stay the same for the life of the panel. Both pay calls lead to an
 * amount, one given as a preset number and one taken from the typed field. The subscription is
 * kept in three fields that belong together: the link, a weak token beside it and the handler id.
 */
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QList>

#include <memory>

#include "net/SocketLink.h"
#include "ui/Button.h"
#include "ui/InputField.h"
#include "ui/Node.h"
#include "ui/Text.h"

class UIManager;

// The deposit screen of a cash account: the payer's details and a preset or
// typed amount. The server answers, then pushes the payment page's address,
// which opens in the browser while this screen is shown.
class AddCashpanel : public ui::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the lobby")
    Q_PROPERTY(ui::InputField *FirstName READ FirstName CONSTANT)
    Q_PROPERTY(ui::InputField *lastName READ lastName CONSTANT)
    Q_PROPERTY(ui::InputField *phone READ phone CONSTANT)
    Q_PROPERTY(ui::InputField *Email READ Email CONSTANT)
    Q_PROPERTY(ui::InputField *manualAmount READ manualAmount CONSTANT)
    Q_PROPERTY(ui::Text *txtMessage READ txtMessage CONSTANT)
    Q_PROPERTY(ui::Button *btnPay READ btnPay CONSTANT)
    Q_PROPERTY(ui::Button *btnClose READ btnClose CONSTANT)
    Q_PROPERTY(QList<int> presetAmounts READ presetAmounts CONSTANT)

public:
    // Plain whole numbers, which PayTransactionFixed can take as they are; presetAmounts() returns
    // this same list to QML.
    static inline const QList<int> PresetAmounts{10, 25, 50, 100, 250, 500};

    AddCashpanel(UIManager &shell, ui::Node *parent);
    ~AddCashpanel() override;

    Q_INVOKABLE void PayTransactionFixed(int amount);
    Q_INVOKABLE void PayTransactionManual();
    Q_INVOKABLE void OnCloseButtonTap();
    // The pushed "transactionResponse".
    void OnDepositrecieved(const net::Json &args);

    QList<int> presetAmounts() const { return PresetAmounts; }
    ui::InputField *FirstName() const { return FirstName_; }
    ui::InputField *lastName() const { return lastName_; }
    ui::InputField *phone() const { return phone_; }
    ui::InputField *Email() const { return Email_; }
    ui::InputField *manualAmount() const { return manualAmount_; }
    ui::Text *txtMessage() const { return txtMessage_; }
    ui::Button *btnPay() const { return btnPay_; }
    ui::Button *btnClose() const { return btnClose_; }

protected:
    void OnShown() override;
    void OnHidden() override;

private:
    void clearInputs();
    // The amount is text, so a preset such as 25 has to be turned into a string while a typed one
    // can pass unchanged. `manual` tells the two apart, as in CashierValidation::DepositProblem.
    void pay(const QString &amount, bool manual);
    void showMessage(const QString &text);
    void onAnswer(const net::Json &args);
    void unsubscribe();
    timing::Sequence clearMessageLater();

    UIManager &shell_;
    ui::InputField *FirstName_;
    ui::InputField *lastName_;
    ui::InputField *phone_;
    ui::InputField *Email_;
    ui::InputField *manualAmount_;
    ui::Text *txtMessage_;
    ui::Button *btnPay_;
    ui::Button *btnClose_;
    // Null while there is no subscription; the raw pointer owns nothing.
    net::SocketLink *subscribed_ = nullptr;
    // Being weak, this keeps nothing alive, but it expires with its last owner.
    std::weak_ptr<void> subscribedAlive_;
    net::SocketLink::HandlerId handler_{};
};
