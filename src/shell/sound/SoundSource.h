#pragma once

#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "AudioOutput.h"
#include "ui/Node.h"

// One sound effect of the table, a child of SoundManager.Parent: its file,
// the volume the manager gave it, and the platform source that plays it (none
// when there is no audio device).
class SoundSource : public ui::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Sound sources belong to the SoundManager")
    Q_PROPERTY(QUrl file READ file CONSTANT)
    Q_PROPERTY(float volume READ volume NOTIFY volumeChanged)

public:
    SoundSource(const QString &name, const QUrl &file, ui::Node *parent);
    ~SoundSource() override;

    QUrl file() const { return file_; }
    float volume() const { return volume_; }
    // Clamped to 0…1; forwarded to the platform source.
    void setVolume(float volume);

    // Loads the file into a platform source; failures go to onFailure.
    void attach(std::unique_ptr<AudioSource> backend, AudioSource::FailureHandler onFailure);
    bool hasBackend() const { return backend_ != nullptr; }
    // Plays the effect once from the start; nothing without a platform source.
    void PlayOnce();

    QString typeName() const override { return QStringLiteral("SoundSource"); }
    void dumpState(nlohmann::ordered_json &out) const override;

signals:
    void volumeChanged();

private:
    QUrl file_;
    float volume_ = 1.0f;
    std::unique_ptr<AudioSource> backend_;
};
