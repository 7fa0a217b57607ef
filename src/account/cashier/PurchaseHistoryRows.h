/*
 * Declares the two kinds of history row, one for coin purchases and one for cash transactions. A
 * row is created with empty data under its container and gets its content through SetData. QML
 * reads the labels through constant properties, so new data changes the text inside the labels and
 * never the label pointers.
 */
#pragma once

#include <QtQml/qqmlregistration.h>

#include "CashierRecords.h"
#include "ui/Node.h"
#include "ui/Text.h"

// A coin purchase row of the purchase history.
class PurchaseDataHistory : public ui::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by PurchaseHistoryPanel")
    Q_PROPERTY(ui::Text *Date READ Date CONSTANT)
    Q_PROPERTY(ui::Text *Type READ Type CONSTANT)
    Q_PROPERTY(ui::Text *TOtalCoins READ TOtalCoins CONSTANT)
    Q_PROPERTY(ui::Text *Amount READ Amount CONSTANT)

public:
    // The same word for every coin row, as purchaseHistoryData has no type field.
    static inline const QString TypeText = QStringLiteral("Coins");

    explicit PurchaseDataHistory(ui::Node *container);
    // Sets the date, the coins and the amount; the type label keeps TypeText.
    void SetData(const purchaseHistoryData &data);
    QString typeName() const override { return QStringLiteral("PurchaseDataHistory"); }

    ui::Text *Date() const { return Date_; }
    ui::Text *Type() const { return Type_; }
    ui::Text *TOtalCoins() const { return TOtalCoins_; }
    ui::Text *Amount() const { return Amount_; }

private:
    // Created in the constructor with this row as parent and not replaced afterwards, as the
    // CONSTANT properties require.
    ui::Text *Date_;
    ui::Text *Type_;
    ui::Text *TOtalCoins_;
    ui::Text *Amount_;
};

// A cash transaction row: red for a withdrawal, green for a deposit.
class cashpurchaseHistory : public ui::Node {
    Q_OBJECT
    QML_NAMED_ELEMENT(CashpurchaseHistory)
    QML_UNCREATABLE("Made by PurchaseHistoryPanel")
    Q_PROPERTY(ui::Text *orderId READ orderId CONSTANT)
    Q_PROPERTY(ui::Text *Date READ Date CONSTANT)
    Q_PROPERTY(ui::Text *Type READ Type CONSTANT)
    Q_PROPERTY(ui::Text *Amount READ Amount CONSTANT)

public:
    // Compared with the record's type exactly as the server sends it; a change of spelling here
    // would turn withdrawals green.
    static inline const QString WithdrawType = QStringLiteral("withdraw");
    static inline const QColor WithdrawColor = QColor(0xe5, 0x39, 0x35);
    static inline const QColor DepositColor = QColor(0x43, 0xa0, 0x47);

    explicit cashpurchaseHistory(ui::Node *container);
    // Sets all four texts and colors all four labels by the type, so it can be called again with
    // another record.
    void SetData(const cashpurchaseHistoryData &data);
    // Keeps the C++ spelling with its small first letter; the QML name differs because QML type
    // names start with a capital.
    QString typeName() const override { return QStringLiteral("cashpurchaseHistory"); }

    ui::Text *orderId() const { return orderId_; }
    ui::Text *Date() const { return Date_; }
    ui::Text *Type() const { return Type_; }
    ui::Text *Amount() const { return Amount_; }

private:
    ui::Text *orderId_;
    ui::Text *Date_;
    ui::Text *Type_;
    ui::Text *Amount_;
};
