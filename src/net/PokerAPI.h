#pragma once

#include <QString>

namespace Constants {

// Names and values of the answer envelope shared with the server.
struct PokerAPI {
    static inline const QString KeyssStatus = QStringLiteral("status");
    static inline const QString KeyResult = QStringLiteral("result");
    static inline const QString KeyMessage = QStringLiteral("message");
    static inline const QString KeyStatusCode = QStringLiteral("statusCode");
    static inline const QString KeyStatusSuccess = QStringLiteral("success");
    static constexpr int StatusCodeSuccessValue = 200;
};

} // namespace Constants
