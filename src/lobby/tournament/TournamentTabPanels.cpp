/*
 * Loads and refreshes the four lists of the tournament details screen: players, tables, payouts
 * and blinds. The base panel owns the cycle: showing copies the tournament id, empties the list,
 * starts the timed refresh and sends a first request, and hiding empties the list again. Each
 * subclass picks the regular or the sit-and-go call by game type and hands the decoded answer to
 * its apply step, which matches rows by key so that a refresh updates them in place. Answers
 * arrive later through handlers that hold the panel weakly, because it may be gone by then.
 */
#include "TournamentTabPanels.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QSet>

#include "ScreenAnswers.h"
#include "UIManager.h"
#include "net/PokerEventResponse.h"
#include "net/SocketGamemanager.h"
#include "shell/vocab/Constants.h"
#include "table/screen/GamePanel.h"

Q_LOGGING_CATEGORY(lcTournamentTabs, "holdem.lobby.tournament")

namespace {

// Rows are matched by key: an existing row is refilled in place, a new key
// gets a new row at the end; with removeMissing the rows of keys the answer
// no longer has go.
template <typename Row, typename Entry, typename Key>
void reconcileByKey(ui::RowList<Row> &list, const std::vector<Entry> &result, Key key, bool removeMissing)
{
    // Collects the answer's keys for the removal pass. The key function must give the same text as
    // the row's own key(): otherwise no row is ever matched, and with removeMissing a row just
    // added is removed in the same call. Example: rows a, b, c and an answer b, d refill b, append
    // d, then drop a and c.
    QSet<QString> keys;
    for (const Entry &entry : result) {
        const QString k = key(entry);
        keys.insert(k);
        Row *row = list.withKey(k);
        if (!row)
            row = list.Instantiate();
        if (row)
            row->SetData(entry);
    }
    // With removeMissing, an empty answer clears the whole list; without it, an empty answer
    // changes nothing.
    if (!removeMissing)
        return;
    for (Row *row : list.rows())
        if (!keys.contains(row->key()))
            list.Remove(row);
}

// Wraps a list request's handler. T has to be named by the caller, while Panel is deduced from the
// pointer. The QPointer turns null when the panel is destroyed, so a late answer is then dropped
// before apply, which may therefore use the panel unchecked.
template <typename T, typename Panel>
net::PacketHandler listAnswer(net::AnswerFallbacks fallbacks, QPointer<Panel> self,
                              std::function<void(const std::vector<T> &)> apply)
{
    // Only an answer with the success status gets here; a refused or unreadable one goes to the
    // fallbacks and leaves the rows as they were.
    return net::OnAnswer<PokerEventListResponse<T>>(std::move(fallbacks),
                                                    [self, apply](const PokerEventListResponse<T> &answer) {
                                                        if (self)
                                                            apply(answer.result);
                                                    });
}

} // namespace

TournamentTabPanel::TournamentTabPanel(const QString &name, UIManager &shell, ui::Node *parent)
    : ui::Node(name, parent, false), shell_(shell), container_(new ui::Node(QStringLiteral("Content"), this))
{
}

net::AnswerFallbacks TournamentTabPanel::fallbacks()
{
    return MessagesWhileShown(this, shell_, true);
}

void TournamentTabPanel::OnShown()
{
    // Requests use this copy, so a later change of the shared id does not redirect a tab that is
    // already shown.
    TournamentDetailsId = Constants::Poker::TournamentId;
    // An answer that came after the last hiding may have left rows of another tournament, and the
    // blinds tab would never remove them by itself.
    destroyRows();
    // The sequence waits before it sends, so the request below is what loads the list at once; the
    // refreshes follow after about 15, 30 and 45 seconds.
    StartSequence(RefreshTableOnInterval(), RefreshSequence.toStdString());
    sendRequest();
}

void TournamentTabPanel::OnHidden()
{
    // The refresh stopped with the hiding.
    destroyRows();
    TournamentDetailsId.clear();
}

void TournamentTabPanel::RefreshTable(bool displayLoader)
{
    // With false the old rows stay visible until the answer updates them in place.
    if (displayLoader)
        destroyRows();
    sendRequest();
}

void TournamentTabPanel::sendRequest()
{
    // SocketGameManager is dereferenced unchecked, so it must be set before a tab is shown.
    if (!request(*shell_.SocketGameManager, shell_.gameType, TournamentDetailsId))
        qCDebug(lcTournamentTabs) << objectName() << "sends nothing for a cash game type";
}

timing::Sequence TournamentTabPanel::RefreshTableOnInterval()
{
    for (;;) {
        // The wait runs from one sending to the next, not from the answer, so a slow answer can
        // still be pending when the next request goes out.
        co_await timing::Seconds(RefreshSeconds);
        sendRequest();
    }
}

// --- players -----------------------------------------------------------------------

PlayerDetailsTorunament::PlayerDetailsTorunament(UIManager &shell, ui::Node *parent)
    : TournamentTabPanel(QStringLiteral("PlayerDetailsTorunamentpanel"), shell, parent)
{
    rows_ = new ui::RowList<PlayerDetailsTorunamentObj>(container_, this);
}

void PlayerDetailsTorunament::destroyRows()
{
    rows_->Clear();
}

void PlayerDetailsTorunament::apply(const std::vector<getTournamentPlayers> &result)
{
    reconcileByKey(*rows_, result, [](const getTournamentPlayers &p) { return p.id; }, true);
}

bool PlayerDetailsTorunament::request(net::SocketGamemanager &gm, GameType type, const QString &id)
{
    QPointer<PlayerDetailsTorunament> self(this);
    // Built once for both calls, since the regular and sit-and-go answers have the same list
    // shape; for other game types it is discarded unsent.
    auto handler = listAnswer<getTournamentPlayers>(fallbacks(), self, [self](const auto &result) { self->apply(result); });
    if (type == GameType::Touranment)
        gm.getTournamentPlayers(id, handler);
    else if (type == GameType::sng)
        gm.getSngTournamentPlayers(id, handler);
    else
        return false;
    return true;
}

// --- tables ------------------------------------------------------------------------

TableDetails::TableDetails(UIManager &shell, ui::Node *parent)
    : TournamentTabPanel(QStringLiteral("TournamentTableDetails"), shell, parent)
{
    // The row's constructor takes this panel as well as its parent node, hence the factory.
    rows_ = new ui::RowList<TableDetailsObj>(
        container_, [this](ui::Node *c) { return new TableDetailsObj(c, this); }, this);
}

void TableDetails::destroyRows()
{
    rows_->Clear();
}

void TableDetails::apply(const std::vector<GetTableDetails> &result)
{
    reconcileByKey(*rows_, result, [](const GetTableDetails &t) { return t.id; }, true);
}

void TableDetails::applySingle(const GetTableDetails &table)
{
    // The usual refresh: the table is already listed, so its row is refilled and the others are
    // left alone.
    if (TableDetailsObj *row = rows_->withKey(table.id)) {
        row->SetData(table);
        return;
    }
    TableDetailsObj *row = rows_->Instantiate();
    // Without a new row the old ones stay, so the list is not emptied for nothing.
    if (!row)
        return;
    row->SetData(table);
    // Compares row pointers, not keys. If A is listed and B arrives, B is appended first and A is
    // then removed.
    for (TableDetailsObj *other : rows_->rows())
        if (other != row)
            rows_->Remove(other);
}

bool TableDetails::request(net::SocketGamemanager &gm, GameType type, const QString &id)
{
    QPointer<TableDetails> self(this);
    if (type == GameType::Touranment) {
        gm.getTournamentTables(id, listAnswer<GetTableDetails>(fallbacks(), self, [self](const auto &result) {
                                   self->apply(result);
                               }));
        return true;
    }
    if (type == GameType::sng) {
        // The sit-and-go answer carries a single table instead of a list, so listAnswer does not
        // fit and the handler has to test the panel pointer itself.
        gm.getSngTournamentTables(
            id, net::OnAnswer<PokerEventResponse<GetTableDetails>>(
                    fallbacks(), [self](const PokerEventResponse<GetTableDetails> &answer) {
                        if (self)
                            self->applySingle(answer.result);
                    }));
        return true;
    }
    return false;
}

void TableDetails::Join(const QString &tableId)
{
    // The table id and the tournament flag are set before the screen call, so they are in place
    // when it runs. Without a game screen the flag is skipped.
    Constants::Poker::TableId = tableId;
    if (shell_.GameScreeen)
        shell_.GameScreeen->currentRoomData().isTournament = true;
    // selectedGameType keeps the lobby tab's value, which picks the tournament namespace.
    shell_.TournamentScreenCall();
}

// --- payouts -----------------------------------------------------------------------

payoutDetails::payoutDetails(UIManager &shell, ui::Node *parent)
    : TournamentTabPanel(QStringLiteral("payoutDetailsPanel"), shell, parent)
{
    rows_ = new ui::RowList<PayOutDetailsObj>(container_, this);
}

void payoutDetails::destroyRows()
{
    rows_->Clear();
}

void payoutDetails::apply(const std::vector<GetpayoutDetails> &result)
{
    // The finishing position serves as the key in text form, 1 becoming "1", so a changed prize
    // updates the row of that position.
    reconcileByKey(*rows_, result, [](const GetpayoutDetails &p) { return QString::number(p.position); }, true);
}

bool payoutDetails::request(net::SocketGamemanager &gm, GameType type, const QString &id)
{
    QPointer<payoutDetails> self(this);
    auto handler = listAnswer<GetpayoutDetails>(fallbacks(), self, [self](const auto &result) { self->apply(result); });
    if (type == GameType::Touranment)
        gm.getTournamentPayout(id, handler);
    else if (type == GameType::sng)
        gm.getSngTournamentPayout(id, handler);
    else
        return false;
    return true;
}

// --- blinds ------------------------------------------------------------------------

BlindDetails::BlindDetails(UIManager &shell, ui::Node *parent)
    : TournamentTabPanel(QStringLiteral("BlindDetailsPanel"), shell, parent)
{
    rows_ = new ui::RowList<BlindDetailsObj>(container_, this);
}

void BlindDetails::destroyRows()
{
    rows_->Clear();
}

void BlindDetails::apply(const std::vector<GetBlindDetails> &result)
{
    // A level absent from the answer keeps its row: after levels 1 to 10, an answer with 4 to 10
    // leaves 1 to 3 in place. New levels go to the end whatever their index, so the order is that
    // of arrival.
    reconcileByKey(*rows_, result, [](const GetBlindDetails &b) { return QString::number(b.index); }, false);
}

bool BlindDetails::request(net::SocketGamemanager &gm, GameType type, const QString &id)
{
    QPointer<BlindDetails> self(this);
    auto handler = listAnswer<GetBlindDetails>(fallbacks(), self, [self](const auto &result) { self->apply(result); });
    if (type == GameType::Touranment)
        gm.getTournamentBlinds(id, handler);
    else if (type == GameType::sng)
        gm.getSngTournamentBlinds(id, handler);
    else
        return false;
    return true;
}
