/*
 * Builds the sound effects, sets their volumes and decides at each request whether to play or
 * buzz. The constructor makes the sources under parent_, Enable later fills in missing preferences
 * and collects those sources into allAudios_, and the public effect methods all lead to playOnce.
 * The flag silent_ is shared by all of them: it is set when there is no device or when a source
 * reports a failure, and it stops both playing and the making of further platform sources.
 */
#include "SoundManager.h"

#include "AudioOutput.h"
#include "PreferenceSwitch.h"
#include "SoundLog.h"
#include "Vibrator.h"

SoundManager::SoundManager(PreferenceStore *preferences, AudioOutput *audio, Vibrator *vibrator, QObject *parent)
    : QObject(parent)
    , preferences_(preferences)
    , audio_(audio)
    , vibrator_(vibrator)
    , parent_(std::make_unique<ui::Node>(QStringLiteral("Parent")))
{
    // Probed once: sources made on a machine without a device would only
    // fail one by one.
    if (!audio_ || !audio_->hasDevice())
        goSilent(QStringLiteral("no audio output device"));

    // The device check has to come first: makeSource uses audio_ only while silent_ is false,
    // which keeps a null audio_ from being called. The SoundSource objects are made either way, so
    // the named pointers are set even on a silent machine.
    attention_ = makeSource(QStringLiteral("Attention"));
    bet_ = makeSource(QStringLiteral("Bet"));
    callRaise_ = makeSource(QStringLiteral("call_raise"));
    cardDealt_ = makeSource(QStringLiteral("Card_Dealt"));
    check_ = makeSource(QStringLiteral("Check"));
    chipsFromPot_ = makeSource(QStringLiteral("chips_moved_from_pot"));
    chipsToPot_ = makeSource(QStringLiteral("chips_moved_to_pot"));
    endBreakWarning_ = makeSource(QStringLiteral("End_Break_Warning"));
    fold_ = makeSource(QStringLiteral("Fold"));
    newsnd17_ = makeSource(QStringLiteral("newsnd17"));
    raise_ = makeSource(QStringLiteral("Raise"));
}

// The sources (and their platform sources, which may still report) go
// before the rest of the manager.
SoundManager::~SoundManager()
{
    parent_.reset();
}

const QStringList &SoundManager::effectNames()
{
    // Has to be kept in step with the makeSource calls of the constructor by hand. A name is also
    // a file name, so its case matters: Bet becomes qrc:/sounds/Bet.wav.
    static const QStringList names{
        QStringLiteral("Attention"),
        QStringLiteral("Bet"),
        QStringLiteral("call_raise"),
        QStringLiteral("Card_Dealt"),
        QStringLiteral("Check"),
        QStringLiteral("chips_moved_from_pot"),
        QStringLiteral("chips_moved_to_pot"),
        QStringLiteral("End_Break_Warning"),
        QStringLiteral("Fold"),
        QStringLiteral("newsnd17"),
        QStringLiteral("Raise"),
    };
    return names;
}

QUrl SoundManager::effectFile(const QString &name)
{
    return QUrl(QStringLiteral("qrc:/sounds/%1.wav").arg(name));
}

SoundSource *SoundManager::makeSource(const QString &name)
{
    auto *source = new SoundSource(name, effectFile(name), parent_.get());
    if (!silent_)
        source->attach(audio_->createSource(), [this](const QString &reason) { goSilent(reason); });
    return source;
}

void SoundManager::Enable()
{
    if (preferences_) {
        // Only missing keys are written, so a 0 stored earlier keeps its switch off at the next
        // start.
        for (const QString &key : {PreferenceKeys::Sound, PreferenceKeys::Vibration, PreferenceKeys::PushNotification})
            if (!preferences_->has(key))
                preferences_->setInt(key, 1);
    }

    // Enabling again collects the same children again, not a second copy.
    allAudios_.clear();
    for (ui::Node *child : parent_->childNodes())
        if (auto *source = qobject_cast<SoundSource *>(child))
            allAudios_.append(source);
    emit allAudiosChanged();
    ApplyVolumes();
}

void SoundManager::ApplyVolumes()
{
    // Reaches only what Enable has collected; before that the list is empty and the sources keep
    // their initial volume of 1.
    const float volume = PreferenceIsOn(preferences_, PreferenceKeys::Sound) ? 1.0f : 0.0f;
    for (SoundSource *source : std::as_const(allAudios_))
        source->setVolume(volume);
}

void SoundManager::playOnce(SoundSource *source)
{
    // Read at the moment of playing: the settings switch acts at once,
    // whatever volume the sources were given when the manager was enabled.
    if (silent_ || !PreferenceIsOn(preferences_, PreferenceKeys::Sound))
        return;
    source->PlayOnce();
}

void SoundManager::AttentionSoundOnce() { playOnce(attention_); }
void SoundManager::Card_DealtClickOnce() { playOnce(cardDealt_); }
void SoundManager::CheckClickOnce() { playOnce(check_); }
void SoundManager::CallClickOnce() { playOnce(callRaise_); }
void SoundManager::RaiseClickOnce() { playOnce(raise_); }
void SoundManager::FoldClickOnce() { playOnce(fold_); }
void SoundManager::chips_moved_to_potClickOnce() { playOnce(chipsToPot_); }
void SoundManager::chips_moved_from_potClickOnce() { playOnce(chipsFromPot_); }
void SoundManager::BetSoundOnce() { playOnce(bet_); }
void SoundManager::End_Break_WarningClickOnce() { playOnce(endBreakWarning_); }
void SoundManager::newsnd17ClickOnce() { playOnce(newsnd17_); }

void SoundManager::Vibrate()
{
    // Does not depend on silent_: a machine without sound can still buzz.
    if (vibrator_ && PreferenceIsOn(preferences_, PreferenceKeys::Vibration))
        vibrator_->vibrate();
}

// Works one way: nothing sets silent_ back to false, so the first failing source stops all
// effects, and later reports return here without another log line or signal.
void SoundManager::goSilent(const QString &reason)
{
    if (silent_)
        return;
    silent_ = true;
    qCWarning(lcSound).noquote() << "sound effects are silent:" << reason;
    emit silentChanged();
}
