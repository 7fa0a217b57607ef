/*
 * Declares the history tab, which keeps a separate row list for each kind of account. Both lists
 * exist from construction on, and an answer fills just one of them, chosen by the account's
 * currency. QML sees them as plain row models, C++ callers also as typed lists.
 */
#pragma once

#include <QtQml/qqmlregistration.h>

#include "PurchaseHistoryRows.h"
#include "net/SocketLink.h"
#include "ui/Node.h"
#include "ui/RowList.h"

class UIManager;

// The purchase history tab: cash transactions of a cash account or coin
// purchases of a coin account, loaded each time the tab is shown.
class PurchaseHistoryPanel : public ui::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by MyAccountPanel")
    Q_PROPERTY(ui::Node *CashObjectbar READ CashObjectbar CONSTANT)
    Q_PROPERTY(ui::Node *ChipsObjectbar READ ChipsObjectbar CONSTANT)
    Q_PROPERTY(ui::Node *HistoryDataParent READ HistoryDataParent CONSTANT)
    Q_PROPERTY(ui::RowListModel *coinRows READ coinRowModel CONSTANT)
    Q_PROPERTY(ui::RowListModel *cashRows READ cashRowModel CONSTANT)

public:
    PurchaseHistoryPanel(UIManager &shell, ui::Node *parent);

    ui::Node *CashObjectbar() const { return CashObjectbar_; }
    ui::Node *ChipsObjectbar() const { return ChipsObjectbar_; }
    ui::Node *HistoryDataParent() const { return HistoryDataParent_; }
    ui::RowList<PurchaseDataHistory> *coinRowList() const { return coinRows_; }
    ui::RowList<cashpurchaseHistory> *cashRowList() const { return cashRows_; }
    // Returned as the base class, since moc does not support class templates as QML types; the
    // object is the same one coinRowList() gives.
    ui::RowListModel *coinRowModel() const { return coinRows_; }
    ui::RowListModel *cashRowModel() const { return cashRows_; }

protected:
    void OnShown() override;
    void OnHidden() override;

private:
    // `cash` is the account kind at the time of the request, not at the time of the answer.
    void onAnswer(const net::Json &args, bool cash);
    void destroyRows();

    UIManager &shell_;
    ui::Node *CashObjectbar_;
    ui::Node *ChipsObjectbar_;
    ui::Node *HistoryDataParent_;
    // Both lists are built on HistoryDataParent_, so that node has to be created, and therefore
    // declared, before them.
    ui::RowList<PurchaseDataHistory> *coinRows_;
    ui::RowList<cashpurchaseHistory> *cashRows_;
};
