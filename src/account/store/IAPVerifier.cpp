/*
 * Carries each completed purchase from the store to the moment the server credits it. IAPCall
 * stores a new purchase in keeper_ and ResumePending reloads stored ones; both pass a serial to
 * start, which runs verify as a sequence on the main node. verify waits for ready, sends the
 * purchase and then polls, while answered handles the reply and marks the serial in answered_.
 * Only the serial is handed on between these steps, so verify and answered look the purchase up
 * again and stop when it is gone.
 */
#include "IAPVerifier.h"

#include <QLoggingCategory>

#include "IAPRecords.h"
#include "UIManager.h"
#include "net/Answer.h"
#include "net/Lobby.h"
#include "net/Packet.h"
#include "net/PokerEventResponse.h"
#include "net/SocketGamemanager.h"
#include "shell/platform/StoreService.h"

Q_LOGGING_CATEGORY(lcVerify, "holdem.store.verify")

IAPVerifier::IAPVerifier(UIManager &shell, QString dataFolder) : shell_(shell), keeper_(std::move(dataFolder)) {}

IAPVerifier::~IAPVerifier()
{
    *alive_ = false;
}

void IAPVerifier::ResumePending()
{
    // Meant to run before the first IAPCall: Load discards the entries in memory, and each loaded
    // serial gets its own start.
    keeper_.Load();
    // This walks the live list, so nothing started here may add or remove entries before the loop
    // ends. verify begins with a wait, ahead of its first use of keeper_.
    for (const PendingPurchase &p : keeper_.all())
        start(p.serial);
}

void IAPVerifier::IAPCall(const QString &productId, const net::InAppProduct &product, int price, int chips)
{
    PendingPurchase purchase;
    // The buyer is recorded now, because another account may be logged in by the time the purchase
    // is sent; ready compares the two.
    purchase.playerId = shell_.assetOfGame.SavedLoginData.PlayerId;
    purchase.productId = productId;
    purchase.product = product;
    purchase.price = price;
    purchase.chips = chips;
    // Add assigns the serial, so its returned copy replaces the moved-from local before start
    // needs that serial.
    purchase = keeper_.Add(std::move(purchase));
    qCInfo(lcVerify) << "purchase" << product.transactionID << "of" << productId << "kept until verified";
    start(purchase.serial);
}

void IAPVerifier::start(std::uint64_t serial)
{
    // Without a main node nothing runs, but the entry stays in keeper_ for a later ResumePending.
    if (ui::Node *main = shell_.mainNode())
        main->StartSequence(verify(serial), "VerifyInApp-" + std::to_string(serial));
}

bool IAPVerifier::ready(const PendingPurchase &purchase) const
{
    const QString &own = shell_.assetOfGame.SavedLoginData.PlayerId;
    return shell_.lobby && shell_.lobby->IsConnected() && !own.isEmpty() && own == purchase.playerId;
}

timing::Sequence IAPVerifier::verify(std::uint64_t serial)
{
    co_await timing::Seconds(WaitSeconds);
    for (;;) {
        for (;;) {
            const std::optional<PendingPurchase> purchase = keeper_.find(serial);
            if (!purchase)
                co_return;
            if (ready(*purchase))
                break;
            qCDebug(lcVerify) << "VerifyInApp waits:"
                              << (shell_.lobby && shell_.lobby->IsConnected() ? "connected, buyer not logged in"
                                                                                : "not connected");
            co_await timing::Seconds(WaitSeconds);
        }
        // No wait lies between the successful find above and this one, so the entry still exists.
        const PendingPurchase purchase = *keeper_.find(serial);
        // The callback holds a weak reference that expires with the verifier's alive_, so a late
        // answer does not reach a destroyed object.
        std::weak_ptr<bool> alive = alive_;
        shell_.SocketGameManager->InAppPurchaseSuccess(purchase.product, purchase.price, purchase.chips,
                                                      [this, alive, serial](const net::Json &args) {
                                                          if (!alive.expired())
                                                              answered(serial, args);
                                                      });
        // An answer lost with the connection never comes: sent again once
        // the connection is back (the server credits a transaction once).
        for (;;) {
            co_await timing::Seconds(WaitSeconds);
            // A refused or unreadable answer leaves the entry in keeper_ and shows only in
            // answered_.
            if (answered_.contains(serial) || !keeper_.find(serial))
                co_return;
            if (!shell_.lobby || !shell_.lobby->IsConnected()) {
                qCInfo(lcVerify) << "connection lost before the answer to VerifyInApp; sent again once back";
                break;
            }
        }
    }
}

void IAPVerifier::answered(std::uint64_t serial, const net::Json &args)
{
    // This is a copy, so it can still be read after Remove has deleted the entry.
    const std::optional<PendingPurchase> purchase = keeper_.find(serial);
    if (!purchase || answered_.contains(serial))
        return; // a second answer to a request sent twice
    // Marked before decoding, so that an unreadable answer also ends the polling in verify.
    answered_.insert(serial);
    using Envelope = PokerEventResponse<IAPGettingResponseData>;
    const net::Answer<Envelope> answer = net::ReadAnswer<Envelope>(args);
    if (answer.outcome == net::AnswerOutcome::Undecodable) {
        qCWarning(lcVerify) << "VerifyInApp answer could not be read:" << answer.error << "; the purchase stays pending";
        shell_.DisplayMessagePanel(net::SomethingWentWrong);
        return;
    }
    const net::Decoded<net::Json> object = net::PacketObject(args);
    // Without this test, a success that lacks its result object would replace the balance with a
    // total the server never sent.
    const bool carriesResult = object && object.value().contains("result") && object.value()["result"].is_object();
    if (answer.outcome == net::AnswerOutcome::Success && carriesResult) {
        const double total = answer.envelope.result.totalChips;
        shell_.assetOfGame.SavedLoginData.chips = total;
        shell_.ShowChips(total);
        const QString transaction = purchase->product.transactionID;
        keeper_.Remove(serial);
        // Asked after Remove, so this entry does not count itself. If serials 4 and 5 share a
        // transaction, crediting 4 leaves the store unconfirmed and crediting 5 confirms it.
        if (!keeper_.HasTransaction(transaction)) {
            if (StoreService *store = shell_.services().store)
                store->confirmPendingPurchase(transaction);
        }
        qCInfo(lcVerify) << "purchase" << transaction << "verified, balance" << total;
    } else {
        qCInfo(lcVerify) << "purchase" << purchase->product.transactionID << "not credited; stays pending";
    }
    shell_.DisplayMessagePanel(answer.envelope.message);
}
