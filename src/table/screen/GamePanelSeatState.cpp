// The table screen's seats: found by player, by the server's seat number and
// by the view's place, and emptied (a player, all players, the hand's cards
// and the objects a hand made).

#include "GamePanel.h"

#include <algorithm>

#include "BreakTIme.h"
#include "BuyinPanel.h"
#include "PokerCard.h"
#include "PokerPlayer.h"
#include "UIManager.h"
#include "net/SocketGamemanager.h"

namespace {
// The seat emptied: texts, id, action label and dealer button cleared, the
// seat view hidden.
void clearSeat(PokerPlayer *seat)
{
    seat->txtUsername()->setText(QString());
    seat->setFullName(QString());
    seat->ShowWonText(QString(), 0);
    seat->txtChips()->setText(QString());
    seat->txtPotAmount()->setText(QString());
    seat->setPlayerId(QString());
    seat->PlayerActionStatus()->ResetData();
    seat->PlayerActionStatus()->SetActive(false);
    seat->Dealer()->SetActive(false);
    seat->SetActive(false);
}
} // namespace

// --- seats: lookups ---------------------------------------------------------------------

PokerPlayer *GamePanel::GetOwnPlayer() const
{
    PokerPlayer *own = nullptr;
    for (PokerPlayer *seat : gamePlayers_)
        if (isOwnId(seat->PlayerId()))
            own = seat;
    return own;
}

PokerPlayer *GamePanel::GetPlayerById(const QString &playerId) const
{
    PokerPlayer *found = nullptr;
    for (PokerPlayer *seat : gamePlayers_)
        if (seat->activeSelf() && seat->PlayerId() == playerId)
            found = seat;
    return found;
}

std::optional<QString> GamePanel::GetPlayerNameById(const QString &playerId) const
{
    if (PokerPlayer *seat = GetPlayerById(playerId))
        return seat->txtUsername()->text();
    return std::nullopt;
}

int GamePanel::GetPlayerIndexByPlayerId(const QString &playerId) const
{
    for (std::size_t i = 0; i < gamePlayers_.size(); ++i) {
        const QString &id = gamePlayers_[i]->PlayerId();
        if (!id.isEmpty() && id == playerId)
            return int(i);
    }
    return -1;
}

int GamePanel::listedOwnSeat() const
{
    for (const PlayerInfoList::PlayerInfos &info : allPokerPlayerInfo_.playerInfo)
        if (isOwnId(info.id) && info.seatIndex >= 0 && info.seatIndex < int(gamePlayers_.size()))
            return info.seatIndex;
    // A player out of a tournament watches the end from where he sat: the
    // others keep their places instead of one moving into his.
    if (currentRoomData_.isTournament && ownPlayerSeatIndex_ >= 0 && ownPlayerSeatIndex_ < int(gamePlayers_.size()))
        return ownPlayerSeatIndex_;
    return 0;
}

int GamePanel::GetSeatIndexForPlayer(int seat)
{
    ownPlayerSeatIndex_ = listedOwnSeat();
    return ViewForServerSeat(seat);
}

int GamePanel::ViewForServerSeat(int seat) const
{
    // view = own + N - seat (mod N): the own seat at view 0.
    const int n = int(gamePlayers_.size());
    if (seat < 0 || seat >= n)
        return -1;
    return (ownPlayerSeatIndex_ + n - seat) % n;
}

int GamePanel::GetActivePlayerCount() const
{
    int count = 0;
    for (PokerPlayer *seat : gamePlayers_)
        if (seat->activeSelf())
            ++count;
    return count;
}

// --- seats: clearing -------------------------------------------------------------------

void GamePanel::ResetData(bool isPlayerOnly)
{
    showBetPanel_ = false;
    for (PokerPlayer *seat : gamePlayers_) {
        const PlayerStatus status = seat->status();
        if (!isPlayerOnly && status != PlayerStatus::None && status != PlayerStatus::Waiting)
            continue;
        clearSeat(seat);
    }
    for (PokerPlayer *seat : gamePlayers_)
        seat->txtSidePot()->parentNode()->SetActive(false);
    if (!isPlayerOnly)
        breakTimerPanel_->SetActive(false);
}

void GamePanel::emptySeat(PokerPlayer *seat)
{
    clearSeat(seat);
    seat->playerInfo = PlayerInfoList::PlayerInfos{};
    seat->setStatus(PlayerStatus::None);
}

void GamePanel::RemoveAllPlayersFromTable()
{
    for (PokerPlayer *seat : gamePlayers_) {
        seat->SetActive(false);
        seat->playerInfo = PlayerInfoList::PlayerInfos{};
        seat->setPlayerId(QString());
        seat->setStatus(PlayerStatus::None);
    }
}

void GamePanel::ResetTableCards()
{
    boardFlightsUnderWay_ = 0; // the flights end with the cards they fly to
    for (PokerCard *card : tableCards_) {
        card->setRotation(QVector3D());
        card->SetActive(false);
        card->ResetImage();
    }
}

void GamePanel::DestoryStuff()
{
    for (ui::Node *container : {chatParent_, cardGeneratePosition_, cardsParent_}) {
        const std::vector<ui::Node *> children = container->childNodes();
        for (ui::Node *child : children) {
            child->SetParent(nullptr);
            child->deleteLater();
        }
    }
}

void GamePanel::AddInstantiatedObject(ui::Node *object)
{
    instantiatedObjList_.emplace_back(object);
}

void GamePanel::DestroyInstantiatedObjects()
{
    for (const QPointer<ui::Node> &object : instantiatedObjList_)
        if (object) {
            object->SetParent(nullptr);
            object->deleteLater();
        }
    instantiatedObjList_.clear();
}

void GamePanel::reconnectResetData()
{
    // The hand that was cut off ends here: its flights, revert points and
    // unpaid winners must not land on the rebuilt table, whose stacks are
    // the ones the server sends with it.
    ++handResets_;
    unpaidStacks_.clear();
    DestroyInstantiatedObjects();
    ResetTableCards();
    resetSidePotAmountNew();
    bet_->SetActive(false);
    setTotalTablePotAmount(0);
    buyInAmountPanel_->SetActive(false);
    showBetPanel_ = false;
    for (PokerPlayer *seat : gamePlayers_) {
        clearSeat(seat);
        seat->playerInfo = PlayerInfoList::PlayerInfos{};
    }
    // Seated or not is what the rebuilt player list says: a server that lost
    // the seat (a new process) leaves the player watching, free to sit again.
    setHasJoin(false);
    btnRebuyin_->SetActive(false);
    btnIAmBack_->SetActive(false);
}
