#pragma once

#include <QString>

#include <cstdint>

#include "net/Record.h"

// The pushed "transactionResponse": the payment page of a deposit.
struct transactionResponse {
    QString url;
    QString playerId;
    HOLDEM_RECORD(url, playerId)
};

// One coin purchase of the "purchaseHistory" answer of a coin account.
struct purchaseHistoryData {
    QString date;
    double coins = 0.0;
    double amount = 0.0;
    HOLDEM_RECORD(date, coins, amount)
};

// One cash transaction of the "purchaseHistory" answer of a cash account.
struct cashpurchaseHistoryData {
    QString orderId;
    QString date;
    QString type; // "withdraw" for a withdrawal, anything else a deposit
    std::int32_t amount = 0;
    HOLDEM_RECORD(orderId, date, type, amount)
};
