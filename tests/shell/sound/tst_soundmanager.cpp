// SoundManager: the enable step, every play operation gated by "Sound" at the
// moment of playing, the vibration gated by "Vibration", silence without an
// audio device, and the effect files shipped in the app's resources. The
// platform's output arrives late (DeferredAudioOutput) from the sound module
// (SoundModule), loaded from fixed folders.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>
#include <QtEndian>

#include <memory>

#include "MemoryPreferenceStore.h"
#include "DeferredAudioOutput.h"
#include "RecordingAudioOutput.h"
#include "RecordingVibrator.h"
#include "SoundManager.h"
#include "SoundModule.h"

namespace {

// Counts the lines of the sound category, whatever their level.
QStringList &soundLines()
{
    static QStringList lines;
    return lines;
}

QtMessageHandler previousHandler = nullptr;

void collect(QtMsgType type, const QMessageLogContext &ctx, const QString &msg)
{
    if (ctx.category && QByteArray(ctx.category) == "holdem.sound")
        soundLines().append(msg);
    if (previousHandler)
        previousHandler(type, ctx, msg);
}

// The stored forms a preference may hold: an integer, a stray text, nothing.
void store(MemoryPreferenceStore &prefs, const QString &key, const QVariant &value)
{
    if (value.isValid())
        prefs.values.insert(key, value);
    else
        prefs.values.remove(key);
}

struct WavInfo {
    bool ok = false;
    quint16 format = 0;
    quint16 channels = 0;
    quint32 rate = 0;
    quint16 bits = 0;
    QByteArray samples;
};

// A RIFF/WAVE reader just good enough to check the shipped files.
WavInfo readWav(const QByteArray &bytes)
{
    WavInfo info;
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return info;
    qsizetype pos = 12;
    bool haveFormat = false;
    while (pos + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(pos, 4);
        const quint32 size = qFromLittleEndian<quint32>(bytes.constData() + pos + 4);
        const qsizetype body = pos + 8;
        if (body + qsizetype(size) > bytes.size())
            return info;
        if (id == "fmt " && size >= 16) {
            const char *f = bytes.constData() + body;
            info.format = qFromLittleEndian<quint16>(f);
            info.channels = qFromLittleEndian<quint16>(f + 2);
            info.rate = qFromLittleEndian<quint32>(f + 4);
            info.bits = qFromLittleEndian<quint16>(f + 14);
            haveFormat = true;
        } else if (id == "data") {
            info.samples = bytes.mid(body, size);
            info.ok = haveFormat;
            return info;
        }
        pos = body + size + (size & 1);
    }
    return info;
}

// A RecordingAudioOutput handed over as the deferred output's platform
// output, still readable by the test.
class ForwardingOutput final : public AudioOutput {
public:
    explicit ForwardingOutput(RecordingAudioOutput *target)
        : target_(target)
    {
    }
    bool hasDevice() const override { return target_->hasDevice(); }
    std::unique_ptr<AudioSource> createSource() override { return target_->createSource(); }

private:
    RecordingAudioOutput *target_;
};

const char *const kPlayOperations[] = {"AttentionSoundOnce", "Card_DealtClickOnce", "CheckClickOnce",
                                       "CallClickOnce", "RaiseClickOnce", "FoldClickOnce",
                                       "chips_moved_to_potClickOnce", "chips_moved_from_potClickOnce",
                                       "BetSoundOnce", "End_Break_WarningClickOnce", "newsnd17ClickOnce"};

// How the sound module turned out, for the deferred output.
enum class Module { WithDevice, WithoutDevice, NotLoaded };

} // namespace

class TestSoundManager : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { previousHandler = qInstallMessageHandler(collect); }
    void init() { soundLines().clear(); }
    void cleanupTestCase() { qInstallMessageHandler(previousHandler); }

    void firstStartWritesEverySwitchAsOne()
    {
        MemoryPreferenceStore prefs;
        RecordingAudioOutput audio;
        RecordingVibrator vibrator;
        SoundManager manager(&prefs, &audio, &vibrator);
        QVERIFY(manager.allAudios().isEmpty()); // filled by Enable only
        manager.Enable();
        QCOMPARE(prefs.values.value(PreferenceKeys::Sound).toInt(), 1);
        QCOMPARE(prefs.values.value(PreferenceKeys::Vibration).toInt(), 1);
        QCOMPARE(prefs.values.value(PreferenceKeys::PushNotification).toInt(), 1);
        QVERIFY(!prefs.values.contains(PreferenceKeys::CUSTOM_URL));

        // allAudios is every child of Parent, in order, each with its own file.
        QStringList names;
        for (SoundSource *s : manager.allAudios()) {
            names << s->name();
            QCOMPARE(s->parentNode(), manager.Parent());
            QCOMPARE(s->file(), SoundManager::effectFile(s->name()));
            QCOMPARE(s->volume(), 1.0f);
        }
        QCOMPARE(names, SoundManager::effectNames());
        QCOMPARE(int(manager.Parent()->childNodes().size()), 11);
        QCOMPARE(int(audio.sources.size()), 11);
        for (const QString &name : SoundManager::effectNames())
            QVERIFY2(audio.source(name), qPrintable(name));
        QVERIFY(audio.played.isEmpty());
        QVERIFY(!manager.silent());
        QVERIFY(soundLines().isEmpty());

        // Enabling again collects the same sources once.
        manager.Enable();
        QCOMPARE(manager.allAudios().size(), 11);
    }

    void enableKeepsStoredSwitches()
    {
        MemoryPreferenceStore prefs;
        prefs.setInt(PreferenceKeys::Sound, 0);
        prefs.setInt(PreferenceKeys::Vibration, 0);
        RecordingAudioOutput audio;
        SoundManager manager(&prefs, &audio, nullptr);
        manager.Enable();
        QCOMPARE(prefs.values.value(PreferenceKeys::Sound).toInt(), 0);
        QCOMPARE(prefs.values.value(PreferenceKeys::Vibration).toInt(), 0);
        QCOMPARE(prefs.values.value(PreferenceKeys::PushNotification).toInt(), 1);
    }

    void enableSetsVolumesBySound_data()
    {
        QTest::addColumn<QVariant>("sound");
        QTest::addColumn<float>("volume");
        QTest::newRow("missing") << QVariant() << 1.0f;
        QTest::newRow("1") << QVariant(1) << 1.0f;
        QTest::newRow("0") << QVariant(0) << 0.0f;
        QTest::newRow("2") << QVariant(2) << 0.0f;
        QTest::newRow("-1") << QVariant(-1) << 0.0f;
        QTest::newRow("text") << QVariant(QStringLiteral("on")) << 0.0f;
    }

    void enableSetsVolumesBySound()
    {
        QFETCH(QVariant, sound);
        QFETCH(float, volume);
        MemoryPreferenceStore prefs;
        store(prefs, PreferenceKeys::Sound, sound);
        RecordingAudioOutput audio;
        SoundManager manager(&prefs, &audio, nullptr);
        manager.Enable();
        QCOMPARE(manager.allAudios().size(), 11);
        for (SoundSource *s : manager.allAudios())
            QCOMPARE(s->volume(), volume);
        for (const auto &s : audio.sources)
            QCOMPARE(s->volume, volume);
    }

    void playOperation_data()
    {
        QTest::addColumn<QByteArray>("operation");
        QTest::addColumn<QString>("effect");
        QTest::addColumn<QVariant>("sound");
        QTest::addColumn<bool>("plays");
        const QList<std::pair<QByteArray, QString>> table{
            {"AttentionSoundOnce", "Attention"},
            {"Card_DealtClickOnce", "Card_Dealt"},
            {"CheckClickOnce", "Check"},
            {"CallClickOnce", "call_raise"},
            {"RaiseClickOnce", "Raise"},
            {"FoldClickOnce", "Fold"},
            {"chips_moved_to_potClickOnce", "chips_moved_to_pot"},
            {"chips_moved_from_potClickOnce", "chips_moved_from_pot"},
            {"BetSoundOnce", "Bet"},
            {"End_Break_WarningClickOnce", "End_Break_Warning"},
            {"newsnd17ClickOnce", "newsnd17"},
        };
        for (const auto &[op, effect] : table) {
            QTest::addRow("%s sound 1", op.constData()) << op << effect << QVariant(1) << true;
            QTest::addRow("%s sound 0", op.constData()) << op << effect << QVariant(0) << false;
            QTest::addRow("%s sound 3", op.constData()) << op << effect << QVariant(3) << false;
            QTest::addRow("%s sound removed", op.constData()) << op << effect << QVariant() << true;
        }
    }

    // The manager is enabled with "Sound" 1 (every volume 1); the switch is
    // then set as the row says and read again when the effect is asked for.
    void playOperation()
    {
        QFETCH(QByteArray, operation);
        QFETCH(QString, effect);
        QFETCH(QVariant, sound);
        QFETCH(bool, plays);
        MemoryPreferenceStore prefs;
        RecordingAudioOutput audio;
        RecordingVibrator vibrator;
        SoundManager manager(&prefs, &audio, &vibrator);
        manager.Enable();
        store(prefs, PreferenceKeys::Sound, sound);

        // Invoked by name, as the views and other screens reach it.
        QVERIFY(QMetaObject::invokeMethod(&manager, operation.constData()));
        QCOMPARE(audio.played, plays ? QStringList{effect} : QStringList{});
        for (SoundSource *s : manager.allAudios())
            QCOMPARE(s->volume(), 1.0f); // playing never touches the volumes
        QCOMPARE(vibrator.count, 0);
    }

    // Sound switched on after a start with sound off: the effects are
    // played again, at the volume the start gave them.
    void switchingSoundOnPlaysAgain()
    {
        MemoryPreferenceStore prefs;
        prefs.setInt(PreferenceKeys::Sound, 0);
        RecordingAudioOutput audio;
        SoundManager manager(&prefs, &audio, nullptr);
        manager.Enable();
        manager.FoldClickOnce();
        QVERIFY(audio.played.isEmpty());
        prefs.setInt(PreferenceKeys::Sound, 1);
        manager.FoldClickOnce();
        manager.FoldClickOnce();
        QCOMPARE(audio.played, (QStringList{"Fold", "Fold"}));
        QCOMPARE(audio.source("Fold")->plays, 2);
        QCOMPARE(audio.source("Fold")->volume, 0.0f);
    }

    void vibrate_data()
    {
        QTest::addColumn<QVariant>("vibration");
        QTest::addColumn<int>("buzzes");
        QTest::newRow("missing") << QVariant() << 1;
        QTest::newRow("1") << QVariant(1) << 1;
        QTest::newRow("0") << QVariant(0) << 0;
        QTest::newRow("3") << QVariant(3) << 0;
        QTest::newRow("text") << QVariant(QStringLiteral("yes")) << 0;
    }

    void vibrate()
    {
        QFETCH(QVariant, vibration);
        QFETCH(int, buzzes);
        MemoryPreferenceStore prefs;
        RecordingAudioOutput audio;
        RecordingVibrator vibrator;
        SoundManager manager(&prefs, &audio, &vibrator);
        store(prefs, PreferenceKeys::Vibration, vibration); // read at the call, not at Enable
        QVERIFY(QMetaObject::invokeMethod(&manager, "Vibrate"));
        QCOMPARE(vibrator.count, buzzes);
        QVERIFY(audio.played.isEmpty());
    }

    // The turn starts: vibration off, sound on.
    void turnStartWithVibrationOff()
    {
        MemoryPreferenceStore prefs;
        RecordingAudioOutput audio;
        RecordingVibrator vibrator;
        SoundManager manager(&prefs, &audio, &vibrator);
        manager.Enable();
        prefs.setInt(PreferenceKeys::Vibration, 0);
        manager.AttentionSoundOnce();
        manager.Vibrate();
        QCOMPARE(vibrator.count, 0);
        QCOMPARE(audio.played, QStringList{"Attention"});
    }

    void noAudioDeviceIsSilent_data()
    {
        QTest::addColumn<bool>("nullOutput");
        QTest::newRow("no device") << false;
        QTest::newRow("no output at all") << true;
    }

    void noAudioDeviceIsSilent()
    {
        QFETCH(bool, nullOutput);
        MemoryPreferenceStore prefs;
        RecordingAudioOutput audio;
        audio.deviceAvailable = false;
        RecordingVibrator vibrator;
        SoundManager manager(&prefs, nullOutput ? nullptr : &audio, &vibrator);
        QCOMPARE(soundLines().size(), 1);
        QVERIFY(manager.silent());
        QVERIFY(audio.sources.empty()); // nothing is opened on a missing device

        manager.Enable();
        QCOMPARE(manager.allAudios().size(), 11); // the model is whole
        for (SoundSource *s : manager.allAudios()) {
            QCOMPARE(s->volume(), 1.0f);
            QVERIFY(!s->hasBackend());
        }
        for (int round = 0; round < 3; ++round)
            for (const char *op : {"AttentionSoundOnce", "Card_DealtClickOnce", "CheckClickOnce", "CallClickOnce",
                                   "RaiseClickOnce", "FoldClickOnce", "chips_moved_to_potClickOnce",
                                   "chips_moved_from_potClickOnce", "BetSoundOnce", "End_Break_WarningClickOnce",
                                   "newsnd17ClickOnce"})
                QVERIFY(QMetaObject::invokeMethod(&manager, op));
        QVERIFY(audio.played.isEmpty());
        QCOMPARE(soundLines().size(), 1); // no line per play
        // Vibration is not sound: it still works.
        manager.Vibrate();
        QCOMPARE(vibrator.count, 1);
    }

    // The platform reports sources that cannot play (as QSoundEffect does
    // after a failed load): one line, then silence.
    void failingSourceSilencesOnce()
    {
        MemoryPreferenceStore prefs;
        RecordingAudioOutput audio;
        SoundManager manager(&prefs, &audio, nullptr);
        manager.Enable();
        manager.CheckClickOnce();
        QCOMPARE(audio.played, QStringList{"Check"});
        QSignalSpy silentChanged(&manager, &SoundManager::silentChanged);
        audio.fail("Card_Dealt");
        audio.fail("Card_Dealt");
        audio.fail("Bet");
        QCOMPARE(soundLines().size(), 1);
        QVERIFY(soundLines().first().contains("device error"));
        QCOMPARE(silentChanged.count(), 1);
        QVERIFY(manager.silent());
        manager.CheckClickOnce();
        manager.BetSoundOnce();
        QCOMPARE(audio.played, QStringList{"Check"});
    }

    void deferredOutput_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<QVariant>("sound");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<QString>("line");
        QTest::newRow("module with a device") << int(Module::WithDevice) << QVariant(1) << false << QString();
        QTest::newRow("module with a device, sound off") << int(Module::WithDevice) << QVariant(0) << false << QString();
        QTest::newRow("module without a device")
            << int(Module::WithoutDevice) << QVariant(1) << true << QStringLiteral("no audio output device");
        QTest::newRow("module not loaded")
            << int(Module::NotLoaded) << QVariant(1) << true << QStringLiteral("no sound module in /nowhere");
    }

    // The manager is built (and enabled) before the platform's output is
    // there, as at start-up: once it is provided, every source has its file
    // and the volume "Sound" gave it, and plays; a play before that is not
    // heard. Without a device or a module: one line, then silence.
    void deferredOutput()
    {
        QFETCH(int, module);
        QFETCH(QVariant, sound);
        QFETCH(bool, silent);
        QFETCH(QString, line);
        MemoryPreferenceStore prefs;
        store(prefs, PreferenceKeys::Sound, sound);
        DeferredAudioOutput deferred;
        RecordingAudioOutput platform;
        platform.deviceAvailable = Module(module) == Module::WithDevice;
        SoundManager manager(&prefs, &deferred, nullptr);
        manager.Enable();
        QVERIFY(!manager.silent()); // not known yet
        QVERIFY(deferred.hasDevice());
        prefs.setInt(PreferenceKeys::Sound, 1);
        manager.CheckClickOnce(); // before the output: not heard, no line
        QVERIFY(soundLines().isEmpty());

        QSignalSpy silentChanged(&manager, &SoundManager::silentChanged);
        if (Module(module) == Module::NotLoaded)
            deferred.provide(nullptr, line);
        else
            deferred.provide(std::make_unique<ForwardingOutput>(&platform));
        QVERIFY(deferred.provided());
        QCOMPARE(deferred.hasDevice(), !silent);
        QCOMPARE(manager.silent(), silent);
        QCOMPARE(silentChanged.count(), silent ? 1 : 0);
        QCOMPARE(soundLines().size(), silent ? 1 : 0);
        if (silent)
            QVERIFY2(soundLines().first().contains(line), qPrintable(soundLines().first()));

        QCOMPARE(int(platform.sources.size()), silent ? 0 : 11);
        const float volume = sound == QVariant(1) ? 1.0f : 0.0f;
        for (const QString &name : SoundManager::effectNames()) {
            if (silent)
                break;
            RecordingAudioOutput::Source *source = platform.source(name);
            QVERIFY2(source, qPrintable(name));
            QCOMPARE(source->file, SoundManager::effectFile(name));
            QCOMPARE(source->volume, volume);
            QVERIFY(source->onFailure);
        }
        for (const char *op : kPlayOperations)
            QVERIFY(QMetaObject::invokeMethod(&manager, op));
        // Each once, in the order asked; the play before the output is not among them.
        const QStringList heard{"Attention", "Card_Dealt", "Check", "call_raise", "Raise", "Fold",
                                "chips_moved_to_pot", "chips_moved_from_pot", "Bet", "End_Break_Warning",
                                "newsnd17"};
        QCOMPARE(platform.played, silent ? QStringList{} : heard);

        // A source that fails later on the device silences the manager, once.
        if (!silent) {
            platform.fail("Fold");
            QVERIFY(manager.silent());
            QCOMPARE(soundLines().size(), 1);
        }
        // Provided once: a second output changes nothing.
        RecordingAudioOutput other;
        deferred.provide(std::make_unique<ForwardingOutput>(&other));
        QVERIFY(other.sources.empty());
    }

    void deferredOutputLifetimes_data()
    {
        QTest::addColumn<bool>("managerGoesFirst");
        QTest::addColumn<bool>("providedBefore");
        QTest::newRow("manager gone before the output arrives") << true << false;
        QTest::newRow("output gone before the manager") << false << false;
        QTest::newRow("manager made after the output arrived") << false << true;
    }

    // Either may go first; a manager made once the output is there gets its
    // platform sources at once.
    void deferredOutputLifetimes()
    {
        QFETCH(bool, managerGoesFirst);
        QFETCH(bool, providedBefore);
        MemoryPreferenceStore prefs;
        RecordingAudioOutput platform;
        auto deferred = std::make_unique<DeferredAudioOutput>();
        if (providedBefore)
            deferred->provide(std::make_unique<ForwardingOutput>(&platform));
        auto manager = std::make_unique<SoundManager>(&prefs, deferred.get(), nullptr);
        manager->Enable();
        QCOMPARE(int(platform.sources.size()), providedBefore ? 11 : 0);
        if (managerGoesFirst) {
            manager.reset();
            deferred->provide(std::make_unique<ForwardingOutput>(&platform));
            QVERIFY(platform.sources.empty());
        } else {
            deferred.reset();
            manager->AttentionSoundOnce();
            QCOMPARE(platform.played, providedBefore ? QStringList{"Attention"} : QStringList{});
            manager.reset();
        }
        QVERIFY(soundLines().isEmpty());
    }

    void soundModuleLoad_data()
    {
        QTest::addColumn<QString>("content"); // what libholdem_sound.so holds: a file to copy, text, or nothing
        QTest::addColumn<bool>("loads");
        QTest::addColumn<QString>("error");
        const QString otherPlugin =
            QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/imageformats/libqico.so");
        QTest::newRow("no module in the folder") << QString() << false << QStringLiteral("no sound module");
        QTest::newRow("a file that is no library")
            << QStringLiteral("text:not a library") << false << QStringLiteral("does not load");
        QTest::newRow("a Qt plugin that is not the sound module")
            << (QStringLiteral("copy:") + otherPlugin) << false << QStringLiteral("is not the sound module");
        QTest::newRow("the module of this build") << QStringLiteral("build") << true << QString();
    }

    // The module comes from a fixed folder only; one that is missing, broken
    // or of another kind is an error that says so, never a crash.
    void soundModuleLoad()
    {
        QFETCH(QString, content);
        QFETCH(bool, loads);
        QFETCH(QString, error);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString file = dir.filePath(QStringLiteral("libholdem_sound.so"));
        QStringList folders{dir.path()};
        if (content.startsWith(QStringLiteral("text:"))) {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(content.mid(5).toUtf8());
        } else if (content.startsWith(QStringLiteral("copy:"))) {
            QVERIFY2(QFile::copy(content.mid(5), file), qPrintable(content));
        } else if (content == u"build") {
            folders = SoundModuleFolders(); // the build tree is among them
        }
        // A folder with no module is passed over; the first that has one counts.
        folders.prepend(dir.filePath(QStringLiteral("empty")));
        const SoundModuleLoad load = LoadSoundModule(folders);
        QCOMPARE(load.output != nullptr, loads);
        if (loads) {
            QVERIFY(load.error.isEmpty());
            QVERIFY2(load.file.endsWith(QStringLiteral("/libholdem_sound.so")), qPrintable(load.file));
        } else {
            QVERIFY2(load.error.contains(error), qPrintable(load.error));
        }
    }

    // The client's way in: a module that cannot load leaves the effects
    // silent with one warning naming why.
    void missingModuleIsSilent()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        MemoryPreferenceStore prefs;
        DeferredAudioOutput deferred;
        SoundManager manager(&prefs, &deferred, nullptr);
        manager.Enable();
        QVERIFY(!ProvideSoundModule(deferred, {dir.path()}));
        QVERIFY(manager.silent());
        QCOMPARE(soundLines().size(), 2); // the loader's reason, the manager's silence
        QVERIFY(soundLines().at(0).contains(dir.path()));
        QVERIFY(soundLines().at(1).contains(dir.path()));
        manager.AttentionSoundOnce();
        QCOMPARE(soundLines().size(), 2);
    }

    // The real module on whatever this machine has: without a device it is
    // silent with one line; with one it plays without a line. Never a crash.
    void realOutputNeverCrashes()
    {
        MemoryPreferenceStore prefs;
        DeferredAudioOutput audio;
        {
            SoundManager manager(&prefs, &audio, nullptr);
            manager.Enable();
            QVERIFY(ProvideSoundModule(audio));
            QVERIFY(soundLines().first().contains("libholdem_sound.so")); // which module was loaded
            const bool device = audio.hasDevice();
            QCOMPARE(manager.silent(), !device);
            QCOMPARE(soundLines().size(), device ? 1 : 2); // and, without a device, that it is silent
            soundLines().clear();
            manager.AttentionSoundOnce();
            manager.Card_DealtClickOnce();
            QCoreApplication::processEvents();
            // A device that refuses the effects: one more line at most.
            QCOMPARE(manager.silent(), !device || soundLines().size() == 1);
            QVERIFY(soundLines().size() <= 1);
        }
        QCoreApplication::processEvents();
        QVERIFY(soundLines().size() <= 1);
    }

    void shippedEffect_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString &name : SoundManager::effectNames())
            QTest::newRow(qPrintable(name)) << name;
    }

    // Each effect is in the app's resources, short, small and mono, and
    // starts and ends at silence so it never clicks.
    void shippedEffect()
    {
        QFETCH(QString, name);
        const QUrl url = SoundManager::effectFile(name);
        QCOMPARE(url.scheme(), QStringLiteral("qrc"));
        QFile file(u':' + url.path());
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.size() < 30000);
        const WavInfo wav = readWav(bytes);
        QVERIFY(wav.ok);
        QCOMPARE(wav.format, quint16(1)); // PCM
        QCOMPARE(wav.channels, quint16(1));
        QCOMPARE(wav.rate, quint32(22050));
        QCOMPARE(wav.bits, quint16(16));
        const qsizetype frames = wav.samples.size() / 2;
        const double seconds = double(frames) / wav.rate;
        QVERIFY2(seconds >= 0.05 && seconds <= 0.6, qPrintable(QString::number(seconds)));
        const auto sample = [&](qsizetype i) { return qFromLittleEndian<qint16>(wav.samples.constData() + 2 * i); };
        QVERIFY(qAbs(sample(0)) < 64);
        QVERIFY(qAbs(sample(frames - 1)) < 64);
        int peak = 0;
        for (qsizetype i = 0; i < frames; ++i)
            peak = qMax(peak, qAbs(int(sample(i))));
        QVERIFY(peak > 3000);   // audible
        QVERIFY(peak < 32000);  // headroom, no clipping
    }
};

QTEST_GUILESS_MAIN(TestSoundManager)

#include "tst_soundmanager.moc"
