#pragma once

#include <QList>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "BetPanel.h"
#include "HandPlaces.h"
#include "HoleCardFlights.h"
#include "TableHost.h"
#include "TableScreenTexts.h"
#include "lobby/LobbyRecords.h"
#include "net/EventSubscriptions.h"
#include "net/SocketLink.h"
#include "shell/vocab/Vocab.h"
#include "table/records/HandRecords.h"
#include "table/records/RoomFilter.h"
#include "table/records/SeatRecords.h"
#include "table/records/TableStateRecords.h"
#include "timing/Sequence.h"
#include "ui/Button.h"
#include "ui/ChildListModel.h"
#include "ui/Image.h"
#include "ui/InputField.h"
#include "ui/Node.h"
#include "ui/Text.h"
#include "ui/Toggle.h"

class Announcer;
class BigcardPanel;
class BreakTIme;
class BuyinPanel;
class FullGameHistoryPanel;
class PokerCard;
class PokerPlayer;
class PokerPlayerBetValue;
class PreBetButtonsPanel;
class TableChat;
class TableHistory;
class UIManager;
Q_MOC_INCLUDE("Announcer.h")
Q_MOC_INCLUDE("BigcardPanel.h")
Q_MOC_INCLUDE("BreakTIme.h")
Q_MOC_INCLUDE("BuyinPanel.h")
Q_MOC_INCLUDE("FullGameHistoryPanel.h")
Q_MOC_INCLUDE("PokerCard.h")
Q_MOC_INCLUDE("PokerPlayer.h")
Q_MOC_INCLUDE("PokerPlayerBetValue.h")
Q_MOC_INCLUDE("PreBetButtonsPanel.h")
Q_MOC_INCLUDE("TableChat.h")
Q_MOC_INCLUDE("TableHistory.h")

// The table screen: one room at a time. It subscribes the room, restores
// its state from the subscription answer, places the seated players on the
// seat views so that the player's own seat is always drawn at view 0, takes
// the player to a seat through the buy-in panel, removes players who leave,
// and leaves the table or goes back to the lobby. Hand play (cards, pots,
// turns) is driven by the events it subscribes while shown.
class GamePanel : public ui::Node,
                  public table::TableHost,
                  public table::TableScreenTexts,
                  public table::HandPlaces {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by UIManager")
    Q_PROPERTY(ui::Image *mainBG READ mainBG CONSTANT)
    Q_PROPERTY(ui::Image *currentBG READ currentBG CONSTANT)
    Q_PROPERTY(ui::Node *cardGeneratePosition READ cardGeneratePosition CONSTANT)
    Q_PROPERTY(ui::Node *ChatParent READ ChatParent CONSTANT)
    Q_PROPERTY(ui::Node *chatPanel READ chatPanel CONSTANT)
    Q_PROPERTY(ui::Node *cardsParentForInstantiatedCards READ cardsParentForInstantiatedCards CONSTANT)
    // The temporary objects by kind, for the views' Repeaters (row by row).
    Q_PROPERTY(ui::ChildListModel *flyingCardsOverSeats READ flyingCardsOverSeats CONSTANT)
    Q_PROPERTY(ui::ChildListModel *flyingCardsUnderSeats READ flyingCardsUnderSeats CONSTANT)
    Q_PROPERTY(ui::ChildListModel *winnerLabels READ winnerLabels CONSTANT)
    Q_PROPERTY(ui::ChildListModel *flyingChips READ flyingChips CONSTANT)
    Q_PROPERTY(QList<PokerCard *> TableCards READ tableCardList CONSTANT)
    Q_PROPERTY(QList<PokerPlayer *> GamePlayers READ gamePlayerList NOTIFY roomChanged)
    // Every seat view the screen has, used or not (the layout draws the first
    // seatCount of them around the table).
    Q_PROPERTY(QList<PokerPlayer *> allSeats READ allSeatList CONSTANT)
    Q_PROPERTY(int seatCount READ seatCount NOTIFY roomChanged)
    Q_PROPERTY(int maxSeats READ maxSeats CONSTANT)
    Q_PROPERTY(BuyinPanel *BuyInAmountPanel READ BuyInAmountPanel CONSTANT)
    Q_PROPERTY(BetPanel *Bet READ Bet CONSTANT)
    Q_PROPERTY(PreBetButtonsPanel *preBetButtonsPanel READ preBetButtonsPanel CONSTANT)
    Q_PROPERTY(BreakTIme *BreakTimerPanel READ BreakTimerPanel CONSTANT)
    Q_PROPERTY(BigcardPanel *PanelBigCards READ PanelBigCards CONSTANT)
    Q_PROPERTY(FullGameHistoryPanel *fullGameHistoryPanel READ fullGameHistoryPanel CONSTANT)
    // The chat and show-cards part, and the way into the hand history.
    Q_PROPERTY(TableChat *chat READ chat CONSTANT)
    Q_PROPERTY(TableHistory *history READ history CONSTANT)
    Q_PROPERTY(ui::Image *imgDealer READ imgDealer CONSTANT)
    Q_PROPERTY(QList<ui::Button *> Seats READ seatList NOTIFY roomChanged)
    Q_PROPERTY(QList<ui::Button *> allSeatButtons READ allSeatButtonList CONSTANT)
    Q_PROPERTY(ui::Button *btnChat READ btnChat CONSTANT)
    Q_PROPERTY(ui::Button *btnRebuyin READ btnRebuyin CONSTANT)
    Q_PROPERTY(ui::Button *btnIAmBack READ btnIAmBack CONSTANT)
    Q_PROPERTY(ui::Button *btnShowCards READ btnShowCards CONSTANT)
    Q_PROPERTY(ui::Button *btnMinimize READ btnMinimize CONSTANT)
    Q_PROPERTY(ui::Button *btnLobby READ btnLobby CONSTANT)
    Q_PROPERTY(ui::Button *btnBack READ btnBack CONSTANT)
    Q_PROPERTY(ui::Text *txtPotAmount READ txtPotAmount CONSTANT)
    Q_PROPERTY(ui::Text *txtTotalTablePotAmount READ txtTotalTablePotAmount CONSTANT)
    Q_PROPERTY(ui::Text *txtBlindAmountforTournament READ txtBlindAmountforTournament CONSTANT)
    Q_PROPERTY(ui::Text *txtBlindAmountforTournamentTimer READ txtBlindAmountforTournamentTimer CONSTANT)
    Q_PROPERTY(ui::Text *txtGameName READ txtGameName CONSTANT)
    Q_PROPERTY(ui::InputField *inputfieldChat READ inputfieldChat CONSTANT)
    Q_PROPERTY(ui::Text *txtPreviousGameNumber READ txtPreviousGameNumber CONSTANT)
    Q_PROPERTY(ui::Text *txtGameownPlayerHandRank READ txtGameownPlayerHandRank CONSTANT)
    Q_PROPERTY(ui::Text *txtAppVersionOnTable READ txtAppVersionOnTable CONSTANT)
    Q_PROPERTY(bool HasJoin READ HasJoinedRoom NOTIFY hasJoinChanged)
    Q_PROPERTY(QString roomName READ roomName NOTIFY roomNameChanged)
    Q_PROPERTY(QString stakeText READ stakeText NOTIFY stakesChanged)
    // "Hand #" and the number of the hand being played (the game-name label
    // holds it once a hand has started), empty before.
    Q_PROPERTY(QString handNumberText READ handNumberText NOTIFY handNumberChanged)
    Q_PROPERTY(QString pokerGameType READ pokerGameType NOTIFY roomChanged)
    // What the table says aloud (own turn, others' actions, winners).
    Q_PROPERTY(Announcer *announcer READ announcer CONSTANT)
    // The table laid out for a portrait window (the view says which shape it
    // has); the felt, board, pot, dealer and seats move with it.
    Q_PROPERTY(bool portraitLayout READ portraitLayout WRITE setPortraitLayout NOTIFY layoutChanged)
    Q_PROPERTY(QPointF tableCentre READ tableCentre NOTIFY layoutChanged)
    Q_PROPERTY(QSizeF feltSize READ feltSize NOTIFY layoutChanged)
    Q_PROPERTY(QPointF boardCentre READ boardCentre NOTIFY layoutChanged)

public:
    static int maxSeats() { return MaxSeats; }

    GamePanel(UIManager &shell, ui::Node *parent);
    ~GamePanel() override;

    // --- operations ---------------------------------------------------------
    void SetRoomDataAndPlay(const RoomsListing::Room &room);
    // A tournament table known by its id alone (an invitation, a running
    // game): no record says its size, so the layout starts at the fewest
    // seats and grows with the seats the server lists.
    void SetTournamentTable(const QString &roomId);
    Q_INVOKABLE void OnSeatButtonTap(int seatIndex);
    Q_INVOKABLE void LobbyButtonTap();
    void OnLobbyDone();
    Q_INVOKABLE void BackButtonTap();
    Q_INVOKABLE void OnCloseButtonTap();
    Q_INVOKABLE void GetPlayerReBuyInChips();
    // Adds PlayerAddChipsAmount chips to the own stack (GamePanelTournament.cpp).
    void PlayerAddChips();
    void reconnectResetData();
    void OnSubscribeRoomDone(const net::Json &args);
    void SwitchTable(const QString &RoomId);

    PokerPlayer *GetOwnPlayer() const override;
    double MainPot() const override { return sidePots_.mainPot; }
    PokerPlayer *GetPlayerById(const QString &playerId) const;
    std::optional<QString> GetPlayerNameById(const QString &playerId) const;
    int GetPlayerIndexByPlayerId(const QString &playerId) const;
    int GetSeatIndexForPlayer(int seat);
    int GetActivePlayerCount() const;
    void RemovePlayer(const QString &playerId);
    void RemoveAllPlayersFromTable();
    void ResetData(bool isPlayerOnly);
    void ResetTableCards();
    void DestoryStuff();
    void DestroyInstantiatedObjects();
    // Records a temporary object the screen made; destroyed with the others.
    void AddInstantiatedObject(ui::Node *object);

    // --- properties ---------------------------------------------------------
    bool ShowBetPanelOption() const { return showBetPanel_; }
    void setShowBetPanelOption(bool value) override { showBetPanel_ = value; }
    bool HasJoinedRoom() const { return HasJoin_; }
    void setHasJoin(bool joined);
    bool Switchingtable() const { return Switchingtable_; }
    // Whether the client can play several tables at once (mini tables): only
    // then does the minimise button show, for accounts that may do so. On
    // since the strip exists; applied the next time the screen shows.
    bool MultiTablePlayAvailable() const { return multiTablePlayAvailable_; }
    void setMultiTablePlayAvailable(bool available) { multiTablePlayAvailable_ = available; }
    // Between a server-ended game namespace and the rebuilt table.
    bool Rejoining() const { return rejoin_ != Rejoin::None; }
    double PotAmountValue() const { return potAmount_; }
    void setPotAmountValue(double value) { potAmount_ = value; }
    std::int32_t TurnTime() const { return turnTime_; }
    void setTurnTime(std::int32_t seconds) { turnTime_ = seconds; }
    std::int32_t ownPlayerSeatIndex() const { return ownPlayerSeatIndex_; }
    const PlayerSidePot &SidePotAmountNew() const { return sidePots_; }
    // A record from the server carries a side-pot list (possibly empty); a
    // record the client makes has none, which clears every badge.
    void setSidePotAmountNew(const PlayerSidePot &pots, bool hasSidePotList = true);
    void resetSidePotAmountNew();
    PokerGameRound CurrentRound() const { return currentRound_; }
    void setCurrentRound(PokerGameRound round) { currentRound_ = round; }
    double TotalTablePotAmount() const { return totalTablePotAmount_; }
    void setTotalTablePotAmount(double value);
    double OldPlayerBuyIn() const { return oldPlayerBuyIn_; }
    void setOldPlayerBuyIn(double value) { oldPlayerBuyIn_ = value; }
    void setGameId(const QString &id) { gameId_ = id; }
    QString PreviousGameId() const { return previousGameId_; }
    void setPreviousGameId(const QString &id) { previousGameId_ = id; }
    QString PreviousGameNumber() const { return previousGameNumber_; }
    void setPreviousGameNumber(const QString &number);
    void setGameName(const QString &name);
    void setTableNumber(const QString &number);
    void setTableBlinds(double smallBlind, double bigBlind);
    void setHandNumber(const QString &number);
    void setOwnHandRank(const QString &rank);
    const PlayerInfoList &AllPokerPlayerInfo() const { return allPokerPlayerInfo_; }

    // --- TableHost ----------------------------------------------------------
    RoomsListing::Room &currentRoomData() override { return currentRoomData_; }
    const RoomsListing::Room &currentRoom() const { return currentRoomData_; }
    QString GameId() const override { return gameId_; }
    ui::Node *potAmountText() override { return txtPotAmount_; }
    ui::Node *cardsParentForInstantiatedCards() override { return cardsParent_; }
    void SetMainPot(double totalPotAmount) override;
    BigcardPanel *PanelBigCards() override { return panelBigCards_; }
    BigcardPanel *PanelBigCards() const { return panelBigCards_; }
    PreBetButtonsPanel *preBetButtonsPanel() override { return preBetButtonsPanel_; }
    PreBetButtonsPanel *preBetButtonsPanel() const { return preBetButtonsPanel_; }
    void SetHasJoin(bool joined) override { setHasJoin(joined); }

    // --- layout -------------------------------------------------------------
    ui::Image *mainBG() const { return mainBG_; }
    ui::Image *currentBG() const { return currentBG_; }
    ui::Node *cardGeneratePosition() const { return cardGeneratePosition_; }
    ui::Node *ChatParent() const { return chatParent_; }
    ui::Node *chatPanel() const { return chatPanel_; }
    ui::Node *cardsParentForInstantiatedCards() const { return cardsParent_; }
    const std::vector<PokerCard *> &TableCards() const { return tableCards_; }
    QList<PokerCard *> tableCardList() const { return QList<PokerCard *>(tableCards_.begin(), tableCards_.end()); }
    const std::vector<PokerPlayer *> &GamePlayers() const { return gamePlayers_; }
    QList<PokerPlayer *> gamePlayerList() const
    {
        return QList<PokerPlayer *>(gamePlayers_.begin(), gamePlayers_.end());
    }
    BuyinPanel *BuyInAmountPanel() const { return buyInAmountPanel_; }
    BetPanel *Bet() const { return bet_; }
    BreakTIme *BreakTimerPanel() const { return breakTimerPanel_; }
    FullGameHistoryPanel *fullGameHistoryPanel() const { return fullGameHistoryPanel_; }
    TableChat *chat() const { return chat_; }
    TableHistory *history() const { return history_; }
    ui::Image *imgDealer() const { return imgDealer_; }
    const std::vector<ui::Button *> &Seats() const { return seats_; }
    QList<ui::Button *> seatList() const { return QList<ui::Button *>(seats_.begin(), seats_.end()); }
    QList<PokerPlayer *> allSeatList() const { return QList<PokerPlayer *>(allSeats_.begin(), allSeats_.end()); }
    QList<ui::Button *> allSeatButtonList() const
    {
        return QList<ui::Button *>(allSeatButtons_.begin(), allSeatButtons_.end());
    }
    int seatCount() const { return int(gamePlayers_.size()); }
    // Views repeat over every seat view and free-seat button by index.
    Q_INVOKABLE PokerPlayer *seatAt(int view) const;
    Q_INVOKABLE ui::Button *seatButtonAt(int view) const;
    // A chip flying to the pot (a child of the container of temporary
    // objects), or null for anything else there.
    Q_INVOKABLE PokerPlayerBetValue *flyingChipAt(int index) const;
    // The server seat that seat view `view` shows under the current rotation.
    int ServerSeatForView(int view) const;
    // The seat view that shows server seat `seat` under the current rotation
    // (its inverse), or -1 for a seat the layout does not have.
    int ViewForServerSeat(int seat) const;
    ui::Button *btnChat() const { return btnChat_; }
    ui::Button *btnRebuyin() const { return btnRebuyin_; }
    ui::Button *btnIAmBack() const { return btnIAmBack_; }
    ui::Button *btnShowCards() const { return btnShowCards_; }
    ui::Button *btnMinimize() const { return btnMinimize_; }
    ui::Button *btnLobby() const { return btnLobby_; }
    ui::Button *btnBack() const { return btnBack_; }
    ui::Text *txtPotAmount() const { return txtPotAmount_; }
    ui::Text *txtTotalTablePotAmount() const { return txtTotalTablePotAmount_; }
    ui::Text *txtBlindAmountforTournament() const { return txtBlindAmountforTournament_; }
    ui::Text *txtBlindAmountforTournamentTimer() const { return txtBlindAmountforTournamentTimer_; }
    ui::Text *txtGameName() const { return txtGameName_; }
    ui::InputField *inputfieldChat() const { return inputfieldChat_; }
    ui::Text *txtPreviousGameNumber() const { return txtPreviousGameNumber_; }
    ui::Text *txtGameownPlayerHandRank() const { return txtGameownPlayerHandRank_; }
    ui::Text *txtAppVersionOnTable() const { return txtAppVersionOnTable_; }
    Announcer *announcer() const { return announcer_; }

    bool portraitLayout() const { return portraitLayout_; }
    void setPortraitLayout(bool portrait);
    QPointF tableCentre() const;
    QSizeF feltSize() const;
    QPointF boardCentre() const;
    // Where seat view `view`'s bet marker lies, from its avatar's centre.
    Q_INVOKABLE QPointF betOffsetAt(int view) const;

    // The room's name; a room listed without one (a tournament table) is
    // named by the table name of its subscription answer.
    QString roomName() const { return currentRoomData_.roomName.isEmpty() ? tableNumber_ : currentRoomData_.roomName; }
    QString stakeText() const;
    QString handNumberText() const;
    QString pokerGameType() const { return currentRoomData_.pokerGameType; }

    QString typeName() const override { return QStringLiteral("GamePanel"); }
    void dumpState(nlohmann::ordered_json &out) const override;

signals:
    void hasJoinChanged();
    void roomChanged();
    void roomNameChanged();
    void layoutChanged();
    void stakesChanged();
    void handNumberChanged();

protected:
    void OnShown() override;
    void OnHidden() override;

public:
    // Pushed events of the table screen (public for the sample tables and
    // the replay benchmark).
    void OnPlayerInfoListReceived(const net::Json &args);

    // --- hand flow (GamePanelHand.cpp) ---------------------------------------
    void OnGameStarted(const net::Json &args);
    void OnGameBootReceived(const net::Json &args);
    void OnPlayersCardsDistributionReceived(const net::Json &args);
    void OnPlayerCardsReceived(const net::Json &args);
    void OnSubscibePlayersCardsReceived(const net::Json &args);
    void OnRoundComplete(const net::Json &args);
    void OnGameFinished(const net::Json &args);
    void OnGameFinishedPlayersCardsReceived(const net::Json &args);
    void OnPokerResetGame(const net::Json &args);


    // The board's cards with WinningsClearance round them.
    QRectF BoardArea() const;
    // Hole cards dealt per player: 2 in "texas", 4 in any other game.
    int DealtCardCount() const;
    // Whether the own, shown and dealt-back cards use slots 3 and 4 ("omaha").
    bool ShowsFourCards() const;
    // Blanks the hand name of every later entry of a player already listed,
    // so that only a player's first pot floats a label.
    static void RemoveDuplicateGameWinType(std::vector<PokerGameWinner::Wnr> &winners);
    // The position in SidePotAmountNew.sidePot of the first side pot of
    // server seat `sidePotPlayerIndex`, or 0 when none is.
    int getPotIndexFromPlayerIndex(int sidePotPlayerIndex) const;
    // Every community card back to full opacity.
    void ResetMatchedTableCards();

    // For the flights view: the temporary object at `index` under
    // cardsParentForInstantiatedCards when it is a flying card (null
    // otherwise), the size it is drawn at, and the text of a winning-hand label.
    Q_INVOKABLE PokerCard *flyingCardAt(int index) const;
    // Whether the flying card at `index` is a dealt hole card: it is drawn
    // beneath the seats, as it lands under the seat it is dealt to (the
    // community cards and the labels fly above them).
    Q_INVOKABLE bool flyingCardUnderSeats(int index) const;
    Q_INVOKABLE QSizeF flyingCardSize(int index) const;
    Q_INVOKABLE ui::Text *winnerLabelAt(int index) const;
    // The same for one of the temporary objects (GamePanelFlightLists.cpp).
    Q_INVOKABLE QSizeF flyingCardSizeOf(const ui::Node *card) const;
    Q_INVOKABLE ui::Text *winnerLabelTextOf(const ui::Node *label) const;
    ui::ChildListModel *flyingCardsOverSeats() const;
    ui::ChildListModel *flyingCardsUnderSeats() const;
    ui::ChildListModel *winnerLabels() const;
    ui::ChildListModel *flyingChips() const;
    // Whether one more temporary object may fly now. Past the limit a flight
    // applies its end at once, without an object: a burst of events (a
    // server repeating itself, or a hostile one) costs the window no more
    // than a busy hand does.
    bool RoomForFlight() const;
    // A hole card where its flight would have put it.
    void LandDealtCard(PokerPlayer *seat, int slot);
    // --- end of hand flow ----------------------------------------------------

    // --- turns and actions (GamePanelTurns.cpp) ------------------------------
    void OnTurnTimerRecieved(const net::Json &args);
    void OnPlayerActionReceived(const net::Json &args);
    // The largest bet in front of the other seats this street.
    double LargestBetExcept(const PokerPlayer *seat) const;
    void OnRevertPointReceived(const net::Json &args);
    void OnRevertPointFoldedReceived(const net::Json &args);
    void OnIAmBackReceived(const net::Json &args);
    void OnGameStartWaitReceived(const net::Json &args);
    Q_INVOKABLE void OnIAmBackButtonTap();
    void PerformPlayerAction(const PlayerAction &playerAction);
    // --- end of turns and actions --------------------------------------------

private:
    // --- turns and actions (GamePanelTurns.cpp) ------------------------------
    static constexpr const char *OpenBarAfterBoardSequence = "OpenBetPanelAfterBoard";
    void showTurnRing(PokerPlayer *seat, const OnTurnTimer &tick);
    // Opens the action bar with the pending own turn's buttons, if any.
    void openPendingTurn();
    void dropPendingTurn();
    static timing::Sequence OpenBetPanelAfterBoard(GamePanel *self);
    // The turn the ring shows: whose, the time left at its last tick, the
    // length the ring counts over, and whether extra time was added.
    struct TurnRing {
        QString playerId;
        float lastTimer = 0.0f;
        float length = 0.0f;
        bool extraTime = false;
    };
    TurnRing turnRing_;
    // The buttons of an own turn whose action bar waits for the board.
    std::optional<ButtonAction> pendingTurnButtons_;
    void updateSitOutToggles();
    void tossChips(PokerPlayer *seat);
    static timing::Sequence TossChipsSequence(GamePanel *self, QPointer<PokerPlayerBetValue> chips, QPointF from,
                                              QPointF to);
    static timing::Sequence DisplayRevertPointAnimation(GamePanel *self, PokerGameWinner::Wnr winner);
    static void creditRevert(PokerPlayer *seat, const PokerGameWinner::Wnr &winner);
    static timing::Sequence DisplayRevertPointFoldedAnimation(GamePanel *self, PokerGameWinner::Wnr winner);
    // --- end of turns and actions --------------------------------------------

private:
    void subscribeTableEvents();
    void unsubscribeTableEvents();
    void OnPlayerLeft(const net::Json &args);
    void OnOpenBuyInPanelReceived(const net::Json &args);

    // --- tournament events (GamePanelTournament.cpp) ---------------------------
    void OnBlindLevelsReceived(const net::Json &args);
    void OnBlindLevelRaised(const net::Json &args);
    void OnBreakReceived(const net::Json &args);
    void OnSwitchRoomReceived(const net::Json &args);
    void OnSngTournamentFinishedReceived(const net::Json &args);
    void OnRegularTournamentFinishedReceived(const net::Json &args);
    void OnPlayerAddChipsDone(const net::Json &args);
    static timing::Sequence BLindValueRaised(GamePanel *self, QString notice);
    // --- end of tournament events ----------------------------------------------

    // --- the game namespace ended by the server (GamePanelRejoin.cpp) ---------
    enum class Rejoin { None, Joining, Rebuilding };
    void OnTableSocketDisconnected(const net::Json &args);
    void OnTableSocketConnected();
    void OnTableSocketConnectError(const net::Json &args);
    void OnRejoinAnswer(const net::Json &args);
    void giveUpRejoin(const QString &why);
    void endRejoinNotice();
    static timing::Sequence RejoinWatchdog(GamePanel *self);
    static timing::Sequence HideRejoinNotice(GamePanel *self, double seconds);
    Rejoin rejoin_ = Rejoin::None;
    std::uint64_t rejoinAttempt_ = 0;     // answers of an earlier attempt are ignored
    double lastServerDisconnectAt_ = -1;  // scheduler time, negative: none yet
    double rejoinNoticeAt_ = 0;
    void logEvent(const QString &event, const net::Json &args) const;
    void GeneratePlayers();
    // The own seat of the player list (0 while watching): the rotation.
    int listedOwnSeat() const;
    // More seat views when the list seats a player beyond them (up to MaxSeats).
    void widenForListedSeats();
    // Empties every view that shows another player than the list puts there.
    void clearStaleViews();
    // The view emptied and hidden, its occupant forgotten.
    void emptySeat(PokerPlayer *seat);
    void showFreeSeatButtons();
    void layoutSeats(int count);
    // The dealer, board and pot where the layout of the window's shape has them.
    void placeTableParts();

    void JoinRoomResponse(const net::Json &args);
    void OnLeaveRoomDone(const net::Json &args);
    void OnUnSubscribeRoomDone(const net::Json &args);
    // The common part of the leave and unsubscribe answers: true on success,
    // otherwise the message is shown.
    bool leftTheRoom(const net::Json &args, const char *request);
    void OnGetPlayerReBuyInChipsDone(const net::Json &args);
    void subscribeRoom();
    void failSubscription(const QString &message);
    void creditOwnStack(PokerPlayer *own);
    bool isTournamentRoom() const { return currentRoomData_.isTournament; }
    bool isOwnId(const QString &playerId) const;
    class TableManager *tableManager() const;

    static timing::Sequence SubscribeNextFrame(GamePanel *self);
    static timing::Sequence NextScreen(GamePanel *self, double timer);
    static timing::Sequence SwitchTableSequence(GamePanel *self, QString RoomId);

    // --- hand flow (GamePanelHand.cpp) ---------------------------------------
    static timing::Sequence DistributeCards(GamePanel *self, std::vector<QString> playerIds);
    // Sends a dealt card, already on the table at the dealer, to its seat's slot.
    void flyHoleCard(PokerCard *card, PokerPlayer *seat, int slot);
    // The driver of the hole-card flights: one step a frame while any flies.
    static timing::Sequence FlyHoleCards(GamePanel *self);
    static constexpr const char *HoleCardFlightsSequence = "holeCardFlights";
    static timing::Sequence DistributeTableCards(GamePanel *self, std::vector<QString> cards);
    static timing::Sequence ShowPotAfterSomeTime(GamePanel *self, PlayerSidePot pots);
    static timing::Sequence DisplayWinningAnimation(GamePanel *self, PokerGameWinner winner);
    static timing::Sequence FlyWinnings(QPointer<ui::Node> chips, std::vector<QPointF> path);
    static timing::Sequence DestroyAfter(QPointer<ui::Node> object, double seconds);
    // `from` and `to` in the coordinates of the label's container.
    static timing::Sequence FloatLabel(QPointer<ui::Node> label, QPointF from, QPointF to);
    void eventFailed(const char *event, const QString &error, bool tellPlayer);
    // The first steps every table event takes: ignored while the screen is
    // hidden, read and matched to the room; an undecodable one is logged
    // (and, with `tellPlayer`, "Something went wrong." shown). Nothing when
    // the event is not for this table.
    template <table::RoomRecord T>
    std::optional<T> readEvent(const char *name, const net::Json &args, bool tellPlayer)
    {
        if (!activeInHierarchy())
            return std::nullopt;
        auto event = table::ReadTableEvent<T>(args, currentRoomData_.roomId);
        if (event.outcome == table::EventOutcome::Undecodable) {
            eventFailed(name, event.error, tellPlayer);
            return std::nullopt;
        }
        if (!event)
            return std::nullopt;
        return std::move(event.record);
    }
    ui::Node *makeWinnerChips(double amount);
    ui::Node *makeWinnerLabel(PokerPlayer *seat, const QString &winningType);
    void refreshSidePots(const PlayerSidePot &pots) { setSidePotAmountNew(pots, sidePotListPresent_); }
    // Whether the pot record on display came with a side-pot list (records
    // from the server do; the empty record the client makes does not).
    bool sidePotListPresent_ = false;
    // Counts "ResetGame": a dealing or winning sequence of an earlier hand
    // stops at its next step instead of drawing over the new one.
    std::uint64_t handResets_ = 0;
    // Counts "GameFinished": a winning sequence stops paying once a later
    // hand ending has started (which applied its unpaid stacks at once).
    std::uint64_t handEndings_ = 0;
    // The stacks the winners end with, each under the hand ending it
    // belongs to, in the order its winning sequence pays them; what a reset
    // or a later ending interrupts is applied at once.
    struct UnpaidStack {
        std::uint64_t ending = 0;
        QString playerId;
        double chips = 0.0;
    };
    std::vector<UnpaidStack> unpaidStacks_;
    void applyUnpaidStacks();
    // The next stack of hand ending `ending` is paid (or has no seat).
    void paidFirstUnpaidStack(std::uint64_t ending);
    // --- end of hand flow ----------------------------------------------------

    UIManager &shell_;
    net::EventSubscriptions tableEvents_;
    bool versionShown_ = false;

    ui::Image *mainBG_;
    ui::Image *currentBG_;
    ui::Node *cardGeneratePosition_;
    ui::Node *chatParent_;
    ui::Node *chatPanel_;
    ui::Node *cardsParent_;
    mutable ui::ChildListModel *flyingCardsOverSeats_ = nullptr;
    mutable ui::ChildListModel *flyingCardsUnderSeats_ = nullptr;
    mutable ui::ChildListModel *winnerLabels_ = nullptr;
    mutable ui::ChildListModel *flyingChips_ = nullptr;
    std::vector<PokerCard *> tableCards_;
    unsigned boardFlightsUnderWay_ = 0; // a bit per community-card slot a card is flying to
    std::vector<PokerPlayer *> allSeats_;
    std::vector<ui::Button *> allSeatButtons_;
    std::vector<PokerPlayer *> gamePlayers_;
    BuyinPanel *buyInAmountPanel_;
    BetPanel *bet_;
    PreBetButtonsPanel *preBetButtonsPanel_;
    BreakTIme *breakTimerPanel_;
    BigcardPanel *panelBigCards_;
    FullGameHistoryPanel *fullGameHistoryPanel_;
    TableChat *chat_ = nullptr;
    TableHistory *history_ = nullptr;
    ui::Image *imgDealer_;
    std::vector<ui::Button *> seats_;
    ui::Button *btnChat_;
    ui::Button *btnRebuyin_;
    ui::Button *btnIAmBack_;
    ui::Button *btnShowCards_;
    ui::Button *btnMinimize_;
    ui::Button *btnLobby_;
    ui::Button *btnBack_;
    ui::Node *potPile_;
    ui::Text *txtPotAmount_;
    ui::Node *totalPotParent_;
    ui::Text *txtTotalTablePotAmount_;
    ui::Text *txtBlindAmountforTournament_;
    ui::Text *txtBlindAmountforTournamentTimer_;
    ui::Text *txtGameName_;
    ui::InputField *inputfieldChat_;
    ui::Text *txtPreviousGameNumber_;
    ui::Text *txtGameownPlayerHandRank_;
    ui::Text *txtAppVersionOnTable_;
    Announcer *announcer_ = nullptr;
    QPointer<class TableAnnouncer> tableAnnouncer_;
    std::vector<QPointer<ui::Node>> instantiatedObjList_;
    // Dealt cards whose flight has landed, kept (owned by the container of
    // temporary objects, not among its nodes: off the table) for the next
    // deal instead of a new card each. A card a reset
    // takes off the table is deleted as before: its flight may still hold it.
    std::vector<QPointer<PokerCard>> spareDealtCards_;
    PokerCard *takeDealtCard();
    void putBackDealtCard(PokerCard *card);
    // The hole cards flying now, moved by FlyHoleCards.
    table::HoleCardFlights holeCardFlights_{CardFlightSpeed, std::size_t(MaxFlyingObjects)};

    RoomsListing::Room currentRoomData_;
    PlayerInfoList allPokerPlayerInfo_;
    bool showBetPanel_ = false;
    bool HasJoin_ = false;
    bool Switchingtable_ = false;
    bool multiTablePlayAvailable_ = true;
    bool portraitLayout_ = false;
    double potAmount_ = 0.0;
    std::int32_t turnTime_ = DefaultTurnTime;
    std::int32_t ownPlayerSeatIndex_ = 0;
    PlayerSidePot sidePots_;
    PokerGameRound currentRound_ = PokerGameRound{};
    double totalTablePotAmount_ = 0.0;
    double oldPlayerBuyIn_ = 0.0;
    QString gameId_;
    QString previousGameId_;
    QString previousGameNumber_;
    QString handNumber_;
    QString tableNumber_; // of the subscription answer
};
