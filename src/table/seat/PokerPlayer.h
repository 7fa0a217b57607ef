#pragma once

#include <QList>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector3D>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <string>
#include <vector>

#include "net/EventSubscriptions.h"
#include "ActionPlayer.h"
#include "PokerCard.h"
#include "PokerPlayerBetValue.h"
#include "WinnerPlayer.h"
#include "net/SocketLink.h"
#include "shell/vocab/Vocab.h"
#include "table/records/SeatRecords.h"
#include "timing/Sequence.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Node.h"
#include "ui/Text.h"

class UIManager;
namespace table {
class TableHost;
}

// One seat of the table screen: the occupant's avatar, name, stack, bet,
// dealer button, turn ring, action label, hole cards, shown cards, side-pot
// badge and winner highlight. The table screen fills most of it; while shown
// the seat also follows five table events itself ("PlayerCards",
// "RoundComplete", "GameFinished", "ResetGame", "GameStarted") and answers two
// taps of its own: the avatar (the player's own folded cards) and the
// big-cards button.
//
// Seats start hidden; the table screen shows a seat when a player sits in it.
class PokerPlayer : public ui::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the table screen")
    Q_PROPERTY(bool isLeftProfilePanel READ isLeftProfilePanel NOTIFY isLeftProfilePanelChanged)
    Q_PROPERTY(double opacityGroup READ opacityGroup WRITE setOpacityGroup NOTIFY opacityGroupChanged)
    Q_PROPERTY(QStringList cards READ cards WRITE setCards NOTIFY cardsChanged)
    Q_PROPERTY(ui::Button *Bigcardbutton READ Bigcardbutton CONSTANT)
    Q_PROPERTY(PokerCard *Card1 READ Card1 CONSTANT)
    Q_PROPERTY(PokerCard *Card2 READ Card2 CONSTANT)
    Q_PROPERTY(PokerCard *Card3 READ Card3 CONSTANT)
    Q_PROPERTY(PokerCard *Card4 READ Card4 CONSTANT)
    Q_PROPERTY(PokerCard *HiddenCard1 READ HiddenCard1 CONSTANT)
    Q_PROPERTY(PokerCard *HiddenCard2 READ HiddenCard2 CONSTANT)
    Q_PROPERTY(PokerCard *HiddenCard3 READ HiddenCard3 CONSTANT)
    Q_PROPERTY(PokerCard *HiddenCard4 READ HiddenCard4 CONSTANT)
    Q_PROPERTY(PokerCard *ShowCard1 READ ShowCard1 CONSTANT)
    Q_PROPERTY(PokerCard *ShowCard2 READ ShowCard2 CONSTANT)
    Q_PROPERTY(PokerCard *ShowCard3 READ ShowCard3 CONSTANT)
    Q_PROPERTY(PokerCard *ShowCard4 READ ShowCard4 CONSTANT)
    Q_PROPERTY(int instantiatedObjectCount READ instantiatedObjectCount NOTIFY instantiatedObjectsChanged)
    Q_PROPERTY(ActionPlayer *PlayerActionStatus READ PlayerActionStatus CONSTANT)
    Q_PROPERTY(PokerPlayerBetValue *Bets READ Bets CONSTANT)
    Q_PROPERTY(ui::Node *badgeRowFitter READ badgeRowFitter CONSTANT)
    // Bumped by ForceUpdateCanvasesNew: the badge row refits to its content.
    Q_PROPERTY(int badgeRowRevision READ badgeRowRevision NOTIFY badgeRowRevisionChanged)
    Q_PROPERTY(ui::Image *ProfilePic READ ProfilePic CONSTANT)
    // The tap area over the avatar; its click runs CallFoldedCardAPI.
    Q_PROPERTY(ui::Button *ProfilePicButton READ ProfilePicButton CONSTANT)
    Q_PROPERTY(ui::Image *TurnPlayer READ TurnPlayer CONSTANT)
    Q_PROPERTY(ui::Image *Dealer READ Dealer CONSTANT)
    Q_PROPERTY(ui::Text *txtUsername READ txtUsername CONSTANT)
    Q_PROPERTY(ui::Text *txtChips READ txtChips CONSTANT)
    // The side-pot badge is txtSidePot's parent.
    Q_PROPERTY(ui::Node *SidePotBadge READ SidePotBadge CONSTANT)
    Q_PROPERTY(ui::Text *txtSidePot READ txtSidePot CONSTANT)
    Q_PROPERTY(ui::Text *txtPotAmount READ txtPotAmount CONSTANT)
    Q_PROPERTY(WinnerPlayer *Winner READ Winner CONSTANT)
    Q_PROPERTY(PlayerStatus status READ status WRITE setStatus NOTIFY statusChanged)
    Q_PROPERTY(QString PlayerId READ PlayerId WRITE setPlayerId NOTIFY playerIdChanged)
    Q_PROPERTY(bool isDealer READ isDealer WRITE setIsDealer NOTIFY isDealerChanged)
    Q_PROPERTY(double BetAmount READ BetAmount WRITE setBetAmount NOTIFY betAmountChanged)
    Q_PROPERTY(double BuyInAmount READ BuyInAmount WRITE setBuyInAmount NOTIFY buyInAmountChanged)
    Q_PROPERTY(int SeatIndex READ SeatIndex CONSTANT)
    // True where the four-card layout was applied at the last show.
    Q_PROPERTY(bool fourCardLayout READ fourCardLayout NOTIFY fourCardLayoutChanged)
    // The occupant's whole name (txtUsername holds it shortened to fit the seat).
    Q_PROPERTY(QString fullName READ fullName NOTIFY fullNameChanged)
    // What the occupant just won ("+12.50"), shown on the seat for a few
    // seconds after the winnings land; empty otherwise.
    Q_PROPERTY(QString wonText READ wonText NOTIFY wonTextChanged)

public:
    static constexpr double ShowFoldedCardsSeconds = 2.0;
    static constexpr double WinnerSeconds = 2.0;
    // The chips reach the pot in 1 / BetFlightSpeed seconds.
    static constexpr double BetFlightSpeed = 2.0;
    static constexpr double BetCopyLifetime = 0.25;
    static constexpr const char *CloseActionSequence = "CloseAction";
    static constexpr const char *CloseShowCardsSequence = "CloseShowCards";
    static constexpr const char *CloseAnimationSequence = "CloseAnimation";
    static constexpr const char *ForceUpdateSequence = "ForceUpdateCanvasesNew";
    static constexpr int SlotCount = 4;

    PokerPlayer(int seatIndex, bool isLeftProfilePanel, table::TableHost &host, UIManager &shell,
                ui::Node *parent);
    ~PokerPlayer() override;

    // Fields the table screen writes.
    bool isLeftProfilePanel() const { return isLeftProfilePanel_; }
    // The table's layout moves a seat between the two sides when a room of
    // another size is shown; the card places follow at once.
    void setIsLeftProfilePanel(bool left);
    double opacityGroup() const { return opacityGroup_; }
    void setOpacityGroup(double alpha);
    QStringList cards() const { return cards_; }
    void setCards(const QStringList &cards);
    PlayerStatus status() const { return status_; }
    void setStatus(PlayerStatus status);
    QString PlayerId() const { return playerId_; }
    void setPlayerId(const QString &id);
    bool isDealer() const { return isDealer_; }
    void setIsDealer(bool dealer);
    int SeatIndex() const { return seatIndex_; }
    // The occupant's record as last received.
    PlayerInfoList::PlayerInfos playerInfo;

    // Chips in front of the seat this street; the marker and its text are
    // shown exactly while it is above 0.
    double BetAmount() const { return betAmount_; }
    void setBetAmount(double amount);
    // The stack at the table; a negative amount is stored as 0.
    double BuyInAmount() const { return buyInAmount_; }
    void setBuyInAmount(double amount);

    ui::Button *Bigcardbutton() const { return bigCardButton_; }
    PokerCard *Card1() const { return cardsUp_[0]; }
    PokerCard *Card2() const { return cardsUp_[1]; }
    PokerCard *Card3() const { return cardsUp_[2]; }
    PokerCard *Card4() const { return cardsUp_[3]; }
    PokerCard *HiddenCard1() const { return hidden_[0]; }
    PokerCard *HiddenCard2() const { return hidden_[1]; }
    PokerCard *HiddenCard3() const { return hidden_[2]; }
    PokerCard *HiddenCard4() const { return hidden_[3]; }
    PokerCard *ShowCard1() const { return show_[0]; }
    PokerCard *ShowCard2() const { return show_[1]; }
    PokerCard *ShowCard3() const { return show_[2]; }
    PokerCard *ShowCard4() const { return show_[3]; }
    const std::array<PokerCard *, SlotCount> &faceUpCards() const { return cardsUp_; }
    const std::array<PokerCard *, SlotCount> &hiddenCards() const { return hidden_; }
    const std::array<PokerCard *, SlotCount> &showCards() const { return show_; }
    // Temporary objects this seat made (flying chips) that still exist.
    QList<ui::Node *> instantiatedObjectsList() const;
    int instantiatedObjectCount() const { return int(instantiatedObjectsList().size()); }
    ActionPlayer *PlayerActionStatus() const { return actionStatus_; }
    PokerPlayerBetValue *Bets() const { return bets_; }
    ui::Node *badgeRowFitter() const { return badgeRowFitter_; }
    int badgeRowRevision() const { return badgeRowRevision_; }
    ui::Image *ProfilePic() const { return profilePic_; }
    ui::Button *ProfilePicButton() const { return profilePicButton_; }
    ui::Image *TurnPlayer() const { return turnPlayer_; }
    ui::Image *Dealer() const { return dealer_; }
    ui::Text *txtUsername() const { return txtUsername_; }
    ui::Text *txtChips() const { return txtChips_; }
    ui::Node *SidePotBadge() const { return sidePotBadge_; }
    ui::Text *txtSidePot() const { return txtSidePot_; }
    ui::Text *txtPotAmount() const { return txtPotAmount_; }
    WinnerPlayer *Winner() const { return winner_; }
    bool fourCardLayout() const { return fourCardLayout_; }
    QString fullName() const { return fullName_; }
    void setFullName(const QString &name);
    static constexpr qsizetype MaxFullNameLength = 64;
    QString wonText() const { return wonText_; }
    // Shows `text` as the amount won for `seconds` (empty: hides it at once).
    void ShowWonText(const QString &text, double seconds);

    // Operations the table screen calls.
    void PlayerActionAnimation(const QString &text);
    void CloseAction();
    // The arguments are not used: any action ends the seat's turn.
    void SetLastActionPerformed(PokerPlayerAction action, double betAmount, bool hasRaised);
    void StopTurnTimerAnimation();
    void MoveCardsToDealer();
    void OpenShowCards(const QStringList &cards, double time);
    void CloseShowCards();
    void CloseNormalCards();
    void CloseAllOpenCards();
    void CloseHiddenCards();
    void CloseAllHiddenCards();
    void ResetImageAllHiddenCards();
    QPointF GetCard1Position() const { return cardPosition(0); }
    QPointF GetCard2Position() const { return cardPosition(1); }
    QPointF GetCard3Position() const { return cardPosition(2); }
    QPointF GetCard4Position() const { return cardPosition(3); }
    QVector3D GetCard1EulerAngles() const { return cardEulerAngles(0); }
    QVector3D GetCard2EulerAngles() const { return cardEulerAngles(1); }
    QVector3D GetCard3EulerAngles() const { return cardEulerAngles(2); }
    QVector3D GetCard4EulerAngles() const { return cardEulerAngles(3); }
    void IsAnimationOn(bool on);
    void CloseAnimation();
    // Flies the bet to the pot, then sets the main pot to `totalPotAmount`.
    void TransferBetAmountToPot(double totalPotAmount);
    void ForceUpdateCanvasesNew();
    void ResetData();

    // The seat's own taps.
    Q_INVOKABLE void PlayersBigCardsButtonTap();
    Q_INVOKABLE void CallFoldedCardAPI();

    // Pushed events, as the seat's own subscriptions deliver them (args: the
    // packet's data array).
    void OnPlayerCardsReceived(const net::Json &args);
    void OnRoundCompleteReceived(const net::Json &args);
    void OnGameFinishedReceived(const net::Json &args);
    void OnResetGameReceived(const net::Json &args);
    void OnGameStartedReceived(const net::Json &args);

    // Whether the five event handlers are subscribed now.
    bool subscribed() const { return events_.attached(); }

    QString typeName() const override { return QStringLiteral("PokerPlayer"); }
    void dumpState(nlohmann::ordered_json &out) const override;

signals:
    void fullNameChanged();
    void wonTextChanged();
    void isLeftProfilePanelChanged();
    void opacityGroupChanged();
    void cardsChanged();
    void statusChanged();
    void playerIdChanged();
    void isDealerChanged();
    void betAmountChanged();
    void buyInAmountChanged();
    void instantiatedObjectsChanged();
    void badgeRowRevisionChanged();
    void fourCardLayoutChanged();

protected:
    void OnShown() override;
    void OnHidden() override;

private:
    static timing::Sequence transferBetAmountToPot(PokerPlayer *self, double totalPotAmount);
    static timing::Sequence closeActionLater(PokerPlayer *self);
    static timing::Sequence closeShowCardsLater(PokerPlayer *self, double time);
    static timing::Sequence closeAnimationLater(PokerPlayer *self);
    static timing::Sequence forceUpdateCanvases(PokerPlayer *self);

    void applyCardLayout();
    void placeShowCards();
    void destroyInstantiatedObjects();
    void subscribeEvents();
    void unsubscribeEvents();
    QString currentRoomId() const;
    QPointF cardPosition(int index) const;
    QVector3D cardEulerAngles(int index) const;
    void showFoldedCards(const net::Json &args);

    table::TableHost &host_;
    UIManager &shell_;
    const int seatIndex_;
    bool isLeftProfilePanel_;

    double opacityGroup_ = 1.0;
    QStringList cards_;
    PlayerStatus status_ = PlayerStatus::None;
    QString playerId_;
    bool isDealer_ = false;
    double betAmount_ = 0.0;
    double buyInAmount_ = 0.0;
    int badgeRowRevision_ = 0;
    bool fourCardLayout_ = false;

    ui::Button *bigCardButton_;
    std::array<PokerCard *, SlotCount> cardsUp_{};
    std::array<PokerCard *, SlotCount> hidden_{};
    std::array<PokerCard *, SlotCount> show_{};
    QList<QPointer<ui::Node>> instantiated_;
    ActionPlayer *actionStatus_;
    PokerPlayerBetValue *bets_;
    ui::Node *badgeRowFitter_;
    ui::Image *profilePic_;
    ui::Button *profilePicButton_;
    ui::Image *turnPlayer_;
    ui::Image *dealer_;
    ui::Text *txtUsername_;
    QString fullName_;
    QString wonText_;
    static timing::Sequence hideWonTextLater(PokerPlayer *self, double seconds);
    ui::Text *txtChips_;
    ui::Node *sidePotBadge_;
    ui::Text *txtSidePot_;
    ui::Text *txtPotAmount_;
    WinnerPlayer *winner_;

    // Where the handlers were subscribed: the connection (to tell whether
    // that socket still exists when they are taken off) and its socket.
    net::EventSubscriptions events_;
};
