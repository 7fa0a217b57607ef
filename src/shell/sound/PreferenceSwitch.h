#pragma once

#include "shell/persistence/PreferenceStore.h"

// The on/off preferences ("Sound", "Vibration", "PushNotification"): 1 is on,
// any other stored value is off, and a key never stored counts as its
// default, 1. Without a store every switch is at its default.
inline bool PreferenceIsOn(const PreferenceStore *store, const QString &key)
{
    if (!store || !store->has(key))
        return true;
    return store->getInt(key, 0) == 1;
}
