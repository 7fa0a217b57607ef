#pragma once

#include <QLoggingCategory>

#include <memory>

#include "BetPanel.h"
#include "PokerPlayer.h"
#include "PreBetButtonsPanel.h"
#include "table/PartFixture.h"

// The action bar at cash table "a" (small blind 10) with the pre-action
// panel and the player's own seat (30 in front, a stack of 470).
struct BetFixture : PartFixture {
    BetFixture()
    {
        host.room.smallBlind = 10;
        host.gameId = QStringLiteral("g1");
        Constants::Poker::roomId = QStringLiteral("a");
        own = new PokerPlayer(0, true, host, *ui, table.get());
        own->SetActive(true);
        own->setPlayerId(QStringLiteral("p1"));
        own->setBetAmount(30);
        own->setBuyInAmount(470);
        preBet = new PreBetButtonsPanel(host, *ui, table.get());
        bet = new BetPanel(host, *ui, table.get());
        host.preBet = preBet;
        host.ownSeat = own;
        server().clearEmits();
        QLoggingCategory::setFilterRules(QStringLiteral("holdem.*.debug=false"));
    }

    // A turn with every raise control: call 20, raise range 40 to 500, past
    // the moment its taps are guarded.
    void openRaiseTurn(double minRaise = 40, double maxRaise = 500)
    {
        bet->OpenBetPanelTurn(20, 15, minRaise, maxRaise, 470, true, false, false, true, true);
        settle();
    }

    // The bar takes taps again once its buttons have stood still.
    void settle() { clock.advance(BetPanel::TapGuardSeconds + 0.01); }

    PokerPlayer *own = nullptr;
    PreBetButtonsPanel *preBet = nullptr;
    BetPanel *bet = nullptr;
};
