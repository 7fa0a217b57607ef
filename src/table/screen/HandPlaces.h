#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <vector>

namespace table {

// Where the table screen draws a hand and how its flights move: the places
// and sizes on the 1280 x 720 canvas, the speeds and waits of the flights,
// the way winnings take round the board, and the names and number of the
// temporary objects flying at once. GamePanel has them as its own
// (GamePanel::CardFlightSpeed).
struct HandPlaces {
    // The felt's centre on the 1280 x 720 canvas, from which the board's
    // slots are spaced (TableLayout.h has the places for either shape).
    static constexpr QPointF TableCentre{640, 352};
    static constexpr int TableCardCount = 5;
    // Where the hand is drawn on the 1280 x 720 canvas: the dealer's place
    // (cards are dealt from it), the board's slots, and the sizes the views
    // give a flying hole card and a community slot.
    static constexpr QPointF DealerPlace{640, 160};
    static constexpr QSizeF TableCardSize{74, 104};
    static constexpr double TableCardSpacing = 10;
    static constexpr QSizeF DealtCardSize{44, 62};
    // Where community slot `slot` (0 to 4) is drawn (its centre).
    static QPointF TableCardPlace(int slot);
    // Flights advance by speed x frame time: cards take a third of a second,
    // chips half a second.
    static constexpr double CardFlightSpeed = 3.0;
    static constexpr double ChipFlightSpeed = 2.0;
    static constexpr double DealInterval = 0.1;
    static constexpr double PotDisplayDelay = 0.7;
    static constexpr double WinnerStartDelay = 0.25;
    static constexpr double WinnerChipsLifetime = 0.25;
    static constexpr double WinnerLabelLifetime = 1.0;
    static constexpr double WinnerLabelSeconds = 2.0;
    // How far a winning-hand label floats up over WinnerLabelSeconds.
    static constexpr double WinnerLabelRise = 60;
    static constexpr double WinnerEndWait = 3.0;
    // How long a winner's seat shows the amount won, from the last pot it took.
    static constexpr double WinnerAmountSeconds = 3.0;
    // How far flying winnings keep from the board's cards (about half a chip marker).
    static constexpr double WinningsClearance = 30;
    // The way winnings fly from `from` to `to`: straight, or round the board
    // by its corners where the straight way would cross its cards.
    static std::vector<QPointF> WinningsPath(QPointF from, QPointF to, const QRectF &board);
    // Names of the temporary objects of a hand (children of
    // cardsParentForInstantiatedCards).
    static inline const QString DealtCardName = QStringLiteral("DealtCard");
    static inline const QString FlyingTableCardName = QStringLiteral("FlyingTableCard");
    static inline const QString WinnerChipsName = QStringLiteral("WinnerChips");
    static inline const QString WinnerLabelName = QStringLiteral("winnerType");
    // The most temporary objects that fly at once (GamePanel::RoomForFlight).
    static constexpr int MaxFlyingObjects = 24;
};

} // namespace table
