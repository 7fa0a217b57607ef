/*
 * Keeps two parallel lists, ids and rooms, in step so that one index serves both, and emits
 * changed once an edit is complete.
 */
#include "MiniTableRooms.h"

void MiniTableRooms::AddMiniTable(const RoomsListing::Room &room)
{
    playingTableList_.append(room.roomId);
    rooms_.push_back(room);
    emit changed();
}

void MiniTableRooms::HighlightMiniTable(const QString &roomId)
{
    if (!contains(roomId))
        return;
    selected_ = roomId;
    emit changed();
}

void MiniTableRooms::DeselectAllTableSelection()
{
    selected_.clear();
    emit changed();
}

void MiniTableRooms::RemoveMiniTable(const QString &roomId)
{
    const qsizetype at = playingTableList_.indexOf(roomId);
    if (at < 0)
        return;
    // The same index goes from both lists: with ids A, B, C, removing B takes position 1 from each
    // and leaves A and C aligned.
    playingTableList_.removeAt(at);
    rooms_.erase(rooms_.begin() + at);
    if (selected_ == roomId)
        selected_.clear();
    emit changed();
}

void MiniTableRooms::RemoveAllMiniTableData()
{
    playingTableList_.clear();
    rooms_.clear();
    selected_.clear();
    emit changed();
}
