/*
 * Keeps the tiles of the tables in play and moves the table screen between them. miniTables_ and
 * playingTableList_ hold the same rooms in the same order, which adding, removing and moving a
 * room must keep up. A tap on a tile or a turn picked by ServeActionQueue leads to
 * SwitchGameTable, which runs as a named sequence on the shell's main node. The queue is served
 * again when a turn changes, a tile is removed, a panel closes or a switch ends; a choice that
 * must wait starts a second sequence that asks again.
 */
#include "TableManager.h"

#include <algorithm>

#include "ActionQueue.h"
#include "MultiTableLog.h"
#include "BuyinPanel.h"
#include "UIManager.h"
#include "UtilityMessagePanel.h"
#include "shell/format/MyExtension.h"
#include "shell/persistence/PreferenceStore.h"
#include "shell/sound/PreferenceSwitch.h"
#include "shell/sound/SoundManager.h"
#include "shell/vocab/Constants.h"
#include "table/screen/GamePanel.h"
#include "timing/Scheduler.h"

namespace {
constexpr const char *RetrySequenceName = "ActionQueueRetry";
} // namespace

// The lobby, table screen and message panel must already be set on the shell: a null one is
// skipped here and its shownChanged is not connected later.
TableManager::TableManager(UIManager &shell, ui::Node *parent)
    : ui::Node(QStringLiteral("multiTablePanel"), parent, false)
    , shell_(shell)
    , miniTableContainer_(new ui::Node(QStringLiteral("miniTableContainer"), this))
    , buttonAddTable_(new ui::Button(QStringLiteral("buttonAddTable"), this, false))
{
    buttonAddTable_->setCaption(QStringLiteral("Add Table"));
    // Another table is picked in the lobby; this one keeps its tile.
    buttonAddTable_->onClick.AddListener([this] {
        if (shell_.GameScreeen && shell_.GameScreeen->activeInHierarchy())
            shell_.GameScreeen->BackButtonTap();
    });
    for (ui::Node *screen : {static_cast<ui::Node *>(shell_.LobbyScreeen), static_cast<ui::Node *>(shell_.GameScreeen)})
        if (screen)
            connect(screen, &ui::Node::shownChanged, this, &TableManager::refreshOverScreen);
    // A turn held back by a panel over the table is served once it closes.
    // (A table the player just chose keeps the screen until a turn changes.)
    ui::Node *panels[] = {shell_.GameScreeen ? shell_.GameScreeen->BuyInAmountPanel() : nullptr, shell_.messagePanel()};
    for (ui::Node *panel : panels)
        if (panel)
            connect(panel, &ui::Node::shownChanged, this, [this, panel] {
                if (!panel->shownNotified())
                    ServeActionQueue();
            });
}

TableManager::~TableManager()
{
    // The manager's sequences run on the shell's node; none may outlive it.
    if (ui::Node *main = shell_.mainNode()) {
        main->StopSequence(SwitchSequenceName);
        main->StopSequence(RetrySequenceName);
    }
}

double TableManager::now() const
{
    const timing::Scheduler *clock = shell_.services().scheduler;
    return clock ? clock->now() : 0.0;
}

bool TableManager::mainNodeRunning(const char *name) const
{
    const ui::Node *main = shell_.mainNode();
    return main && main->IsSequenceRunning(name);
}

// Both screens report here, each with its own signal; the comparison lets overScreenChanged out
// only when the combined state changes.
void TableManager::refreshOverScreen()
{
    const bool over = (shell_.LobbyScreeen && shell_.LobbyScreeen->shownNotified()) ||
                      (shell_.GameScreeen && shell_.GameScreeen->shownNotified());
    if (over == overScreen_)
        return;
    overScreen_ = over;
    emit overScreenChanged();
}

// --- the list ----------------------------------------------------------------------------

MiniTable *TableManager::tileFor(const QString &roomId) const
{
    const auto it = std::find_if(miniTables_.begin(), miniTables_.end(),
                                 [&](const MiniTable *tile) { return tile->roomId() == roomId; });
    return it == miniTables_.end() ? nullptr : *it;
}

std::vector<RoomsListing::Room> TableManager::rooms() const
{
    std::vector<RoomsListing::Room> out;
    for (const MiniTable *tile : miniTables_)
        out.push_back(tile->miniTableRoomData());
    return out;
}

QString TableManager::selectedRoomId() const
{
    for (const MiniTable *tile : miniTables_)
        if (tile->selected())
            return tile->roomId();
    return {};
}

// Checks neither the limit nor a room already listed; the caller has to rule out both, since
// tileFor finds just the first tile of a room.
void TableManager::AddMiniTable(const RoomsListing::Room &room)
{
    SetActive(true);
    playingTableList_.append(room.roomId);
    auto *tile = new MiniTable(shell_, *this, miniTableContainer_);
    tile->SetMiniTableData(room);
    tile->setSelected(false);
    miniTables_.push_back(tile);
    placeAddTableButton();
    emit tablesChanged();
}

void TableManager::HighlightMiniTable(const QString &roomId)
{
    if (MiniTable *tile = tileFor(roomId))
        tile->setSelected(true);
}

void TableManager::DeselectAllTableSelection()
{
    for (MiniTable *tile : miniTables_)
        tile->setSelected(false);
}

void TableManager::RemoveMiniTable(const QString &roomId)
{
    const auto it = std::find_if(miniTables_.begin(), miniTables_.end(),
                                 [&](const MiniTable *tile) { return tile->roomId() == roomId; });
    if (it == miniTables_.end())
        return;
    MiniTable *tile = *it;
    // The tile leaves both lists before it is switched off and deleted, so nothing that runs
    // meanwhile can find it through tileFor.
    miniTables_.erase(it);
    playingTableList_.removeAt(playingTableList_.indexOf(roomId));
    tile->SetActive(false); // forgets its events first
    delete tile;
    placeAddTableButton();
    emit tablesChanged();
    ServeActionQueue();
}

void TableManager::MiniTableMoved(const QString &from, const QString &to)
{
    const qsizetype at = playingTableList_.indexOf(from);
    if (at < 0)
        return;
    // Replaced in place to keep the order of the tiles: A, B, C with B moved to D becomes A, D, C.
    playingTableList_[at] = to;
    emit tablesChanged();
}

void TableManager::RemoveAllMiniTableData()
{
    // Stopped first: the switch goes through the tiles again after its wait, and a retry would
    // serve a list that is being emptied.
    if (ui::Node *main = shell_.mainNode()) {
        main->StopSequence(SwitchSequenceName);
        main->StopSequence(RetrySequenceName);
    }
    // The member is empty from here on, so code reached while the tiles are switched off sees no
    // tables.
    const std::vector<MiniTable *> tiles = std::exchange(miniTables_, {});
    playingTableList_.clear();
    for (MiniTable *tile : tiles) {
        tile->SetActive(false);
        delete tile;
    }
    placeAddTableButton();
    emit tablesChanged();
}

void TableManager::ReSubscribeMiniTables()
{
    for (MiniTable *tile : miniTables_)
        tile->ReSubscribeRoom();
}

void TableManager::MiniTablePosition(std::int32_t xPosition)
{
    // A screen that shows the strip brings it back when tiles exist (after
    // the shell was reset round them, say).
    if (!miniTables_.empty())
        SetActive(true);
    // The strip was activated above this return, so a repeated offset still brings it back.
    if (xPosition_ == xPosition)
        return;
    xPosition_ = xPosition;
    setPosition(QPointF(xPosition, 0));
    emit stripOffsetChanged();
}

// placeAddTableButton can hide the button but does not show it, so after a full strip loses a tile
// the button stays hidden until this is called.
void TableManager::ShowAddTableButton()
{
    if (std::int32_t(miniTables_.size()) >= maxTableLimit) {
        buttonAddTable_->SetActive(false);
        return;
    }
    buttonAddTable_->SetActive(true);
    placeAddTableButton();
}

void TableManager::HideAddTableButton()
{
    buttonAddTable_->SetActive(false);
}

void TableManager::placeAddTableButton()
{
    // After the last tile; hidden once the strip is full.
    buttonAddTable_->SetAsLastSibling();
    if (std::int32_t(miniTables_.size()) >= maxTableLimit)
        buttonAddTable_->SetActive(false);
}

// --- switching ---------------------------------------------------------------------------

bool TableManager::roomOnScreen(const QString &roomId) const
{
    // A hidden table screen does not count even when it still holds this room, so a tap on the
    // room's tile opens it again.
    const GamePanel *table = shell_.GameScreeen;
    return table && table->activeInHierarchy() && table->currentRoom().roomId == roomId;
}

void TableManager::MiniTableTapped(MiniTable *tile)
{
    if (!tile)
        return;
    // For the room already on screen only the mark is renewed; its table is not loaded again.
    if (!roomOnScreen(tile->roomId()))
        SwitchGameTable(tile->miniTableRoomData());
    DeselectAllTableSelection();
    tile->setSelected(true);
}

void TableManager::SwitchGameTable(const RoomsListing::Room &room)
{
    ui::Node *main = shell_.mainNode();
    if (!main || !shell_.GameScreeen)
        return;
    main->StartSequence(SwitchGameTableSequence(this, room), SwitchSequenceName);
}

// self is a bare pointer, valid because the destructor stops the sequence by name; room is a copy
// because the caller's reference may be gone after the first wait. From table to table there is
// just the frame at the end, while from the lobby the waits add 0.5 and 1.0 s, 1.5 s in all.
timing::Sequence TableManager::SwitchGameTableSequence(TableManager *self, RoomsListing::Room room)
{
    UIManager &shell = self->shell_;
    self->DeselectAllTableSelection();
    shell.DisplayLoader(QString());
    MyExtension::Close(shell.GameScreeen);
    if (shell.LobbyScreeen && shell.LobbyScreeen->activeInHierarchy())
        co_await timing::Seconds(LobbyHideSeconds);
    // The buy-in panel sends this id with JoinRoom, so it has to name the new room before the
    // table can be used.
    Constants::Poker::TableId = room.roomId;
    for (MiniTable *tile : self->miniTables_)
        tile->setSelected(tile->roomId() == room.roomId);
    shell.GameScreeen->SetRoomDataAndPlay(room);
    if (shell.LobbyScreeen && shell.LobbyScreeen->activeInHierarchy())
        co_await timing::Seconds(LobbyShownSeconds);
    MyExtension::Open(shell.GameScreeen);
    MyExtension::Close(shell.LobbyScreeen);
    co_await timing::NextFrame();
    // The switch is over: a decision waiting elsewhere may be next.
    if (timing::Scheduler *clock = shell.services().scheduler)
        clock->after(0, [guard = QPointer<TableManager>(self)] {
            // Called from a fresh callback because switching() is true until this sequence has
            // returned, and the queue would be told a switch is under way. The manager may be
            // deleted before the callback runs.
            if (guard)
                guard->ServeActionQueue();
        });
}

// --- the action queue --------------------------------------------------------------------

void TableManager::TableScreenTouched()
{
    lastTouchAt_ = now();
}

bool TableManager::GoToTableThatNeedsMe() const
{
    return PreferenceIsOn(shell_.services().preferences, PreferenceKeys::GoToTableThatNeedsMe);
}

QStringList TableManager::PendingTurnOrder() const
{
    std::vector<multi::PendingDecision> pending;
    for (const MiniTable *tile : miniTables_)
        if (tile->turnPending())
            pending.push_back({tile->roomId(), tile->turnEndsAt()});
    QStringList out;
    for (const multi::PendingDecision &d : multi::ServeOrder(pending))
        out.append(d.roomId);
    return out;
}

// The sound is for a turn that began out of sight. The queue is served for an ended turn too,
// since that may free the screen for another table.
void TableManager::MiniTableTurnChanged(MiniTable *tile, bool started)
{
    if (started && tile && tile->turnPending() && !roomOnScreen(tile->roomId()))
        if (SoundManager *sound = shell_.soundManager())
            sound->AttentionSoundOnce();
    ServeActionQueue();
}

// Gathers the whole state afresh on each call, so callers need not say what changed. ChooseTable
// decides and this method carries it out; the answer is a time to ask again, a room to go to, or
// neither.
void TableManager::ServeActionQueue()
{
    std::vector<multi::PendingDecision> pending;
    for (const MiniTable *tile : miniTables_)
        if (tile->turnPending())
            pending.push_back({tile->roomId(), tile->turnEndsAt()});
    multi::SwitchState state;
    state.enabled = GoToTableThatNeedsMe();
    state.tableCount = int(miniTables_.size());
    state.tableScreenShown = shell_.GameScreeen && shell_.GameScreeen->activeInHierarchy();
    state.roomOnScreen = shell_.GameScreeen ? shell_.GameScreeen->currentRoom().roomId : QString();
    state.switching = switching();
    // A buy-in or a question open over the table is the player at work there.
    state.panelOpen = (shell_.GameScreeen && shell_.GameScreeen->BuyInAmountPanel()->activeInHierarchy()) ||
                      (shell_.messagePanel() && shell_.messagePanel()->activeInHierarchy());
    state.now = now();
    state.lastTouchAt = lastTouchAt_;
    const multi::SwitchChoice choice = multi::ChooseTable(pending, state);
    if (choice.notBefore >= 0) {
        // A notBefore of 10.4 at time 10.1 gives a retry after 0.3 s, which gathers the state
        // again, as the turn may have ended by then.
        if (ui::Node *main = shell_.mainNode())
            main->StartSequence(RetryQueue(this, choice.notBefore - state.now), RetrySequenceName);
        return;
    }
    if (choice.roomId.isEmpty())
        return;
    if (MiniTable *tile = tileFor(choice.roomId)) {
        qCInfo(lcMultiTable) << "going to room" << choice.roomId << ", where the player's turn ends soonest";
        SwitchGameTable(tile->miniTableRoomData());
    }
}

timing::Sequence TableManager::RetryQueue(TableManager *self, double seconds)
{
    co_await timing::Seconds(std::max(0.0, seconds));
    self->ServeActionQueue();
}
