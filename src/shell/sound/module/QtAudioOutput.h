#pragma once

#include "AudioOutput.h"

// Sound on Qt Multimedia: one QSoundEffect per source, on the default output
// device. Without any output device hasDevice() is false and the sound
// manager creates no source at all.
class QtAudioOutput final : public AudioOutput {
public:
    bool hasDevice() const override;
    std::unique_ptr<AudioSource> createSource() override;
};
