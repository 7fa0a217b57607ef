#pragma once

#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include "LobbyRecords.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Node.h"
#include "ui/Text.h"

class LobbyPanel;

// A cash-table row of the lobby: the room it was filled from and its labels.
// The join button runs the lobby's join flow for this room.
class TableData : public ui::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the lobby")
    Q_PROPERTY(ui::Text *GameName READ GameName CONSTANT)
    Q_PROPERTY(ui::Text *Seats READ Seats CONSTANT)
    Q_PROPERTY(ui::Text *Blind READ Blind CONSTANT)
    Q_PROPERTY(ui::Text *Type READ Type CONSTANT)
    Q_PROPERTY(ui::Text *minBuyin READ minBuyin CONSTANT)
    Q_PROPERTY(ui::Text *AVGP READ AVGP CONSTANT)
    Q_PROPERTY(ui::Image *BarMain READ BarMain CONSTANT)
    Q_PROPERTY(QStringList Colors READ Colors CONSTANT)
    Q_PROPERTY(ui::Button *GameButton READ GameButton CONSTANT)
    Q_PROPERTY(bool isPasswordProtected READ isPasswordProtected NOTIFY dataChanged)

public:
    // Sprite keys of the two row backgrounds: even rows, odd rows.
    static inline const QStringList DefaultColors{QStringLiteral("lobby/rowEven"), QStringLiteral("lobby/rowOdd")};

    TableData(ui::Node *container, LobbyPanel *lobby);

    // Fills the row from the room at `index` of the result.
    void SetData(const RoomsListing::Room &room, int index);
    const RoomsListing::Room &data() const { return data_; }
    QString key() const { return data_.roomId; }

    // The row's join button.
    Q_INVOKABLE void OnGameButtonTap();
    // Enters the table (also after the password prompt).
    void OnViewGameTap();

    ui::Text *GameName() const { return gameName_; }
    ui::Text *Seats() const { return seats_; }
    ui::Text *Blind() const { return blind_; }
    ui::Text *Type() const { return type_; }
    ui::Text *minBuyin() const { return minBuyin_; }
    ui::Text *AVGP() const { return avgp_; }
    ui::Image *BarMain() const { return barMain_; }
    QStringList Colors() const { return colors_; }
    ui::Button *GameButton() const { return gameButton_; }
    bool isPasswordProtected() const { return data_.isPasswordProtected; }

    QString typeName() const override { return QStringLiteral("TableData"); }

signals:
    void dataChanged();

private:
    LobbyPanel *lobby_;
    RoomsListing::Room data_;
    QStringList colors_ = DefaultColors;
    ui::Text *gameName_;
    ui::Text *seats_;
    ui::Text *blind_;
    ui::Text *type_;
    ui::Text *minBuyin_;
    ui::Text *avgp_;
    ui::Image *barMain_;
    ui::Button *gameButton_;
};
