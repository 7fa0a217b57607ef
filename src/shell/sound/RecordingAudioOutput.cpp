/*
 * Records what callers do with a sound output instead of playing anything. createSource() keeps a
 * Source record in the output and returns a RecordingSource that writes into it, while source()
 * and fail() find a record again by its file's base name.
 */
#include "RecordingAudioOutput.h"

#include <QFileInfo>

namespace {

QString baseNameOf(const QUrl &file)
{
    // Only the last suffix goes: "a.b.wav" gives "a.b".
    return QFileInfo(file.path()).completeBaseName();
}

class RecordingSource final : public AudioSource {
public:
    RecordingSource(RecordingAudioOutput::Source *state, QStringList *played)
        : state_(state)
        , played_(played)
    {
    }

    // The name is worked out once a file, not at every play.
    void load(const QUrl &file) override
    {
        state_->file = file;
        name_ = baseNameOf(file);
    }
    void setVolume(float volume) override { state_->volume = volume; }
    void play() override
    {
        ++state_->plays;
        played_->append(name_);
    }
    void setFailureHandler(FailureHandler handler) override { state_->onFailure = std::move(handler); }

private:
    RecordingAudioOutput::Source *state_;
    QStringList *played_;
    QString name_;
};

} // namespace

std::unique_ptr<AudioSource> RecordingAudioOutput::createSource()
{
    // Each record is allocated on its own, so its address holds when the vector grows. The sources
    // point into this output, which must outlive their use.
    sources.push_back(std::make_unique<Source>());
    return std::make_unique<RecordingSource>(sources.back().get(), &played);
}

RecordingAudioOutput::Source *RecordingAudioOutput::source(const QString &baseName)
{
    for (const auto &s : sources)
        if (baseNameOf(s->file) == baseName)
            return s.get();
    return nullptr;
}

void RecordingAudioOutput::fail(const QString &baseName, const QString &reason)
{
    if (Source *s = source(baseName); s && s->onFailure)
        s->onFailure(reason);
}
