#pragma once

#include <vector>

#include "BigcardPanel.h"
#include "lobby/LobbyRecords.h"
#include "table/screen/TableHost.h"
#include "ui/Node.h"
#include "ui/Text.h"

// The table screen as a seat sees it: the room, the hand, the pot text and
// the container of flying chips under one shown root, the big-cards view, and
// a record of every main pot the seat set.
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
    void SetMainPot(double totalPotAmount) override { mainPots.push_back(totalPotAmount); }
    BigcardPanel *PanelBigCards() override { return bigCards; }
    PreBetButtonsPanel *preBetButtonsPanel() override { return nullptr; }
    void SetHasJoin(bool joined) override { hasJoin = joined; }

    ui::Node root;
    ui::Text *potText;
    ui::Node *container;
    BigcardPanel *bigCards;
    RoomsListing::Room room;
    QString gameId;
    std::vector<double> mainPots;
    bool hasJoin = false;
};
