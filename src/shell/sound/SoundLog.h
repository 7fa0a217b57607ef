#pragma once

#include <QLoggingCategory>

// Diagnostics of the sound effects (a missing audio device, a source that
// cannot play) and of the vibration stand-in on machines that cannot vibrate.
Q_DECLARE_LOGGING_CATEGORY(lcSound)
Q_DECLARE_LOGGING_CATEGORY(lcVibration)
