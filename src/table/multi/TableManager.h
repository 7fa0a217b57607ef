#pragma once

#include <QList>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <vector>

#include "MiniTable.h"
#include "lobby/LobbyRecords.h"
#include "timing/Sequence.h"
#include "ui/Button.h"
#include "ui/Node.h"

class UIManager;

// The multi-table strip (`multiTablePanel`) and the tables in play.
//
// `playingTableList` holds the room ids in the order added and `MiniTables`
// the tiles in the same order; both always change together. The strip sits
// at the top-left corner, offset by MiniTablePosition (224 over the lobby, 0
// over the table screen); its add-table button shows only over the table
// screen and only while fewer than maxTableLimit tiles exist.
//
// Beyond the tiles the manager keeps the action queue: when it becomes the
// player's turn at a table not on screen the turn sound plays once (the tile
// pulses and rings by itself), and with "Go to the table that needs me" on
// and two tables or more the table screen goes to the table whose turn ends
// soonest once the table on screen waits for nothing from the player, never
// within 0.4 s of the player's last touch on the table screen.
class TableManager : public ui::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by UIManager")
    Q_PROPERTY(QStringList playingTableList READ playingTableList NOTIFY tablesChanged)
    Q_PROPERTY(QList<MiniTable *> MiniTables READ miniTableList NOTIFY tablesChanged)
    Q_PROPERTY(ui::Node *miniTableContainer READ miniTableContainer CONSTANT)
    Q_PROPERTY(ui::Button *buttonAddTable READ buttonAddTable CONSTANT)
    Q_PROPERTY(int stripOffset READ stripOffset NOTIFY stripOffsetChanged)
    Q_PROPERTY(int maxTableLimit READ maxTableLimitValue CONSTANT)
    // The strip is drawn over the lobby and the table screen only.
    Q_PROPERTY(bool overScreen READ overScreen NOTIFY overScreenChanged)

public:
    static constexpr std::int32_t defaultMaxTableLimit = 4;
    // SwitchGameTable's waits while the lobby is shown.
    static constexpr double LobbyHideSeconds = 0.5;
    static constexpr double LobbyShownSeconds = 1.0;
    static constexpr const char *SwitchSequenceName = "SwitchGameTable";

    TableManager(UIManager &shell, ui::Node *parent);
    ~TableManager() override;

    QStringList playingTableList() const { return playingTableList_; }
    const std::vector<MiniTable *> &MiniTables() const { return miniTables_; }
    QList<MiniTable *> miniTableList() const { return QList<MiniTable *>(miniTables_.begin(), miniTables_.end()); }
    ui::Node *miniTableContainer() const { return miniTableContainer_; }
    ui::Button *buttonAddTable() const { return buttonAddTable_; }
    std::int32_t maxTableLimit = defaultMaxTableLimit;
    int maxTableLimitValue() const { return maxTableLimit; }

    bool contains(const QString &roomId) const { return playingTableList_.contains(roomId); }
    MiniTable *tileFor(const QString &roomId) const;
    // The rooms of the tiles, in order.
    std::vector<RoomsListing::Room> rooms() const;
    // The room of the first tile with its mark set, or empty.
    QString selectedRoomId() const;

    void AddMiniTable(const RoomsListing::Room &room);
    void HighlightMiniTable(const QString &roomId);
    void DeselectAllTableSelection();
    void RemoveMiniTable(const QString &roomId);
    void RemoveAllMiniTableData();
    void ReSubscribeMiniTables();
    void MiniTablePosition(std::int32_t xPosition);
    int stripOffset() const { return xPosition_; }
    void ShowAddTableButton();
    void HideAddTableButton();
    bool addTableButtonShown() const { return buttonAddTable_->activeSelf(); }
    void SwitchGameTable(const RoomsListing::Room &room);
    bool switching() const { return mainNodeRunning(SwitchSequenceName); }
    bool overScreen() const { return overScreen_; }

    // From the tiles.
    void MiniTableTapped(MiniTable *tile);
    // A turn of the player began (`started`) or ended at the tile's table.
    void MiniTableTurnChanged(MiniTable *tile, bool started);
    // A tile followed its player from room `from` to room `to`.
    void MiniTableMoved(const QString &from, const QString &to);

    // The player touched the table screen (the touch guard of the queue).
    Q_INVOKABLE void TableScreenTouched();
    double lastTableTouchAt() const { return lastTouchAt_; }
    // "Go to the table that needs me" as stored (on unless switched off).
    bool GoToTableThatNeedsMe() const;
    // The decisions pending at the tables, in the order they are served.
    QStringList PendingTurnOrder() const;
    // Takes the player to the table that needs them, when the rules say so.
    void ServeActionQueue();

signals:
    void tablesChanged();
    void stripOffsetChanged();
    void overScreenChanged();

private:
    static timing::Sequence SwitchGameTableSequence(TableManager *self, RoomsListing::Room room);
    static timing::Sequence RetryQueue(TableManager *self, double seconds);
    bool mainNodeRunning(const char *name) const;
    bool roomOnScreen(const QString &roomId) const;
    void refreshOverScreen();
    void placeAddTableButton();
    double now() const;

    UIManager &shell_;
    ui::Node *miniTableContainer_;
    ui::Button *buttonAddTable_;
    QStringList playingTableList_;
    std::vector<MiniTable *> miniTables_;
    std::int32_t xPosition_ = 0;
    double lastTouchAt_ = -1;
    bool overScreen_ = false;
};
