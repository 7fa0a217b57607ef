#pragma once

#include <QLoggingCategory>

#include <memory>

#include "BetPanel.h"
#include "PokerPlayer.h"
#include "PreBetButtonsPanel.h"
#include "ShellFixture.h"
#include "net/Lobby.h"
#include "shell/vocab/Constants.h"
#include "table/FakeTableHost.h"

// A started shell connected to the fake server with a logged-in player (p1)
// at cash table "a" (small blind 10, namespace "/cash_texas_a"): the action
// bar, the pre-action panel and the player's own seat (30 in front, a stack
// of 470) under a shown stand-in table screen.
struct BetFixture : ShellFixture {
    static constexpr const char *GameNamespace = "/cash_texas_a";

    BetFixture()
    {
        server().raiseConnect();
        LoginSaved &login = ui->assetOfGame.SavedLoginData;
        login.Username = QStringLiteral("ann");
        login.PlayerId = QStringLiteral("p1");
        login.chips = 1234.5;
        host.room.roomId = QStringLiteral("a");
        host.room.smallBlind = 10;
        host.gameId = QStringLiteral("g1");
        Constants::Poker::TableId = QStringLiteral("a");
        Constants::Poker::roomId = QStringLiteral("a");
        ui->lobby->SetSocketNamespace(QStringLiteral("cash_texas_a"));
        table = std::make_unique<ui::Node>(QStringLiteral("GameScreeen"), ui->safeArea(), true);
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
    ~BetFixture()
    {
        table.reset(); // the panels go before the shell
        Constants::Poker::ClearTableContext();
        Constants::Poker::roomId.clear();
    }

    // A turn with every raise control: call 20, raise range 40 to 500.
    void openRaiseTurn(double minRaise = 40, double maxRaise = 500)
    {
        bet->OpenBetPanelTurn(20, 15, minRaise, maxRaise, 470, true, false, false, true, true);
    }

    const fakes::Emitted *last() { return server().lastEmit(); }
    bool answerLast(const net::Json &last) { return server().answerLast(fakes::Ack(last)); }

    FakeTableHost host;
    std::unique_ptr<ui::Node> table;
    PokerPlayer *own = nullptr;
    PreBetButtonsPanel *preBet = nullptr;
    BetPanel *bet = nullptr;
};
