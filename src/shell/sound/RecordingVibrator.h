#pragma once

#include "Vibrator.h"

// Test double of the vibration motor: counts the buzzes.
class RecordingVibrator final : public Vibrator {
public:
    void vibrate() override { ++count; }
    int count = 0;
};
