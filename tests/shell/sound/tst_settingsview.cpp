// The settings view loads on the offscreen platform without a single QML
// warning, draws each switch from its image's sprite key, and hands the
// player's taps to the panel. With HOLDEM_SCREENSHOT_DIR set it also saves
// what it drew (settings_view.png) for a look by eye. A view that loads on
// first use (LazyView) follows a setting changed after it was loaded.

#include <algorithm>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <QPointer>

#include <functional>
#include <memory>

#include "support/QmlWarnings.h"
#include "support/ViewTest.h"

#include "MemoryPreferenceStore.h"
#include "SettingsPanel.h"


// Builds QML views on one engine and window shared by the whole run, changes their state through
// properties and emitted signals, and checks items, stored preferences and drawn pixels. The views
// are started before the first test and stopped after the last, and the check after each test
// turns a collected QML warning into a failure. The tests of the settings screen wire a preference
// store to a panel and the panel to a view from load(), so a tap travels from row to panel to
// store and comes back as the switch's new state.
class TestSettingsView : public QObject, public ViewTest {
    Q_OBJECT

private:

    // Returns null when the view cannot be built, with the reasons added to the warning list. The
    // caller owns the item: a parent item is only its place in the scene, not its owner, so the
    // panel must outlive the returned pointer.
    std::unique_ptr<QQuickItem> load(SettingsPanel *panel)
    {
        QQmlComponent component(engine_.get(), QUrl(QStringLiteral("qrc:/Holdem/qml/shell/SettingsView.qml")));
        for (const QQmlError &e : component.errors())
            QmlWarnings::list().append(e.toString());
        if (component.isError())
            return nullptr;
        // The panel is set while the object is being created, so bindings that read it do not
        // first run without one.
        QObject *obj = component.createWithInitialProperties({{"panel", QVariant::fromValue(panel)}});
        auto *item = qobject_cast<QQuickItem *>(obj);
        // The cast gives null both when creation failed and when the root is no visual item; in
        // the second case obj still exists and has to be deleted here.
        if (!item) {
            for (const QQmlError &e : component.errors())
                QmlWarnings::list().append(e.toString());
            delete obj;
            return nullptr;
        }
        item->setParentItem(window_->contentItem());
        item->setSize(QSizeF(1280, 720));
        QCoreApplication::processEvents();
        return std::unique_ptr<QQuickItem>(item);
    }

private slots:
    void initTestCase()
    {
        startViews(QSize(1280, 720), QColor("#0a3d26"));
    }

    void cleanup()
    {
        QCOMPARE(takeWarnings(), QStringList());
    }

    void cleanupTestCase()
    {
        stopViews();
    }

    // The deck starts false in each row. The second row turns it on before the view exists, so it
    // tests the initial value; the third clears wanted after the load, so a hidden view has to
    // keep following too.
    void lazyViewFollowsItsProperties_data()
    {
        QTest::addColumn<bool>("changeBeforeLoad");
        QTest::addColumn<bool>("hideAfterLoad");
        QTest::newRow("changed after the load") << false << false;
        QTest::newRow("changed before the load") << true << false;
        QTest::newRow("changed while no longer wanted") << false << true;
    }

    // The four-colour deck switched while a lazily loaded view exists: the
    // view shows the new setting, without being built again.
    void lazyViewFollowsItsProperties()
    {
        QFETCH(bool, changeBeforeLoad);
        QFETCH(bool, hideAfterLoad);
        QQmlComponent component(engine_.get());
        // The host.qml address only serves as the base for Qt.resolvedUrl, which finds the fixture
        // in the qml folder beside it. Inside LazyView a bare "wanted" would mean its own property
        // and bind it to itself, hence parent.wanted.
        component.setData(QByteArrayLiteral(
            "import QtQuick\n"
            "import Holdem\n"
            "Item {\n"
            "    property bool deck: false\n"
            "    property bool wanted: false\n"
            "    property alias loader: lazy\n"
            "    LazyView {\n"
            "        id: lazy\n"
            "        view: Qt.resolvedUrl(\"qml/LazyViewFixture.qml\")\n"
            "        viewProperties: ({ fourColour: deck, label: \"hand history\" })\n"
            "        wanted: parent.wanted\n"
            "    }\n"
            "}\n"),
            QUrl::fromLocalFile(QStringLiteral(HOLDEM_TEST_DATA_DIR "/host.qml")));
        std::unique_ptr<QObject> host(component.create());
        QVERIFY2(host, qPrintable(component.errorString()));
        auto *loader = qvariant_cast<QObject *>(host->property("loader"));
        QVERIFY(loader);
        QVERIFY(!qvariant_cast<QObject *>(loader->property("item"))); // not wanted yet: nothing built

        if (changeBeforeLoad)
            host->setProperty("deck", true);
        host->setProperty("wanted", true);
        // Read with no event processing in between, so the view has to be built by the time
        // setProperty returns. The QPointer turns null if that view is ever deleted.
        QPointer<QObject> view = qvariant_cast<QObject *>(loader->property("item"));
        QVERIFY(view);
        QCOMPARE(view->property("label").toString(), QStringLiteral("hand history"));
        QCOMPARE(view->property("fourColour").toBool(), changeBeforeLoad);

        if (hideAfterLoad)
            host->setProperty("wanted", false);
        // The deck is flipped and flipped back, false to true to false in the first and third rows
        // and true to false to true in the second, so a link that works for one change only is
        // caught.
        host->setProperty("deck", !changeBeforeLoad);
        QCOMPARE(view->property("fourColour").toBool(), !changeBeforeLoad);
        host->setProperty("deck", changeBeforeLoad);
        QCOMPARE(view->property("fourColour").toBool(), changeBeforeLoad);
        // The same view throughout: it is kept, not built again.
        QCOMPARE(qvariant_cast<QObject *>(loader->property("item")), view.data());
        QCOMPARE(view->property("label").toString(), QStringLiteral("hand history"));
    }

    void viewFollowsThePanel()
    {
        MemoryPreferenceStore prefs;
        prefs.setInt(PreferenceKeys::Sound, 1);
        prefs.setInt(PreferenceKeys::Vibration, 0);
        prefs.setInt(PreferenceKeys::PushNotification, 1);
        // Declared after the store and before the view: destruction runs in reverse, so the view
        // goes while its panel still exists, and the panel while its store does.
        SettingsPanel panel(&prefs);
        std::unique_ptr<QQuickItem> view = load(&panel);
        QVERIFY2(view, qPrintable(QmlWarnings::list().join(u'\n')));
        QVERIFY(!view->isVisible()); // closed screen, nothing drawn
        panel.SetActive(true);
        QVERIFY(view->isVisible());

        QQuickItem *sound = QmlWarnings::findItem(view.get(), "SoundSwitch");
        QQuickItem *vibration = QmlWarnings::findItem(view.get(), "VibrationSwitch");
        QQuickItem *push = QmlWarnings::findItem(view.get(), "PushNotificationSwitch");
        QVERIFY(sound && vibration && push);
        QCOMPARE(sound->property("on").toBool(), true);
        QCOMPARE(vibration->property("on").toBool(), false);
        QCOMPARE(push->property("on").toBool(), true);
        // The panel's button must refer to the very item the view created, not merely to one in
        // the same state.
        QCOMPARE(panel.SoundButton()->viewItem(), sound);
        // Thumb-sized: the rows and switches are big targets.
        QVERIFY(sound->height() >= 56);
        QQuickItem *row = QmlWarnings::findItem(view.get(), "VibrationRow");
        QVERIFY(row);
        QVERIFY(row->height() >= 56);

        // A tap on a row goes to the panel; the switch follows the new key.
        QVERIFY(QMetaObject::invokeMethod(row, "clicked"));
        QCOMPARE(prefs.getInt(PreferenceKeys::Vibration), 1);
        QCOMPARE(vibration->property("on").toBool(), true);
        QVERIFY(QMetaObject::invokeMethod(QmlWarnings::findItem(view.get(), "SoundRow"), "clicked"));
        QCOMPARE(prefs.getInt(PreferenceKeys::Sound), 0);
        QCOMPARE(sound->property("on").toBool(), false);
        QVERIFY(QMetaObject::invokeMethod(QmlWarnings::findItem(view.get(), "PushNotificationRow"), "clicked"));
        QCOMPARE(prefs.getInt(PreferenceKeys::PushNotification), 0);
        QCOMPARE(push->property("on").toBool(), false);

        // The close button closes the screen.
        QQuickItem *close = QmlWarnings::findItem(view.get(), "closeButton");
        QVERIFY(close);
        QObject *button = close->findChild<QObject *>(QStringLiteral("control"));
        QVERIFY(button);
        QVERIFY(QMetaObject::invokeMethod(button, "clicked"));
        QVERIFY(!panel.activeSelf());
        QVERIFY(!view->isVisible());
    }

    // Every row lies inside the card, below its title: at once, or after the
    // rows are scrolled to it.
    void rowsStayInsideTheCard()
    {
        MemoryPreferenceStore prefs;
        SettingsPanel panel(&prefs);
        // Activated before the load because the search below skips invisible rows.
        panel.SetActive(true);
        std::unique_ptr<QQuickItem> view = load(&panel);
        QVERIFY(view);
        // Layouts place their items when a frame is prepared, so positions read before this could
        // be out of date.
        window_->grabWindow(); // laid out
        QQuickItem *header = QmlWarnings::findItem(view.get(), "closeButton")->parentItem();
        QQuickItem *card = header->parentItem();
        const QRectF cardRect = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
        const double headerBottom = header->mapToScene(QPointF(0, header->height())).y();
        QList<QQuickItem *> rows;
        // A std::function, captured by reference, lets the lambda call itself. It walks the visual
        // children, which need not match the QObject children.
        const std::function<void(QQuickItem *)> collect = [&rows, &collect](QQuickItem *item) {
            if (item->objectName().endsWith(u"Row") && item->isVisible())
                rows.append(item);
            for (QQuickItem *child : item->childItems())
                collect(child);
        };
        collect(view.get());
        std::sort(rows.begin(), rows.end(), [](QQuickItem *a, QQuickItem *b) { return a->y() < b->y(); });
        // Keeps the loop below from passing on an empty or short list.
        QVERIFY(rows.size() >= 4);
        for (QQuickItem *row : rows) {
            // The rows' scrolling area, when there is one, is moved to show the row.
            for (QQuickItem *up = row->parentItem(); up; up = up->parentItem())
                if (up->property("contentY").isValid()) {
                    // Measured inside the scrolled content, so the value does not depend on the
                    // current scroll position.
                    const double top = row->mapToItem(up->property("contentItem").value<QQuickItem *>(), QPointF()).y();
                    // The furthest scroll position, or 0 when the content is shorter than its
                    // area.
                    const double most = std::max(0.0, up->property("contentHeight").toDouble() - up->height());
                    // Brings the row's bottom edge to the bottom of the area. With a row at 300,
                    // 64 high, in an area of 250 over content of 500, this gives 114; a row at 0
                    // gives -186, clamped to 0.
                    up->setProperty("contentY", std::clamp(top + row->height() - up->height(), 0.0, most));
                    break;
                }
            const QRectF r = row->mapRectToScene(QRectF(0, 0, row->width(), row->height()));
            QVERIFY2(r.top() >= headerBottom, qPrintable(row->objectName() + QStringLiteral(" covers the title")));
            QVERIFY2(r.bottom() <= cardRect.bottom(), qPrintable(row->objectName() + QStringLiteral(" hangs out of the card")));
            QVERIFY2(r.left() >= cardRect.left() && r.right() <= cardRect.right(), qPrintable(row->objectName()));
        }
    }

    void drawsTheScreen()
    {
        MemoryPreferenceStore prefs;
        prefs.setInt(PreferenceKeys::Sound, 1);
        prefs.setInt(PreferenceKeys::Vibration, 0);
        prefs.setInt(PreferenceKeys::PushNotification, 1);
        SettingsPanel panel(&prefs);
        panel.SetActive(true);
        std::unique_ptr<QQuickItem> view = load(&panel);
        QVERIFY(view);
        const QImage shot = window_->grabWindow();
        // Also proves one image pixel per scene unit, which the pixel lookups below rely on.
        QCOMPARE(shot.size(), QSize(1280, 720));
        // The card is drawn over the dimmed background, the "on" switch lit.
        const QColor corner = shot.pixelColor(5, 5);
        const QColor middle = shot.pixelColor(640, 400);
        QVERIFY(corner != middle);
        QQuickItem *sound = QmlWarnings::findItem(view.get(), "SoundSwitch");
        const QPointF lit = sound->mapToScene(QPointF(20, sound->height() / 2));
        const QColor track = shot.pixelColor(lit.toPoint());
        // Green must lead red by more than 40: with red at 60, a green of 100 fails and 101
        // passes.
        QVERIFY2(track.green() > track.red() + 40, qPrintable(track.name()));
        // Unset and empty both mean no picture; once a folder is given, a failed save fails the
        // test.
        const QByteArray dir = qgetenv("HOLDEM_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            QVERIFY(shot.save(QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("settings_view.png"))));
    }
};

HOLDEM_TEST_MAIN(argc, argv)
{
    // Has to come before the application object, which picks its platform when constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Has to be chosen before the first window is made; software rendering needs no graphics
    // hardware.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    TestSettingsView test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settingsview.moc"
