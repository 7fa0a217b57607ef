#pragma once

#include <QObject>
#include <QString>

#include <optional>

#include "net/SocketLink.h"
#include "shell/vocab/Vocab.h"

class Announcer;
class GamePanel;
class UIManager;

// What the table says aloud, as pure texts: amounts as the table shows them.
namespace TableSpeech {
// "Your turn. To call 2.00", or "Your turn. You can check" when nothing is to call.
QString OwnTurn(double callAmount);
// "LuckyLuke raises to 6.00", "LuckyLuke folds"...; empty for an action that
// names no member or says nothing (a time-out). `betTotal` is the seat's bet
// after the action, `betAmount` what the action added.
QString Action(const QString &name, std::optional<PokerPlayerAction> action, double betAmount, double betTotal,
               bool hasRaised);
// "LuckyLuke wins 12.50 with a flush"; without a hand name, "LuckyLuke wins 12.50".
QString Winner(const QString &name, double amount, const QString &winningType);
} // namespace TableSpeech

// Feeds the table's Announcer from the events the table screen hears: the
// start of the player's own turn, the actions of the others and the winners
// of each hand. The screen hands each event on once its own handler has
// applied it, so the seats already hold what the event changed.
class TableAnnouncer : public QObject {
    Q_OBJECT

public:
    TableAnnouncer(UIManager &shell, GamePanel *table, Announcer *announcer);

    // One event of the game namespace, after the screen's handler.
    void Heard(const QString &event, const net::Json &args);

private:
    void OnTurnTimer(const net::Json &args);
    void OnPlayerAction(const net::Json &args);
    void OnGameFinished(const net::Json &args);
    bool isOwn(const QString &playerId) const;
    // The whole name of a seated player (not the shortened label), or the
    // name the record brings, or nothing.
    QString nameOf(const QString &playerId, const QString &fallback = {}) const;

    UIManager &shell_;
    GamePanel *table_;
    Announcer *announcer_;
    QString turnOf_; // the player whose turn was last told, until someone acts
};
