/*
 * Writes one info line to the vibration log per call.
 */
#include "DesktopVibrator.h"

#include "SoundLog.h"

void DesktopVibrator::vibrate()
{
    qCInfo(lcVibration, "vibrate");
}
