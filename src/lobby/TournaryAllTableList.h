#pragma once

#include <QtQml/qqmlregistration.h>

#include <functional>

#include "LobbyRecords.h"
#include "ui/Button.h"
#include "ui/Node.h"
#include "ui/Text.h"

class LobbyPanel;

// A sit-and-go row of the lobby (also the placeholder rows of "My Tourneys").
class TournaryAllTableList : public ui::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the lobby")
    Q_PROPERTY(ui::Text *Type READ Type CONSTANT)
    Q_PROPERTY(ui::Text *GameName READ GameName CONSTANT)
    Q_PROPERTY(ui::Text *Seats READ Seats CONSTANT)
    Q_PROPERTY(ui::Text *Blind READ Blind CONSTANT)
    Q_PROPERTY(ui::Text *minBuyin READ minBuyin CONSTANT)
    Q_PROPERTY(ui::Text *Status READ Status CONSTANT)
    Q_PROPERTY(ui::Button *JoinButton READ JoinButton CONSTANT)
    Q_PROPERTY(QString TournamentTableId READ TournamentTableId NOTIFY dataChanged)

public:
    // `lobby` may be null (rows that lead nowhere).
    TournaryAllTableList(ui::Node *container, LobbyPanel *lobby);

    void SetSngData(const TournamentRoomObject::TournamentRoom &room);
    // What the row's button does instead of opening the details through the
    // lobby (rows of "My Tourneys"); shows the button with `caption`.
    void setOnSelect(const QString &caption, std::function<void()> onSelect);
    const TournamentRoomObject::TournamentRoom &data() const { return data_; }
    QString TournamentTableId() const { return tournamentTableId_; }
    QString key() const { return tournamentTableId_; }

    Q_INVOKABLE void OnTournamentTableSelectButtonTap();
    Q_INVOKABLE void JoinButtonTap() { OnTournamentTableSelectButtonTap(); }

    ui::Text *Type() const { return type_; }
    ui::Text *GameName() const { return gameName_; }
    ui::Text *Seats() const { return seats_; }
    ui::Text *Blind() const { return blind_; }
    ui::Text *minBuyin() const { return minBuyin_; }
    ui::Text *Status() const { return status_; }
    ui::Button *JoinButton() const { return joinButton_; }

    QString typeName() const override { return QStringLiteral("TournaryAllTableList"); }

signals:
    void dataChanged();

private:
    LobbyPanel *lobby_;
    std::function<void()> onSelect_;
    TournamentRoomObject::TournamentRoom data_;
    QString tournamentTableId_;
    ui::Text *type_;
    ui::Text *gameName_;
    ui::Text *seats_;
    ui::Text *blind_;
    ui::Text *minBuyin_;
    ui::Text *status_;
    ui::Button *joinButton_;
};
