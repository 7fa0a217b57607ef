#pragma once

#include <QString>

#include <optional>

#include "net/Record.h"

// Pushes the connection manager reads on the root namespace.

// "maintenanceServer": a notice shown to the player as it is.
struct MaintenaceResponse {
    QString message;
    HOLDEM_RECORD(message)
};

// "forceLogOut": the login ended on the server. The message is shown only when
// the key is there with a text; the payload's "playerId" is not read, so a
// value of any type there cannot stop the logout.
struct ForceLogOutResponse {
    std::optional<QString> message;
    HOLDEM_RECORD(message)
};
