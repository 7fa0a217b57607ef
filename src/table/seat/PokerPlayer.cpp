// The seat's parts, its fields and the card slots; its own events are in
// PokerPlayerEvents.cpp and its taps in PokerPlayerRequests.cpp.
#include "PokerPlayer.h"

#include <QMetaEnum>

#include <nlohmann/json.hpp>

#include <cmath>

#include "SeatLayout.h"
#include "WorldPosition.h"
#include "WorldRotation.h"
#include "shell/format/MyExtension.h"
#include "shell/vocab/Constants.h"
#include "table/screen/TableHost.h"

namespace {

// Slot rotations of the layout (degrees about the screen normal): the hidden
// cards fan out behind the avatar.
constexpr std::array<float, PokerPlayer::SlotCount> kHiddenFanTwo{-12.0f, 12.0f, 0.0f, 0.0f};
// Four cards spread evenly about upright, 14 degrees apart. Both fans are indexed by slot, like
// hidden_.
constexpr std::array<float, PokerPlayer::SlotCount> kHiddenFanFour{-21.0f, -7.0f, 7.0f, 21.0f};

// Keeps NaN and infinity out of the stored amounts. A stored NaN would never equal itself, so a
// setter's change test would signal on each call.
double finiteOrZero(double v)
{
    return std::isfinite(v) ? v : 0.0;
}

} // namespace

// Places only the first two shown cards, which depend on the seat's side alone. The other two are
// placed in applyCardLayout(), where the game type is known.
void PokerPlayer::placeShowCards()
{
    const std::array<QPointF, 2> showPlaces = seat::ShowCardPlaces(isLeftProfilePanel_);
    show_[0]->setPosition(showPlaces[0]);
    show_[1]->setPosition(showPlaces[1]);
}

void PokerPlayer::setIsLeftProfilePanel(bool left)
{
    if (left == isLeftProfilePanel_)
        return;
    isLeftProfilePanel_ = left;
    placeShowCards();
    // A hidden seat can wait, since OnShown() applies the layout for the side stored here.
    if (activeInHierarchy())
        applyCardLayout();
    emit isLeftProfilePanelChanged();
}

// The host and the shell are kept as references, so both have to outlive the seat's use of them.
PokerPlayer::PokerPlayer(int seatIndex, bool isLeftProfilePanel, table::TableHost &host, UIManager &shell,
                         ui::Node *parent)
    : ui::Node(QStringLiteral("PokerPlayer%1").arg(seatIndex), parent, false)
    , host_(host)
    , shell_(shell)
    , seatIndex_(seatIndex)
    , isLeftProfilePanel_(isLeftProfilePanel)
{
    // Sibling order is drawing order: the hidden cards behind the avatar, the
    // face-up and shown cards over it, the highlight over everything.
    for (int i = 0; i < SlotCount; ++i)
        hidden_[std::size_t(i)] = new PokerCard(QStringLiteral("HiddenCard%1").arg(i + 1), this, false);
    profilePic_ = new ui::Image(QStringLiteral("ProfilePic"), this);
    profilePicButton_ = new ui::Button(QStringLiteral("ProfilePicButton"), profilePic_);
    turnPlayer_ = new ui::Image(QStringLiteral("TurnPlayer"), this, false);
    turnPlayer_->setSprite(QStringLiteral("seat/turnRing"));
    turnPlayer_->setFillAmount(0.0f);
    dealer_ = new ui::Image(QStringLiteral("Dealer"), this, false);
    dealer_->setSprite(QStringLiteral("seat/dealer"));
    txtUsername_ = new ui::Text(QStringLiteral("txtUsername"), this);
    actionStatus_ = new ActionPlayer(this);
    txtChips_ = new ui::Text(QStringLiteral("txtChips"), this);
    bets_ = new PokerPlayerBetValue(QStringLiteral("Bets"), this, false);
    txtPotAmount_ = new ui::Text(QStringLiteral("txtPotAmount"), this, false);
    badgeRowFitter_ = new ui::Node(QStringLiteral("badgeRowFitter"), this);
    sidePotBadge_ = new ui::Node(QStringLiteral("SidePotBadge"), badgeRowFitter_, false);
    // Parented to the badge, so hiding the badge hides its text as well.
    txtSidePot_ = new ui::Text(QStringLiteral("txtSidePot"), sidePotBadge_);
    for (int i = 0; i < SlotCount; ++i)
        cardsUp_[std::size_t(i)] = new PokerCard(QStringLiteral("Card%1").arg(i + 1), this, false);
    for (int i = 0; i < SlotCount; ++i)
        show_[std::size_t(i)] = new PokerCard(QStringLiteral("ShowCard%1").arg(i + 1), this, false);
    bigCardButton_ = new ui::Button(QStringLiteral("Bigcardbutton"), this);
    bigCardButton_->setInteractable(false); // the table screen enables it on the own seat
    winner_ = new WinnerPlayer(this);

    placeShowCards();
    // Puts the text in step with buyInAmount_, which is 0 until setBuyInAmount() runs.
    txtChips_->setText(MyExtension::ConvertToCommaSeparatedValue(0.0));

    bigCardButton_->onClick.AddListener([this] { PlayersBigCardsButtonTap(); });
    profilePicButton_->onClick.AddListener([this] { CallFoldedCardAPI(); });
}

// A seat can be deleted while still shown, so the clean-up that OnHidden() does is repeated here.
PokerPlayer::~PokerPlayer()
{
    unsubscribeEvents();
    destroyInstantiatedObjects();
}

void PokerPlayer::setOpacityGroup(double alpha)
{
    alpha = finiteOrZero(alpha);
    if (opacityGroup_ == alpha)
        return;
    opacityGroup_ = alpha;
    emit opacityGroupChanged();
}

// Signals only a real change, as the setters below do, so OnHidden() and the ResetData() of the
// next show can both clear the seat without a second signal.
void PokerPlayer::setCards(const QStringList &cards)
{
    if (cards_ == cards)
        return;
    cards_ = cards;
    emit cardsChanged();
}

void PokerPlayer::setStatus(PlayerStatus status)
{
    if (status_ == status)
        return;
    status_ = status;
    emit statusChanged();
}

void PokerPlayer::setPlayerId(const QString &id)
{
    if (playerId_ == id)
        return;
    playerId_ = id;
    emit playerIdChanged();
}

void PokerPlayer::setIsDealer(bool dealer)
{
    if (isDealer_ == dealer)
        return;
    isDealer_ = dealer;
    emit isDealerChanged();
}

// The text and the marker are brought up to date even when the amount is the same, so setting 0
// again still hides a marker that was switched on from outside. Only the signal depends on a
// change.
void PokerPlayer::setBetAmount(double amount)
{
    amount = finiteOrZero(amount);
    const bool changed = betAmount_ != amount;
    betAmount_ = amount;
    txtPotAmount_->setText(MyExtension::ConvertToCommaSeparatedValue(amount));
    bets_->SetActive(amount > 0.0);
    txtPotAmount_->SetActive(amount > 0.0);
    if (changed)
        emit betAmountChanged();
}

// Non-finite values become 0 first, then negative ones are raised to 0: -50 is stored as 0, while
// 860 stays 860.
void PokerPlayer::setBuyInAmount(double amount)
{
    amount = std::max(0.0, finiteOrZero(amount));
    const bool changed = buyInAmount_ != amount;
    buyInAmount_ = amount;
    txtChips_->setText(MyExtension::ConvertToCommaSeparatedValue(amount));
    if (changed)
        emit buyInAmountChanged();
}

// Flying chips can be deleted elsewhere, which leaves a null QPointer in the list. Those entries
// are skipped, so the count can be lower than the size of instantiated_.
QList<ui::Node *> PokerPlayer::instantiatedObjectsList() const
{
    QList<ui::Node *> alive;
    for (const QPointer<ui::Node> &n : instantiated_)
        if (n)
            alive.append(n.data());
    return alive;
}

void PokerPlayer::destroyInstantiatedObjects()
{
    if (instantiated_.isEmpty())
        return;
    // The member is emptied before anything is deleted, so code that runs during the deletions
    // finds an empty list. An entry that is already gone reads as null, and deleting null does
    // nothing.
    const QList<QPointer<ui::Node>> doomed = std::exchange(instantiated_, {});
    for (const QPointer<ui::Node> &n : doomed)
        delete n.data();
    emit instantiatedObjectsChanged();
}

// ---- Action label, turn ring, winner highlight ----

void PokerPlayer::PlayerActionAnimation(const QString &text)
{
    // The label takes the name's place, and two separate waits end this. ActionPlayer hides itself
    // after its DisplaySeconds, but the name returns only when CloseAction() runs, after
    // PlayeractionDisplayTime.
    txtUsername_->SetActive(false);
    actionStatus_->txtAction()->setText(text);
    actionStatus_->SetActive(true);
    StartSequence(closeActionLater(this), CloseActionSequence);
}

timing::Sequence PokerPlayer::closeActionLater(PokerPlayer *self)
{
    co_await timing::Seconds(Constants::Poker::PlayeractionDisplayTime);
    self->CloseAction();
}

void PokerPlayer::CloseAction()
{
    txtUsername_->SetActive(true);
    actionStatus_->SetActive(false);
}

void PokerPlayer::SetLastActionPerformed(PokerPlayerAction, double, bool)
{
    turnPlayer_->SetActive(false);
    turnPlayer_->setFillAmount(0.0f);
}

// Hides the ring but leaves its fill as it was, where SetLastActionPerformed() empties it too.
void PokerPlayer::StopTurnTimerAnimation()
{
    turnPlayer_->SetActive(false);
}

// Switching off also stops the pending close; left running, it could cut short a highlight started
// soon afterwards. Switching on starts a wait of WinnerSeconds that ends in CloseAnimation().
void PokerPlayer::IsAnimationOn(bool on)
{
    if (!on) {
        StopSequence(CloseAnimationSequence);
        txtUsername_->SetActive(true);
        winner_->IsAnimationOn(false);
        return;
    }
    winner_->IsAnimationOn(true);
    StartSequence(closeAnimationLater(this), CloseAnimationSequence);
}

timing::Sequence PokerPlayer::closeAnimationLater(PokerPlayer *self)
{
    co_await timing::Seconds(WinnerSeconds);
    self->CloseAnimation();
}

void PokerPlayer::setFullName(const QString &name)
{
    // Shown and spoken whole: a name the server sends at any length stays
    // one a bubble can lay out at once.
    const QString bounded = ui::Text::Bounded(name, MaxFullNameLength);
    // Compared after shortening, so the same overlong name sent again gives no signal.
    if (fullName_ == bounded)
        return;
    fullName_ = bounded;
    emit fullNameChanged();
}

void PokerPlayer::ShowWonText(const QString &text, double seconds)
{
    if (wonText_ != text) {
        wonText_ = text;
        emit wonTextChanged();
    }
    // When the wait is over, hideWonTextLater() calls back in here with an empty text and takes
    // the first branch. Showing the same amount again emits nothing but still starts a wait.
    if (text.isEmpty())
        StopSequence("WonText");
    else
        StartSequence(hideWonTextLater(this, seconds), "WonText");
}

timing::Sequence PokerPlayer::hideWonTextLater(PokerPlayer *self, double seconds)
{
    co_await timing::Seconds(seconds);
    self->ShowWonText(QString(), 0);
}

void PokerPlayer::CloseAnimation()
{
    txtUsername_->SetActive(true);
    winner_->CloseAnimation();
}

void PokerPlayer::ForceUpdateCanvasesNew()
{
    StartSequence(forceUpdateCanvases(this), ForceUpdateSequence);
}

timing::Sequence PokerPlayer::forceUpdateCanvases(PokerPlayer *self)
{
    // The badge's new text is laid out by the view at the end of this frame;
    // the revision tells it to refit the row to its preferred size now.
    co_await timing::EndOfFrame();
    // The number itself carries no meaning; it has to differ from the last one for the view to
    // notice.
    ++self->badgeRowRevision_;
    emit self->badgeRowRevisionChanged();
}

// ---- Cards ----

void PokerPlayer::MoveCardsToDealer()
{
    // No flight happens here: the pictures are reset and the cards hidden at once. The shown cards
    // are left alone.
    for (PokerCard *c : cardsUp_) {
        c->ResetImage();
        c->SetActive(false);
    }
    for (PokerCard *c : hidden_) {
        c->ResetImage();
        c->SetActive(false);
    }
}

// Slots 3 and 4 are used only for a list of exactly four cards. One card fills one slot, three or
// five cards fill two, and an empty list fills none but still starts the closing wait. A
// non-finite time counts as 0.
void PokerPlayer::OpenShowCards(const QStringList &cards, double time)
{
    CloseHiddenCards();
    const int pair = std::min<int>(2, int(cards.size()));
    for (int i = 0; i < pair; ++i) {
        PokerCard *c = show_[std::size_t(i)];
        c->SetBackCard();
        c->SetActive(true);
        c->DisplayCardWithoutAnimation(cards[i]);
    }
    if (cards.size() == 4) {
        for (int i = 2; i < 4; ++i) {
            PokerCard *c = show_[std::size_t(i)];
            c->SetBackCard();
            c->SetActive(true);
            c->DisplayCardWithoutAnimation(cards[i]);
        }
    }
    StartSequence(closeShowCardsLater(this, finiteOrZero(time)), CloseShowCardsSequence);
}

timing::Sequence PokerPlayer::closeShowCardsLater(PokerPlayer *self, double time)
{
    co_await timing::Seconds(time);
    self->CloseShowCards();
}

// Stopping the sequence first lets a caller close the cards early without the old wait closing a
// later showing. The cards are turned to their backs so that the next showing does not begin with
// old faces.
void PokerPlayer::CloseShowCards()
{
    StopSequence(CloseShowCardsSequence);
    for (PokerCard *c : show_) {
        c->SetActive(false);
        c->SetBackCard();
    }
}

// Only hides the cards; their pictures stay, unlike in MoveCardsToDealer().
void PokerPlayer::CloseNormalCards()
{
    for (PokerCard *c : cardsUp_)
        c->SetActive(false);
}

// Despite the wider name, the hidden and the shown cards are not touched.
void PokerPlayer::CloseAllOpenCards()
{
    CloseNormalCards();
}

void PokerPlayer::CloseHiddenCards()
{
    for (PokerCard *c : hidden_)
        c->SetActive(false);
}

void PokerPlayer::CloseAllHiddenCards()
{
    CloseHiddenCards();
}

void PokerPlayer::ResetImageAllHiddenCards()
{
    for (PokerCard *c : hidden_)
        c->ResetImage();
}

// `index` is a slot from 0 to 3 and is not checked; GetCard1Position() to GetCard4Position() pass
// constants.
QPointF PokerPlayer::cardPosition(int index) const
{
    return seat::WorldPosition(cardsUp_[std::size_t(index)]);
}

QVector3D PokerPlayer::cardEulerAngles(int index) const
{
    return cards::WorldRotation(cardsUp_[std::size_t(index)]);
}

// Takes the game type from the host's current room, so the room data has to be set before a seat
// is shown. Two-card and four-card games have different places and fans, and both depend on the
// seat's side.
void PokerPlayer::applyCardLayout()
{
    const bool twoCards = seat::IsTwoCardGame(host_.currentRoomData().pokerGameType);
    const seat::CardSlotLayout layout = seat::CardSlots(twoCards, isLeftProfilePanel_);
    const auto &fan = twoCards ? kHiddenFanTwo : kHiddenFanFour;
    for (std::size_t i = 0; i < SlotCount; ++i) {
        // A slot for which the layout gives no place keeps the position it had.
        if (layout.cards[i])
            cardsUp_[i]->setPosition(*layout.cards[i]);
        if (layout.hidden[i]) {
            hidden_[i]->setPosition(*layout.hidden[i]);
            hidden_[i]->setRotation(QVector3D(0, 0, fan[i]));
        }
    }
    // Has to come after the loop, because it copies the positions the loop has just given to
    // face-up cards 3 and 4.
    if (layout.showCardsFollow) {
        show_[2]->setPosition(cardsUp_[2]->position());
        show_[3]->setPosition(cardsUp_[3]->position());
    }
    // The flag is the opposite of twoCards. A first show in a two-card game therefore matches the
    // initial false and emits nothing.
    if (fourCardLayout_ != !twoCards) {
        fourCardLayout_ = !twoCards;
        emit fourCardLayoutChanged();
    }
}

// ---- Lifecycle ----

void PokerPlayer::ResetData()
{
    // Clears what belongs to a hand. The player id, names, stack, won text, turn ring and shown
    // cards are not touched, so callers that need those cleared do it themselves.
    setCards({});
    setOpacityGroup(1.0);
    setStatus(PlayerStatus::None);
    CloseNormalCards();
    CloseHiddenCards();
    // The button's picture and the isDealer_ flag are separate, as setIsDealer() does not touch
    // the picture, so both are reset here.
    dealer_->SetActive(false);
    setBetAmount(0.0);
    setIsDealer(false);
    IsAnimationOn(false);
    txtUsername_->SetActive(true);
    sidePotBadge_->SetActive(false);
}

void PokerPlayer::OnShown()
{
    // Each showing starts from an empty seat, so whoever shows it has to fill in cards, status and
    // bet afterwards. The layout is applied again because the room may have changed while the seat
    // was hidden. The ring's fill and the shown cards are handled here since ResetData() leaves
    // them out.
    applyCardLayout();
    destroyInstantiatedObjects();
    ResetData();
    subscribeEvents();
    turnPlayer_->setFillAmount(0.0f);
    CloseShowCards();
}

void PokerPlayer::OnHidden()
{
    // A hidden seat follows no table events. The bet, the dealer mark and the card nodes keep
    // their state until the ResetData() of the next showing.
    setStatus(PlayerStatus::None);
    setCards({});
    unsubscribeEvents();
    turnPlayer_->setFillAmount(0.0f);
    destroyInstantiatedObjects();
}

QString PokerPlayer::currentRoomId() const
{
    return host_.currentRoomData().roomId;
}

void PokerPlayer::dumpState(nlohmann::ordered_json &out) const
{
    ui::Node::dumpState(out);
    out["SeatIndex"] = seatIndex_;
    out["PlayerId"] = playerId_.toStdString();
    out["username"] = txtUsername_->text().toStdString();
    out["chips"] = txtChips_->text().toStdString();
    // Empty when there is no bet, otherwise the formatted text as it stands on the marker.
    out["bet"] = betAmount_ > 0.0 ? txtPotAmount_->text().toStdString() : std::string();
    // valueToKey() gives null for a value that is not in the enum, and a string cannot be built
    // from null, hence the fallback to an empty one.
    const char *statusName = QMetaEnum::fromType<PlayerStatus>().valueToKey(int(status_));
    out["status"] = statusName ? statusName : "";
    out["isDealer"] = isDealer_;
    // Tells whether the button is really visible, parents included, while isDealer is just the
    // stored flag; the two can differ.
    out["dealerShown"] = dealer_->activeInHierarchy();
    out["ring"] = {{"shown", turnPlayer_->activeInHierarchy()}, {"fill", turnPlayer_->fillAmount()}};
    // Made an array from the start, so a seat without cards is written as [] and not as null.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const QString &c : cards_)
        list.push_back(c.toStdString());
    out["cards"] = list;
    out["opacityGroup"] = opacityGroup_;
}
