// The seat places of every seat count in both shapes of the window: each
// seat, with what a seat view draws round its place, stays on the canvas,
// clear of the top bar, the action bar and the other seats.

#include <QTest>

#include <cmath>

#include "TableLayout.h"

namespace {
// What a seat view draws round its place (the avatar's centre): the side-pot
// badge above the turn ring, the name plate below the avatar, and the hidden
// cards reaching a little further on the side it faces.
QRectF footprint(int view, int count, bool portrait)
{
    const QPointF at = table::SeatPlace(view, count, portrait);
    const bool right = table::SeatFacesRight(view, count, portrait);
    return QRectF(QPointF(at.x() - (right ? 75 : 90), at.y() - 76), QPointF(at.x() + (right ? 90 : 75), at.y() + 96));
}

// The avatar and the name plate alone.
QRectF body(int view, int count, bool portrait)
{
    const QPointF at = table::SeatPlace(view, count, portrait);
    return QRectF(QPointF(at.x() - 71, at.y() - 52), QPointF(at.x() + 71, at.y() + 96));
}

// The bet marker: a chip and a pill round the point towards the centre.
QRectF betMarker(int view, int count, bool portrait)
{
    const QPointF at = table::SeatPlace(view, count, portrait);
    const QPointF bet = at + table::BetOffset(view, count, portrait);
    return QRectF(bet.x() - 45, bet.y() - 12, 90, 24);
}

QString text(const QRectF &r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}
} // namespace

class TestTableLayout : public QObject {
    Q_OBJECT

private slots:
    void places_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("portrait");
        for (bool portrait : {false, true})
            for (int count = table::MinLayoutSeats; count <= table::MaxLayoutSeats; ++count)
                QTest::addRow("%d seats, %s", count, portrait ? "portrait" : "landscape") << count << portrait;
    }

    void places()
    {
        QFETCH(int, count);
        QFETCH(bool, portrait);
        const table::TableLayout &layout = table::LayoutFor(portrait);
        const QRectF canvas(QPointF(0, 0), layout.canvas);
        // The own seat at the bottom centre.
        QCOMPARE(table::SeatPlace(0, count, portrait).x(), layout.canvas.width() / 2);
        for (int v = 0; v < count; ++v) {
            const QRectF seat = footprint(v, count, portrait);
            const QRectF bet = betMarker(v, count, portrait);
            const QString what = QStringLiteral("view %1 %2, bet %3").arg(v).arg(text(seat), text(bet));
            QVERIFY2(canvas.contains(seat) && canvas.contains(bet), qPrintable(what));
            for (const QRectF &bar : {table::TopBarArea(portrait), table::ActionBarArea(portrait)})
                QVERIFY2(!seat.intersects(bar) && !bet.intersects(bar), qPrintable(what + QStringLiteral(" in ") + text(bar)));
            for (int w = 0; w < count; ++w)
                if (w != v)
                    QVERIFY2(!body(v, count, portrait).intersects(body(w, count, portrait)) &&
                                 !bet.intersects(body(w, count, portrait)),
                             qPrintable(what + QStringLiteral(" meets view %1").arg(w)));
            // Cards face the centre of the table.
            const bool leftHalf = table::SeatPlace(v, count, portrait).x() < layout.centre.x();
            QCOMPARE(table::SeatFacesRight(v, count, portrait), v == 0 || leftHalf);
        }
    }

    void seatsGoRoundCounterClockwise_data() { places_data(); }

    void seatsGoRoundCounterClockwise()
    {
        // From the own seat, up the right-hand side, over the top and down
        // the left: the angle round the centre grows on screen.
        QFETCH(int, count);
        QFETCH(bool, portrait);
        const QPointF centre = table::LayoutFor(portrait).centre;
        double previous = -1;
        for (int v = 1; v < count; ++v) {
            const QPointF d = table::SeatPlace(v, count, portrait) - centre;
            // 0 at the bottom, growing through the right (screen y points down).
            double angle = std::atan2(d.x(), d.y());
            if (angle < 0)
                angle += 2 * M_PI;
            QVERIFY2(angle > previous, qPrintable(QStringLiteral("view %1").arg(v)));
            previous = angle;
        }
    }

    void aViewBeyondTheCountKeepsAPlace()
    {
        QCOMPARE(table::SeatPlace(8, 3, false), table::SeatPlace(8, 9, false));
        QCOMPARE(table::SeatPlace(0, 1, true), table::SeatPlace(0, 2, true));
        QCOMPARE(table::SeatPlace(-1, 6, false), table::SeatPlace(0, 9, false));
    }
};

QTEST_GUILESS_MAIN(TestTableLayout)
#include "tst_table_layout.moc"
