// The sound module's entry point: hands the client the Qt Multimedia output.
#include <QObject>

#include "QtAudioOutput.h"
#include "SoundModuleInterface.h"

class QtSoundModule final : public QObject, public SoundModuleInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID HOLDEM_SOUND_MODULE_IID)
    Q_INTERFACES(SoundModuleInterface)

public:
    std::unique_ptr<AudioOutput> createOutput() override { return std::make_unique<QtAudioOutput>(); }
};

#include "QtSoundModule.moc"
