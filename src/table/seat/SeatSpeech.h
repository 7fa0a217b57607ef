#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "shell/vocab/Vocab.h"

class PokerPlayer;
Q_MOC_INCLUDE("PokerPlayer.h")

// What a screen reader says for a seat: the player's whole name (the plate
// shows a shortened one), the stack, the bet and the state, as in
// "LuckyLuke42, 48.50 chips, bet 2.00, folded"; nothing for an empty seat.
// It follows the seat's changes; a seat view binds its accessible name to
// `text`.
class SeatSpeech : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PokerPlayer *seat READ seat WRITE setSeat NOTIFY seatChanged)
    Q_PROPERTY(QString text READ text NOTIFY textChanged)

public:
    explicit SeatSpeech(QObject *parent = nullptr);

    PokerPlayer *seat() const { return seat_; }
    void setSeat(PokerPlayer *seat);
    QString text() const;

    // The text from its parts; `chips` as the plate shows it.
    static QString Compose(const QString &name, const QString &chips, double bet, PlayerStatus status, bool away,
                           bool dealer);

signals:
    void seatChanged();
    void textChanged();

private:
    QPointer<PokerPlayer> seat_;
};
