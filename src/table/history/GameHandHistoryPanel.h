#pragma once

#include <QColor>
#include <QtQml/qqmlregistration.h>

#include "CardRow.h"
#include "FullGameHistoryPanel.h"
#include "HistoryRecords.h"
#include "net/SocketLink.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Node.h"
#include "ui/RowList.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"
#include "ui/Toggle.h"

class GameHandHistoryPanel;
class HandStars;
class HistoryDetailActions;
class UIManager;

// One hand of the list: date, game, own cards, the winning hand and what the
// player won; a tap opens the hand's detail.
class HistoryRowObject : public ui::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by GameHandHistoryPanel")
    Q_PROPERTY(ui::Text *txtDateAndTime READ txtDateAndTime CONSTANT)
    Q_PROPERTY(ui::Text *txtGameName READ txtGameName CONSTANT)
    Q_PROPERTY(ui::Text *txtWinningAmount READ txtWinningAmount CONSTANT)
    Q_PROPERTY(ui::Image *imgBG READ imgBG CONSTANT)
    Q_PROPERTY(CardRow *transPlayerCardsContainer READ transPlayerCardsContainer CONSTANT)
    Q_PROPERTY(CardRow *transBestCardsContainer READ transBestCardsContainer CONSTANT)
    Q_PROPERTY(ui::Toggle *toggleStar READ toggleStar CONSTANT)

public:
    // The amount's text as laid out, kept when the player won nothing.
    static inline const QString LayoutAmount = QStringLiteral("---");

    HistoryRowObject(ui::Node *container, GameHandHistoryPanel &list);
    void SetData(const GameHandHistoryResult::GameHistoryList &history);
    Q_INVOKABLE void OpenFullGameHistory();

    const GameHandHistoryResult::GameHistoryList &history() const { return history_; }
    ui::Text *txtDateAndTime() const { return txtDateAndTime_; }
    ui::Text *txtGameName() const { return txtGameName_; }
    ui::Text *txtWinningAmount() const { return txtWinningAmount_; }
    ui::Image *imgBG() const { return imgBG_; }
    CardRow *transPlayerCardsContainer() const { return handCards_; }
    CardRow *transBestCardsContainer() const { return bestCards_; }
    ui::Toggle *toggleStar() const { return toggleStar_; }
    QString key() const { return history_.gameId; }
    QString typeName() const override { return QStringLiteral("HistoryRowObject"); }

private:
    GameHandHistoryPanel &list_;
    ui::Text *txtDateAndTime_;
    ui::Text *txtGameName_;
    ui::Text *txtWinningAmount_;
    ui::Image *imgBG_;
    CardRow *handCards_;
    CardRow *bestCards_;
    ui::Toggle *toggleStar_;
    GameHandHistoryResult::GameHistoryList history_;
};

// The player's past hands ("playerGameHistory", asked each time the list is
// shown), their detail (`fullGameHistoryPanel`), stars kept per account and
// the "Starred" filter. A screen of the shell: the lobby's menu and the
// table's top bar open it.
class GameHandHistoryPanel : public ui::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by UIManager")
    Q_PROPERTY(ui::ScrollView *scrollView READ scrollView CONSTANT)
    Q_PROPERTY(ui::Node *transParentContainer READ transParentContainer CONSTANT)
    Q_PROPERTY(ui::RowListModel *historyRows READ historyRowModel CONSTANT)
    Q_PROPERTY(ui::Button *btnBack READ btnBack CONSTANT)
    Q_PROPERTY(ui::Toggle *toggleStarred READ toggleStarred CONSTANT)
    Q_PROPERTY(ui::Text *txtEmptyList READ txtEmptyList CONSTANT)
    Q_PROPERTY(FullGameHistoryPanel *fullGameHistoryPanel READ fullGameHistoryPanel CONSTANT)

public:
    static inline const QColor color1 = QColor(0x1d, 0x3a, 0x30);
    static inline const QColor color2 = QColor(0x16, 0x2e, 0x27);
    static inline const QString NoHands = QStringLiteral("No hands played yet.");
    static inline const QString NoStarredHands = QStringLiteral("No starred hands.");

    GameHandHistoryPanel(UIManager &shell, ui::Node *parent);
    ~GameHandHistoryPanel() override;

    void CallGameHandHistoryEvent();
    void ResetPanel();
    Q_INVOKABLE void OnHistoryBackButtonTap();
    // The detail of one hand ("GameHistory"), into `detail`.
    void RequestHand(const QString &gameId, FullGameHistoryPanel *detail);
    // The rows shown under the filter.
    void ApplyFilter();
    // The answer of "playerGameHistory" (public for the sample screens).
    void OnHandListAnswer(const net::Json &args);

    HandStars &stars() const { return *stars_; }
    HistoryDetailActions &detailActions() const { return *detailActions_; }
    ui::ScrollView *scrollView() const { return scrollView_; }
    ui::Node *transParentContainer() const { return transParentContainer_; }
    ui::RowList<HistoryRowObject> *historyObjectList() const { return rows_; }
    ui::RowListModel *historyRowModel() const { return rows_; }
    ui::Button *btnBack() const { return btnBack_; }
    ui::Toggle *toggleStarred() const { return toggleStarred_; }
    ui::Text *txtEmptyList() const { return txtEmptyList_; }
    FullGameHistoryPanel *fullGameHistoryPanel() const { return detail_; }
    QString typeName() const override { return QStringLiteral("GameHandHistoryPanel"); }

protected:
    void OnShown() override;
    void OnHidden() override;

private:
    UIManager &shell_;
    HandStars *stars_;
    ui::ScrollView *scrollView_;
    ui::Node *transParentContainer_;
    ui::RowList<HistoryRowObject> *rows_;
    ui::Button *btnBack_;
    ui::Toggle *toggleStarred_;
    ui::Text *txtEmptyList_;
    FullGameHistoryPanel *detail_;
    HistoryDetailActions *detailActions_;
    bool answered_ = false;
};
