// The buy-in card and the pre-action column on the offscreen platform,
// failing on any QML warning: both follow their models, taps reach the
// models, and the targets are thumb-sized. With HOLDEM_SCREENSHOT_DIR set
// they are saved (buyin.png, rebuy.png, prebet.png) for a look by eye.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

#include "PanelsFixture.h"
#include "support/QmlWarnings.h"
#include "support/ViewTest.h"
#include "shell/format/MyExtension.h"
#include "table/records/TableStateRecords.h"

#include <cmath>


namespace {
const QColor kTable("#0a3d26");
}

// The slots share one window, opened in initTestCase, but build their own fixture and view. In
// each slot the fixture is declared before the view, so the view is destroyed first and its
// bindings do not outlive the model they read.
class TestPanelViews : public QObject, public ViewTest {
    Q_OBJECT

private:
    // The result can be null when the QML does not load, so callers check it and print the
    // collected warnings as the reason. The rectangle gives the view its place in the window.
    std::unique_ptr<QQuickItem> load(const char *file, QObject *panel, QRectF at)
    {
        return loadView(QUrl(QStringLiteral("qrc:/Holdem/qml/table/") + QLatin1String(file)), panel, at);
    }

    // Returns null when nothing of that name is found. The search starts at the given item, so
    // passing a row instead of the whole view finds the "label" or "box" of that row, a name the
    // rows share.
    static QQuickItem *part(QQuickItem *view, const char *name)
    {
        return QmlWarnings::findItem(view, QString::fromLatin1(name));
    }

    // Reads the text of an inner item called "control" if there is one, and otherwise the text of
    // the named item itself.
    static QString textOf(QQuickItem *view, const char *name)
    {
        QQuickItem *item = part(view, name);
        // A missing item yields a marker text, so the comparison fails with the item's name in its
        // output instead of a null pointer being followed.
        if (!item)
            return QStringLiteral("<missing %1>").arg(QLatin1String(name));
        QQuickItem *label = QmlWarnings::findItem(item, QStringLiteral("control"));
        return (label ? label : item)->property("text").toString();
    }


private slots:
    void initTestCase()
    {
        startViews(QSize(1280, 720), kTable);
        window_->show();
        // Taps and grabs need a window that is really on screen. A failure here makes QtTest skip
        // the slots that follow.
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }

    // QtTest runs this after each test slot, so a QML warning fails the slot that raised it even
    // when its own checks passed.
    void cleanup() { QCOMPARE(takeWarnings(), QStringList()); }

    // Runs after the last slot, while the application object in main still exists; Qt Quick
    // windows must not outlive it.
    void cleanupTestCase() { stopViews(); }

    void buyinCardFollowsTheModel()
    {
        PanelsFixture f;
        std::unique_ptr<QQuickItem> view = load("BuyinPanelView.qml", f.buyin, {0, 0, 1280, 720});
        QVERIFY2(view, qPrintable(QmlWarnings::list().join(u'\n')));
        QVERIFY(!view->isVisible());

        // The view is loaded before the opening, so the texts below prove that its bindings follow
        // later changes and not just the values at load time.
        f.buyin->OpenBuyinPanel(150, 1000, QString(), 2);
        QVERIFY(view->isVisible());
        QCOMPARE(part(view.get(), "title")->property("text").toString(), QStringLiteral("Buy-in"));
        QCOMPARE(textOf(view.get(), "totalChips"), QStringLiteral("Total chips  : 1,234.50"));
        QCOMPARE(textOf(view.get(), "selectedChips"), QStringLiteral("150.00"));
        QCOMPARE(textOf(view.get(), "minLabel"), QStringLiteral("MIN\n150.00"));
        QCOMPARE(textOf(view.get(), "maxLabel"), QStringLiteral("MAX\n1,000.00"));

        // Thumb-sized targets.
        for (const char *name : {"minusButton", "plusButton", "closeButton", "confirmButton", "autoBuyin", "thumb"}) {
            QQuickItem *item = part(view.get(), name);
            // The check for a missing item comes first because the next line uses the pointer.
            QVERIFY2(item, name);
            QVERIFY2(item->height() >= 56 && item->width() >= 56, name);
        }

        tap(part(view.get(), "plusButton"));
        QCOMPARE(f.buyin->buyinSlider()->value(), 200.0f); // 250 snaps to the even 200
        QCOMPARE(textOf(view.get(), "selectedChips"), QStringLiteral("200.00"));
        // From 200 a step gives 300, already a multiple of 100, so this click and the minus after
        // it move by a full small blind.
        tap(part(view.get(), "plusButton"));
        QCOMPARE(f.buyin->buyinSlider()->value(), 300.0f);
        tap(part(view.get(), "minusButton"));
        QCOMPARE(f.buyin->buyinSlider()->value(), 200.0f);

        // A press at the far end of the track takes the maximum; near the
        // middle, a snapped amount.
        QQuickItem *slider = part(view.get(), "slider");
        // The tap lands two pixels before the edge. It needs no exact hit, since amounts above 950
        // round up to the maximum anyway.
        tap(slider, {slider->width() - 2, slider->height() / 2});
        QCOMPARE(f.buyin->buyinSlider()->value(), 1000.0f);
        tap(slider, {slider->width() / 2, slider->height() / 2});
        const float middle = f.buyin->buyinSlider()->value();
        // The middle of 150 to 1,000 is 575, which snaps to 600. The range check and the remainder
        // check together leave 600 as the one multiple of 100 that passes, whatever a few pixels
        // of thumb width do to the tap.
        QVERIFY2(middle > 500 && middle < 650 && std::fmod(middle, 100.0f) == 0.0f, qPrintable(QString::number(middle)));
        QCOMPARE(textOf(view.get(), "selectedChips"), MyExtension::ConvertToCommaSeparatedValue(middle));

        save(window_->grabWindow(), QStringLiteral("buyin.png"));
        // Auto buy-in is a local choice: the emit count at the end of the case is still 0 after
        // this tap.
        tap(part(view.get(), "autoBuyin"));
        QVERIFY(f.buyin->toggleBuyin()->isOn());

        tap(part(view.get(), "closeButton"));
        QVERIFY(!f.buyin->activeSelf());
        QVERIFY(!view->isVisible());
        QCOMPARE(f.emits(), std::size_t(0));
    }

    void rebuyCardAndConfirm()
    {
        PanelsFixture f;
        // Switched on before the view exists, so the card also has to load with a model that is
        // not in its default state.
        f.buyin->toggleBuyin()->setIsOn(true);
        std::unique_ptr<QQuickItem> view = load("BuyinPanelView.qml", f.buyin, {0, 0, 1280, 720});
        QVERIFY2(view, qPrintable(QmlWarnings::list().join(u'\n')));
        // The same QML file serves both kinds of opening; the title and the total follow the
        // model's re-buy state.
        f.buyin->OpenReBuyinPanel(0, 2500, 780);
        QCOMPARE(part(view.get(), "title")->property("text").toString(), QStringLiteral("Re-buy"));
        QCOMPARE(textOf(view.get(), "totalChips"), QStringLiteral("Total chips  : 780.00"));
        save(window_->grabWindow(), QStringLiteral("rebuy.png"));
        // Confirmed without touching the slider, so the minimum of 0 is what the player has
        // selected, and the request still goes out.
        tap(part(view.get(), "confirmButton"));
        QVERIFY(!view->isVisible());
        QCOMPARE(f.last()->event, std::string("PlayerAddChips"));
        QVERIFY(f.loaderShown());
    }

    void preBetColumnFollowsTheModel()
    {
        PanelsFixture f;
        // The height is given as 0 because the column sizes itself from its rows; the comparison
        // with implicitHeight further down checks this.
        std::unique_ptr<QQuickItem> view = load("PreBetButtonsView.qml", f.preBet, {40, 380, 320, 0});
        QVERIFY2(view, qPrintable(QmlWarnings::list().join(u'\n')));
        QVERIFY(!view->isVisible());
        f.preBet->SetActive(true);
        QVERIFY(view->isVisible());

        // The two arrays run in parallel: a box and its label share an index, so a new row must be
        // added to both, and the loop count of 5 raised.
        const char *boxes[] = {"checkBox", "callAnyBox", "foldBox", "sitOutNextHandBox", "sitOutNextBigBlindBox"};
        const QStringList labels{"Check", "Call Any", "Fold to Any Bet", "Sit Out Next Hand", "Sit Out Next Big Blind"};
        for (int i = 0; i < 5; ++i) {
            QQuickItem *row = part(view.get(), boxes[i]);
            QVERIFY2(row && row->isVisible(), boxes[i]);
            QVERIFY2(row->height() >= 44, boxes[i]);
            QCOMPARE(part(row, "label")->property("text").toString(), labels[i]);
        }

        DefaultButtons restored;
        restored.sitOutNextHand = true;
        f.preBet->SetPrebetOptions(restored);
        // Compares the restored box's fill with one dark colour and only asks that it differs, so
        // the shade of a ticked box can change without breaking the case.
        QVERIFY(part(part(view.get(), "sitOutNextHandBox"), "box")->property("color").value<QColor>() != QColor("#0b1a12"));

        // Checks the whole path of a tap: from the QML row to the model's toggle, and from there
        // to the request.
        tap(part(view.get(), "checkBox"));
        QVERIFY(f.preBet->toggleCheck()->isOn());
        QCOMPARE(f.last()->json, std::string(R"({"playerId":"p1","roomId":"a","option":"isCheck"})"));
        // Positioners settle their children while a frame is prepared, so the heights are stale
        // until a frame is drawn. Grabbing the window forces one.
        window_->grabWindow(); // the column lays out
        QCOMPARE(view->height(), view->implicitHeight());
        QImage shot = window_->grabWindow();
        // The picture is cut to the column plus a margin of 20 pixels on each side, mapped to
        // scene coordinates because the view does not start at the window's corner.
        save(shot.copy(view->mapRectToScene(QRectF(0, 0, view->width(), view->height())).toRect().adjusted(-20, -20, 20, 20)),
             QStringLiteral("prebet.png"));

        // The sit-out pair hidden (a tournament table): no gap is left.
        const qreal full = view->implicitHeight();
        f.preBet->toggleSitOutNextHand()->SetActive(false);
        f.preBet->toggleSitOutNextBigBlind()->SetActive(false);
        QVERIFY(!part(view.get(), "sitOutNextHandBox")->isVisible());
        QVERIFY(!part(view.get(), "sitOutNextBigBlindBox")->isVisible());
        window_->grabWindow(); // the column lays out again
        // Two rows of at least 44 each are gone, so the column must shrink by more than 88; the
        // strict comparison also asks for their spacing to go.
        QVERIFY(view->implicitHeight() < full - 2 * 44);

        f.preBet->SetActive(false);
        QVERIFY(!view->isVisible());
    }
};

HOLDEM_TEST_MAIN(argc, argv)
{
    // The platform plugin is chosen while QGuiApplication is constructed, so the variable has to
    // be set before it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The graphics API must be picked before the first Qt Quick window is set up. The software
    // renderer lets grabs work on machines without a GPU.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    // Declared after the application, so it is destroyed first, along with the window it may still
    // hold.
    TestPanelViews test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_panelviews.moc"
