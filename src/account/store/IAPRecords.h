#pragma once

#include <QString>

#include <cstdint>

#include "net/Record.h"

// One chip package of the "AvailableInAppPurchase" answer. Only the product
// id, the price and the chips are used; the rest is the server's record.
struct IAPData {
    QString created;
    QString updated;
    QString _id;
    QString in_app_purchase_id; // the store's product id
    QString title;
    QString description;
    std::int32_t price = 0;
    std::int32_t chips = 0;
    QString purchase_type;
    QString start_date;
    QString end_date;
    QString image;
    QString status;
    HOLDEM_RECORD(created, updated, _id, in_app_purchase_id, title, description, price, chips, purchase_type,
                  start_date, end_date, image, status)
};

// The `result` of the "VerifyInApp" answer: the player's new balance.
struct IAPGettingResponseData {
    double totalChips = 0.0;
    HOLDEM_RECORD(totalChips)
};
