// The table screen's subscription to its room: asked for on the frame after
// the screen is shown, and its answer (the room's seats, cards and state, or
// the reason it failed).

#include "GamePanel.h"

#include <QLoggingCategory>

#include "PokerPlayer.h"
#include "PreBetButtonsPanel.h"
#include "UIManager.h"
#include "net/Answer.h"
#include "net/Lobby.h"
#include "net/PokerEventResponse.h"
#include "net/SocketGamemanager.h"
#include "shell/format/MyExtension.h"
#include "shell/vocab/Constants.h"
#include "table/multi/TableManager.h"

Q_DECLARE_LOGGING_CATEGORY(lcTableScreen)

timing::Sequence GamePanel::SubscribeNextFrame(GamePanel *self)
{
    co_await timing::Seconds(0);
    self->subscribeRoom();
}

void GamePanel::subscribeRoom()
{
    QPointer<GamePanel> self(this);
    shell_.SocketGameManager->SubscribeRoom([self](const net::Json &args) {
        if (self)
            self->OnSubscribeRoomDone(args);
    });
}

void GamePanel::OnSubscribeRoomDone(const net::Json &args)
{
    if (!activeInHierarchy())
        return;
    showBetPanel_ = false;
    const auto answer = net::ReadAnswer<PokerEventResponse<PokerGameHistory>>(args);
    if (answer.outcome == net::AnswerOutcome::Success) {
        const PokerGameHistory &room = answer.envelope.result;
        shell_.HideLoader();
        setTurnTime(room.turnTime);
        currentRoomData_.smallBlind = room.smallBlindChips;
        currentRoomData_.bigBlind = room.bigBlindChips;
        emit stakesChanged();
        Constants::Poker::roomId = room.roomId;
        Constants::Poker::TableId = room.roomId;
        // After a move to another room the screen follows the room it now
        // shows, so that room's events pass the room filter.
        if (!room.roomId.isEmpty() && room.roomId != currentRoomData_.roomId) {
            qCInfo(lcTableScreen) << "the table now shows room" << room.roomId;
            currentRoomData_.roomId = room.roomId;
            // The listed name was the other room's: this one is named by its answer.
            currentRoomData_.roomName.clear();
        }
        gameId_ = room.gameId;
        Constants::Poker::TableNumber = room.tableNumber;
        currentRoomData_.isTournament = room.isTournament;
        setGameName(room.tableNumber);
        setTableNumber(room.tableNumber);
        setHandNumber(QString()); // the label names the table until the next hand starts
        setPotAmountValue(room.gameHistory.potAmount);
        setPreviousGameNumber(room.previousGameNumber);
        setPreviousGameId(room.previousGameId);
        setOldPlayerBuyIn(room.oldPlayerBuyIn);
        setSidePotAmountNew(room.gameHistory.PlayerSidePot);
        setTotalTablePotAmount(room.gameHistory.totalTablePotAmount);
        if (!room.gameHistory.currentRound.isEmpty()) {
            if (auto round = room.gameHistory.currentRoundValue())
                setCurrentRound(*round);
            else
                qCWarning(lcTableScreen) << "unknown street" << room.gameHistory.currentRound;
        }
        const std::size_t shownCards = std::min(room.gameHistory.cards.size(), tableCards_.size());
        for (std::size_t i = 0; i < shownCards; ++i) {
            tableCards_[i]->SetActive(true);
            tableCards_[i]->DisplayCardWithoutAnimation(room.gameHistory.cards[i]);
        }
        preBetButtonsPanel_->SetPrebetOptions(room.defaultButtons);
        // The answer says the own hand's rank, or that there is none (a
        // rebuild after the connection came back must not keep the old one).
        QString ownRank;
        for (const PlayersRank &rank : room.playersRank)
            if (isOwnId(rank.player_id))
                ownRank = rank.rank_name;
        setOwnHandRank(ownRank);
        emit roomChanged();
    } else {
        QString message = answer.envelope.message;
        if (answer.outcome == net::AnswerOutcome::Undecodable) {
            qCWarning(lcTableScreen) << "unreadable subscription answer:" << answer.error;
            message.clear();
        }
        failSubscription(message);
    }
    shell_.HideLoader();
}

void GamePanel::failSubscription(const QString &message)
{
    const QString roomId = currentRoomData_.roomId;
    QPointer<GamePanel> self(this);
    shell_.DisplayMessagePanel(message.isEmpty() ? net::SomethingWentWrong : message, [self, roomId] {
        if (!self)
            return;
        MyExtension::Close(self);
        if (TableManager *manager = self->tableManager())
            manager->RemoveMiniTable(roomId);
        MyExtension::Open(self->shell_.LobbyScreeen);
        self->shell_.HidePopup();
    });
}
