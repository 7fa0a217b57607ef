/*
 * Fills the strip with made-up tables by adding rooms to the manager and then calling the tiles'
 * handlers with packets built here. The rooms must exist first, since each packet carries the room
 * id of the tile it is given to. With a table already on screen, its current room takes the first
 * place.
 */
#include "MultiTableSamples.h"

#include "TableManager.h"
#include "UIManager.h"
#include "net/RecordCodec.h"
#include "table/screen/GamePanel.h"

namespace {

RoomsListing::Room sampleRoom(const std::string &id, const std::string &name, const std::string &stake)
{
    // The namespace is built from the id, as in "cash_texas_sample-ruby", so it is never blank.
    const net::Json json = {{"roomId", id},       {"roomName", name},  {"status", "Running"},
                            {"stake", stake},     {"maxPlayers", 6},   {"namespaceString", "cash_texas_" + id},
                            {"pokerGameType", "texas"}, {"pokerGameFormat", "cash"}};
    return net::DecodeRecord<RoomsListing::Room>(json).value();
}

} // namespace

QStringList MultiTableSamples::Names()
{
    return {QStringLiteral("multi-tables"), QStringLiteral("multi-tables-3")};
}

bool MultiTableSamples::Show(UIManager &ui, const QString &name)
{
    TableManager *manager = ui.tableManager();
    if (!manager || !Names().contains(name))
        return false;
    QString &playerId = ui.assetOfGame.SavedLoginData.PlayerId;
    if (playerId.isEmpty())
        playerId = QStringLiteral("sample-me");
    const std::string me = playerId.toStdString();
    const bool overTable = ui.GameScreeen && ui.GameScreeen->activeInHierarchy();
    std::vector<RoomsListing::Room> rooms;
    if (overTable)
        rooms.push_back(ui.GameScreeen->currentRoom());
    else
        rooms.push_back(sampleRoom("sample-emerald", "Emerald 9-Max", "5/10"));
    rooms.push_back(sampleRoom("sample-ruby", "Ruby Heads-Up", "0.5/1"));
    rooms.push_back(sampleRoom("sample-topaz", "Topaz 6-Max", "10/20"));
    // This makes four tables; "multi-tables-3" stops at three.
    if (name == u"multi-tables")
        rooms.push_back(sampleRoom("sample-jade", "Jade Omaha", "2/4"));
    for (const RoomsListing::Room &room : rooms)
        manager->AddMiniTable(room);
    if (overTable)
        manager->HighlightMiniTable(rooms.front().roomId);

    const std::vector<MiniTable *> &tiles = manager->MiniTables();
    const auto cards = [&](MiniTable *tile, std::vector<std::string> codes) {
        // A packet is an array holding one record, and the tile's own room id gets it past the
        // room filter.
        tile->OnPlayerCards(net::Json::array(
            {{{"roomId", tile->roomId().toStdString()}, {"playerId", me}, {"cards", codes}}}));
    };
    cards(tiles[0], {"AH", "QS"});
    cards(tiles[1], {"9C", "9D"});
    cards(tiles[2], {"KS", "JS"});
    const auto turn = [&](MiniTable *tile, double timer) {
        tile->OnTurnTimer(net::Json::array(
            {{{"playerId", me}, {"timer", timer}, {"maxTimer", 15}, {"roomId", tile->roomId().toStdString()}}}));
    };
    // Over a table the player's turn there comes first (the screen stays);
    // then the turn at a table that is not on screen, which waits its turn.
    if (overTable)
        turn(tiles[0], 12);
    // This turn ends sooner, 9 seconds against 12, yet ChooseTable picks no table while the one on
    // screen has a decision pending.
    turn(tiles[2], 9);
    // Four cards fill every slot; the three-table sample has no such tile.
    if (tiles.size() > 3)
        cards(tiles[3], {"KD", "KC", "7H", "2S"});
    return true;
}
