#pragma once

#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <memory>

#include "table/cards/PokerCard.h"
#include "ScalePunch.h"
#include "lobby/LobbyRecords.h"
#include "net/EventSubscriptions.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Node.h"

class TableManager;
class UIManager;

// One tile of the multi-table strip: the player's hole cards at its table,
// a pulse while it is the player's turn there, a ring with the time left of
// that turn, and a tap that brings the table to the screen.
//
// While shown, the tile follows its table on that table's own namespace
// socket (the same socket the table screen uses when it shows the table):
// it subscribes the few events it draws and sends "SubscribeRoom". Every
// event naming another room is dropped (the room filter), and an event that
// cannot be read is dropped with a log line: one table's bad packet never
// stops another's tile. Hidden, it forgets the events and lays its cards
// face down and hidden.
class MiniTable : public ui::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Tiles are made by the TableManager")
    Q_PROPERTY(ui::Image *imgSelected READ imgSelected CONSTANT)
    Q_PROPERTY(QList<PokerCard *> Cards READ cardList CONSTANT)
    Q_PROPERTY(ui::Button *btnMiniTable READ btnMiniTable CONSTANT)
    Q_PROPERTY(QString roomId READ roomId NOTIFY roomChanged)
    Q_PROPERTY(QString roomName READ roomName NOTIFY roomChanged)
    Q_PROPERTY(QString stake READ stake NOTIFY roomChanged)
    Q_PROPERTY(bool pulsing READ pulsing NOTIFY turnChanged)
    // The player's turn at this table: whether one is pending, the seconds it
    // had left at the last tick and the whole turn's length (the ring).
    Q_PROPERTY(bool turnPending READ turnPending NOTIFY turnChanged)
    Q_PROPERTY(double turnSecondsLeft READ turnSecondsLeft NOTIFY turnChanged)
    Q_PROPERTY(double turnMaxSeconds READ turnMaxSeconds NOTIFY turnChanged)
    Q_PROPERTY(int turnTick READ turnTick NOTIFY turnChanged)
    // The player's stack at this table as the last action or hand end left
    // it; negative until one names it.
    Q_PROPERTY(double ownStack READ ownStack NOTIFY ownStackChanged)

public:
    static constexpr int CardSlots = 4;
    // The events a tile follows, in subscription order.
    static const std::array<QString, 8> &Events();

    MiniTable(UIManager &shell, TableManager &manager, ui::Node *parent);
    ~MiniTable() override;

    ui::Image *imgSelected() const { return imgSelected_; }
    const std::array<PokerCard *, CardSlots> &Cards() const { return cards_; }
    QList<PokerCard *> cardList() const { return QList<PokerCard *>(cards_.begin(), cards_.end()); }
    ui::Button *btnMiniTable() const { return btnMiniTable_; }
    ScalePunch &scalePunch() { return scalePunch_; }
    QString roomId() const { return roomId_; }
    QString roomName() const { return miniTableRoomData_.roomName; }
    QString stake() const { return miniTableRoomData_.stake; }
    const RoomsListing::Room &miniTableRoomData() const { return miniTableRoomData_; }
    bool pulsing() const { return scalePunch_.isPlaying(); }
    bool selected() const { return imgSelected_->activeSelf(); }
    void setSelected(bool selected) { imgSelected_->SetActive(selected); }

    // The record (its room id, the selection mark on, the tile shown).
    void SetMiniTableData(const RoomsListing::Room &room);
    // When shown: the card slots hidden, the table's namespace socket taken.
    void SetMiniTableData();
    void SubscribeRoom(const QString &TableId, net::PacketHandler ack);
    // After a reconnection: the pulse stopped, the slots hidden, the room
    // subscribed again (on the socket of the connection now open).
    void ReSubscribeRoom();
    Q_INVOKABLE void OnMiniTableButtonTap();

    // The pending turn of the player at this table, for the action queue.
    bool turnPending() const { return turnPending_; }
    double turnSecondsLeft() const { return turnSecondsLeft_; }
    double turnMaxSeconds() const { return turnMaxSeconds_; }
    // Scheduler time at which the pending turn runs out.
    double turnEndsAt() const { return turnEndsAt_; }
    int turnTick() const { return turnTick_; }
    double ownStack() const { return ownStack_; }
    // Whether the tile follows its socket now (its events subscribed).
    bool subscribed() const { return subscriptions_.attached(); }

    void dumpState(nlohmann::ordered_json &out) const override;

    // The handlers, public for their tests; each takes the event's packet.
    void OnPlayerCards(const net::Json &args);
    void OnTurnTimer(const net::Json &args);
    void OnPlayerAction(const net::Json &args);
    void OnGameFinished(const net::Json &args);
    void OnResetGame(const net::Json &args);
    void OnPlayerLeft(const net::Json &args);
    void OnIdealPlayer(const net::Json &args);
    // A tournament moved the player to another of its tables: the tile
    // follows the player there.
    void OnSwitchRoom(const net::Json &args);

signals:
    void roomChanged();
    void turnChanged();
    void ownStackChanged();

protected:
    void OnShown() override;
    void OnHidden() override;

private:
    void subscribeEvents();
    void hideCards();
    void setPulse(bool on);
    void endTurn();
    template <typename Players>
    void takeOwnStack(const Players &players);
    bool isOwnId(const QString &playerId) const;
    double now() const;
    // Reads a record event for this tile: false (and a log line for a bad
    // packet) when it is not to be applied.
    template <typename T>
    bool read(const net::Json &args, const char *event, T &out) const;

    UIManager &shell_;
    TableManager &manager_;
    ui::Image *imgSelected_;
    std::array<PokerCard *, CardSlots> cards_{};
    ui::Button *btnMiniTable_;
    ScalePunch scalePunch_;
    QString roomId_;
    RoomsListing::Room miniTableRoomData_;
    net::SocketLink *miniSelectTableSocket_ = nullptr;
    net::EventSubscriptions subscriptions_;
    bool turnPending_ = false;
    double turnSecondsLeft_ = 0;
    double turnMaxSeconds_ = 0;
    double turnEndsAt_ = 0;
    int turnTick_ = 0;
    double ownStack_ = -1;
};
