/*
 * Keeps two lists: entered_, changed entry by entry, and playing_, replaced as a whole by
 * noteRunning. Only noteInfo and noteRegistration can add to entered_; the list answers and the
 * start invitation touch entries that are already there and skip unknown ids. Additions and
 * lookups go through enter and entered, removals of single tournaments through forget. Listeners
 * get one plain changed signal and read everything again with entries.
 */
#include "MyTournaments.h"

#include <algorithm>

namespace {
QString enteredKey(const QString &tournamentId)
{
    // The prefix keeps the two lists' keys apart: tournament "7" is "t:7" while room "7" is "r:7",
    // so both can stand in one combined list.
    return QStringLiteral("t:") + tournamentId;
}

bool isFinished(const QString &status)
{
    return status.compare(MyTournaments::FinishedStatus, Qt::CaseInsensitive) == 0;
}

QString seatsText(std::int32_t players, std::int32_t maxPlayers)
{
    // 12 players of 90 give "12/90"; with an unknown maximum of 0 the text is just "12".
    return maxPlayers > 0 ? QString::number(players) + QLatin1Char('/') + QString::number(maxPlayers)
                          : QString::number(players);
}

// Puts `text` into `field` when it differs; says whether it did.
bool assign(QString &field, const QString &text)
{
    if (field == text)
        return false;
    field = text;
    return true;
}
} // namespace

std::vector<MyTournaments::Entry> MyTournaments::entries() const
{
    // The result is a copy, so a caller may keep it while later answers change the lists.
    std::vector<Entry> all = playing_;
    all.insert(all.end(), entered_.begin(), entered_.end());
    return all;
}

bool MyTournaments::isEntered(const QString &tournamentId) const
{
    return std::any_of(entered_.begin(), entered_.end(),
                       [&](const Entry &e) { return e.tournamentId == tournamentId; });
}

// The pointer leads into the vector and is good only until the next entry is added or removed.
MyTournaments::Entry *MyTournaments::entered(const QString &tournamentId)
{
    for (Entry &e : entered_)
        if (e.tournamentId == tournamentId)
            return &e;
    return nullptr;
}

void MyTournaments::forget(const QString &tournamentId)
{
    // remove_if only moves the kept entries forward and returns where the leftovers begin; erase
    // then cuts them off. If nothing matched, the function returns without a signal.
    const auto gone = std::remove_if(entered_.begin(), entered_.end(),
                                     [&](const Entry &e) { return e.tournamentId == tournamentId; });
    if (gone == entered_.end())
        return;
    entered_.erase(gone, entered_.end());
    emit changed();
}

// Finds or appends, so registering twice does not make a duplicate. It emits nothing: callers fill
// the entry first and signal afterwards, so listeners do not see it half filled.
MyTournaments::Entry &MyTournaments::enter(GameType kind, const QString &tournamentId)
{
    Entry *e = entered(tournamentId);
    if (!e) {
        entered_.push_back(Entry{});
        e = &entered_.back();
        e->key = enteredKey(tournamentId);
        e->tournamentId = tournamentId;
    }
    e->kind = kind;
    return *e;
}

// Leaves blinds alone, as the information record has none. The maximum is stored as a number
// because noteScheduled needs it again later.
void MyTournaments::take(Entry &e, const getTournamentInfoData &info)
{
    e.name = info.name;
    e.buyIn = info.buyIn;
    e.status = info.status;
    e.maxPlayers = info.max_players;
    e.seats = seatsText(info.players, info.max_players);
}

void MyTournaments::noteInfo(GameType kind, const getTournamentInfoData &info)
{
    if (info.id.isEmpty() || kind == GameType::cash)
        return;
    // The answer can also remove: a tournament the player has left, or one that is over, is
    // dropped if it was known.
    if (!info.isRegistered || isFinished(info.status)) {
        forget(info.id);
        return;
    }
    take(enter(kind, info.id), info);
    emit changed();
}

void MyTournaments::noteRegistration(GameType kind, const QString &tournamentId, bool registered,
                                     const getTournamentInfoData *shown)
{
    if (tournamentId.isEmpty() || kind == GameType::cash)
        return;
    if (!registered) {
        forget(tournamentId);
        return;
    }
    // Without matching information a new entry has only key, id and kind until a later answer
    // fills it, while an existing entry keeps the texts it had.
    Entry &e = enter(kind, tournamentId);
    if (shown && shown->id == tournamentId)
        take(e, *shown);
    emit changed();
}

void MyTournaments::noteStarted(const QString &tournamentId)
{
    Entry *e = entered(tournamentId);
    // A repeated invitation finds the status already set and causes no second signal.
    if (e && assign(e->status, RunningStatus))
        emit changed();
}

void MyTournaments::noteSitNGos(const std::vector<TournamentRoomObject::TournamentRoom> &rows)
{
    bool any = false;
    for (const auto &row : rows) {
        Entry *e = entered(row.id);
        if (!e)
            continue;
        // forget erases the entry and emits by itself, so `e` must not be used after it and `any`
        // need not be set.
        if (isFinished(row.status)) {
            forget(row.id);
            continue;
        }
        // The single | is deliberate: || would stop at the first changed field and leave the rest
        // stale. The changes of all rows are gathered into one signal.
        any |= assign(e->name, row.name) | assign(e->seats, row.seat) | assign(e->blinds, row.blinds) |
               assign(e->buyIn, row.buyIn) | assign(e->status, row.status);
    }
    if (any)
        emit changed();
}

void MyTournaments::noteScheduled(const std::vector<NormalTournamentDetails::NormalTournamentData> &rows)
{
    bool any = false;
    for (const auto &row : rows) {
        Entry *e = entered(row.tournamentId);
        if (!e)
            continue;
        if (isFinished(row.status)) {
            forget(row.tournamentId);
            continue;
        }
        // A scheduled row is combined with the maximum remembered from the information answer: 12
        // players and a stored 90 give "12/90", and just "12" while none is known.
        any |= assign(e->name, row.name) | assign(e->seats, seatsText(row.players, e->maxPlayers)) |
               assign(e->buyIn, row.buyIn) | assign(e->status, row.status);
    }
    if (any)
        emit changed();
}

void MyTournaments::noteRunning(const std::vector<GetCheckRunningGamedata> &games)
{
    std::vector<Entry> now;
    for (const GetCheckRunningGamedata &game : games) {
        // A game without a room id is skipped because Entry::playing and the key both depend on
        // it.
        if (!game.isTournament || game.roomId.isEmpty())
            continue;
        Entry e;
        e.key = QStringLiteral("r:") + game.roomId;
        // Only the exact text "regular" means a scheduled tournament; anything else counts as
        // sit-and-go.
        e.kind = game.tournamentType == u"regular" ? GameType::Touranment : GameType::sng;
        e.name = game.tableNumber;
        e.status = QStringLiteral("playing");
        e.table = game;
        now.push_back(std::move(e));
    }
    // Compares key, name and kind in order, so a changed order counts as a change. Passing both
    // end iterators makes lists of different length unequal.
    const auto sameTables = [](const std::vector<Entry> &a, const std::vector<Entry> &b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Entry &x, const Entry &y) {
            return x.key == y.key && x.name == y.name && x.kind == y.kind;
        });
    };
    if (sameTables(now, playing_))
        return;
    playing_ = std::move(now);
    emit changed();
}

void MyTournaments::clear()
{
    // Clearing lists that are already empty stays silent.
    if (entered_.empty() && playing_.empty())
        return;
    entered_.clear();
    playing_.clear();
    emit changed();
}
