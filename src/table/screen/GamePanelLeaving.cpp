// The table screen's seat taking, the re-buy, leaving the table and the
// move to another room.

#include <QLoggingCategory>
#include <QPointer>

#include "BuyinPanel.h"
#include "GamePanel.h"
#include "PokerPlayer.h"
#include "UIManager.h"
#include "table/multi/TableManager.h"
#include "net/Answer.h"
#include "net/Lobby.h"
#include "net/PokerEventResponse.h"
#include "net/SocketGamemanager.h"
#include "shell/format/MyExtension.h"
#include "shell/format/Utility.h"
#include "shell/vocab/Constants.h"

// Takes a player from a tapped seat to a join request or the buy-in panel, offers a re-buy, and
// carries the screen out to the lobby or over to another room. Requests go through the shell's
// socket manager, and their answers come back to handlers here that hide the loader, report a
// failure and act on success. Callbacks hold the screen through a QPointer, since an answer can
// arrive after it is destroyed. Leaving and switching share the unsubscribe handler, with
// Switchingtable_ telling it which of the two asked.
Q_DECLARE_LOGGING_CATEGORY(lcTableScreen)

// --- taking a seat -------------------------------------------------------------------------

void GamePanel::OnSeatButtonTap(int seatIndex)
{
    // A full table refuses the tap: with maxPlayers 9, eight active players pass and nine do not.
    if (GetActivePlayerCount() >= currentRoomData_.maxPlayers) {
        shell_.DisplayMessagePanel(QStringLiteral("Maximum ") + QString::number(currentRoomData_.maxPlayers) +
                                   QStringLiteral(" players are allowed to play on this table"));
        return;
    }
    const double balance = shell_.assetOfGame.SavedLoginData.chips;
    if (balance < currentRoomData_.minBuyIn) {
        shell_.DisplayMessagePanel(NotEnoughChips);
        return;
    }
    // A limit of zero or less means no upper limit, so the player's balance takes its place. With
    // a minimum of 100, a maximum of 0 and a balance of 750, the panel opens for 100 to 750.
    if (currentRoomData_.maxBuyIn <= 0)
        currentRoomData_.maxBuyIn = balance;
    // A buy-in kept from before joins at once with that amount and skips the panel.
    if (oldPlayerBuyIn_ > 0) {
        shell_.DisplayLoader(QString());
        QPointer<GamePanel> self(this);
        shell_.SocketGameManager->JoinRoom(currentRoomData_.roomId, oldPlayerBuyIn_, seatIndex,
                                           [self](const net::Json &args) {
                                               if (self)
                                                   self->JoinRoomResponse(args);
                                           });
        return;
    }
    buyInAmountPanel_->OpenBuyinPanel(currentRoomData_.minBuyIn, currentRoomData_.maxBuyIn,
                                      currentRoomData_.gameLimit, seatIndex);
}

// Success needs nothing more here than the loader hidden; only the two failing outcomes show a
// message.
void GamePanel::JoinRoomResponse(const net::Json &args)
{
    shell_.HideLoader();
    const auto answer = net::ReadAnswer<PokerEventResponse<>>(args);
    if (answer.outcome == net::AnswerOutcome::Undecodable) {
        qCWarning(lcTableScreen) << "unreadable join answer:" << answer.error;
        shell_.DisplayMessagePanel(net::SomethingWentWrong);
        return;
    }
    if (answer.outcome == net::AnswerOutcome::Failure)
        shell_.DisplayMessagePanel(answer.envelope.message);
}

// --- re-buy --------------------------------------------------------------------------------

void GamePanel::GetPlayerReBuyInChips()
{
    QPointer<GamePanel> self(this);
    shell_.SocketGameManager->GetPlayerReBuyInChips([self](const net::Json &args) {
        if (self)
            self->OnGetPlayerReBuyInChipsDone(args);
    });
}

void GamePanel::OnGetPlayerReBuyInChipsDone(const net::Json &args)
{
    qCDebug(lcTableScreen) << "OnGetPlayerReBuyInChipsDone:" << QString::fromStdString(args.dump());
    // A hidden screen drops the answer before touching the loader or opening a panel over whatever
    // is shown now.
    if (!activeInHierarchy())
        return;
    shell_.HideLoader();
    // The leading :: names the global type; inside the class the plain name finds the method of
    // the same name.
    const auto answer = net::ReadAnswer<PokerEventResponse<::GetPlayerReBuyInChips>>(args);
    if (answer.outcome == net::AnswerOutcome::Undecodable) {
        qCWarning(lcTableScreen) << "unreadable re-buy limits:" << answer.error;
        shell_.DisplayMessagePanel(net::SomethingWentWrong);
        return;
    }
    if (answer.outcome == net::AnswerOutcome::Failure) {
        shell_.DisplayMessagePanel(answer.envelope.message);
        return;
    }
    const ::GetPlayerReBuyInChips &limits = answer.envelope.result;
    const double maxBuyIn = limits.maxBuyIn <= 0 ? shell_.assetOfGame.SavedLoginData.chips : limits.maxBuyIn;
    buyInAmountPanel_->OpenReBuyinPanel(limits.minBuyIn, maxBuyIn, limits.playerChips);
}

// --- leaving -------------------------------------------------------------------------------

void GamePanel::LobbyButtonTap()
{
    QPointer<GamePanel> self(this);
    shell_.DisplayConfirmationPanel(LeaveQuestion, [self] {
        if (self)
            self->OnLobbyDone();
    });
}

void GamePanel::OnLobbyDone()
{
    if (TableManager *manager = tableManager()) {
        manager->DeselectAllTableSelection();
        manager->RemoveMiniTable(currentRoomData_.roomId);
    }
    QPointer<GamePanel> self(this);
    // HasJoin_ picks the request: LeaveRoom when set, UnSubscribeRoom otherwise.
    if (HasJoin_) {
        shell_.SocketGameManager->LeaveRoom(shell_.selectedGameType, [self](const net::Json &args) {
            if (self)
                self->OnLeaveRoomDone(args);
        });
    } else {
        shell_.SocketGameManager->UnSubscribeRoom(shell_.selectedGameType, [self](const net::Json &args) {
            if (self)
                self->OnUnSubscribeRoomDone(args);
        });
    }
}

// True only when the screen is still active and the server answered with success. Otherwise the
// caller must stop, as any message due has already been shown; `request` serves only the log.
bool GamePanel::leftTheRoom(const net::Json &args, const char *request)
{
    if (!activeInHierarchy())
        return false;
    shell_.HideLoader();
    const auto answer = net::ReadAnswer<PokerEventResponse<>>(args);
    switch (answer.outcome) {
    case net::AnswerOutcome::Success:
        return true;
    case net::AnswerOutcome::Failure:
        shell_.DisplayMessagePanel(answer.envelope.message);
        return false;
    case net::AnswerOutcome::Undecodable:
        qCWarning(lcTableScreen) << "unreadable" << request << "answer:" << answer.error;
        shell_.DisplayMessagePanel(net::SomethingWentWrong);
        return false;
    }
    return false;
}

void GamePanel::OnLeaveRoomDone(const net::Json &args)
{
    if (!leftTheRoom(args, "LeaveRoom"))
        return;
    StartSequence(NextScreen(this, NextScreenSeconds), "NextScreen");
    setHasJoin(false);
}

void GamePanel::OnUnSubscribeRoomDone(const net::Json &args)
{
    if (!leftTheRoom(args, "UnSubscribeRoom"))
        return;
    // Outside cash games, an unsubscribe sent by SwitchTableSequence keeps the screen open, and
    // clearing the flag lets the next one lead to the lobby.
    if (shell_.selectedGameType != GameType::cash && Switchingtable_) {
        Switchingtable_ = false;
        return;
    }
    StartSequence(NextScreen(this, NextScreenSeconds), "NextScreen");
    setHasJoin(false);
}

// Goes to the lobby without asking the server: unlike OnLobbyDone it sends no request, keeps the
// mini table and leaves HasJoin_ as it is.
void GamePanel::BackButtonTap()
{
    if (TableManager *manager = tableManager())
        manager->DeselectAllTableSelection();
    StartSequence(NextScreen(this, NextScreenSeconds), "NextScreen");
}

void GamePanel::OnCloseButtonTap()
{
    shell_.HidePopup();
}

timing::Sequence GamePanel::NextScreen(GamePanel *self, double timer)
{
    self->shell_.DisplayLoader(QString());
    co_await timing::Seconds(timer);
    // Fetched while the screen is still open, because the lobby is opened after Close.
    UIManager &shell = self->shell_;
    MyExtension::Close(self);
    // The screen's own sequences end with it; nothing below touches `self`.
    MyExtension::Open(shell.LobbyScreeen);
}

// --- moving to another room --------------------------------------------------------------------

void GamePanel::SwitchTable(const QString &RoomId)
{
    StartSequence(SwitchTableSequence(this, RoomId), "SwitchTable");
}

// RoomId is taken by value, so the sequence keeps its own copy across the waits after the caller's
// reference is gone.
timing::Sequence GamePanel::SwitchTableSequence(GamePanel *self, QString RoomId)
{
    self->shell_.DisplayLoader(QString());
    // Set before the request goes out, so that the answer's handler finds it.
    self->Switchingtable_ = true;
    QPointer<GamePanel> guard(self);
    self->shell_.SocketGameManager->UnSubscribeRoom(self->shell_.selectedGameType, [guard](const net::Json &args) {
        if (guard)
            guard->OnUnSubscribeRoomDone(args);
    });
    // The waits are fixed times, not tied to the answer: the new table id is set after 0.2 s and
    // subscribeRoom runs 0.5 s later, 0.7 s after the request.
    co_await timing::Seconds(0.2);
    Constants::Poker::TableId = RoomId;
    co_await timing::Seconds(0.5);
    self->subscribeRoom();
}
