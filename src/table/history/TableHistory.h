#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "net/SocketLink.h"

class GamePanel;
class HistoryDetailActions;
class UIManager;
namespace ui {
class Button;
}

// The table's ways into the hand history: the previous hand ("GameHistory"
// with `PreviousGameId`, into the table's own `fullGameHistoryPanel`) and the
// list of the player's hands (the shell's GameHandHistoryPanel, over the
// table). A part of the table screen, which owns it.
class TableHistory : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the table screen")
    Q_PROPERTY(ui::Button *btnPreviousHand READ btnPreviousHand CONSTANT)
    Q_PROPERTY(ui::Button *btnHandHistory READ btnHandHistory CONSTANT)

public:
    TableHistory(GamePanel &table, UIManager &shell);

    Q_INVOKABLE void OnPreviousHandButtonTap();
    Q_INVOKABLE void OnHandHistoryButtonTap();
    ui::Button *btnPreviousHand() const { return btnPreviousHand_; }
    ui::Button *btnHandHistory() const { return btnHandHistory_; }
    HistoryDetailActions *detailActions() const { return detailActions_; }

private:
    void onPreviousHandAnswer(const net::Json &args);

    GamePanel &table_;
    UIManager &shell_;
    ui::Button *btnPreviousHand_;
    ui::Button *btnHandHistory_;
    HistoryDetailActions *detailActions_ = nullptr;
};
