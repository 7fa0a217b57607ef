/*
 * Builds fixed answers and passes them to the lobby's own apply methods, so the views are filled
 * without a request. The cash, sit and go and tournament lists are written as JSON and decoded
 * into records first; the stakes are built as a record directly, and the running games stay JSON
 * because applyRunningGames decodes them itself. Show ties this together: it sets a demo login,
 * picks the tab, opens the lobby, fills the stakes and that tab's list, and last opens a popup if
 * the name asks for one. Some samples refer to each other by id or position, so their order
 * matters.
 */
#include "LobbySamples.h"

#include "LobbyFilters.h"
#include "LobbyPanel.h"
#include "UIManager.h"
#include "account/LoginRegisterPanel.h"
#include "net/RecordCodec.h"
#include "shell/format/MyExtension.h"

namespace {

// `n` gives the room its id, so 1 becomes "sample-1". The largest buy-in is five times the
// smallest, for example 40 gives 200. The blinds are 1 and 2 for each room, and only the `stake`
// text varies.
net::Json room(int n, const char *name, const char *stake, int players, int seats, double minBuyIn, bool isPrivate)
{
    return {{"roomId", "sample-" + std::to_string(n)}, {"roomName", name}, {"status", "Running"},
            {"stake", stake}, {"currencyType", "cash"}, {"type", "texas"}, {"playerCount", players},
            {"maxPlayers", seats}, {"pot", 0}, {"minBuyIn", minBuyIn}, {"maxBuyIn", minBuyIn * 5},
            {"gameLimit", "No_Limit"}, {"isLimitGame", false}, {"smallBlind", 1}, {"bigBlind", 2},
            {"isTournament", false}, {"isPasswordProtected", isPrivate},
            {"namespaceString", "cash_texas_sample_" + std::to_string(n)}, {"pokerGameType", "texas"},
            {"pokerGameFormat", "cash"}};
}

// JSON that cannot be decoded gives a default record with no rows instead of an error, so a
// mistake in a sample shows up as an empty list.
template <typename T>
T decoded(const net::Json &json)
{
    auto record = net::DecodeRecord<T>(json);
    return record ? record.value() : T{};
}

} // namespace

// Fills the lobby through the same steps as the server's answers.
class LobbySampleFill {
public:
    static void stakes(LobbyPanel &lobby)
    {
        StacksUpdate stacks;
        // Only the first element names std::pair; the list's element type is deduced from it. The
        // braces in push_back fill StacksUpdateResult in the order its fields are declared, so
        // reordering that struct changes what lands where.
        for (auto [min, max] : {std::pair{0.5, 1.0}, {1.0, 2.0}, {5.0, 10.0}, {10.0, 20.0}, {50.0, 100.0}})
            stacks.result.push_back({QStringLiteral("s"), min, max, QStringLiteral("cash")});
        stacks.status = QStringLiteral("success");
        lobby.applyStacks(stacks);
    }
    // The rooms cover a full table (6 of 6), an empty one (0 of 9) and private ones. Two positions
    // matter elsewhere: room 1 is the cash game listed by `running`, and room 2 must stay private
    // and second for the password sample.
    static void cash(LobbyPanel &lobby)
    {
        net::Json list = net::Json::array({room(1, "Emerald 6-Max", "1/2", 4, 6, 40, false),
                                           room(2, "Blue Room", "10/20", 3, 6, 400, true),
                                           room(3, "Ruby Heads-Up", "0.5/1", 1, 2, 20, false),
                                           room(4, "Sapphire 9-Max", "5/10", 7, 9, 200, false),
                                           room(5, "High Rollers Vault", "50/100", 2, 9, 2000, true),
                                           room(6, "Topaz 6-Max", "10/20", 6, 6, 400, false),
                                           room(7, "Onyx 9-Max", "1/2", 0, 9, 40, false)});
        lobby.applyCashRooms(decoded<RoomsListing>({{"status", "success"}, {"result", list}}));
    }
    static void sitAndGo(LobbyPanel &lobby)
    {
        net::Json list = net::Json::array();
        const char *rows[][6] = {{"nlh", "Heads-Up Sit & Go 10", "1/2", "0.5/1", "10", "open"},
                                 {"nlh", "6-Max Sit & Go 50", "3/6", "1/2", "50", "open"},
                                 {"plh", "6-Max Sit & Go 100", "6/6", "5/10", "100", "running"},
                                 {"flh", "9-Max Sit & Go 200", "4/9", "10/20", "200", "open"},
                                 {"nlh", "9-Max Sit & Go 500", "8/9", "10/20", "500", "open"},
                                 {"nlh", "6-Max Sit & Go 1000", "6/6", "50/100", "1000", "full"}};
        int n = 0;
        // `n` rises before use, so the ids run from "sng-1" to "sng-6". The seat text is
        // taken/total, as in "4/9".
        for (const auto &r : rows)
            list.push_back({{"id", "sng-" + std::to_string(++n)}, {"type", r[0]}, {"name", r[1]}, {"seat", r[2]},
                            {"blinds", r[3]}, {"buyIn", r[4]}, {"status", r[5]}});
        lobby.applySitNGos(decoded<TournamentRoomObject>({{"status", "success"}, {"result", list}}));
    }
    // The start times are deliberately not in ascending order in the table. The third row, Turbo
    // Hour, gets the id "t-3", which `running` uses for its tournament entry.
    static void tournaments(LobbyPanel &lobby)
    {
        net::Json list = net::Json::array();
        const char *rows[][5] = {{"nlh", "Daily Deepstack", "20", "registering", "2026-01-01 14:00"},
                                 {"plh", "Pot Limit Special", "50", "registering", "2026-01-01 17:00"},
                                 {"nlh", "Turbo Hour", "100", "registering", "2026-01-01 13:00"},
                                 {"flh", "Fixed Limit Turbo", "5", "registering", "2026-01-01 15:00"},
                                 {"nlh", "Hyper Sprint", "250", "late registration", "2026-01-01 12:30"},
                                 {"nlh", "Sunday Major", "500", "registering", "2026-01-02 14:00"}};
        int n = 0;
        for (const auto &r : rows) {
            ++n;
            // The player count is worked out from the row number: row 1 gives 17 and row 6 gives
            // 102. The remainder would first matter at row 8, where 136 becomes 16.
            list.push_back({{"type", r[0]}, {"tournamentId", "t-" + std::to_string(n)}, {"name", r[1]},
                            {"buyIn", r[2]}, {"status", r[3]}, {"players", (n * 17) % 120}, {"dateTime", r[4]}});
        }
        lobby.applyTournaments(decoded<NormalTournamentDetails>({{"status", "success"}, {"result", list}}));
    }
    // One cash game and one "regular" tournament, so both kinds of row can be seen and rejoined.
    // The envelope sits inside an array because applyRunningGames takes the raw arguments of an
    // answer.
    static void running(LobbyPanel &lobby)
    {
        net::Json games = net::Json::array(
            {{{"roomId", "sample-1"}, {"tableNumber", "Emerald 6-Max (table 1)"}, {"isTournament", false},
              {"tournamentType", ""}, {"type", "texas"}},
             {{"roomId", "t-3"}, {"tableNumber", "Turbo Hour (table 4)"}, {"isTournament", true},
              {"tournamentType", "regular"}, {"type", "texas"}}});
        net::Json answer = net::Json::array({{{"status", "success"}, {"result", games}, {"message", ""}}});
        lobby.applyRunningGames(answer);
    }
};

// Show accepts only names from this list, so a new sample must be added here as well as handled
// there.
QStringList LobbySamples::Names()
{
    return {QStringLiteral("gameselection"), QStringLiteral("lobby-cash"), QStringLiteral("lobby-sng"),
            QStringLiteral("lobby-tournament"), QStringLiteral("running-game"), QStringLiteral("private-password")};
}

bool LobbySamples::Show(UIManager &ui, const QString &name)
{
    if (!Names().contains(name))
        return false;
    LoginSaved &login = ui.assetOfGame.SavedLoginData;
    login.Username = QStringLiteral("demo");
    login.PlayerId = QStringLiteral("000000000000000000000001");
    login.chips = 10000;
    ui.SetProfilePic(3);
    MyExtension::Close(ui.LoginRegisterScreen());
    // Returns before the lobby is touched, so this sample needs no list data.
    if (name == u"gameselection") {
        MyExtension::Open(ui.GameSelectionScreen);
        return true;
    }
    LobbyPanel &lobby = *ui.LobbyScreeen;
    // The names without a tab of their own, "running-game" and "private-password", fall through to
    // the cash tab along with "lobby-cash". The tab chosen here also decides which list is filled
    // below.
    lobby.SelectedGames = name == u"lobby-sng" ? LobbyFilters::SitNGoTab
        : name == u"lobby-tournament"          ? LobbyFilters::TournamentTab
                                               : LobbyFilters::CashTab;
    MyExtension::Open(&lobby);
    LobbySampleFill::stakes(lobby);
    if (lobby.SelectedGames == LobbyFilters::SitNGoTab)
        LobbySampleFill::sitAndGo(lobby);
    else if (lobby.SelectedGames == LobbyFilters::TournamentTab)
        LobbySampleFill::tournaments(lobby);
    else
        LobbySampleFill::cash(lobby);
    // The games must be applied before the popup is opened: applyRunningGames sets the text
    // without which TournamentPopupCall(true) returns at once.
    if (name == u"running-game" || name == u"lobby-cash") {
        LobbySampleFill::running(lobby);
        if (name == u"running-game")
            lobby.TournamentPopupCall(true);
    }
    // Index 1 stands for the second cash sample, Blue Room. It is private and not yet open, so
    // JoinTable brings up the password prompt instead of entering the table.
    if (name == u"private-password")
        lobby.JoinTable(lobby.TableDataObjectList()->at(1));
    return true;
}
