#pragma once

#include <QObject>
#include <QStringList>

#include <cstdint>
#include <vector>

#include "LobbyRecords.h"

// The tables in play as the lobby sees them: the room ids in the order added
// (`playingTableList`), their rooms, which one is marked selected, and the
// limit of tables at once. The multi-table strip draws these rooms as mini
// tables; until it exists this list is what would be restored as tiles.
class MiniTableRooms : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList playingTableList READ playingTableList NOTIFY changed)
    Q_PROPERTY(QString selectedRoomId READ selectedRoomId NOTIFY changed)

public:
    static constexpr std::int32_t defaultMaxTableLimit = 4;

    using QObject::QObject;

    QStringList playingTableList() const { return playingTableList_; }
    const std::vector<RoomsListing::Room> &rooms() const { return rooms_; }
    std::int32_t maxTableLimit = defaultMaxTableLimit;

    bool contains(const QString &roomId) const { return playingTableList_.contains(roomId); }
    // Appends the room (a tile without its selection mark).
    void AddMiniTable(const RoomsListing::Room &room);
    void HighlightMiniTable(const QString &roomId);
    void DeselectAllTableSelection();
    void RemoveMiniTable(const QString &roomId);
    void RemoveAllMiniTableData();
    QString selectedRoomId() const { return selected_; }

    // Where the strip sits and whether its add-table button shows.
    void MiniTablePosition(std::int32_t xPosition) { xPosition_ = xPosition; }
    std::int32_t stripOffset() const { return xPosition_; }
    void HideAddTableButton() { addTableButtonShown_ = false; }
    // Shown while fewer than maxTableLimit tables are open.
    void ShowAddTableButton() { addTableButtonShown_ = std::int32_t(playingTableList_.size()) < maxTableLimit; }
    bool addTableButtonShown() const { return addTableButtonShown_; }

signals:
    void changed();

private:
    QStringList playingTableList_;
    std::vector<RoomsListing::Room> rooms_;
    QString selected_;
    std::int32_t xPosition_ = 0;
    bool addTableButtonShown_ = false;
};
