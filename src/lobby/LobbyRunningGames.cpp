// Running games, joining a cash table and the hand-over to the table screen.
#include "LobbyPanel.h"

#include <QSet>

#include "LobbyLog.h"
#include "UIManager.h"
#include "table/multi/TableManager.h"
#include "net/PokerEventResponse.h"
#include "net/SocketGamemanager.h"
#include "shell/format/MyExtension.h"
#include "shell/vocab/Constants.h"
#include "table/screen/GamePanel.h"

// The answer can arrive after the panel is destroyed or hidden, so the callback holds a QPointer
// and applies the games only while the lobby is active. A late answer is dropped without a
// message.
void LobbyPanel::GetCheckRunningGameCall()
{
    QPointer<LobbyPanel> self(this);
    shell_.SocketGameManager->GetCheckRunningGame([self](const net::Json &args) {
        if (self && self->activeInHierarchy())
            self->applyRunningGames(args);
    });
}

// With `displayLoader` the old rows go at once and the list stays empty until the answer arrives.
// Without it the rows stay, and applyRunningGames updates them in place.
void LobbyPanel::RefreshRunningTable(bool displayLoader)
{
    if (displayLoader)
        runningRows_->Clear();
    GetCheckRunningGameCall();
}

// Brings the rows in line with the answer, matching them by room id. An unreadable answer shows a
// message and leaves the current rows alone, while a failure answer counts as having no running
// games and clears them.
void LobbyPanel::applyRunningGames(const net::Json &args)
{
    const auto answer = net::ReadAnswer<PokerEventListResponse<GetCheckRunningGamedata>>(args);
    switch (answer.outcome) {
    case net::AnswerOutcome::Undecodable:
        qCWarning(lcLobbyScreen) << "running games answer could not be read:" << answer.error;
        shell_.DisplayMessagePanel(net::SomethingWentWrong);
        return;
    case net::AnswerOutcome::Failure:
        clearRunningGames();
        myTournaments_->noteRunning({});
        return;
    case net::AnswerOutcome::Success:
        break;
    }
    myTournaments_->noteRunning(answer.envelope.result);
    txtTournamentRequestmessage_->setText(RunningGameText);
    miniTable_->SetActive(true);
    // With rows A and B and an answer of B and C, B is found and refilled, C gets a new row, and A
    // is removed by the last loop because its id is not in `ids`.
    QSet<QString> ids;
    for (const GetCheckRunningGamedata &game : answer.envelope.result) {
        ids.insert(game.roomId);
        RegistredTableData *row = nullptr;
        for (RegistredTableData *r : runningRows_->rows())
            if (r->Roomid() == game.roomId) {
                row = r;
                break;
            }
        if (!row)
            row = runningRows_->Instantiate();
        if (row)
            row->SetData(game);
    }
    for (RegistredTableData *row : runningRows_->rows())
        if (!ids.contains(row->Roomid()))
            runningRows_->Remove(row);
}

// Emptying the text does more than clear the label: TournamentPopupCall takes an empty text to
// mean that there is nothing to show and refuses to open the popup.
void LobbyPanel::clearRunningGames()
{
    txtTournamentRequestmessage_->setText(QString());
    miniTable_->SetActive(false);
    runningRows_->Clear(); // the rows are the container's only children
}

// Opening the popup stops the table list's refresh sequence and closing it starts the refresh
// again, but only while the lobby itself is active. The stop on closing comes before the restart,
// so the sequence is started afresh.
void LobbyPanel::TournamentPopupCall(bool isOpen)
{
    if (isOpen) {
        if (txtTournamentRequestmessage_->text().isEmpty())
            return;
        MyExtension::Open(tournamentListPopup_);
        tournamentListPopup_->SetAsLastSibling();
        StopSequence(RefreshTableSequence.toStdString());
        return;
    }
    MyExtension::Close(tournamentListPopup_);
    StopSequence(RefreshTableSequence.toStdString());
    if (activeInHierarchy())
        startRefreshTable();
}

// Adds a mini table for each running room, and does nothing unless several tables are allowed. The
// `contains` test lets this be called again without adding a room twice. Each callback checks
// `self` first, since the panel may be gone by then.
void LobbyPanel::GetRunningGameList()
{
    if (!shell_.IsMultipleTableAllowed)
        return;
    QPointer<LobbyPanel> self(this);
    net::AnswerFallbacks fallbacks;
    fallbacks.failure = [self](const QString &message) {
        if (self)
            self->shell_.DisplayMessagePanel(message);
    };
    fallbacks.undecodable = [self] {
        if (self)
            self->shell_.DisplayMessagePanel(net::SomethingWentWrong);
    };
    shell_.SocketGameManager->GetRunningGameList(net::OnAnswer<RoomsListing>(fallbacks, [self](const RoomsListing &answer) {
        if (!self)
            return;
        for (const RoomsListing::Room &room : answer.result)
            if (!self->tableManager()->contains(room.roomId))
                self->tableManager()->AddMiniTable(room);
    }));
}

// Only the exact text "regular" selects the normal tournament type, and another text on a
// tournament counts as sit and go. For a cash game `tournamentType` is not looked at.
void LobbyPanel::RejoinRunningGame(const GetCheckRunningGamedata &game, const QString &roomId)
{
    if (!game.isTournament)
        shell_.selectedGameType = GameType::cash;
    else if (game.tournamentType == u"regular")
        shell_.selectedGameType = GameType::Touranment;
    else
        shell_.selectedGameType = GameType::sng;
    // Set before the table screen is checked, so the chosen game type and table id stay changed
    // even when the rejoin ends early.
    Constants::Poker::TableId = roomId;
    if (!shell_.GameScreeen) {
        qCInfo(lcLobbyScreen) << "no table screen yet: the rejoin ends here";
        return;
    }
    if (game.isTournament)
        shell_.GameScreeen->SetTournamentTable(roomId);
    StartSequence(RejoinScreen(RejoinSeconds), "NextScreen");
}

// Runs as a coroutine: the lobby stays open during the wait and is then closed before the table
// screen opens. `seconds` is taken by value, so it is still valid after the suspension.
timing::Sequence LobbyPanel::RejoinScreen(double seconds)
{
    shell_.DisplayLoader(QString());
    co_await timing::Seconds(seconds);
    shell_.DisplayLoader(QString());
    MyExtension::Close(this);
    MyExtension::Open(shell_.GameScreeen);
}

// --- joining a cash table ------------------------------------------------------------

void LobbyPanel::JoinTable(TableData *row)
{
    // A table that is already open skips both the limit and the password prompt. With a limit of 4
    // and four tables playing, a fifth room is refused, but a tap on one of the four goes through.
    if (!row)
        return;
    const RoomsListing::Room &room = row->data();
    const bool open = tableManager()->contains(room.roomId);
    const std::int32_t limit = tableManager()->maxTableLimit;
    // At the limit or beyond (restored running games are not counted against it).
    if (tableManager()->playingTableList().size() >= limit && !open) {
        shell_.DisplayMessagePanel(QStringLiteral("You can not join more than ") + QString::number(limit) +
                                   QStringLiteral(" tables at the same time."));
        return;
    }
    if (room.isPasswordProtected && !open) {
        passwordPopup_->OpenTablePasswordPopup(row);
        passwordPopup_->SetAsLastSibling();
        return;
    }
    row->OnViewGameTap();
}

// The old selection is cleared before the new mini table is added and highlighted, so the entered
// room ends up as the highlighted one. A room that is already open gets no second mini table and
// goes straight to the hand-over.
void LobbyPanel::EnterTable(const RoomsListing::Room &room)
{
    if (shell_.IsMultipleTableAllowed && !tableManager()->contains(room.roomId)) {
        tableManager()->DeselectAllTableSelection();
        tableManager()->AddMiniTable(room);
        tableManager()->HighlightMiniTable(room.roomId);
    }
    Constants::Poker::TableId = room.roomId;
    handOver(room);
}

void LobbyPanel::handOver(const RoomsListing::Room &room)
{
    // Stored before the screen check, so the room is remembered even if there is no table screen
    // to open.
    handedOverRoom_ = room;
    if (!shell_.GameScreeen) {
        qCInfo(lcLobbyScreen) << "no table screen yet: joining ends at the hand-over";
        return;
    }
    // The room data goes out before the sequence starts, so listeners have it by the time the
    // table screen opens. The sequence shares its name with the one in RejoinRunningGame.
    if (SetRoomDataAndPlay)
        SetRoomDataAndPlay(room);
    StartSequence(NextScreen(NextScreenSeconds), "NextScreen");
}

timing::Sequence LobbyPanel::NextScreen(double seconds)
{
    shell_.DisplayLoader(QString());
    co_await timing::Seconds(seconds);
    MyExtension::Close(this);
    MyExtension::Open(shell_.GameScreeen);
}
