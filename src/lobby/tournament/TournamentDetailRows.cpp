/*
 * Builds the rows of the four details tabs and copies one record into each. The constructors only
 * create the child nodes; SetData fills them and stores what the row's key is made from, so it has
 * to run before the key means anything. The table row alone also acts, sending its button tap on
 * to the panel that owns the join logic.
 */
#include "TournamentDetailRows.h"

#include "TournamentTabPanels.h"

namespace {
// Amounts in their general number form: 1500 shows as 1500, 12.5 as 12.5.
QString general(double value)
{
    // Fifteen significant digits keep large sums readable, where the default six would turn
    // 1234567 into 1.23457e+06. From 1e15 upwards the exponent form appears here too.
    return QString::number(value, 'g', 15);
}
} // namespace

PlayerDetailsTorunamentObj::PlayerDetailsTorunamentObj(ui::Node *container)
    : ui::Node(QStringLiteral("PlayerDetailsTorunamentObj"), container),
      rank_(new ui::Text(QStringLiteral("Rank"), this)),
      player_(new ui::Text(QStringLiteral("Player"), this)),
      winnings_(new ui::Text(QStringLiteral("Winnings"), this))
{
}

void PlayerDetailsTorunamentObj::SetData(const getTournamentPlayers &player)
{
    Id = player.id;
    rank_->setText(QString::number(player.rank));
    player_->setText(player.name);
    winnings_->setText(general(player.winning));
}

TableDetailsObj::TableDetailsObj(ui::Node *container, TableDetails *panel)
    : ui::Node(QStringLiteral("TableDetailsObj"), container),
      panel_(panel),
      tableName_(new ui::Text(QStringLiteral("TableName"), this)),
      join_(new ui::Button(QStringLiteral("join"), this))
{
    join_->setCaption(QStringLiteral("Join"));
    // The listener reads the id at the time of the tap, so refilling the row also redirects its
    // button.
    join_->onClick.AddListener([this] { JoinTournamentTableButtonap(); });
}

void TableDetailsObj::SetData(const GetTableDetails &table)
{
    TournamentTableId = table.id;
    tableName_->setText(table.name);
}

void TableDetailsObj::JoinTournamentTableButtonap()
{
    // A row made without a panel still displays its table, but its button does nothing.
    if (panel_)
        panel_->Join(TournamentTableId);
}

PayOutDetailsObj::PayOutDetailsObj(ui::Node *container)
    : ui::Node(QStringLiteral("PayOutDetailsObj"), container),
      rank_(new ui::Text(QStringLiteral("Rank"), this)),
      amount_(new ui::Text(QStringLiteral("Amount"), this))
{
}

void PayOutDetailsObj::SetData(const GetpayoutDetails &payout)
{
    // The whole record is kept because key() is computed from its position.
    Datavalue = payout;
    rank_->setText(QString::number(payout.position));
    amount_->setText(general(payout.amount));
}

BlindDetailsObj::BlindDetailsObj(ui::Node *container)
    : ui::Node(QStringLiteral("BlindDetailsObj"), container),
      rank_(new ui::Text(QStringLiteral("Rank"), this)),
      blinds_(new ui::Text(QStringLiteral("Blinds"), this)),
      duration_(new ui::Text(QStringLiteral("Duration"), this))
{
}

void BlindDetailsObj::SetData(const GetBlindDetails &level)
{
    // key() reads the index from this copy, so text and key change together.
    data = level;
    rank_->setText(QString::number(level.index));
    blinds_->setText(level.blinds);
    duration_->setText(QString::number(level.duaration));
}
