#pragma once

#include <QColor>
#include <QtQml/qqmlregistration.h>

#include <array>

#include "CardRow.h"
#include "HistoryRecords.h"
#include "HistoryRows.h"
#include "timing/Sequence.h"
#include "ui/Button.h"
#include "ui/Node.h"
#include "ui/RowList.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"
#include "ui/Toggle.h"

// One street of the hand detail: its bar colour, its title, the action rows
// and, for the flop, turn and river, the community cards it brought.
class HandStreetSection : public ui::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by FullGameHistoryPanel")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QColor color READ color CONSTANT)
    Q_PROPERTY(ui::RowListModel *rows READ rowModel CONSTANT)
    Q_PROPERTY(CardRow *board READ board CONSTANT)

public:
    HandStreetSection(const QString &name, const QString &title, const QColor &color, bool hasBoard,
                      ui::Node *parent);
    QString title() const { return title_; }
    QColor color() const { return color_; }
    ui::RowList<HandEventRowObject> *rows() const { return rows_; }
    ui::RowListModel *rowModel() const { return rows_; }
    // The community-card row (null for the pre-flop, showdown and other sections).
    CardRow *board() const { return board_; }
    QString typeName() const override { return QStringLiteral("HandStreetSection"); }

private:
    QString title_;
    QColor color_;
    ui::Node *container_;
    ui::RowList<HandEventRowObject> *rows_;
    CardRow *board_ = nullptr;
};

// The detail of one hand: header, players with their cards, the winners, each
// street's actions in a section of its colour, and the community cards. It is
// filled completely by every SetData; `onShown` hooks (star, export) are its
// owner's.
class FullGameHistoryPanel : public ui::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the table screen and the hand list")
    Q_PROPERTY(ui::Text *txtHeader1 READ txtHeader1 CONSTANT)
    Q_PROPERTY(ui::Text *txtHeader2 READ txtHeader2 CONSTANT)
    Q_PROPERTY(ui::Node *transPlayerNameWithCards READ transPlayerNameWithCards CONSTANT)
    Q_PROPERTY(ui::Node *transWinnerPlayers READ transWinnerPlayers CONSTANT)
    Q_PROPERTY(ui::RowListModel *playerRows READ playerRowModel CONSTANT)
    Q_PROPERTY(ui::RowListModel *winnerRows READ winnerRowModel CONSTANT)
    Q_PROPERTY(HandStreetSection *transPreFlop READ transPreFlop CONSTANT)
    Q_PROPERTY(HandStreetSection *transFlop READ transFlop CONSTANT)
    Q_PROPERTY(HandStreetSection *transTurn READ transTurn CONSTANT)
    Q_PROPERTY(HandStreetSection *transRiver READ transRiver CONSTANT)
    Q_PROPERTY(HandStreetSection *transShowDown READ transShowDown CONSTANT)
    Q_PROPERTY(HandStreetSection *transOther READ transOther CONSTANT)
    Q_PROPERTY(ui::ScrollView *scrollView READ scrollView CONSTANT)
    Q_PROPERTY(bool contentFitter READ contentFitter NOTIFY contentFitterChanged)
    Q_PROPERTY(ui::Button *btnClose READ btnClose CONSTANT)
    Q_PROPERTY(ui::Toggle *toggleStar READ toggleStar CONSTANT)
    Q_PROPERTY(ui::Button *btnExport READ btnExport CONSTANT)
    Q_PROPERTY(ui::Text *txtExportResult READ txtExportResult CONSTANT)

public:
    static inline const QColor colorPreFlop = QColor(0x42, 0xa5, 0xf5);
    static inline const QColor colorFlop = QColor(0x66, 0xbb, 0x6a);
    static inline const QColor colorTurn = QColor(0xff, 0xca, 0x28);
    static inline const QColor colorRiver = QColor(0xef, 0x53, 0x50);
    static inline const QColor colorShowDown = QColor(0xab, 0x47, 0xbc);
    static inline const QColor colorOther = QColor(0x90, 0xa4, 0xae);
    static inline const QString HandStartedPrefix = QStringLiteral("Hand Started : ");
    static inline const QString GameIdPrefix = QStringLiteral(" - Game id: ");
    static constexpr double ContentFitterDelay = 0.25;
    // The street names of `gameRound`, in the order the sections are drawn.
    static inline const QString Preflop = QStringLiteral("Preflop");
    static inline const QString Flop = QStringLiteral("Flop");
    static inline const QString Turn = QStringLiteral("Turn");
    static inline const QString River = QStringLiteral("River");
    static inline const QString ShowDown = QStringLiteral("ShowDown");

    FullGameHistoryPanel(const QString &name, ui::Node *parent);

    void SetData(const FullGameHistoryResult::GameHistory &history);
    Q_INVOKABLE void ClosePanel();

    const FullGameHistoryResult::GameHistory &fullHistory() const { return fullHistory_; }
    ui::Text *txtHeader1() const { return txtHeader1_; }
    ui::Text *txtHeader2() const { return txtHeader2_; }
    ui::Node *transPlayerNameWithCards() const { return transPlayerNameWithCards_; }
    ui::Node *transWinnerPlayers() const { return transWinnerPlayers_; }
    ui::RowList<PlayerNameWithCardsRowObject> *playerRows() const { return playerRows_; }
    ui::RowList<PlayerWinnerRowObject> *winnerRows() const { return winnerRows_; }
    ui::RowListModel *playerRowModel() const { return playerRows_; }
    ui::RowListModel *winnerRowModel() const { return winnerRows_; }
    HandStreetSection *transPreFlop() const { return sections_[0]; }
    HandStreetSection *transFlop() const { return sections_[1]; }
    HandStreetSection *transTurn() const { return sections_[2]; }
    HandStreetSection *transRiver() const { return sections_[3]; }
    HandStreetSection *transShowDown() const { return sections_[4]; }
    // Actions of a street the client does not know: shown, never dropped.
    HandStreetSection *transOther() const { return sections_[5]; }
    QList<HandStreetSection *> streetList() const { return QList<HandStreetSection *>(sections_.begin(), sections_.end()); }
    // The section of a `gameRound` text (transOther for any other text).
    HandStreetSection *SectionFor(const QString &gameRound) const;
    ui::ScrollView *scrollView() const { return scrollView_; }
    bool contentFitter() const { return contentFitter_; }
    ui::Button *btnClose() const { return btnClose_; }
    // The star and the export of the hand shown; their owner wires them.
    ui::Toggle *toggleStar() const { return toggleStar_; }
    ui::Button *btnExport() const { return btnExport_; }
    ui::Text *txtExportResult() const { return txtExportResult_; }

    QString typeName() const override { return QStringLiteral("FullGameHistoryPanel"); }

signals:
    void contentFitterChanged();
    // SetData filled the panel with a hand.
    void handShown();

private:
    void setContentFitter(bool on);
    static timing::Sequence EnableContentFitter(FullGameHistoryPanel *self);

    ui::Text *txtHeader1_;
    ui::Text *txtHeader2_;
    ui::Toggle *toggleStar_;
    ui::Button *btnExport_;
    ui::Text *txtExportResult_;
    ui::Button *btnClose_;
    ui::ScrollView *scrollView_;
    ui::Node *transPlayerNameWithCards_;
    ui::Node *transWinnerPlayers_;
    ui::RowList<PlayerNameWithCardsRowObject> *playerRows_;
    ui::RowList<PlayerWinnerRowObject> *winnerRows_;
    std::array<HandStreetSection *, 6> sections_{};
    bool contentFitter_ = true;
    FullGameHistoryResult::GameHistory fullHistory_;
};
