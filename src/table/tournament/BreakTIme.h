#pragma once

#include <QtQml/qqmlregistration.h>

#include "timing/Sequence.h"
#include "ui/Node.h"
#include "ui/Text.h"

// The break countdown of a tournament table. The text changes only when the
// server sends the break's time; the view hides itself a second after the
// last second.
class BreakTIme : public ui::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the table screen")
    Q_PROPERTY(ui::Text *CurrentTimerDisplay READ CurrentTimerDisplay CONSTANT)

public:
    static constexpr double CloseDelaySeconds = 1.0;

    BreakTIme(const QString &name, ui::Node *parent);

    // Shows `seconds` as hh:mm:ss; a value of 1 or less closes the view
    // CloseDelaySeconds later.
    void SetmethodandTime(float seconds);
    void CloseDefault();

    ui::Text *CurrentTimerDisplay() const { return currentTimerDisplay_; }
    QString typeName() const override { return QStringLiteral("BreakTIme"); }

private:
    static timing::Sequence CloseLater(BreakTIme *self);
    ui::Text *currentTimerDisplay_;
};
