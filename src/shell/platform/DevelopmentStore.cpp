/*
 * Plays the part of a platform store by talking to a development server over HTTP. Initializing
 * fetches the catalogue and keeps the wanted products; a purchase looks its product up there, asks
 * the player in a dialog and, on a yes, posts the order. Results arrive later through the one
 * registered listener, which may have been cleared by then, so it is tested before each call. A
 * completed purchase stays in the open set until it is confirmed.
 */
#include "DevelopmentStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSysInfo>
#include <QUrl>

#include "StoreDialog.h"

Q_LOGGING_CATEGORY(lcStore, "holdem.store")

namespace {
constexpr int kTransferTimeoutMs = 15000;
// Compared with the bytes waiting in a finished reply before they are parsed: 65536 bytes pass,
// one more counts as a failure.
constexpr qint64 kMaxAnswerBytes = 64 * 1024;
} // namespace

DevelopmentStore::DevelopmentStore(std::function<QString()> serverBase, QObject *parent)
    : QObject(parent), serverBase_(std::move(serverBase)), network_(new QNetworkAccessManager(this)),
      dialog_(std::make_unique<StoreDialog>())
{
}

// Defined here, where StoreDialog is a complete type, as the unique_ptr needs to delete it.
DevelopmentStore::~DevelopmentStore() = default;

StoreDialog *DevelopmentStore::dialog()
{
    // The store keeps ownership, so the pointer is good only as long as the store lives.
    return dialog_.get();
}

QString DevelopmentStore::platformName() const
{
    return QSysInfo::prettyProductName();
}

// Sends a GET when postBody is null and a JSON POST otherwise. A null result means that nothing
// was sent and no finished signal will come, so the caller must report the failure itself.
QNetworkReply *DevelopmentStore::request(const QString &path, const QByteArray *postBody)
{
    // The address is asked for on each request, so a change takes effect with the next one. A
    // missing function counts as an empty address.
    QString base = serverBase_ ? serverBase_() : QString();
    // The paths begin with a slash, so all trailing ones go: a base ending in two slashes loses
    // both before the path is added.
    while (base.endsWith(u'/'))
        base.chop(1);
    const QUrl url(base.isEmpty() ? QString() : base + path);
    if (!url.isValid() || (url.scheme() != u"http" && url.scheme() != u"https") || url.host().isEmpty()) {
        qCWarning(lcStore) << "no development server address for the store";
        return nullptr;
    }
    QNetworkRequest req(url);
    req.setTransferTimeout(kTransferTimeoutMs);
    if (!postBody)
        return network_->get(req);
    req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    return network_->post(req, *postBody);
}

// No value means the answer is not a catalogue at all; an empty list means it is one, but offers
// none of the wanted products. The caller reports these as different failures.
std::optional<QList<StoreProduct>> DevelopmentStore::ReadCatalogue(const QByteArray &body, const QStringList &wanted)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject() || !doc.object().value(u"products").isArray())
        return std::nullopt;
    QList<StoreProduct> products;
    for (const QJsonValue &value : doc.object().value(u"products").toArray()) {
        const QJsonObject o = value.toObject();
        StoreProduct p;
        p.id = o.value(u"id").toString();
        // Unusable entries are skipped without failing the rest. With A and B wanted, an answer
        // holding A, C and a B whose price is text yields only A. An entry that is not an object
        // has an empty id and goes the same way.
        if (p.id.isEmpty() || !wanted.contains(p.id) || !o.value(u"price").isDouble())
            continue;
        p.availableToPurchase = true;
        p.isoCurrencyCode = o.value(u"currency").toString();
        p.localizedDescription = o.value(u"description").toString();
        p.localizedPrice = o.value(u"price").toDouble();
        p.localizedPriceString = o.value(u"priceString").toString();
        p.localizedTitle = o.value(u"title").toString();
        products.append(p);
    }
    return products;
}

void DevelopmentStore::initialize(const QStringList &consumableIds, StoreListener *listener)
{
    listener_ = listener;
    // Each call makes the earlier ones stale. If the counter goes from 4 to 5 while the first
    // request is running, its reply still carries 4 and is dropped without a word to the listener.
    const int generation = ++generation_;
    QNetworkReply *reply = request(QStringLiteral("/store/products"), nullptr);
    if (!reply) {
        if (listener_)
            listener_->OnInitializeFailed(QStringLiteral("PurchasingUnavailable"));
        return;
    }
    // Passing this as the context drops the connection when the store is destroyed, so the handler
    // cannot run on a dead object.
    connect(reply, &QNetworkReply::finished, this, [this, reply, consumableIds, generation] {
        reply->deleteLater();
        if (generation != generation_)
            return;
        const bool ok = reply->error() == QNetworkReply::NoError && reply->bytesAvailable() <= kMaxAnswerBytes;
        std::optional<QList<StoreProduct>> products = ok ? ReadCatalogue(reply->readAll(), consumableIds) : std::nullopt;
        if (!products) {
            qCWarning(lcStore) << "store catalogue unavailable:" << reply->errorString();
            if (listener_)
                listener_->OnInitializeFailed(QStringLiteral("PurchasingUnavailable"));
            return;
        }
        // Replaced only by a readable catalogue, even an empty one; after a failed request the
        // earlier products can still be bought.
        products_ = *products;
        if (products_.isEmpty()) {
            // As a platform store: none of the products exists.
            if (listener_)
                listener_->OnInitializeFailed(QStringLiteral("NoProductsAvailable"));
            return;
        }
        if (listener_)
            listener_->OnInitialized(products_);
    });
}

void DevelopmentStore::forget(StoreListener *listener)
{
    // Only the current listener is cleared, so one that leaves late does not silence its
    // successor.
    if (listener_ == listener)
        listener_ = nullptr;
}

std::optional<StoreProduct> DevelopmentStore::product(const QString &id) const
{
    for (const StoreProduct &p : products_)
        if (p.id == id)
            return p;
    return std::nullopt;
}

void DevelopmentStore::purchase(const QString &productId, const QString &accountId)
{
    // An id outside the loaded catalogue fails at once, before the player is asked. The listener
    // then gets a product with nothing but the id filled in.
    const std::optional<StoreProduct> found = product(productId);
    if (!found) {
        if (listener_)
            listener_->OnPurchaseFailed(StoreProduct{.id = productId}, QStringLiteral("ProductUnavailable"));
        return;
    }
    const StoreProduct chosen = *found;
    // The callback holds its own copy of the product, so a catalogue that arrives while the dialog
    // is open does not change what is bought.
    dialog_->Ask(chosen.localizedTitle, chosen.localizedDescription, chosen.localizedPriceString,
                 [this, chosen, accountId](bool yes) {
                     if (yes) {
                         buy(chosen, accountId);
                     } else if (listener_) {
                         listener_->OnPurchaseFailed(chosen, QStringLiteral("UserCancelled"));
                     }
                 });
}

void DevelopmentStore::buy(const StoreProduct &product, const QString &accountId)
{
    const QByteArray body =
        QJsonDocument(QJsonObject{{QStringLiteral("productId"), product.id}, {QStringLiteral("account"), accountId}})
            .toJson(QJsonDocument::Compact);
    QNetworkReply *reply = request(QStringLiteral("/store/purchase"), &body);
    if (!reply) {
        if (listener_)
            listener_->OnPurchaseFailed(product, QStringLiteral("PurchasingUnavailable"));
        return;
    }
    // There is no generation check here: a new initialize does not discard a running purchase, and
    // its result goes to the listener registered when the reply arrives.
    connect(reply, &QNetworkReply::finished, this, [this, reply, product] {
        reply->deleteLater();
        const bool ok = reply->error() == QNetworkReply::NoError && reply->bytesAvailable() <= kMaxAnswerBytes;
        // A failed request and a body that is not a JSON object both end as an empty object, so
        // the test for receipt and transaction id below catches them together.
        const QJsonObject answer = ok ? QJsonDocument::fromJson(reply->readAll()).object() : QJsonObject();
        StorePurchase purchase{product, answer.value(u"receipt").toString(), answer.value(u"transactionId").toString()};
        if (purchase.receipt.isEmpty() || purchase.transactionID.isEmpty()) {
            qCWarning(lcStore) << "store purchase of" << product.id << "failed:" << reply->errorString();
            if (listener_)
                listener_->OnPurchaseFailed(product, QStringLiteral("PurchasingUnavailable"));
            return;
        }
        // Entered before the listener is told, so a listener that confirms from within
        // ProcessPurchase finds the transaction to remove.
        open_.insert(purchase.transactionID);
        qCInfo(lcStore) << "store purchase of" << product.id << "completed as" << purchase.transactionID;
        if (listener_)
            listener_->ProcessPurchase(purchase);
    });
}

void DevelopmentStore::confirmPendingPurchase(const QString &transactionID)
{
    // Only the local set changes and no request is sent. An id that is not in the set has no
    // effect on it.
    open_.remove(transactionID);
    qCInfo(lcStore) << "store transaction" << transactionID << "consumed";
}
