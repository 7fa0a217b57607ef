#include "PokerCard.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>

#include "CardsLog.h"
#include "WorldRotation.h"
#include "shell/format/Utility.h"
#include "shell/vocab/CardCode.h"
#include "ui/Lerp.h"

PokerCard::PokerCard(const QString &name, ui::Node *parent, bool active)
    : ui::Node(name, parent, active)
    , card_(new ui::Image(QStringLiteral("card"), this))
{
    card_->setSprite(Utility::GetCard(u"BC"));
    connect(card_, &ui::Image::spriteChanged, this, &PokerCard::spokenNameChanged);
}

QString PokerCard::SpokenName(const QString &sprite)
{
    if (sprite == Utility::GetCard(u"BC"))
        return QStringLiteral("Face-down card");
    static const QString prefix = QStringLiteral("card/");
    if (!sprite.startsWith(prefix))
        return {};
    const std::optional<CardCode> code = CardCode::Parse(QStringView(sprite).mid(prefix.size()));
    if (!code || code->back)
        return {};
    static const std::array<const char *, 13> ranks{"Two", "Three", "Four", "Five", "Six", "Seven", "Eight",
                                                    "Nine", "Ten", "Jack", "Queen", "King", "Ace"};
    static const std::array<const char *, 4> suits{"spades", "diamonds", "clubs", "hearts"}; // S, D, C, H
    const auto rank = std::size_t(code->rank);
    const auto suit = std::size_t(code->suit);
    if (rank >= ranks.size() || suit >= suits.size())
        return {};
    return QStringLiteral("%1 of %2").arg(QLatin1String(ranks[rank]), QLatin1String(suits[suit]));
}

void PokerCard::dumpState(nlohmann::ordered_json &out) const
{
    ui::Node::dumpState(out);
    out["currentCard"] = currentCard_.toStdString();
    out["isOpened"] = isOpened_;
}

// Progress grows by frame time over `time`; the card sits at the linear
// interpolation, and at the end exactly at `to`.
timing::Sequence PokerCard::turn(PokerCard *self, QVector3D from, QVector3D to, double time)
{
    double p = 0.0;
    // Within rounding of the end is the end, so a 0.1 s half-turn at 60
    // frames a second is edge-on on its sixth frame.
    while (p < 1.0 - timing::ProgressEndTolerance) {
        const double frameSeconds = co_await timing::NextFrame();
        p += time > 0.0 ? frameSeconds / time : 1.0;
        cards::SetWorldRotation(self, p >= 1.0 - timing::ProgressEndTolerance ? to : ui::lerp(from, to, std::min(p, 1.0)));
    }
}

timing::Sequence PokerCard::FlipAmination(PokerCard *self)
{
    // The sequence belongs to the card, so it never outlives it.
    const QVector3D flat(0, 0, 0);
    const QVector3D edgeOn(0, 90, 0);
    co_await turn(self, flat, edgeOn, FlipTime);
    self->ChangeImage();
    co_await turn(self, edgeOn, flat, FlipTime);
    self->card_->SetActive(true);
    cards::SetWorldRotation(self, flat);
}

void PokerCard::DisplayCardWithoutAnimation(const QString &code)
{
    StopSequence(FlipSequenceName);
    cards::SetWorldRotation(this, QVector3D());
    setCurrentCard(code);
    ChangeImage();
}

void PokerCard::PlayAnimation(const QString &code)
{
    StopSequence(FlipSequenceName);
    cards::SetWorldRotation(this, QVector3D());
    if (isOpened_) {
        DisplayCardWithoutAnimation(code);
        return;
    }
    setCurrentCard(code);
    if (activeInHierarchy())
        StartSequence(FlipAmination(this), FlipSequenceName);
}

void PokerCard::ChangeImage()
{
    const QString sprite = Utility::GetCard(currentCard_);
    if (sprite.isEmpty())
        qCWarning(lcCards) << "no card picture for the code" << currentCard_;
    card_->setSprite(sprite);
    setOpened(true);
}

void PokerCard::SetBackCard()
{
    card_->setSprite(Utility::GetCard(u"BC"));
}

void PokerCard::ResetImage()
{
    setOpened(false);
    SetBackCard();
    card_->setOpacity(1.0);
}

void PokerCard::OnShown()
{
    initialEulerAngle_ = rotation();
    emit initialEulerAngleChanged();
}

void PokerCard::OnHidden()
{
    // Hiding has already stopped the flip; put the card back as it was found,
    // so nothing turned or faded is left for the next time it is shown.
    setRotation(initialEulerAngle_);
    card_->setOpacity(1.0);
}

void PokerCard::setCurrentCard(const QString &code)
{
    if (currentCard_ == code)
        return;
    currentCard_ = code;
    emit currentCardChanged();
}

void PokerCard::setOpened(bool opened)
{
    if (isOpened_ == opened)
        return;
    isOpened_ = opened;
    emit isOpenedChanged();
}
