/*
 * Holds the uncredited purchases as a list in memory and mirrors it in one JSON file. Load fills
 * the list from the file and moves nextSerial_ past the serials it read; Add and Remove change the
 * list and then call save, which rewrites the whole file. toJson and fromJson have to agree on the
 * key names, or stored purchases are lost on the next Load. When an unreadable file could not be
 * moved away, unreadableInPlace_ blocks writing, and saved_ tells how the latest write went.
 */
#include "PendingPurchases.h"

#include <QDateTime>
#include <QDir>

#include <algorithm>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QSaveFile>

Q_LOGGING_CATEGORY(lcPending, "holdem.store.pending")

namespace {
constexpr int kFileVersion = 1;
// 4 MiB, or 4,194,304 bytes. Load does not read a larger file and treats it as unreadable.
constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;

QJsonObject toJson(const PendingPurchase &p)
{
    // The serial is written as text because a JSON number handled as a double is exact only up to
    // 2^53, while the serial has 64 bits.
    return QJsonObject{
        {QStringLiteral("serial"), QString::number(p.serial)},
        {QStringLiteral("playerId"), p.playerId},
        {QStringLiteral("productId"), p.productId},
        {QStringLiteral("availableToPurchase"), p.product.availableToPurchase},
        {QStringLiteral("receipt"), p.product.receipt},
        {QStringLiteral("transactionID"), p.product.transactionID},
        {QStringLiteral("isoCurrencyCode"), p.product.isoCurrencyCode},
        {QStringLiteral("localizedDescription"), p.product.localizedDescription},
        {QStringLiteral("localizedPrice"), p.product.localizedPrice},
        {QStringLiteral("localizedPriceString"), p.product.localizedPriceString},
        {QStringLiteral("localizedTitle"), p.product.localizedTitle},
        {QStringLiteral("price"), p.price},
        {QStringLiteral("chips"), p.chips},
    };
}

std::optional<PendingPurchase> fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    const auto text = [&o](const char *key) { return o.value(QLatin1String(key)); };
    // An entry is refused as a whole when one of these is missing, empty or not a string. The
    // store's display texts are not checked and become empty when absent.
    for (const char *key : {"serial", "playerId", "productId", "receipt", "transactionID"})
        if (!text(key).isString() || text(key).toString().isEmpty())
            return std::nullopt;
    if (!text("price").isDouble() || !text("chips").isDouble())
        return std::nullopt;
    bool ok = false;
    PendingPurchase p;
    p.serial = text("serial").toString().toULongLong(&ok);
    // Serial 0 is refused because numbering starts at 1; text such as "12x" fails through ok.
    if (!ok || p.serial == 0)
        return std::nullopt;
    p.playerId = text("playerId").toString();
    p.productId = text("productId").toString();
    p.product.availableToPurchase = text("availableToPurchase").toBool();
    p.product.receipt = text("receipt").toString();
    p.product.transactionID = text("transactionID").toString();
    p.product.isoCurrencyCode = text("isoCurrencyCode").toString();
    p.product.localizedDescription = text("localizedDescription").toString();
    p.product.localizedPrice = text("localizedPrice").toDouble();
    p.product.localizedPriceString = text("localizedPriceString").toString();
    p.product.localizedTitle = text("localizedTitle").toString();
    // toInt gives 0 for a number that is not whole or does not fit an int, so 99.5 would load as
    // 0.
    p.price = text("price").toInt();
    p.chips = text("chips").toInt();
    return p;
}
} // namespace

PendingPurchases::PendingPurchases(QString dataFolder) : dataFolder_(std::move(dataFolder)) {}

QString PendingPurchases::path() const
{
    return dataFolder_ + u'/' + FileName;
}

void PendingPurchases::Load()
{
    entries_.clear();
    QFile file(path());
    // No file is the normal first run: the list stays empty and nothing is logged.
    if (!file.exists())
        return;
    QJsonParseError error{};
    QJsonDocument doc;
    // A file that is too large or cannot be opened leaves error at NoError but doc empty, so the
    // isObject test below catches both cases.
    if (file.size() <= kMaxFileBytes && file.open(QIODevice::ReadOnly))
        doc = QJsonDocument::fromJson(file.readAll(), &error);
    file.close();
    const QJsonObject root = doc.object();
    if (error.error != QJsonParseError::NoError || !doc.isObject() || !root.value(u"purchases").isArray()) {
        // Never overwrite what may hold a paid purchase: keep it beside.
        const QString aside = path() + QStringLiteral(".unreadable-") + QString::number(QDateTime::currentMSecsSinceEpoch());
        // QFile::rename does not replace an existing target, so an earlier file that was set aside
        // survives. A failed move sets the flag that makes save refuse to write.
        const bool moved = QFile::rename(path(), aside);
        qCWarning(lcPending) << "pending purchases file unreadable," << (moved ? "set aside as" : "left in place, not") << aside;
        unreadableInPlace_ = !moved;
        return;
    }
    for (const QJsonValue &value : root.value(u"purchases").toArray()) {
        std::optional<PendingPurchase> p = fromJson(value);
        // Of two entries with the same serial the first is kept, since find and Remove rely on
        // serials being unique.
        if (!p || find(p->serial)) {
            qCWarning(lcPending) << "a pending purchase entry could not be read, dropped";
            continue;
        }
        // Keeps nextSerial_ above every serial loaded. Serials 2, 7 and 4 move it from 1 to 3,
        // then 8, where it stays, so the next purchase gets 8.
        nextSerial_ = std::max(nextSerial_, p->serial + 1);
        entries_.append(*p);
    }
    qCInfo(lcPending) << entries_.size() << "pending purchase(s) loaded";
}

// The purchase stays in memory even when save fails. A serial set by the caller is overwritten.
PendingPurchase PendingPurchases::Add(PendingPurchase purchase)
{
    purchase.serial = nextSerial_++;
    entries_.append(purchase);
    save();
    return purchase;
}

bool PendingPurchases::Remove(std::uint64_t serial)
{
    for (qsizetype i = 0; i < entries_.size(); ++i)
        if (entries_[i].serial == serial) {
            entries_.removeAt(i);
            save();
            return true;
        }
    return false;
}

std::optional<PendingPurchase> PendingPurchases::find(std::uint64_t serial) const
{
    for (const PendingPurchase &p : entries_)
        if (p.serial == serial)
            return p;
    return std::nullopt;
}

bool PendingPurchases::HasTransaction(const QString &transactionID) const
{
    // Only the serial is unique, so several entries may carry the same transaction.
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const PendingPurchase &p) { return p.product.transactionID == transactionID; });
}

void PendingPurchases::save()
{
    if (unreadableInPlace_) {
        qCWarning(lcPending) << "pending purchases not written: an unreadable file is in the way";
        saved_ = false;
        return;
    }
    QJsonArray list;
    for (const PendingPurchase &p : std::as_const(entries_))
        list.append(toJson(p));
    const QJsonObject root{{QStringLiteral("version"), kFileVersion}, {QStringLiteral("purchases"), list}};
    QDir().mkpath(dataFolder_);
    QSaveFile out(path());
    // The steps run in order and stop at the first failure. Without commit, QSaveFile drops its
    // temporary file and the previous one stays intact. Permissions are narrowed before commit, so
    // the finished file never appears with wider ones; write returns -1 on error, hence the
    // comparison with 0.
    saved_ = out.open(QIODevice::WriteOnly) && out.write(QJsonDocument(root).toJson(QJsonDocument::Compact)) >= 0 &&
             out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) && out.commit();
    if (!saved_)
        qCWarning(lcPending) << "pending purchases could not be written to" << path();
}
