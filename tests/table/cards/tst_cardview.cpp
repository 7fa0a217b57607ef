// The card view on the offscreen platform, failing on any QML warning: faces
// drawn from the picture's name with the rank and suit large enough to read,
// two- and four-colour decks, the back, nothing for a name that is not a card,
// and the turn following the model's flip. With HOLDEM_SCREENSHOT_DIR set it
// saves a row of cards (cards.png) for a look by eye.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlListReference>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSGRendererInterface>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "support/QmlWarnings.h"
#include "support/ViewTest.h"

#include "BigcardPanel.h"
#include "CardBackPattern.h"
#include "PokerCard.h"
#include "timing/VirtualScheduler.h"


namespace {
// The window's background. drawsTheBackOrNothing compares a pixel with it to prove that nothing
// was drawn there, so it must stay different from the card's white.
const QColor kTable("#0a3d26");

// The suit colours a test can expect. The data tables carry them as int, and the tests cast them
// back with Ink(ink).
enum class Ink { Red, Black, Blue, Green };

// The most strongly coloured pixel of a part of the picture, to tell the ink
// of a glyph from the white card under it.
QColor inkIn(const QImage &shot, const QRect &area)
{
    // Starting below the lowest possible score makes the first pixel win, so an area of white
    // gives white. An empty area gives white as well.
    QColor best = Qt::white;
    int bestScore = -1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            // Runs from 0 for white to 765 for black; pure red scores 510. The soft edge of a
            // glyph is mixed with white and scores lower than its solid middle, so the middle is
            // what gets returned.
            const int score = 3 * 255 - (c.red() + c.green() + c.blue()); // darkness
            if (score > bestScore) {
                bestScore = score;
                best = c;
            }
        }
    }
    return best;
}

// Wide bounds, so that a shade can be adjusted without breaking the tests, yet no colour passes
// for two inks. Blue needs more than 150 of blue where green allows less than 110, and black keeps
// every channel under 70.
bool looksLike(const QColor &c, Ink ink)
{
    switch (ink) {
    case Ink::Red: return c.red() > 150 && c.green() < 90 && c.blue() < 90;
    case Ink::Black: return c.red() < 70 && c.green() < 70 && c.blue() < 70;
    case Ink::Blue: return c.blue() > 150 && c.red() < 90;
    case Ink::Green: return c.green() > 100 && c.red() < 80 && c.blue() < 110;
    }
    // Reached only when the int from a data row matches no Ink; such a row then fails.
    return false;
}
} // namespace

// Loads the QML card view into one shared offscreen window, sets a PokerCard or BigcardPanel
// behind it, and checks both the items' properties and the pixels of a grab. The engine and window
// are made once in initTestCase and dropped in cleanupTestCase, while each test makes its own
// models and views. A test must declare the model before the view, so that the view is destroyed
// first. After every test, cleanup turns any collected QML warning into a failure.
class TestCardView : public QObject, public ViewTest {
    Q_OBJECT

private:

    // Creates a CardView for the card and puts it in the window at the given place. The caller
    // owns the view but the view does not own the card, so the card has to outlive it. On failure
    // it returns null with the errors added to the warning list, which the callers print.
    std::unique_ptr<QQuickItem> load(PokerCard *card, bool fourColour = false, QRectF at = {0, 0, 150, 210})
    {
        QQmlComponent component(engine_.get(), QUrl(QStringLiteral("qrc:/Holdem/qml/table/CardView.qml")));
        // Errors from loading or compiling the QML. They are collected before creation is tried,
        // because without a usable component there is nothing to create.
        for (const QQmlError &e : component.errors())
            QmlWarnings::list().append(e.toString());
        if (component.isError())
            return nullptr;
        // The model goes in as an initial property, so the view's bindings find it at their first
        // evaluation instead of meeting a null model and warning about it.
        QObject *obj = component.createWithInitialProperties(
            {{"model", QVariant::fromValue(card)}, {"fourColour", fourColour}});
        auto *item = qobject_cast<QQuickItem *>(obj);
        if (!item) {
            for (const QQmlError &e : component.errors())
                QmlWarnings::list().append(e.toString());
            // Also covers a root object that is not an item. When creation itself failed the
            // pointer is null, and deleting it does nothing.
            delete obj;
            return nullptr;
        }
        // An item is painted only once it has a parent item in the window. This parent is a visual
        // one and takes no ownership, so the unique_ptr below remains the one that deletes the
        // view.
        item->setParentItem(window_->contentItem());
        item->setPosition(at.topLeft());
        item->setSize(at.size());
        // Lets posted events be handled before the test looks at the view.
        QCoreApplication::processEvents();
        return std::unique_ptr<QQuickItem>(item);
    }

    // Finds an item inside the view by its name in the QML. Renaming an item there breaks the
    // tests here, so the first use of a part is usually checked for null.
    static QQuickItem *part(QQuickItem *view, const char *name)
    {
        return QmlWarnings::findItem(view, QString::fromLatin1(name));
    }

    // Reads the angle of the second entry in the view's transform list, so the order of that list
    // in the QML matters. With fewer than two entries it gives -1, which matches neither the 90
    // nor the 0 the tests expect.
    static double turnAboutY(QQuickItem *view)
    {
        QQmlListReference transforms(view, "transform");
        if (transforms.count() < 2)
            return -1;
        return transforms.at(1)->property("angle").toDouble();
    }

private slots:
    void initTestCase()
    {
        // The size fits screenshotOfARow: 182 pixels of card with 20 above and below make the 222
        // of height, and the eight cards end at 1178 of the 1240 of width.
        startViews(QSize(1240, 222), kTable);
    }

    void cleanup()
    {
        // Runs after each test and each data row, so a warning fails the row that caused it.
        QCOMPARE(takeWarnings(), QStringList());
    }

    void cleanupTestCase()
    {
        stopViews();
    }

    // Every suit appears once in each deck. The code for ten has the single letter T, while the
    // label must read 10.
    void drawsTheFace_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("fourColour");
        QTest::addColumn<QString>("rank");
        QTest::addColumn<QString>("suit");
        QTest::addColumn<int>("ink");
        QTest::newRow("ace of spades") << "AS" << false << "A" << "\u2660" << int(Ink::Black);
        QTest::newRow("two of hearts") << "2H" << false << "2" << "\u2665" << int(Ink::Red);
        QTest::newRow("ten of diamonds") << "TD" << false << "10" << "\u2666" << int(Ink::Red);
        QTest::newRow("king of clubs") << "KC" << false << "K" << "\u2663" << int(Ink::Black);
        QTest::newRow("four colours: hearts red") << "QH" << true << "Q" << "\u2665" << int(Ink::Red);
        QTest::newRow("four colours: diamonds blue") << "JD" << true << "J" << "\u2666" << int(Ink::Blue);
        QTest::newRow("four colours: clubs green") << "9C" << true << "9" << "\u2663" << int(Ink::Green);
        QTest::newRow("four colours: spades black") << "3S" << true << "3" << "\u2660" << int(Ink::Black);
    }

    void drawsTheFace()
    {
        QFETCH(QString, code);
        QFETCH(bool, fourColour);
        QFETCH(QString, rank);
        QFETCH(QString, suit);
        QFETCH(int, ink);
        timing::VirtualScheduler sched;
        PokerCard card;
        // The face is set before the view exists, so the view has to read the model's present
        // state and cannot rely on change signals alone.
        card.DisplayCardWithoutAnimation(code);
        std::unique_ptr<QQuickItem> view = load(&card, fourColour);
        QVERIFY2(view, qPrintable(QmlWarnings::list().join(u'\n')));
        QVERIFY(view->isVisible());
        QQuickItem *face = part(view.get(), "cardFace");
        QQuickItem *back = part(view.get(), "cardBack");
        QQuickItem *rankLabel = part(view.get(), "rankLabel");
        QQuickItem *suitLabel = part(view.get(), "suitLabel");
        QVERIFY(face && back && rankLabel && suitLabel);
        QVERIFY(face->isVisible());
        QVERIFY(!back->isVisible());
        QCOMPARE(rankLabel->property("text").toString(), rank);
        QCOMPARE(suitLabel->property("text").toString(), suit);
        // Large enough to read at arm's length: the rank about a quarter of
        // the card's height, the suit in the middle half of it.
        QVERIFY(rankLabel->property("font").value<QFont>().pixelSize() >= view->height() * 0.25);
        // On the 210 pixel high card this asks for at least 95 pixels, and the line above for 53
        // for the rank.
        QVERIFY(suitLabel->property("font").value<QFont>().pixelSize() >= view->height() * 0.45);

        const QImage shot = window_->grabWindow();
        // The label's box in window coordinates, which the grab shares. It is cut to the picture
        // because a label may reach past the window's edge, where there are no pixels to read.
        const QRect suitArea = suitLabel->mapRectToScene(QRectF(0, 0, suitLabel->width(), suitLabel->height()))
                                   .toRect()
                                   .intersected(shot.rect());
        const QColor seen = inkIn(shot, suitArea);
        QVERIFY2(looksLike(seen, Ink(ink)), qPrintable(seen.name()));
        // A spot low on the left of the card, about (23, 189) here, that the rank and the large
        // suit have to leave free.
        const QColor paper = shot.pixelColor(view->mapToScene(QPointF(view->width() * 0.15, view->height() * 0.9)).toPoint());
        QCOMPARE(paper, QColor(Qt::white));

        // The four-colour deck marks the suit by shape too: a tab in the top
        // right corner with the suit in white on the suit's colour; the
        // two-colour deck leaves the corner white.
        QQuickItem *tab = part(view.get(), "suitTab");
        QVERIFY(tab);
        QCOMPARE(tab->isVisible(), fourColour);
        // Near the tab's left edge and half way down, to hit the tab's own colour and miss the
        // white glyph in its middle. The position can be worked out for a hidden tab too, which
        // the two-colour rows need.
        const QPoint corner = tab->mapToScene(QPointF(tab->width() * 0.1, tab->height() * 0.5)).toPoint();
        if (fourColour) {
            QCOMPARE(part(view.get(), "suitTabGlyph")->property("text").toString(), suit);
            QVERIFY2(looksLike(shot.pixelColor(corner), Ink(ink)), qPrintable(shot.pixelColor(corner).name()));
        } else {
            QCOMPARE(shot.pixelColor(corner), QColor(Qt::white));
        }
    }

    // At the smallest face-up card the table draws (the shown cards, 44 x 62)
    // the four-colour suit marks are still big enough to tell apart.
    void suitShapesReadAtTheTablesSmallestCard_data()
    {
        // All four suits, and then the ten, whose two characters leave the least room beside the
        // tab.
        QTest::addColumn<QString>("code");
        QTest::newRow("spades") << "QS";
        QTest::newRow("hearts") << "QH";
        QTest::newRow("diamonds") << "QD";
        QTest::newRow("clubs") << "QC";
        QTest::newRow("the widest rank") << "TD";
    }

    void suitShapesReadAtTheTablesSmallestCard()
    {
        QFETCH(QString, code);
        timing::VirtualScheduler sched;
        PokerCard card;
        card.DisplayCardWithoutAnimation(code);
        std::unique_ptr<QQuickItem> view = load(&card, true, {0, 0, 44, 62});
        QVERIFY2(view, qPrintable(QmlWarnings::list().join(u'\n')));
        QQuickItem *tab = part(view.get(), "suitTab");
        QVERIFY(tab && tab->isVisible());
        QVERIFY(tab->width() >= 13);
        QVERIFY(part(view.get(), "suitTabGlyph")->property("font").value<QFont>().pixelSize() >= 12);
        QVERIFY(part(view.get(), "cornerSuit")->property("font").value<QFont>().pixelSize() >= 12);
        // Inside the card, clear of the rank.
        const QRectF tabRect = tab->mapRectToItem(view.get(), QRectF(0, 0, tab->width(), tab->height()));
        QVERIFY(QRectF(0, 0, 44, 62).contains(tabRect));
        QQuickItem *rank = part(view.get(), "rankLabel");
        // Measured by the width of the text and not of the label, since a label can be wider than
        // what it draws and would then seem to touch the tab.
        const QRectF rankRect = rank->mapRectToItem(view.get(), QRectF(0, 0, rank->property("contentWidth").toReal(), rank->height()));
        // On failure prints the rank's right edge and the tab's left edge, the two numbers that
        // show the overlap.
        QVERIFY2(!tabRect.intersects(rankRect), qPrintable(QStringLiteral("%1 %2").arg(rankRect.right()).arg(tabRect.left())));
    }

    // One code has a picture but no face, the other has no picture at all. In both cases the face
    // must stay hidden.
    void drawsTheBackOrNothing_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("backShown");
        QTest::newRow("face-down card") << "BC" << true;
        QTest::newRow("not a card") << "ZZ" << false;
    }

    void drawsTheBackOrNothing()
    {
        QFETCH(QString, code);
        QFETCH(bool, backShown);
        timing::VirtualScheduler sched;
        PokerCard card;
        if (!backShown)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no card picture")));
        card.DisplayCardWithoutAnimation(code);
        // The model's own line about the bad code is expected; the view must add none.
        QmlWarnings::list().removeIf([](const QString &m) { return m.contains(QStringLiteral("no card picture")); });
        std::unique_ptr<QQuickItem> view = load(&card);
        QVERIFY2(view, qPrintable(QmlWarnings::list().join(u'\n')));
        QCOMPARE(part(view.get(), "cardBack")->isVisible(), backShown);
        QVERIFY(!part(view.get(), "cardFace")->isVisible());
        const QImage shot = window_->grabWindow();
        const QColor middle = shot.pixelColor(view->mapToScene(QPointF(view->width() / 2, view->height() / 2)).toPoint());
        // The back's pattern decides the exact colour in the middle, so the test only rules out
        // the bare table and a white card. Without a picture the table must show through
        // unchanged.
        if (backShown)
            QVERIFY2(middle != kTable && middle != QColor(Qt::white), qPrintable(middle.name()));
        else
            QCOMPARE(middle, kTable);
    }

    void followsTheModel()
    {
        timing::VirtualScheduler sched;
        // Starts inactive, so the card is hidden by its parent although its own flag is on. The
        // view must follow the combined state.
        ui::Node seat("seat", nullptr, false);
        // The seat owns the card. It is declared before the view, so the view is gone by the time
        // the seat deletes the card.
        auto *card = new PokerCard(QStringLiteral("card"), &seat);
        std::unique_ptr<QQuickItem> view = load(card);
        QVERIFY2(view, qPrintable(QmlWarnings::list().join(u'\n')));
        QVERIFY(!view->isVisible());
        seat.SetActive(true);
        QVERIFY(view->isVisible());
        QVERIFY(part(view.get(), "cardBack")->isVisible());
        // The view makes itself known to the model, so the model can give out the item that draws
        // it.
        QCOMPARE(card->viewItem(), view.get());

        card->PlayAnimation(QStringLiteral("AH"));
        // FlipTime is one half of the flip, so a whole turn needs two of these steps.
        sched.advance(PokerCard::FlipTime); // edge-on, the face there
        QCOMPARE(turnAboutY(view.get()), 90.0);
        QVERIFY(part(view.get(), "cardFace")->isVisible());
        QVERIFY(!part(view.get(), "cardBack")->isVisible());
        sched.advance(PokerCard::FlipTime);
        QCOMPARE(turnAboutY(view.get()), 0.0);

        // Fading or hiding the model's picture must act on the picture item inside the view and
        // not only on the view as a whole.
        card->card()->setOpacity(0.5);
        QCOMPARE(part(view.get(), "cardPicture")->opacity(), 0.5);
        card->card()->SetActive(false);
        QVERIFY(!part(view.get(), "cardPicture")->isVisible());
    }

    void bigCardsView()
    {
        timing::VirtualScheduler sched;
        BigcardPanel panel;
        QQmlComponent component(engine_.get(), QUrl(QStringLiteral("qrc:/Holdem/qml/table/BigcardPanelView.qml")));
        // A component that failed to load gives null here; the cast below passes the null on, and
        // the check prints the component's errors.
        std::unique_ptr<QObject> obj(component.createWithInitialProperties({{"panel", QVariant::fromValue(&panel)}}));
        auto *view = qobject_cast<QQuickItem *>(obj.get());
        QVERIFY2(view, qPrintable(component.errorString()));
        view->setParentItem(window_->contentItem());
        QVERIFY(!view->isVisible());

        // Walks the whole item tree, because the cards may sit at any depth. It is a std::function
        // since a plain lambda cannot call itself by name. isVisible() takes the parents into
        // account, so a card under a hidden parent is not counted.
        const std::function<int(QQuickItem *)> countShown = [&](QQuickItem *item) {
            int n = item->objectName() == QStringLiteral("bigCard") && item->isVisible() ? 1 : 0;
            for (QQuickItem *child : item->childItems())
                n += countShown(child);
            return n;
        };
        const auto shownCards = [&] { return countShown(view); };
        panel.SetCards({"AS", "KD"});
        QVERIFY(view->isVisible());
        QCOMPARE(shownCards(), 2);
        panel.SetCards({"AS", "KD", "2H", "TC"});
        QCOMPARE(shownCards(), 4);
        // One code is treated as no cards: the view stays open and the four cards of the previous
        // call disappear.
        panel.SetCards({"AS"});
        QVERIFY(view->isVisible());
        QCOMPARE(shownCards(), 0);
        // Two cards again, so that the tap closes a view that is really showing something.
        panel.SetCards({"QH", "QS"});

        // A tap on the dimmed table closes the view (the window must be
        // exposed for input to reach its items).
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        // Close to the window's corner, to land on the dimmed area and not on a card.
        QTest::mouseClick(window_.get(), Qt::LeftButton, {}, QPoint(20, 20));
        QVERIFY(!panel.activeSelf());
        QVERIFY(!view->isVisible());
        // The window is shared by all the tests, so it is hidden again as the others expect it.
        window_->hide();
    }

    // The four-colour deck at the table's sizes: the board's cards (74 x 104),
    // the own cards (54 x 76) and the shown cards (44 x 62).
    void screenshotOfTheFourColourDeck()
    {
        timing::VirtualScheduler sched;
        // The views keep plain pointers to the cards. Holding each card through a unique_ptr keeps
        // its address when the vector grows, and declaring the cards first means the views are
        // destroyed before them.
        std::vector<std::unique_ptr<PokerCard>> cards;
        std::vector<std::unique_ptr<QQuickItem>> views;
        qreal x = 20;
        for (const QSizeF size : {QSizeF(74, 104), QSizeF(54, 76), QSizeF(44, 62)}) {
            for (const char *code : {"AS", "KH", "QD", "TC"}) {
                cards.push_back(std::make_unique<PokerCard>());
                cards.back()->DisplayCardWithoutAnimation(QString::fromLatin1(code));
                views.push_back(load(cards.back().get(), true, QRectF(QPointF(x, 20), size)));
                x += size.width() + 8;
            }
            // A wider gap between the three sizes. Each size takes four cards and four gaps of 8,
            // so x goes 20, 378, 656 and ends at 894.
            x += 30;
        }
        for (const auto &v : views)
            QVERIFY2(v, qPrintable(QmlWarnings::list().join(u'\n')));
        // Cut to the part in use: x is 894 at the end, and 144 is the tallest card's 104 with 20
        // above and below.
        const QImage shot = window_->grabWindow().copy(0, 0, int(x), 144);
        QCOMPARE(shot.width(), int(x));
        save(shot, QStringLiteral("cards-four-colour.png"));
    }

    void screenshotOfARow()
    {
        timing::VirtualScheduler sched;
        const QStringList twoColour{"AS", "KH", "QD", "TC"};
        const QStringList fourColour{"AS", "KH", "QD", "TC"};
        std::vector<std::unique_ptr<PokerCard>> cards;
        std::vector<std::unique_ptr<QQuickItem>> views;
        qreal x = 20;
        // Adds one card to the right of the last. Card and view go into their vectors together, so
        // the same index means the same card.
        const auto add = [&](const QString &code, bool four) {
            cards.push_back(std::make_unique<PokerCard>());
            cards.back()->DisplayCardWithoutAnimation(code);
            views.push_back(load(cards.back().get(), four, QRectF(x, 20, 130, 182)));
            x += 130 + 14;
        };
        for (const QString &c : twoColour)
            add(c, false);
        x += 20;
        // Leaves out the ace of spades. Four cards, these three and the back make eight, which
        // fits the window's width.
        for (const QString &c : fourColour.mid(1, 3))
            add(c, true);
        add(QStringLiteral("BC"), false);
        for (const auto &v : views)
            QVERIFY2(v, qPrintable(QmlWarnings::list().join(u'\n')));
        const QImage shot = window_->grabWindow();
        // Also fails if the grab is scaled, since the size is given in real pixels.
        QCOMPARE(shot.size(), QSize(1240, 222));
        // Unset or empty means that no file is wanted, and the test then only checks that the row
        // can be drawn.
        const QByteArray dir = qgetenv("HOLDEM_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            QVERIFY(shot.save(QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("cards.png"))));
    }

    // The back's field as painted: rounded corners left clear, the back
    // colour between the diamonds and a light veil on them, at the sizes the
    // table draws (a mini table's card, a seat's, the board's).
    void backPatternPaintsTheLattice_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("mini table card") << QSize(26, 38) << QColor("#8e1b2c");
        QTest::newRow("seat card") << QSize(48, 70) << QColor("#1d4f8e");
        QTest::newRow("board card") << QSize(100, 140) << QColor("#8e1b2c");
    }

    void backPatternPaintsTheLattice()
    {
        QFETCH(QSize, size);
        QFETCH(QColor, colour);
        CardBackPattern pattern;
        pattern.setSize(size);
        pattern.setColor(colour);
        // A tenth of the width: 2.6, 4.8 and 10 pixels for the three sizes.
        pattern.setRadius(size.width() * 0.1);
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels. Clearing it to transparent is what gives the alpha
        // check on the corner a meaning.
        image.fill(Qt::transparent);
        {
            // The inner block ends the painter before the image is read, so that all the drawing
            // is finished by then.
            QPainter painter(&image);
            pattern.paint(&painter);
        }
        QVERIFY(image.pixelColor(0, 0).alpha() < 64); // the corner is rounded off (antialiased)
        // The lattice is sized by the width alone and the cells are square, so the same cell
        // serves for x and y in the samples below.
        const double cell = double(size.width()) / CardBackPattern::Columns;
        // Half-way between four diamonds: the back colour itself.
        const QColor between = image.pixelColor(QPoint(int(cell * 1.5), int(cell * 1.5)));
        QCOMPARE(between.rgb(), colour.rgb());
        // On a diamond's centre: the colour under a white veil.
        const QColor on = image.pixelColor(QPoint(int(std::lround(cell * 2)), int(std::lround(cell * 2))));
        // What a channel becomes under white at the lattice's opacity. It moves towards 255 by
        // that share of the distance, so a dark channel rises more than a light one.
        const auto veiled = [](int c) { return int(std::lround(c + (255 - c) * CardBackPattern::LatticeOpacity)); };
        // Holds at every size: even when a small diamond is blurred into its surroundings, white
        // over it must raise both channels.
        QVERIFY2(on.red() > colour.red() && on.blue() > colour.blue(), qPrintable(on.name()));
        // In smaller cells the sampled pixel may be part diamond and part background, so the exact
        // value is checked only from 8 pixels up. The tolerance of 2 leaves room for rounding in
        // the blending.
        if (cell >= 8) { // big enough for a pixel wholly inside the diamond
            QVERIFY2(std::abs(on.red() - veiled(colour.red())) <= 2, qPrintable(on.name()));
            QVERIFY2(std::abs(on.blue() - veiled(colour.blue())) <= 2, qPrintable(on.name()));
        }
        // A new colour paints again.
        pattern.setColor(Qt::black);
        QCOMPARE(pattern.color(), QColor(Qt::black));
    }
};

HOLDEM_TEST_MAIN(argc, argv)
{
    // Must be set before the application object is made, because Qt chooses its platform plugin
    // there.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Has to come before the first window is created. Software drawing lets the grabs work on
    // machines without a graphics card.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    // Made after the application and destroyed before it, since its engine and window need a
    // running application.
    TestCardView test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_cardview.moc"
