#include "TableLayout.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace table {
namespace {

// The stations a seat can take, in the order they follow each other
// counter-clockwise on screen from the own seat. Top stations sit low enough
// for a side-pot badge above the avatar to clear the top bar; the lower
// right of a landscape window and the bottom of a portrait one are the action
// bar's.
enum Station { Own, BottomRight, RightLow, Right, TopRight2, TopRight, Top, TopLeft, TopLeft2, Left, LeftLow, BottomLeft, StationCount };

using Stations = std::array<QPointF, StationCount>;

constexpr QPointF Unused{-1000, -1000};

// 1280 x 720: the felt across the window, the action bar at the lower right.
constexpr Stations LandscapeStations = {
    QPointF(640, 622),  // Own
    Unused,             // BottomRight: the action bar
    Unused,             // RightLow: the action bar
    QPointF(1195, 310), // Right, just above the action bar
    QPointF(1040, 162), // TopRight2
    QPointF(840, 152),  // TopRight
    QPointF(640, 152),  // Top
    QPointF(440, 152),  // TopLeft
    QPointF(240, 162),  // TopLeft2
    QPointF(85, 310),   // Left
    Unused,             // LeftLow
    QPointF(250, 565),  // BottomLeft
};

// 720 x 1280: a tall felt, the action bar across the bottom below the own
// seat, the board in the middle between the side seats.
constexpr Stations PortraitStations = {
    QPointF(360, 850),  // Own
    QPointF(600, 855),  // BottomRight
    QPointF(640, 660),  // RightLow
    QPointF(640, 410),  // Right
    Unused,             // TopRight2
    QPointF(540, 225),  // TopRight
    QPointF(360, 225),  // Top
    QPointF(180, 225),  // TopLeft
    Unused,             // TopLeft2
    QPointF(80, 410),   // Left
    QPointF(80, 660),   // LeftLow
    QPointF(120, 855),  // BottomLeft
};

// The bet marker of each station, from the avatar's centre.
constexpr Stations LandscapeBets = {
    QPointF(0, -102),  // Own: between the hand rank and the cards
    Unused,            // BottomRight
    Unused,            // RightLow
    QPointF(-150, 40), // Right
    QPointF(0, 112),   // TopRight2
    QPointF(0, 112),   // TopRight
    QPointF(0, 112),   // Top: above the pot
    QPointF(0, 112),   // TopLeft
    QPointF(0, 112),   // TopLeft2
    QPointF(150, 40),  // Left
    Unused,            // LeftLow
    QPointF(130, -60), // BottomLeft
};

constexpr Stations PortraitBets = {
    QPointF(0, -110),   // Own
    QPointF(-110, -90), // BottomRight
    QPointF(-150, 0),   // RightLow
    QPointF(-150, 0),   // Right
    Unused,             // TopRight2
    QPointF(0, 118),    // TopRight
    QPointF(0, 118),    // Top
    QPointF(0, 118),    // TopLeft
    Unused,             // TopLeft2
    QPointF(150, 0),    // Left
    QPointF(150, 0),    // LeftLow
    QPointF(110, -90),  // BottomLeft
};

using Plan = std::initializer_list<Station>;

// Which stations a table of 2 .. 9 seats uses, view 0 first.
const std::array<std::vector<Station>, MaxLayoutSeats + 1> &landscapePlans()
{
    static const std::array<std::vector<Station>, MaxLayoutSeats + 1> plans = {
        std::vector<Station>{},
        std::vector<Station>{},
        std::vector<Station>(Plan{Own, Top}),
        std::vector<Station>(Plan{Own, TopRight2, TopLeft2}),
        std::vector<Station>(Plan{Own, Right, Top, Left}),
        std::vector<Station>(Plan{Own, Right, TopRight, TopLeft, Left}),
        std::vector<Station>(Plan{Own, Right, TopRight2, Top, TopLeft2, Left}),
        std::vector<Station>(Plan{Own, Right, TopRight2, TopRight, TopLeft, TopLeft2, Left}),
        std::vector<Station>(Plan{Own, Right, TopRight2, TopRight, Top, TopLeft, TopLeft2, Left}),
        std::vector<Station>(Plan{Own, Right, TopRight2, TopRight, Top, TopLeft, TopLeft2, Left, BottomLeft}),
    };
    return plans;
}

const std::array<std::vector<Station>, MaxLayoutSeats + 1> &portraitPlans()
{
    static const std::array<std::vector<Station>, MaxLayoutSeats + 1> plans = {
        std::vector<Station>{},
        std::vector<Station>{},
        std::vector<Station>(Plan{Own, Top}),
        std::vector<Station>(Plan{Own, TopRight, TopLeft}),
        std::vector<Station>(Plan{Own, Right, Top, Left}),
        std::vector<Station>(Plan{Own, RightLow, TopRight, TopLeft, LeftLow}),
        std::vector<Station>(Plan{Own, RightLow, Right, Top, Left, LeftLow}),
        std::vector<Station>(Plan{Own, RightLow, Right, TopRight, TopLeft, Left, LeftLow}),
        std::vector<Station>(Plan{Own, RightLow, Right, TopRight, Top, TopLeft, Left, LeftLow}),
        std::vector<Station>(Plan{Own, BottomRight, RightLow, Right, TopRight, TopLeft, Left, LeftLow, BottomLeft}),
    };
    return plans;
}

} // namespace

const TableLayout &LayoutFor(bool portrait)
{
    static const TableLayout landscape{
        QSizeF(1280, 720), QPointF(640, 370), QSizeF(980, 430),
        // From the top: the bets of the top seats, the pot's labels, the
        // board, the own hand's rank and the own bet.
        QPointF(640, 404), QPointF(640, 328), QPointF(480, 300)};
    static const TableLayout tall{
        QSizeF(720, 1280), QPointF(360, 555), QSizeF(540, 790),
        QPointF(360, 530), QPointF(360, 450), QPointF(360, 655)};
    return portrait ? tall : landscape;
}

namespace {
Station stationOf(int view, int count, bool portrait)
{
    count = std::clamp(count, MinLayoutSeats, MaxLayoutSeats);
    const auto &plans = portrait ? portraitPlans() : landscapePlans();
    const std::vector<Station> &plan = view >= 0 && view < count ? plans[std::size_t(count)]
                                                                 : plans[std::size_t(MaxLayoutSeats)];
    return plan[std::size_t(std::clamp(view, 0, int(plan.size()) - 1))];
}
} // namespace

QPointF SeatPlace(int view, int count, bool portrait)
{
    return (portrait ? PortraitStations : LandscapeStations)[std::size_t(stationOf(view, count, portrait))];
}

QPointF BetOffset(int view, int count, bool portrait)
{
    return (portrait ? PortraitBets : LandscapeBets)[std::size_t(stationOf(view, count, portrait))];
}

bool SeatFacesRight(int view, int count, bool portrait)
{
    return view == 0 || SeatPlace(view, count, portrait).x() < LayoutFor(portrait).centre.x();
}

QRectF TopBarArea(bool portrait)
{
    // Landscape: the table buttons and the room's lines in one row; portrait:
    // the buttons in a row and the room's lines under them.
    return portrait ? QRectF(0, 0, 720, 140) : QRectF(0, 0, 1280, 76);
}

QRectF ActionBarArea(bool portrait)
{
    return portrait ? QRectF(0, 956, 720, 324) : QRectF(836, 408, 444, 312);
}

} // namespace table
