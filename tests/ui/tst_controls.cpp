// Controls: the shared event type, and each control's rules for player input
// versus sets from code.

#include <QSignalSpy>
#include <QTest>

#include <bit>
#include <cmath>
#include <limits>

#include "ui/Button.h"
#include "ui/Dropdown.h"
#include "ui/Event.h"
#include "ui/Image.h"
#include "ui/InputField.h"
#include "ui/ScrollView.h"
#include "ui/Slider.h"
#include "ui/Text.h"
#include "ui/Toggle.h"

// Two channels are watched. The onXxx events stand for the player's actions and are collected in
// lists such as seen; the Qt signals, counted with QSignalSpy, also report changes made from code.
// Methods named user... play the player's part, and plain setters play the code's.
class TestControls : public QObject {
    Q_OBJECT

private slots:
    void eventRunsListenersInOrder()
    {
        ui::Event<int> ev;
        QList<int> seen;
        ev.AddListener([&](int v) { seen << v; });
        const auto id = ev.AddListener([&](int v) { seen << v * 10; });
        ev.AddListener([&](int v) { seen << v * 100; });
        ev.Invoke(1);
        QCOMPARE(seen, (QList<int>{1, 10, 100}));
        // Removing the middle listener leaves the order of the others as it was.
        ev.RemoveListener(id);
        seen.clear();
        ev.Invoke(2);
        QCOMPARE(seen, (QList<int>{2, 200}));
        // An empty function is not registered: it gets id 0 and the count stays at 2.
        QCOMPARE(ev.AddListener({}), ui::Event<int>::ListenerId(0));
        QCOMPARE(ev.listenerCount(), 2);
    }

    // Covers a handler that swaps the whole listener list while the event is running, as a button
    // handler may do when it changes what the button is for.
    void eventListenerReplacingListenersWhileRunning()
    {
        ui::Event<> ev;
        QStringList seen;
        ev.AddListener([&] {
            seen << "first";
            // This also removes the listener that is running, which goes on to use its captures,
            // so the event has to keep the function alive until it returns.
            ev.RemoveAllListeners();
            ev.AddListener([&] { seen << "replacement"; });
        });
        ev.AddListener([&] { seen << "removed meanwhile"; });
        ev.Invoke();
        // The one removed during the run does not run; the new one waits.
        QCOMPARE(seen, QStringList{"first"});
        seen.clear();
        ev.Invoke();
        QCOMPARE(seen, QStringList{"replacement"});
    }

    // A click may end in the button being deleted, for example when a panel closes itself. The
    // event lives inside the button, so after each listener the run has to notice that its event
    // is gone and stop.
    void eventDestroyedByItsListener()
    {
        auto *button = new ui::Button("b");
        int after = 0;
        button->onClick.AddListener([&] { delete button; });
        button->onClick.AddListener([&] { ++after; });
        button->click(); // must not touch the deleted button
        QCOMPARE(after, 0);
    }

    // A click counts only if the button is both interactable and shown; runs is the expected count
    // for the listener as well as for the Qt signal.
    void buttonClick_data()
    {
        QTest::addColumn<bool>("interactable");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("runs");
        QTest::newRow("interactable and shown") << true << true << 1;
        QTest::newRow("not interactable") << false << true << 0;
        QTest::newRow("hidden") << true << false << 0;
        QTest::newRow("neither") << false << false << 0;
    }

    void buttonClick()
    {
        QFETCH(bool, interactable);
        QFETCH(bool, shown);
        QFETCH(int, runs);
        ui::Node panel("panel");
        auto *btn = new ui::Button("btnOK", &panel);
        btn->setInteractable(interactable);
        // Hides the parent and not the button, so the rows with shown set to false test that a
        // button inside a hidden panel takes no clicks.
        panel.SetActive(shown);
        int count = 0;
        btn->onClick.AddListener([&] { ++count; });
        QSignalSpy clicked(btn, &ui::Button::clicked);
        btn->click();
        QCOMPARE(count, runs);
        QCOMPARE(clicked.count(), runs);
    }

    void buttonListenerReplacement()
    {
        ui::Button btn("btnJoin");
        QStringList seen;
        btn.onClick.AddListener([&] { seen << "old"; });
        btn.onClick.RemoveAllListeners();
        btn.onClick.AddListener([&] { seen << "new"; });
        btn.click();
        QCOMPARE(seen, QStringList{"new"});
        QSignalSpy caption(&btn, &ui::Button::captionChanged);
        btn.setCaption("Join");
        btn.setCaption("Join");
        // Setting the same caption again sends no second signal.
        QCOMPARE(caption.count(), 1);
    }

    // Here end is the state afterwards and handler lists the values the listener received. An
    // empty list means the handler must stay silent, as for a set from code or a user set that
    // changes nothing.
    void toggleUserVersusCode_data()
    {
        QTest::addColumn<bool>("start");
        QTest::addColumn<bool>("byUser");
        QTest::addColumn<bool>("interactable");
        QTest::addColumn<bool>("target");
        QTest::addColumn<bool>("end");
        QTest::addColumn<QList<bool>>("handler");
        QTest::newRow("user turns on") << false << true << true << true << true << QList<bool>{true};
        QTest::newRow("user turns off") << true << true << true << false << false << QList<bool>{false};
        QTest::newRow("user sets the same value") << true << true << true << true << true << QList<bool>{};
        QTest::newRow("code turns on") << false << false << true << true << true << QList<bool>{};
        QTest::newRow("user, not interactable") << false << true << false << true << false << QList<bool>{};
    }

    void toggleUserVersusCode()
    {
        QFETCH(bool, start);
        QFETCH(bool, byUser);
        QFETCH(bool, interactable);
        QFETCH(bool, target);
        QFETCH(bool, end);
        QFETCH(QList<bool>, handler);
        ui::Toggle t("toggleSound");
        t.setIsOn(start);
        t.setInteractable(interactable);
        QList<bool> seen;
        // Added after the starting state is set, so only the change under test can reach the list.
        t.onValueChanged.AddListener([&](bool v) { seen << v; });
        QSignalSpy changed(&t, &ui::Toggle::isOnChanged);
        if (byUser)
            t.userSetIsOn(target);
        else
            t.setIsOn(target);
        QCOMPARE(t.isOn(), end);
        QCOMPARE(seen, handler);
        // The signal follows the state and not its cause: "code turns on" gives one signal with an
        // empty handler list.
        QCOMPARE(changed.count(), start != end ? 1 : 0);
    }

    void toggleUserToggleFlips()
    {
        ui::Toggle t("t");
        QList<bool> seen;
        t.onValueChanged.AddListener([&](bool v) { seen << v; });
        t.userToggle();
        t.userToggle();
        // A new toggle starts off, so the first flip reports true and the second false.
        QCOMPARE(seen, (QList<bool>{true, false}));
    }

    void sliderClamping_data()
    {
        QTest::addColumn<float>("minValue");
        QTest::addColumn<float>("maxValue");
        QTest::addColumn<float>("set");
        QTest::addColumn<float>("expected");
        QTest::newRow("inside") << 10.0f << 20.0f << 15.5f << 15.5f;
        QTest::newRow("below") << 10.0f << 20.0f << 3.0f << 10.0f;
        QTest::newRow("above") << 10.0f << 20.0f << 25.0f << 20.0f;
        QTest::newRow("single precision") << 0.0f << 1.0f << 0.1f << 0.1f;
        // Floats of this size are 8 apart, so 123456789 is stored as 123456792. The slider has to
        // keep exactly that value.
        QTest::newRow("big blinds in float") << 0.0f << 1e9f << 123456789.0f << 123456792.0f;
        QTest::newRow("empty range") << 5.0f << 5.0f << 7.0f << 5.0f;
        // With the bounds crossed, the minimum wins: 25 ends at 20 and not at 10.
        QTest::newRow("reversed range") << 20.0f << 10.0f << 25.0f << 20.0f;
        // The slider keeps the value it had, which is 0 here.
        QTest::newRow("not a number is ignored") << 0.0f << 1.0f << std::numeric_limits<float>::quiet_NaN() << 0.0f;
    }

    // Sends each value in twice, once from code and once as the player, and expects the same
    // clamped result from both.
    void sliderClamping()
    {
        QFETCH(float, minValue);
        QFETCH(float, maxValue);
        QFETCH(float, set);
        QFETCH(float, expected);
        ui::Slider s("sliderRaise");
        s.setMaxValue(maxValue);
        s.setMinValue(minValue);
        s.setValue(set);
        // Bit for bit: QCOMPARE on floats is fuzzy.
        QCOMPARE(std::bit_cast<quint32>(s.value()), std::bit_cast<quint32>(expected));
        // The same through the player's path, handed in as QML's double.
        ui::Slider u("u");
        u.setMaxValue(maxValue);
        u.setMinValue(minValue);
        // Widening a float to a double is exact, so narrowing it again inside the slider has to
        // give back the same bits.
        u.userSetValue(double(set));
        QCOMPARE(std::bit_cast<quint32>(u.value()), std::bit_cast<quint32>(expected));
    }

    // Moving a bound pulls the value along: a maximum of 50 takes 80 down to 50, and a minimum of
    // 40 lifts 30 to 40.
    void sliderBoundsReclamp()
    {
        ui::Slider s("s");
        s.setMaxValue(100.0f);
        s.setValue(80.0f);
        QSignalSpy changed(&s, &ui::Slider::valueChanged);
        int handler = 0;
        s.onValueChanged.AddListener([&](float) { ++handler; });
        s.setMaxValue(50.0f);
        QCOMPARE(s.value(), 50.0f);
        s.setValue(30.0f);
        s.setMinValue(40.0f);
        QCOMPARE(s.value(), 40.0f);
        // The three changes are 80 to 50, 50 to 30 and 30 to 40; the first set to 80 came before
        // the spy.
        QCOMPARE(changed.count(), 3);
        QCOMPARE(handler, 0); // bounds are set from code
    }

    void sliderUserChange()
    {
        ui::Slider s("s");
        s.setMaxValue(200.0f);
        s.setMinValue(20.0f);
        QList<float> seen;
        s.onValueChanged.AddListener([&](float v) { seen << v; });
        s.userSetValue(50.0);
        s.userSetValue(50.0);       // no change, no handler
        s.userSetValue(1000.0);     // clamped
        // Half of the range from 20 to 200 is 20 + 0.5 * 180 = 110.
        s.userSetNormalizedValue(0.5);
        s.setValue(30.0f);          // code: no handler
        QCOMPARE(seen, (QList<float>{50.0f, 200.0f, 110.0f}));
        QCOMPARE(s.normalizedValue(), (30.0 - 20.0) / 180.0);
        s.setInteractable(false);
        // With the control switched off, the player's set changes nothing and calls no handler.
        s.userSetValue(40.0);
        QCOMPARE(s.value(), 30.0f);
        QCOMPARE(seen.size(), 3);
    }

    void inputField()
    {
        ui::InputField f("inputUserName");
        QStringList changes, ends;
        f.onValueChanged.AddListener([&](const QString &t) { changes << t; });
        f.onEndEdit.AddListener([&](const QString &t) { ends << t; });
        f.setText("from code");
        QVERIFY(changes.isEmpty());
        f.userEdit("ab");
        // The same text again is no change, so the list below has "ab" only once.
        f.userEdit("ab");
        f.userEdit("abc");
        f.userEndEdit();
        QCOMPARE(changes, (QStringList{"ab", "abc"}));
        QCOMPARE(ends, QStringList{"abc"});

        // A new limit also applies to text already there: "abc" is cut to "ab" at once.
        f.setCharacterLimit(2);
        QCOMPARE(f.text(), QStringLiteral("ab"));
        f.userEdit("xyz");
        QCOMPARE(f.text(), QStringLiteral("xy"));

        f.setInteractable(false);
        f.userEdit("nope");
        // A field that is not interactable reports no end of editing either, so ends keeps its
        // single entry.
        f.userEndEdit();
        QCOMPARE(f.text(), QStringLiteral("xy"));
        QCOMPARE(ends.size(), 1);
    }

    // An index outside the list moves to the nearest valid one: 7 becomes 2 and -1 becomes 0 with
    // three options. With no options the value is 0 and the caption is empty.
    void dropdown_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("caption");
        QTest::newRow("inside") << QStringList{"2", "6", "9"} << 1 << 1 << "6";
        QTest::newRow("beyond the end") << QStringList{"2", "6", "9"} << 7 << 2 << "9";
        QTest::newRow("negative") << QStringList{"2", "6", "9"} << -1 << 0 << "2";
        QTest::newRow("no options") << QStringList{} << 3 << 0 << "";
    }

    void dropdown()
    {
        QFETCH(QStringList, options);
        QFETCH(int, set);
        QFETCH(int, value);
        QFETCH(QString, caption);
        ui::Dropdown d("dropdownPlayers");
        d.setOptions(options);
        d.setValue(set);
        QCOMPARE(d.value(), value);
        QCOMPARE(d.captionText(), caption);
    }

    void dropdownUserChoiceAndShrinkingOptions()
    {
        ui::Dropdown d("d");
        d.setOptions({"a", "b", "c"});
        QList<int> seen;
        d.onValueChanged.AddListener([&](int v) { seen << v; });
        // Only this call reaches the handler: the second picks the same entry, and the set to 0
        // comes from code.
        d.userSelect(2);
        d.userSelect(2);
        d.setValue(0);
        QCOMPARE(seen, QList<int>{2});
        // Puts the choice on the last entry, so that the shorter list below leaves it out of
        // range.
        d.setValue(2);
        QSignalSpy caption(&d, &ui::Dropdown::valueChanged);
        d.setOptions({"x"});
        QCOMPARE(d.value(), 0);
        QCOMPARE(d.captionText(), QStringLiteral("x"));
        // At least one signal is needed for the caption to refresh; the exact number is left open.
        QVERIFY(caption.count() >= 1);
        // Appends to the list, whereas setOptions() replaces it.
        d.AddOptions({"y"});
        QCOMPARE(d.options(), (QStringList{"x", "y"}));
    }

    void scrollView()
    {
        ui::ScrollView v("scrollView");
        QCOMPARE(v.verticalNormalizedPosition(), 1.0); // starts at the top
        v.setVerticalNormalizedPosition(0.0);          // the bottom
        QCOMPARE(v.verticalNormalizedPosition(), 0.0);
        // Positions are held between 0 and 1 on both axes.
        v.setVerticalNormalizedPosition(4.0);
        QCOMPARE(v.verticalNormalizedPosition(), 1.0);
        v.setHorizontalNormalizedPosition(-1.0);
        QCOMPARE(v.horizontalNormalizedPosition(), 0.0);
        QList<QPointF> seen;
        v.onValueChanged.AddListener([&](QPointF p) { seen << p; });
        // A set from code, so it does not appear in seen.
        v.setVerticalNormalizedPosition(0.5);
        v.userScroll(0.25, 0.75);
        // The axes are handled separately: the horizontal value that is not a number is ignored
        // and 0.25 stays, while the vertical one moves to 0.5.
        v.userScroll(std::nan(""), 0.5);
        QCOMPARE(seen, (QList<QPointF>{{0.25, 0.75}, {0.25, 0.5}}));
    }

    // Lengths are in UTF-16 units. A cut text ends in an ellipsis, which counts towards the bound,
    // so one unit over the bound keeps max - 1 units of the original.
    void textLengthIsBounded_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<qsizetype>("length");
        QTest::addColumn<bool>("cut");
        const qsizetype max = ui::Text::MaxLength;
        QTest::newRow("short") << QStringLiteral("Hand #19") << qsizetype(8) << false;
        QTest::newRow("at the bound") << QString(max, u'x') << max << false;
        QTest::newRow("one over") << QString(max + 1, u'x') << max << true;
        QTest::newRow("100 kB") << QString(100 * 1024, u'x') << max << true;
        // A pair of surrogates straddling the cut is dropped whole.
        QString pairs;
        while (pairs.size() < max + 10)
            pairs += QString::fromUtf8("\xF0\x9F\x83\x81"); // one playing card, two UTF-16 units
        // This holds for an even bound. With a bound of 10, the ellipsis leaves room for 9 units,
        // only four whole pairs fit into those, and 8 + 1 gives 9, one below the bound.
        QTest::newRow("surrogate pairs") << pairs << max - 1 << true;
    }

    void textLengthIsBounded()
    {
        QFETCH(QString, given);
        QFETCH(qsizetype, length);
        QFETCH(bool, cut);
        ui::Text text(QStringLiteral("label"), nullptr);
        text.setText(given);
        QCOMPARE(text.text().size(), length);
        QCOMPARE(text.text().endsWith(QChar(0x2026)), cut);
        if (cut) {
            // Without the ellipsis, the rest has to be an untouched start of the given text and
            // must not end in half a pair.
            const QString kept = text.text().chopped(1);
            QVERIFY(given.startsWith(kept));
            QVERIFY(!kept.back().isHighSurrogate());
        }
    }

    void boundedTexts_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<int>("max");
        QTest::addColumn<QString>("bounded");
        QTest::newRow("short enough") << "LuckyLuke" << 64 << "LuckyLuke";
        QTest::newRow("at the bound") << "abcd" << 4 << "abcd";
        QTest::newRow("cut") << "abcdef" << 4 << QStringLiteral("abc") + QChar(0x2026);
        // The text before "xyz" is four units long. Three fit beside the ellipsis, and the third
        // would be the first half of the pair, so it goes too and "ab" remains.
        QTest::newRow("a pair at the cut") << QString::fromUtf8("ab\xF0\x9F\x83\x81" "xyz") << 4
                                           << QStringLiteral("ab") + QChar(0x2026);
        // A bound of 1 leaves no room for any of the text.
        QTest::newRow("room for the ellipsis only") << "abcdef" << 1 << QString(QChar(0x2026));
    }
    // Checks the same cutting rule as above with a bound chosen by the caller and without a Text
    // object.
    void boundedTexts()
    {
        QFETCH(QString, given);
        QFETCH(int, max);
        QFETCH(QString, bounded);
        QCOMPARE(ui::Text::Bounded(given, max), bounded);
    }

    void imageAndText()
    {
        ui::Image img("imgTimer");
        QCOMPARE(img.fillAmount(), 1.0f);
        img.setFillAmount(0.25f);
        QCOMPARE(img.fillAmount(), 0.25f);
        img.setFillAmount(-3.0f);
        QCOMPARE(img.fillAmount(), 0.0f);
        img.setFillAmount(7.0f);
        QCOMPARE(img.fillAmount(), 1.0f);
        // Something that is not a number empties the image here, unlike the slider, which ignores
        // it.
        img.setFillAmount(std::nanf(""));
        QCOMPARE(img.fillAmount(), 0.0f);
        QSignalSpy sprite(&img, &ui::Image::spriteChanged);
        img.setSprite("cards/AS");
        img.setSprite("cards/AS");
        QCOMPARE(sprite.count(), 1);

        ui::Text txt("txtTitle");
        // Until a colour is set the label holds an invalid QColor, so "no colour chosen" can be
        // told apart from black.
        QVERIFY(!txt.color().isValid());
        QSignalSpy text(&txt, &ui::Text::textChanged);
        txt.setText("Lobby");
        txt.setText("Lobby");
        QCOMPARE(text.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestControls)
#include "tst_controls.moc"
