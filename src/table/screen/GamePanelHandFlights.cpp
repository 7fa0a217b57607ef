// The timed parts of a hand on the table screen: hole cards flying from the
// dealer to the seats, community cards flying to the board, the delayed pot
// display, and the winnings flying from the pots to the winners' stacks.
//
// Every flying object is a temporary node under the container for temporary
// cards and chips, recorded with AddInstantiatedObject. Resetting the table
// takes them out of the container at once, so a flight that finds its node
// gone from there ends without touching the table again.

#include <QLoggingCategory>
#include <QPointer>

#include <QLineF>
#include <QRectF>

#include <algorithm>
#include <map>

#include "GamePanel.h"
#include "PokerCard.h"
#include "PokerPlayer.h"
#include "PokerPlayerBetValue.h"
#include "UIManager.h"
#include "shell/format/MyExtension.h"
#include "shell/sound/SoundManager.h"
#include "table/cards/WorldRotation.h"
#include "table/seat/WorldPosition.h"
#include "shell/format/FieldText.h"
#include "ui/Lerp.h"

Q_DECLARE_LOGGING_CATEGORY(lcTableScreen)

namespace {

// A frame whose progress lands within rounding of the end is the end, so
// twenty 1/60 s frames make a card's third of a second.
bool reached(double progress)
{
    return progress >= 1.0 - timing::ProgressEndTolerance;
}

double clamped(double progress)
{
    return reached(progress) ? 1.0 : progress;
}

// Still on the table: not destroyed and not taken out by a reset.
template <typename T>
bool onTable(const QPointer<T> &node)
{
    return node && node->parentNode();
}

void destroyNode(ui::Node *node)
{
    if (!node)
        return;
    node->SetParent(nullptr);
    node->deleteLater();
}

QPointF cardSlotPosition(const PokerPlayer *seat, int slot)
{
    switch (slot) {
    case 0: return seat->GetCard1Position();
    case 1: return seat->GetCard2Position();
    case 2: return seat->GetCard3Position();
    default: return seat->GetCard4Position();
    }
}

QVector3D cardSlotAngles(const PokerPlayer *seat, int slot)
{
    switch (slot) {
    case 0: return seat->GetCard1EulerAngles();
    case 1: return seat->GetCard2EulerAngles();
    case 2: return seat->GetCard3EulerAngles();
    default: return seat->GetCard4EulerAngles();
    }
}

void playCardDealt(UIManager &shell)
{
    if (SoundManager *sound = shell.soundManager())
        sound->Card_DealtClickOnce();
}

} // namespace

QPointF GamePanel::TableCardPlace(int slot)
{
    const double rowWidth = TableCardCount * TableCardSize.width() + (TableCardCount - 1) * TableCardSpacing;
    return {TableCentre.x() - rowWidth / 2 + TableCardSize.width() / 2 + slot * (TableCardSize.width() + TableCardSpacing),
            TableCentre.y()};
}

// --- what the flights view draws -----------------------------------------------------------

PokerCard *GamePanel::flyingCardAt(int index) const
{
    return qobject_cast<PokerCard *>(cardsParent_->childAt(index));
}

bool GamePanel::flyingCardUnderSeats(int index) const
{
    const PokerCard *card = flyingCardAt(index);
    return card && card->name() == DealtCardName;
}

QSizeF GamePanel::flyingCardSize(int index) const
{
    const PokerCard *card = flyingCardAt(index);
    if (!card)
        return {};
    return card->name() == FlyingTableCardName ? TableCardSize : DealtCardSize;
}

ui::Text *GamePanel::winnerLabelAt(int index) const
{
    const ui::Node *node = cardsParent_->childAt(index);
    if (!node || node->name() != WinnerLabelName)
        return nullptr;
    return qobject_cast<ui::Text *>(node->child(QStringLiteral("txtWinnerType")));
}

// --- hole cards ----------------------------------------------------------------------------------

timing::Sequence GamePanel::DistributeCards(GamePanel *self, std::vector<QString> playerIds)
{
    const std::uint64_t hand = self->handResets_;
    co_await timing::EndOfFrame();
    const int count = self->DealtCardCount();
    for (int slot = 0; slot < count; ++slot) {
        for (const QString &playerId : playerIds) {
            if (self->handResets_ != hand)
                co_return;
            PokerPlayer *seat = self->GetPlayerById(playerId);
            if (!seat || !seat->activeInHierarchy() || seat->status() != PlayerStatus::Playing ||
                seat->playerInfo.idealPlayer)
                continue;
            if (!self->RoomForFlight()) {
                self->LandDealtCard(seat, slot);
                continue;
            }
            PokerCard *card = self->takeDealtCard();
            card->ResetImage();
            card->SetParent(self->cardsParent_);
            self->AddInstantiatedObject(card);
            self->flyHoleCard(card, seat, slot);
            playCardDealt(self->shell_);
            co_await timing::Seconds(DealInterval);
        }
    }
}

void GamePanel::flyHoleCard(PokerCard *card, PokerPlayer *seat, int slot)
{
    // The way is resolved once, in the container's coordinates: the card
    // leaves the dealer as the dealer lies and ends as the slot lies.
    const QPointF origin = seat::WorldPosition(cardsParent_);
    const QVector3D originAngles = cards::WorldRotation(cardsParent_);
    const QPointF from = seat::WorldPosition(cardGeneratePosition_) - origin;
    const QVector3D fromAngles = cards::WorldRotation(imgDealer_) - originAngles;
    card->setPosition(from);
    card->setRotation(fromAngles);
    // One driver moves every card of the deals under way; it starts afresh
    // (forgetting flights a hidden screen stopped) when none runs.
    if (!IsSequenceRunning(HoleCardFlightsSequence)) {
        holeCardFlights_.clear();
        StartSequence(FlyHoleCards(this), HoleCardFlightsSequence);
    }
    holeCardFlights_.add(card, seat, slot, from, cardSlotPosition(seat, slot) - origin, fromAngles,
                         cardSlotAngles(seat, slot) - originAngles);
}

timing::Sequence GamePanel::FlyHoleCards(GamePanel *self)
{
    const auto land = [self](PokerCard *card, PokerPlayer *seat, int slot) {
        self->putBackDealtCard(card);
        self->LandDealtCard(seat, slot);
    };
    for (;;) {
        const double frameSeconds = co_await timing::NextFrame();
        // Ends on the frame after the last card landed.
        if (self->holeCardFlights_.empty())
            co_return;
        self->holeCardFlights_.step(frameSeconds, land);
    }
}

PokerCard *GamePanel::takeDealtCard()
{
    while (!spareDealtCards_.empty()) {
        QPointer<PokerCard> spare = spareDealtCards_.back();
        spareDealtCards_.pop_back();
        if (!spare)
            continue;
        // As a new card: where a flight starts, flat, whole.
        spare->setPosition(QPointF());
        spare->setRotation(QVector3D());
        spare->setScale(1.0);
        spare->setOpacity(1.0);
        return spare;
    }
    return new PokerCard(DealtCardName, nullptr);
}

void GamePanel::putBackDealtCard(PokerCard *card)
{
    if (!card)
        return;
    // Off the table as a destroyed card is; nothing of its flight goes on.
    card->SetParent(nullptr);
    card->StopAllSequences();
    std::erase(instantiatedObjList_, QPointer<ui::Node>(card));
    card->QObject::setParent(this);
    spareDealtCards_.emplace_back(card);
}

void GamePanel::LandDealtCard(PokerPlayer *seat, int slot)
{
    if (seat->status() == PlayerStatus::Waiting) {
        seat->CloseNormalCards();
        seat->CloseHiddenCards();
        seat->CloseShowCards();
        return;
    }
    const std::size_t i = std::size_t(std::clamp(slot, 0, PokerPlayer::SlotCount - 1));
    // The own seat is the one that shows the player's id (GetOwnPlayer).
    if (isOwnId(seat->PlayerId())) {
        PokerCard *faceUp = seat->faceUpCards()[i];
        faceUp->setRotation(QVector3D());
        faceUp->SetActive(true);
    } else {
        // The slot lies flat again; its fan behind the avatar is the
        // seat's layout and stays.
        PokerCard *back = seat->hiddenCards()[i];
        back->setRotation(QVector3D(0, 0, back->rotation().z()));
        back->SetActive(true);
    }
}

// --- community cards ------------------------------------------------------------------------------

timing::Sequence GamePanel::DistributeTableCards(GamePanel *self, std::vector<QString> cards)
{
    const std::uint64_t hand = self->handResets_;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (self->handResets_ != hand)
            co_return;
        if (i >= self->tableCards_.size()) {
            qCWarning(lcTableScreen) << "more community cards than slots:" << cards.size();
            co_return;
        }
        PokerCard *slot = self->tableCards_[i];
        if (slot->activeSelf()) {
            slot->DisplayCardWithoutAnimation(cards[i]);
            continue;
        }
        // One card flies to a slot: streets that arrive while an earlier one
        // is still being dealt (or a burst of them) leave it to that flight.
        const unsigned slotBit = 1u << i;
        if (self->boardFlightsUnderWay_ & slotBit)
            continue;
        if (!self->RoomForFlight()) {
            slot->SetActive(true);
            slot->DisplayCardWithoutAnimation(cards[i]);
            continue;
        }
        self->boardFlightsUnderWay_ |= slotBit;
        auto *flying = new PokerCard(FlyingTableCardName, nullptr);
        flying->ResetImage();
        flying->setScale(0.0);
        flying->SetParent(self->cardsParent_);
        self->AddInstantiatedObject(flying);
        const QPointer<PokerCard> card(flying);
        // The way in the container's coordinates, resolved once.
        const QPointF origin = seat::WorldPosition(self->cardsParent_);
        const QPointF from = seat::WorldPosition(self->imgDealer_) - origin;
        const QPointF to = seat::WorldPosition(slot) - origin;
        flying->setPosition(from);
        double progress = 0.0;
        for (;;) {
            const double frameSeconds = co_await timing::NextFrame();
            if (!onTable(card))
                co_return; // the table was reset meanwhile
            if (reached(progress))
                break;
            progress += CardFlightSpeed * frameSeconds;
            const double t = clamped(progress);
            card->setPosition(ui::lerp(from, to, t));
            // The card grows from nothing to the slot's size.
            card->setScale(t);
        }
        destroyNode(card);
        self->boardFlightsUnderWay_ &= ~slotBit;
        playCardDealt(self->shell_);
        slot->SetActive(true);
        slot->PlayAnimation(cards[i]);
    }
}

timing::Sequence GamePanel::ShowPotAfterSomeTime(GamePanel *self, PlayerSidePot pots)
{
    const std::uint64_t hand = self->handResets_;
    co_await timing::Seconds(PotDisplayDelay);
    if (self->handResets_ != hand)
        co_return; // the hand was reset or the table rebuilt meanwhile
    self->setSidePotAmountNew(pots, true);
}

// --- winners --------------------------------------------------------------------------------------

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

std::vector<QPointF> GamePanel::WinningsPath(QPointF from, QPointF to, const QRectF &board)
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
