#pragma once

#include <QSet>
#include <QString>

#include <cstdint>
#include <memory>

#include "PendingPurchases.h"
#include "net/SocketLink.h"
#include "timing/Sequence.h"

class UIManager;
class StoreService;

// The verification of completed purchases ("Utility.IAPCall"): each one is
// kept as pending in the data folder first, then sent as "VerifyInApp" once
// the connection is open and its buyer is logged in (looking again every
// second, without limit), and finished with the store only when the server
// has credited it. The sequences belong to the shell's `main` node, so they
// go on after the store panel has closed.
//
// A pending purchase is sent once per run: again only when the connection
// drops before the answer. An answer that is a refusal or cannot be read is
// shown and leaves the purchase pending for the next start.
class IAPVerifier {
public:
    static constexpr double WaitSeconds = 1.0;

    IAPVerifier(UIManager &shell, QString dataFolder);
    ~IAPVerifier();

    // Loads the pending purchases of an earlier run and starts their
    // verification.
    void ResumePending();
    // A completed purchase of one package: kept, then verified.
    void IAPCall(const QString &productId, const net::InAppProduct &product, int price, int chips);

    const PendingPurchases &pending() const { return keeper_; }

private:
    struct Attempt;
    void start(std::uint64_t serial);
    timing::Sequence verify(std::uint64_t serial);
    bool ready(const PendingPurchase &purchase) const;
    void answered(std::uint64_t serial, const net::Json &args);

    UIManager &shell_;
    PendingPurchases keeper_;
    QSet<std::uint64_t> answered_; // serials whose answer came in this run
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
