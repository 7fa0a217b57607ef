// The table view on the offscreen platform, failing on any QML warning: the
// layers of what flies over the table. A hole card being dealt is drawn
// beneath the seat it lands on; community cards fly above the seats.

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

#include "TableFixture.h"
#include "support/QmlWarnings.h"
#include "support/ViewTest.h"


namespace {
// Walks the tree depth first and adds matches to `out` without clearing it. isVisible is also
// false when a parent is hidden, so an item in a hidden layer is left out.
void collect(QQuickItem *item, const QString &name, QList<QQuickItem *> &out)
{
    if (item->objectName() == name && item->isVisible())
        out.append(item);
    for (QQuickItem *child : item->childItems())
        collect(child, name, out);
}

// The child of the table view that `item` is drawn in: the stacking order
// among the table's parts is the z of that child.
QQuickItem *layerOf(QQuickItem *view, QQuickItem *item)
{
    // Climbs until the parent is the view itself. An item that is not below the view runs out of
    // parents and gives null, which callers have to check.
    while (item && item->parentItem() != view)
        item = item->parentItem();
    return item;
}
} // namespace

// One window serves all rows: initTestCase makes it and cleanupTestCase ends it. Each row builds
// its own fixture and view.
class TestGamePanelView : public QObject, public ViewTest {
    Q_OBJECT

private:
    // The caller owns the view, which shows the given panel and so must not outlive it. The
    // rectangle has the size of the window.
    std::unique_ptr<QQuickItem> load(GamePanel *panel)
    {
        return loadView(QUrl(QStringLiteral("qrc:/Holdem/qml/table/GamePanelView.qml")), panel, QRectF(0, 0, 1280, 720));
    }

    static void seatPlayers(TableFixture &f)
    {
        f.openTable();
        net::Json history = TableFixture::history();
        // The board is emptied so that the flop pushed later brings new cards to an empty table.
        history["gameHistory"]["cards"] = net::Json::array();
        QVERIFY(f.answerSubscription(history));
        f.pushPlayers(net::Json::array({TableFixture::player("p1", 4), TableFixture::player("p2", 1),
                                        TableFixture::player("p3", 6)}));
    }

    static void push(TableFixture &f, const char *event, const net::Json &payload)
    {
        // The payload is wrapped in an array because the fake server takes an event's list of
        // arguments.
        f.server().push(TableFixture::Nsp, event, net::Json::array({payload}));
    }

private slots:
    void initTestCase()
    {
        startViews(QSize(1280, 720), QColor("#0a3d26"));
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }

    // Runs after each row, so a QML warning fails the row that raised it.
    void cleanup() { QCOMPARE(takeWarnings(), QStringList()); }

    void cleanupTestCase() { stopViews(); }

    void flyingCardsAndTheSeats_data()
    {
        QTest::addColumn<bool>("dealing"); // hole cards; otherwise the flop
        QTest::addColumn<bool>("underSeats");
        QTest::newRow("a dealt hole card") << true << true;
        QTest::newRow("a community card") << false << false;
    }

    // Checks the layer twice, first by the panel's own answer for each flying card, then by the z
    // of the items really drawn.
    void flyingCardsAndTheSeats()
    {
        QFETCH(bool, dealing);
        QFETCH(bool, underSeats);
        TableFixture f;
        seatPlayers(f);
        // The view is loaded before the event, so the cards have to appear in a view that is
        // already live.
        std::unique_ptr<QQuickItem> view = load(&f.table());
        QVERIFY2(view, qPrintable(QmlWarnings::list().join(u'\n')));
        if (dealing) {
            net::Json list = net::Json::array();
            for (const char *id : {"p1", "p2", "p3"})
                list.push_back({{"playerId", id}, {"cards", {"AH", "KH"}}});
            push(f, "OnPlayersCardsDistribution", {{"playersCards", list}});
        } else {
            push(f, "RoundComplete", {{"roundStarted", "Flop"}, {"cards", {"AS", "KD", "7C"}}});
        }
        // Long enough for flights to start and short enough that some cards are still in the air,
        // which the next check confirms.
        f.clock.advance(0.05);
        ui::Node *container = f.table().cardsParentForInstantiatedCards();
        QVERIFY(container->childCount() > 0);
        for (int i = 0; i < container->childCount(); ++i)
            QCOMPARE(f.table().flyingCardUnderSeats(i), underSeats);
        QCoreApplication::processEvents();
        // Renders a frame, so the items are looked at only after the scene has caught up with the
        // panel.
        window_->grabWindow();

        QList<QQuickItem *> cards;
        collect(view.get(), QStringLiteral("flyingCard"), cards);
        QCOMPARE(int(cards.size()), container->childCount()); // each drawn once, in one layer
        QList<QQuickItem *> seats;
        collect(view.get(), QStringLiteral("seatContent"), seats);
        QVERIFY(!seats.isEmpty());
        for (QQuickItem *card : cards) {
            QQuickItem *cardLayer = layerOf(view.get(), card);
            QVERIFY(cardLayer);
            for (QQuickItem *seat : seats) {
                QQuickItem *seatLayer = layerOf(view.get(), seat);
                // Card and seat must sit in different children of the view. Within one and the
                // same child, comparing z would say nothing about their order.
                QVERIFY(seatLayer && seatLayer != cardLayer);
                QCOMPARE(cardLayer->z() < seatLayer->z(), underSeats);
            }
        }
        // The view draws from f.table(), so it goes before the fixture does.
        view.reset();
    }
};

// Unlike the tests without a GUI, this one opens a window and needs the full GUI application.
QTEST_MAIN(TestGamePanelView)
#include "tst_game_panel_view.moc"
