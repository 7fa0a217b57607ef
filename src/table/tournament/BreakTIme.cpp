/*
 * Shows the time left in a tournament break and hides the view after the last second: an update
 * sets the text before showing it, and one of 1 or less also starts the named closing sequence.
 */
#include "BreakTIme.h"

#include "TournamentClock.h"

BreakTIme::BreakTIme(const QString &name, ui::Node *parent)
    : ui::Node(name, parent, false)
    , currentTimerDisplay_(new ui::Text(QStringLiteral("CurrentTimerDisplay"), this))
{
}

void BreakTIme::SetmethodandTime(float seconds)
{
    currentTimerDisplay_->setText(table::tournament::BreakText(seconds));
    SetActive(true);
    // Started after showing: hiding the view stops its sequences.
    if (seconds <= 1.0f)
        StartSequence(CloseLater(this), "CloseDefault");
}

void BreakTIme::CloseDefault()
{
    SetActive(false);
}

timing::Sequence BreakTIme::CloseLater(BreakTIme *self)
{
    co_await timing::Seconds(CloseDelaySeconds);
    self->CloseDefault();
}
