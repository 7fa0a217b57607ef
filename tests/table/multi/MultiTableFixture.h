#pragma once

#include <QStringList>

#include <string>

#include "TableFixture.h"
#include "table/multi/MiniTable.h"
#include "table/multi/TableManager.h"

// A logged-in shell whose account may play several tables, on the fake
// server and virtual time; tables are added as the lobby adds them.
struct MultiTableFixture : TableFixture {
    MultiTableFixture() { ui->IsMultipleTableAllowed = true; }

    TableManager &manager() { return *ui->tableManager(); }

    static std::string nspOf(const std::string &id) { return "/cash_texas_" + id; }

    static RoomsListing::Room roomOf(const std::string &id, const std::string &name = "Table")
    {
        return net::DecodeRecord<RoomsListing::Room>(room(id, name)).value();
    }

    MiniTable *addTable(const std::string &id)
    {
        manager().AddMiniTable(roomOf(id));
        return manager().tileFor(QString::fromStdString(id));
    }

    MiniTable *tile(const std::string &id) { return manager().tileFor(QString::fromStdString(id)); }

    // A pushed event on a room's namespace, its record the packet's only element.
    int pushTo(const std::string &id, const std::string &event, const net::Json &record)
    {
        return server().push(nspOf(id), event, net::Json::array({record}));
    }

    int ownCards(const std::string &id, const std::vector<std::string> &cards)
    {
        return pushTo(id, "OnPlayerCards", {{"roomId", id}, {"playerId", "p1"}, {"cards", cards}});
    }

    int turnOf(const std::string &id, const std::string &playerId, double timer, double maxTimer = 15)
    {
        return pushTo(id, "OnTurnTimer", {{"playerId", playerId}, {"timer", timer}, {"maxTimer", maxTimer}, {"roomId", id}});
    }

    int actionOf(const std::string &id, const std::string &playerId, int action)
    {
        return pushTo(id, "PlayerAction",
                      {{"action", {{"roomId", id}, {"playerId", playerId}, {"betAmount", 0}, {"action", action}}},
                       {"roomId", id}});
    }

    static int shownCards(const MiniTable *tile)
    {
        int n = 0;
        for (const PokerCard *card : tile->Cards())
            n += card->activeSelf() ? 1 : 0;
        return n;
    }

    // The table screen showing room `id`, as the lobby opens it.
    void openTableOf(const std::string &id)
    {
        roomRecord = roomOf(id);
        Constants::Poker::TableId = QString::fromStdString(id);
        table().SetRoomDataAndPlay(roomRecord);
        MyExtension::Close(ui->LoginRegisterScreen());
        MyExtension::Close(ui->LobbyScreeen);
        MyExtension::Open(ui->GameScreeen);
        clock.advance(0.02);
    }
};
