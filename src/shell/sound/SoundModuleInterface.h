#pragma once

#include <QtPlugin>

#include <memory>

#include "AudioOutput.h"

// What the sound module (a shared module beside the executable, the only part
// of the client linked to Qt Multimedia) gives the client: the platform's
// sound output. The client loads it after the first frame (SoundModule.h).
class SoundModuleInterface {
public:
    virtual ~SoundModuleInterface() = default;

    virtual std::unique_ptr<AudioOutput> createOutput() = 0;
};

#define HOLDEM_SOUND_MODULE_IID "org.holdem.SoundModule/1.0"
Q_DECLARE_INTERFACE(SoundModuleInterface, HOLDEM_SOUND_MODULE_IID)
