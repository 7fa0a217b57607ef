#pragma once

#include <QString>

#include <functional>
#include <string_view>

#include "net/InAppProduct.h"
#include "net/Reachability.h"
#include "net/SocketLink.h"
#include "net/SocketRouter.h"
#include "shell/persistence/LoginSaved.h"
#include "shell/vocab/Vocab.h"

// The request emitter: one operation per request the client sends. Each
// builds one JSON object, keys in the server's order and with its value
// types, and emits it as the single argument of the event on its namespace;
// `action` (last argument of every operation) receives the acknowledgement's
// arguments. The operations never look at the answer.
//
// Guarded operations first ask HasInternetConnection and send nothing without
// a network. Payloads are logged to "holdem.net.requests" only while
// isLogAllEnabled is set, and never for the five requests that carry a
// password.
namespace net {

class SocketGamemanager {
public:
    // The platform facts a request reads; any of them may be left empty.
    struct Environment {
        std::function<QString()> deviceId;      // the platform's unique device identifier
        const Reachability *reachability = nullptr; // none: always reachable
        std::function<void(const QString &)> showMessage; // the shell's message panel
        std::function<bool()> isLogAllEnabled;  // the shell's log switch
    };

    static inline const QString NoInternetMessage = QStringLiteral("Internet connection not available.");

    // `router` and `login` must outlive this object; player id and push token
    // are read from `login` at each request.
    SocketGamemanager(SocketRouter &router, const LoginSaved &login, Environment environment);

    // True unless the platform reports no network; when false it shows
    // "Internet connection not available." once.
    bool HasInternetConnection() const;

    // Whether the event's payload carries a password (never logged).
    static bool CarriesPassword(std::string_view event);
    // The payload as the log shows it: a store receipt by its length only.
    static Json LoggedPayload(const Json &payload);

    // Login and account (root namespace).
    void Login(const QString &username, const QString &password, bool forceLogin, PacketHandler action);
    void RegisterPlayer(const QString &name, const QString &username, const QString &password, const QString &email,
                        const QString &phoneNumber, PacketHandler action);
    void GetplayerForgotPassword(const QString &Email, PacketHandler action);
    void GetReconnect(PacketHandler action);
    void GetProfile(PacketHandler action);
    void GetLeaderboard(PacketHandler action);
    void GetplayerProfilePic(int profilePicId, PacketHandler action);
    void ChangeUsername(const QString &newUsername, PacketHandler action);
    void GetplayerChangePassword(const QString &newPassword, const QString &verifyNewPassword,
                                 const QString &oldPassword, PacketHandler action);

    // Cashier and store (root namespace).
    void TransferChips(const QString &userId, double chips, const QString &password, PacketHandler action);
    void GetpurchaseHistory(PacketHandler action);
    // `Amount` is sent as the text given: a preset amount formatted with
    // DecimalText, or the amount as the player typed it.
    void CreateTransaction(const QString &firstName, const QString &lastName, const QString &Amount,
                           const QString &email, const QString &mobile, PacketHandler action);
    void CreateWithdrawal(const QString &Amount, PacketHandler action);
    void InAppPurchase(PacketHandler action);
    void InAppPurchaseSuccess(const InAppProduct &product, int price, int chips, PacketHandler action);
    void GetnewsBlog(PacketHandler action);

    // Lobby and hand history (root namespace).
    void GetStacks(PacketHandler action);
    void SearchLobby(const QString &tableSpeed, const QString &tableName, const QString &limit, const QString &gametype,
                     const QString &game, const QString &stacks, const QString &maxPlayer, const QString &currencyType,
                     PacketHandler action);
    void SearchTournamentLobby(const QString &tableSpeed, const QString &tableName, const QString &limit,
                               const QString &gametype, const QString &game, const QString &stacks,
                               const QString &maxPlayer, PacketHandler action);
    void SearchSngLobby(const QString &tableSpeed, const QString &tableName, const QString &limit,
                        const QString &gametype, const QString &game, const QString &stacks, const QString &maxPlayer,
                        PacketHandler action);
    void GetCheckRunningGame(PacketHandler action);
    void GetRunningGameList(PacketHandler action);
    void PrivateRoomLogin(const QString &roomId, const QString &password, PacketHandler action);
    void GameHistoryList(PacketHandler action);
    void GameHistory(const QString &gameId, PacketHandler action);

    // Tournaments: scheduled ones by "tournamentId", sit-and-go by "roomId".
    void getTournamentInfo(const QString &tournamentId, PacketHandler action);
    void getSngTournamentInfo(const QString &tournamentId, PacketHandler action);
    void getTournamentPlayers(const QString &tournamentId, PacketHandler action);
    void getSngTournamentPlayers(const QString &tournamentId, PacketHandler action);
    void getTournamentTables(const QString &tournamentId, PacketHandler action);
    void getSngTournamentTables(const QString &tournamentId, PacketHandler action);
    void getTournamentPayout(const QString &tournamentId, PacketHandler action);
    void getSngTournamentPayout(const QString &tournamentId, PacketHandler action);
    void getTournamentBlinds(const QString &tournamentId, PacketHandler action);
    void getSngTournamentBlinds(const QString &tournamentId, PacketHandler action);
    void getRegisterTournament(const QString &tournamentId, PacketHandler action);
    void getUnRegisterTournament(const QString &tournamentId, PacketHandler action);
    void getRegisterSngTournament(const QString &tournamentId, PacketHandler action);
    void getUnRegisterSngTournament(const QString &tournamentId, PacketHandler action);
    void getJoinTournament(const QString &tournamentId, PacketHandler action);    // on "/cash_regular_texas"
    void getJoinSngTournament(const QString &tournamentId, PacketHandler action); // on "/cash_sng_texas"
    void getRejectTournament(const QString &tournamentId, PacketHandler action);

    // The table being played: the game namespace (CashSocket) unless noted;
    // "roomId" is Constants::Poker::TableId unless the operation takes it.
    void GetReconnectGame(PacketHandler action);
    void SubscribeRoom(PacketHandler action);
    void JoinRoom(const QString &roomId, double buyinAmount, int seatIndex, bool autoBuyin, GameType gameType,
                  PacketHandler action);
    void JoinRoom(const QString &roomId, double buyinAmount, int seatIndex, PacketHandler action);
    // The playerId argument is not sent: the logged-in player's id is.
    void SendPlayerAction(const QString &playerId, double betAmount, PokerPlayerAction playerAction, bool hasRaised,
                          PacketHandler action);
    void SendPlayerOnline(PacketHandler action);
    void ExtraTimer(const QString &roomId, PacketHandler action);
    void DefaultActionSelection(const QString &roomId, const QString &option, PacketHandler action);
    void SitOutNextHand(const QString &roomId, bool actionValue, PacketHandler action);
    void SitOutNextBigBlind(const QString &roomId, bool actionValue, PacketHandler action);
    void ShowMyCards(const QString &gameId, PacketHandler action);
    void ShowFoldedPlayerCards(const QString &gameId, PacketHandler action); // root namespace
    void PlayersCardsBig(PacketHandler action);
    void PlayersCards(PacketHandler action);
    void SendChat(const QString &message, PacketHandler action);
    void GetPlayerReBuyInChips(PacketHandler action);
    void PlayerAddChips(double chips, PacketHandler action);
    void LeaveRoom(GameType gameType, PacketHandler action);
    void UnSubscribeRoom(GameType gameType, PacketHandler action);

private:
    enum class Route { root, game, regTournament, sngTournament };
    enum class Guard { none, network };

    void send(Route route, const char *event, const Json &payload, PacketHandler action, Guard guard = Guard::none);
    SocketLink *socketFor(Route route) const;
    bool loggingOn() const;

    Json playerOnly() const; // {"playerId"}
    // A text field of a payload.
    static Json text(const QString &value) { return Json(value.toStdString()); }
    Json playerAnd(const char *key, const QString &value) const; // {"playerId", key}
    Json playerAndTable() const; // {"playerId", "roomId": current table}
    Json tableAndPlayer() const; // {"roomId": current table, "playerId"}
    QString playerId() const;
    QString deviceId() const;

    SocketRouter &router_;
    const LoginSaved &login_;
    Environment environment_;
};

} // namespace net
