#pragma once

// The device's vibration motor: one short buzz per call.
class Vibrator {
public:
    virtual ~Vibrator() = default;
    virtual void vibrate() = 0;
};
