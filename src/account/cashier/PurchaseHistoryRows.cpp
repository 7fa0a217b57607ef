/*
 * Fills the rows of the purchase history. Each constructor creates its labels as children of the
 * row, and SetData then copies one decoded record into them, with amounts formatted with thousands
 * separators.
 */
#include "PurchaseHistoryRows.h"

#include "shell/format/MyExtension.h"

PurchaseDataHistory::PurchaseDataHistory(ui::Node *container)
    : ui::Node(QStringLiteral("PurchaseDataHistory"), container),
      Date_(new ui::Text(QStringLiteral("Date"), this)),
      Type_(new ui::Text(QStringLiteral("Type"), this)),
      TOtalCoins_(new ui::Text(QStringLiteral("TOtalCoins"), this)),
      Amount_(new ui::Text(QStringLiteral("Amount"), this))
{
    // The coin record carries no type, so the label is set once here and SetData leaves it alone.
    Type_->setText(TypeText);
}

void PurchaseDataHistory::SetData(const purchaseHistoryData &data)
{
    Date_->setText(data.date);
    TOtalCoins_->setText(MyExtension::ConvertToCommaSeparatedValue(data.coins));
    Amount_->setText(MyExtension::ConvertToCommaSeparatedValue(data.amount));
}

cashpurchaseHistory::cashpurchaseHistory(ui::Node *container)
    : ui::Node(QStringLiteral("cashpurchaseHistory"), container),
      orderId_(new ui::Text(QStringLiteral("orderId"), this)),
      Date_(new ui::Text(QStringLiteral("Date"), this)),
      Type_(new ui::Text(QStringLiteral("Type"), this)),
      Amount_(new ui::Text(QStringLiteral("Amount"), this))
{
}

void cashpurchaseHistory::SetData(const cashpurchaseHistoryData &data)
{
    orderId_->setText(data.orderId);
    Date_->setText(data.date);
    Type_->setText(data.type);
    Amount_->setText(MyExtension::ConvertToCommaSeparatedValue(data.amount));
    // The comparison is exact and case-sensitive: "withdraw" gives red, while "deposit", an empty
    // text or "Withdraw" gives green.
    const QColor color = data.type == WithdrawType ? WithdrawColor : DepositColor;
    // Both colors are set explicitly, so a row that is given new data does not keep the color of
    // its earlier entry.
    for (ui::Text *label : {orderId_, Date_, Type_, Amount_})
        label->setColor(color);
}
