#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class StoreDialog;

// A product as the platform's store describes it once initialised: its
// identifier, whether it can be bought, and the store's localized texts.
struct StoreProduct {
    QString id;
    bool availableToPurchase = false;
    QString isoCurrencyCode;
    QString localizedDescription;
    double localizedPrice = 0.0;
    QString localizedPriceString; // the price as the store shows it ("$0.99")
    QString localizedTitle;
};

// A purchase the store has completed: the product, the store's receipt
// (passed on unchanged, never logged in full) and its transaction id.
struct StorePurchase {
    StoreProduct product;
    QString receipt;
    QString transactionID;
};

// What the store reports, on the UI thread.
class StoreListener {
public:
    virtual ~StoreListener() = default;
    virtual void OnInitialized(const QList<StoreProduct> &products) = 0;
    virtual void OnInitializeFailed(const QString &reason) = 0;
    virtual void ProcessPurchase(const StorePurchase &purchase) = 0;
    virtual void OnPurchaseFailed(const StoreProduct &product, const QString &reason) = 0;
};

// The platform's store purchasing service for consumable products. A
// completed purchase stays open with the store until confirmPendingPurchase
// says the game server has credited it.
class StoreService {
public:
    virtual ~StoreService() = default;

    // Reads the products with these identifiers; the answer goes to
    // `listener`, which replaces any earlier one.
    virtual void initialize(const QStringList &consumableIds, StoreListener *listener) = 0;
    // A listener that is going away; nothing more reaches it.
    virtual void forget(StoreListener *listener) = 0;
    // The product of the last initialisation, if the store returned it.
    virtual std::optional<StoreProduct> product(const QString &id) const = 0;
    // Starts a purchase with the store's own dialog; `accountId` ties the
    // receipt to the player who bought.
    virtual void purchase(const QString &productId, const QString &accountId) = 0;
    virtual void confirmPendingPurchase(const QString &transactionID) = 0;

    // Restoring earlier transactions exists on some platforms only.
    virtual bool supportsRestore() const { return false; }
    virtual QString platformName() const = 0;

    // The store's own confirmation dialog where the client draws it (a
    // development store); null where the platform draws its own.
    virtual StoreDialog *dialog() { return nullptr; }
};
