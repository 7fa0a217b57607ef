/*
 * Builds the table screen's node tree once, fits it to the room's size and the window's shape, and
 * resets it whenever it is shown or hidden. The seat views and free-seat buttons exist from
 * construction; layoutSeats picks the leading ones as the seats in use, and ownPlayerSeatIndex_ is
 * the rotation between view indexes and server seats. The room is set before the screen shows,
 * because OnShown picks none itself: it clears the last table, registers for events and starts the
 * subscription. OnHidden takes that down and settles the own stack. Pot amounts go through
 * setSidePotAmountNew, which updates the pile and the seats' badges together.
 */
#include "GamePanel.h"

#include <QLoggingCategory>

#include <algorithm>

#include "Announcer.h"
#include "BigcardPanel.h"
#include "BreakTIme.h"
#include "BuyinPanel.h"
#include "FullGameHistoryPanel.h"
#include "PokerCard.h"
#include "PokerPlayer.h"
#include "PreBetButtonsPanel.h"
#include "TableChat.h"
#include "TableHistory.h"
#include "TableAnnouncer.h"
#include "TableLayout.h"
#include "UIManager.h"
#include "table/multi/TableManager.h"
#include "net/Answer.h"
#include "net/Lobby.h"
#include "net/PokerEventResponse.h"
#include "net/SocketGamemanager.h"
#include "shell/format/MyExtension.h"
#include "shell/format/Utility.h"
#include "shell/vocab/Constants.h"
#include "shell/vocab/ToEnum.h"
#include "shell/format/FieldText.h"

#include <cmath>

Q_LOGGING_CATEGORY(lcTableScreen, "holdem.table.screen")

namespace {
// Two decimals, a value exactly halfway going to the even digit.
double roundCents(double value)
{
    // Relies on the default rounding mode of nearbyint: 0.125 becomes 12.5, then 12, giving 0.12,
    // while 0.375 becomes 37.5, then 38, giving 0.38.
    return std::nearbyint(value * 100.0) / 100.0;
}
} // namespace

GamePanel::GamePanel(UIManager &shell, ui::Node *parent)
    : ui::Node(QStringLiteral("GameScreeen"), parent, false), shell_(shell)
{
    mainBG_ = new ui::Image(QStringLiteral("mainBG"), this);
    currentBG_ = new ui::Image(QStringLiteral("currentBG"), this, false);
    // currentBG_ holds the sprite that OnShown copies to mainBG_, so a change made here or later
    // reaches mainBG_ the next time the screen shows.
    currentBG_->setSprite(QStringLiteral("table/felt-green"));
    imgDealer_ = new ui::Image(QStringLiteral("imgDealer"), this);
    announcer_ = new Announcer(this);
    tableAnnouncer_ = new TableAnnouncer(shell_, this, announcer_); // a child of the screen

    for (int i = 0; i < TableCardCount; ++i) {
        tableCards_.push_back(new PokerCard(QStringLiteral("TableCard%1").arg(i + 1), this, false));
    }

    potPile_ = new ui::Node(QStringLiteral("PotPile"), this, false);
    // The text is a child of the pile, so switching potPile_ off hides the amount with it. The
    // total pot below is built the same way.
    txtPotAmount_ = new ui::Text(QStringLiteral("txtPotAmount"), potPile_);
    txtPotAmount_->setText(QStringLiteral("0"));
    totalPotParent_ = new ui::Node(QStringLiteral("TotalTablePot"), this, false);
    txtTotalTablePotAmount_ = new ui::Text(QStringLiteral("txtTotalTablePotAmount"), totalPotParent_);

    for (int i = 0; i < MaxSeats; ++i) {
        allSeats_.push_back(new PokerPlayer(i, false, *this, shell_, this));
        auto *seat = ui::Button::create(QStringLiteral("Seat%1").arg(i), QStringLiteral("Sit"), this, false);
        // The server seat is worked out at the tap, not here: the same button stands for another
        // seat once ownPlayerSeatIndex_ or the seat count changes. Only the view index i is
        // captured, by value.
        seat->onClick.AddListener([this, i] { OnSeatButtonTap(ServerSeatForView(i)); });
        allSeatButtons_.push_back(seat);
    }
    // Has to follow the loop above, since layoutSeats indexes both vectors up to MaxSeats whatever
    // count it is given.
    layoutSeats(MaxSeats);

    cardGeneratePosition_ = new ui::Node(QStringLiteral("cardGeneratePosition"), this);
    // Moves the dealer image, the card origin, the pot pile and the board cards, so all four must
    // have been created by now.
    placeTableParts();
    cardsParent_ = new ui::Node(QStringLiteral("cardsParentForInstantiatedCards"), this);
    chatPanel_ = new ui::Node(QStringLiteral("chatPanel"), this, false);
    chatParent_ = new ui::Node(QStringLiteral("ChatParent"), chatPanel_);
    inputfieldChat_ = new ui::InputField(QStringLiteral("inputfieldChat"), chatPanel_);

    txtGameName_ = new ui::Text(QStringLiteral("txtGameName"), this, false);
    txtPreviousGameNumber_ = new ui::Text(QStringLiteral("txtPreviousGameNumber"), this, false);
    txtGameownPlayerHandRank_ = new ui::Text(QStringLiteral("txtGameownPlayerHandRank"), this, false);
    txtAppVersionOnTable_ = new ui::Text(QStringLiteral("txtAppVersionOnTable"), this);
    txtBlindAmountforTournament_ = new ui::Text(QStringLiteral("txtBlindAmountforTournament"), this);
    txtBlindAmountforTournamentTimer_ = new ui::Text(QStringLiteral("txtBlindAmountforTournamentTimer"), this);

    btnLobby_ = ui::Button::create(QStringLiteral("btnLobby"), QStringLiteral("Leave"), this);
    btnBack_ = ui::Button::create(QStringLiteral("btnBack"), QStringLiteral("Lobby"), this);
    btnChat_ = ui::Button::create(QStringLiteral("btnChat"), QStringLiteral("Chat"), this);
    btnRebuyin_ = ui::Button::create(QStringLiteral("btnRebuyin"), QStringLiteral("Re-buy"), this, false);
    btnIAmBack_ = ui::Button::create(QStringLiteral("btnIAmBack"), QStringLiteral("I am back"), this, false);
    btnShowCards_ = ui::Button::create(QStringLiteral("btnShowCards"), QStringLiteral("Show Cards"), this, false);
    btnMinimize_ = ui::Button::create(QStringLiteral("btnMinimize"), QStringLiteral("Minimize"), this, false);
    btnLobby_->onClick.AddListener([this] { LobbyButtonTap(); });
    btnBack_->onClick.AddListener([this] { BackButtonTap(); });
    btnRebuyin_->onClick.AddListener([this] { GetPlayerReBuyInChips(); });
    // Minimised, the table goes on as its tile while the lobby shows.
    btnMinimize_->onClick.AddListener([this] { BackButtonTap(); });

    // The panels from here on receive this screen while it is still being built. The labels and
    // buttons above are already set, but a panel created further down is not, so a constructor
    // must not ask the screen for a later panel.
    bet_ = new BetPanel(*this, shell_, this);
    btnIAmBack_->onClick.AddListener([this] { OnIAmBackButtonTap(); });
    breakTimerPanel_ = new BreakTIme(QStringLiteral("BreakTimerPanel"), this);
    fullGameHistoryPanel_ = new FullGameHistoryPanel(QStringLiteral("fullGameHistoryPanel"), this);
    preBetButtonsPanel_ = new PreBetButtonsPanel(*this, shell_, this);
    buyInAmountPanel_ = new BuyinPanel(*this, shell_, this);
    panelBigCards_ = new BigcardPanel(this);
    chat_ = new TableChat(*this, shell_);
    history_ = new TableHistory(*this, shell_);
}

GamePanel::~GamePanel()
{
    // Once this destructor has run, a virtual call from the base class can no longer reach
    // OnHidden, so the event subscriptions are ended here for a screen destroyed while shown.
    unsubscribeTableEvents();
}

// --- room -------------------------------------------------------------------------

void GamePanel::layoutSeats(int count)
{
    // Any count from the server is brought into range, so the slices below stay inside the
    // vectors. The int casts give std::clamp three arguments of one type, which its template
    // needs.
    count = std::clamp(count, int(MinSeats), int(MaxSeats));
    // gamePlayers_ and seats_ hold the same pointers as the full lists, in the same order, so an
    // index into any of the four is the view number.
    gamePlayers_.assign(allSeats_.begin(), allSeats_.begin() + count);
    seats_.assign(allSeatButtons_.begin(), allSeatButtons_.begin() + count);
    for (int i = 0; i < MaxSeats; ++i) {
        // The seats' cards face the table's centre.
        allSeats_[std::size_t(i)]->setIsLeftProfilePanel(table::SeatFacesRight(i, count, portraitLayout_));
        const QPointF place = table::SeatPlace(i, count, portraitLayout_);
        allSeats_[std::size_t(i)]->setPosition(place);
        allSeatButtons_[std::size_t(i)]->setPosition(place);
        // Views past the count are hidden, but those within it are not shown: that is left to the
        // code that knows who sits where.
        if (i >= count) {
            allSeats_[std::size_t(i)]->SetActive(false);
            allSeatButtons_[std::size_t(i)]->SetActive(false);
        }
    }
    // Announces positions only. GamePlayers, Seats and seatCount notify through roomChanged, so a
    // caller that changes the count has to emit that as well.
    emit layoutChanged();
}

void GamePanel::placeTableParts()
{
    const table::TableLayout &layout = table::LayoutFor(portraitLayout_);
    imgDealer_->setPosition(layout.dealer);
    cardGeneratePosition_->setPosition(layout.dealer);
    potPile_->setPosition(layout.pot);
    // The slots keep their spacing round the board's centre.
    for (int i = 0; i < TableCardCount; ++i)
        tableCards_[std::size_t(i)]->setPosition(TableCardPlace(i) - TableCentre + layout.board);
}

void GamePanel::setPortraitLayout(bool portrait)
{
    // Setting the same shape again does nothing, so a view that keeps reporting its shape sets off
    // no new layout or signal.
    if (portrait == portraitLayout_)
        return;
    // The flag changes first because both calls below read it. layoutSeats goes last, as its
    // layoutChanged makes the views read everything again, and the parts must be in place by then.
    portraitLayout_ = portrait;
    placeTableParts();
    layoutSeats(int(gamePlayers_.size()));
}

QPointF GamePanel::tableCentre() const
{
    return table::LayoutFor(portraitLayout_).centre;
}

QSizeF GamePanel::feltSize() const
{
    return table::LayoutFor(portraitLayout_).felt;
}

QPointF GamePanel::boardCentre() const
{
    return table::LayoutFor(portraitLayout_).board;
}

QPointF GamePanel::betOffsetAt(int view) const
{
    return table::BetOffset(view, int(gamePlayers_.size()), portraitLayout_);
}

PokerPlayer *GamePanel::seatAt(int view) const
{
    // The limit is MaxSeats, not the seats in use, so a hidden view is returned too; null means
    // the index is outside every layout.
    return view >= 0 && view < MaxSeats ? allSeats_[std::size_t(view)] : nullptr;
}

ui::Button *GamePanel::seatButtonAt(int view) const
{
    return view >= 0 && view < MaxSeats ? allSeatButtons_[std::size_t(view)] : nullptr;
}

PokerPlayerBetValue *GamePanel::flyingChipAt(int index) const
{
    return qobject_cast<PokerPlayerBetValue *>(cardsParent_->childAt(index));
}

int GamePanel::ServerSeatForView(int view) const
{
    // The inverse of GetSeatIndexForPlayer: view = own + N - seat (mod N).
    const int n = int(gamePlayers_.size());
    // In C++ the remainder keeps the dividend's sign, hence the added n. With 9 seats and own seat
    // 2, view 0 gives 2, and view 5 gives -3, then 6. The own seat is thus at view 0. n is not
    // zero, as the constructor's layoutSeats has already filled gamePlayers_ with at least
    // MinSeats views.
    return ((ownPlayerSeatIndex_ - view) % n + n) % n;
}

void GamePanel::SetRoomDataAndPlay(const RoomsListing::Room &room)
{
    // Stored before any signal goes out, because the name, stakes and game type that the views
    // read again come straight from this record. No subscription is started here; OnShown does
    // that.
    currentRoomData_ = room;
    // The layout has one seat view per seat of the room (nine for a room
    // that does not say).
    layoutSeats(room.maxPlayers > 0 ? room.maxPlayers : MaxSeats);
    if (shell_.lobby)
        shell_.lobby->SetSocketNamespace(room.namespaceString);
    const GameType family = Utility::GetGameFormatFromString(room.pokerGameFormat);
    shell_.gameType = family;
    shell_.selectedGameType = family;
    // Sent after layoutSeats so that the views read the new seat lists, which this signal also
    // covers.
    emit roomChanged();
    emit roomNameChanged();
    emit stakesChanged();
}

void GamePanel::SetTournamentTable(const QString &roomId)
{
    // A fresh record drops the previous room's name, so roomName() falls back to the table number
    // until one is known. Unlike SetRoomDataAndPlay, this leaves the socket namespace and the
    // shell's game type as they are.
    RoomsListing::Room room;
    room.roomId = roomId;
    room.isTournament = true;
    currentRoomData_ = room;
    layoutSeats(MinSeats);
    emit roomChanged();
    emit roomNameChanged();
    emit stakesChanged();
}

QString GamePanel::stakeText() const
{
    // The listed text is used only when neither blind is positive; if just one is, the pair is
    // still written from the numbers.
    if (currentRoomData_.smallBlind <= 0 && currentRoomData_.bigBlind <= 0)
        return currentRoomData_.stake;
    // The stakes as the plain numbers: the short amount form would make a
    // 0.5/1 table read "0/1".
    return format::plainNumber(currentRoomData_.smallBlind) + QLatin1Char('/') + format::plainNumber(currentRoomData_.bigBlind);
}

void GamePanel::setTableNumber(const QString &number)
{
    // Shortened before the comparison, so an overlong number that arrives again matches its stored
    // form and sends no second signal.
    const QString bounded = ui::Text::Bounded(number, MaxTableNumberLength);
    if (tableNumber_ == bounded)
        return;
    tableNumber_ = bounded;
    // The table number has no signal of its own: it is seen through roomName(), which uses it for
    // a room without a name.
    emit roomNameChanged();
}

QString GamePanel::handNumberText() const
{
    return handNumber_.isEmpty() ? QString() : HandNumberPrefix + handNumber_;
}

void GamePanel::setHandNumber(const QString &number)
{
    // A number, shown in the top bar: whatever the server sends stays short.
    const QString bounded = ui::Text::Bounded(number, MaxHandNumberLength);
    if (handNumber_ == bounded)
        return;
    handNumber_ = bounded;
    emit handNumberChanged();
}

TableManager *GamePanel::tableManager() const
{
    return shell_.tableManager();
}

bool GamePanel::isOwnId(const QString &playerId) const
{
    // Without the first test, an empty id would count as the own player whenever the saved login
    // has no id either.
    return !playerId.isEmpty() && playerId == shell_.assetOfGame.SavedLoginData.PlayerId;
}

void GamePanel::setHasJoin(bool joined)
{
    if (HasJoin_ == joined)
        return;
    HasJoin_ = joined;
    emit hasJoinChanged();
}

// --- show and hide ------------------------------------------------------------------

void GamePanel::OnShown()
{
    // The version label is filled on the first show only; everything below is repeated on each
    // show.
    if (!versionShown_) {
        versionShown_ = true;
        txtAppVersionOnTable_->setText(Utility::GetApplicationVersionWithOS());
    }
    // Needs both the account's permission and the client's own switch, and is evaluated only here,
    // so a change to either shows at the next opening.
    btnMinimize_->SetActive(shell_.IsMultipleTableAllowed && multiTablePlayAvailable_);
    DestroyInstantiatedObjects();
    mainBG_->setSprite(currentBG_->sprite());
    resetSidePotAmountNew();
    Switchingtable_ = false;
    rejoin_ = Rejoin::None;
    lastServerDisconnectAt_ = -1;
    txtBlindAmountforTournament_->setText(QString());
    txtBlindAmountforTournamentTimer_->setText(QString());
    setGameName(QString());
    setHandNumber(QString());
    setTableNumber(QString());
    setHasJoin(false);
    setOwnHandRank(QString());
    ResetData(false);
    ResetTableCards();
    DestoryStuff();
    btnChat_->setInteractable(false);
    btnRebuyin_->SetActive(false);
    btnShowCards_->SetActive(false);
    buyInAmountPanel_->SetActive(false);
    bet_->SetActive(false);
    panelBigCards_->SetActive(false);
    preBetButtonsPanel_->SetActive(false);
    // Comes after the resets, so that they cannot wipe what an event has just drawn, and before
    // the SubscribeRoom sequence, so that the listeners are in place when the room starts to
    // answer.
    subscribeTableEvents();
    shell_.HideLoader();
    // The toggles are switched off separately from their panel; otherwise they would appear with
    // it when the panel is next activated.
    preBetButtonsPanel_->toggleSitOutNextHand()->SetActive(false);
    preBetButtonsPanel_->toggleSitOutNextBigBlind()->SetActive(false);
    StartSequence(SubscribeNextFrame(this), "SubscribeRoom");
    if (TableManager *manager = tableManager()) {
        manager->MiniTablePosition(0);
        manager->ShowAddTableButton();
    }
}

void GamePanel::OnHidden()
{
    btnIAmBack_->SetActive(false);
    // Events are cut off before the teardown, so none can refill the table while it is being
    // emptied.
    unsubscribeTableEvents();
    if (rejoin_ != Rejoin::None) {
        rejoin_ = Rejoin::None;
        // Moving the attempt number on makes a rejoin answer still under way count as an old one,
        // so it cannot act on a hidden table.
        ++rejoinAttempt_;
        endRejoinNotice();
    }
    bet_->SetActive(false);
    preBetButtonsPanel_->SetActive(false);
    // These are shared values outside the screen, so they would go on naming this table and hand
    // after it is gone.
    Constants::Poker::TableId.clear();
    Constants::Poker::GameId.clear();
    Constants::Poker::TableNumber.clear();
    Constants::Poker::GameNumber.clear();
    gameId_.clear();
    fullGameHistoryPanel_->SetActive(false);
    // A table the strip still follows keeps the seat and its stack: only
    // leaving it gives the stack back to the balance.
    const TableManager *manager = tableManager();
    // The stack is kept only if the account may play several tables, a manager exists and it holds
    // this room; if any of these fails, the stack is credited. This needs the room id and the own
    // seat, so it runs before the table is cleared.
    if (!(shell_.IsMultipleTableAllowed && manager && manager->contains(currentRoomData_.roomId)))
        creditOwnStack(GetOwnPlayer());
    // Going through the seats in use is enough, since layoutSeats has already hidden the buttons
    // beyond them.
    for (ui::Button *seat : seats_)
        seat->SetActive(false);
    DestoryStuff();
    breakTimerPanel_->SetActive(false);
    setTotalTablePotAmount(0);
    showBetPanel_ = false;
    DestroyInstantiatedObjects();
}

void GamePanel::creditOwnStack(PokerPlayer *own)
{
    // The stack goes back into the saved balance once: the seat keeps 0.
    if (!own)
        return;
    // With 500 saved and 120 at the seat, the balance becomes 620 and the seat 0, so a second call
    // adds nothing.
    shell_.assetOfGame.SavedLoginData.chips += own->BuyInAmount();
    own->setBuyInAmount(0);
}

// --- properties that refresh the screen ---------------------------------------------------

void GamePanel::setGameName(const QString &name)
{
    // An empty name hides the label and leaves its old text in place, so visibility, not the text,
    // tells whether there is a name. The hand rank and previous game number work the same way.
    txtGameName_->SetActive(!name.isEmpty());
    if (!name.isEmpty())
        txtGameName_->setText(name);
}

void GamePanel::setOwnHandRank(const QString &rank)
{
    txtGameownPlayerHandRank_->SetActive(!rank.isEmpty());
    if (!rank.isEmpty())
        txtGameownPlayerHandRank_->setText(HandRankPrefix + rank);
}

void GamePanel::setPreviousGameNumber(const QString &number)
{
    previousGameNumber_ = number;
    txtPreviousGameNumber_->SetActive(!number.isEmpty());
    if (!number.isEmpty())
        txtPreviousGameNumber_->setText(number);
}

void GamePanel::setTotalTablePotAmount(double value)
{
    totalTablePotAmount_ = value;
    // Zero hides the whole total-pot node, which is how OnHidden clears it.
    totalPotParent_->SetActive(value > 0);
    txtTotalTablePotAmount_->setText(QStringLiteral("Pot:") + format::plainNumber(value));
}

void GamePanel::resetSidePotAmountNew()
{
    setSidePotAmountNew(PlayerSidePot{}, false);
}

void GamePanel::setSidePotAmountNew(const PlayerSidePot &pots, bool hasSidePotList)
{
    // The record is copied first, and the loop below rounds the copy, so readers of
    // SidePotAmountNew get the rounded side pots.
    sidePots_ = pots;
    sidePotListPresent_ = hasSidePotList;
    if (sidePots_.mainPot == 0) {
        txtPotAmount_->setText(QStringLiteral("0"));
        potPile_->SetActive(false);
    }
    if (hasSidePotList) {
        // Only seats named in the list are touched. Clearing the badges of all seats in use takes
        // a record without a list, as resetSidePotAmountNew sends.
        for (PlayerSidePot::SidePot &pot : sidePots_.sidePot) {
            pot.sidePotAmount = roundCents(pot.sidePotAmount);
            // The badge is drawn beside the view of the pot's server seat.
            const int view = ViewForServerSeat(pot.sidePotPlayerSeatIndex);
            // A seat outside the layout gives -1, which as an unsigned index would run far past
            // the vector. Only that pot is skipped; the rest are still drawn.
            if (view < 0) {
                qCWarning(lcTableScreen) << "side pot for a seat the table does not have:" << pot.sidePotPlayerSeatIndex;
                continue;
            }
            PokerPlayer *seat = gamePlayers_[std::size_t(view)];
            ui::Node *badge = seat->txtSidePot()->parentNode();
            // Tested after rounding, so a remainder such as 0.004 becomes 0 and hides the badge
            // instead of showing an empty amount.
            if (pot.sidePotAmount <= 0) {
                seat->txtSidePot()->setText(QStringLiteral("0"));
                badge->SetActive(false);
                continue;
            }
            // Amounts below 1 use the plain form, which keeps the decimals: half a chip has to
            // read 0.5.
            seat->txtSidePot()->setText(pot.sidePotAmount < 1 ? format::plainNumber(pot.sidePotAmount)
                                                              : MyExtension::FormatNumberUS(pot.sidePotAmount));
            badge->SetAsLastSibling();
            badge->SetActive(true);
            seat->ForceUpdateCanvasesNew();
        }
        // Zero was dealt with at the top. A negative amount is written to the label, but the pile
        // stays hidden.
        if (sidePots_.mainPot != 0) {
            txtPotAmount_->setText(format::plainNumber(sidePots_.mainPot));
            potPile_->SetActive(sidePots_.mainPot > 0);
        }
    } else {
        for (PokerPlayer *seat : gamePlayers_) {
            seat->txtSidePot()->setText(QStringLiteral("0"));
            seat->txtSidePot()->parentNode()->SetActive(false);
        }
    }
}

void GamePanel::SetMainPot(double totalPotAmount)
{
    // Works on a copy with only the main pot replaced, so the side pots survive, and passes it
    // through the setter so that the badges are drawn from the same record. Rounding them a second
    // time changes nothing.
    PlayerSidePot pots = sidePots_;
    pots.mainPot = totalPotAmount;
    // The record on display is assigned again, with or without its list.
    refreshSidePots(pots);
}

// --- dump ------------------------------------------------------------------------------------

void GamePanel::dumpState(nlohmann::ordered_json &out) const
{
    // The base node writes its keys first. The JSON type keeps insertion order, so the order of
    // these lines is the order in the dump, and moving one changes the output.
    ui::Node::dumpState(out);
    out["roomId"] = currentRoomData_.roomId.toStdString();
    out["HasJoin"] = HasJoin_;
    out["Switchingtable"] = Switchingtable_;
    out["TurnTime"] = turnTime_;
    out["ownPlayerSeatIndex"] = ownPlayerSeatIndex_;
    out["GameId"] = gameId_.toStdString();
    out["PreviousGameId"] = previousGameId_.toStdString();
    out["OldPlayerBuyIn"] = oldPlayerBuyIn_;
    out["PotAmountValue"] = potAmount_;
    out["TotalTablePotAmount"] = totalTablePotAmount_;
    out["mainPot"] = sidePots_.mainPot;
    out["smallBlind"] = currentRoomData_.smallBlind;
    out["bigBlind"] = currentRoomData_.bigBlind;
}
