/*
 * Puts a test at an open cash table without a real server. The constructor decodes a JSON room
 * into roomRecord, openTable() hands that record to the screen and swaps the login screen for it,
 * and answerSubscription() then replies to the request the screen has sent. pushPlayers() seats
 * people through the room's namespace. The calls belong in that order, and a change to roomRecord
 * must come before openTable(), which passes it on.
 */
#pragma once

#include <QCoreApplication>

#include "GamePanel.h"
#include "LobbyFixture.h"
#include "PokerPlayer.h"
#include "shell/vocab/Constants.h"

// A logged-in shell on the fake server with a cash room handed to the table
// screen, as the lobby does before it shows the screen.
struct TableFixture : LobbyFixture {
    static constexpr const char *RoomId = "r1";
    static constexpr const char *Nsp = "/cash_texas_r1";

    explicit TableFixture(int maxPlayers = 9)
    {
        net::Json json = room(RoomId);
        json["maxPlayers"] = maxPlayers;
        roomRecord = net::DecodeRecord<RoomsListing::Room>(json).value();
    }

    GamePanel &table() { return *ui->GameScreeen; }
    PokerPlayer &seat(int view) { return *table().GamePlayers().at(std::size_t(view)); }

    // Opens the table screen and lets its first frame send "SubscribeRoom".
    void openTable()
    {
        // The table id and the room record are in place before the screen opens, because the first
        // frame after opening already sends the subscription.
        Constants::Poker::TableId = QString::fromLatin1(RoomId);
        table().SetRoomDataAndPlay(roomRecord);
        MyExtension::Close(ui->LoginRegisterScreen());
        MyExtension::Open(ui->GameScreeen);
        // 0.02 s is a little more than one frame of 1/60 s (about 0.0167 s).
        clock.advance(0.02);
    }

    // Tests lean on these values as the state before any event: hand "g7", previous number "41",
    // pot 120 and table total 160. Changing one changes what they must expect.
    static net::Json history(const std::string &roomId = RoomId)
    {
        return {{"gameHistory",
                 {{"history", net::Json::array()},
                  {"currentRound", "Flop"},
                  {"cards", {"AS", "KD", "7C"}},
                  {"potAmount", 120},
                  {"PlayerSidePot", {{"sidePot", net::Json::array()}, {"mainPot", 120}}},
                  {"totalTablePotAmount", 160}}},
                {"turnTime", 15},
                {"roomId", roomId},
                {"gameId", "g7"},
                {"tableNumber", "Emerald 9-Max"},
                {"isTournament", false},
                {"nextTurnPlayerId", "p2"},
                {"limitType", "No_Limit"},
                {"oldPlayerBuyIn", 0},
                {"minBuyIn", 200},
                {"maxBuyIn", 2000},
                {"smallBlindChips", 10},
                {"bigBlindChips", 20},
                {"previousGameNumber", "41"},
                {"previousGameId", "g6"},
                {"defaultButtons",
                 {{"sitOutNextHand", true}, {"sitOutNextBigBlind", false}, {"isFold", false}, {"isCheck", true},
                  {"isCall", false}}},
                {"playersRank", net::Json::array({{{"player_id", "p1"}, {"rank_name", "Pair"}}})}};
    }

    bool answerSubscription(const net::Json &result = history())
    {
        return answer("SubscribeRoom", {{"status", "success"}, {"message", "ok"}, {"statusCode", "200"},
                                        {"result", result}});
    }

    // The default stack of 500 is what tests compare against when a player has won nothing.
    static net::Json player(const std::string &id, int seatIndex, double chips = 500,
                            const std::string &status = "Playing")
    {
        return {{"id", id},          {"username", "player_" + id}, {"chips", chips},
                {"betAmount", 0},    {"folded", false},            {"allIn", false},
                {"talked", false},   {"idealPlayer", false},       {"seatIndex", seatIndex},
                {"cards", net::Json::array()}, {"status", status}, {"avatar", 2}};
    }

    int pushPlayers(const net::Json &players, const std::string &dealer = "", const std::string &roomId = RoomId)
    {
        net::Json list = {{"playerInfo", players}, {"dealerPlayerId", dealer}, {"roomId", roomId}};
        // The payload goes out as the single element of an argument array.
        return server().push(Nsp, "playerInfoList", net::Json::array({list}));
    }

    RoomsListing::Room roomRecord;
};
