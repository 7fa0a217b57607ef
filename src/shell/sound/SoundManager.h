#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "SoundSource.h"
#include "ui/Node.h"

class AudioOutput;
class PreferenceStore;
class Vibrator;

// The table's sound effects and the turn vibration, each gated by its
// preference at the moment it is asked for. The sources are the children of
// `Parent`; `allAudios` lists them once the manager is enabled.
//
// Without an audio device (or once the platform reports that a source cannot
// play) the manager is silent: it says so in one log line and plays nothing.
class SoundManager : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The client has one SoundManager, made with UIManager")
    Q_PROPERTY(SoundSource *Attention READ Attention CONSTANT)
    Q_PROPERTY(SoundSource *Bet READ Bet CONSTANT)
    Q_PROPERTY(SoundSource *call_raise READ call_raise CONSTANT)
    Q_PROPERTY(SoundSource *Card_Dealt READ Card_Dealt CONSTANT)
    Q_PROPERTY(SoundSource *Check READ Check CONSTANT)
    Q_PROPERTY(SoundSource *chips_moved_from_pot READ chips_moved_from_pot CONSTANT)
    Q_PROPERTY(SoundSource *chips_moved_to_pot READ chips_moved_to_pot CONSTANT)
    Q_PROPERTY(SoundSource *End_Break_Warning READ End_Break_Warning CONSTANT)
    Q_PROPERTY(SoundSource *Fold READ Fold CONSTANT)
    Q_PROPERTY(SoundSource *newsnd17 READ newsnd17 CONSTANT)
    Q_PROPERTY(SoundSource *Raise READ Raise CONSTANT)
    Q_PROPERTY(ui::Node *Parent READ Parent CONSTANT)
    Q_PROPERTY(QList<SoundSource *> allAudios READ allAudios NOTIFY allAudiosChanged)
    Q_PROPERTY(bool silent READ silent NOTIFY silentChanged)

public:
    // None of the services is owned; each may be null (no store: every
    // switch at its default; no output: silent; no vibrator: no buzz).
    SoundManager(PreferenceStore *preferences, AudioOutput *audio, Vibrator *vibrator, QObject *parent = nullptr);
    ~SoundManager() override;

    // The effect names, in the order of the sources under Parent.
    static const QStringList &effectNames();
    // Where the effect of that name is shipped (a resource of the app).
    static QUrl effectFile(const QString &name);

    // At scene start: store 1 for every switch preference not yet stored,
    // collect the sources into allAudios, and set every volume to 1 when
    // "Sound" is on, otherwise 0.
    void Enable();
    // Every collected source at volume 1 when "Sound" is on, otherwise 0. The
    // settings switch calls it too, so sound switched back on is heard at once.
    void ApplyVolumes();

    Q_INVOKABLE void AttentionSoundOnce();
    Q_INVOKABLE void Card_DealtClickOnce();
    Q_INVOKABLE void CheckClickOnce();
    Q_INVOKABLE void CallClickOnce();
    Q_INVOKABLE void RaiseClickOnce();
    Q_INVOKABLE void FoldClickOnce();
    Q_INVOKABLE void chips_moved_to_potClickOnce();
    Q_INVOKABLE void chips_moved_from_potClickOnce();
    Q_INVOKABLE void BetSoundOnce();
    Q_INVOKABLE void End_Break_WarningClickOnce();
    Q_INVOKABLE void newsnd17ClickOnce();
    // One short buzz when "Vibration" is on.
    Q_INVOKABLE void Vibrate();

    SoundSource *Attention() const { return attention_; }
    SoundSource *Bet() const { return bet_; }
    SoundSource *call_raise() const { return callRaise_; }
    SoundSource *Card_Dealt() const { return cardDealt_; }
    SoundSource *Check() const { return check_; }
    SoundSource *chips_moved_from_pot() const { return chipsFromPot_; }
    SoundSource *chips_moved_to_pot() const { return chipsToPot_; }
    SoundSource *End_Break_Warning() const { return endBreakWarning_; }
    SoundSource *Fold() const { return fold_; }
    SoundSource *newsnd17() const { return newsnd17_; }
    SoundSource *Raise() const { return raise_; }
    ui::Node *Parent() const { return parent_.get(); }
    QList<SoundSource *> allAudios() const { return allAudios_; }
    bool silent() const { return silent_; }

signals:
    void allAudiosChanged();
    void silentChanged();

private:
    SoundSource *makeSource(const QString &name);
    void playOnce(SoundSource *source);
    void goSilent(const QString &reason);

    PreferenceStore *preferences_;
    AudioOutput *audio_;
    Vibrator *vibrator_;
    bool silent_ = false;
    std::unique_ptr<ui::Node> parent_;
    SoundSource *attention_ = nullptr;
    SoundSource *bet_ = nullptr;
    SoundSource *callRaise_ = nullptr;
    SoundSource *cardDealt_ = nullptr;
    SoundSource *check_ = nullptr;
    SoundSource *chipsFromPot_ = nullptr;
    SoundSource *chipsToPot_ = nullptr;
    SoundSource *endBreakWarning_ = nullptr;
    SoundSource *fold_ = nullptr;
    SoundSource *newsnd17_ = nullptr;
    SoundSource *raise_ = nullptr;
    QList<SoundSource *> allAudios_;
};
