#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "net/SocketLink.h"
#include "timing/Sequence.h"

class GamePanel;
class UIManager;
namespace ui {
class ChildListModel;
class ScrollView;
} // namespace ui

// The table chat and the offer to show the own cards after a hand: a part of
// the table screen, which owns it, hands it the chat events and gives it its
// controls (`chatPanel`, `ChatParent`, `inputfieldChat`, `btnChat`,
// `btnShowCards`). Its timed steps are sequences of the table screen, so
// hiding the screen stops them.
//
// The chat button works while the player is seated (it follows `HasJoin`):
// the chat area opens by itself when a line arrives while seated, and the
// player can open it to write the first line.
class TableChat : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the table screen")
    Q_PROPERTY(ui::ChildListModel *lines READ lines CONSTANT)
    Q_PROPERTY(ui::ScrollView *chatHistoryScrollView READ chatHistoryScrollView CONSTANT)
    Q_PROPERTY(int maxLines READ maxLines CONSTANT)

public:
    // The chat keeps the latest lines only: an evening of play must not grow
    // the list (and the view) without end.
    static constexpr int MaxLines = 200;
    static int maxLines() { return MaxLines; }
    // The longest line the server takes.
    static constexpr int MaxEntryLength = 200;
    // Longest wait the offer's button or a shown hand may ask for.
    static constexpr double MaxShownSeconds = 60.0;
    static constexpr const char *HideShowCardSequence = "HideShowCard";
    static constexpr const char *ScrollSequence = "ForceScrollDownChat";

    TableChat(GamePanel &table, UIManager &shell);

    // "Chat": one line at the table.
    void OnChatMessageReceived(const net::Json &args);
    // The entry is finished (return key or the send button).
    Q_INVOKABLE void OnChatButtonEnding();
    // The chat button: the chat area shown or hidden.
    Q_INVOKABLE void OnChatButtonTap();
    // "DisplayShowCardButton": the offer to show the own cards.
    void OnDisplayShowCardButtonReceived(const net::Json &args);
    Q_INVOKABLE void OnShowCardButtonTap();
    void HideShowCard();
    // "ShowCardResult": the cards another player shows.
    void OnShowCardResultReceived(const net::Json &args);

    ui::ChildListModel *lines() const { return lines_; }
    ui::ScrollView *chatHistoryScrollView() const { return scrollView_; }
    int lineCount() const;

private:
    void onChatAnswer(const net::Json &args);
    void onShowMyCardsAnswer(const net::Json &args);
    void followSeat();
    static timing::Sequence ForceScrollDownChat(TableChat *self);
    static timing::Sequence HideShowCardAfter(TableChat *self, double seconds);

    GamePanel &table_;
    UIManager &shell_;
    ui::ScrollView *scrollView_;
    ui::ChildListModel *lines_;
};
