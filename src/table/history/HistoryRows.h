#pragma once

#include <QColor>
#include <QtQml/qqmlregistration.h>

#include "CardRow.h"
#include "HistoryRecords.h"
#include "ui/Image.h"
#include "ui/Node.h"
#include "ui/Text.h"

// The rows of the hand detail: a player with the cards, a winner, an action.

class PlayerNameWithCardsRowObject : public ui::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by FullGameHistoryPanel")
    Q_PROPERTY(ui::Text *txtPlayerName READ txtPlayerName CONSTANT)
    Q_PROPERTY(ui::Text *txtChips READ txtChips CONSTANT)
    Q_PROPERTY(CardRow *transPlayerCardPanel READ transPlayerCardPanel CONSTANT)

public:
    explicit PlayerNameWithCardsRowObject(ui::Node *container);
    void SetData(const FullGameHistoryResult::Player &player);
    ui::Text *txtPlayerName() const { return txtPlayerName_; }
    // The stack at the start of the hand; empty where the server did not say.
    ui::Text *txtChips() const { return txtChips_; }
    CardRow *transPlayerCardPanel() const { return cards_; }
    QString typeName() const override { return QStringLiteral("PlayerNameWithCardsRowObject"); }

private:
    ui::Text *txtPlayerName_;
    ui::Text *txtChips_;
    CardRow *cards_;
};

class PlayerWinnerRowObject : public ui::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by FullGameHistoryPanel")
    Q_PROPERTY(ui::Text *txtPlayerName READ txtPlayerName CONSTANT)
    Q_PROPERTY(ui::Text *txtWinningAmount READ txtWinningAmount CONSTANT)
    Q_PROPERTY(CardRow *transPlayerCardPanel READ transPlayerCardPanel CONSTANT)

public:
    explicit PlayerWinnerRowObject(ui::Node *container);
    void SetData(const FullGameHistoryResult::Winner &winner);
    ui::Text *txtPlayerName() const { return txtPlayerName_; }
    ui::Text *txtWinningAmount() const { return txtWinningAmount_; }
    CardRow *transPlayerCardPanel() const { return cards_; }
    const FullGameHistoryResult::Winner &winner() const { return winner_; }
    QString typeName() const override { return QStringLiteral("PlayerWinnerRowObject"); }

private:
    ui::Text *txtPlayerName_;
    ui::Text *txtWinningAmount_;
    CardRow *cards_;
    FullGameHistoryResult::Winner winner_;
};

class HandEventRowObject : public ui::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by FullGameHistoryPanel")
    Q_PROPERTY(ui::Image *imgColorLine READ imgColorLine CONSTANT)
    Q_PROPERTY(ui::Text *txtPlayerName READ txtPlayerName CONSTANT)
    Q_PROPERTY(ui::Text *txtPlayerAction READ txtPlayerAction CONSTANT)
    Q_PROPERTY(ui::Text *txtBetAmount READ txtBetAmount CONSTANT)
    Q_PROPERTY(CardRow *transCardPanel READ transCardPanel CONSTANT)

public:
    static inline const QColor colorSmallBlind = QColor(0x64, 0xb5, 0xf6);
    static inline const QColor colorBigBlind = QColor(0x4d, 0xd0, 0xe1);
    static inline const QColor colorCall = QColor(0x81, 0xc7, 0x84);
    static inline const QColor colorBet = QColor(0xff, 0xb7, 0x4d);
    static inline const QString NullAction = QStringLiteral("null");

    explicit HandEventRowObject(ui::Node *container);
    void SetData(const FullGameHistoryResult::HandsEvent &handEvent, const QColor &streetColor);
    // The action's text and colour: "null" as it is, a number by its name
    // (empty for a number without one, and for anything else), the colour of
    // the blinds, a bet and a call, or invalid (the view's own) otherwise.
    static QString ActionText(const QString &playerAction);
    static QColor ActionColor(const QString &playerAction);

    ui::Image *imgColorLine() const { return imgColorLine_; }
    ui::Text *txtPlayerName() const { return txtPlayerName_; }
    ui::Text *txtPlayerAction() const { return txtPlayerAction_; }
    ui::Text *txtBetAmount() const { return txtBetAmount_; }
    CardRow *transCardPanel() const { return cards_; }
    const FullGameHistoryResult::HandsEvent &handEvent() const { return handEvent_; }
    QString typeName() const override { return QStringLiteral("HandEventRowObject"); }

private:
    ui::Image *imgColorLine_;
    ui::Text *txtPlayerName_;
    ui::Text *txtPlayerAction_;
    ui::Text *txtBetAmount_;
    CardRow *cards_;
    FullGameHistoryResult::HandsEvent handEvent_;
};

// Amounts in the history screens: the plain decimal text (no separators).
QString HistoryAmountText(double amount);
