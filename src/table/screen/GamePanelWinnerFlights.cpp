// The end of a hand on the table screen: the winnings flying from the pots
// to the winners' stacks round the board, the winning hand's label floating
// over the seat, and the stacks a later ending or a reset pays at once.
//
// Every flying object is a temporary node under the container for temporary
// cards and chips, recorded with AddInstantiatedObject. Resetting the table
// takes them out of the container at once, so a flight that finds its node
// gone from there ends without touching the table again.

#include <QLineF>
#include <QLoggingCategory>
#include <QPointer>
#include <QRectF>

#include <algorithm>
#include <map>

#include "FlightSteps.h"
#include "GamePanel.h"
#include "PokerPlayer.h"
#include "PokerPlayerBetValue.h"
#include "shell/format/FieldText.h"
#include "shell/format/MyExtension.h"
#include "table/seat/WorldPosition.h"
#include "ui/Lerp.h"

Q_DECLARE_LOGGING_CATEGORY(lcTableScreen)

using table::flight::clamped;
using table::flight::destroyNode;
using table::flight::onTable;
using table::flight::reached;

ui::Node *GamePanel::makeWinnerChips(double amount)
{
    auto *chips = new PokerPlayerBetValue(WinnerChipsName, nullptr);
    chips->txtBet()->setText(format::plainNumber(amount));
    chips->SetParent(cardsParent_);
    AddInstantiatedObject(chips);
    return chips;
}

ui::Node *GamePanel::makeWinnerLabel(PokerPlayer *seat, const QString &winningType)
{
    if (winningType.isEmpty())
        return nullptr;
    auto *label = new ui::Node(WinnerLabelName, nullptr);
    auto *text = new ui::Text(QStringLiteral("txtWinnerType"), label);
    text->setText(winningType);
    label->SetParent(cardsParent_);
    AddInstantiatedObject(label);
    // The way in the container's coordinates, resolved once.
    const QPointF from = seat::WorldPosition(seat) - seat::WorldPosition(cardsParent_);
    label->setPosition(from);
    StartSequence(FloatLabel(label, from, from - QPointF(0, WinnerLabelRise)));
    return label;
}

timing::Sequence GamePanel::FloatLabel(QPointer<ui::Node> label, QPointF from, QPointF to)
{
    // A sequence of the screen rather than a motion of the label, so that
    // the label can be destroyed later in the frame loop like any other
    // temporary object.
    double progress = 0.0;
    for (;;) {
        const double frameSeconds = co_await timing::NextFrame();
        if (!onTable(label) || reached(progress))
            co_return;
        progress += frameSeconds / WinnerLabelSeconds;
        label->setPosition(ui::lerp(from, to, clamped(progress)));
    }
}

QRectF GamePanel::BoardArea() const
{
    const QPointF first = seat::WorldPosition(tableCards_.front());
    const QPointF last = seat::WorldPosition(tableCards_.back());
    return QRectF(QPointF(first.x() - TableCardSize.width() / 2, first.y() - TableCardSize.height() / 2),
                  QPointF(last.x() + TableCardSize.width() / 2, last.y() + TableCardSize.height() / 2))
        .adjusted(-WinningsClearance, -WinningsClearance, WinningsClearance, WinningsClearance);
}

namespace {

// Whether the segment from `a` to `b` passes through the inside of `area`
// (running along its edge or touching a corner does not count).
bool crosses(QPointF a, QPointF b, const QRectF &area)
{
    const QRectF inside = area.adjusted(1, 1, -1, -1);
    // Clip the segment against the rectangle (Liang-Barsky).
    double t0 = 0.0;
    double t1 = 1.0;
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - inside.left(), inside.right() - a.x(), a.y() - inside.top(), inside.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    return true;
}

double pathLength(const std::vector<QPointF> &path)
{
    double length = 0.0;
    for (std::size_t i = 1; i < path.size(); ++i)
        length += QLineF(path[i - 1], path[i]).length();
    return length;
}

bool clear(const std::vector<QPointF> &path, const QRectF &area)
{
    for (std::size_t i = 1; i < path.size(); ++i)
        if (crosses(path[i - 1], path[i], area))
            return false;
    return true;
}

// A way measured once: its points, the length of each leg and the whole.
struct MeasuredPath {
    explicit MeasuredPath(std::vector<QPointF> way) : points(std::move(way))
    {
        legs.reserve(points.size());
        for (std::size_t i = 1; i < points.size(); ++i) {
            legs.push_back(QLineF(points[i - 1], points[i]).length());
            length += legs.back();
        }
    }
    // The point `share` (0 to 1) of the way along it.
    QPointF along(double share) const
    {
        double left = share * length;
        for (std::size_t i = 1; i < points.size(); ++i) {
            const double leg = legs[i - 1];
            if (left <= leg && leg > 0)
                return ui::lerp(points[i - 1], points[i], left / leg);
            left -= leg;
        }
        return points.back();
    }
    std::vector<QPointF> points;
    std::vector<double> legs;
    double length = 0.0;
};

} // namespace

std::vector<QPointF> table::HandPlaces::WinningsPath(QPointF from, QPointF to, const QRectF &board)
{
    // The way round keeps the whole clearance; a way counts as crossing
    // when it comes within half of it (the pot may sit that close).
    const double half = WinningsClearance / 2;
    const QRectF cards = board.adjusted(half, half, -half, -half);
    if (!crosses(from, to, cards))
        return {from, to};
    // Round the board by one corner or by two neighbouring ones, whichever
    // clear way is shortest.
    const QPointF corners[4] = {board.topLeft(), board.topRight(), board.bottomRight(), board.bottomLeft()};
    std::vector<QPointF> best;
    const auto consider = [&](std::vector<QPointF> path) {
        if (clear(path, cards) && (best.empty() || pathLength(path) < pathLength(best)))
            best = std::move(path);
    };
    for (int c = 0; c < 4; ++c) {
        consider({from, corners[c], to});
        consider({from, corners[c], corners[(c + 1) % 4], to});
        consider({from, corners[(c + 1) % 4], corners[c], to});
    }
    if (best.empty()) // a start or an end inside the board: nothing to go round
        return {from, to};
    return best;
}

timing::Sequence GamePanel::FlyWinnings(QPointer<ui::Node> chips, std::vector<QPointF> path)
{
    // The chips go round the board rather than over its cards. The way is
    // taken into the coordinates of the chips' container and measured once.
    const QPointF origin = chips ? seat::WorldPosition(chips->parentNode()) : QPointF();
    for (QPointF &point : path)
        point -= origin;
    const MeasuredPath way(std::move(path));
    if (chips)
        chips->setPosition(way.points.front());
    double progress = 0.0;
    for (;;) {
        const double frameSeconds = co_await timing::NextFrame();
        if (!onTable(chips) || reached(progress))
            co_return;
        progress += ChipFlightSpeed * frameSeconds;
        chips->setPosition(way.along(clamped(progress)));
    }
}

timing::Sequence GamePanel::DestroyAfter(QPointer<ui::Node> object, double seconds)
{
    co_await timing::Seconds(seconds);
    if (object)
        destroyNode(object);
}

void GamePanel::paidFirstUnpaidStack(std::uint64_t ending)
{
    const auto first = std::find_if(unpaidStacks_.begin(), unpaidStacks_.end(),
                                    [ending](const UnpaidStack &unpaid) { return unpaid.ending == ending; });
    if (first != unpaidStacks_.end())
        unpaidStacks_.erase(first);
}

void GamePanel::applyUnpaidStacks()
{
    for (const UnpaidStack &unpaid : unpaidStacks_)
        if (PokerPlayer *seat = GetPlayerById(unpaid.playerId))
            seat->setBuyInAmount(unpaid.chips);
    unpaidStacks_.clear();
}

timing::Sequence GamePanel::DisplayWinningAnimation(GamePanel *self, PokerGameWinner winner)
{
    const std::uint64_t hand = self->handResets_;
    const std::uint64_t ending = ++self->handEndings_;
    // Stops at its next step after a reset or a later hand ending: either
    // applied the stacks this one had not paid yet.
    auto superseded = [self, hand, ending] { return self->handResets_ != hand || self->handEndings_ != ending; };
    RemoveDuplicateGameWinType(winner.winners);
    self->applyUnpaidStacks(); // an ending before that did not finish paying
    for (const PokerGameWinner::Wnr &won : winner.winners)
        self->unpaidStacks_.push_back({ending, won.playerId, won.chips});
    std::map<QString, double> wonBySeat;
    co_await timing::Seconds(WinnerStartDelay);
    if (superseded())
        co_return;
    self->setTotalTablePotAmount(0);
    for (const PokerGameWinner::Wnr &won : winner.winners) {
        if (superseded())
            co_return;
        PokerPlayer *seat = self->GetPlayerById(won.playerId);
        if (!seat) {
            qCDebug(lcTableScreen) << "winner" << won.playerId << "has no seat on this table";
            self->paidFirstUnpaidStack(ending);
            continue;
        }
        if (SoundManager *sound = self->shell_.soundManager())
            sound->chips_moved_from_potClickOnce();
        seat->IsAnimationOn(true);

        const bool mainPot = won.sidePotPlayerIndex == -1;
        PlayerSidePot pots = self->sidePots_;
        QPointF from;
        if (mainPot) {
            from = seat::WorldPosition(self->txtPotAmount_);
            pots.mainPot -= won.amount;
        } else {
            const std::size_t k = std::size_t(self->getPotIndexFromPlayerIndex(won.sidePotPlayerIndex));
            if (pots.sidePot.empty() || pots.sidePot[k].sidePotAmount <= 0) {
                qCDebug(lcTableScreen) << "no side pot" << won.sidePotPlayerIndex << "left for" << won.playerId;
                self->paidFirstUnpaidStack(ending);
                continue;
            }
            pots.sidePot[k].sidePotAmount -= won.amount;
            from = seat::WorldPosition(self->potPile_);
            // From the badge, at the view of the pot's server seat.
            const int badgeView = self->ViewForServerSeat(won.winnerSeatIndex);
            if (badgeView >= 0)
                from = seat::WorldPosition(self->gamePlayers_[std::size_t(badgeView)]->SidePotBadge());
            else
                qCWarning(lcTableScreen) << "side pot flies from the pot: no seat" << won.winnerSeatIndex;
        }
        const QPointer<ui::Node> chips(self->makeWinnerChips(won.amount));
        self->refreshSidePots(pots);
        const QPointer<ui::Node> label(self->makeWinnerLabel(seat, won.winningType));

        co_await FlyWinnings(chips, WinningsPath(from, seat::WorldPosition(seat->txtChips()), self->BoardArea()));
        if (!onTable(chips))
            co_return; // the table was reset meanwhile, which paid the rest
        if (superseded()) {
            // A later ending paid the rest.
            destroyNode(chips);
            destroyNode(label);
            co_return;
        }
        if (mainPot)
            self->resetSidePotAmountNew();
        // The seat shows what it won (all its pots together), its name
        // plate readable over the highlight.
        wonBySeat[won.playerId] += won.amount;
        seat->CloseAction();
        seat->ShowWonText(QStringLiteral("+") + MyExtension::ConvertToCommaSeparatedValue(wonBySeat[won.playerId]),
                          WinnerAmountSeconds);
        seat->setBuyInAmount(seat->BuyInAmount() + won.amount);
        self->StartSequence(DestroyAfter(chips, WinnerChipsLifetime));
        if (label)
            self->StartSequence(DestroyAfter(label, WinnerLabelLifetime));
        seat->setBuyInAmount(won.chips);
        self->paidFirstUnpaidStack(ending);
    }
    co_await timing::Seconds(WinnerEndWait);
    self->ResetMatchedTableCards();
    co_await timing::NextFrame();
}
