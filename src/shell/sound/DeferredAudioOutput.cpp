/*
 * Hands out sources before the real output exists and connects them to it later. The output and
 * its sources share one state block: a source created early puts itself on the waiting list, and
 * provide() fills the block and then works through that list with takeOutput(). Once a source has
 * its platform source, it forwards its calls there. Sources made after provide() ask for theirs in
 * the constructor.
 */
#include "DeferredAudioOutput.h"

#include <algorithm>
#include <vector>

namespace {
class DeferredSource;
}

struct DeferredAudioOutput::Shared {
    bool provided = false;
    bool device = false;
    QString reason;
    std::unique_ptr<AudioOutput> output;
    // Not owned: a source leaves the list when it is destroyed or when its turn comes in
    // provide().
    std::vector<DeferredSource *> waiting;
};

namespace {

class DeferredSource final : public AudioSource {
public:
    explicit DeferredSource(std::shared_ptr<DeferredAudioOutput::Shared> shared)
        : shared_(std::move(shared))
    {
        if (!shared_->provided)
            shared_->waiting.push_back(this);
        else if (shared_->device)
            backend_ = shared_->output->createSource();
    }
    ~DeferredSource() override
    {
        auto &waiting = shared_->waiting;
        waiting.erase(std::remove(waiting.begin(), waiting.end(), this), waiting.end());
    }

    void load(const QUrl &file) override
    {
        file_ = file;
        // Without a platform source, a load after provide() reports the failure at once; before
        // it, the file is only kept for takeOutput().
        if (backend_)
            backend_->load(file);
        else if (shared_->provided)
            fail();
    }
    void setVolume(float volume) override
    {
        volume_ = volume;
        if (backend_)
            backend_->setVolume(volume);
    }
    void play() override
    {
        if (backend_)
            backend_->play();
    }
    void setFailureHandler(FailureHandler handler) override
    {
        onFailure_ = std::move(handler);
        if (backend_)
            backend_->setFailureHandler(onFailure_);
    }

    // The output is there: the platform source gets what this one was told.
    void takeOutput()
    {
        if (!shared_->device) {
            fail();
            return;
        }
        backend_ = shared_->output->createSource();
        if (!backend_) {
            fail();
            return;
        }
        // The handler goes in before the file because a source may report its failure from inside
        // load().
        backend_->setFailureHandler(onFailure_);
        backend_->setVolume(volume_);
        // An empty file means nothing has been loaded yet; a later load() goes straight to
        // backend_.
        if (!file_.isEmpty())
            backend_->load(file_);
    }

private:
    void fail()
    {
        if (onFailure_)
            onFailure_(shared_->reason);
    }

    // Declared first, so the platform source goes before the output it came from.
    std::shared_ptr<DeferredAudioOutput::Shared> shared_;
    QUrl file_;
    float volume_ = 1.0f;
    FailureHandler onFailure_;
    std::unique_ptr<AudioSource> backend_;
};

} // namespace

DeferredAudioOutput::DeferredAudioOutput()
    : shared_(std::make_shared<Shared>())
{
}

DeferredAudioOutput::~DeferredAudioOutput() = default;

bool DeferredAudioOutput::hasDevice() const
{
    return !shared_->provided || shared_->device;
}

std::unique_ptr<AudioSource> DeferredAudioOutput::createSource()
{
    return std::make_unique<DeferredSource>(shared_);
}

void DeferredAudioOutput::provide(std::unique_ptr<AudioOutput> output, const QString &reason)
{
    if (shared_->provided)
        return;
    // Set before the list is worked through, so a source that a failure handler creates meanwhile
    // connects itself instead of joining the list.
    shared_->provided = true;
    // Probed once for every source.
    shared_->device = output && output->hasDevice();
    shared_->output = std::move(output);
    shared_->reason = !reason.isEmpty() ? reason : QStringLiteral("no audio output device");
    // One at a time off the list: a failure handler may drop sources still
    // on it, which take themselves off.
    while (!shared_->waiting.empty()) {
        DeferredSource *source = shared_->waiting.front();
        shared_->waiting.erase(shared_->waiting.begin());
        source->takeOutput();
    }
}

bool DeferredAudioOutput::provided() const
{
    return shared_->provided;
}
