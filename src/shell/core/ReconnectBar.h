#pragma once

#include <QtQml/qqmlregistration.h>

#include <functional>

#include "timing/Sequence.h"
#include "ui/Button.h"
#include "ui/Node.h"
#include "ui/Text.h"

// A small bar over everything while the connection is re-established: how
// long until the next attempt, and "Retry now" to skip the wait. Drawn above
// the loader, so it takes taps while the loader covers the screen.
class ReconnectBar : public ui::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by UIManager")
    Q_PROPERTY(ui::Text *txtStatus READ txtStatus CONSTANT)
    Q_PROPERTY(ui::Button *btnRetryNow READ btnRetryNow CONSTANT)

public:
    static inline const QString ReconnectingText = QStringLiteral("Reconnecting…");

    explicit ReconnectBar(ui::Node *parent);

    // Shows the bar (or keeps it shown). `secondsUntilAttempt` tells when the
    // next attempt starts (negative: one is running); `retryNow` is the
    // button's action.
    void Open(std::function<double()> secondsUntilAttempt, std::function<void()> retryNow);
    // The status text for a wait of `seconds` (negative: an attempt is running).
    static QString StatusText(double seconds);
    void Refresh();

    ui::Text *txtStatus() const { return txtStatus_; }
    ui::Button *btnRetryNow() const { return btnRetryNow_; }

protected:
    void OnShown() override;

private:
    timing::Sequence tick();

    ui::Text *txtStatus_;
    ui::Button *btnRetryNow_;
    std::function<double()> secondsUntilAttempt_;
    std::function<void()> retryNow_;
};
