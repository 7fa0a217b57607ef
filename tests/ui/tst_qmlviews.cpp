// Every view of the Holdem.Ui module loads on the offscreen platform, bound
// to a model of its type, without a single QML warning; and the views follow
// their models and hand player input back to them.

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlListReference>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <functional>
#include <memory>

#include "support/QmlWarnings.h"
#include "support/ViewTest.h"

#include "timing/VirtualScheduler.h"
#include "ui/Button.h"
#include "ui/Dropdown.h"
#include "ui/Image.h"
#include "ui/InputField.h"
#include "ui/Motion.h"
#include "ui/ScrollView.h"
#include "ui/Slider.h"
#include "ui/Text.h"
#include "ui/Toggle.h"


// Loads QML views one at a time against model objects and checks the traffic both ways: a setter
// on the model must show in the item, and a signal emitted on the inner control must reach the
// model. ViewTest supplies the engine and the window, which startViews and stopViews bracket for
// the whole run. Each test gets its item from load, usually reaches the real control through
// control(), and keeps the item in a unique_ptr declared after the model, so the view goes before
// the model it is bound to. Warnings are checked after each test, not inside it.
class TestQmlViews : public QObject, public ViewTest {
    Q_OBJECT

private:

    // Creates the view with its model under the window's content item.
    QQuickItem *load(const QString &view, QObject *model)
    {
        // The component is only needed to create the object; the item returned lives on after it.
        // A null result means failure, with the reasons appended to QmlWarnings::list() so that a
        // caller can print them.
        QQmlComponent component(engine_.get(), QUrl(QStringLiteral("qrc:/Holdem/Ui/%1.qml").arg(view)));
        if (component.isError()) {
            for (const QQmlError &e : component.errors())
                QmlWarnings::list().append(e.toString());
            return nullptr;
        }
        // The model goes in as an initial property, so bindings that read it find it already set
        // on their first evaluation. Assigning it after creation would let them run once against
        // nothing.
        QObject *obj = component.createWithInitialProperties({{"model", QVariant::fromValue(model)}});
        auto *item = qobject_cast<QQuickItem *>(obj);
        // Null covers two cases: creation failed, or the root object is no QQuickItem. In the
        // second obj is a live object that has to be deleted here; in the first the delete does
        // nothing.
        if (!item) {
            for (const QQmlError &e : component.errors())
                QmlWarnings::list().append(e.toString());
            delete obj;
            return nullptr;
        }
        // This sets the visual parent only and hands over no ownership. The caller must delete the
        // item.
        item->setParentItem(window_->contentItem());
        QCoreApplication::processEvents();
        return item;
    }

    static QObject *control(QQuickItem *view)
    {
        // Searches the whole object tree below the view by objectName, so a view under test has to
        // name its inner control "control". Gives null when there is none.
        return view->findChild<QObject *>(QStringLiteral("control"));
    }

private slots:
    void initTestCase()
    {
        startViews(QSize(720, 1280));
    }

    void cleanup()
    {
        // Qt Test runs this after each test function and each data row, so a warning is reported
        // against the row that has just run.
        QCOMPARE(takeWarnings(), QStringList());
    }

    void cleanupTestCase()
    {
        stopViews();
    }

    void everyViewLoads_data()
    {
        QTest::addColumn<QString>("view");
        // QFETCH must ask for exactly this type. The rows therefore wrap their lambdas in Make, an
        // alias of it; a bare lambda would be a value of another type.
        QTest::addColumn<std::function<ui::Node *(ui::Node *)>>("make");
        using Make = std::function<ui::Node *(ui::Node *)>;
        QTest::newRow("PanelView") << "PanelView" << Make([](ui::Node *p) { return new ui::Node("panel", p); });
        QTest::newRow("TextView") << "TextView" << Make([](ui::Node *p) { return new ui::Text("txt", p); });
        QTest::newRow("ImageView") << "ImageView" << Make([](ui::Node *p) { return new ui::Image("img", p); });
        QTest::newRow("ButtonView") << "ButtonView" << Make([](ui::Node *p) { return new ui::Button("btn", p); });
        QTest::newRow("ToggleView") << "ToggleView" << Make([](ui::Node *p) { return new ui::Toggle("tgl", p); });
        QTest::newRow("SliderView") << "SliderView" << Make([](ui::Node *p) { return new ui::Slider("sld", p); });
        QTest::newRow("InputFieldView") << "InputFieldView"
                                        << Make([](ui::Node *p) { return new ui::InputField("in", p); });
        QTest::newRow("DropdownView") << "DropdownView"
                                      << Make([](ui::Node *p) { return new ui::Dropdown("dd", p); });
        QTest::newRow("ScrollArea") << "ScrollArea" << Make([](ui::Node *p) { return new ui::ScrollView("sv", p); });
    }

    void everyViewLoads()
    {
        QFETCH(QString, view);
        QFETCH(std::function<ui::Node *(ui::Node *)>, make);
        // Root owns the model and the sibling, and is declared before the item so that it is
        // destroyed after it.
        ui::Node root("root");
        ui::Node *model = make(&root);
        // Gives the model somewhere to move: with two children it starts at index 0 and
        // SetAsLastSibling takes it to 1, which the z checks below rely on.
        new ui::Node("sibling", &root);
        std::unique_ptr<QQuickItem> item(load(view, model));
        QVERIFY2(item, qPrintable(QmlWarnings::list().join(u'\n')));
        // The loaded item has made itself known to its model; the last check of this test shows
        // that the link is cleared again when the item dies.
        QCOMPARE(model->viewItem(), item.get());
        // The common bindings: shown, opacity, scale, stacking.
        QVERIFY(item->isVisible());
        // The parent is switched off, not the model itself, so this proves that the view follows
        // the state of the whole hierarchy.
        root.SetActive(false);
        QVERIFY(!item->isVisible());
        root.SetActive(true);
        model->setOpacity(0.25);
        model->setScale(1.5);
        QCOMPARE(item->opacity(), 0.25);
        QCOMPARE(item->scale(), 1.5);
        QCOMPARE(item->z(), 0.0);
        model->SetAsLastSibling();
        QCOMPARE(item->z(), 1.0);
        // Of the three angles only z, 15, turns up as the item's rotation; the 90 about y must not
        // leak into it.
        model->setRotation(QVector3D(0, 90, 15));
        QCOMPARE(item->rotation(), 15.0);
        item.reset();
        QCOMPARE(model->viewItem(), nullptr);
    }

    void buttonViewHandsTapsToTheModel()
    {
        ui::Button btn("btnOK");
        btn.setCaption("OK");
        int clicks = 0;
        btn.onClick.AddListener([&] { ++clicks; });
        std::unique_ptr<QQuickItem> item(load("ButtonView", &btn));
        QVERIFY(item);
        QObject *button = control(item.get());
        QVERIFY(button);
        QCOMPARE(button->property("text").toString(), QStringLiteral("OK"));
        QVERIFY(button->property("enabled").toBool());
        // Emits the control's signal directly, so no mouse event or shown window is needed.
        QMetaObject::invokeMethod(button, "clicked");
        QCOMPARE(clicks, 1);
        btn.setInteractable(false);
        QVERIFY(!button->property("enabled").toBool());
        QVERIFY(item->implicitHeight() >= 48); // a thumb-sized target
    }

    void toggleViewShowsTheModelValue()
    {
        ui::Toggle t("toggleSound");
        QList<bool> seen;
        t.onValueChanged.AddListener([&](bool v) { seen << v; });
        std::unique_ptr<QQuickItem> item(load("ToggleView", &t));
        QVERIFY(item);
        QObject *sw = control(item.get());
        t.setIsOn(true);
        QVERIFY(sw->property("checked").toBool());
        // A refused flip springs back to the model's value.
        t.setInteractable(false);
        // Imitates a player's flip: the control changes its own state first and then signals it.
        // The model, not interactable now, keeps true, and the view has to put the switch back.
        sw->setProperty("checked", false);
        QMetaObject::invokeMethod(sw, "toggled");
        QVERIFY(t.isOn());
        QVERIFY(sw->property("checked").toBool());
        t.setInteractable(true);
        sw->setProperty("checked", false);
        QMetaObject::invokeMethod(sw, "toggled");
        QVERIFY(!t.isOn());
        // One entry only: neither setIsOn(true) from code nor the refused flip told the listeners,
        // just the accepted flip to false.
        QCOMPARE(seen, QList<bool>{false});
    }

    void sliderViewFollowsTheClampedValue()
    {
        ui::Slider s("sliderRaise");
        s.setMaxValue(100.0f);
        s.setMinValue(10.0f);
        std::unique_ptr<QQuickItem> item(load("SliderView", &s));
        QVERIFY(item);
        QObject *slider = control(item.get());
        QCOMPARE(slider->property("from").toDouble(), 10.0);
        QCOMPARE(slider->property("to").toDouble(), 100.0);
        slider->setProperty("value", 55.0);
        QMetaObject::invokeMethod(slider, "moved");
        QCOMPARE(s.value(), 55.0f);
        // Checked after the player's move to 55 on purpose: the control writing its own value must
        // not cut it off from later changes of the model.
        s.setValue(20.0f);
        QCOMPARE(slider->property("value").toDouble(), 20.0);
    }

    void inputFieldViewMasksPasswords()
    {
        ui::InputField f("inputPassword");
        QStringList ends;
        f.onEndEdit.AddListener([&](const QString &t) { ends << t; });
        std::unique_ptr<QQuickItem> item(load("InputFieldView", &f));
        QVERIFY(item);
        QObject *field = control(item.get());
        QCOMPARE(field->property("echoMode").toInt(), 0); // Normal
        f.setPassword(true);
        QCOMPARE(field->property("echoMode").toInt(), 2); // Password
        // Setting the text from code does not emit textEdited, which Qt keeps for edits by the
        // user, so the test emits it itself.
        field->setProperty("text", "typed");
        QMetaObject::invokeMethod(field, "textEdited");
        QCOMPARE(f.text(), QStringLiteral("typed"));
        QMetaObject::invokeMethod(field, "editingFinished");
        QCOMPARE(ends, QStringList{"typed"});
        f.setText("from code");
        QCOMPARE(field->property("text").toString(), QStringLiteral("from code"));
    }

    // A field under a screen that covers it neither takes keys nor keeps a
    // blinking cursor (which would draw a frame twice a second for nothing).
    void hiddenInputFieldViewGivesUpTheKeyboard()
    {
        ui::InputField f("inputUsername");
        std::unique_ptr<QQuickItem> item(load("InputFieldView", &f));
        QVERIFY(item);
        // Focus calls belong to QQuickItem, hence the cast from the plain QObject that control()
        // returns.
        auto *field = qobject_cast<QQuickItem *>(control(item.get()));
        QVERIFY(field);
        window_->show();
        window_->requestActivate();
        field->forceActiveFocus();
        // Without this check the ones after hiding would prove nothing, since a field that never
        // had focus would pass them too.
        QVERIFY(field->hasActiveFocus());
        item->setVisible(false);
        QVERIFY(!field->hasActiveFocus());
        QVERIFY(!field->property("cursorVisible").toBool());
        // Shown again, it stays unfocused until the player taps it.
        item->setVisible(true);
        QVERIFY(!field->hasActiveFocus());
    }

    void dropdownViewShowsOptionsAndCaption()
    {
        ui::Dropdown d("dropdownSeats");
        d.setOptions({"2", "6", "9"});
        std::unique_ptr<QQuickItem> item(load("DropdownView", &d));
        QVERIFY(item);
        QObject *combo = control(item.get());
        QCOMPARE(combo->property("count").toInt(), 3);
        // The argument is an index, not an option's text: 2 picks the third option, "9", although
        // "2" is an option as well. Emitting the signal does not move the combo's own index, so
        // the caption has to come from what the view does with it.
        QMetaObject::invokeMethod(combo, "activated", Q_ARG(int, 2));
        QCOMPARE(d.value(), 2);
        QCOMPARE(combo->property("displayText").toString(), QStringLiteral("9"));
    }

    void flightOfAMotionRuns()
    {
        timing::VirtualScheduler sched;
        ui::Node table("table");
        auto *dealer = new ui::Node("dealer", &table);
        auto *seat = new ui::Node("seat", &table);
        auto *card = new ui::Node("card", &table);
        std::unique_ptr<QQuickItem> a(load("PanelView", dealer));
        std::unique_ptr<QQuickItem> b(load("PanelView", seat));
        std::unique_ptr<QQuickItem> c(load("PanelView", card));
        QVERIFY(a && b && c);
        // The views share one parent and the card stays at x 0, so the dealer's offset from the
        // card is -100 - 0 = -100.
        a->setX(-100);
        b->setX(400);
        QQmlListReference transforms(c.get(), "transform");
        // Guards the fixed index below: a transform added to or removed from the view would make
        // at(2) a different one.
        QCOMPARE(transforms.count(), 3);
        QObject *flight = transforms.at(2); // the view's translation of the flight
        ui::Motion m(card, dealer, seat, 0.5);
        QVERIFY(m.start());
        QCoreApplication::processEvents();
        // The flight starts where the dealer is drawn, relative to the card.
        QCOMPARE(flight->property("x").toDouble(), -100.0);
        // Well past the motion's 0.5, so it has ended. The translation is then 0 and not the
        // seat's 400.
        sched.advance(1);
        QVERIFY(m.isFinished());
        QCOMPARE(flight->property("x").toDouble(), 0.0); // back to the card's own place
    }
};

HOLDEM_TEST_MAIN(argc, argv)
{
    // Must come before the application object, whose constructor picks the platform plugin. The
    // graphics API likewise has to be chosen before the first QQuickWindow is made.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    TestQmlViews test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qmlviews.moc"
