// SettingsPanel: shown, each switch image follows its preference; a tap flips
// the preference between 1 and 0 (anything else counts as off) and redraws
// the switch; the sound switch acts on the sound manager at once.

#include <QSignalSpy>
#include <QTest>

#include <cmath>

#include "MemoryPreferenceStore.h"
#include "RecordingAudioOutput.h"
#include "RecordingVibrator.h"
#include "SettingsPanel.h"
#include "SoundManager.h"
#include "ui/TextScale.h"

namespace {

// The names stand in the order of SpriteOnOff: index 0 is off and 1 is on, so a written preference
// value can serve as the index of its sprite.
const QString Off = QStringLiteral("switch/off");
const QString On = QStringLiteral("switch/on");

// An invalid QVariant removes the key, which lets a data row stand for "never stored" beside rows
// with real values.
void store(MemoryPreferenceStore &prefs, const QString &key, const QVariant &value)
{
    if (value.isValid())
        prefs.values.insert(key, value);
    else
        prefs.values.remove(key);
}

// The switch image as QML sees it, through the panel's property.
ui::Image *switchImage(SettingsPanel &panel, const char *property)
{
    // An unknown property name gives an invalid QVariant and so a null pointer; the callers use
    // the result unchecked, so the names in the table below must match the panel's properties.
    return qvariant_cast<ui::Image *>(panel.property(property));
}

// Adds the columns shared by the switch tests. Call it before adding a column or row of your own:
// rows stream key, image and tap first, then the test's own values in the order their columns were
// added.
void addSwitchColumns()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<QByteArray>("tap");
}

// Ties a preference key to the names by which the panel exposes it: image is a property name, tap
// is the name of an invokable method, and row labels the test data.
struct Switch {
    const char *row;
    QString key;
    QByteArray image;
    QByteArray tap;
};

// Holds the switches that count as on when nothing is stored and that the sound manager sets to 1
// at first start. The four-colour deck has the opposite default and so needs a test of its own.
// The list is built on the first call and then reused.
const QList<Switch> &switches()
{
    static const QList<Switch> list{
        {"Sound", PreferenceKeys::Sound, "SoundButton", "SoundButtonTap"},
        {"Vibration", PreferenceKeys::Vibration, "VibrationButton", "VibrationButtonTap"},
        {"PushNotification", PreferenceKeys::PushNotification, "PushNotificationButton", "PushNotificationButtonTap"},
    };
    return list;
}

} // namespace

// The tests hand a panel an in-memory store and look at both sides: the sprites it shows and the
// values it leaves behind. Sprites are set only when the panel is shown, so SetActive(true) comes
// before the sprite checks, while the text size is already applied by the constructor.
class TestSettingsPanel : public QObject {
    Q_OBJECT

private slots:
    void spritesAndStart()
    {
        MemoryPreferenceStore prefs;
        SettingsPanel panel(&prefs);
        QCOMPARE(panel.SpriteOnOff(), (QStringList{Off, On}));
        QVERIFY(!panel.activeSelf()); // a screen starts closed
        // No sprite is chosen before the first showing, so an empty name here is not the same as
        // off.
        QVERIFY(panel.SoundButton()->sprite().isEmpty());
        QVERIFY(prefs.values.isEmpty()); // constructing reads and writes nothing
    }

    // First start: the manager stores the three switches as 1, the screen
    // shows all three on.
    void firstStartShowsEverySwitchOn()
    {
        MemoryPreferenceStore prefs;
        RecordingAudioOutput audio;
        RecordingVibrator vibrator;
        SoundManager manager(&prefs, &audio, &vibrator);
        // Enable is the step that stores the missing switches as 1, so it has to run before the
        // stored values are checked.
        manager.Enable();
        SettingsPanel panel(&prefs);
        panel.SetActive(true);
        QCOMPARE(panel.SoundButton()->sprite(), On);
        QCOMPARE(panel.VibrationButton()->sprite(), On);
        QCOMPARE(panel.PushNotificationButton()->sprite(), On);
        // The sprites alone would not prove that anything was stored, since a missing key shows as
        // on too.
        for (const Switch &s : switches())
            QCOMPARE(prefs.values.value(s.key).toInt(), 1);
    }

    void shownFollowsPreference_data()
    {
        addSwitchColumns();
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("sprite");
        for (const Switch &s : switches()) {
            QTest::addRow("%s 1", s.row) << s.key << s.image << s.tap << QVariant(1) << On;
            QTest::addRow("%s 0", s.row) << s.key << s.image << s.tap << QVariant(0) << Off;
            // Only a stored 1 is on: 7 and text both show off, while a missing key falls back to
            // the default, on.
            QTest::addRow("%s 7", s.row) << s.key << s.image << s.tap << QVariant(7) << Off;
            QTest::addRow("%s text", s.row) << s.key << s.image << s.tap << QVariant("x") << Off;
            QTest::addRow("%s missing", s.row) << s.key << s.image << s.tap << QVariant() << On;
        }
    }

    void shownFollowsPreference()
    {
        QFETCH(QString, key);
        QFETCH(QByteArray, image);
        QFETCH(QVariant, stored);
        QFETCH(QString, sprite);
        MemoryPreferenceStore prefs;
        // The switch under test starts at 0 and its neighbours at 1; store then overwrites or
        // removes the tested key. In the row "Sound 0", Sound must be off while the other two stay
        // on, which shows that each image follows its own key.
        for (const Switch &s : switches())
            prefs.setInt(s.key, s.key == key ? 0 : 1);
        store(prefs, key, stored);
        SettingsPanel panel(&prefs);
        panel.SetActive(true);
        QCOMPARE(switchImage(panel, image)->sprite(), sprite);
        for (const Switch &s : switches())
            if (s.key != key)
                QCOMPARE(switchImage(panel, s.image)->sprite(), On);
        // In the missing row both sides are invalid variants, so this also shows that the default
        // was not written into the store.
        QCOMPARE(prefs.values.value(key), stored); // showing writes nothing
    }

    void tapFlips_data()
    {
        addSwitchColumns();
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("written");
        for (const Switch &s : switches()) {
            QTest::addRow("%s 1 to 0", s.row) << s.key << s.image << s.tap << QVariant(1) << 0;
            QTest::addRow("%s 0 to 1", s.row) << s.key << s.image << s.tap << QVariant(0) << 1;
            // A value other than 1 counts as off, so 2 flips to 1 and not to 0. A missing key
            // counts as on, so its first tap writes 0.
            QTest::addRow("%s 2 to 1", s.row) << s.key << s.image << s.tap << QVariant(2) << 1;
            QTest::addRow("%s text to 1", s.row) << s.key << s.image << s.tap << QVariant("on") << 1;
            QTest::addRow("%s missing to 0", s.row) << s.key << s.image << s.tap << QVariant() << 0;
        }
    }

    void tapFlips()
    {
        QFETCH(QString, key);
        QFETCH(QByteArray, image);
        QFETCH(QByteArray, tap);
        QFETCH(QVariant, stored);
        QFETCH(int, written);
        MemoryPreferenceStore prefs;
        for (const Switch &s : switches())
            prefs.setInt(s.key, 1);
        store(prefs, key, stored);
        SettingsPanel panel(&prefs);
        panel.SetActive(true);
        // Called by name, as QML would do it; invokeMethod returns false if the panel has no
        // invokable method of that name.
        QVERIFY(QMetaObject::invokeMethod(&panel, tap.constData()));
        QCOMPARE(prefs.values.value(key).toInt(), written);
        // toInt alone gives 0 for a missing key as well. Comparing the text proves that a 0 was
        // really written: an absent key would give an empty string instead of "0".
        QCOMPARE(prefs.values.value(key).toString(), QString::number(written));
        QCOMPARE(switchImage(panel, image)->sprite(), panel.SpriteOnOff().at(written));
        for (const Switch &s : switches())
            if (s.key != key) {
                // A tap may change only its own key and image; the neighbours were set to 1 above
                // and must still be on.
                QCOMPARE(prefs.values.value(s.key).toInt(), 1);
                QCOMPARE(switchImage(panel, s.image)->sprite(), On);
            }
    }

    void tappingTwiceReturnsToOne_data()
    {
        addSwitchColumns();
        for (const Switch &s : switches())
            QTest::newRow(s.row) << s.key << s.image << s.tap;
    }

    void tappingTwiceReturnsToOne()
    {
        QFETCH(QString, key);
        QFETCH(QByteArray, image);
        QFETCH(QByteArray, tap);
        MemoryPreferenceStore prefs;
        // The manager is needed here only so that Enable stores the starting 1s; no sound or buzz
        // is asked for, so both outputs may be null.
        SoundManager manager(&prefs, nullptr, nullptr);
        manager.Enable();
        SettingsPanel panel(&prefs);
        panel.SetActive(true);
        // From the stored 1 the first tap writes 0 and the second writes 1 again, with the image
        // following each time.
        QVERIFY(QMetaObject::invokeMethod(&panel, tap.constData()));
        QCOMPARE(prefs.values.value(key).toInt(), 0);
        QCOMPARE(switchImage(panel, image)->sprite(), Off);
        QVERIFY(QMetaObject::invokeMethod(&panel, tap.constData()));
        QCOMPARE(prefs.values.value(key).toInt(), 1);
        QCOMPARE(switchImage(panel, image)->sprite(), On);
    }

    // The screen reads the preferences each time it is shown.
    void showingAgainRereads()
    {
        MemoryPreferenceStore prefs;
        SettingsPanel panel(&prefs);
        panel.SetActive(true);
        // Nothing is stored yet, so this is the default; the 0 written after closing must show
        // only at the next opening.
        QCOMPARE(panel.VibrationButton()->sprite(), On);
        panel.btnClose()->click();
        QVERIFY(!panel.activeSelf());
        prefs.setInt(PreferenceKeys::Vibration, 0);
        QCOMPARE(panel.VibrationButton()->sprite(), On); // hidden: untouched
        panel.SetActive(true);
        QCOMPARE(panel.VibrationButton()->sprite(), Off);
    }

    // The sound switch silences the table at once; the vibration switch
    // stops the turn buzz at once.
    void switchesActOnTheManagerAtOnce()
    {
        MemoryPreferenceStore prefs;
        RecordingAudioOutput audio;
        RecordingVibrator vibrator;
        SoundManager manager(&prefs, &audio, &vibrator);
        manager.Enable();
        // The panel is handed only the preference store, not the manager, and both were given the
        // same one.
        SettingsPanel panel(&prefs);
        panel.SetActive(true);
        panel.SoundButtonTap();
        panel.VibrationButtonTap();
        // With both switches off, the two calls must leave no trace in the recorders.
        manager.AttentionSoundOnce();
        manager.Vibrate();
        QVERIFY(audio.played.isEmpty());
        QCOMPARE(vibrator.count, 0);
        panel.SoundButtonTap();
        panel.VibrationButtonTap();
        manager.AttentionSoundOnce();
        manager.Vibrate();
        // Exactly one entry each: the calls made while the switches were off are dropped, not kept
        // and played later.
        QCOMPARE(audio.played, QStringList{"Attention"});
        QCOMPARE(vibrator.count, 1);
    }

    void withoutStoreEverySwitchIsAtItsDefault()
    {
        SettingsPanel panel(nullptr);
        panel.SetActive(true);
        QCOMPARE(panel.SoundButton()->sprite(), On);
        panel.SoundButtonTap(); // nothing to write to: shown as the flip, no crash
        QCOMPARE(panel.SoundButton()->sprite(), Off);
    }

    // The four-colour deck is off until the player turns it on, and the
    // table's cards follow the switch at once.
    void fourColourDeckIsOffByDefaultAndFlips()
    {
        MemoryPreferenceStore prefs;
        SettingsPanel panel(&prefs);
        panel.SetActive(true);
        QVERIFY(!panel.fourColourDeck());
        QCOMPARE(panel.FourColourDeckButton()->sprite(), Off);
        int changes = 0;
        // The lambda counts into a local variable by reference, which is fine because the signal
        // is raised only while this test runs.
        connect(&panel, &SettingsPanel::fourColourDeckChanged, &panel, [&changes] { ++changes; });
        panel.FourColourDeckButtonTap();
        QVERIFY(panel.fourColourDeck());
        QCOMPARE(prefs.values.value(PreferenceKeys::FourColourDeck).toInt(), 1);
        QCOMPARE(panel.FourColourDeckButton()->sprite(), On);
        // One tap raises the change signal once; a listener that redraws the cards depends on it.
        QCOMPARE(changes, 1);
        // Written past the panel, which takes no notice until it is closed and shown again.
        store(prefs, PreferenceKeys::FourColourDeck, 7); // anything but 1 is off
        panel.SetActive(false);
        panel.SetActive(true);
        QCOMPARE(panel.FourColourDeckButton()->sprite(), Off);
        panel.FourColourDeckButtonTap();
        // The 7 counted as off, so the tap turns the deck on and replaces it with a plain 1.
        QCOMPARE(prefs.values.value(PreferenceKeys::FourColourDeck).toInt(), 1);
    }

    // All-in at the table asks for a hold unless the player switches it off;
    // the bar reads the preference when all-in is pressed.
    void allInHoldIsOnByDefaultAndFlips()
    {
        MemoryPreferenceStore prefs;
        SettingsPanel panel(&prefs);
        panel.SetActive(true);
        QCOMPARE(switchImage(panel, "AllInHoldButton")->sprite(), On);
        QVERIFY(!prefs.values.contains(PreferenceKeys::AllInHold)); // showing writes nothing
        QVERIFY(QMetaObject::invokeMethod(&panel, "AllInHoldButtonTap"));
        QCOMPARE(prefs.values.value(PreferenceKeys::AllInHold).toInt(), 0);
        QCOMPARE(panel.AllInHoldButton()->sprite(), Off);
        // Closing and showing again makes the panel read the stored 0, which must win over the
        // default of on.
        panel.SetActive(false);
        panel.SetActive(true);
        QCOMPARE(panel.AllInHoldButton()->sprite(), Off);
        panel.AllInHoldButtonTap();
        QCOMPARE(prefs.values.value(PreferenceKeys::AllInHold).toInt(), 1);
        QCOMPARE(panel.AllInHoldButton()->sprite(), On);
    }

    // --- the text size -----------------------------------------------------------

    void cleanup() { ui::TextScale::instance()->setFactor(1.0); }

    // The stored size is read when the panel is made, so the first screen is
    // drawn at it; anything stored off the steps is the nearest step.
    void theStoredTextSizeIsAppliedAtOnce_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("size");
        QTest::newRow("never set") << QVariant() << 100;
        QTest::newRow("125") << QVariant(125) << 125;
        QTest::newRow("150") << QVariant(150) << 150;
        // The steps are 100, 125 and 150. 140 lies 10 from 150 and 15 from 125, so it becomes 150;
        // values beyond either end take the end step.
        QTest::newRow("between steps") << QVariant(140) << 150;
        QTest::newRow("too large") << QVariant(400) << 150;
        QTest::newRow("too small") << QVariant(-20) << 100;
        QTest::newRow("not a number") << QVariant(QStringLiteral("big")) << 100;
    }

    void theStoredTextSizeIsAppliedAtOnce()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, size);
        MemoryPreferenceStore prefs;
        store(prefs, PreferenceKeys::TextSize, stored);
        SettingsPanel panel(&prefs);
        QCOMPARE(panel.textSize(), size);
        // The panel is never shown here: the constructor alone must set the shared factor, for
        // instance 1.25 for a size of 125.
        QCOMPARE(ui::TextScale::instance()->factor(), size / 100.0);
        QCOMPARE(panel.txtTextSize()->text(), QStringLiteral("%1 %").arg(size));
        // At either end the button that would go further is disabled: at 100 only larger can be
        // pressed, at 150 only smaller, and at 125 both.
        QCOMPARE(panel.btnTextSmaller()->interactable(), size > 100);
        QCOMPARE(panel.btnTextLarger()->interactable(), size < 150);
    }

    void theButtonsStepTheSizeAndKeepIt()
    {
        MemoryPreferenceStore prefs;
        SettingsPanel panel(&prefs);
        panel.SetActive(true);
        // Attached after the panel is made, so a change of factor during construction is not
        // counted.
        QSignalSpy scaled(ui::TextScale::instance(), &ui::TextScale::factorChanged);
        // The third press comes when the size is already 150, the last step, and must leave both
        // the size and the stored value there.
        const QList<int> up{125, 150, 150};
        for (int expected : up) {
            panel.btnTextLarger()->click();
            QCOMPARE(panel.textSize(), expected);
            QCOMPARE(prefs.values.value(PreferenceKeys::TextSize).toInt(), expected);
        }
        QCOMPARE(ui::TextScale::instance()->factor(), 1.5);
        // Three presses but two signals: 100 to 125 and 125 to 150. The third changes nothing and
        // must not make the screens scale their text again.
        QCOMPARE(scaled.count(), 2);
        QVERIFY(!panel.btnTextLarger()->interactable());
        panel.btnTextSmaller()->click();
        QCOMPARE(panel.textSize(), 125);
        QCOMPARE(ui::TextScale::instance()->factor(), 1.25);
        // A new start reads it back.
        SettingsPanel again(&prefs);
        // The second panel gets 125 from the store, where the step down left it, and not from the
        // first panel.
        QCOMPARE(again.textSize(), 125);
    }

    void theScaleStaysInItsRange_data()
    {
        QTest::addColumn<double>("asked");
        QTest::addColumn<double>("factor");
        QTest::newRow("inside") << 1.25 << 1.25;
        QTest::newRow("above") << 3.0 << 1.5;
        QTest::newRow("below") << 0.2 << 1.0;
        // NaN compares false with every number, so a plain range check can let it through; the
        // scale has to fall back to 1.0 for it.
        QTest::newRow("not a number") << std::nan("") << 1.0;
    }

    void theScaleStaysInItsRange()
    {
        QFETCH(double, asked);
        QFETCH(double, factor);
        // Set directly on the scale without a panel, so the limits of 1.0 and 1.5 are kept by the
        // scale itself and do not rest on the panel's steps.
        ui::TextScale::instance()->setFactor(asked);
        QCOMPARE(ui::TextScale::instance()->factor(), factor);
    }
};

// Starts a QCoreApplication only, so the panel and its images have to work without a window. The
// moc file is included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestSettingsPanel)

#include "tst_settingspanel.moc"
