/*
 * Holds an effect's volume and passes volume and play requests to its platform source, if one is
 * attached.
 */
#include "SoundSource.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

SoundSource::SoundSource(const QString &name, const QUrl &file, ui::Node *parent)
    : ui::Node(name, parent)
    , file_(file)
{
}

SoundSource::~SoundSource() = default;

void SoundSource::setVolume(float volume)
{
    // NaN needs its own case: clamp would let it through, and since NaN never equals itself, every
    // call would signal a change.
    const float v = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (backend_)
        backend_->setVolume(v);
    if (v == volume_)
        return;
    volume_ = v;
    emit volumeChanged();
}

void SoundSource::attach(std::unique_ptr<AudioSource> backend, AudioSource::FailureHandler onFailure)
{
    backend_ = std::move(backend);
    if (!backend_)
        return;
    // The handler is set before load, so a failure during loading is already reported.
    backend_->setFailureHandler(std::move(onFailure));
    backend_->setVolume(volume_);
    backend_->load(file_);
}

void SoundSource::PlayOnce()
{
    if (backend_)
        backend_->play();
}

void SoundSource::dumpState(nlohmann::ordered_json &out) const
{
    ui::Node::dumpState(out);
    out["volume"] = volume_;
}
