/*
 * Declares one row type per details tab, all of the same build: text or button children made in
 * the constructor, a SetData that can be called again to refill the row, and a key that identifies
 * the record shown. Player and table rows take the record's id as key, payout and blind rows their
 * number written as text. The child pointers are constant properties, so a refill changes the
 * nodes' contents and not the nodes.
 */
#pragma once

#include <QtQml/qqmlregistration.h>

#include "TournamentRecords.h"
#include "ui/Button.h"
#include "ui/Node.h"
#include "ui/Text.h"

// Only a pointer is stored here, so the panel's header is needed in the .cpp file alone.
class TableDetails;

// The rows of the tournament details tabs. Each is keyed like its record.

class PlayerDetailsTorunamentObj : public ui::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the players tab")
    Q_PROPERTY(ui::Text *Rank READ Rank CONSTANT)
    Q_PROPERTY(ui::Text *Player READ Player CONSTANT)
    Q_PROPERTY(ui::Text *Winnings READ Winnings CONSTANT)

public:
    explicit PlayerDetailsTorunamentObj(ui::Node *container);
    void SetData(const getTournamentPlayers &player);
    // Empty until the first SetData, and it follows the record whenever the row is refilled.
    QString key() const { return Id; }
    QString typeName() const override { return QStringLiteral("PlayerDetailsTorunamentObj"); }

    ui::Text *Rank() const { return rank_; }
    ui::Text *Player() const { return player_; }
    ui::Text *Winnings() const { return winnings_; }

    // Public and writable, but it is the row's key: changing it without SetData would part the key
    // from the texts shown.
    QString Id;

private:
    ui::Text *rank_;
    ui::Text *player_;
    ui::Text *winnings_;
};

// The one row type that needs its panel, because a tap on its button has to reach
// TableDetails::Join.
class TableDetailsObj : public ui::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the tables tab")
    Q_PROPERTY(ui::Text *TableName READ TableName CONSTANT)
    Q_PROPERTY(ui::Button *join READ join CONSTANT)

public:
    // The container is the parent node and the panel receives the join calls; they are separate
    // arguments, and the panel may be null.
    TableDetailsObj(ui::Node *container, TableDetails *panel);
    void SetData(const GetTableDetails &table);
    QString key() const { return TournamentTableId; }
    QString typeName() const override { return QStringLiteral("TableDetailsObj"); }
    Q_INVOKABLE void JoinTournamentTableButtonap();

    ui::Text *TableName() const { return tableName_; }
    ui::Button *join() const { return join_; }

    // Both the row's key and the id passed on when joining, so the two cannot differ.
    QString TournamentTableId;

private:
    // Not owned. It is used at every tap, so the panel must live at least as long as its rows.
    TableDetails *panel_;
    ui::Text *tableName_;
    ui::Button *join_;
};

class PayOutDetailsObj : public ui::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the payouts tab")
    Q_PROPERTY(ui::Text *Rank READ Rank CONSTANT)
    Q_PROPERTY(ui::Text *Amount READ Amount CONSTANT)

public:
    explicit PayOutDetailsObj(ui::Node *container);
    void SetData(const GetpayoutDetails &payout);
    // A payout has no id, so its place serves: position 3 gives "3". Two records with the same
    // position would share a key, and an unfilled row gives "0".
    QString key() const { return QString::number(Datavalue.position); }
    QString typeName() const override { return QStringLiteral("PayOutDetailsObj"); }

    ui::Text *Rank() const { return rank_; }
    ui::Text *Amount() const { return amount_; }

    // Holds the amount as a number, while the Amount node has only its formatted text.
    GetpayoutDetails Datavalue;

private:
    ui::Text *rank_;
    ui::Text *amount_;
};

class BlindDetailsObj : public ui::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the blinds tab")
    Q_PROPERTY(ui::Text *Rank READ Rank CONSTANT)
    Q_PROPERTY(ui::Text *Blinds READ Blinds CONSTANT)
    Q_PROPERTY(ui::Text *Duration READ Duration CONSTANT)

public:
    explicit BlindDetailsObj(ui::Node *container);
    void SetData(const GetBlindDetails &level);
    // Taken from the level's index in the same way, so it is unique only as far as the indexes
    // are.
    QString key() const { return QString::number(data.index); }
    QString typeName() const override { return QStringLiteral("BlindDetailsObj"); }

    ui::Text *Rank() const { return rank_; }
    ui::Text *Blinds() const { return blinds_; }
    ui::Text *Duration() const { return duration_; }

    // A copy of the last record given to SetData; before that it holds the defaults, index 0 and
    // empty blinds.
    GetBlindDetails data;

private:
    ui::Text *rank_;
    ui::Text *blinds_;
    ui::Text *duration_;
};
