/*
 * Gives the lobby tests a ready player and short ways to talk to the fake server. The constructor
 * raises the connection and writes the login data straight into the shell, so no login request is
 * needed. A test then opens the lobby and replies to its requests with JSON from the static
 * builders, while lastJson and count look at what the lobby has sent.
 */
#pragma once

#include <QStringList>

#include "GameSelectionPanel.h"
#include "LobbyPanel.h"
#include "ShellFixture.h"
#include "shell/format/MyExtension.h"
#include "table/multi/TableManager.h"

// A started shell, connected to the fake server, with a logged-in player.
struct LobbyFixture : ShellFixture {
    explicit LobbyFixture(bool multipleTables = false)
    {
        server().raiseConnect();
        LoginSaved &login = ui->assetOfGame.SavedLoginData;
        login.Username = QStringLiteral("ann");
        login.PlayerId = QStringLiteral("p1");
        login.chips = 1234.5;
        // Has to be set before the lobby opens, because opening it sends GetRunningGameList only
        // when this is on.
        ui->IsMultipleTableAllowed = multipleTables;
    }

    LobbyPanel &lobby() { return *ui->LobbyScreeen; }

    void openLobby(int tab = 0)
    {
        // The tab is set on each opening, since closing the lobby puts it back to 0.
        lobby().SelectedGames = tab;
        MyExtension::Close(ui->LoginRegisterScreen()); // as the login does
        MyExtension::Open(ui->LobbyScreeen);
    }

    // Opens the lobby and answers the stakes request (which searches twice).
    void openWithStakes(int tab = 0)
    {
        openLobby(tab);
        answer("GetStacks", {{"status", "success"},
                             {"result", net::Json::array({stake(10, 20), stake(0.5, 1)})},
                             {"message", "Stacks"},
                             {"statusCode", "200"}});
    }

    static net::Json stake(double min, double max)
    {
        return {{"_id", "s"}, {"minStack", min}, {"maxStack", max}, {"flag", "cash"}, {"__v", 0}};
    }

    static net::Json room(const std::string &id, const std::string &name = "Table", int players = 3,
                          bool isPrivate = false)
    {
        // The namespace is built from the id, so room "a" gets "cash_texas_a"; the join tests
        // compare with that text.
        return {{"roomId", id},      {"roomName", name},          {"status", "open"},
                {"stake", "10/20"},  {"currencyType", "cash"},    {"type", "texas"},
                {"playerCount", players}, {"maxPlayers", 9},      {"pot", 0},
                {"minBuyIn", 200},   {"maxBuyIn", 2000},          {"gameLimit", "No_Limit"},
                {"isLimitGame", false}, {"smallBlind", 10},       {"bigBlind", 20},
                {"isTournament", false}, {"isPasswordProtected", isPrivate},
                {"namespaceString", "cash_texas_" + id}, {"pokerGameType", "texas"}, {"pokerGameFormat", "cash"}};
    }

    // Keeps the order of the ids, so the position of an id here is the row index the tests use
    // when they click.
    static net::Json rooms(const std::vector<std::string> &ids)
    {
        net::Json list = net::Json::array();
        for (const std::string &id : ids)
            list.push_back(room(id));
        return list;
    }

    static net::Json listAnswer(const net::Json &result)
    {
        return {{"status", "success"}, {"result", result}, {"message", "ok"}, {"statusCode", "200"}};
    }

    bool answer(std::string_view event, const net::Json &last) { return server().answerLast(event, fakes::Ack(last)); }

    std::string lastJson(std::string_view event)
    {
        // The pointer is null when nothing was sent under this event. The empty string then makes
        // a comparison fail instead of crashing the test.
        const fakes::Emitted *e = server().lastEmit(event);
        return e ? e->json : std::string();
    }

    std::size_t count(std::string_view event) { return server().countOf(event); }

    template <typename Row>
    static QStringList keys(const ui::RowList<Row> &list)
    {
        QStringList out;
        for (Row *row : list.rows())
            out.append(row->key());
        return out;
    }
};
