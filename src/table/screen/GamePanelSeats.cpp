// The table screen's pushed events and the placing of players on the seats.

#include <QLoggingCategory>

#include <algorithm>
#include <exception>

#include "BuyinPanel.h"
#include "GamePanel.h"
#include "PokerPlayer.h"
#include "PreBetButtonsPanel.h"
#include "TableAnnouncer.h"
#include "TableChat.h"
#include "UIManager.h"
#include "net/Answer.h"
#include "net/Lobby.h"
#include "net/Packet.h"
#include "shell/format/Utility.h"
#include "shell/vocab/Constants.h"
#include "shell/vocab/ToEnum.h"
#include "table/records/RoomFilter.h"
#include "table/records/TableEvents.h"
#include "table/records/TournamentTableRecords.h"

// Connects the game socket's pushed events to the screen's handlers and turns a received player
// list into seat views. A list is stored whole, the layout is widened if needed, the rotation is
// fixed from the own seat, views that no longer fit are emptied, and then the players are written
// in. Departures go through RemovePlayer, which frees one view and, for the own player, also ends
// the joined state. gamePlayers_ and seats_ share the view index, which is not the server's seat
// number: ViewForServerSeat converts using ownPlayerSeatIndex_, so that field must be current
// before anyone is placed.
Q_DECLARE_LOGGING_CATEGORY(lcTableScreen)

// --- subscription ----------------------------------------------------------------------

void GamePanel::subscribeTableEvents()
{
    // The lobby may be null here. Without a socket the handlers of an earlier subscription are
    // dropped too, so none stays registered for this screen.
    net::SocketLink *socket = shell_.lobby ? shell_.lobby->CashSocket() : nullptr;
    if (!socket) {
        tableEvents_.clear();
        qCWarning(lcTableScreen) << "no game socket: the table hears no events";
        return;
    }
    tableEvents_.attach(socket, shell_.lobby->connectionAlive());
    using E = Constants::PokerEvents;
    // TableScreenEvents() decides what is subscribed, and the chain only picks the handler. A new
    // event needs both its name in that list and a branch here: a listed name without a branch is
    // merely logged, and a branch for an unlisted name is never reached.
    for (const QString &event : table::TableScreenEvents()) {
        net::PacketHandler handler;
        if (event == E::PlayerInfoList)
            handler = [this](const net::Json &args) { OnPlayerInfoListReceived(args); };
        else if (event == E::PlayerLeft)
            handler = [this](const net::Json &args) { OnPlayerLeft(args); };
        else if (event == E::OnOpenBuyInPanel)
            handler = [this](const net::Json &args) { OnOpenBuyInPanelReceived(args); };
        else if (event == E::OnSwitchRoom)
            handler = [this](const net::Json &args) { OnSwitchRoomReceived(args); };
        else if (event == E::OnBlindLevels)
            handler = [this](const net::Json &args) { OnBlindLevelsReceived(args); };
        else if (event == E::OnBlindLevelsRaised)
            handler = [this](const net::Json &args) { OnBlindLevelRaised(args); };
        else if (event == E::OnBreak)
            handler = [this](const net::Json &args) { OnBreakReceived(args); };
        else if (event == E::OnSngTournamentFinished)
            handler = [this](const net::Json &args) { OnSngTournamentFinishedReceived(args); };
        else if (event == E::RegularTournamentFinished)
            handler = [this](const net::Json &args) { OnRegularTournamentFinishedReceived(args); };
        else if (event == E::GameStarted)
            handler = [this](const net::Json &args) { OnGameStarted(args); };
        else if (event == E::OnGameBoot)
            handler = [this](const net::Json &args) { OnGameBootReceived(args); };
        else if (event == E::OnPlayersCardsDistribution)
            handler = [this](const net::Json &args) { OnPlayersCardsDistributionReceived(args); };
        else if (event == E::OnPlayerCards)
            handler = [this](const net::Json &args) { OnPlayerCardsReceived(args); };
        else if (event == E::OnSubscibePlayersCards)
            handler = [this](const net::Json &args) { OnSubscibePlayersCardsReceived(args); };
        else if (event == E::RoundComplete)
            handler = [this](const net::Json &args) { OnRoundComplete(args); };
        else if (event == E::GameFinished)
            handler = [this](const net::Json &args) { OnGameFinished(args); };
        else if (event == E::GameFinishedPlayersCards)
            handler = [this](const net::Json &args) { OnGameFinishedPlayersCardsReceived(args); };
        else if (event == E::ResetGame)
            handler = [this](const net::Json &args) { OnPokerResetGame(args); };
        else if (event == E::OnTurnTimer)
            handler = [this](const net::Json &args) { OnTurnTimerRecieved(args); };
        else if (event == E::PlayerAction)
            handler = [this](const net::Json &args) { OnPlayerActionReceived(args); };
        else if (event == E::RevertPoint)
            handler = [this](const net::Json &args) { OnRevertPointReceived(args); };
        else if (event == E::RevertPointFolded)
            handler = [this](const net::Json &args) { OnRevertPointFoldedReceived(args); };
        else if (event == E::IAmBack)
            handler = [this](const net::Json &args) { OnIAmBackReceived(args); };
        else if (event == E::OnGameStartWait)
            handler = [this](const net::Json &args) { OnGameStartWaitReceived(args); };
        else if (event == E::Chat)
            handler = [this](const net::Json &args) { chat_->OnChatMessageReceived(args); };
        else if (event == E::DisplayShowCardButton)
            handler = [this](const net::Json &args) { chat_->OnDisplayShowCardButtonReceived(args); };
        else if (event == E::ShowCardResult)
            handler = [this](const net::Json &args) { chat_->OnShowCardResultReceived(args); };
        else
            handler = [this, event](const net::Json &args) { logEvent(event, args); };
        // What the table says aloud follows from each event once the screen has applied it.
        tableEvents_.on(event.toStdString(), [this, event, handler = std::move(handler)](const net::Json &args) {
            handler(args);
            // Tested at each event rather than at subscription. Heard also runs when the handler
            // returned early, so the announcer cannot take the call as proof that the seats
            // changed.
            if (tableAnnouncer_)
                tableAnnouncer_->Heard(event, args);
        });
    }
    // The state of the game namespace itself (GamePanelRejoin.cpp).
    tableEvents_.on("disconnect", [this](const net::Json &args) { OnTableSocketDisconnected(args); });
    // Ordinary joins raise this as well; OnTableSocketConnected acts only while rejoin_ is
    // Joining, so they do not clear the table.
    tableEvents_.on("connect", [this](const net::Json &) { OnTableSocketConnected(); });
    // A refusal ends the re-join at once instead of leaving the player to wait for the watchdog.
    tableEvents_.on("connect_error", [this](const net::Json &args) { OnTableSocketConnectError(args); });
}

void GamePanel::unsubscribeTableEvents()
{
    // Only this screen's own handlers: seat views and mini tables listen to
    // some of the same events on the same socket.
    tableEvents_.clear();
}

void GamePanel::logEvent(const QString &event, const net::Json &args) const
{
    if (!activeInHierarchy())
        return;
    // qCDebug evaluates its operands only when the category's debug output is enabled, so the JSON
    // is not dumped otherwise.
    qCDebug(lcTableScreen) << event << QString::fromStdString(args.dump());
}

// --- the player list -----------------------------------------------------------------------

void GamePanel::OnPlayerInfoListReceived(const net::Json &args)
{
    // An empty result leaves the previous list and the seats as they are.
    std::optional<PlayerInfoList> event = readEvent<PlayerInfoList>("playerInfoList", args, false);
    if (!event)
        return;
    // An exception while placing is logged here and does not reach the socket code that called the
    // handler. The new list is already stored by then, and the views written before the throw keep
    // their content.
    try {
        // Stored first because GeneratePlayers and its helpers read the member, not the event.
        allPokerPlayerInfo_ = std::move(*event);
        GeneratePlayers();
        // Asked only after GeneratePlayers, which sets HasJoin_ when the list names the own
        // player.
        if (!HasJoin_ && !isTournamentRoom())
            showFreeSeatButtons();
    } catch (const std::exception &error) {
        qCCritical(lcTableScreen) << "OnPlayerInfoListReceived failed:" << error.what();
    }
}

void GamePanel::showFreeSeatButtons()
{
    // Only seats the room has are offered: views added for a player the
    // server seats beyond them show no free-seat button.
    const int roomSeats = currentRoomData_.maxPlayers > 0 ? currentRoomData_.maxPlayers : MaxSeats;
    // Only switches buttons on; hiding those of taken seats is left to GeneratePlayers.
    for (std::size_t i = 0; i < gamePlayers_.size(); ++i)
        if (!gamePlayers_[i]->activeSelf() && ServerSeatForView(int(i)) < roomSeats)
            seats_[i]->SetActive(true);
}

// Grows the layout and never shrinks it. With 6 views and a player listed at seat 7, highest is 7
// and the table is laid out with 8. Numbers from MaxSeats up are ignored here.
void GamePanel::widenForListedSeats()
{
    int highest = -1;
    for (const PlayerInfoList::PlayerInfos &info : allPokerPlayerInfo_.playerInfo)
        if (info.seatIndex >= 0 && info.seatIndex < MaxSeats)
            highest = std::max(highest, info.seatIndex);
    // The cast matters: an empty list leaves highest at -1, which compared with an unsigned size
    // would turn into a huge number and miss this return.
    if (highest < int(gamePlayers_.size()))
        return;
    qCInfo(lcTableScreen) << "the server seats a player at seat" << highest << "of a room of"
                          << gamePlayers_.size() << "seats: the table shows" << highest + 1;
    layoutSeats(highest + 1);
    emit roomChanged();
}

// Needs ownPlayerSeatIndex_ already set for this list. Example with 6 views: with the own seat at
// 2, seat 4 is drawn at view (2 + 6 - 4) % 6 = 4. If the own seat becomes 3, it belongs at view 5,
// so view 4 still shows a player now expected elsewhere and is emptied, even if nobody is listed
// for it.
void GamePanel::clearStaleViews()
{
    // The view each listed player is drawn at under the rotation of this list.
    const int n = int(gamePlayers_.size());
    // Indexed by view; an empty id means the list puts nobody there. If two entries name the same
    // seat, the later one counts.
    std::vector<QString> expected = std::vector<QString>(std::size_t(n));
    for (const PlayerInfoList::PlayerInfos &info : allPokerPlayerInfo_.playerInfo)
        if (info.seatIndex >= 0 && info.seatIndex < n)
            expected[std::size_t(ViewForServerSeat(info.seatIndex))] = info.id;
    auto listedElsewhere = [&](const QString &id, int view) {
        for (int v = 0; v < n; ++v)
            if (v != view && expected[std::size_t(v)] == id)
                return true;
        return false;
    };
    for (int v = 0; v < n; ++v) {
        PokerPlayer *seat = gamePlayers_[std::size_t(v)];
        // A copy, so the id stays valid while the seat it came from is being emptied.
        const QString id = seat->PlayerId();
        if (!seat->activeSelf() || id.isEmpty())
            continue;
        const QString &wanted = expected[std::size_t(v)];
        // Kept: the view shows the player the list puts there, or a player
        // the list does not name (their departure is "PlayerLeft"'s).
        if (id == wanted || (wanted.isEmpty() && !listedElsewhere(id, v)))
            continue;
        // One way to get here: a cash list no longer names the own player, so listedOwnSeat gives
        // 0 and whoever sits at seat 0 takes view 0. RemovePlayer also resets HasJoin_; if the
        // list does name the own player, GeneratePlayers sets it again.
        if (isOwnId(id)) {
            // The own stack goes back to the balance as on leaving.
            RemovePlayer(id);
            continue;
        }
        // Leaves the view inactive, so GeneratePlayers treats the next occupant as newly seated
        // and sets status and avatar afresh.
        emptySeat(seat);
    }
}

void GamePanel::GeneratePlayers()
{
    const QString &ownId = shell_.assetOfGame.SavedLoginData.PlayerId;
    // Every listed seat the layout can draw gets a view; then the rotation
    // of this list is fixed, and every view that shows someone else than the
    // list puts there (the rotation changed, or a player moved) is emptied,
    // so each seated player is drawn exactly once.
    const int placedOwnSeat = ownPlayerSeatIndex_;
    // Own seat and view count are remembered from before the update, to tell below whether the
    // seats have moved to other views.
    const std::size_t placedViews = gamePlayers_.size();
    // Must come before listedOwnSeat, which accepts only seats within the current layout: an own
    // seat 7 would be passed over while there are 6 views.
    widenForListedSeats();
    ownPlayerSeatIndex_ = listedOwnSeat();
    clearStaleViews();
    // Either value moves players: with the own seat at 2, seat 4 is at view 4 of 6 but at view (2
    // + 8 - 4) % 8 = 6 of 8.
    if (ownPlayerSeatIndex_ != placedOwnSeat || gamePlayers_.size() != placedViews) {
        // The side-pot badges follow their seats to the new views.
        for (PokerPlayer *seat : allSeats_)
            seat->SidePotBadge()->SetActive(false);
        refreshSidePots(sidePots_);
    }

    // Read after widening, since the layout may have grown.
    const int n = int(gamePlayers_.size());
    // Not const: the status text of an all-in or folded player is corrected in the stored list
    // too.
    for (PlayerInfoList::PlayerInfos &info : allPokerPlayerInfo_.playerInfo) {
        // ViewForServerSeat gives -1 for such a seat, which would become a huge index below. Only
        // this entry is skipped; the others are still placed.
        if (info.seatIndex < 0 || info.seatIndex >= n) {
            qCWarning(lcTableScreen) << "player" << info.id << "sits at seat" << info.seatIndex
                                     << "which this table does not have";
            continue;
        }
        const int v = ViewForServerSeat(info.seatIndex);
        PokerPlayer *seat = gamePlayers_[std::size_t(v)];
        const bool dealer = allPokerPlayerInfo_.dealerPlayerId == info.id;
        // Status and avatar are set only when a view comes into use. A player already shown keeps
        // the current status, while name, chips and bet are refreshed from each list.
        if (!seat->activeSelf()) {
            seat->SetActive(true);
            const std::optional<PlayerStatus> parsed = info.statusValue();
            const PlayerStatus status = parsed.value_or(PlayerStatus::None);
            if (!parsed)
                qCWarning(lcTableScreen) << "unknown player status" << info.status;
            seat->setStatus(status);
            seat->ProfilePic()->setSprite(shell_.assetOfGame.profileAvatarList.At(info.avatar));
            seat->ProfilePic()->SetActive(true);
            seat->setIsDealer(dealer);
            seats_[std::size_t(v)]->SetActive(false);
            // For a waiting player the all-in and folded flags are ignored. Otherwise folded is
            // tested last, so a player with both flags ends as Fold.
            if (status != PlayerStatus::Waiting) {
                if (info.allIn) {
                    seat->setStatus(PlayerStatus::Allin);
                    info.status = QStringLiteral("Allin");
                }
                if (info.folded) {
                    seat->setStatus(PlayerStatus::Fold);
                    info.status = QStringLiteral("Fold");
                }
            }
        }
        seat->txtUsername()->setText(Utility::GetShortenName(info.username));
        seat->setFullName(info.username);
        seat->setBuyInAmount(info.chips);
        seat->setBetAmount(info.betAmount);
        // Copied after the corrections above, so the seat's record carries the adjusted status
        // text.
        seat->playerInfo = info;
        seat->setPlayerId(info.id);
        seat->Bigcardbutton()->setInteractable(isOwnId(info.id));
        // Only the away event brings an away seat back to full opacity.
        if (info.idealPlayer)
            seat->setOpacityGroup(Constants::Poker::FoldCanvasAlpha);

        // The empty check keeps an entry without an id from passing for the own player when no
        // login id is stored.
        if (!ownId.isEmpty() && info.id == ownId) {
            btnIAmBack_->SetActive(info.idealPlayer);
            if (info.idealPlayer) {
                bet_->SetActive(false);
                buyInAmountPanel_->SetActive(false);
            }
            setHasJoin(true);
            // The away flag needs its own term: bet_ has just been hidden for an away player, so
            // its visibility alone would let the toggles appear.
            const bool sitOutsHidden =
                shell_.selectedGameType != GameType::cash || bet_->activeInHierarchy() || info.idealPlayer;
            preBetButtonsPanel_->toggleSitOutNextHand()->SetActive(!sitOutsHidden);
            preBetButtonsPanel_->toggleSitOutNextBigBlind()->SetActive(!sitOutsHidden);
            btnRebuyin_->SetActive(!isTournamentRoom());
        }
        // HasJoin_ may have turned true with this very entry. Once it is set, no seat is offered,
        // wherever the own player stands in the list.
        if (HasJoin_)
            for (ui::Button *button : seats_)
                button->SetActive(false);
        // Indexes gamePlayers_ by a position in seats_, so seats_ must not be the longer of the
        // two.
        for (std::size_t i = 0; i < seats_.size(); ++i)
            if (shell_.selectedGameType != GameType::cash || gamePlayers_[i]->activeSelf())
                seats_[i]->SetActive(false);
        // Set for each placed entry, including views already in use, so the button moves when the
        // list names another dealer.
        seat->Dealer()->SetActive(dealer);
    }
}

// --- players leaving ----------------------------------------------------------------------------

void GamePanel::OnPlayerLeft(const net::Json &args)
{
    if (!activeInHierarchy())
        return;
    auto event = table::ReadLooseTableEvent(args, currentRoomData_.roomId);
    // Only an unreadable event is logged; other events without a usable record are dropped
    // silently below.
    if (event.outcome == table::EventOutcome::Undecodable) {
        qCWarning(lcTableScreen) << "unreadable PlayerLeft:" << event.error;
        return;
    }
    if (!event)
        return;
    const QString playerId = table::LooseText(event.record, "playerId");
    // Comes before the free-seat buttons: it hides the leaver's view, and only inactive views are
    // offered. An empty or unknown id matches no seat and changes nothing.
    RemovePlayer(playerId);
    if (isOwnId(playerId) && !isTournamentRoom()) {
        showFreeSeatButtons();
        btnRebuyin_->SetActive(false);
        preBetButtonsPanel_->toggleSitOutNextHand()->SetActive(false);
        preBetButtonsPanel_->toggleSitOutNextBigBlind()->SetActive(false);
    }
}

void GamePanel::RemovePlayer(const QString &playerId)
{
    const int i = GetPlayerIndexByPlayerId(playerId);
    if (i == -1)
        return;
    PokerPlayer *seat = gamePlayers_[std::size_t(i)];
    if (isOwnId(playerId)) {
        buyInAmountPanel_->SetActive(false);
        btnIAmBack_->SetActive(false);
        // Must run before the seat's record and id are reset below, while the view still holds the
        // player's data.
        creditOwnStack(seat);
        setHasJoin(false);
        chatPanel_->SetActive(false);
        // The own player's leaving hides the cards at all the seats, not just at the own one.
        for (PokerPlayer *each : gamePlayers_)
            for (PokerCard *card : {each->Card1(), each->Card2(), each->HiddenCard1(), each->HiddenCard2()})
                card->SetActive(false);
    } else if (!HasJoin_ && !isTournamentRoom() && shell_.selectedGameType == GameType::cash) {
        // Someone watching a cash table can take the freed seat at once. For the own player's
        // leaving, OnPlayerLeft shows the buttons instead.
        seats_[std::size_t(i)]->SetActive(true);
    }
    // Unlike emptySeat, this leaves the texts in the hidden view; the name and the dealer button
    // are written again when GeneratePlayers next uses it.
    seat->SetActive(false);
    seat->playerInfo = PlayerInfoList::PlayerInfos{};
    seat->setPlayerId(QString());
    seat->setStatus(PlayerStatus::None);
}

// --- re-buy asked by the server (room moves: GamePanelTournament.cpp) ------------------------------------------------------

void GamePanel::OnOpenBuyInPanelReceived(const net::Json &args)
{
    // An unreadable one is only logged: the player sees nothing.
    if (readEvent<OpenBuyInPanelResult>("OnOpenBuyInPanel", args, false))
        GetPlayerReBuyInChips();
}
