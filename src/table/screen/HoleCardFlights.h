#pragma once

#include <QPointF>
#include <QPointer>
#include <QVector3D>

#include <cstddef>
#include <vector>

class PokerCard;
class PokerPlayer;

namespace table {

// The hole cards of a deal on their way from the dealer to the seats, moved
// together by one step a frame. Each card's way is resolved once, when it
// leaves the dealer, in the coordinates of the node it flies in, so a frame
// only interpolates and sets every card's own position and angles: no walk up
// the tree, no sequence per card, and no allocation once the list has grown
// to a deal's size.
class HoleCardFlights {
public:
    // One card in flight: where it goes (a seat's card slot), and its way.
    struct Flight {
        QPointer<PokerCard> card;
        PokerPlayer *seat = nullptr;
        int slot = 0;
        QPointF from;
        QPointF to;
        QVector3D fromAngles;
        QVector3D toAngles;
        double progress = 0.0; // 0 at the dealer, 1 on the slot
        bool turns = false;    // the angles change on the way
    };

    // `speed`: progress per second of a flight (a third of a second at 3);
    // `capacity`: the flights a deal has at most, kept from the start.
    HoleCardFlights(double speed, std::size_t capacity) : speed_(speed) { flights_.reserve(capacity); }

    // Starts a card on its way; it moves from the next step on.
    void add(PokerCard *card, PokerPlayer *seat, int slot, QPointF from, QPointF to, QVector3D fromAngles,
             QVector3D toAngles);
    bool empty() const { return flights_.empty(); }
    std::size_t size() const { return flights_.size(); }
    // Forgets every flight (their cards stay where they are).
    void clear() { flights_.clear(); }

    // Moves every card one frame on, in the order they left the dealer. A
    // card that reached its slot on the step before lands now: `land(card,
    // seat, slot)` runs for it and its flight ends. A card off the table (a
    // reset took it out, or it was destroyed) ends its flight without
    // landing. Flights added while the step runs move from the next step.
    template <typename Land>
    void step(double frameSeconds, Land &&land);

private:
    // Whether the card of a flight is still on the table.
    static bool onTable(const Flight &flight);
    // Moves the card of a flight that has not arrived; true when it had
    // arrived already (it lands).
    bool advance(Flight &flight, double frameSeconds) const;

    double speed_;
    std::vector<Flight> flights_;
};

template <typename Land>
void HoleCardFlights::step(double frameSeconds, Land &&land)
{
    // Flights added by a landing (none today) join after the ones stepped
    // here and are kept; the ones that ended are dropped in place, by index,
    // since a landing may grow the list.
    const std::size_t count = flights_.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        bool ended = !onTable(flights_[i]);
        if (!ended && advance(flights_[i], frameSeconds)) {
            const Flight landed = flights_[i];
            ended = true;
            land(landed.card.data(), landed.seat, landed.slot);
        }
        if (!ended) {
            if (kept != i)
                flights_[kept] = std::move(flights_[i]);
            ++kept;
        }
    }
    flights_.erase(flights_.begin() + std::ptrdiff_t(kept), flights_.begin() + std::ptrdiff_t(count));
}

} // namespace table
