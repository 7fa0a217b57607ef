#pragma once

#include <vector>

#include "BigcardPanel.h"
#include "lobby/LobbyRecords.h"
#include "table/screen/TableHost.h"
#include "ui/Node.h"
#include "ui/Text.h"

class PokerPlayer;
class PreBetButtonsPanel;

// The table screen as its parts see it: the room, the hand, the pot text and
// the container of flying chips under one shown root, the big-cards view, the
// pre-action panel and the own seat a test gives it, and a record of what the
// parts set on the screen.
class FakeTableHost final : public table::TableHost {
public:
    FakeTableHost()
        : root(QStringLiteral("GamePanel"))
        , potText(new ui::Text(QStringLiteral("txtPotAmount"), &root))
        , container(new ui::Node(QStringLiteral("cardsParentForInstantiatedCards"), &root))
        , bigCards(new BigcardPanel(&root))
    {
        room.roomId = QStringLiteral("r1");
        room.pokerGameType = QStringLiteral("texas");
        potText->setPosition(QPointF(640, 300));
        container->setPosition(QPointF(10, 20));
    }

    RoomsListing::Room &currentRoomData() override { return room; }
    QString GameId() const override { return gameId; }
    ui::Node *potAmountText() override { return potText; }
    ui::Node *cardsParentForInstantiatedCards() override { return container; }
    void SetMainPot(double totalPotAmount) override
    {
        mainPots.push_back(totalPotAmount);
        mainPot = totalPotAmount;
    }
    BigcardPanel *PanelBigCards() override { return bigCards; }
    PreBetButtonsPanel *preBetButtonsPanel() override { return preBet; }
    void SetHasJoin(bool joined) override
    {
        hasJoin = joined;
        hasJoinCalls.push_back(joined);
    }
    PokerPlayer *GetOwnPlayer() const override { return ownSeat; }
    double MainPot() const override { return mainPot; }
    void setShowBetPanelOption(bool value) override { showBetPanel = value; }

    ui::Node root;
    ui::Text *potText;
    ui::Node *container;
    BigcardPanel *bigCards;
    RoomsListing::Room room;
    QString gameId;
    PreBetButtonsPanel *preBet = nullptr;
    PokerPlayer *ownSeat = nullptr;
    double mainPot = 0.0;
    bool showBetPanel = false;
    std::vector<double> mainPots;
    bool hasJoin = false;
    std::vector<bool> hasJoinCalls;
};
