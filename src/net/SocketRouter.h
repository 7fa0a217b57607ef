#pragma once

#include "net/SocketLink.h"

namespace net {

// Where requests go: the connection manager implements it. Each accessor is
// read at the moment of sending, so a request follows the game type and room
// selected at that moment. A null socket means there is no connection yet:
// the request is dropped with a log line.
class SocketRouter {
public:
    virtual ~SocketRouter() = default;

    virtual SocketLink *root() = 0;                // "/"
    virtual SocketLink *CashSocket() = 0;          // the game namespace of the table being played
    virtual SocketLink *RegTournamentSocket() = 0; // "/cash_regular_texas"
    virtual SocketLink *SNGTournamentSocket() = 0; // "/cash_sng_texas"
};

} // namespace net
