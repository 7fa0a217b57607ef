/*
 * Shows the leaderboard and the player's own counts as two tabs fed by a single request. Each
 * showing selects the leaderboard tab and calls RequestLeaderboard, whose answer reaches apply to
 * rebuild the rows and set the four counts. Switching tabs only changes which nodes are active and
 * sends nothing. Hiding drops the rows but leaves the counts, so the last known numbers stand
 * until the next answer.
 */
#include "StatisticsPanel.h"

#include <QPointer>

#include "ScreenAnswers.h"
#include "UIManager.h"
#include "net/PokerEventResponse.h"
#include "net/SocketGamemanager.h"
#include "shell/format/MyExtension.h"

LeaderBoardListData::LeaderBoardListData(ui::Node *container)
    : ui::Node(QStringLiteral("LeaderBoardListData"), container),
      postion_(new ui::Text(QStringLiteral("Postion"), this)),
      player_(new ui::Text(QStringLiteral("Player"), this)),
      amount_(new ui::Text(QStringLiteral("Amount"), this)),
      payouts_(new ui::Text(QStringLiteral("Payouts"), this))
{
}

void LeaderBoardListData::SetData(const TopPlayer &player)
{
    postion_->setText(QString::number(player.position));
    player_->setText(player.player);
    amount_->setText(MyExtension::ConvertToCommaSeparatedValue(player.amount));
}

// Takes a plain node as the screen, so a caller needs no StatisticsPanel to use it. The node
// decides whether the answer still matters: if it is destroyed or inactive by then, done is not
// called.
void RequestLeaderboard(UIManager &shell, ui::Node *screen, std::function<void(const TournamentData &)> done)
{
    QPointer<ui::Node> shown(screen);
    shell.SocketGameManager->GetLeaderboard(net::OnAnswer<PokerEventResponse<TournamentData>>(
        MessagesWhileShown(screen, shell, true),
        [shown, done = std::move(done)](const PokerEventResponse<TournamentData> &answer) {
            // Calling an empty std::function throws, so done is tested along with the screen.
            if (shown && shown->activeInHierarchy() && done)
                done(answer.result);
        }));
}

StatisticsPanel::StatisticsPanel(UIManager &shell, ui::Node *parent)
    : ui::Node(QStringLiteral("StatisticsPanel"), parent, false),
      shell_(shell),
      noOfPlayedGames_(new ui::Text(QStringLiteral("NoOfPlayedGames"), this)),
      loseGames_(new ui::Text(QStringLiteral("LoseGames"), this)),
      winGames_(new ui::Text(QStringLiteral("WinGames"), this)),
      myPosition_(new ui::Text(QStringLiteral("MyPosition"), this))
{
    // The order must follow the Tab enum, because the index is the tab number: 0 gives
    // SelectedGameLeaderboard and 1 gives SelectedGameMyGames. A new tab needs both an enum value
    // and a name here.
    static const char *const names[TabCount] = {"Leaderboard", "MyGames"};
    for (int i = 0; i < TabCount; ++i) {
        highlights_[size_t(i)] = new ui::Node(QStringLiteral("SelectedGame") + QLatin1String(names[i]), this, false);
        sections_[size_t(i)] = new ui::Node(QStringLiteral("SelectedGameTableList") + QLatin1String(names[i]), this, false);
    }
    // Has to follow the loop, which creates the section used here as the parent.
    leaderBoardParent_ = new ui::Node(QStringLiteral("LeaderBoardParent"), sections_[LeaderboardTab]);
    rows_ = new ui::RowList<LeaderBoardListData>(leaderBoardParent_, this);
    // Shown until the first answer arrives.
    for (ui::Text *count : {noOfPlayedGames_, loseGames_, winGames_, myPosition_})
        count->setText(QStringLiteral("0"));
}

ui::Node *StatisticsPanel::SelectedGame(int tab) const
{
    // A tab outside 0 to 1 gives null instead of reading past the array, so callers have to allow
    // for null.
    return tab >= 0 && tab < TabCount ? highlights_[size_t(tab)] : nullptr;
}

ui::Node *StatisticsPanel::SelectedGameTableList(int tab) const
{
    return tab >= 0 && tab < TabCount ? sections_[size_t(tab)] : nullptr;
}

void StatisticsPanel::SelectedOptionButtonTap(int tab)
{
    // An unknown tab leaves the current selection as it is.
    if (tab < 0 || tab >= TabCount)
        return;
    for (int i = 0; i < TabCount; ++i) {
        // Setting both tabs on every pass leaves exactly one highlight and one section active,
        // whichever was active before.
        highlights_[size_t(i)]->SetActive(i == tab);
        sections_[size_t(i)]->SetActive(i == tab);
    }
    // Only the signal depends on a real change. On the first showing selectedTab_ is already 0, so
    // nothing is emitted, yet the loop above still had to activate the nodes.
    if (selectedTab_ != tab) {
        selectedTab_ = tab;
        emit selectedTabChanged();
    }
}

void StatisticsPanel::OnShown()
{
    SelectedOptionButtonTap(LeaderboardTab);
    QPointer<StatisticsPanel> self(this);
    RequestLeaderboard(shell_, this, [self](const TournamentData &data) {
        if (self)
            self->apply(data);
    });
}

void StatisticsPanel::OnHidden()
{
    rows_->Clear();
}

void StatisticsPanel::apply(const TournamentData &data)
{
    // Each answer replaces the rows, in the server's order.
    rows_->Clear();
    for (const TopPlayer &player : data.topPlayer) {
        LeaderBoardListData *row = rows_->Instantiate();
        // Leaves the loop only, so the counts below are still filled when no further row can be
        // made.
        if (!row)
            break;
        row->SetData(player);
    }
    noOfPlayedGames_->setText(QString::number(data.gamePlayed));
    loseGames_->setText(QString::number(data.lost));
    winGames_->setText(QString::number(data.won));
    myPosition_->setText(QString::number(data.rank));
}
