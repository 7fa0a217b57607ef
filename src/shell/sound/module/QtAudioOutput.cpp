/*
 * Implements the audio interfaces with Qt Multimedia. Each source wraps one QSoundEffect, bound to
 * the output device that is the default when the source is made, and turns the effect's error
 * status into a single call of the failure handler.
 */
#include "QtAudioOutput.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>

namespace {

class QtAudioSource final : public AudioSource {
public:
    QtAudioSource()
        : effect_(QMediaDevices::defaultAudioOutput())
    {
        effect_.setLoopCount(1);
        QObject::connect(&effect_, &QSoundEffect::statusChanged, &effect_, [this] {
            if (effect_.status() == QSoundEffect::Error && !failed_) {
                failed_ = true; // one report per source, however often Qt repeats it
                if (onFailure_)
                    onFailure_(QStringLiteral("cannot play %1").arg(effect_.source().toString()));
            }
        });
    }
    // Cuts the status connection before the members go, so a status change during the effect's own
    // destruction cannot call the handler.
    ~QtAudioSource() override { QObject::disconnect(&effect_, nullptr, nullptr, nullptr); }

    void load(const QUrl &file) override { effect_.setSource(file); }
    void setVolume(float volume) override { effect_.setVolume(volume); }
    void play() override
    {
        if (!failed_)
            effect_.play();
    }
    void setFailureHandler(FailureHandler handler) override { onFailure_ = std::move(handler); }

private:
    // Declared before the effect so that they outlive it.
    FailureHandler onFailure_;
    // Stays true once set: the source then ignores play and reports nothing more, even if another
    // file is loaded.
    bool failed_ = false;
    QSoundEffect effect_;
};

} // namespace

bool QtAudioOutput::hasDevice() const
{
    return !QMediaDevices::audioOutputs().isEmpty();
}

std::unique_ptr<AudioSource> QtAudioOutput::createSource()
{
    return std::make_unique<QtAudioSource>();
}
