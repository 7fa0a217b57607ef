/*
 * Turns poker table events into short sentences and hands them to the announcer. The free
 * functions build the texts from plain values; the class picks a handler by event name, reads a
 * typed record for the current room and fills in names and totals from the seats. The handlers
 * share the id of the player whose turn was last told: a turn event sets it, while an action, a
 * finished hand, a reset or a change of the table's visibility clears it.
 */
#include "TableAnnouncer.h"

#include <algorithm>

#include "Announcer.h"
#include "GamePanel.h"
#include "PokerPlayer.h"
#include "UIManager.h"
#include "shell/format/MyExtension.h"
#include "table/records/HandRecords.h"
#include "table/records/RoomFilter.h"
#include "table/records/TableEvents.h"

namespace TableSpeech {

namespace {
QString amount(double value)
{
    return MyExtension::ConvertToCommaSeparatedValue(value);
}
} // namespace

QString OwnTurn(double callAmount)
{
    if (callAmount > 0)
        return QStringLiteral("Your turn. To call %1").arg(amount(callAmount));
    return QStringLiteral("Your turn. You can check");
}

QString Action(const QString &name, std::optional<PokerPlayerAction> action, double betAmount, double betTotal,
               bool hasRaised)
{
    if (name.isEmpty() || !action)
        return {};
    switch (*action) {
    case PokerPlayerAction::Check:
        return QStringLiteral("%1 checks").arg(name);
    case PokerPlayerAction::Call:
        // A call that added nothing is spoken as a check, so "calls 0" is never heard.
        if (betAmount <= 0)
            return QStringLiteral("%1 checks").arg(name);
        return QStringLiteral("%1 calls %2").arg(name, amount(betAmount));
    case PokerPlayerAction::Bet:
        if (betAmount <= 0)
            return {};
        // A raise gives the seat's total, an opening bet the chips added: adding 4 to a bet of 2
        // is "raises to" 6.
        if (hasRaised)
            return QStringLiteral("%1 raises to %2").arg(name, amount(betTotal));
        return QStringLiteral("%1 bets %2").arg(name, amount(betAmount));
    case PokerPlayerAction::Fold:
        return QStringLiteral("%1 folds").arg(name);
    case PokerPlayerAction::Allin:
        return QStringLiteral("%1 is all in with %2").arg(name, amount(betTotal));
    case PokerPlayerAction::SmallBlind:
        return QStringLiteral("%1 posts the small blind %2").arg(name, amount(betAmount));
    case PokerPlayerAction::BigBlind:
        return QStringLiteral("%1 posts the big blind %2").arg(name, amount(betAmount));
    case PokerPlayerAction::Timeout:
        return {};
    }
    return {};
}

QString Winner(const QString &name, double won, const QString &winningType)
{
    if (name.isEmpty())
        return {};
    const QString hand = winningType.trimmed().toLower();
    if (hand.isEmpty())
        return QStringLiteral("%1 wins %2").arg(name, amount(won));
    // Hands named by a count read without an article: "with two pair".
    static const QStringList counted{QStringLiteral("two "), QStringLiteral("three "), QStringLiteral("four "),
                                     QStringLiteral("high ")};
    // The trailing space makes only whole first words match: "Two Pair" arrives here as "two pair"
    // and stays bare, "flush" becomes "a flush".
    const bool bare = std::any_of(counted.begin(), counted.end(), [&](const QString &c) { return hand.startsWith(c); });
    // The four texts go in with a single arg call, so a player name containing "%2" is not itself
    // filled in.
    return QStringLiteral("%1 wins %2 with %3%4").arg(name, amount(won), bare ? QString() : QStringLiteral("a "), hand);
}

} // namespace TableSpeech

TableAnnouncer::TableAnnouncer(UIManager &shell, GamePanel *table, Announcer *announcer)
    : QObject(table)
    , shell_(shell)
    , table_(table)
    , announcer_(announcer)
{
    // A turn told before the table was left is not the turn of the next visit.
    connect(table_, &ui::Node::shownChanged, this, [this] { turnOf_.clear(); });
}

void TableAnnouncer::Heard(const QString &event, const net::Json &args)
{
    // While the table is inactive every event is dropped, resets included.
    if (!table_->activeInHierarchy())
        return;
    using E = Constants::PokerEvents;
    if (event == E::OnTurnTimer)
        OnTurnTimer(args);
    else if (event == E::PlayerAction)
        OnPlayerAction(args);
    else if (event == E::GameFinished)
        OnGameFinished(args);
    else if (event == E::ResetGame)
        turnOf_.clear();
}

bool TableAnnouncer::isOwn(const QString &playerId) const
{
    // Without the empty check, a record with no player id would count as own whenever no login id
    // is saved.
    return !playerId.isEmpty() && playerId == shell_.assetOfGame.SavedLoginData.PlayerId;
}

QString TableAnnouncer::nameOf(const QString &playerId, const QString &fallback) const
{
    if (const PokerPlayer *seat = table_->GetPlayerById(playerId))
        if (!seat->playerInfo.username.isEmpty())
            return seat->playerInfo.username;
    return fallback;
}

void TableAnnouncer::OnTurnTimer(const net::Json &args)
{
    // The leading :: picks the record type, which this method's own name would otherwise hide.
    const auto event = table::ReadTableEvent<::OnTurnTimer>(args, table_->currentRoom().roomId);
    // A repeated timer event for the same player stops here, so a turn is told once.
    if (!event || event.record.playerId == turnOf_)
        return;
    // Other players' turns are stored too, so the own turn counts as new when it comes round
    // again.
    turnOf_ = event.record.playerId;
    if (isOwn(turnOf_) && table_->GetPlayerById(turnOf_))
        announcer_->Announce(TableSpeech::OwnTurn(event.record.buttonAction.call ? event.record.buttonAction.callAmount : 0));
}

void TableAnnouncer::OnPlayerAction(const net::Json &args)
{
    const auto event = table::ReadTableEvent<PlayerAction>(args, table_->currentRoom().roomId);
    if (!event)
        return;
    const PlayerAction::PA &action = event.record.action;
    // Cleared before the returns below, so the own action also ends the turn; otherwise a player
    // who acts last and then first again would not be told.
    turnOf_.clear();
    if (action.playerId.isEmpty() || isOwn(action.playerId))
        return;
    const PokerPlayer *seat = table_->GetPlayerById(action.playerId);
    if (!seat)
        return;
    announcer_->Announce(TableSpeech::Action(nameOf(action.playerId), action.actionValue(), action.betAmount,
                                             seat->BetAmount(), action.hasRaised));
}

void TableAnnouncer::OnGameFinished(const net::Json &args)
{
    const auto event = table::ReadTableEvent<PokerGameWinner>(args, table_->currentRoom().roomId);
    if (!event)
        return;
    turnOf_.clear();
    QStringList said;
    for (const PokerGameWinner::Wnr &w : event.record.winners) {
        const QString text = TableSpeech::Winner(nameOf(w.playerId, w.playerName), w.amount, w.winningType);
        if (!text.isEmpty())
            said.append(text);
    }
    // All winners go out in one announcement; a player listed twice gets two sentences.
    announcer_->Announce(said.join(QStringLiteral(". ")));
}
