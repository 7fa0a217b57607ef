/*
 * Declares a lobby row that holds a copy of one scheduled tournament beside the labels showing it.
 * SetSngData updates the record, the id and the labels together and then emits dataChanged, the
 * signal that TournamentTableId bindings listen to. Both invokable tap methods end in the same
 * call to the lobby, so a tap from QML and one from the button behave alike.
 */
#pragma once

#include <QtQml/qqmlregistration.h>

#include "LobbyRecords.h"
#include "ui/Button.h"
#include "ui/Node.h"
#include "ui/Text.h"

class LobbyPanel;

// A scheduled-tournament row of the lobby.
class TournaryRegTableList : public ui::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the lobby")
    Q_PROPERTY(ui::Text *Type READ Type CONSTANT)
    Q_PROPERTY(ui::Text *GameName READ GameName CONSTANT)
    Q_PROPERTY(ui::Text *buyIn READ buyIn CONSTANT)
    Q_PROPERTY(ui::Text *dateTime READ dateTime CONSTANT)
    Q_PROPERTY(ui::Text *players READ players CONSTANT)
    Q_PROPERTY(ui::Text *status READ status CONSTANT)
    Q_PROPERTY(ui::Button *JoinButton READ JoinButton CONSTANT)
    Q_PROPERTY(QString TournamentTableId READ TournamentTableId NOTIFY dataChanged)

public:
    TournaryRegTableList(ui::Node *container, LobbyPanel *lobby);

    void SetSngData(const NormalTournamentDetails::NormalTournamentData &tournament);
    // A reference into the row: it shows new values after the next SetSngData and dies with the
    // row.
    const NormalTournamentDetails::NormalTournamentData &data() const { return data_; }
    QString TournamentTableId() const { return tournamentTableId_; }
    // Identifies the row by its tournament id; empty until the first SetSngData.
    QString key() const { return tournamentTableId_; }

    Q_INVOKABLE void OnTournamentTableSelectButtonTap();
    Q_INVOKABLE void JoinButtonTap() { OnTournamentTableSelectButtonTap(); }

    ui::Text *Type() const { return type_; }
    ui::Text *GameName() const { return gameName_; }
    ui::Text *buyIn() const { return buyIn_; }
    ui::Text *dateTime() const { return dateTime_; }
    ui::Text *players() const { return players_; }
    ui::Text *status() const { return status_; }
    ui::Button *JoinButton() const { return joinButton_; }

    QString typeName() const override { return QStringLiteral("TournaryRegTableList"); }

signals:
    void dataChanged();

private:
    // Null is allowed: the button is then hidden and a tap does nothing.
    LobbyPanel *lobby_;
    NormalTournamentDetails::NormalTournamentData data_;
    QString tournamentTableId_;
    ui::Text *type_;
    ui::Text *gameName_;
    ui::Text *buyIn_;
    ui::Text *dateTime_;
    ui::Text *players_;
    ui::Text *status_;
    ui::Button *joinButton_;
};
