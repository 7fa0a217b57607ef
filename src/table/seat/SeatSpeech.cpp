/*
 * Keeps a spoken description of one seat up to date. setSeat connects the seat's change signals to
 * textChanged, and a reader then calls text(), which gathers the current values and hands them to
 * Compose. Nothing is cached, so each read reflects the seat at that moment.
 */
#include "SeatSpeech.h"

#include "PokerPlayer.h"
#include "shell/format/MyExtension.h"

SeatSpeech::SeatSpeech(QObject *parent)
    : QObject(parent)
{
}

void SeatSpeech::setSeat(PokerPlayer *seat)
{
    if (seat == seat_)
        return;
    // Without this the former seat would go on triggering textChanged.
    if (seat_)
        disconnect(seat_, nullptr, this, nullptr);
    seat_ = seat;
    if (seat_) {
        // The braced list compiles only while these signals share one member-pointer type; a
        // signal with other parameters needs its own connect.
        for (auto signal : {&PokerPlayer::playerIdChanged, &PokerPlayer::betAmountChanged,
                            &PokerPlayer::statusChanged, &PokerPlayer::isDealerChanged,
                            &PokerPlayer::opacityGroupChanged, &PokerPlayer::fullNameChanged})
            connect(seat_, signal, this, &SeatSpeech::textChanged);
        connect(seat_->txtUsername(), &ui::Text::textChanged, this, &SeatSpeech::textChanged);
        connect(seat_->txtChips(), &ui::Text::textChanged, this, &SeatSpeech::textChanged);
    }
    emit seatChanged();
    emit textChanged();
}

QString SeatSpeech::text() const
{
    if (!seat_ || seat_->PlayerId().isEmpty())
        return {};
    // The whole name the seat carries; the plate's label only when there is none.
    QString name = seat_->fullName();
    if (name.isEmpty())
        name = seat_->playerInfo.username;
    if (name.isEmpty())
        name = seat_->txtUsername()->text();
    return Compose(name, seat_->txtChips()->text(), seat_->BetAmount(), seat_->status(),
                   seat_->playerInfo.idealPlayer, seat_->isDealer());
}

QString SeatSpeech::Compose(const QString &name, const QString &chips, double bet, PlayerStatus status, bool away,
                            bool dealer)
{
    // Parts that do not apply are left out, so no stray commas appear. For example "Ann", "48.50",
    // bet 0, Waiting and away give "Ann, 48.50 chips, waiting for the next hand, away".
    QStringList parts{name.isEmpty() ? QStringLiteral("Player") : name};
    if (!chips.isEmpty())
        parts.append(QStringLiteral("%1 chips").arg(chips));
    if (bet > 0)
        parts.append(QStringLiteral("bet %1").arg(MyExtension::ConvertToCommaSeparatedValue(bet)));
    switch (status) {
    case PlayerStatus::Fold: parts.append(QStringLiteral("folded")); break;
    case PlayerStatus::Allin: parts.append(QStringLiteral("all in")); break;
    case PlayerStatus::Waiting: parts.append(QStringLiteral("waiting for the next hand")); break;
    default: break;
    }
    if (away)
        parts.append(QStringLiteral("away"));
    if (dealer)
        parts.append(QStringLiteral("dealer"));
    return parts.join(QStringLiteral(", "));
}
