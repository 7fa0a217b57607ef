#pragma once

#include <QString>

#include <vector>

#include "net/PokerAPI.h"
#include "net/Record.h"

// The envelope every acknowledgement is wrapped in. Only `status` decides
// success, exactly "success"; `statusCode` is carried and never tested.
//
// PokerEventResponse<>  plain form: `result` is a text.
// PokerEventResponse<T> typed form: `result` is the record T.
// PokerEventListResponse<T> list form: `result` is a list of T.
template <typename T = void>
struct PokerEventResponse {
    QString status;
    T result{};
    QString message;
    QString statusCode;
    HOLDEM_RECORD(status, result, message, statusCode)

    bool IsSuccess() const { return status == Constants::PokerAPI::KeyStatusSuccess; }
};

template <>
struct PokerEventResponse<void> {
    QString status;
    QString result;
    QString message;
    HOLDEM_RECORD(status, result, message)

    bool IsSuccess() const { return status == Constants::PokerAPI::KeyStatusSuccess; }
};

template <typename T>
struct PokerEventListResponse {
    QString status;
    std::vector<T> result;
    QString message;
    QString statusCode;
    HOLDEM_RECORD(status, result, message, statusCode)

    bool IsSuccess() const { return status == Constants::PokerAPI::KeyStatusSuccess; }
};
