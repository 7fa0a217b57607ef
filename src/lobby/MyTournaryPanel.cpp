/*
 * Shows the player's tournaments as rows, together with three counters. OnShown resets the
 * counters, fills the rows from the MyTournaments list and then asks for the leaderboard, whose
 * answer touches only the counters. Later changes of the list refill the rows only while the panel
 * is active in the hierarchy; a change that comes while it is hidden is picked up by the fill in
 * OnShown.
 */
#include "MyTournaryPanel.h"

#include <QPointer>

#include "LobbyPanel.h"
#include "StatisticsPanel.h"
#include "tournament/MyTournaments.h"

namespace {
QString kindText(GameType kind)
{
    return kind == GameType::Touranment ? QStringLiteral("MTT") : QStringLiteral("SNG");
}

QString orDash(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("-") : text;
}
} // namespace

MyTournaryPanel::MyTournaryPanel(UIManager &shell, ui::Node *parent, LobbyPanel &lobby, MyTournaments &mine)
    : ui::Node(QStringLiteral("MyTournaryPanel"), parent, false),
      shell_(shell),
      lobby_(lobby),
      mine_(mine),
      txtNoOfPlayedGames_(new ui::Text(QStringLiteral("txtNoOfPlayedGames"), this)),
      txtTotalWonGames_(new ui::Text(QStringLiteral("txtTotalWonGames"), this)),
      txtTotalLoseGames_(new ui::Text(QStringLiteral("txtTotalLoseGames"), this)),
      txtEmpty_(new ui::Text(QStringLiteral("txtEmpty"), this)),
      container_(new ui::Node(QStringLiteral("Content"), this))
{
    // Rows are made with a null lobby, so their buttons act only through the callback that fill
    // installs with setOnSelect.
    rows_ = new ui::RowList<TournaryAllTableList>(
        container_, [](ui::Node *c) { return new TournaryAllTableList(c, nullptr); }, this);
    txtEmpty_->setText(EmptyText);
    connect(&mine_, &MyTournaments::changed, this, [this] {
        if (activeInHierarchy())
            fill();
    });
}

void MyTournaryPanel::OnShown()
{
    PlayedGamesCount(QStringLiteral("0"));
    WonGamesCount(QStringLiteral("0"));
    LostGamesCount(QStringLiteral("0"));
    fill();
    // The answer may arrive after the panel is destroyed; the QPointer then reads null and the
    // answer is dropped.
    QPointer<MyTournaryPanel> self(this);
    RequestLeaderboard(shell_, this, [self](const TournamentData &data) {
        if (!self)
            return;
        self->PlayedGamesCount(QString::number(data.gamePlayed));
        self->WonGamesCount(QString::number(data.won));
        self->LostGamesCount(QString::number(data.lost));
    });
}

void MyTournaryPanel::fill()
{
    const std::vector<MyTournaments::Entry> entries = mine_.entries();
    const QList<TournaryAllTableList *> rows = rows_->Resize(int(entries.size()));
    for (int i = 0; i < rows.size() && i < int(entries.size()); ++i) {
        const MyTournaments::Entry &e = entries[size_t(i)];
        TournamentRoomObject::TournamentRoom shown;
        // The row's id is the entry key, which is kept apart from the tournament id; the details
        // callback below captures tournamentId for itself.
        shown.id = e.key;
        shown.type = kindText(e.kind);
        shown.name = e.name.isEmpty() ? e.tournamentId : e.name;
        shown.seat = orDash(e.seats);
        shown.blinds = orDash(e.blinds);
        shown.buyIn = orDash(e.buyIn);
        shown.status = e.status;
        rows[i]->SetSngData(shown);
        if (e.playing()) {
            // Copied for the callback, because entries is a local that is gone by the time the
            // button is tapped.
            const GetCheckRunningGamedata table = e.table;
            rows[i]->setOnSelect(QStringLiteral("Join"), [this, table] { lobby_.RejoinRunningGame(table, table.roomId); });
        } else {
            const GameType kind = e.kind;
            const QString id = e.tournamentId;
            rows[i]->setOnSelect(QStringLiteral("View"), [this, kind, id] { lobby_.OpenTournamentDetails(kind, id); });
        }
    }
    txtEmpty_->SetActive(entries.empty());
}
