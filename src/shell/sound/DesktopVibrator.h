#pragma once

#include "Vibrator.h"

// A desktop cannot vibrate: each buzz is one diagnostic line instead.
class DesktopVibrator final : public Vibrator {
public:
    void vibrate() override;
};
