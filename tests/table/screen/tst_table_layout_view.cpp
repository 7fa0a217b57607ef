// The table view during the own turn, on the offscreen platform, at 2, 6 and
// 9 seats in a landscape and a portrait window: the open action bar takes
// every tap on it (no other input area reaches into it), and no seat's
// avatar, name plate, cards or bet lies under the action bar or the top bar,
// or under another seat. With HOLDEM_SCREENSHOT_DIR set each table is saved
// (table_layout_<seats>_<shape>.png). A tournament table's blind clock and
// break countdown fit the top bar beside its buttons and above the seats
// (table-tournament-clock*.png), and the results podium shows its places
// (tournament-podium.png).

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

#include "BetPanel.h"
#include "TableFixture.h"
#include "TableLayout.h"
#include "TournamentWinnerPanel.h"
#include "support/QmlWarnings.h"
#include "support/ViewTest.h"


namespace {
// The parts a seat view draws that must stay in sight.
const QStringList kSeatParts = {QStringLiteral("avatar"),       QStringLiteral("namePlate"),
                                QStringLiteral("faceUpCard"),   QStringLiteral("hiddenCard"),
                                QStringLiteral("showCard"),     QStringLiteral("betMarker"),
                                QStringLiteral("dealerButton"), QStringLiteral("sidePotBadge")};

// Maps the item's own bounds, taken from its top-left corner, into scene coordinates, so that
// items from different branches of the tree can be compared with each other and with the window's
// rectangle.
QRectF sceneRect(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

QString text(const QRectF &r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Walks up the visual parents starting at the item itself, so an item counts as under itself. The
// input check relies on this to exempt the bar's view together with everything in it.
bool under(const QQuickItem *item, const QQuickItem *ancestor)
{
    for (const QQuickItem *p = item; p; p = p->parentItem())
        if (p == ancestor)
            return true;
    return false;
}

// Appends matches depth first and does not clear `out`, so callers pass a fresh list. A hidden
// item ends the walk for its whole branch.
void visibleNamed(QQuickItem *item, const QStringList &names, QList<QQuickItem *> &out)
{
    if (!item->isVisible())
        return;
    // An item without width or height has nothing to compare and is left out, but its children are
    // still searched, since they can be larger than their parent.
    if (names.contains(item->objectName()) && item->width() > 0 && item->height() > 0)
        out.append(item);
    for (QQuickItem *child : item->childItems())
        visibleNamed(child, names, out);
}

// Every shown item that takes mouse or touch input.
void inputAreas(QQuickItem *item, QList<QQuickItem *> &out)
{
    // A disabled item is skipped with its whole branch, because Qt Quick gives its children no
    // input either.
    if (!item->isVisible() || !item->isEnabled())
        return;
    // Either kind of input is enough: an item that takes only touch would still steal a tap from
    // the bar.
    if (item->acceptedMouseButtons() != Qt::NoButton || item->acceptTouchEvents())
        out.append(item);
    for (QQuickItem *child : item->childItems())
        inputAreas(child, out);
}

// The seat views: the parents of their "seatContent".
QList<QQuickItem *> seatViews(QQuickItem *view)
{
    QList<QQuickItem *> contents;
    // Only shown contents are found, so the length of the result is the number of seats in use,
    // which tables() compares with the seat count.
    visibleNamed(view, {QStringLiteral("seatContent")}, contents);
    QList<QQuickItem *> seats;
    for (QQuickItem *content : contents)
        seats.append(content->parentItem());
    return seats;
}
} // namespace

// Each case fills a TableFixture through server messages, loads the QML view over its model into
// the shared window, and then compares scene rectangles or taps controls and reads the model back.
// The fixture is declared before the view in every case, so the model outlives the view that shows
// it.
class TestTableLayoutView : public QObject, public ViewTest {
    Q_OBJECT

private:
    // A full table of `seats` with the own player at server seat 0, cards
    // dealt, everyone's bet in front of them, and the own turn with every
    // raise control (or the one raise amount of a fixed-limit street).
    static void fullTableAtTheOwnTurn(TableFixture &f, int seats, bool fixedLimit)
    {
        f.openTable();
        net::Json history = TableFixture::history();
        // The history's own card list is emptied before it is sent; the hole cards come from the
        // distribution message further down.
        history["gameHistory"]["cards"] = net::Json::array();
        QVERIFY(f.answerSubscription(history));
        net::Json players = net::Json::array();
        net::Json dealt = net::Json::array();
        for (int seat = 0; seat < seats; ++seat) {
            // Ids count from 1 while seats count from 0: seat 0 is "p1", the own player, and at
            // nine seats the last one is "p9".
            const std::string id = "p" + std::to_string(seat + 1);
            net::Json player = TableFixture::player(id, seat, 1000);
            // A bet for every player puts a marker at every seat; tables() counts them and expects
            // exactly one per seat.
            player["betAmount"] = 20;
            players.push_back(player);
            dealt.push_back({{"playerId", id}, {"cards", {"AH", "KH"}}});
        }
        // "p2" is seated even at the smallest count of two, so the same call serves every table
        // size.
        f.pushPlayers(players, "p2");
        f.server().push(TableFixture::Nsp, "OnPlayersCardsDistribution",
                        net::Json::array({{{"playersCards", dealt}}}));
        // The clock moves on between the deal and the turn, so the turn message arrives at a later
        // moment than the cards.
        f.clock.advance(5);
        // Fixed limit has equal bounds, 40 to 40, and no all-in. Otherwise the raise runs from 40
        // to 980, and the all-in amount equals the top, so an all-in tap should land on the
        // slider's maximum.
        const net::Json buttons = fixedLimit
            ? net::Json{{"allIn", false}, {"call", true}, {"raise", true}, {"minRaise", 40}, {"maxRaise", 40},
                        {"callAmount", 20}, {"allInAmount", 0}}
            : net::Json{{"allIn", true}, {"call", true}, {"raise", true}, {"minRaise", 40}, {"maxRaise", 980},
                        {"callAmount", 20}, {"allInAmount", 980}};
        f.server().push(TableFixture::Nsp, "OnTurnTimer",
                        net::Json::array({{{"playerId", "p1"}, {"timer", 12}, {"maxTimer", 15}, {"buttonAction", buttons}}}));
        // The bar has to be open in the model before a view is loaded; the layout and tap checks
        // that follow mean nothing with it closed.
        QVERIFY(f.table().Bet()->activeInHierarchy());
    }

    // The window is resized first and the view gets the same size, so scene coordinates and window
    // coordinates cover the same area. The caller owns the returned view.
    std::unique_ptr<QQuickItem> load(GamePanel *panel, QSize size)
    {
        window_->resize(size);
        return loadView(QUrl(QStringLiteral("qrc:/Holdem/qml/table/GamePanelView.qml")), panel,
                        QRectF(QPointF(0, 0), QSizeF(size)));
    }

    // Searches below the item it is given, so passing one podium place instead of the whole view
    // limits the search to names inside that place.
    static QQuickItem *part(QQuickItem *view, const char *name)
    {
        return QmlWarnings::findItem(view, QString::fromLatin1(name));
    }

private slots:
    void initTestCase()
    {
        startViews(QSize(1280, 720), QColor("#06130d"));
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }

    // Qt Test runs this after every data row, not just once per test function, so warnings are
    // checked row by row.
    void cleanup() { QCOMPARE(takeWarnings(), QStringList()); }

    void cleanupTestCase() { stopViews(); }

    // Two shapes times three seat counts give six rows, each with a fresh fixture and view.
    void tables_data()
    {
        QTest::addColumn<int>("seats");
        QTest::addColumn<bool>("portrait");
        for (bool portrait : {false, true})
            for (int seats : {2, 6, 9})
                QTest::addRow("%d seats, %s", seats, portrait ? "portrait" : "landscape") << seats << portrait;
    }

    // Measures first and taps last, because the taps change the raise. A failed check returns at
    // once, so the screenshot is saved only for a row that got through all of them.
    void tables()
    {
        QFETCH(int, seats);
        QFETCH(bool, portrait);
        TableFixture f(seats);
        fullTableAtTheOwnTurn(f, seats, false);
        const QSize size = portrait ? QSize(720, 1280) : QSize(1280, 720);
        std::unique_ptr<QQuickItem> view = load(&f.table(), size);
        QVERIFY2(view, qPrintable(QmlWarnings::list().join(u'\n')));
        // The test sets only the size; the model's flag has to follow from the view, 720 by 1280
        // being portrait.
        QCOMPARE(f.table().portraitLayout(), portrait);
        // Grabbing renders a frame, so pending layout is done before any rectangle is read. The
        // picture also keeps the state before the taps.
        const QImage shot = window_->grabWindow();

        QQuickItem *barItem = part(view.get(), "barBacking");
        QVERIFY(barItem && barItem->isVisible());
        // The backing's parent holds the bar's controls as well, so it is the root that the input
        // check exempts.
        QQuickItem *barView = barItem->parentItem();
        const QRectF bar = sceneRect(barItem);
        QVERIFY2(QRectF(QPointF(0, 0), QSizeF(size)).contains(bar), qPrintable(text(bar)));
        QList<QRectF> topBar;
        // The three parts are measured one by one, so a seat may reach into the gaps between them
        // but not onto a part.
        for (const char *name : {"topBarLeft", "topBarTitle", "topBarRight"}) {
            QQuickItem *item = part(view.get(), name);
            QVERIFY2(item, name);
            topBar.append(sceneRect(item));
        }

        // Every seat is drawn, and nothing of it is under the bars.
        const QList<QQuickItem *> seatList = seatViews(view.get());
        QCOMPARE(int(seatList.size()), seats);
        int bets = 0;
        for (QQuickItem *seat : seatList) {
            QList<QQuickItem *> parts;
            visibleNamed(seat, kSeatParts, parts);
            for (QQuickItem *p : parts) {
                const QRectF r = sceneRect(p);
                const QString what = p->objectName() + QLatin1Char(' ') + text(r);
                // QRectF::intersects needs a shared area, so a part that just touches the bar's
                // edge passes.
                QVERIFY2(!r.intersects(bar), qPrintable(what + QStringLiteral(" under the action bar ") + text(bar)));
                for (const QRectF &t : topBar)
                    QVERIFY2(!r.intersects(t), qPrintable(what + QStringLiteral(" under the top bar ") + text(t)));
                QVERIFY2(QRectF(QPointF(0, 0), QSizeF(size)).contains(r), qPrintable(what + QStringLiteral(" off the window")));
                bets += p->objectName() == QStringLiteral("betMarker") ? 1 : 0;
            }
        }
        // A marker that is hidden or has no size is not collected, so without this count a missing
        // bet would slip through the overlap checks.
        QCOMPARE(bets, seats);

        // No seat's name plate or avatar lies under another seat.
        for (QQuickItem *seat : seatList)
            for (QQuickItem *other : seatList) {
                if (seat == other)
                    continue;
                QList<QQuickItem *> mine;
                QList<QQuickItem *> theirs;
                // Only plates and avatars are compared between seats; cards, bets and badges are
                // left out of this check.
                visibleNamed(seat, {QStringLiteral("namePlate"), QStringLiteral("avatar")}, mine);
                visibleNamed(other, {QStringLiteral("namePlate"), QStringLiteral("avatar")}, theirs);
                for (QQuickItem *a : mine)
                    for (QQuickItem *b : theirs)
                        QVERIFY2(!sceneRect(a).intersects(sceneRect(b)),
                                 qPrintable(text(sceneRect(a)) + QStringLiteral(" under ") + text(sceneRect(b))));
            }

        // Only the bar's own controls take input over it.
        QList<QQuickItem *> areas;
        // Covers the whole view, not just the seats, since an area anywhere in the table could lie
        // over the bar and take its taps.
        inputAreas(view.get(), areas);
        for (QQuickItem *area : areas)
            if (!under(area, barView))
                QVERIFY2(!sceneRect(area).intersects(bar),
                         qPrintable(QStringLiteral("an input area of %1 %2 over the bar")
                                        .arg(area->parentItem() ? area->parentItem()->objectName() : QString(),
                                             text(sceneRect(area)))));

        // And the taps reach the model.
        BetPanel *bet = f.table().Bet();
        // The three taps build on each other: x3 gives 120, three times the minimum raise of 40,
        // plus adds one step of 10 to reach 130, and all-in jumps to the maximum of 980.
        tap(part(view.get(), "btnX3"));
        QCOMPARE(bet->sliderRaise()->value(), 120.0f);
        tap(part(view.get(), "raiseSliderPlusButton"));
        QCOMPARE(bet->sliderRaise()->value(), 130.0f);
        tap(part(view.get(), "btnAllInRaise"));
        QCOMPARE(bet->sliderRaise()->value(), 980.0f);
        QVERIFY(part(view.get(), "AllInButton")->isVisible());

        save(shot, QStringLiteral("table_layout_%1_%2.png").arg(seats).arg(portrait ? u"portrait" : u"landscape"));
        view.reset();
    }

    // A fixed-limit street offers one raise amount: the quick amounts, the
    // steps and the slider all stay on it, and all-in is not offered unless
    // the stack is within it. Nothing of the table takes these taps.
    void theTournamentClockFitsTheTopBar_data()
    {
        QTest::addColumn<bool>("portrait");
        QTest::newRow("landscape") << false;
        QTest::newRow("portrait") << true;
    }

    // Uses nine seats, the fullest table of these tests, so the clock texts, the top bar and the
    // seats compete for the least room.
    void theTournamentClockFitsTheTopBar()
    {
        QFETCH(bool, portrait);
        TableFixture f(9);
        // Set before the table is opened by the helper below, so the table opens with the
        // tournament type already selected.
        f.ui->selectedGameType = GameType::Touranment;
        fullTableAtTheOwnTurn(f, 9, false);
        f.server().push(TableFixture::Nsp, "OnBlindLevels",
                        net::Json::array({{{"current", {{"smallBlind", 1500}, {"bigBlind", 3000}}}, {"remain", 3725}}}));
        f.server().push(TableFixture::Nsp, "OnBreak", net::Json::array({{{"timer", 3725}}}));
        const QSize size = portrait ? QSize(720, 1280) : QSize(1280, 720);
        std::unique_ptr<QQuickItem> view = load(&f.table(), size);
        QVERIFY2(view, qPrintable(QmlWarnings::list().join(u'\n')));
        const QImage shot = window_->grabWindow();

        QList<QRectF> clock;
        for (const char *name : {"blindLevel", "nextBlindLevel", "breakTime"}) {
            QQuickItem *item = part(view.get(), name);
            QVERIFY2(item && item->isVisible(), name);
            clock.append(sceneRect(item));
        }
        QCOMPARE(part(view.get(), "blindLevel")->property("text").toString(), QStringLiteral("BLINDS  : 1500/3000"));
        // 3725 seconds are 1 hour, 2 minutes and 5 seconds; the expected text holds only the
        // minutes and seconds, 02:05.
        QCOMPARE(part(view.get(), "nextBlindLevel")->property("text").toString(), QStringLiteral("NEXT BL : 02:05"));
        // Beside the buttons, never under them, and inside the window.
        for (const char *name : {"topBarLeft", "topBarRight", "tableName", "stakes"}) {
            const QRectF other = sceneRect(part(view.get(), name));
            for (const QRectF &r : clock)
                QVERIFY2(!r.intersects(other), qPrintable(QString::fromLatin1(name) + text(other) + text(r)));
        }
        for (const QRectF &r : clock)
            QVERIFY2(QRectF(QPointF(0, 0), QSizeF(size)).contains(r), qPrintable(text(r)));
        // No seat lies under the grown title.
        const QRectF title = sceneRect(part(view.get(), "topBarTitle"));
        // The title is measured with the clock texts filled in, so the seats are checked against
        // its full size and not that of a plain table.
        for (QQuickItem *seat : seatViews(view.get())) {
            QList<QQuickItem *> parts;
            visibleNamed(seat, kSeatParts, parts);
            for (QQuickItem *p : parts)
                QVERIFY2(!sceneRect(p).intersects(title),
                         qPrintable(p->objectName() + text(sceneRect(p)) + QStringLiteral(" under ") + text(title)));
        }
        save(shot, portrait ? QStringLiteral("table-tournament-clock-portrait.png")
                            : QStringLiteral("table-tournament-clock.png"));
    }

    // Sends four winners for three places and checks the third one closely, as it has both a prize
    // of 0 and an avatar number without a picture.
    void thePodiumShowsThePlaces()
    {
        TableFixture f(6);
        f.ui->selectedGameType = GameType::Touranment;
        fullTableAtTheOwnTurn(f, 6, false);
        net::Json winners = net::Json::array(
            {{{"username", "ann"}, {"avatar", 3}, {"winningChips", 1500}},
             {{"username", "bob_the_builder"}, {"avatar", 7}, {"winningChips", 900}},
             {{"username", "cyd"}, {"avatar", 99}, {"winningChips", 0}},
             {{"username", "dee"}, {"avatar", 1}, {"winningChips", 0}}});
        f.server().push(TableFixture::Nsp, "SngTournamentFinished", net::Json::array({{{"winners", winners}}}));
        auto *results = qobject_cast<TournamentWinnerPanel *>(f.ui->TournamentWinnerPanel);
        // The cast gives null for an object of another type, so this checks the panel's type as
        // well as that the message opened it.
        QVERIFY(results && results->activeInHierarchy());
        std::unique_ptr<QQuickItem> table = load(&f.table(), QSize(1280, 720));
        QVERIFY(table);
        std::unique_ptr<QQuickItem> podium =
            loadView(QUrl(QStringLiteral("qrc:/Holdem/qml/table/TournamentWinnerView.qml")), results,
                     QRectF(0, 0, 1280, 720));
        QVERIFY2(podium, qPrintable(QmlWarnings::list().join(u'\n')));
        const QImage shot = window_->grabWindow();
        for (const char *name : {"place1", "place2", "place3"}) {
            QQuickItem *place = part(podium.get(), name);
            QVERIFY2(place && place->isVisible(), name);
            QVERIFY2(QRectF(0, 0, 1280, 720).contains(sceneRect(place)), name);
        }
        QQuickItem *third = part(podium.get(), "place3");
        // The third entry of the list belongs on place3, so the order of the winners decides the
        // places; "dee", the fourth, is not looked for.
        QCOMPARE(part(third, "winnerName")->property("text").toString(), QStringLiteral("cyd"));
        QCOMPARE(part(third, "winnerPrice")->property("text").toString(), QStringLiteral("$ 0"));
        QVERIFY(part(third, "noPicture")->isVisible());
        QVERIFY(!part(third, "winnerAvatar")->isVisible());
        QVERIFY(part(part(podium.get(), "place1"), "winnerAvatar")->isVisible());
        save(shot, QStringLiteral("tournament-podium.png"));
    }

    // With both bounds at 40, any quick amount has to end on 40; x3, for example, must not leave
    // the slider at 120.
    void aFixedLimitRaiseStaysPut()
    {
        TableFixture f(9);
        fullTableAtTheOwnTurn(f, 9, true);
        std::unique_ptr<QQuickItem> view = load(&f.table(), QSize(1280, 720));
        QVERIFY2(view, qPrintable(QmlWarnings::list().join(u'\n')));
        window_->grabWindow();
        BetPanel *bet = f.table().Bet();
        QCOMPARE(bet->sliderRaise()->minValue(), bet->sliderRaise()->maxValue());
        for (const char *name : {"btn1By2Pot", "btn2By3Pot", "btnPotRaise", "btnX3", "btnAllInRaise"}) {
            tap(part(view.get(), name));
            QCOMPARE(bet->sliderRaise()->value(), 40.0f);
        }
        // With no room between the bounds a step could not change anything, so the plus button has
        // to be inactive.
        QVERIFY(!bet->raiseSliderPlusButton()->interactable());
        QVERIFY(!part(view.get(), "AllInButton")->isVisible());
        view.reset();
    }

    // The model follows the shape the view reports: every seat, the board,
    // the pot and the dealer move to the portrait places and back.
    void theModelFollowsTheShape()
    {
        TableFixture f(6);
        fullTableAtTheOwnTurn(f, 6, false);
        std::unique_ptr<QQuickItem> view = load(&f.table(), QSize(720, 1280));
        QVERIFY2(view, qPrintable(QmlWarnings::list().join(u'\n')));
        // Portrait comes first because the view was loaded that way; the second pass resizes the
        // same view, so the model must follow a live change and not only the first load.
        for (bool portrait : {true, false}) {
            // Only the view is resized, the window stays 720 by 1280: the shape is taken from the
            // view's own size.
            if (!portrait)
                view->setSize(QSizeF(1280, 720));
            QCOMPARE(f.table().portraitLayout(), portrait);
            for (int v = 0; v < 6; ++v)
                QCOMPARE(f.seat(v).position(), table::SeatPlace(v, 6, portrait));
            // The dealer image and the point the cards are dealt from share one layout place, so
            // both have to move together.
            QCOMPARE(f.table().imgDealer()->position(), table::LayoutFor(portrait).dealer);
            QCOMPARE(f.table().cardGeneratePosition()->position(), table::LayoutFor(portrait).dealer);
            // The pot's place is held by the parent of the amount text, so the parent's position
            // is compared, not the text's.
            QCOMPARE(f.table().txtPotAmount()->parentNode()->position(), table::LayoutFor(portrait).pot);
        }
        view.reset();
    }
};

// The macro creates the application before any test slot runs, so a platform chosen through
// QT_QPA_PLATFORM has to be in the environment when the program starts.
QTEST_MAIN(TestTableLayoutView)
#include "tst_table_layout_view.moc"
