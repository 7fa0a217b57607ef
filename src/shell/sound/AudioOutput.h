#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

// One playable effect of the platform's sound output: a file loaded once, a
// volume, and a play that starts the effect from the beginning.
class AudioSource {
public:
    using FailureHandler = std::function<void(const QString &reason)>;

    virtual ~AudioSource() = default;

    virtual void load(const QUrl &file) = 0;
    // 0 (silent) … 1 (full).
    virtual void setVolume(float volume) = 0;
    virtual void play() = 0;
    // Told when the source finds it cannot play (the file does not load, the
    // device refuses it). It may be called from inside load or later.
    virtual void setFailureHandler(FailureHandler handler) = 0;
};

// The platform's sound output: whether there is a device to play on, and a
// factory of sources on it.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    virtual bool hasDevice() const = 0;
    virtual std::unique_ptr<AudioSource> createSource() = 0;
};
