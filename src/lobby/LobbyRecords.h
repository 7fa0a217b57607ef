#pragma once

#include <QString>

#include <cstdint>
#include <vector>

#include "net/PokerAPI.h"
#include "net/Record.h"

// The answers of the lobby's requests. Field names are the JSON keys.
//
// `statusCode` of StacksUpdate, TournamentRoomObject and
// NormalTournamentDetails is a 32-bit integer the lobby never reads; it is
// left out of the decoded fields, so a server that sends it as a text (as
// every other answer does) cannot make the whole list unreadable.

namespace lobby_detail {
inline bool isSuccess(const QString &status)
{
    return status == Constants::PokerAPI::KeyStatusSuccess;
}
} // namespace lobby_detail

// One stake level of "GetStacks". The server's "__v" (a 32-bit integer,
// never read) has no field: a C++ name with two leading underscores is
// reserved, and unknown keys are ignored anyway.
struct StacksUpdateResult {
    QString _id;
    double minStack = 0.0;
    double maxStack = 0.0;
    QString flag;
    HOLDEM_RECORD(_id, minStack, maxStack, flag)
};

// The answer of "GetStacks".
struct StacksUpdate {
    QString status;
    std::vector<StacksUpdateResult> result;
    QString message;
    std::int32_t statusCode = 0; // not read, not decoded
    HOLDEM_RECORD(status, result, message)

    bool IsSuccess() const { return lobby_detail::isSuccess(status); }
};

// The answer of "SearchLobby" and of "GetRunningGameList".
struct RoomsListing {
    // One cash or tournament table. A lobby row keeps the one it was filled
    // from; the same descriptor becomes the table screen's current room.
    struct Room {
        QString roomId;
        QString roomName;
        QString status;
        QString stake;
        QString currencyType;
        QString type;
        std::int32_t playerCount = 0;
        std::int32_t maxPlayers = 0;
        double pot = 0.0;
        double minBuyIn = 0.0;
        double maxBuyIn = 0.0;
        QString gameLimit;
        bool isLimitGame = false;
        double smallBlind = 0.0;
        double bigBlind = 0.0;
        bool isTournament = false;
        bool isPasswordProtected = false;
        QString namespaceString;
        QString pokerGameType = QStringLiteral("texas");
        QString pokerGameFormat = QStringLiteral("cash");
        HOLDEM_RECORD(roomId, roomName, status, stake, currencyType, type, playerCount, maxPlayers, pot, minBuyIn,
                      maxBuyIn, gameLimit, isLimitGame, smallBlind, bigBlind, isTournament, isPasswordProtected,
                      namespaceString, pokerGameType, pokerGameFormat)
    };

    std::vector<Room> result;
    QString message;
    QString status;
    QString statusCode;
    HOLDEM_RECORD(result, message, status, statusCode)

    bool IsSuccess() const { return lobby_detail::isSuccess(status); }
};

// One entry of the "CheckRunningGame" answer (a PokerEventListResponse).
struct GetCheckRunningGamedata {
    QString roomId;
    QString tableNumber;
    bool isTournament = false;
    QString tournamentType;
    QString type;
    HOLDEM_RECORD(roomId, tableNumber, isTournament, tournamentType, type)
};

// The answer of "SearchSngLobby".
struct TournamentRoomObject {
    struct TournamentRoom {
        QString id;
        QString roomId;
        QString type;
        QString name;
        QString seat;
        QString blinds;
        QString buyIn;
        QString status;
        HOLDEM_RECORD(id, roomId, type, name, seat, blinds, buyIn, status)
    };

    QString status;
    std::vector<TournamentRoom> result;
    QString message;
    std::int32_t statusCode = 0; // not read, not decoded
    HOLDEM_RECORD(status, result, message)

    bool IsSuccess() const { return lobby_detail::isSuccess(status); }
};

// The answer of "SearchTournamentLobby".
struct NormalTournamentDetails {
    struct NormalTournamentData {
        QString type;
        QString tournamentId;
        QString name;
        QString buyIn;
        QString status;
        std::int32_t players = 0;
        QString dateTime;
        HOLDEM_RECORD(type, tournamentId, name, buyIn, status, players, dateTime)
    };

    QString status;
    std::vector<NormalTournamentData> result;
    QString message;
    std::int32_t statusCode = 0; // not read, not decoded
    HOLDEM_RECORD(status, result, message)

    bool IsSuccess() const { return lobby_detail::isSuccess(status); }
};
