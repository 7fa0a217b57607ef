#pragma once

#include <QtQml/qqmlregistration.h>

#include <vector>

#include "IAPRecords.h"
#include "shell/platform/StoreService.h"
#include "ui/Button.h"
#include "ui/Node.h"
#include "ui/RowList.h"
#include "ui/Text.h"

class UIManager;
class ChipStorePanel;

// One package row: its chips as a plain integer and the "Buy " button with
// the store's price.
class IAPTab : public ui::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the chip store")
    Q_PROPERTY(ui::Text *chipsText READ chipsText CONSTANT)
    Q_PROPERTY(ui::Text *priceText READ priceText CONSTANT)
    Q_PROPERTY(ui::Button *btnPurchase READ btnPurchase CONSTANT)

public:
    IAPTab(ui::Node *container, ChipStorePanel *store);

    const IAPData &iapData() const { return iapData_; }
    void setIapData(const IAPData &data);
    void ChangePriceValue(const QString &price);
    Q_INVOKABLE void OnPurchaseButtonClicked();

    ui::Text *chipsText() const { return chipsText_; }
    ui::Text *priceText() const { return priceText_; }
    ui::Button *btnPurchase() const { return purchase_; }

    QString typeName() const override { return QStringLiteral("IAPTab"); }

private:
    ChipStorePanel *store_;
    ui::Text *chipsText_;
    ui::Text *priceText_;
    ui::Button *purchase_;
    IAPData iapData_;
};

// The chip store: each time it is shown, the packages of
// "AvailableInAppPurchase" are read and the store service initialised with
// their product ids; once the store answers, one row per package it has a
// price for (a package without a store price is left out). A completed
// purchase goes to the verification (IAPVerifier), which outlives the panel.
// Only one store panel exists.
class ChipStorePanel : public ui::Node, public StoreListener {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by UIManager")
    Q_PROPERTY(ui::RowListModel *rows READ rowModel CONSTANT)
    Q_PROPERTY(ui::Text *txtTitle READ txtTitle CONSTANT)
    Q_PROPERTY(ui::Button *btnClose READ btnClose CONSTANT)
    Q_PROPERTY(ui::Button *btnRestore READ btnRestore CONSTANT)

public:
    static inline const QString NotInitializedLine = QStringLiteral("BuyProductID FAIL. Not initialized.");
    static inline const QString NotFoundLine = QStringLiteral(
        "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
    static inline const QString RestoreLine =
        QStringLiteral("RestorePurchases FAIL. Not supported on this platform. Current = ");

    ChipStorePanel(UIManager &shell, ui::Node *parent);
    ~ChipStorePanel() override;

    // The one store panel, or null.
    static ChipStorePanel *instance();

    Q_INVOKABLE void OnCloseButtonClicked();
    void InitializePurchasing();
    bool IsInitialized() const { return initialized_; }
    Q_INVOKABLE void BuyProductID(const QString &productId);
    Q_INVOKABLE void RestorePurchases();

    // StoreListener
    void OnInitialized(const QList<StoreProduct> &products) override;
    void OnInitializeFailed(const QString &reason) override;
    void ProcessPurchase(const StorePurchase &purchase) override;
    void OnPurchaseFailed(const StoreProduct &product, const QString &reason) override;

    ui::RowList<IAPTab> *iapTabs() const { return rows_; }
    ui::RowListModel *rowModel() const { return rows_; }
    ui::Node *iapTabsParent() const { return iapTabsParent_; }
    const std::vector<IAPData> &iapDatas() const { return iapDatas_; }
    ui::Text *txtTitle() const { return title_; }
    ui::Button *btnClose() const { return close_; }
    ui::Button *btnRestore() const { return restore_; }

protected:
    void OnShown() override;
    void OnHidden() override;

private:
    void applyPackages(std::vector<IAPData> packages);
    StoreService *store() const;

    UIManager &shell_;
    ui::Text *title_;
    ui::Button *close_;
    ui::Button *restore_;
    ui::Node *iapTabsParent_;
    ui::RowList<IAPTab> *rows_;
    std::vector<IAPData> iapDatas_;
    bool initialized_ = false;
    int request_ = 0; // an answer to an earlier showing is not used
};
