#pragma once

#include <QtQml/qqmlregistration.h>

#include "TournaryAllTableList.h"
#include "ui/Node.h"
#include "ui/RowList.h"
#include "ui/Text.h"

// "My Tourneys": the played, won and lost counters and a list of the
// player's tournaments. No request fills it yet: each showing lays out ten
// placeholder rows and zero counters.
class MyTournaryPanel : public ui::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the lobby")
    Q_PROPERTY(ui::Text *txtNoOfPlayedGames READ txtNoOfPlayedGames CONSTANT)
    Q_PROPERTY(ui::Text *txtTotalWonGames READ txtTotalWonGames CONSTANT)
    Q_PROPERTY(ui::Text *txtTotalLoseGames READ txtTotalLoseGames CONSTANT)
    Q_PROPERTY(ui::RowListModel *rows READ rowModel CONSTANT)

public:
    static constexpr int PlaceholderRows = 10;

    explicit MyTournaryPanel(ui::Node *parent);

    void PlayedGamesCount(const QString &text) { txtNoOfPlayedGames_->setText(text); }
    void WonGamesCount(const QString &text) { txtTotalWonGames_->setText(text); }
    void LostGamesCount(const QString &text) { txtTotalLoseGames_->setText(text); }

    ui::Text *txtNoOfPlayedGames() const { return txtNoOfPlayedGames_; }
    ui::Text *txtTotalWonGames() const { return txtTotalWonGames_; }
    ui::Text *txtTotalLoseGames() const { return txtTotalLoseGames_; }
    ui::RowList<TournaryAllTableList> *rows() const { return rows_; }
    ui::RowListModel *rowModel() const { return rows_; }

protected:
    void OnShown() override;

private:
    ui::Text *txtNoOfPlayedGames_;
    ui::Text *txtTotalWonGames_;
    ui::Text *txtTotalLoseGames_;
    ui::Node *container_;
    ui::RowList<TournaryAllTableList> *rows_;
};
