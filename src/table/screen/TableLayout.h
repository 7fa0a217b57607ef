#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <vector>

// Where the parts of the table screen sit on the canvas, for a landscape
// (1280 x 720) or a portrait (720 x 1280) window. Pure data: the screen
// places its nodes from it and the view draws the felt from it.
//
// The seats go round the felt from the own seat (view 0, bottom centre)
// counter-clockwise on screen, but never into the places the controls take
// during the own turn: the top bar (room, blinds, table buttons) and the
// action bar (the lower right of a landscape window, the bottom of a portrait
// one). Each seat count has its own stations, so that every seat's name
// plate, cards and bet stay in sight while the bar is open.
namespace table {

struct TableLayout {
    QSizeF canvas;
    QPointF centre;  // the felt's centre; bets lie towards it
    QSizeF felt;     // the felt without its rail
    QPointF board;   // the centre of the community cards' row
    QPointF pot;     // the main pot's pile (its labels sit above it)
    QPointF dealer;  // the dealer's place, where cards are dealt from
};

// Seat counts the layouts are made for.
inline constexpr int MinLayoutSeats = 2;
inline constexpr int MaxLayoutSeats = 9;

const TableLayout &LayoutFor(bool portrait);

// Where seat view `view` of a table of `count` seats is drawn (the avatar's
// centre). `count` is clamped to 2 to 9; a view beyond it gets the place of
// the largest layout, where it is never drawn.
QPointF SeatPlace(int view, int count, bool portrait);

// Whether the seat's cards and marks go to its right (the table's centre is
// to the right of it): the own seat and the seats on the left-hand half.
bool SeatFacesRight(int view, int count, bool portrait);

// Where a seat's bet marker lies, from the avatar's centre: below the name
// plate of a seat along the top, beside the avatar towards the felt for one
// on a side, above the own seat's cards.
QPointF BetOffset(int view, int count, bool portrait);

// The canvas area the controls of the own turn cover, which no seat may
// reach: the top bar and the action bar (as the views draw them; the view
// tests measure the drawn items against them).
QRectF TopBarArea(bool portrait);
QRectF ActionBarArea(bool portrait);

} // namespace table
