// The action bar's view on the offscreen platform, failing on any QML
// warning: it follows its model, taps reach the model, the targets are
// thumb-sized, and at a full table it stays clear of the own seat. With
// HOLDEM_SCREENSHOT_DIR set the bar is saved (betpanel.png, betpanel_call.png,
// betpanel_table.png) for a look by eye.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

#include "BetFixture.h"
#include "TableFixture.h"
#include "support/QmlWarnings.h"
#include "support/ViewTest.h"


namespace {
// The colour handed to startViews() for the window the views are drawn in.
const QColor kTable("#0a3d26");
// Where the own seat is drawn at the bottom centre of the table.
const QRectF kOwnSeatArea(440, 560, 400, 160);
} // namespace

// Each test builds its own fixture and view, while the window and engine from ViewTest are shared
// by all of them. The fixture is declared before the view, because locals die in reverse order and
// the view must go before the model it is bound to.
class TestBetPanelView : public QObject, public ViewTest {
    Q_OBJECT

private:
    // The caller owns the returned item. The 1280 by 720 rectangle matches the window size in
    // initTestCase(), so scene coordinates can be compared directly with the canvas limits and
    // kOwnSeatArea.
    std::unique_ptr<QQuickItem> load(const QString &file, QObject *panel)
    {
        return loadView(QUrl(QStringLiteral("qrc:/Holdem/qml/table/") + file), panel, QRectF(0, 0, 1280, 720));
    }

    static QQuickItem *part(QQuickItem *view, const char *name)
    {
        return QmlWarnings::findItem(view, QString::fromLatin1(name));
    }

    // A missing label gives a marker text with its name instead of a null access, so the failing
    // QCOMPARE tells which label was not found.
    static QString textOf(QQuickItem *item, const char *name)
    {
        QQuickItem *label = QmlWarnings::findItem(item, QString::fromLatin1(name));
        return label ? label->property("text").toString() : QStringLiteral("<missing %1>").arg(QLatin1String(name));
    }

    // Items under different parents have unrelated x and y values. Mapping to the scene puts them
    // in one coordinate system before they are compared.
    static QRectF sceneRect(QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }


private slots:
    // If the window is not exposed, this fails and Qt Test runs none of the test functions.
    void initTestCase()
    {
        startViews(QSize(1280, 720), kTable);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }

    // Qt Test calls this after every test function and every data row, so a QML warning fails the
    // very test that caused it.
    void cleanup() { QCOMPARE(takeWarnings(), QStringList()); }

    void cleanupTestCase() { stopViews(); }

    void theBarFollowsItsModel()
    {
        BetFixture f;
        // The pot button tapped further down puts this same 90 on the slider.
        f.host.mainPot = 90;
        std::unique_ptr<QQuickItem> view = load(QStringLiteral("BetPanelView.qml"), f.bet);
        QVERIFY2(view, qPrintable(QmlWarnings::list().join(u'\n')));
        QVERIFY(!view->isVisible());

        f.openRaiseTurn();
        QVERIFY(view->isVisible());
        // Grabbing renders a frame, which also carries out pending layout work, so the sizes and
        // positions measured below are current.
        window_->grabWindow();
        QCOMPARE(textOf(part(view.get(), "btnCall"), "amount"), QStringLiteral("20.00"));
        QCOMPARE(textOf(part(view.get(), "btnRaise"), "amount"), QStringLiteral("70.00"));
        // The amount box shows what the raise button shows.
        QCOMPARE(textOf(part(view.get(), "txtRaiseSlider"), "control"), QStringLiteral("70.00"));
        QVERIFY(!part(view.get(), "btnCheck")->isVisible());
        QVERIFY(!part(view.get(), "btnBet")->isVisible());

        // Large, thumb-sized targets; the quick amounts at least a thumb.
        for (const char *name : {"btnFold", "btnCall", "btnRaise", "AllInButton", "btnMoreTime",
                                 "raiseSliderMinusButton", "raiseSliderPlusButton", "thumb"}) {
            // The item is checked for null before its size is read, and the name is the failure
            // message, so a missing target is reported by name.
            QQuickItem *item = part(view.get(), name);
            QVERIFY2(item && item->isVisible(), name);
            QVERIFY2(item->height() >= 56 && item->width() >= 56, name);
        }
        for (const char *name : {"btn1By2Pot", "btn2By3Pot", "btnPotRaise", "btnX2", "btnX3", "btnX5", "btnAllInRaise"}) {
            QQuickItem *item = part(view.get(), name);
            QVERIFY2(item && item->isVisible() && item->height() >= 56 && item->width() >= 56, name);
        }
        // The whole bar lies right of the own seat, inside the canvas; fold
        // and all-in sit at opposite corners.
        const QRectF bar = sceneRect(part(view.get(), "barBacking"));
        // 840 is the right edge of kOwnSeatArea (440 + 400); the other two limits are the canvas
        // edges.
        QVERIFY2(bar.left() >= 840 && bar.right() <= 1280 && bar.bottom() <= 720,
                 qPrintable(QStringLiteral("%1 %2 %3 %4").arg(bar.left()).arg(bar.top()).arg(bar.right()).arg(bar.bottom())));
        const QRectF fold = sceneRect(part(view.get(), "btnFold"));
        const QRectF allIn = sceneRect(part(view.get(), "AllInButton"));
        // All-in sits at the top right and fold below it at the left, so a slip of the thumb from
        // one does not land on the other.
        QVERIFY(allIn.top() > bar.top() - 1 && allIn.bottom() < fold.top());
        QVERIFY(fold.left() < bar.left() + 20 && allIn.right() > bar.right() - 20);
        save(window_->grabWindow().copy(bar.toRect().adjusted(-24, -24, 12, 0)), QStringLiteral("betpanel.png"));

        // Taps reach the model.
        tap(part(view.get(), "raiseSliderPlusButton"));
        // One step is 10: the slider opens at 40 and goes to 50. The raise button shows 30 more
        // than the slider, so its text moves from 70.00 to 80.00.
        QCOMPARE(f.bet->sliderRaise()->value(), 50.0f);
        QCOMPARE(textOf(part(view.get(), "btnRaise"), "amount"), QStringLiteral("80.00"));
        tap(part(view.get(), "btnPotRaise"));
        QCOMPARE(f.bet->sliderRaise()->value(), 90.0f);
        tap(part(view.get(), "raiseSliderMinusButton"));
        QCOMPARE(f.bet->sliderRaise()->value(), 80.0f);
        QQuickItem *slider = part(view.get(), "sliderRaise");
        // Two pixels from the right end is enough to reach the maximum of 500, where the plus
        // button has nothing left to add and stops being interactable.
        tap(slider, {slider->width() - 2, slider->height() / 2});
        QCOMPARE(f.bet->sliderRaise()->value(), 500.0f);
        QVERIFY(!f.bet->raiseSliderPlusButton()->interactable());
        // Asking for more time leaves the bar open, which is why the raise can still be tapped
        // next.
        tap(part(view.get(), "btnMoreTime"));
        QCOMPARE(f.last()->event, std::string("ExtraTimer"));
        tap(part(view.get(), "btnRaise"));
        // The slider stands at 500, yet the bet sent is 470. Sending it closes the bar.
        QCOMPARE(f.last()->json,
                 std::string(R"({"playerId":"p1","betAmount":"470","action":3,"roomId":"a","hasRaised":true})"));
        QVERIFY(!view->isVisible());
    }

    void aCheckOrFoldTurnHasNoRaiseControls()
    {
        BetFixture f;
        std::unique_ptr<QQuickItem> view = load(QStringLiteral("BetPanelView.qml"), f.bet);
        QVERIFY2(view, qPrintable(QmlWarnings::list().join(u'\n')));
        // Only the third flag is set, and check is the action it offers. Unlike openRaiseTurn(),
        // this direct call leaves the bar freshly changed, so settle() has to come before the tap.
        f.bet->OpenBetPanelTurn(0, 0, 0, 0, 0, false, false, true, false, false);
        f.settle();
        window_->grabWindow();
        QVERIFY(part(view.get(), "btnCheck")->isVisible());
        QVERIFY(!part(view.get(), "panelBetOptions")->isVisible());
        QVERIFY(!part(view.get(), "AllInButton")->isVisible());
        const QRectF bar = sceneRect(part(view.get(), "barBacking"));
        save(window_->grabWindow().copy(bar.toRect().adjusted(-24, -24, 12, 0)), QStringLiteral("betpanel_call.png"));
        tap(part(view.get(), "btnCheck"));
        QCOMPARE(f.last()->json,
                 std::string(R"({"playerId":"p1","betAmount":"0","action":2,"roomId":"a","hasRaised":false})"));
    }

    // Keys pressed in the window play the bar while it is open and no text
    // field has the focus; the buttons show their keys until the next press
    // of the mouse.
    void keysInTheWindowPlayTheBar_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("textFieldFocused");
        // An empty payload means that the key must send nothing and leave the bar open.
        QTest::addColumn<QString>("payload");
        // The action numbers in these payloads are 6 for fold, 4 for call and 3 for raise; the
        // other tests show 2 for check and 8 for all-in.
        QTest::newRow("F folds") << int(Qt::Key_F) << false
                                 << R"({"playerId":"p1","betAmount":"0","action":6,"roomId":"a","hasRaised":false})";
        QTest::newRow("C calls") << int(Qt::Key_C) << false
                                 << R"({"playerId":"p1","betAmount":"20","action":4,"roomId":"a","hasRaised":false})";
        // The bet is the slider's opening value of 40, not the 70.00 written on the button.
        QTest::newRow("R raises") << int(Qt::Key_R) << false
                                  << R"({"playerId":"p1","betAmount":"40","action":3,"roomId":"a","hasRaised":true})";
        QTest::newRow("F typed in a text field") << int(Qt::Key_F) << true << "";
    }

    // A field left with the focus by a screen since hidden takes no typing.
    void aHiddenFieldKeepsNoKeys()
    {
        BetFixture f;
        std::unique_ptr<QQuickItem> view = load(QStringLiteral("BetPanelView.qml"), f.bet);
        QVERIFY2(view, qPrintable(QmlWarnings::list().join(u'\n')));
        QQmlComponent fieldComponent(engine_.get());
        // The field is wrapped in an Item so that its parent can be hidden, as happens when a
        // whole screen goes away.
        fieldComponent.setData("import QtQuick\nItem { TextInput { objectName: 'field'; width: 200; height: 40 } }", QUrl());
        std::unique_ptr<QQuickItem> screen(qobject_cast<QQuickItem *>(fieldComponent.create()));
        QVERIFY(screen);
        // The visual parent puts the item into the window's scene; the unique_ptr still owns it.
        screen->setParentItem(window_->contentItem());
        auto *field = screen->findChild<QQuickItem *>(QStringLiteral("field"));
        // Focus has to be given while the field is still visible. Hiding an item in Qt Quick does
        // not take its focus away, so the field stays the focus item and the bar must look at
        // visibility as well.
        field->forceActiveFocus();
        screen->setVisible(false);
        f.openRaiseTurn();
        QTest::keyClick(window_.get(), Qt::Key_F);
        QCOMPARE(f.emits(), std::size_t(1));
        QCOMPARE(f.last()->json, std::string(R"({"playerId":"p1","betAmount":"0","action":6,"roomId":"a","hasRaised":false})"));
    }

    void keysInTheWindowPlayTheBar()
    {
        QFETCH(int, key);
        QFETCH(bool, textFieldFocused);
        QFETCH(QString, payload);
        BetFixture f;
        std::unique_ptr<QQuickItem> view = load(QStringLiteral("BetPanelView.qml"), f.bet);
        QVERIFY2(view, qPrintable(QmlWarnings::list().join(u'\n')));
        QQmlComponent fieldComponent(engine_.get());
        fieldComponent.setData("import QtQuick\nTextInput { width: 200; height: 40 }", QUrl());
        std::unique_ptr<QQuickItem> field(qobject_cast<QQuickItem *>(fieldComponent.create()));
        QVERIFY(field);
        field->setParentItem(window_->contentItem());
        f.openRaiseTurn();
        window_->requestActivate();
        if (textFieldFocused)
            field->forceActiveFocus();
        window_->grabWindow();
        // Searching inside btnFold makes sure the hint found is that button's own.
        QQuickItem *hint = part(part(view.get(), "btnFold"), "keyHint");
        QVERIFY(hint && !hint->isVisible());
        QTest::keyClick(window_.get(), Qt::Key(key), Qt::NoModifier);
        if (payload.isEmpty()) {
            // The letter went to the field: nothing is sent, the bar stays open, and typing does
            // not bring up the hints.
            QCOMPARE(f.emits(), std::size_t(0));
            QVERIFY(view->isVisible());
            QVERIFY(!hint->isVisible());
            return;
        }
        QCOMPARE(f.emits(), std::size_t(1));
        QCOMPARE(QString::fromStdString(f.last()->json), payload);
        // The next turn shows the hints, until the mouse is used.
        f.openRaiseTurn();
        window_->grabWindow();
        QVERIFY(hint->isVisible());
        QCOMPARE(hint->property("text").toString(), QStringLiteral("F"));
        // The point is in the top left corner, far from the bar, so the click hides the hints
        // without pressing one of its buttons.
        QTest::mouseClick(window_.get(), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(!hint->isVisible());
    }

    // A just-changed bar ignores a tap, and its all-in asks for a hold.
    void aTapRightAfterTheBarChangedIsIgnored()
    {
        BetFixture f;
        std::unique_ptr<QQuickItem> view = load(QStringLiteral("BetPanelView.qml"), f.bet);
        QVERIFY2(view, qPrintable(QmlWarnings::list().join(u'\n')));
        // Opened directly and without settle(), so the bar still counts as just changed and the
        // call button is flashing.
        f.bet->OpenBetPanelTurn(20, 15, 40, 500, 470, true, false, false, true, true);
        QVERIFY(f.bet->flashingButtons().contains(QStringLiteral("btnCall")));
        tap(part(view.get(), "btnCall"));
        QCOMPARE(f.emits(), std::size_t(0));
        f.settle();
        // The guard time is over, so this tap is accepted, but it only arms the button: the note
        // changes and nothing is sent until the second tap.
        tap(part(view.get(), "AllInButton"));
        QCOMPARE(f.emits(), std::size_t(0));
        QCOMPARE(textOf(part(view.get(), "AllInButton"), "note"), QStringLiteral("TAP AGAIN"));
        save(window_->grabWindow().copy(sceneRect(part(view.get(), "barBacking")).toRect()),
             QStringLiteral("betpanel_allin_armed.png"));
        tap(part(view.get(), "AllInButton"));
        QCOMPARE(f.emits(), std::size_t(1));
        // All-in sends the fifth argument, 470, and not the 500 before it, and hasRaised stays
        // false.
        QCOMPARE(f.last()->json,
                 std::string(R"({"playerId":"p1","betAmount":"470","action":8,"roomId":"a","hasRaised":false})"));
    }

    // Runs the whole path: server events open the bar in the table model, the table view draws it,
    // and a tap on it ends as a message to the server.
    void theBarBesideTheOwnSeatAtAFullTable()
    {
        TableFixture f;
        f.openTable();
        f.answerSubscription();
        net::Json players = net::Json::array();
        // Seats 0 to 8 hold p1 to p9, with p1, the player whose turn comes next, in seat 0.
        for (int seat = 0; seat < 9; ++seat)
            players.push_back(TableFixture::player(seat == 0 ? "p1" : "p" + std::to_string(seat + 1), seat));
        f.pushPlayers(players, "p4");
        f.server().push(TableFixture::Nsp, "OnTurnTimer",
                        net::Json::array({{{"playerId", "p1"},
                                           {"timer", 12},
                                           {"maxTimer", 15},
                                           {"buttonAction",
                                            {{"allIn", true}, {"call", true}, {"raise", true}, {"minRaise", 40},
                                             {"maxRaise", 500}, {"callAmount", 20}, {"allInAmount", 500}}}}}));
        // Checked before a view exists, so the turn event alone must have opened the bar in the
        // model.
        QVERIFY(f.table().Bet()->activeInHierarchy());
        std::unique_ptr<QQuickItem> view = load(QStringLiteral("GamePanelView.qml"), &f.table());
        QVERIFY2(view, qPrintable(QmlWarnings::list().join(u'\n')));
        f.table().setTotalTablePotAmount(5.5);
        // Moves the fixture's clock just past the tap guard; otherwise the fold tap below would be
        // ignored.
        f.clock.advance(BetPanel::TapGuardSeconds + 0.01);
        QImage shot = window_->grabWindow();
        // The model's "Pot:5.5" is drawn with a blank after the colon.
        QCOMPARE(f.table().txtTotalTablePotAmount()->text(), QStringLiteral("Pot:5.5"));
        QCOMPARE(textOf(view.get(), "totalPotText"), QStringLiteral("Pot: 5.5"));
        QQuickItem *bar = part(view.get(), "barBacking");
        QVERIFY(bar && bar->isVisible());
        // Rectangles that only share an edge do not intersect, so a bar starting exactly at x =
        // 840 passes.
        QVERIFY(!sceneRect(bar).intersects(kOwnSeatArea));
        save(shot, QStringLiteral("betpanel_table.png"));
        tap(part(view.get(), "btnFold"));
        QCOMPARE(f.server().lastEmit()->json,
                 std::string(R"({"playerId":"p1","betAmount":"0","action":6,"roomId":"r1","hasRaised":false})"));
        // The view is the whole table and stays visible, so the bar's own backing is checked.
        QVERIFY(!bar->isVisible());
        // The bar pointer belongs to the view's item tree and must not be used after this.
        view.reset();
    }
};

QTEST_MAIN(TestBetPanelView)
#include "tst_betpanelview.moc"
