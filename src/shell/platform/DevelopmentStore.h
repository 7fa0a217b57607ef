#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>

#include "StoreService.h"

class QNetworkAccessManager;
class QNetworkReply;

// The store on a desktop, where no platform store exists: a sandbox served
// by the development game server. Its catalogue (products and price texts)
// comes from <server>/store/products; a purchase asks the player in the
// store's own dialog and takes a signed receipt from <server>/store/purchase,
// which the game server verifies. Nothing is charged.
class DevelopmentStore final : public QObject, public StoreService {
    Q_OBJECT

public:
    // `serverBase` gives the game server's base address at the moment of use
    // (the server can be changed while the client runs).
    explicit DevelopmentStore(std::function<QString()> serverBase, QObject *parent = nullptr);
    ~DevelopmentStore() override;

    void initialize(const QStringList &consumableIds, StoreListener *listener) override;
    void forget(StoreListener *listener) override;
    std::optional<StoreProduct> product(const QString &id) const override;
    void purchase(const QString &productId, const QString &accountId) override;
    void confirmPendingPurchase(const QString &transactionID) override;
    QString platformName() const override;
    StoreDialog *dialog() override;

    // Transactions completed and not yet confirmed.
    QSet<QString> openTransactions() const { return open_; }

    // The catalogue answer read into products (those asked for, in the
    // catalogue's order); nullopt when it is not a catalogue.
    static std::optional<QList<StoreProduct>> ReadCatalogue(const QByteArray &body, const QStringList &wanted);

private:
    QNetworkReply *request(const QString &path, const QByteArray *postBody);
    void buy(const StoreProduct &product, const QString &accountId);

    std::function<QString()> serverBase_;
    QNetworkAccessManager *network_;
    std::unique_ptr<StoreDialog> dialog_;
    StoreListener *listener_ = nullptr;
    QList<StoreProduct> products_;
    QSet<QString> open_;
    int generation_ = 0; // an answer to an older initialisation is ignored
};
