#pragma once

#include <QString>

#include <functional>
#include <vector>

#include "net/SocketGamemanager.h"

// Every request of the emitter with the exact wire form it must take, given
// the fixture's player "p-42", table "T-7", device "dev-1" and push token
// "tok-9". Shared by the request tests: one table, several properties.
namespace catalogue {

using Op = std::function<void(net::SocketGamemanager &, net::PacketHandler)>;

inline constexpr const char *PlayerId = "p-42";
inline constexpr const char *TableId = "T-7";
inline constexpr const char *DeviceId = "dev-1";
inline constexpr const char *PushToken = "tok-9";
inline constexpr const char *GameNamespace = "/cash_texas_1"; // the room's namespace unless a case says otherwise

struct Case {
    const char *tag;
    Op op;
    const char *nsp;   // where it must go
    const char *event; // the event name
    const char *json;  // exact argument text; "%V" stands for the application version
    bool guarded;      // sends nothing without a network
    const char *cashNamespace = GameNamespace; // what the router's CashSocket is
    const char *pushToken = PushToken;
};

// Every case; each operation of the emitter appears at least once.
const std::vector<Case> &all();

// The ones whose payload carries a password, with that password.
struct SecretCase {
    const char *tag;
    Op op;
    const char *event;
    const char *password;
};
const std::vector<SecretCase> &withPassword();

} // namespace catalogue
