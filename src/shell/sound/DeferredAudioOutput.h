#pragma once

#include <QString>

#include <memory>

#include "AudioOutput.h"

// The sound output of the client before the platform's output is there: the
// sound module loads after the first frame, while the sound manager makes its
// sources when the shell is built. Each source made here keeps its file, its
// volume and its failure handler, and gets its platform source once the
// output is provided; a play before that is not heard.
//
// Provided without an output, or with one that has no device, every source
// reports `reason` (or "no audio output device") through its failure handler,
// as a source that cannot play does, so the sound manager goes silent with one
// log line. The sources may outlive this object and it may outlive them.
class DeferredAudioOutput final : public AudioOutput {
public:
    DeferredAudioOutput();
    ~DeferredAudioOutput() override;

    // True until the output is provided (whether there is a device is not
    // known yet), then the provided output's answer.
    bool hasDevice() const override;
    std::unique_ptr<AudioSource> createSource() override;

    // Hands over the platform's output, once; later calls are ignored.
    void provide(std::unique_ptr<AudioOutput> output, const QString &reason = {});
    bool provided() const;

    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
};
