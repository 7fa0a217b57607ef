#pragma once

#include <QLoggingCategory>

#include <memory>
#include <string>

#include "BuyinPanel.h"
#include "table/FakeTableHost.h"
#include "PreBetButtonsPanel.h"
#include "ShellFixture.h"
#include "net/Lobby.h"
#include "shell/vocab/Constants.h"

// A started shell connected to the fake server with a logged-in player
// (p1, 1,234.50 chips) at cash table "a" (small blind 100, namespace
// "/cash_texas_a"), and the two panels under a shown stand-in table screen.
struct PanelsFixture : ShellFixture {
    static constexpr const char *GameNamespace = "/cash_texas_a";

    PanelsFixture()
    {
        server().raiseConnect();
        LoginSaved &login = ui->assetOfGame.SavedLoginData;
        login.Username = QStringLiteral("ann");
        login.PlayerId = QStringLiteral("p1");
        login.chips = 1234.5;
        host.room.roomId = QStringLiteral("a");
        host.room.smallBlind = 100;
        host.room.minBuyIn = 150;
        host.room.maxBuyIn = 1000;
        Constants::Poker::TableId = QStringLiteral("a");
        ui->lobby->SetSocketNamespace(QStringLiteral("cash_texas_a"));
        table = std::make_unique<ui::Node>(QStringLiteral("GameScreeen"), ui->safeArea(), true);
        preBet = new PreBetButtonsPanel(host, *ui, table.get());
        buyin = new BuyinPanel(host, *ui, table.get());
        host.preBet = preBet;
        server().clearEmits();
        // The acknowledgement lines are diagnostics; the tests check them.
        QLoggingCategory::setFilterRules(QStringLiteral("holdem.*.debug=false\nholdem.table.panels.debug=true"));
    }
    ~PanelsFixture()
    {
        table.reset(); // the panels go before the shell
        Constants::Poker::TableId.clear();
    }

    std::size_t emits() { return server().emitCount(); }
    const fakes::Emitted *last() { return server().lastEmit(); }
    bool answerLast(const net::Json &last) { return server().answerLast(fakes::Ack(last)); }

    FakeTableHost host;
    std::unique_ptr<ui::Node> table;
    PreBetButtonsPanel *preBet = nullptr;
    BuyinPanel *buyin = nullptr;
};
