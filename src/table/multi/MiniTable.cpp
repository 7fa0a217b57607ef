/*
 * Keeps one strip tile in step with its table by turning socket events into cards, a pulse, a
 * pending turn and the player's stack. Showing the tile takes the namespace socket, binds the
 * handlers and then asks for the room; hiding it undoes this. Record handlers pass through read(),
 * which drops packets for a hidden tile or another room. The pulse and the pending turn are
 * separate states: setPulse drives the first, while OnTurnTimer and endTurn change the second and
 * tell the manager when it starts or ends.
 */
#include "MiniTable.h"

#include <nlohmann/json.hpp>

#include <utility>

#include "MultiTableLog.h"
#include "TableManager.h"
#include "UIManager.h"
#include "net/Lobby.h"
#include "net/Packet.h"
#include "table/records/CardRecords.h"
#include "table/records/HandRecords.h"
#include "table/records/RoomFilter.h"
#include "table/records/SeatRecords.h"
#include "table/records/TableEvents.h"
#include "table/records/TournamentTableRecords.h"
#include "timing/Scheduler.h"

Q_LOGGING_CATEGORY(lcMultiTable, "holdem.table.multi")

namespace {
constexpr const char *SubscribeAnswerLine = "minitable subscribe room repsponse  : ";
} // namespace

// subscribeEvents binds these same eight events by hand, so a change here must be repeated there.
const std::array<QString, 8> &MiniTable::Events()
{
    using E = Constants::PokerEvents;
    static const std::array<QString, 8> events = {E::OnPlayerCards, E::OnTurnTimer, E::PlayerAction, E::GameFinished,
                                                  E::ResetGame,     E::PlayerLeft,  E::IAmBack,      E::OnSwitchRoom};
    return events;
}

MiniTable::MiniTable(UIManager &shell, TableManager &manager, ui::Node *parent)
    : ui::Node(QStringLiteral("MiniTable"), parent, false)
    , shell_(shell)
    , manager_(manager)
    , imgSelected_(new ui::Image(QStringLiteral("imgSelected"), this, false))
    , btnMiniTable_(new ui::Button(QStringLiteral("btnMiniTable"), this))
    , scalePunch_(this)
{
    for (int i = 0; i < CardSlots; ++i)
        cards_[std::size_t(i)] = new PokerCard(QStringLiteral("Card%1").arg(i + 1), this, false);
    btnMiniTable_->onClick.AddListener([this] { OnMiniTableButtonTap(); });
    scalePunch_.Stop(); // made with the pulse off
}

MiniTable::~MiniTable()
{
    // Ends event delivery while the members the handlers use still exist; the guarded pointers in
    // the handlers become null only later, in the QObject destructor.
    subscriptions_.clear();
}

double MiniTable::now() const
{
    // Without a scheduler the time is 0, and a turn's end then equals its seconds left.
    const timing::Scheduler *clock = shell_.services().scheduler;
    return clock ? clock->now() : 0.0;
}

bool MiniTable::isOwnId(const QString &playerId) const
{
    // Before login the saved id may be empty, and an event without a player id would otherwise
    // count as the player's own.
    return !playerId.isEmpty() && playerId == shell_.assetOfGame.SavedLoginData.PlayerId;
}

// --- record and life -------------------------------------------------------------------

void MiniTable::SetMiniTableData(const RoomsListing::Room &room)
{
    // The record and room id are stored before the tile is shown, because OnShown reads them to
    // find the socket and subscribe.
    miniTableRoomData_ = room;
    roomId_ = room.roomId;
    emit roomChanged();
    imgSelected_->SetActive(true);
    SetActive(true);
}

void MiniTable::SetMiniTableData()
{
    hideCards();
    // Cleared first, so that a missing lobby or a blank namespace leaves a null socket, which the
    // subscribing methods take as nothing to follow.
    miniSelectTableSocket_ = nullptr;
    if (!shell_.lobby)
        return;
    if (miniTableRoomData_.namespaceString.trimmed().isEmpty()) {
        qCWarning(lcMultiTable) << "room" << roomId_ << "names no namespace: its tile follows nothing";
        return;
    }
    miniSelectTableSocket_ = shell_.lobby->NamespaceSocket(miniTableRoomData_.namespaceString);
}

void MiniTable::OnShown()
{
    setPulse(false);
    SetMiniTableData();
    // The handlers are bound before the room is requested, so events that follow the request find
    // them in place.
    subscribeEvents();
    if (!miniSelectTableSocket_)
        return;
    // The log callback holds a copy of the id and not the tile, so it names the room asked for
    // even if the tile has moved or gone.
    const QString room = roomId_;
    SubscribeRoom(roomId_, [room](const net::Json &args) {
        qCDebug(lcMultiTable).noquote() << SubscribeAnswerLine << room << net::GetPacketString(args);
    });
}

void MiniTable::OnHidden()
{
    subscriptions_.clear();
    setPulse(false);
    // Tells the manager that a turn pending here no longer waits.
    endTurn();
    for (PokerCard *card : cards_) {
        card->ResetImage();
        card->SetActive(false);
    }
}

void MiniTable::subscribeEvents()
{
    if (!miniSelectTableSocket_ || !shell_.lobby)
        return;
    subscriptions_.attach(miniSelectTableSocket_, shell_.lobby->connectionAlive());
    using E = Constants::PokerEvents;
    // Each handler is wrapped with a guarded pointer, so an event delivered after the tile's end
    // does nothing.
    const auto bind = [this](const QString &event, void (MiniTable::*handler)(const net::Json &)) {
        QPointer<MiniTable> self(this);
        subscriptions_.on(event.toStdString(), [self, handler](const net::Json &args) {
            if (self)
                (self.data()->*handler)(args);
        });
    };
    bind(E::OnPlayerCards, &MiniTable::OnPlayerCards);
    bind(E::OnTurnTimer, &MiniTable::OnTurnTimer);
    bind(E::PlayerAction, &MiniTable::OnPlayerAction);
    bind(E::GameFinished, &MiniTable::OnGameFinished);
    bind(E::ResetGame, &MiniTable::OnResetGame);
    bind(E::PlayerLeft, &MiniTable::OnPlayerLeft);
    bind(E::IAmBack, &MiniTable::OnIdealPlayer);
    bind(E::OnSwitchRoom, &MiniTable::OnSwitchRoom);
}

void MiniTable::SubscribeRoom(const QString &TableId, net::PacketHandler ack)
{
    if (!miniSelectTableSocket_)
        return;
    net::Json payload = net::Json::object();
    payload["playerId"] = shell_.assetOfGame.SavedLoginData.PlayerId.toStdString();
    payload["roomId"] = TableId.toStdString();
    miniSelectTableSocket_->emitEvent("SubscribeRoom", payload, std::move(ack));
}

void MiniTable::ReSubscribeRoom()
{
    if (!activeInHierarchy())
        return; // a hidden tile subscribes when it is shown again
    // What was drawn before the break may be out of date, so it is cleared and left to the events
    // of the new subscription.
    setPulse(false);
    endTurn();
    hideCards();
    if (!subscriptions_.attached()) {
        // The connection was replaced: follow the socket of the new one.
        SetMiniTableData();
        subscribeEvents();
    }
    const QString room = roomId_;
    SubscribeRoom(roomId_, [room](const net::Json &args) {
        qCDebug(lcMultiTable).noquote() << SubscribeAnswerLine << room << net::GetPacketString(args);
    });
}

void MiniTable::OnMiniTableButtonTap()
{
    manager_.MiniTableTapped(this);
}

// --- drawing ------------------------------------------------------------------------------

void MiniTable::hideCards()
{
    for (PokerCard *card : cards_)
        card->SetActive(false);
}

void MiniTable::setPulse(bool on)
{
    // Compared before and after, because Play keeps a running pulse and a hidden tile refuses one;
    // turnChanged goes out only on a real change.
    const bool was = pulsing();
    scalePunch_.SetOn(on && activeInHierarchy());
    if (was != pulsing())
        emit turnChanged();
}

void MiniTable::endTurn()
{
    // Makes repeated calls harmless: the manager hears of each turn's end once, and after the flag
    // is already down.
    if (!turnPending_)
        return;
    turnPending_ = false;
    turnSecondsLeft_ = 0;
    emit turnChanged();
    manager_.MiniTableTurnChanged(this, false);
}

template <typename Players>
void MiniTable::takeOwnStack(const Players &players)
{
    for (const auto &player : players)
        if (isOwnId(player.id) && player.chips != ownStack_) {
            ownStack_ = player.chips;
            emit ownStackChanged();
        }
}

// --- events ---------------------------------------------------------------------------------

template <typename T>
bool MiniTable::read(const net::Json &args, const char *event, T &out) const
{
    // Every refusal leaves `out` untouched. An unreadable packet is logged, while one that the
    // room filter rejects is dropped silently.
    if (!activeInHierarchy())
        return false;
    auto read = table::ReadTableEvent<T>(args, roomId_);
    if (read.outcome == table::EventOutcome::Undecodable) {
        qCWarning(lcMultiTable).noquote() << "room" << roomId_ << "dropped an unreadable" << event << ":" << read.error;
        return false;
    }
    if (!read)
        return false;
    out = std::move(read.record);
    return true;
}

void MiniTable::OnPlayerCards(const net::Json &args)
{
    PlayerCards record;
    if (!read(args, "OnPlayerCards", record))
        return;
    // With two cards, slots 0 and 1 are shown and 2 and 3 hidden; cards beyond the fourth are
    // ignored.
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        if (i < record.cards.size()) {
            cards_[i]->SetActive(true);
            cards_[i]->DisplayCardWithoutAnimation(record.cards[i]);
        } else {
            cards_[i]->SetActive(false);
        }
    }
}

void MiniTable::OnTurnTimer(const net::Json &args)
{
    ::OnTurnTimer tick;
    if (!read(args, "OnTurnTimer", tick))
        return;
    const bool own = isOwnId(tick.playerId);
    setPulse(own);
    // A tick for another player proves that the player's own turn is over, even if no action event
    // said so.
    if (!own) {
        endTurn();
        return;
    }
    const bool started = !turnPending_;
    turnPending_ = true;
    // Negative time counts as 0, and the length is never below the time left, so the ring cannot
    // exceed a full turn. A timer of 9 with a maximum of 15 at time 100 gives an end at 109; a
    // timer of 20 with a maximum of 15 gives a length of 20.
    turnSecondsLeft_ = std::max(0.0, double(tick.timer));
    turnMaxSeconds_ = std::max(turnSecondsLeft_, double(tick.maxTimer));
    turnEndsAt_ = now() + turnSecondsLeft_;
    // Lets a listener tell two ticks apart even when they carry the same seconds.
    ++turnTick_;
    emit turnChanged();
    // Only the first tick of a turn reaches the manager, after turnEndsAt_ is set; later ticks
    // move the end without another call.
    if (started)
        manager_.MiniTableTurnChanged(this, true);
}

void MiniTable::OnPlayerAction(const net::Json &args)
{
    PlayerAction record;
    if (!read(args, "PlayerAction", record))
        return;
    // The action carries a room id of its own, checked in addition to the one read() filters by.
    if (!table::IsForRoom(record.action.roomId, roomId_))
        return;
    // Anyone's action stops the pulse, but only the player's own ends the pending turn. The next
    // own tick starts the pulse again.
    setPulse(false);
    takeOwnStack(record.players);
    if (isOwnId(record.action.playerId)) {
        endTurn();
        // Any other action leaves the cards up, since the player is still in the hand.
        if (record.action.action == std::int32_t(PokerPlayerAction::Fold))
            hideCards();
    }
}

void MiniTable::OnGameFinished(const net::Json &args)
{
    PokerGameWinner record;
    if (!read(args, "GameFinished", record))
        return;
    takeOwnStack(record.players);
    setPulse(false);
    endTurn();
    hideCards();
}

void MiniTable::OnResetGame(const net::Json &args)
{
    ResetGame record;
    if (!read(args, "ResetGame", record))
        return;
    setPulse(false);
    endTurn();
    hideCards();
}

void MiniTable::OnPlayerLeft(const net::Json &args)
{
    if (!activeInHierarchy())
        return;
    // Read loosely because only the player id is needed from this event.
    const auto event = table::ReadLooseTableEvent(args, roomId_);
    if (event.outcome == table::EventOutcome::Undecodable) {
        qCWarning(lcMultiTable).noquote() << "room" << roomId_ << "dropped an unreadable PlayerLeft:" << event.error;
        return;
    }
    if (!event)
        return;
    if (isOwnId(table::LooseText(event.record, "playerId"))) {
        setPulse(false);
        endTurn();
        hideCards();
    }
}

void MiniTable::OnIdealPlayer(const net::Json &args)
{
    IAmBack record;
    if (!read(args, "onIdealPlayer", record))
        return;
    // Only a true status hides the cards; the pending turn is left to the timer and action events.
    if (isOwnId(record.playerId) && record.status)
        hideCards();
}

void MiniTable::OnSwitchRoom(const net::Json &args)
{
    if (!activeInHierarchy())
        return;
    // The record names where the player goes; the table left is the filter.
    const net::Decoded<net::Json> object = net::PacketObject(args);
    const net::Decoded<RegularTournament> record = object ? net::DecodeRecord<RegularTournament>(object.value())
                                                          : net::Decoded<RegularTournament>::failure(object.error());
    if (!record) {
        qCWarning(lcMultiTable).noquote() << "room" << roomId_ << "dropped an unreadable OnSwitchRoom :" << record.error();
        return;
    }
    // One socket may follow several tables of a namespace: only a move that
    // names this tile's table as the one left is this tile's.
    if (record.value().oldRoomId.trimmed() != roomId_)
        return;
    const QString to = record.value().roomId.trimmed();
    setPulse(false);
    endTurn();
    hideCards();
    // Without a new destination the tile stays on its room, with the turn and cards already
    // cleared.
    if (to.isEmpty() || to == roomId_)
        return;
    // Two tiles for one room would make lookups by room id ambiguous, so this one keeps its old
    // id.
    if (manager_.contains(to)) {
        qCWarning(lcMultiTable) << "room" << roomId_ << "moves to room" << to << "which has a tile already";
        return;
    }
    qCInfo(lcMultiTable) << "the tile of room" << roomId_ << "follows the player to room" << to;
    // The id changes before the manager is told and before subscribing, so read() already accepts
    // the new room's events. The namespace is unchanged, which is why the socket and its handlers
    // stay in use.
    const QString from = std::exchange(roomId_, to);
    miniTableRoomData_.roomId = to;
    manager_.MiniTableMoved(from, to);
    emit roomChanged();
    // The server moved the subscription; asking again brings the new
    // table's own cards and turn.
    SubscribeRoom(roomId_, [to](const net::Json &answer) {
        qCDebug(lcMultiTable).noquote() << SubscribeAnswerLine << to << net::GetPacketString(answer);
    });
}

void MiniTable::dumpState(nlohmann::ordered_json &out) const
{
    ui::Node::dumpState(out);
    out["roomId"] = roomId_.toStdString();
    out["selected"] = selected();
    out["pulsing"] = pulsing();
    out["turnPending"] = turnPending_;
    out["ownStack"] = ownStack_;
}
