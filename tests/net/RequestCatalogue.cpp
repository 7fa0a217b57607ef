/*
 * Lists the requests of the socket manager, each as a label, a call, and the namespace, event and
 * JSON body that the call is expected to send. Nothing is sent while the lists are built: each
 * call is a lambda that gets the manager and the handler from whoever walks the list. The expected
 * bodies assume a session with player p-42, table T-7, device dev-1 and push token tok-9, so that
 * state must be in place before a call runs. A second, shorter list pairs the calls that take a
 * password with a recognisable piece of that password.
 */
#include "RequestCatalogue.h"

#include "shell/vocab/Vocab.h"

namespace catalogue {
namespace {

using GM = net::SocketGamemanager;
using H = net::PacketHandler;

// Every value set here appears again in the InAppPurchaseSuccess body, so a change here needs the
// same change there.
net::InAppProduct product()
{
    net::InAppProduct p;
    p.availableToPurchase = true;
    p.receipt = QStringLiteral("rcpt-1");
    p.transactionID = QStringLiteral("tx-1");
    p.isoCurrencyCode = QStringLiteral("USD");
    p.localizedDescription = QStringLiteral("1000 chips");
    // Expected in the body as the number 0.99, beside the price text, which keeps its currency
    // sign.
    p.localizedPrice = 0.99;
    p.localizedPriceString = QStringLiteral("$0.99");
    p.localizedTitle = QStringLiteral("Chips");
    return p;
}

// Entries are filled by position, so the order of values in each one matters. In the first, the
// user name is expected in lower case, mixed.user, while the password keeps its capitals, signs
// and space.
std::vector<Case> build()
{
    // The tournament lambdas capture this by value, because they stay in the list after build()
    // has returned.
    const QString T = QStringLiteral("TR-3");
    std::vector<Case> c;
    // Login and account.
    c.push_back({"Login mixed-case user name", [](GM &g, H h) { g.Login(QStringLiteral("MiXeD.User"), QStringLiteral("Pa$$ Word"), true, h); },
                 "/", "LoginPlayer",
                 R"({"username":"mixed.user","password":"Pa$$ Word","forceLogin":true,"AppId":"","deviceId":"dev-1","fcmId":"tok-9","os":"android","appVersion":"%V"})",
                 true});
    // With no push token, fcmId is still sent, as an empty text. The namespace before it has to be
    // written out only to reach the last value, the empty token.
    c.push_back({"Login before a push token", [](GM &g, H h) { g.Login(QStringLiteral("ann"), QStringLiteral("pw"), false, h); },
                 "/", "LoginPlayer",
                 R"({"username":"ann","password":"pw","forceLogin":false,"AppId":"","deviceId":"dev-1","fcmId":"","os":"android","appVersion":"%V"})",
                 true, GameNamespace, ""});
    // Only the user name is lowered, AnnL to annl; the display name and password keep their case.
    // The device key is device_id here, but deviceId at login.
    c.push_back({"RegisterPlayer", [](GM &g, H h) { g.RegisterPlayer(QStringLiteral("Ann Lee"), QStringLiteral("AnnL"), QStringLiteral("Pw1"), QStringLiteral("a@b.c"), QStringLiteral("+100"), h); },
                 "/", "RegisterPlayer",
                 R"({"name":"Ann Lee","username":"annl","password":"Pw1","email":"a@b.c","phone":"+100","device_id":"dev-1","os":"android","appVersion":"%V"})",
                 true});
    // The address keeps its capital A, and no player id is sent: the request identifies the
    // account by e-mail alone.
    c.push_back({"GetplayerForgotPassword", [](GM &g, H h) { g.GetplayerForgotPassword(QStringLiteral("A@b.c"), h); },
                 "/", "playerForgotPassword", R"({"email":"A@b.c"})", false});
    c.push_back({"GetReconnect", [](GM &g, H h) { g.GetReconnect(h); }, "/", "ReconnectPlayer", R"({"playerId":"p-42"})", true});
    c.push_back({"GetProfile", [](GM &g, H h) { g.GetProfile(h); }, "/", "Playerprofile", R"({"playerId":"p-42"})", false});
    c.push_back({"GetLeaderboard", [](GM &g, H h) { g.GetLeaderboard(h); }, "/", "Leaderboard", R"({"playerId":"p-42"})", false});
    c.push_back({"GetplayerProfilePic", [](GM &g, H h) { g.GetplayerProfilePic(7, h); }, "/", "playerProfilePic",
                 R"({"playerId":"p-42","profilePic":7})", false});
    c.push_back({"ChangeUsername keeps case and non-ASCII", [](GM &g, H h) { g.ChangeUsername(QString::fromUtf8("Zoë \xF0\x9F\x98\x80"), h); },
                 "/", "ChangeUsername", "{\"playerId\":\"p-42\",\"newUsername\":\"Zo\xC3\xAB \xF0\x9F\x98\x80\"}", false});
    // The arguments are new, repeated and old password. All three differ, so a swap would show in
    // the body, and the two new ones are sent even though they do not match.
    c.push_back({"GetplayerChangePassword", [](GM &g, H h) { g.GetplayerChangePassword(QStringLiteral("n1"), QStringLiteral("n2"), QStringLiteral("o1"), h); },
                 "/", "playerChangePassword",
                 R"({"playerId":"p-42","newPassword":"n1","verifyNewPassword":"n2","oldPassword":"o1"})", false});
    // Cashier and store.
    c.push_back({"TransferChips fractional chips", [](GM &g, H h) { g.TransferChips(QStringLiteral("friend"), 12.75, QStringLiteral("pw"), h); },
                 "/", "TransferChips", R"({"playerId":"p-42","password":"pw","receiver":"friend","chips":12.75})", false});
    c.push_back({"GetpurchaseHistory", [](GM &g, H h) { g.GetpurchaseHistory(h); }, "/", "purchaseHistory", R"({"playerId":"p-42"})", false});
    // The amount is the third argument but the second key, and it travels as text.
    c.push_back({"CreateTransaction", [](GM &g, H h) { g.CreateTransaction(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("150"), QStringLiteral("a@b.c"), QStringLiteral("+100"), h); },
                 "/", "CreateTransaction",
                 R"({"playerId":"p-42","amount":"150","firstname":"Ann","lastname":"Lee","email":"a@b.c","phone":"+100","os":"android"})", true});
    // The amount stays text, "99.5", whereas TransferChips sends its chips as a number.
    c.push_back({"CreateWithdrawal amount is text", [](GM &g, H h) { g.CreateWithdrawal(QStringLiteral("99.5"), h); },
                 "/", "CreateWithdrawal", R"({"playerId":"p-42","amount":"99.5"})", true});
    c.push_back({"InAppPurchase", [](GM &g, H h) { g.InAppPurchase(h); }, "/", "AvailableInAppPurchase", R"({"playerId":"p-42"})", false});
    // The product's fields lie flat in the body, followed by the player id and the two arguments.
    // The price 99 is the argument and is independent of the product's localizedPrice of 0.99.
    c.push_back({"InAppPurchaseSuccess", [](GM &g, H h) { g.InAppPurchaseSuccess(product(), 99, 1000, h); }, "/", "VerifyInApp",
                 R"({"availableToPurchase":true,"receipt":"rcpt-1","transactionID":"tx-1","isoCurrencyCode":"USD","localizedDescription":"1000 chips","localizedPrice":0.99,"localizedPriceString":"$0.99","localizedTitle":"Chips","playerId":"p-42","price":99,"chips":1000})",
                 true});
    // The body is a JSON null, which is neither an empty object nor an object with the player id.
    c.push_back({"GetnewsBlog null argument", [](GM &g, H h) { g.GetnewsBlog(h); }, "/", "newsBlog", "null", false});
    // Lobby and hand history.
    c.push_back({"GetStacks", [](GM &g, H h) { g.GetStacks(h); }, "/", "GetStacks", R"({"playerId":"p-42"})", true});
    // Of eight arguments only five reach the body, and the player id makes six keys. The speed,
    // table name and limit (turbo, Table A, No Limit) are left out, and TEXAS is lowered to texas.
    c.push_back({"SearchLobby six keys", [](GM &g, H h) { g.SearchLobby(QStringLiteral("turbo"), QStringLiteral("Table A"), QStringLiteral("No Limit"), QStringLiteral("cash"), QStringLiteral("TEXAS"), QStringLiteral("10/20"), QStringLiteral("6"), QStringLiteral("coin"), h); },
                 "/", "SearchLobby",
                 R"({"gametype":"cash","game":"texas","stacks":"10/20","maxPlayer":"6","currencyType":"coin","playerId":"p-42"})", false});
    // Unlike the cash search, this one does send the speed, as tableSpeed. The table name and
    // limit are still left out.
    c.push_back({"SearchTournamentLobby", [](GM &g, H h) { g.SearchTournamentLobby(QStringLiteral("turbo"), QStringLiteral("Table A"), QStringLiteral("No Limit"), QStringLiteral("tournament"), QStringLiteral("Texas"), QStringLiteral("all"), QStringLiteral("9"), h); },
                 "/", "SearchTournamentLobby",
                 R"({"tableSpeed":"turbo","gametype":"tournament","game":"texas","stacks":"all","maxPlayer":"9","playerId":"p-42"})", false});
    // The speed is dropped again here: hyper appears nowhere in the body.
    c.push_back({"SearchSngLobby", [](GM &g, H h) { g.SearchSngLobby(QStringLiteral("hyper"), QStringLiteral("Table A"), QStringLiteral("No Limit"), QStringLiteral("sng"), QStringLiteral("Omaha"), QStringLiteral("all"), QStringLiteral("6"), h); },
                 "/", "SearchSngLobby",
                 R"({"gametype":"sng","game":"omaha","stacks":"all","maxPlayer":"6","playerId":"p-42"})", false});
    c.push_back({"GetCheckRunningGame", [](GM &g, H h) { g.GetCheckRunningGame(h); }, "/", "CheckRunningGame", R"({"playerId":"p-42"})", true});
    c.push_back({"GetRunningGameList", [](GM &g, H h) { g.GetRunningGameList(h); }, "/", "GetRunningGameList", R"({"playerId":"p-42"})", true});
    c.push_back({"PrivateRoomLogin", [](GM &g, H h) { g.PrivateRoomLogin(QStringLiteral("R-1"), QStringLiteral("secret"), h); },
                 "/", "PrivateRoomLogin", R"({"playerId":"p-42","roomId":"R-1","password":"secret"})", true});
    // The list uses the event playerGameHistory, while GameHistory, the next entry, asks for a
    // single game by its id.
    c.push_back({"GameHistoryList", [](GM &g, H h) { g.GameHistoryList(h); }, "/", "playerGameHistory", R"({"playerId":"p-42"})", false});
    c.push_back({"GameHistory", [](GM &g, H h) { g.GameHistory(QStringLiteral("G-5"), h); }, "/", "GameHistory",
                 R"({"playerId":"p-42","gameId":"G-5"})", false});
    // Tournaments.
    const char *byTournament = R"({"playerId":"p-42","tournamentId":"TR-3"})";
    // Sit-and-go requests carry the same id under roomId where the scheduled ones use
    // tournamentId. Joining is the exception, as its entry below shows.
    const char *byRoom = R"({"playerId":"p-42","roomId":"TR-3"})";
    c.push_back({"getTournamentInfo", [T](GM &g, H h) { g.getTournamentInfo(T, h); }, "/", "TournamentInfo", byTournament, false});
    c.push_back({"getSngTournamentInfo", [T](GM &g, H h) { g.getSngTournamentInfo(T, h); }, "/", "SngTournamentInfo", byRoom, false});
    c.push_back({"getTournamentPlayers", [T](GM &g, H h) { g.getTournamentPlayers(T, h); }, "/", "TournamentPlayers", byTournament, false});
    c.push_back({"getSngTournamentPlayers", [T](GM &g, H h) { g.getSngTournamentPlayers(T, h); }, "/", "SngTournamentPlayers", byRoom, false});
    c.push_back({"getTournamentTables", [T](GM &g, H h) { g.getTournamentTables(T, h); }, "/", "TournamentTables", byTournament, false});
    c.push_back({"getSngTournamentTables", [T](GM &g, H h) { g.getSngTournamentTables(T, h); }, "/", "SngTournamentTables", byRoom, false});
    c.push_back({"getTournamentPayout", [T](GM &g, H h) { g.getTournamentPayout(T, h); }, "/", "TournamentPayout", byTournament, false});
    c.push_back({"getSngTournamentPayout", [T](GM &g, H h) { g.getSngTournamentPayout(T, h); }, "/", "SngTournamentPayout", byRoom, false});
    c.push_back({"getTournamentBlinds", [T](GM &g, H h) { g.getTournamentBlinds(T, h); }, "/", "TournamentBlinds", byTournament, false});
    c.push_back({"getSngTournamentBlinds", [T](GM &g, H h) { g.getSngTournamentBlinds(T, h); }, "/", "SngTournamentBlinds", byRoom, false});
    c.push_back({"getRegisterTournament", [T](GM &g, H h) { g.getRegisterTournament(T, h); }, "/", "RegisterTournament", byTournament, false});
    c.push_back({"getUnRegisterTournament", [T](GM &g, H h) { g.getUnRegisterTournament(T, h); }, "/", "UnRegisterTournament", byTournament, false});
    c.push_back({"getRegisterSngTournament", [T](GM &g, H h) { g.getRegisterSngTournament(T, h); }, "/", "RegisterSngTournament", byRoom, false});
    c.push_back({"getUnRegisterSngTournament", [T](GM &g, H h) { g.getUnRegisterSngTournament(T, h); }, "/", "UnRegisterSngTournament", byRoom, false});
    // Joining goes to the namespace of the game and not to the root, where the other scheduled
    // tournament requests go.
    c.push_back({"getJoinTournament", [T](GM &g, H h) { g.getJoinTournament(T, h); }, "/cash_regular_texas", "JoinTournament", byTournament, false});
    // Shares the event JoinTournament with the scheduled kind and also sends tournamentId, not
    // roomId. Only the namespace tells the two joins apart.
    c.push_back({"getJoinSngTournament", [T](GM &g, H h) { g.getJoinSngTournament(T, h); }, "/cash_sng_texas", "JoinTournament", byTournament, false});
    c.push_back({"getRejectTournament", [T](GM &g, H h) { g.getRejectTournament(T, h); }, "/", "RejectTournament", byTournament, false});
    // The table being played.
    const char *playerTable = R"({"playerId":"p-42","roomId":"T-7"})";
    // The same two fields as playerTable with the room first, so each entry can name the order its
    // body is written in. The room T-7 comes from the session, as these calls take no room
    // argument.
    const char *tablePlayer = R"({"roomId":"T-7","playerId":"p-42"})";
    // Asks at the game's namespace and names the table, whereas GetReconnect goes to the root with
    // the player id alone.
    c.push_back({"GetReconnectGame", [](GM &g, H h) { g.GetReconnectGame(h); }, GameNamespace, "ReconnectGame", playerTable, true});
    c.push_back({"SubscribeRoom", [](GM &g, H h) { g.SubscribeRoom(h); }, GameNamespace, "SubscribeRoom", playerTable, false});
    // The room is the argument R-9 and not the session's T-7. Chips become text without a trailing
    // fraction, 150.0 to "150", and the flag and game type do not appear in the body.
    c.push_back({"JoinRoom from the buy-in panel", [](GM &g, H h) { g.JoinRoom(QStringLiteral("R-9"), 150.0, 3, true, GameType::cash, h); },
                 GameNamespace, "JoinRoom", R"({"roomId":"R-9","playerId":"p-42","chips":"150","seatIndex":3})", false});
    // The shorter overload must send the same four keys. Seat 0 is a real seat, so it must not be
    // treated as missing, and 1234.25 keeps its fraction.
    c.push_back({"JoinRoom from a seat", [](GM &g, H h) { g.JoinRoom(QStringLiteral("R-9"), 1234.25, 0, h); },
                 GameNamespace, "JoinRoom", R"({"roomId":"R-9","playerId":"p-42","chips":"1234.25","seatIndex":0})", false});
    // The player id passed in is ignored: the body names p-42, not someone-else. The amount is
    // text, while the action is sent as the number of the enum value, 3 for Bet.
    c.push_back({"SendPlayerAction bet 250", [](GM &g, H h) { g.SendPlayerAction(QStringLiteral("someone-else"), 250, PokerPlayerAction::Bet, true, h); },
                 GameNamespace, "PlayerAction", R"({"playerId":"p-42","betAmount":"250","action":3,"roomId":"T-7","hasRaised":true})", false});
    // A fold has no stake, yet betAmount is still sent, as "0".
    c.push_back({"SendPlayerAction fold", [](GM &g, H h) { g.SendPlayerAction(QStringLiteral("p-42"), 0, PokerPlayerAction::Fold, false, h); },
                 GameNamespace, "PlayerAction", R"({"playerId":"p-42","betAmount":"0","action":6,"roomId":"T-7","hasRaised":false})", false});
    // A fraction below one keeps its leading zero: 0.5 becomes "0.5".
    c.push_back({"SendPlayerAction call 0.5", [](GM &g, H h) { g.SendPlayerAction(QStringLiteral("p-42"), 0.5, PokerPlayerAction::Call, false, h); },
                 GameNamespace, "PlayerAction", R"({"playerId":"p-42","betAmount":"0.5","action":4,"roomId":"T-7","hasRaised":false})", false});
    c.push_back({"SendPlayerOnline", [](GM &g, H h) { g.SendPlayerOnline(h); }, GameNamespace, "PlayerOnline", playerTable, false});
    // The room comes from the argument, R-2, and not from the session. The four entries from here
    // to SitOutNextBigBlind share that.
    c.push_back({"ExtraTimer", [](GM &g, H h) { g.ExtraTimer(QStringLiteral("R-2"), h); }, GameNamespace, "ExtraTimer",
                 R"({"playerId":"p-42","roomId":"R-2"})", false});
    c.push_back({"DefaultActionSelection", [](GM &g, H h) { g.DefaultActionSelection(QStringLiteral("R-2"), QStringLiteral("checkFold"), h); },
                 GameNamespace, "DefaultActionSelection", R"({"playerId":"p-42","roomId":"R-2","option":"checkFold"})", false});
    c.push_back({"SitOutNextHand", [](GM &g, H h) { g.SitOutNextHand(QStringLiteral("R-2"), true, h); }, GameNamespace, "SitOutNextHand",
                 R"({"playerId":"p-42","roomId":"R-2","actionValue":true})", false});
    // The false case shows that actionValue is sent even when it is off, and is not left out.
    c.push_back({"SitOutNextBigBlind", [](GM &g, H h) { g.SitOutNextBigBlind(QStringLiteral("R-2"), false, h); }, GameNamespace, "SitOutNextBigBlind",
                 R"({"playerId":"p-42","roomId":"R-2","actionValue":false})", false});
    // Takes only the game id; the room is the session's table T-7.
    c.push_back({"ShowMyCards", [](GM &g, H h) { g.ShowMyCards(QStringLiteral("G-5"), h); }, GameNamespace, "ShowMyCards",
                 R"({"roomId":"T-7","gameId":"G-5","playerId":"p-42"})", false});
    // The last value puts the session at a tournament table, yet the request is expected on the
    // root namespace. It must not follow the table as ShowMyCards does.
    c.push_back({"ShowFoldedPlayerCards at a tournament table", [](GM &g, H h) { g.ShowFoldedPlayerCards(QStringLiteral("G-5"), h); },
                 "/", "ShowFoldedPlayerCards", R"({"playerId":"p-42","roomId":"T-7","gameId":"G-5"})", false, "/cash_regular_texas"});
    // The event is BigPlayersCardsDetails, which does not follow the method's name as PlayersCards
    // does.
    c.push_back({"PlayersCardsBig", [](GM &g, H h) { g.PlayersCardsBig(h); }, GameNamespace, "BigPlayersCardsDetails", playerTable, true});
    c.push_back({"PlayersCards", [](GM &g, H h) { g.PlayersCards(h); }, GameNamespace, "PlayersCards", playerTable, false});
    // The input holds real quotes and a real line feed. The raw string below shows them as JSON
    // escapes, a backslash with a quote or an n, so the message cannot break the body.
    c.push_back({"SendChat escapes quotes", [](GM &g, H h) { g.SendChat(QStringLiteral("hi \"all\"\n"), h); }, GameNamespace, "Chat",
                 R"({"playerId":"p-42","roomId":"T-7","message":"hi \"all\"\n"})", true});
    c.push_back({"GetPlayerReBuyInChips", [](GM &g, H h) { g.GetPlayerReBuyInChips(h); }, GameNamespace, "GetPlayerReBuyInChips", tablePlayer, false});
    // Chips are a floating-point number here, so a whole amount is written 1000.0. JoinRoom
    // differs: it sends its chips as text.
    c.push_back({"PlayerAddChips whole number", [](GM &g, H h) { g.PlayerAddChips(1000, h); }, GameNamespace, "PlayerAddChips",
                 R"({"roomId":"T-7","chips":1000.0,"playerId":"p-42"})", false});
    c.push_back({"PlayerAddChips fraction", [](GM &g, H h) { g.PlayerAddChips(250.5, h); }, GameNamespace, "PlayerAddChips",
                 R"({"roomId":"T-7","chips":250.5,"playerId":"p-42"})", false});
    // The game type selects the namespace: sng goes to /cash_sng_texas. The session is set to the
    // same namespace by the last value.
    c.push_back({"LeaveRoom at a sit-and-go", [](GM &g, H h) { g.LeaveRoom(GameType::sng, h); }, "/cash_sng_texas", "LeaveRoom",
                 tablePlayer, false, "/cash_sng_texas"});
    // The cash counterpart of the entry above: the same body, sent to the cash game's namespace.
    c.push_back({"UnSubscribeRoom", [](GM &g, H h) { g.UnSubscribeRoom(GameType::cash, h); }, GameNamespace, "UnSubscribeRoom", tablePlayer, false});
    return c;
}

} // namespace

// The list is built on the first call and then kept until the program ends, so references to its
// entries stay valid. C++ guarantees that this first build happens once, even with several
// threads.
const std::vector<Case> &all()
{
    static const std::vector<Case> cases = build();
    return cases;
}

// Covers the five calls in the main list that take a password. A new request with a password needs
// an entry here as well as one in build().
const std::vector<SecretCase> &withPassword()
{
    // Each entry ends with the event and the text to look for. The password change passes three
    // values, two equal new ones and an old one, so it gives just their shared beginning, S3cr3t-,
    // which matches all of them.
    static const std::vector<SecretCase> cases{
        {"LoginPlayer", [](GM &g, H h) { g.Login(QStringLiteral("Ann"), QStringLiteral("S3cr3t-login"), false, h); }, "LoginPlayer", "S3cr3t-login"},
        {"RegisterPlayer", [](GM &g, H h) { g.RegisterPlayer(QStringLiteral("Ann"), QStringLiteral("ann"), QStringLiteral("S3cr3t-register"), QStringLiteral("a@b.c"), QStringLiteral("1"), h); }, "RegisterPlayer", "S3cr3t-register"},
        {"playerChangePassword", [](GM &g, H h) { g.GetplayerChangePassword(QStringLiteral("S3cr3t-new"), QStringLiteral("S3cr3t-new"), QStringLiteral("S3cr3t-old"), h); }, "playerChangePassword", "S3cr3t-"},
        {"TransferChips", [](GM &g, H h) { g.TransferChips(QStringLiteral("friend"), 10, QStringLiteral("S3cr3t-transfer"), h); }, "TransferChips", "S3cr3t-transfer"},
        {"PrivateRoomLogin", [](GM &g, H h) { g.PrivateRoomLogin(QStringLiteral("R-1"), QStringLiteral("S3cr3t-room"), h); }, "PrivateRoomLogin", "S3cr3t-room"},
    };
    return cases;
}

} // namespace catalogue
