/*
 * Shows a countdown to the next connection attempt, read anew from a callback on opening, on retry
 * and once a second while shown.
 */
#include "ReconnectBar.h"

#include <cmath>

#include "shell/format/MyExtension.h"

ReconnectBar::ReconnectBar(ui::Node *parent)
    : ui::Node(QStringLiteral("reconnectBar"), parent, false),
      txtStatus_(new ui::Text(QStringLiteral("txtStatus"), this)),
      btnRetryNow_(new ui::Button(QStringLiteral("btnRetryNow"), this))
{
    btnRetryNow_->setCaption(QStringLiteral("Retry now"));
    btnRetryNow_->onClick.AddListener([this] {
        if (retryNow_)
            retryNow_();
        Refresh();
    });
}

QString ReconnectBar::StatusText(double seconds)
{
    if (seconds < 0)
        return ReconnectingText;
    // Rounds up, so 2.3 shows 3; the tiny tolerance keeps 3.0000000001 from showing 4, and 0 still
    // shows 1.
    const int whole = std::max(1, int(std::ceil(seconds - 1e-9)));
    return QStringLiteral("%1 Next try in %2 s").arg(ReconnectingText).arg(whole);
}

void ReconnectBar::Open(std::function<double()> secondsUntilAttempt, std::function<void()> retryNow)
{
    // The callbacks are replaced even when the bar is already open, so they follow the latest
    // caller.
    secondsUntilAttempt_ = std::move(secondsUntilAttempt);
    retryNow_ = std::move(retryNow);
    Refresh();
    if (activeSelf())
        SetAsLastSibling(); // stays above a loader shown after it
    else
        MyExtension::Open(this);
}

void ReconnectBar::Refresh()
{
    // Without a callback, -1 gives the plain reconnecting text.
    txtStatus_->setText(StatusText(secondsUntilAttempt_ ? secondsUntilAttempt_() : -1));
}

void ReconnectBar::OnShown()
{
    SetAsLastSibling();
    StartSequence(tick(), "tick");
}

timing::Sequence ReconnectBar::tick()
{
    // Once a second is enough for a countdown in whole seconds; it runs only
    // while the bar is shown.
    for (;;) {
        co_await timing::Seconds(1);
        Refresh();
    }
}
