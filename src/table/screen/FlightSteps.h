#pragma once

// The small steps the table screen's flights share: when a timed progress has
// arrived, whether a temporary object is still on the table, taking one off
// it, and the click of a card dealt.

#include <QPointer>

#include "UIManager.h"
#include "shell/sound/SoundManager.h"
#include "timing/Sequence.h"
#include "ui/Node.h"

namespace table::flight {

// A frame whose progress lands within rounding of the end is the end, so
// twenty 1/60 s frames make a card's third of a second.
inline bool reached(double progress)
{
    return progress >= 1.0 - timing::ProgressEndTolerance;
}

inline double clamped(double progress)
{
    return reached(progress) ? 1.0 : progress;
}

// Still on the table: not destroyed and not taken out by a reset.
template <typename T>
bool onTable(const QPointer<T> &node)
{
    return node && node->parentNode();
}

inline void destroyNode(ui::Node *node)
{
    if (!node)
        return;
    node->SetParent(nullptr);
    node->deleteLater();
}

inline void playCardDealt(UIManager &shell)
{
    if (SoundManager *sound = shell.soundManager())
        sound->Card_DealtClickOnce();
}

} // namespace table::flight
