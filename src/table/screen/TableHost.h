#pragma once

#include <QString>

#include "lobby/LobbyRecords.h"

namespace ui {
class Node;
}
class BigcardPanel;
class PokerPlayer;
class PreBetButtonsPanel;

namespace table {

// What the parts of the table screen (seat views, the buy-in panel) ask of
// the screen that holds them. The table screen implements it; tests of a
// part give it a small fake instead of a whole screen.
class TableHost {
public:
    virtual ~TableHost() = default;

    // The room on screen (`currentRoomData`); seat views write the blinds of
    // "PlayerCards" into it.
    virtual RoomsListing::Room &currentRoomData() = 0;
    // The hand in play (`GameId`); empty when none is known.
    virtual QString GameId() const = 0;
    // The main pot's amount text: where chips flying to the pot land.
    virtual ui::Node *potAmountText() = 0;
    // The container of temporary flying cards and chips.
    virtual ui::Node *cardsParentForInstantiatedCards() = 0;
    // Sets the displayed main pot (`SidePotAmountNew.mainPot`) and refreshes
    // the pot display.
    virtual void SetMainPot(double totalPotAmount) = 0;
    // The big view of the own cards.
    virtual BigcardPanel *PanelBigCards() = 0;
    // The pre-action choices (the buy-in switches its sit-out boxes off).
    virtual PreBetButtonsPanel *preBetButtonsPanel() = 0;
    // Whether the player is seated at this room (`HasJoin`).
    virtual void SetHasJoin(bool joined) = 0;
    // The seat view of the logged-in player, or null.
    virtual PokerPlayer *GetOwnPlayer() const = 0;
    // The main pot on display (`SidePotAmountNew.mainPot`).
    virtual double MainPot() const = 0;
    // The action bar was opened for this turn (`showBetPanel`); the answer to
    // an action clears it.
    virtual void setShowBetPanelOption(bool value) = 0;
};

} // namespace table
