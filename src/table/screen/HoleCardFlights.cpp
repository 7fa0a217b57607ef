#include "HoleCardFlights.h"

#include "PokerCard.h"
#include "timing/Sequence.h"
#include "ui/Lerp.h"

namespace table {

void HoleCardFlights::add(PokerCard *card, PokerPlayer *seat, int slot, QPointF from, QPointF to,
                          QVector3D fromAngles, QVector3D toAngles)
{
    flights_.push_back({card, seat, slot, from, to, fromAngles, toAngles, 0.0, fromAngles != toAngles});
}

bool HoleCardFlights::onTable(const Flight &flight)
{
    return flight.card && flight.card->parentNode();
}

bool HoleCardFlights::advance(Flight &flight, double frameSeconds) const
{
    // A frame whose progress lands within rounding of the end is the end, so
    // twenty 1/60 s frames make a card's third of a second.
    const auto reached = [](double progress) { return progress >= 1.0 - timing::ProgressEndTolerance; };
    if (reached(flight.progress))
        return true;
    flight.progress += speed_ * frameSeconds;
    const double t = reached(flight.progress) ? 1.0 : flight.progress;
    flight.card->setPosition(ui::lerp(flight.from, flight.to, t));
    if (flight.turns)
        flight.card->setRotation(ui::lerp(flight.fromAngles, flight.toAngles, t));
    return false;
}

} // namespace table
