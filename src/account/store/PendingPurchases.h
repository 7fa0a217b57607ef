#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "net/InAppProduct.h"

// A completed store purchase the server has not credited yet: everything its
// verification sends, and whose it is.
struct PendingPurchase {
    std::uint64_t serial = 0; // unique in the keeper
    QString playerId;
    QString productId;
    net::InAppProduct product; // receipt, transaction id and the store's texts
    int price = 0;
    int chips = 0;
};

// Keeps the pending purchases in the data folder (PendingPurchases.json,
// readable by the owner only) so that a purchase survives the client being
// closed or killed before the server's answer. Every change is written at
// once, atomically. A file that cannot be read is set aside, never
// overwritten, with a log line.
class PendingPurchases {
public:
    static inline const QString FileName = QStringLiteral("PendingPurchases.json");

    explicit PendingPurchases(QString dataFolder);

    // Reads the file; entries that cannot be read are dropped with a log line.
    void Load();
    // Adds a purchase (its serial is given here) and writes the file.
    PendingPurchase Add(PendingPurchase purchase);
    // Removes one purchase and writes the file; false when it was not there.
    bool Remove(std::uint64_t serial);

    const QList<PendingPurchase> &all() const { return entries_; }
    std::optional<PendingPurchase> find(std::uint64_t serial) const;
    // Whether any pending purchase still has this store transaction.
    bool HasTransaction(const QString &transactionID) const;
    // False when the last write failed (the purchase is still kept in memory).
    bool saved() const { return saved_; }

    QString path() const;

private:
    void save();

    QString dataFolder_;
    QList<PendingPurchase> entries_;
    std::uint64_t nextSerial_ = 1;
    bool saved_ = true;
    bool unreadableInPlace_ = false; // a file that could not be set aside is never overwritten
};
