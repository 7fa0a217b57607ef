#pragma once

#include <QtQml/qqmlregistration.h>

#include "TournaryAllTableList.h"
#include "ui/Node.h"
#include "ui/RowList.h"
#include "ui/Text.h"

class LobbyPanel;
class UIManager;
class MyTournaments;

// "My Tourneys": the played, won and lost counters and the player's own
// tournaments (MyTournaments): a table in play leads back to it, an entered
// tournament to its details. The counters are the "Leaderboard" answer's,
// asked for each time the screen is shown ("0" until it comes).
class MyTournaryPanel : public ui::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the lobby")
    Q_PROPERTY(ui::Text *txtNoOfPlayedGames READ txtNoOfPlayedGames CONSTANT)
    Q_PROPERTY(ui::Text *txtTotalWonGames READ txtTotalWonGames CONSTANT)
    Q_PROPERTY(ui::Text *txtTotalLoseGames READ txtTotalLoseGames CONSTANT)
    Q_PROPERTY(ui::Text *txtEmpty READ txtEmpty CONSTANT)
    Q_PROPERTY(ui::RowListModel *rows READ rowModel CONSTANT)

public:
    static inline const QString EmptyText = QStringLiteral("You have not entered a tournament yet.");

    MyTournaryPanel(UIManager &shell, ui::Node *parent, LobbyPanel &lobby, MyTournaments &mine);

    void PlayedGamesCount(const QString &text) { txtNoOfPlayedGames_->setText(text); }
    void WonGamesCount(const QString &text) { txtTotalWonGames_->setText(text); }
    void LostGamesCount(const QString &text) { txtTotalLoseGames_->setText(text); }

    ui::Text *txtNoOfPlayedGames() const { return txtNoOfPlayedGames_; }
    ui::Text *txtTotalWonGames() const { return txtTotalWonGames_; }
    ui::Text *txtTotalLoseGames() const { return txtTotalLoseGames_; }
    ui::Text *txtEmpty() const { return txtEmpty_; }
    ui::RowList<TournaryAllTableList> *rows() const { return rows_; }
    ui::RowListModel *rowModel() const { return rows_; }

protected:
    void OnShown() override;

private:
    void fill();

    UIManager &shell_;
    LobbyPanel &lobby_;
    MyTournaments &mine_;
    ui::Text *txtNoOfPlayedGames_;
    ui::Text *txtTotalWonGames_;
    ui::Text *txtTotalLoseGames_;
    ui::Text *txtEmpty_;
    ui::Node *container_;
    ui::RowList<TournaryAllTableList> *rows_;
};
