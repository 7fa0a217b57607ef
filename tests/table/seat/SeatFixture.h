#pragma once

#include <QStringList>

#include <memory>
#include <string>

#include "table/FakeTableHost.h"
#include "PokerPlayer.h"
#include "ShellFixture.h"
#include "net/Lobby.h"

// A started shell on virtual time, connected to the fake server with the
// game namespace selected, a logged-in player "p1", the fake table and one
// seat under it (hidden until a test shows it).
struct SeatFixture : ShellFixture {
    explicit SeatFixture(int seatIndex = 0, bool left = true)
    {
        server().raiseConnect();
        ui->assetOfGame.SavedLoginData.PlayerId = QStringLiteral("p1");
        ui->lobby->SetSocketNamespace(QStringLiteral("cash_texas_r1"));
        nsp = ui->lobby->CashSocket()->nsp();
        seat = std::make_unique<PokerPlayer>(seatIndex, left, host, *ui, &host.root);
    }
    ~SeatFixture() { seat.reset(); } // before the shell and the clock

    // Shows the seat as the table screen does when a player sits in it.
    PokerPlayer &sit(const QString &playerId = QStringLiteral("p2"))
    {
        seat->SetActive(true);
        seat->setPlayerId(playerId);
        return *seat;
    }

    int push(const std::string &event, const net::Json &last) { return server().push(nsp, event, fakes::Ack(last)); }
    std::size_t handlers(const std::string &event) const { return server_.handlerCount(nsp, event); }

    static QStringList shownCodes(const std::array<PokerCard *, PokerPlayer::SlotCount> &cardSlots)
    {
        QStringList out;
        for (PokerCard *c : cardSlots)
            out << (c->activeInHierarchy() ? c->card()->sprite() : QStringLiteral("-"));
        return out;
    }

    FakeTableHost host;
    std::string nsp;
    std::unique_ptr<PokerPlayer> seat;
};
