#include "MyTournaryPanel.h"

#include <QRandomGenerator>

MyTournaryPanel::MyTournaryPanel(ui::Node *parent)
    : ui::Node(QStringLiteral("MyTournaryPanel"), parent, false),
      txtNoOfPlayedGames_(new ui::Text(QStringLiteral("txtNoOfPlayedGames"), this)),
      txtTotalWonGames_(new ui::Text(QStringLiteral("txtTotalWonGames"), this)),
      txtTotalLoseGames_(new ui::Text(QStringLiteral("txtTotalLoseGames"), this)),
      container_(new ui::Node(QStringLiteral("Content"), this))
{
    rows_ = new ui::RowList<TournaryAllTableList>(
        container_, [](ui::Node *c) { return new TournaryAllTableList(c, nullptr); }, this);
}

void MyTournaryPanel::OnShown()
{
    rows_->Clear();
    PlayedGamesCount(QStringLiteral("0"));
    WonGamesCount(QStringLiteral("0"));
    LostGamesCount(QStringLiteral("0"));
    static const QString kinds[] = {QStringLiteral("NLH"), QStringLiteral("SNG"), QStringLiteral("Tournament")};
    for (int i = 0; i < PlaceholderRows; ++i) {
        TournaryAllTableList *row = rows_->Instantiate();
        if (!row)
            return;
        row->GameName()->setText(QStringLiteral("Table ") + QString::number(i));
        row->Blind()->setText(QStringLiteral("1k/5k"));
        row->Type()->setText(kinds[QRandomGenerator::global()->bounded(3)]);
        row->Seats()->setText(QStringLiteral("2/5"));
        row->minBuyin()->setText(QStringLiteral("---"));
        row->Status()->setText(QStringLiteral("---"));
        row->JoinButton()->setInteractable(false);
    }
}
