#pragma once

#include <QList>
#include <QStringList>

#include "shell/platform/StoreDialog.h"
#include "shell/platform/StoreService.h"

namespace fakes {

// A store the test plays: it records what the client asks and reports what
// the test says, synchronously.
class FakeStore final : public StoreService {
public:
    void initialize(const QStringList &consumableIds, StoreListener *listener) override
    {
        initializedWith.append(consumableIds);
        listener_ = listener;
    }
    void forget(StoreListener *listener) override
    {
        if (listener_ == listener)
            listener_ = nullptr;
    }
    std::optional<StoreProduct> product(const QString &id) const override
    {
        for (const StoreProduct &p : products)
            if (p.id == id)
                return p;
        return std::nullopt;
    }
    void purchase(const QString &productId, const QString &accountId) override
    {
        purchases.append({productId, accountId});
    }
    void confirmPendingPurchase(const QString &transactionID) override { confirmed.append(transactionID); }
    QString platformName() const override { return QStringLiteral("TestPlatform"); }
    // A store that draws its own dialog in the client, when asked for.
    StoreDialog *dialog() override { return withDialog ? &dialogNode : nullptr; }
    bool withDialog = false;
    StoreDialog dialogNode;

    // As the store: initialised with `products`, or failed.
    void reportInitialized()
    {
        if (listener_)
            listener_->OnInitialized(products);
    }
    void reportInitializeFailed()
    {
        if (listener_)
            listener_->OnInitializeFailed(QStringLiteral("NoProductsAvailable"));
    }
    // As the store: a purchase of `productId` completed (or failed).
    void completePurchase(const QString &productId, const QString &transactionID, const QString &receipt)
    {
        if (listener_)
            listener_->ProcessPurchase({product(productId).value_or(StoreProduct{.id = productId}), receipt, transactionID});
    }
    void failPurchase(const QString &productId, const QString &reason)
    {
        if (listener_)
            listener_->OnPurchaseFailed(product(productId).value_or(StoreProduct{.id = productId}), reason);
    }
    bool hasListener() const { return listener_ != nullptr; }

    static StoreProduct Product(const QString &id, const QString &price, double value = 0.99)
    {
        return {id, true, QStringLiteral("USD"), QStringLiteral("desc of ") + id, value, price, QStringLiteral("title of ") + id};
    }

    QList<StoreProduct> products;
    QList<QStringList> initializedWith;
    QList<QPair<QString, QString>> purchases; // product id, account id
    QStringList confirmed;

private:
    StoreListener *listener_ = nullptr;
};

} // namespace fakes
