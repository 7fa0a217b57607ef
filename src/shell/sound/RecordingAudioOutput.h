#pragma once

#include "AudioOutput.h"

#include <QStringList>

#include <vector>

// Test double of the sound output: every source it made, with its file and
// volume, and every play in order (by file name without its extension).
class RecordingAudioOutput final : public AudioOutput {
public:
    struct Source {
        QUrl file;
        float volume = 1.0f;
        int plays = 0;
        AudioSource::FailureHandler onFailure;
    };

    bool hasDevice() const override { return deviceAvailable; }
    std::unique_ptr<AudioSource> createSource() override;

    // The source whose file has this base name ("Attention"), or null.
    Source *source(const QString &baseName);
    // Makes the named source report a failure, as a device error would.
    void fail(const QString &baseName, const QString &reason = QStringLiteral("device error"));

    bool deviceAvailable = true;
    std::vector<std::unique_ptr<Source>> sources;
    QStringList played;
};
