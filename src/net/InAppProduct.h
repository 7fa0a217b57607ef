#pragma once

#include <QString>

namespace net {

// What "VerifyInApp" carries of a completed store purchase; the chip store
// fills it from the store service's product.
struct InAppProduct {
    bool availableToPurchase = false;
    QString receipt;
    QString transactionID;
    QString isoCurrencyCode;
    QString localizedDescription;
    double localizedPrice = 0.0;
    QString localizedPriceString;
    QString localizedTitle;
};

} // namespace net
