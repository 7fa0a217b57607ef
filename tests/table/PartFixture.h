#pragma once

#include <QLoggingCategory>

#include <memory>

#include "ShellFixture.h"
#include "net/Lobby.h"
#include "shell/vocab/Constants.h"
#include "table/FakeTableHost.h"

// What the tests of a part of the table screen stand on: a started shell
// connected to the fake server with a logged-in player (p1, 1,234.50 chips)
// at cash table "a" (namespace "/cash_texas_a"), a fake table host for the
// part, and a shown stand-in table screen to hang the part's nodes under.
struct PartFixture : ShellFixture {
    static constexpr const char *GameNamespace = "/cash_texas_a";

    PartFixture()
    {
        server().raiseConnect();
        LoginSaved &login = ui->assetOfGame.SavedLoginData;
        login.Username = QStringLiteral("ann");
        login.PlayerId = QStringLiteral("p1");
        login.chips = 1234.5;
        host.room.roomId = QStringLiteral("a");
        Constants::Poker::TableId = QStringLiteral("a");
        ui->lobby->SetSocketNamespace(QStringLiteral("cash_texas_a"));
        table = std::make_unique<ui::Node>(QStringLiteral("GameScreeen"), ui->safeArea(), true);
    }
    ~PartFixture()
    {
        table.reset(); // the parts go before the shell
        Constants::Poker::ClearTableContext();
        Constants::Poker::roomId.clear();
    }

    std::size_t emits() { return server().emitCount(); }
    const fakes::Emitted *last() { return server().lastEmit(); }
    bool answerLast(const net::Json &last) { return server().answerLast(fakes::Ack(last)); }

    FakeTableHost host;
    std::unique_ptr<ui::Node> table;
};
