#pragma once

#include <QString>

#include <string>
#include <vector>

#include "lobby/LobbyRecords.h"
#include "net/Decoded.h"
#include "net/SocketLink.h"

// A table stream recorded from the development server by capture.mjs: the
// room, the answer to "SubscribeRoom" and every event pushed after it.
struct ReplayEvent {
    double ms = 0;      // since the subscription answer arrived
    std::string name;   // "playerInfoList", "OnTurnTimer", ...
    net::Json args;     // the full argument list, as pushed
};

struct ReplayStream {
    std::string playerId;   // the watcher who subscribed
    std::string nsp;        // "/cash_texas_<roomId>"
    RoomsListing::Room room;
    net::Json answer;       // the acknowledgement's argument list
    std::vector<ReplayEvent> events;
};

// Reads and checks a stream; a malformed one gives an error naming the
// first field that is wrong.
net::Decoded<ReplayStream> ParseReplayStream(const std::string &text);
net::Decoded<ReplayStream> ReadReplayStream(const QString &path);
