#pragma once

#include <vector>

#include "table/screen/TableHost.h"

class PreBetButtonsPanel;

// The table screen as the panels see it: a room, the pre-action panel and a
// record of every SetHasJoin.
class FakeTableHost final : public table::TableHost {
public:
    RoomsListing::Room &currentRoomData() override { return room; }
    QString GameId() const override { return {}; }
    ui::Node *potAmountText() override { return nullptr; }
    ui::Node *cardsParentForInstantiatedCards() override { return nullptr; }
    void SetMainPot(double) override {}
    BigcardPanel *PanelBigCards() override { return nullptr; }
    PreBetButtonsPanel *preBetButtonsPanel() override { return preBet; }
    void SetHasJoin(bool joined) override { hasJoinCalls.push_back(joined); }

    RoomsListing::Room room;
    PreBetButtonsPanel *preBet = nullptr;
    std::vector<bool> hasJoinCalls;
};
