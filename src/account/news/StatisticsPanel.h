#pragma once

#include <QtQml/qqmlregistration.h>

#include <array>
#include <functional>

#include "NewsRecords.h"
#include "ui/Node.h"
#include "ui/RowList.h"
#include "ui/Text.h"

class UIManager;

// One leaderboard row: position, name and winnings.
class LeaderBoardListData : public ui::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the statistics screen")
    Q_PROPERTY(ui::Text *Postion READ Postion CONSTANT)
    Q_PROPERTY(ui::Text *Player READ Player CONSTANT)
    Q_PROPERTY(ui::Text *Amount READ Amount CONSTANT)
    Q_PROPERTY(ui::Text *Payouts READ Payouts CONSTANT)

public:
    explicit LeaderBoardListData(ui::Node *container);

    void SetData(const TopPlayer &player);

    ui::Text *Postion() const { return postion_; }
    ui::Text *Player() const { return player_; }
    ui::Text *Amount() const { return amount_; }
    ui::Text *Payouts() const { return payouts_; }

    QString typeName() const override { return QStringLiteral("LeaderBoardListData"); }

private:
    ui::Text *postion_;
    ui::Text *player_;
    ui::Text *amount_;
    ui::Text *payouts_; // left as laid out: the answer has no payouts
};

// The player's statistics: the leaderboard (tab 0) and the own counts
// (tab 1), both from one "Leaderboard" answer sent each time it is shown.
class StatisticsPanel : public ui::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the account screen")
    Q_PROPERTY(ui::Text *NoOfPlayedGames READ NoOfPlayedGames CONSTANT)
    Q_PROPERTY(ui::Text *LoseGames READ LoseGames CONSTANT)
    Q_PROPERTY(ui::Text *WinGames READ WinGames CONSTANT)
    Q_PROPERTY(ui::Text *MyPosition READ MyPosition CONSTANT)
    Q_PROPERTY(ui::RowListModel *rows READ rowModel CONSTANT)
    Q_PROPERTY(int selectedTab READ selectedTab NOTIFY selectedTabChanged)

public:
    enum Tab { LeaderboardTab = 0, MyGamesTab = 1, TabCount = 2 };

    StatisticsPanel(UIManager &shell, ui::Node *parent);

    Q_INVOKABLE void SelectedOptionButtonTap(int tab);
    int selectedTab() const { return selectedTab_; }
    Q_INVOKABLE ui::Node *SelectedGame(int tab) const;
    Q_INVOKABLE ui::Node *SelectedGameTableList(int tab) const;

    // Fills the screen from an answer (also used by whoever else shows the counts).
    void apply(const TournamentData &data);

    ui::Text *NoOfPlayedGames() const { return noOfPlayedGames_; }
    ui::Text *LoseGames() const { return loseGames_; }
    ui::Text *WinGames() const { return winGames_; }
    ui::Text *MyPosition() const { return myPosition_; }
    ui::RowList<LeaderBoardListData> *LeaderBoardDataList() const { return rows_; }
    ui::RowListModel *rowModel() const { return rows_; }

signals:
    void selectedTabChanged();

protected:
    void OnShown() override;
    void OnHidden() override;

private:
    UIManager &shell_;
    std::array<ui::Node *, TabCount> highlights_{};
    std::array<ui::Node *, TabCount> sections_{};
    ui::Node *leaderBoardParent_;
    ui::RowList<LeaderBoardListData> *rows_;
    ui::Text *noOfPlayedGames_;
    ui::Text *loseGames_;
    ui::Text *winGames_;
    ui::Text *myPosition_;
    int selectedTab_ = LeaderboardTab;
};

// Sends "Leaderboard" and hands a successful answer's result to `done`; a
// failure or an unreadable answer shows the message while `screen` is shown.
void RequestLeaderboard(UIManager &shell, ui::Node *screen, std::function<void(const TournamentData &)> done);
