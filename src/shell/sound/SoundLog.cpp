/*
 * Defines the logging categories that let sound and vibration messages be filtered separately.
 */
#include "SoundLog.h"

Q_LOGGING_CATEGORY(lcSound, "holdem.sound")
Q_LOGGING_CATEGORY(lcVibration, "holdem.vibration")
