/*
 * Switches a seat's winner highlight on and off. IsAnimationOn(true) starts the pulse and a named
 * timer sequence; the timer, an explicit close and OnShown all end in ResetData, which restores
 * the idle state.
 */
#include "WinnerPlayer.h"

#include <nlohmann/json.hpp>

WinnerPlayer::WinnerPlayer(ui::Node *parent)
    : ui::Node(QStringLiteral("Winner"), parent)
    , stars_(new ui::Image(QStringLiteral("Stars"), this, false))
    , round_(new ui::Image(QStringLiteral("Round"), this, false))
    , rectangleSurface_(new ui::Image(QStringLiteral("rectangleSurface"), this, false))
{
}

void WinnerPlayer::IsAnimationOn(bool on)
{
    if (!on) {
        ResetData();
        return;
    }
    rectangleSurface_->SetActive(true);
    round_->SetActive(false);
    stars_->SetActive(false);
    setAnimation(true, WinnerAnimationState);
    StartSequence(closeLater(this), CloseSequenceName);
}

void WinnerPlayer::CloseAnimation()
{
    ResetData();
}

void WinnerPlayer::ResetData()
{
    // A pending timer is stopped first, so one left from an earlier highlight cannot cut a later
    // one short.
    StopSequence(CloseSequenceName);
    setAnimation(false, QString());
    rectangleSurface_->SetActive(false);
    round_->SetActive(false);
    stars_->SetActive(false);
    setScale(1.0);
}

void WinnerPlayer::dumpState(nlohmann::ordered_json &out) const
{
    ui::Node::dumpState(out);
    out["WinAnimationEnabled"] = animationEnabled_;
    out["WinAnimationState"] = animationState_.toStdString();
}

void WinnerPlayer::OnShown()
{
    ResetData();
}

timing::Sequence WinnerPlayer::closeLater(WinnerPlayer *self)
{
    co_await timing::Seconds(HighlightSeconds);
    // This leads to StopSequence for the very sequence that is running, so keep it as the last
    // statement.
    self->CloseAnimation();
}

void WinnerPlayer::setAnimation(bool enabled, const QString &state)
{
    // Repeated resets emit no signal. On a change both fields are set before the signal, so
    // highlightOn is consistent for its readers.
    if (animationEnabled_ == enabled && animationState_ == state)
        return;
    animationEnabled_ = enabled;
    animationState_ = state;
    emit winAnimationChanged();
}
