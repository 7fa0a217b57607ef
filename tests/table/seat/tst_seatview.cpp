// The seat view on the offscreen platform, failing on any QML warning: what
// it draws follows the seat model (name or action label, stack, bet marker,
// dealer button, turn ring, cards, glow, opacity), the bet offset reaches the
// model, and the two taps reach the model's buttons. With
// HOLDEM_SCREENSHOT_DIR set it saves a row of seats (seats.png) for a look
// by eye.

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

#include <memory>
#include <vector>

#include "SeatFixture.h"
#include "support/QmlWarnings.h"
#include "support/ViewTest.h"


namespace {
// Its HSL lightness is about 42 of 255, (74 + 11) / 2, which lies just above the limit of 40 that
// screenshotOfSeats() sets for the plate, so a spot showing bare felt fails that check.
const QColor kFelt("#0b4a2e");

// Counts matches in the item itself and its whole visual subtree. isVisible() is the effective
// state, so an item under a hidden parent is not counted even if its own flag is set. Needed for
// cards, where several items share one object name and part() returns a single item.
int countShown(QQuickItem *item, const QString &name)
{
    int n = item->objectName() == name && item->isVisible() ? 1 : 0;
    for (QQuickItem *child : item->childItems())
        n += countShown(child, name);
    return n;
}
} // namespace

// Each test declares its fixture before its view, so on leaving the function the view is destroyed
// first and its bindings do not outlive the seat they read. engine_ and window_ are shared by the
// tests, so a view must be gone before the next test starts.
class TestSeatView : public QObject, public ViewTest {
    Q_OBJECT

private:
    // Returns a view owned by the caller, or null on failure with the component's errors added to
    // the warnings list. Callers check for null first and print that list, so a broken QML file
    // shows its message instead of crashing the test.
    std::unique_ptr<QQuickItem> load(PokerPlayer *seat, QPointF at = {200, 200})
    {
        QQmlComponent component(engine_.get(), QUrl(QStringLiteral("qrc:/Holdem/qml/table/SeatView.qml")));
        if (component.isError()) {
            for (const QQmlError &e : component.errors())
                QmlWarnings::list().append(e.toString());
            return nullptr;
        }
        // The seat is passed as an initial property, so it is in place before the object's
        // creation completes, and the bindings do not have to cope with a missing seat first.
        QObject *obj = component.createWithInitialProperties({{"seat", QVariant::fromValue(seat)}});
        auto *item = qobject_cast<QQuickItem *>(obj);
        if (!item) {
            for (const QQmlError &e : component.errors())
                QmlWarnings::list().append(e.toString());
            // Reached when creation failed or when the root object is no QQuickItem. In the first
            // case obj is null and the delete does nothing.
            delete obj;
            return nullptr;
        }
        // Sets the visual parent only, which puts the item in the window's scene for drawing and
        // clicks. Ownership stays with the returned unique_ptr.
        item->setParentItem(window_->contentItem());
        item->setPosition(at);
        // Lets work queued during creation run before the caller looks at the view.
        QCoreApplication::processEvents();
        return std::unique_ptr<QQuickItem>(item);
    }

    static QQuickItem *part(QQuickItem *view, const char *name)
    {
        return QmlWarnings::findItem(view, QString::fromLatin1(name));
    }

    // A missing item gives a marker text instead of a null dereference, so a renamed part fails
    // the comparison with a readable message.
    static QString textOf(QQuickItem *view, const char *name)
    {
        QQuickItem *item = part(view, name);
        return item ? item->property("text").toString() : QStringLiteral("<missing>");
    }

    // A seat in play: name, stack, a bet, hidden cards.
    static void fill(PokerPlayer &s, const QString &name, double chips, double bet)
    {
        s.txtUsername()->setText(name);
        s.setBuyInAmount(chips);
        s.setBetAmount(bet);
        // The picture number is one above the seat index: index 1 gives avatar/2.
        s.ProfilePic()->setSprite(QStringLiteral("avatar/%1").arg(s.SeatIndex() + 1));
    }

private slots:
    void initTestCase() { startViews(QSize(1280, 420), kFelt); }
    // Runs after every test function, so a QML warning fails the test that raised it.
    void cleanup() { QCOMPARE(takeWarnings(), QStringList()); }
    void cleanupTestCase() { stopViews(); }

    // Walks one seat through its states. The steps build on each other, so their order matters.
    // Each check follows its model change directly, with no turn of the event loop, so the view
    // has to update through bindings and not through queued work.
    void followsTheModel()
    {
        SeatFixture f;
        PokerPlayer &s = *f.seat;
        std::unique_ptr<QQuickItem> view = load(&s);
        QVERIFY2(view, qPrintable(QmlWarnings::list().join(u'\n')));
        // An empty seat draws nothing; sitting down alone makes the view visible.
        QVERIFY(!view->isVisible());
        f.sit();
        QVERIFY(view->isVisible());
        fill(s, QStringLiteral("Bob"), 1500, 0);
        QCOMPARE(textOf(view.get(), "username"), QStringLiteral("Bob"));
        QCOMPARE(textOf(view.get(), "stack"), QStringLiteral("1,500.00"));
        // A bet of zero keeps the marker hidden, and the bet of 40 below brings it up.
        QVERIFY(!part(view.get(), "betMarker")->isVisible());
        s.setBetAmount(40);
        QVERIFY(part(view.get(), "betMarker")->isVisible());
        QCOMPARE(textOf(view.get(), "betAmount"), QStringLiteral("40.00"));

        QVERIFY(!part(view.get(), "actionLabel")->isVisible());
        s.PlayerActionAnimation(QStringLiteral("CALL"));
        QVERIFY(part(view.get(), "actionLabel")->isVisible());
        QVERIFY(!part(view.get(), "username")->isVisible());
        QCOMPARE(textOf(view.get(), "actionLabel"), QStringLiteral("CALL"));
        // The action label takes the place of the name for a limited time. After 1.5 s on the
        // fixture's clock the name has to be back, without a real wait.
        f.clock.advance(1.5);
        QVERIFY(part(view.get(), "username")->isVisible());

        QVERIFY(!part(view.get(), "dealerButton")->isVisible());
        s.Dealer()->SetActive(true);
        QVERIFY(part(view.get(), "dealerButton")->isVisible());
        QVERIFY(!part(view.get(), "turnRing")->isVisible());
        s.TurnPlayer()->SetActive(true);
        QVERIFY(part(view.get(), "turnRing")->isVisible());

        // Both card items carry the same object name, so they are counted instead of looked up.
        QCOMPARE(countShown(view.get(), "hiddenCard"), 0);
        s.HiddenCard1()->SetActive(true);
        s.HiddenCard2()->SetActive(true);
        QCOMPARE(countShown(view.get(), "hiddenCard"), 2);
        // Opening the hand swaps the cards: both hidden ones go and one face-up card appears for
        // each code given.
        s.OpenShowCards({"AS", "AD"}, 2);
        QCOMPARE(countShown(view.get(), "hiddenCard"), 0);
        QCOMPARE(countShown(view.get(), "showCard"), 2);

        QVERIFY(!part(view.get(), "winnerGlow")->isVisible());
        s.IsAnimationOn(true);
        QVERIFY(part(view.get(), "winnerGlow")->isVisible());
        // The glow ends by itself; nothing in the test switches it off.
        f.clock.advance(2.0);
        QVERIFY(!part(view.get(), "winnerGlow")->isVisible());

        s.setOpacityGroup(0.4);
        QCOMPARE(part(view.get(), "seatContent")->opacity(), 0.4);
        QVERIFY(!part(view.get(), "sidePotBadge")->isVisible());
        s.SidePotBadge()->SetActive(true);
        QVERIFY(part(view.get(), "sidePotBadge")->isVisible());
        QVERIFY(!part(view.get(), "bigCardsButton")->isVisible());
        // Becoming interactable is enough to show this button; no SetActive() call is needed.
        s.Bigcardbutton()->setInteractable(true);
        QVERIFY(part(view.get(), "bigCardsButton")->isVisible());
    }

    // The one value here that flows from the view to the model: the offset is a property of the
    // QML item, and the model's bet position must follow it.
    void betOffsetReachesTheModel()
    {
        SeatFixture f;
        std::unique_ptr<QQuickItem> view = load(f.seat.get());
        QVERIFY2(view, qPrintable(QmlWarnings::list().join(u'\n')));
        QCOMPARE(f.seat->Bets()->position(), QPointF(112, 26));
        view->setProperty("betOffset", QPointF(-30, 120));
        QCOMPARE(f.seat->Bets()->position(), QPointF(-30, 120));
    }

    // Follows two real mouse clicks through the window, the QML tap areas and the model down to
    // the messages recorded by the fixture's server.
    void tapsReachTheModel()
    {
        SeatFixture f;
        f.host.gameId = QStringLiteral("g1");
        PokerPlayer &s = f.sit(QStringLiteral("p1"));
        s.Bigcardbutton()->setInteractable(true);
        // Placed away from the origin, so a mix-up of local and scene coordinates would miss. The
        // avatar point (75, 60) lies at (115, 100) in the scene if the view is not scaled.
        std::unique_ptr<QQuickItem> view = load(&s, QPointF(40, 40));
        QVERIFY2(view, qPrintable(QmlWarnings::list().join(u'\n')));
        window_->show();
        // The clicks are sent only once the window is exposed, so that they do not go to a window
        // that is not ready yet.
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        // Drops what sitting down may have sent, so the counts below start from zero.
        f.server().clearEmits();
        const QPointF avatar = view->mapToScene(QPointF(75, 60));
        QTest::mouseClick(window_.get(), Qt::LeftButton, {}, avatar.toPoint());
        QCOMPARE(f.server().countOf("ShowFoldedPlayerCards"), std::size_t(1));
        QQuickItem *big = part(view.get(), "bigCardsButton");
        // The centre is worked out from the item's own size, so the click still hits if the button
        // is moved or resized.
        const QPointF bigCentre = big->mapToScene(QPointF(big->width() / 2, big->height() / 2));
        QTest::mouseClick(window_.get(), Qt::LeftButton, {}, bigCentre.toPoint());
        QCOMPARE(f.server().countOf("BigPlayersCardsDetails"), std::size_t(1));
        window_->hide();
    }

    void screenshotOfSeats()
    {
        SeatFixture f(0, true);
        std::vector<std::unique_ptr<PokerPlayer>> seats;
        // The room is shared by all seats, so its game type is set just before each seat is built
        // and stays at the last value afterwards. The returned pointer does not own the seat; it
        // stays valid while the vector grows, since only the unique_ptr moves.
        const auto add = [&](int index, bool left, const QString &gameType) {
            f.host.room.pokerGameType = gameType;
            seats.push_back(std::make_unique<PokerPlayer>(index, left, f.host, *f.ui, &f.host.root));
            seats.back()->SetActive(true);
            return seats.back().get();
        };
        // Another player on turn: hidden cards, a bet, the dealer button.
        PokerPlayer *a = add(1, true, QStringLiteral("texas"));
        fill(*a, QStringLiteral("Bob"), 12450.5, 200);
        a->setPlayerId(QStringLiteral("p2"));
        a->HiddenCard1()->SetActive(true);
        a->HiddenCard2()->SetActive(true);
        a->Dealer()->SetActive(true);
        a->TurnPlayer()->SetActive(true);
        a->TurnPlayer()->setFillAmount(0.35f);
        // The own seat: cards face up, the last action, the big-cards button.
        PokerPlayer *b = add(2, true, QStringLiteral("texas"));
        fill(*b, QStringLiteral("Ann"), 980, 40);
        b->setPlayerId(QStringLiteral("p1"));
        b->Card1()->SetActive(true);
        b->Card2()->SetActive(true);
        b->Card1()->DisplayCardWithoutAnimation(QStringLiteral("AS"));
        b->Card2()->DisplayCardWithoutAnimation(QStringLiteral("KH"));
        b->Bigcardbutton()->setInteractable(true);
        b->PlayerActionAnimation(QStringLiteral("RAISE"));
        // A winner of a four-card game showing the hand.
        PokerPlayer *c = add(3, false, QStringLiteral("omaha"));
        fill(*c, QStringLiteral("Chris"), 3200, 0);
        c->OpenShowCards({"QD", "QC", "7H", "2S"}, 5);
        c->IsAnimationOn(true);
        // An away player with a side pot.
        PokerPlayer *d = add(4, false, QStringLiteral("texas"));
        fill(*d, QStringLiteral("Dmitri the Long Named"), 0, 0);
        d->setOpacityGroup(0.4);
        d->txtSidePot()->setText(QStringLiteral("Side pot 1,250.00"));
        d->SidePotBadge()->SetActive(true);

        std::vector<std::unique_ptr<QQuickItem>> views;
        // In the order of the seats above; places[i] belongs to seats[i], so a further seat needs
        // a further entry.
        const std::vector<QPointF> places{{60, 120}, {380, 120}, {830, 120}, {1100, 120}};
        for (std::size_t i = 0; i < seats.size(); ++i) {
            views.push_back(load(seats[i].get(), places[i]));
            QVERIFY2(views.back(), qPrintable(QmlWarnings::list().join(u'\n')));
        }
        views[0]->setProperty("betOffset", QPointF(60, 130));
        views[1]->setProperty("betOffset", QPointF(0, -90));
        // Lets the timed effects get under way. It is well short of the 1.5 s and 2 s after which
        // followsTheModel() finds the label and the glow gone.
        f.clock.advance(0.2);
        const QImage shot = window_->grabWindow();
        // Also makes sure that one scene unit is one pixel, which the pixel lookup below relies
        // on.
        QCOMPARE(shot.size(), QSize(1280, 420));
        // Drawn at all: the plate of the first seat is dark on the felt.
        const QColor plate = shot.pixelColor(views[0]->mapToScene(QPointF(20, 140)).toPoint());
        // The first view stands at (60, 120), so its local point (20, 140) is read at pixel (80,
        // 260).
        QVERIFY2(plate.lightness() < 40, qPrintable(plate.name()));
        // Without the variable nothing is written. QImage::save() creates no folders, so the
        // directory has to exist or the check fails.
        const QByteArray dir = qgetenv("HOLDEM_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            QVERIFY(shot.save(QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("seats.png"))));
        // Views go before seats because their bindings read them, and both go before the fixture,
        // whose host the seats were built on.
        views.clear();
        seats.clear();
    }
};

HOLDEM_TEST_MAIN(argc, argv)
{
    // Qt reads the platform name while QGuiApplication is being constructed, so this has to come
    // first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Has to be chosen before the first Quick window sets up its scene graph. The software
    // renderer needs no GPU.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    TestSeatView test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_seatview.moc"
