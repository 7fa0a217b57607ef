// The hand on the table screen: its start and number, the blinds, the own
// and other players' hole cards, the community cards, the pots, the cards
// shown at showdown, the winners and the reset between hands. The flights
// (dealing, board, winnings) are in GamePanelHandFlights.cpp.

#include <QLoggingCategory>

#include <algorithm>
#include <exception>

#include "BigcardPanel.h"
#include "GamePanel.h"
#include "PokerCard.h"
#include "PokerPlayer.h"
#include "PreBetButtonsPanel.h"
#include "UIManager.h"
#include "net/Answer.h"
#include "shell/vocab/Constants.h"
#include "table/records/CardRecords.h"
#include "table/records/RoomFilter.h"

Q_DECLARE_LOGGING_CATEGORY(lcTableScreen)

namespace {

const QString PlayingStatus = QStringLiteral("Playing");

QStringList codeList(const std::vector<QString> &cards)
{
    return QStringList(cards.begin(), cards.end());
}

// A member of the loose "GameStarted" object as text: the server sends its
// ids and numbers as texts, a number is taken at its decimal value.
QString looseValueText(const net::Json &object, const char *key)
{
    // A missing key, a null, a boolean or a nested value all end as a null string, so callers
    // can't tell them apart from the text; those that care ask contains() first.
    const auto found = object.find(key);
    if (found == object.end())
        return {};
    if (found->is_string())
        return QString::fromStdString(found->get<std::string>());
    // Tested before is_number(), which is true for whole numbers as well: as a double a long id
    // would lose its last digits.
    if (found->is_number_integer())
        return QString::number(found->get<std::int64_t>());
    // Up to 15 significant digits without trailing zeros, so 12.50 becomes "12.5".
    if (found->is_number())
        return QString::number(found->get<double>(), 'g', 15);
    return {};
}

// Shows a face-up slot and flips it to card `index` of the list; a list
// too short for the slot leaves it as it was.
void showAndFlip(PokerCard *slot, const std::vector<QString> &cards, std::size_t index)
{
    // The index counts from 0 and the log from 1: with two cards in the list, index 2 is logged as
    // card 3 and the slot is neither shown nor flipped.
    if (index >= cards.size()) {
        qCWarning(lcTableScreen) << "no card" << index + 1 << "for" << slot->name();
        return;
    }
    slot->SetActive(true);
    slot->PlayAnimation(cards[index]);
}

} // namespace

// --- rules of the hand ----------------------------------------------------------------

int GamePanel::DealtCardCount() const
{
    // The number of rounds DistributeCards deals, one card per seat in each. Any type other than
    // "texas", an empty one included, gets four.
    return currentRoomData_.pokerGameType == u"texas" ? 2 : 4;
}

bool GamePanel::ShowsFourCards() const
{
    return currentRoomData_.pokerGameType == u"omaha";
}

// Keeps the winning type on a player's first entry and blanks it on later ones. The entries
// themselves stay, so their number and order do not change: for winners A, B, A the third keeps
// its place but loses its text.
void GamePanel::RemoveDuplicateGameWinType(std::vector<PokerGameWinner::Wnr> &winners)
{
    for (std::size_t i = 0; i < winners.size(); ++i)
        for (std::size_t j = i + 1; j < winners.size(); ++j)
            if (winners[i].playerId == winners[j].playerId)
                winners[j].winningType.clear();
}

// Returns the position in sidePots_, not the seat index. With no match it returns 0, the same as a
// match on the first pot, so the result alone does not prove that a pot was found.
int GamePanel::getPotIndexFromPlayerIndex(int sidePotPlayerIndex) const
{
    for (std::size_t k = 0; k < sidePots_.sidePot.size(); ++k)
        if (sidePots_.sidePot[k].sidePotPlayerSeatIndex == sidePotPlayerIndex)
            return int(k);
    return 0;
}

void GamePanel::ResetMatchedTableCards()
{
    // The opacity is set on the node inside the slot, not on the slot, so whether a slot is shown
    // does not change.
    for (PokerCard *card : tableCards_)
        card->card()->setOpacity(1.0);
}

// The log line is written in either case; tellPlayer decides only whether the player also gets the
// general message.
void GamePanel::eventFailed(const char *event, const QString &error, bool tellPlayer)
{
    qCWarning(lcTableScreen) << "skipped an undecodable" << event << "event:" << error;
    if (tellPlayer)
        shell_.DisplayMessagePanel(net::SomethingWentWrong);
}

// --- start of a hand and the blinds -------------------------------------------------------

void GamePanel::OnGameStarted(const net::Json &args)
{
    if (!activeInHierarchy())
        return;
    auto event = table::ReadLooseTableEvent(args, currentRoomData_.roomId);
    // Tested before the plain check below, so that an unreadable event leaves a log line while
    // other events without a record are dropped silently.
    if (event.outcome == table::EventOutcome::Undecodable) {
        eventFailed("GameStarted", event.error, false);
        return;
    }
    if (!event)
        return;
    const net::Json &started = event.record;
    // Without a gameId the previous id stays in both places. The game number below has no such
    // check: when it is missing, the number and the texts taken from it become empty.
    if (started.contains("gameId")) {
        gameId_ = looseValueText(started, "gameId");
        Constants::Poker::GameId = gameId_;
    }
    Constants::Poker::GameNumber = looseValueText(started, "gameNumber");
    showBetPanel_ = false;
    setCurrentRound(PokerGameRound::Preflop);
    setGameName(Constants::Poker::GameNumber);
    setHandNumber(Constants::Poker::GameNumber);
    // These two are replaced one by one; a key the event lacks leaves its old value standing.
    if (started.contains("previousGameId"))
        setPreviousGameId(looseValueText(started, "previousGameId"));
    if (started.contains("previousGameNumber"))
        setPreviousGameNumber(looseValueText(started, "previousGameNumber"));
}

void GamePanel::OnGameBootReceived(const net::Json &args)
{
    std::optional<GameBoot> event = readEvent<GameBoot>("OnGameBoot", args, true);
    if (!event)
        return;
    const GameBoot &boot = *event;
    setTotalTablePotAmount(boot.totalTablePotAmount);
    // Goes through all seats, not just the ones named in the event, so the dealer mark also leaves
    // the seat that had it in the last hand.
    for (PokerPlayer *seat : gamePlayers_) {
        // A free seat has no id: it matches no player, even an absent one.
        const QString &id = seat->PlayerId();
        const bool dealer = !id.isEmpty() && id == boot.dealerPlayerId;
        seat->setIsDealer(dealer);
        seat->Dealer()->SetActive(dealer);
        if (id.isEmpty())
            continue;
        // Two separate tests rather than an else: if one player is named for both blinds, the big
        // blind's amounts are set last and stay.
        if (id == boot.smallBlindPlayerId) {
            seat->setBetAmount(boot.smallBlindChips);
            seat->setBuyInAmount(boot.smallBlindPlayerChips);
        }
        if (id == boot.bigBlindPlayerId) {
            seat->setBetAmount(boot.bigBlindChips);
            seat->setBuyInAmount(boot.bigBlindPlayerChips);
        }
    }
}

// --- hole cards ------------------------------------------------------------------------------

void GamePanel::OnPlayersCardsDistributionReceived(const net::Json &args)
{
    std::optional<PlayerCardsAll> event = readEvent<PlayerCardsAll>("OnPlayersCardsDistribution", args, true);
    if (!event)
        return;
    // Does two jobs: it is the order in which the deal visits the seats and the record of players
    // already handled. A list A, B, A gives A, B, and the second A changes nothing.
    std::vector<QString> dealingOrder;
    // Covers the whole loop, so an exception returns before the deal is started, even if some
    // seats were already prepared.
    try {
        for (const PlayerCards &entry : event->playersCards) {
            PokerPlayer *seat = GetPlayerById(entry.playerId);
            // Cards are dealt once to each seated player, however long or
            // repetitive the list.
            if (!seat || std::find(dealingOrder.begin(), dealingOrder.end(), entry.playerId) != dealingOrder.end())
                continue;
            dealingOrder.push_back(entry.playerId);
            seat->setStatus(PlayerStatus::Playing);
            seat->playerInfo.status = PlayingStatus;
            seat->setCards(codeList(entry.cards));
            // Backs and faces go off before the deal starts, because LandDealtCard turns on each
            // slot as its card arrives; a slot left on would show a card still in the air.
            for (PokerCard *card : {seat->HiddenCard1(), seat->HiddenCard2()}) {
                card->ResetImage();
                card->SetActive(false);
            }
            seat->Card1()->SetActive(false);
            seat->Card2()->SetActive(false);
        }
    } catch (const std::exception &error) {
        // The entries already handled keep their changes; nothing is dealt.
        eventFailed("OnPlayersCardsDistribution", QString::fromUtf8(error.what()), true);
        return;
    }
    // A new deal replaces one still running: a hand is dealt once.
    StartSequence(DistributeCards(this, std::move(dealingOrder)), "deal");
}

void GamePanel::OnPlayerCardsReceived(const net::Json &args)
{
    std::optional<PlayerCards> event = readEvent<PlayerCards>("OnPlayerCards", args, true);
    if (!event)
        return;
    const PlayerCards &cards = *event;
    PokerPlayer *own = GetOwnPlayer();
    // The event counts only when it names the player in the own seat and carries at least one
    // card. Otherwise the seat keeps its codes and its backs.
    if (!own || own->PlayerId() != cards.playerId || cards.cards.empty())
        return;
    own->setCards(codeList(cards.cards));
    // The backs go before the faces are turned on, so a slot does not show both. A list with one
    // card still closes all backs, flips the first slot and logs the second.
    own->CloseAllHiddenCards();
    showAndFlip(own->Card1(), cards.cards, 0);
    showAndFlip(own->Card2(), cards.cards, 1);
    if (ShowsFourCards()) {
        showAndFlip(own->Card3(), cards.cards, 2);
        showAndFlip(own->Card4(), cards.cards, 3);
    }
}

// Puts the listed seats straight into a running hand: the backs are turned on at once, with no
// flight from the dealer. The stored codes are emptied and open cards closed, so nothing of an
// earlier showdown remains on these seats.
void GamePanel::OnSubscibePlayersCardsReceived(const net::Json &args)
{
    std::optional<PlayerCardsAll> event = readEvent<PlayerCardsAll>("OnSubscibePlayersCards", args, true);
    if (!event)
        return;
    const bool four = ShowsFourCards();
    for (const PlayerCards &entry : event->playersCards) {
        PokerPlayer *seat = GetPlayerById(entry.playerId);
        if (!seat)
            continue;
        seat->setStatus(PlayerStatus::Playing);
        seat->playerInfo.status = PlayingStatus;
        seat->setCards({});
        seat->ResetImageAllHiddenCards();
        seat->HiddenCard1()->SetActive(true);
        seat->HiddenCard2()->SetActive(true);
        if (four) {
            seat->HiddenCard3()->SetActive(true);
            seat->HiddenCard4()->SetActive(true);
        }
        seat->CloseAllOpenCards();
    }
}

// --- streets -------------------------------------------------------------------------------------

void GamePanel::OnRoundComplete(const net::Json &args)
{
    std::optional<RoundComplete> event = readEvent<RoundComplete>("RoundComplete", args, false);
    if (!event)
        return;
    const RoundComplete &round = *event;
    preBetButtonsPanel_->SetActive(false);
    // Started without a name, unlike the deal, so streets may overlap; DistributeTableCards marks
    // the slots with a flight under way and skips them. It matches cards to slots from the first
    // one, so the list must hold the whole board so far: on a turn with four cards, three slots
    // already shown are redrawn without animation and the fourth card flies.
    StartSequence(DistributeTableCards(this, round.cards));
    // An unknown street name keeps the current round but does not stop the handler: the cards,
    // rank and pots of the event still apply.
    if (const std::optional<PokerGameRound> street = round.roundStartedValue())
        setCurrentRound(*street);
    else
        qCWarning(lcTableScreen) << "unknown street" << round.roundStarted << "kept" << int(currentRound_);
    // If the list has no entry for the own player, the rank shown before stays.
    for (const PlayersRank &rank : round.playersRank)
        if (isOwnId(rank.player_id))
            setOwnHandRank(rank.rank_name);
    showBetPanel_ = false;
    bet_->ClearPreSelections(false);
    bet_->SetActive(false);
    preBetButtonsPanel_->SetActive(false);
    // The pots are passed by value, because the event record is gone when this handler returns,
    // long before the delay ends. The sequence compares handResets_ after waiting and shows
    // nothing if a reset came in between.
    StartSequence(ShowPotAfterSomeTime(this, round.PlayerSidePot));
}

// --- the end of the hand -----------------------------------------------------------------------------

void GamePanel::OnGameFinished(const net::Json &args)
{
    std::optional<PokerGameWinner> event = readEvent<PokerGameWinner>("GameFinished", args, false);
    if (!event)
        return;
    bet_->SetActive(false);
    preBetButtonsPanel_->SetActive(false);
    // The record is passed without a move because its previous game id and number are still read
    // below.
    StartSequence(DisplayWinningAnimation(this, *event));
    bet_->ClearPreSelections(true);
    setPreviousGameId(event->previousGameId);
    setPreviousGameNumber(event->previousGameNumber);
}

// Turns the cards of the listed players face up for the showdown. Players without a seat here are
// skipped, and seats missing from the list are left as they are.
void GamePanel::OnGameFinishedPlayersCardsReceived(const net::Json &args)
{
    std::optional<PlayerCardsAll> event = readEvent<PlayerCardsAll>("GameFinishedPlayersCards", args, true);
    if (!event)
        return;
    const bool four = ShowsFourCards();
    for (const PlayerCards &entry : event->playersCards) {
        PokerPlayer *seat = GetPlayerById(entry.playerId);
        if (!seat)
            continue;
        seat->setCards(codeList(entry.cards));
        // Done before the flips and regardless of the list's length, so a player listed with no
        // cards ends with neither backs nor newly opened faces.
        seat->CloseAllHiddenCards();
        showAndFlip(seat->Card1(), entry.cards, 0);
        showAndFlip(seat->Card2(), entry.cards, 1);
        if (four) {
            showAndFlip(seat->Card3(), entry.cards, 2);
            showAndFlip(seat->Card4(), entry.cards, 3);
        }
    }
}

void GamePanel::OnPokerResetGame(const net::Json &args)
{
    if (!activeInHierarchy())
        return;
    auto event = table::ReadTableEvent<ResetGame>(args, currentRoomData_.roomId);
    // Logged at debug level and without eventFailed, so an unreadable reset gives neither a
    // warning nor a message to the player, and the table stays as it was.
    if (event.outcome == table::EventOutcome::Undecodable) {
        qCDebug(lcTableScreen) << "unreadable ResetGame ignored:" << event.error;
        return;
    }
    if (!event)
        return;
    // Tells waiting sequences that their hand is over. Each took the number when it started and
    // compares it before going on: a deal begun at 4 finds 5 after its pause and ends before
    // sending another card, and delayed pots are not shown.
    ++handResets_;
    dropPendingTurn(); // an own turn waiting for the board ended with the hand
    // Clears the winning text and amount on all seats, whether or not they won.
    for (PokerPlayer *seat : gamePlayers_)
        seat->ShowWonText(QString(), 0);
    // Winners whose chips had not flown yet still end with their stacks.
    applyUnpaidStacks();
    // Takes the flying nodes out of the container. The board flight looks for its node there on
    // each frame rather than at the counter, so this is what stops a community card already in the
    // air from landing in the next hand.
    DestroyInstantiatedObjects();
    ResetTableCards();
    resetSidePotAmountNew();
    setTotalTablePotAmount(0);
    preBetButtonsPanel_->ResetToggles();
    preBetButtonsPanel_->SetActive(false);
    setOwnHandRank(QString());
    panelBigCards_->CloseButtonTap();
}
