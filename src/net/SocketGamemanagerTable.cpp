// Tournament requests and the requests about the table being played.
#include "net/SocketGamemanager.h"

#include <cstdint>
#include <utility>

#include "net/DecimalText.h"
#include "shell/vocab/Constants.h"

namespace net {
// Tournaments: the scheduled ones by "tournamentId", sit-and-go by "roomId".

void SocketGamemanager::getTournamentInfo(const QString &tournamentId, PacketHandler action)
{
    // playerAnd takes the name and value of the one field this request adds. The handler is moved
    // into send, its last use here. The other id-only requests follow this shape and differ in
    // route, event name and key.
    send(Route::root, "TournamentInfo", playerAnd("tournamentId", tournamentId), std::move(action));
}

void SocketGamemanager::getSngTournamentInfo(const QString &tournamentId, PacketHandler action)
{
    // The argument is named as in the scheduled request, but it travels under "roomId", so a
    // sit-and-go caller passes the room's id.
    send(Route::root, "SngTournamentInfo", playerAnd("roomId", tournamentId), std::move(action));
}

void SocketGamemanager::getTournamentPlayers(const QString &tournamentId, PacketHandler action)
{
    send(Route::root, "TournamentPlayers", playerAnd("tournamentId", tournamentId), std::move(action));
}

void SocketGamemanager::getSngTournamentPlayers(const QString &tournamentId, PacketHandler action)
{
    // The "Sng" event name and the "roomId" key go together in these root requests; change them as
    // a pair.
    send(Route::root, "SngTournamentPlayers", playerAnd("roomId", tournamentId), std::move(action));
}

void SocketGamemanager::getTournamentTables(const QString &tournamentId, PacketHandler action)
{
    send(Route::root, "TournamentTables", playerAnd("tournamentId", tournamentId), std::move(action));
}

void SocketGamemanager::getSngTournamentTables(const QString &tournamentId, PacketHandler action)
{
    send(Route::root, "SngTournamentTables", playerAnd("roomId", tournamentId), std::move(action));
}

void SocketGamemanager::getTournamentPayout(const QString &tournamentId, PacketHandler action)
{
    send(Route::root, "TournamentPayout", playerAnd("tournamentId", tournamentId), std::move(action));
}

void SocketGamemanager::getSngTournamentPayout(const QString &tournamentId, PacketHandler action)
{
    send(Route::root, "SngTournamentPayout", playerAnd("roomId", tournamentId), std::move(action));
}

void SocketGamemanager::getTournamentBlinds(const QString &tournamentId, PacketHandler action)
{
    send(Route::root, "TournamentBlinds", playerAnd("tournamentId", tournamentId), std::move(action));
}

void SocketGamemanager::getSngTournamentBlinds(const QString &tournamentId, PacketHandler action)
{
    send(Route::root, "SngTournamentBlinds", playerAnd("roomId", tournamentId), std::move(action));
}

void SocketGamemanager::getRegisterTournament(const QString &tournamentId, PacketHandler action)
{
    send(Route::root, "RegisterTournament", playerAnd("tournamentId", tournamentId), std::move(action));
}

void SocketGamemanager::getUnRegisterTournament(const QString &tournamentId, PacketHandler action)
{
    // Takes the same id as RegisterTournament, so a caller can undo a registration with the value
    // it registered with.
    send(Route::root, "UnRegisterTournament", playerAnd("tournamentId", tournamentId), std::move(action));
}

void SocketGamemanager::getRegisterSngTournament(const QString &tournamentId, PacketHandler action)
{
    send(Route::root, "RegisterSngTournament", playerAnd("roomId", tournamentId), std::move(action));
}

void SocketGamemanager::getUnRegisterSngTournament(const QString &tournamentId, PacketHandler action)
{
    send(Route::root, "UnRegisterSngTournament", playerAnd("roomId", tournamentId), std::move(action));
}

void SocketGamemanager::getJoinTournament(const QString &tournamentId, PacketHandler action)
{
    // Joining goes out on the tournament route, while registering for the same tournament uses the
    // root route.
    send(Route::regTournament, "JoinTournament", playerAnd("tournamentId", tournamentId), std::move(action));
}

void SocketGamemanager::getJoinSngTournament(const QString &tournamentId, PacketHandler action)
{
    // The event name is the one used for a scheduled tournament, so the route alone tells the two
    // joins apart. The id goes under "tournamentId" here, not under "roomId".
    send(Route::sngTournament, "JoinTournament", playerAnd("tournamentId", tournamentId), std::move(action));
}

void SocketGamemanager::getRejectTournament(const QString &tournamentId, PacketHandler action)
{
    // Declining stays on the root route, unlike the join it is the alternative to.
    send(Route::root, "RejectTournament", playerAnd("tournamentId", tournamentId), std::move(action));
}

// The table being played.

void SocketGamemanager::GetReconnectGame(PacketHandler action)
{
    // Guard::network is passed explicitly here, as it is for the big cards request and for chat.
    // The other requests leave send's last argument at its default.
    send(Route::game, "ReconnectGame", playerAndTable(), std::move(action), Guard::network);
}

void SocketGamemanager::SubscribeRoom(PacketHandler action)
{
    send(Route::game, "SubscribeRoom", playerAndTable(), std::move(action));
}

// For callers that hold an auto-buy-in choice and a game type. The shorter overload builds and
// sends the request, so a change to the payload belongs there.
void SocketGamemanager::JoinRoom(const QString &roomId, double buyinAmount, int seatIndex, bool autoBuyin,
                                 GameType gameType, PacketHandler action)
{
    // The auto-buy-in choice and the game type stay on the client.
    Q_UNUSED(autoBuyin)
    Q_UNUSED(gameType)
    JoinRoom(roomId, buyinAmount, seatIndex, std::move(action));
}

// The room comes from the argument and not from Constants::Poker::TableId, which is neither read
// nor set here; a caller that needs the shared table id to follow the join must see to that
// itself.
void SocketGamemanager::JoinRoom(const QString &roomId, double buyinAmount, int seatIndex, PacketHandler action)
{
    Json payload = Json::object();
    payload["roomId"] = text(roomId);
    payload["playerId"] = text(playerId());
    // The buy-in travels as decimal text, while the seat index below stays a JSON number.
    payload["chips"] = text(DecimalText(buyinAmount));
    payload["seatIndex"] = seatIndex;
    send(Route::game, "JoinRoom", payload, std::move(action));
}

void SocketGamemanager::SendPlayerAction(const QString &playerIdArgument, double betAmount,
                                         PokerPlayerAction playerAction, bool hasRaised, PacketHandler action)
{
    // The logged-in player acts, whatever id the caller passed.
    Q_UNUSED(playerIdArgument)
    Json payload = Json::object();
    payload["playerId"] = text(playerId());
    payload["betAmount"] = text(DecimalText(betAmount));
    // The enum goes out as its number, so the values of PokerPlayerAction are part of the
    // protocol: reordering them would change what an action means on the wire.
    payload["action"] = static_cast<std::int32_t>(playerAction);
    // The table is read from the shared id at the moment of the call; the caller cannot name
    // another one.
    payload["roomId"] = text(Constants::Poker::TableId);
    payload["hasRaised"] = hasRaised;
    send(Route::game, "PlayerAction", payload, std::move(action));
}

void SocketGamemanager::SendPlayerOnline(PacketHandler action)
{
    send(Route::game, "PlayerOnline", playerAndTable(), std::move(action));
}

void SocketGamemanager::ExtraTimer(const QString &roomId, PacketHandler action)
{
    // The caller names the room, so this works for a table other than the one in the shared table
    // id.
    send(Route::game, "ExtraTimer", playerAnd("roomId", roomId), std::move(action));
}

void SocketGamemanager::DefaultActionSelection(const QString &roomId, const QString &option, PacketHandler action)
{
    // playerAnd returns a plain JSON object, so further fields can be added to it before sending.
    Json payload = playerAnd("roomId", roomId);
    payload["option"] = text(option);
    send(Route::game, "DefaultActionSelection", payload, std::move(action));
}

void SocketGamemanager::SitOutNextHand(const QString &roomId, bool actionValue, PacketHandler action)
{
    Json payload = playerAnd("roomId", roomId);
    // The flag is sent as given, true or false, so one event covers both states of the choice.
    payload["actionValue"] = actionValue;
    send(Route::game, "SitOutNextHand", payload, std::move(action));
}

void SocketGamemanager::SitOutNextBigBlind(const QString &roomId, bool actionValue, PacketHandler action)
{
    // The payload is the same as for SitOutNextHand; only the event name tells the server which of
    // the two is meant.
    Json payload = playerAnd("roomId", roomId);
    payload["actionValue"] = actionValue;
    send(Route::game, "SitOutNextBigBlind", payload, std::move(action));
}

void SocketGamemanager::ShowMyCards(const QString &gameId, PacketHandler action)
{
    Json payload = Json::object();
    // The room is the shared table id at this moment while gameId comes from the caller, so the
    // two must belong together when this is called.
    payload["roomId"] = text(Constants::Poker::TableId);
    payload["gameId"] = text(gameId);
    payload["playerId"] = text(playerId());
    send(Route::game, "ShowMyCards", payload, std::move(action));
}

void SocketGamemanager::ShowFoldedPlayerCards(const QString &gameId, PacketHandler action)
{
    Json payload = playerAndTable();
    payload["gameId"] = text(gameId);
    // Goes over the root route, unlike ShowMyCards, which uses the game route.
    send(Route::root, "ShowFoldedPlayerCards", payload, std::move(action));
}

void SocketGamemanager::PlayersCardsBig(PacketHandler action)
{
    // The event name differs from the method name; search for the event when following this
    // request to the server.
    send(Route::game, "BigPlayersCardsDetails", playerAndTable(), std::move(action), Guard::network);
}

void SocketGamemanager::PlayersCards(PacketHandler action)
{
    send(Route::game, "PlayersCards", playerAndTable(), std::move(action));
}

void SocketGamemanager::SendChat(const QString &message, PacketHandler action)
{
    Json payload = playerAndTable();
    // The message is passed on as it is, without trimming or a check for empty text, so such rules
    // belong to the caller.
    payload["message"] = text(message);
    send(Route::game, "Chat", payload, std::move(action), Guard::network);
}

void SocketGamemanager::GetPlayerReBuyInChips(PacketHandler action)
{
    send(Route::game, "GetPlayerReBuyInChips", tableAndPlayer(), std::move(action));
}

void SocketGamemanager::PlayerAddChips(double chips, PacketHandler action)
{
    Json payload = Json::object();
    payload["roomId"] = text(Constants::Poker::TableId);
    // Chips are a JSON number here, whereas JoinRoom sends its "chips" as decimal text. The two
    // are not interchangeable without a matching change on the receiving side.
    payload["chips"] = chips;
    payload["playerId"] = text(playerId());
    send(Route::game, "PlayerAddChips", payload, std::move(action));
}

void SocketGamemanager::LeaveRoom(GameType gameType, PacketHandler action)
{
    // The game type does not change the request: the same event and payload go out for each kind
    // of table.
    Q_UNUSED(gameType)
    send(Route::game, "LeaveRoom", tableAndPlayer(), std::move(action));
}

void SocketGamemanager::UnSubscribeRoom(GameType gameType, PacketHandler action)
{
    // As with LeaveRoom, the game type has no influence on what is sent.
    Q_UNUSED(gameType)
    send(Route::game, "UnSubscribeRoom", tableAndPlayer(), std::move(action));
}

} // namespace net
