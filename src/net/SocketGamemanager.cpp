/*
 * Sends the account, cashier, store and lobby requests of a poker client. An operation fills a
 * JSON payload, often starting from playerOnly or playerAnd, and hands it to send, the single way
 * out: it checks the network if the request is guarded, finds the socket for the route, writes the
 * log line and emits. The operations defined here all use the root route. Nothing is queued or
 * retried, so a request that cannot go out is dropped and its action is not called. Player id and
 * device id are read anew for each request.
 */
#include "net/SocketGamemanager.h"

#include <array>
#include <utility>

#include "net/NetLog.h"
#include "net/Packet.h"
#include "shell/format/Utility.h"
#include "shell/vocab/Constants.h"

namespace net {
SocketGamemanager::SocketGamemanager(SocketRouter &router, const LoginSaved &login, Environment environment)
    : router_(router), login_(login), environment_(std::move(environment))
{
}

bool SocketGamemanager::HasInternetConnection() const
{
    // Without a reachability source the state is unknown, which counts as reachable, so guarded
    // requests still go out.
    const Reachability::State state =
        environment_.reachability ? environment_.reachability->reachability() : Reachability::State::unknown;
    if (Reachability::IsReachable(state))
        return true;
    // The panel is optional: without it the method still returns false, only silently. Each failed
    // check shows the message again, so one user step that sends two guarded requests offline
    // shows it twice.
    if (environment_.showMessage)
        environment_.showMessage(NoInternetMessage);
    return false;
}

// Compares the event name exactly, including case. send relies on this answer alone to keep a
// request out of the log, so an event that starts to carry a password must be added to the list,
// or its payload is logged in clear.
bool SocketGamemanager::CarriesPassword(std::string_view event)
{
    // These are event names as sent, not method names: GetplayerChangePassword, for example, is
    // listed as "playerChangePassword". The array size must grow with the list.
    static constexpr std::array<std::string_view, 5> withPassword{
        "LoginPlayer", "RegisterPlayer", "playerChangePassword", "TransferChips", "PrivateRoomLogin"};
    for (std::string_view name : withPassword) {
        if (name == event)
            return true;
    }
    return false;
}

Json SocketGamemanager::LoggedPayload(const Json &payload)
{
    // A store receipt is the proof of a paid purchase: the log shows only
    // its length.
    if (!payload.is_object() || !payload.contains("receipt"))
        return payload;
    // Works on a copy, because the caller still has to send the payload with its full receipt.
    Json shown = payload;
    const Json &receipt = payload["receipt"];
    // Counts the bytes of the stored string, so a receipt of 1200 ASCII characters is shown as
    // "<receipt of 1200 characters>". A receipt that is not a string counts as 0 instead of making
    // get throw.
    const std::size_t length = receipt.is_string() ? receipt.get<std::string>().size() : 0;
    shown["receipt"] = "<receipt of " + std::to_string(length) + " characters>";
    return shown;
}

// An unset switch counts as off. It is asked at each log line, so turning it on or off takes
// effect without rebuilding this object.
bool SocketGamemanager::loggingOn() const
{
    return environment_.isLogAllEnabled && environment_.isLogAllEnabled();
}

// Asks the router on each send instead of keeping the pointer, so a socket the router has replaced
// is picked up. The result may be null, which send handles.
SocketLink *SocketGamemanager::socketFor(Route route) const
{
    switch (route) {
    case Route::root: return router_.root();
    case Route::game: return router_.CashSocket();
    case Route::regTournament: return router_.RegTournamentSocket();
    case Route::sngTournament: return router_.SNGTournamentSocket();
    }
    // Reached only by a value outside the enum, since each case returns.
    return nullptr;
}

// The order matters: the network check comes first so that an offline player sees the message even
// when no socket exists, and the socket must be known before its namespace can be logged. On
// either early return action is destroyed uncalled, so a caller waiting for an answer needs its
// own timeout.
void SocketGamemanager::send(Route route, const char *event, const Json &payload, PacketHandler action, Guard guard)
{
    // A password must not reach the log in any form, not even the event name
    // next to a failure: these requests write no line at all.
    const bool secret = CarriesPassword(event);
    // The guard is tested first, so an unguarded request neither asks for the network state nor
    // brings up the message.
    if (guard == Guard::network && !HasInternetConnection()) {
        if (!secret && loggingOn())
            qCInfo(lcNetRequests).noquote() << "not sent, no network:" << event;
        return;
    }
    SocketLink *socket = socketFor(route);
    if (!socket) {
        // Unlike the other lines, this warning does not depend on the log switch; only password
        // requests suppress it.
        if (!secret)
            qCWarning(lcNetRequests).noquote() << "not sent, no connection:" << event;
        return;
    }
    if (!secret && loggingOn())
        qCInfo(lcNetRequests).noquote() << "emit" << event << "on" << QString::fromStdString(socket->nsp())
                                        << QString::fromStdString(DumpJson(LoggedPayload(payload)));
    // The original payload goes out here; LoggedPayload shortened only the copy for the log.
    socket->emitEvent(event, payload, std::move(action));
}

QString SocketGamemanager::playerId() const
{
    return login_.PlayerId;
}

// Gives an empty text when the environment has no source for the id; the field is then still sent,
// but empty.
QString SocketGamemanager::deviceId() const
{
    return environment_.deviceId ? environment_.deviceId() : QString();
}

Json SocketGamemanager::playerOnly() const
{
    Json payload = Json::object();
    payload["playerId"] = text(playerId());
    return payload;
}

// Adds one text field after the player id. The value becomes a JSON string even if it looks like a
// number: "50" stays "50", not 50.
Json SocketGamemanager::playerAnd(const char *key, const QString &value) const
{
    Json payload = playerOnly();
    payload[key] = text(value);
    return payload;
}

Json SocketGamemanager::playerAndTable() const
{
    return playerAnd("roomId", Constants::Poker::TableId);
}

// Same fields as playerAndTable, inserted in the opposite order.
Json SocketGamemanager::tableAndPlayer() const
{
    Json payload = Json::object();
    payload["roomId"] = text(Constants::Poker::TableId);
    payload["playerId"] = text(playerId());
    return payload;
}

// Login and account.

void SocketGamemanager::Login(const QString &username, const QString &password, bool forceLogin, PacketHandler action)
{
    Json payload = Json::object();
    // Lowercased here and in RegisterPlayer, so an account registered as "Anna" matches a login
    // typed "ANNA". The password is sent exactly as typed.
    payload["username"] = text(username.toLower());
    payload["password"] = text(password);
    payload["forceLogin"] = forceLogin;
    payload["AppId"] = "";
    payload["deviceId"] = text(deviceId());
    payload["fcmId"] = text(login_.fcmRegistrationToken);
    payload["os"] = text(Utility::GetOSName());
    payload["appVersion"] = text(Utility::GetApplicationVersion());
    send(Route::root, "LoginPlayer", payload, std::move(action), Guard::network);
}

void SocketGamemanager::RegisterPlayer(const QString &name, const QString &username, const QString &password,
                                       const QString &email, const QString &phoneNumber, PacketHandler action)
{
    Json payload = Json::object();
    payload["name"] = text(name);
    payload["username"] = text(username.toLower());
    payload["password"] = text(password);
    payload["email"] = text(email);
    payload["phone"] = text(phoneNumber);
    // The key is device_id in this request but deviceId in Login; they are separate wire names, so
    // don't merge the two payloads into one helper.
    payload["device_id"] = text(deviceId());
    payload["os"] = text(Utility::GetOSName());
    payload["appVersion"] = text(Utility::GetApplicationVersion());
    send(Route::root, "RegisterPlayer", payload, std::move(action), Guard::network);
}

void SocketGamemanager::GetplayerForgotPassword(const QString &Email, PacketHandler action)
{
    // Carries the email alone, without a player id, so it does not depend on a saved login.
    Json payload = Json::object();
    payload["email"] = text(Email);
    send(Route::root, "playerForgotPassword", payload, std::move(action));
}

void SocketGamemanager::GetReconnect(PacketHandler action)
{
    send(Route::root, "ReconnectPlayer", playerOnly(), std::move(action), Guard::network);
}

void SocketGamemanager::GetProfile(PacketHandler action)
{
    send(Route::root, "Playerprofile", playerOnly(), std::move(action));
}

void SocketGamemanager::GetLeaderboard(PacketHandler action)
{
    send(Route::root, "Leaderboard", playerOnly(), std::move(action));
}

void SocketGamemanager::GetplayerProfilePic(int profilePicId, PacketHandler action)
{
    Json payload = playerOnly();
    // Sent as a JSON number, unlike the fields that go through text().
    payload["profilePic"] = profilePicId;
    send(Route::root, "playerProfilePic", payload, std::move(action));
}

void SocketGamemanager::ChangeUsername(const QString &newUsername, PacketHandler action)
{
    send(Route::root, "ChangeUsername", playerAnd("newUsername", newUsername), std::move(action));
}

void SocketGamemanager::GetplayerChangePassword(const QString &newPassword, const QString &verifyNewPassword,
                                                const QString &oldPassword, PacketHandler action)
{
    Json payload = playerOnly();
    // Both entries of the new password are sent as given; they are not compared here.
    payload["newPassword"] = text(newPassword);
    payload["verifyNewPassword"] = text(verifyNewPassword);
    payload["oldPassword"] = text(oldPassword);
    send(Route::root, "playerChangePassword", payload, std::move(action));
}

// Cashier and store.

void SocketGamemanager::TransferChips(const QString &userId, double chips, const QString &password,
                                      PacketHandler action)
{
    Json payload = playerOnly();
    payload["password"] = text(password);
    payload["receiver"] = text(userId);
    // The amount is a JSON number here, while CreateTransaction and CreateWithdrawal send theirs
    // as text.
    payload["chips"] = chips;
    send(Route::root, "TransferChips", payload, std::move(action));
}

void SocketGamemanager::GetpurchaseHistory(PacketHandler action)
{
    send(Route::root, "purchaseHistory", playerOnly(), std::move(action));
}

void SocketGamemanager::CreateTransaction(const QString &firstName, const QString &lastName, const QString &Amount,
                                          const QString &email, const QString &mobile, PacketHandler action)
{
    Json payload = playerOnly();
    payload["amount"] = text(Amount);
    payload["firstname"] = text(firstName);
    payload["lastname"] = text(lastName);
    payload["email"] = text(email);
    payload["phone"] = text(mobile);
    payload["os"] = text(Utility::GetOSName());
    send(Route::root, "CreateTransaction", payload, std::move(action), Guard::network);
}

void SocketGamemanager::CreateWithdrawal(const QString &Amount, PacketHandler action)
{
    send(Route::root, "CreateWithdrawal", playerAnd("amount", Amount), std::move(action), Guard::network);
}

void SocketGamemanager::InAppPurchase(PacketHandler action)
{
    send(Route::root, "AvailableInAppPurchase", playerOnly(), std::move(action));
}

void SocketGamemanager::InAppPurchaseSuccess(const InAppProduct &product, int price, int chips, PacketHandler action)
{
    // Reports a store purchase for verification. price and chips come from the caller, separately
    // from the product's own localizedPrice. If the network guard stops the request, nothing here
    // keeps the receipt for a later attempt, so the caller must hold on to it.
    Json payload = Json::object();
    payload["availableToPurchase"] = product.availableToPurchase;
    payload["receipt"] = text(product.receipt);
    payload["transactionID"] = text(product.transactionID);
    payload["isoCurrencyCode"] = text(product.isoCurrencyCode);
    payload["localizedDescription"] = text(product.localizedDescription);
    payload["localizedPrice"] = product.localizedPrice;
    payload["localizedPriceString"] = text(product.localizedPriceString);
    payload["localizedTitle"] = text(product.localizedTitle);
    payload["playerId"] = text(playerId());
    payload["price"] = price;
    payload["chips"] = chips;
    send(Route::root, "VerifyInApp", payload, std::move(action), Guard::network);
}

void SocketGamemanager::GetnewsBlog(PacketHandler action)
{
    // This event has no fields, so its single argument is JSON null rather than an empty object.
    send(Route::root, "newsBlog", Json(nullptr), std::move(action));
}

// Lobby and hand history.

void SocketGamemanager::GetStacks(PacketHandler action)
{
    send(Route::root, "GetStacks", playerOnly(), std::move(action), Guard::network);
}

void SocketGamemanager::SearchLobby(const QString &tableSpeed, const QString &tableName, const QString &limit,
                                    const QString &gametype, const QString &game, const QString &stacks,
                                    const QString &maxPlayer, const QString &currencyType, PacketHandler action)
{
    // Speed, name and limit are filtered by the client, not sent.
    Q_UNUSED(tableSpeed)
    Q_UNUSED(tableName)
    Q_UNUSED(limit)
    Json payload = Json::object();
    payload["gametype"] = text(gametype);
    // The game name is lowercased in all three searches: "Texas" goes out as "texas". The other
    // filters keep the caller's spelling.
    payload["game"] = text(game.toLower());
    payload["stacks"] = text(stacks);
    payload["maxPlayer"] = text(maxPlayer);
    payload["currencyType"] = text(currencyType);
    payload["playerId"] = text(playerId());
    send(Route::root, "SearchLobby", payload, std::move(action));
}

void SocketGamemanager::SearchTournamentLobby(const QString &tableSpeed, const QString &tableName,
                                              const QString &limit, const QString &gametype, const QString &game,
                                              const QString &stacks, const QString &maxPlayer, PacketHandler action)
{
    // The speed is sent in this search, whereas SearchLobby and SearchSngLobby leave it out.
    Q_UNUSED(tableName)
    Q_UNUSED(limit)
    Json payload = Json::object();
    payload["tableSpeed"] = text(tableSpeed);
    payload["gametype"] = text(gametype);
    payload["game"] = text(game.toLower());
    payload["stacks"] = text(stacks);
    payload["maxPlayer"] = text(maxPlayer);
    payload["playerId"] = text(playerId());
    send(Route::root, "SearchTournamentLobby", payload, std::move(action));
}

void SocketGamemanager::SearchSngLobby(const QString &tableSpeed, const QString &tableName, const QString &limit,
                                       const QString &gametype, const QString &game, const QString &stacks,
                                       const QString &maxPlayer, PacketHandler action)
{
    // Only the parameters put in the payload below influence the request; changing speed, name or
    // limit alone sends the same search again.
    Q_UNUSED(tableSpeed)
    Q_UNUSED(tableName)
    Q_UNUSED(limit)
    Json payload = Json::object();
    payload["gametype"] = text(gametype);
    payload["game"] = text(game.toLower());
    payload["stacks"] = text(stacks);
    payload["maxPlayer"] = text(maxPlayer);
    payload["playerId"] = text(playerId());
    send(Route::root, "SearchSngLobby", payload, std::move(action));
}

void SocketGamemanager::GetCheckRunningGame(PacketHandler action)
{
    send(Route::root, "CheckRunningGame", playerOnly(), std::move(action), Guard::network);
}

void SocketGamemanager::GetRunningGameList(PacketHandler action)
{
    send(Route::root, "GetRunningGameList", playerOnly(), std::move(action), Guard::network);
}

void SocketGamemanager::PrivateRoomLogin(const QString &roomId, const QString &password, PacketHandler action)
{
    // Uses the room the caller names, not the current table. The event is on the password list, so
    // not even a failed send is logged.
    Json payload = playerAnd("roomId", roomId);
    payload["password"] = text(password);
    send(Route::root, "PrivateRoomLogin", payload, std::move(action), Guard::network);
}

void SocketGamemanager::GameHistoryList(PacketHandler action)
{
    send(Route::root, "playerGameHistory", playerOnly(), std::move(action));
}

void SocketGamemanager::GameHistory(const QString &gameId, PacketHandler action)
{
    // Asks for a single game by its id, while GameHistoryList sends only the player id.
    send(Route::root, "GameHistory", playerAnd("gameId", gameId), std::move(action));
}

} // namespace net
