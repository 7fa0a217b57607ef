/*
 * Declares a popup row that pairs a stored game record with its label and Join button. SetData
 * replaces the record and then signals dataChanged, so bindings to Roomid and Type read the new
 * values; a later tap uses whatever was stored last. The label and button are CONSTANT properties
 * because their pointers are set once in the constructor and only their contents change.
 */
#pragma once

#include <QtQml/qqmlregistration.h>

#include "LobbyRecords.h"
#include "ui/Button.h"
#include "ui/Node.h"
#include "ui/Text.h"

class LobbyPanel;

// A row of the running-game popup: a game the player can go back to.
class RegistredTableData : public ui::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the lobby")
    Q_PROPERTY(ui::Text *TournamentName READ TournamentName CONSTANT)
    Q_PROPERTY(ui::Button *JoinButton READ JoinButton CONSTANT)
    Q_PROPERTY(QString Roomid READ Roomid NOTIFY dataChanged)
    Q_PROPERTY(QString Type READ Type NOTIFY dataChanged)

public:
    RegistredTableData(ui::Node *container, LobbyPanel *lobby);

    void SetData(const GetCheckRunningGamedata &game);
    const GetCheckRunningGamedata &GameData() const { return gameData_; }
    QString Roomid() const { return roomid_; }
    QString Type() const { return type_; }

    // Back to that table.
    Q_INVOKABLE void JoinButtonTap();

    ui::Text *TournamentName() const { return tournamentName_; }
    ui::Button *JoinButton() const { return joinButton_; }

    QString typeName() const override { return QStringLiteral("RegistredTableData"); }

signals:
    void dataChanged();

private:
    // May be null; JoinButtonTap checks before using it.
    LobbyPanel *lobby_;
    GetCheckRunningGamedata gameData_;
    QString roomid_;
    QString type_;
    ui::Text *tournamentName_;
    ui::Button *joinButton_;
};
