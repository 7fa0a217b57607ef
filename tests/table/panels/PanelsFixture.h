#pragma once

#include <QLoggingCategory>

#include <memory>
#include <string>

#include "BuyinPanel.h"
#include "PreBetButtonsPanel.h"
#include "table/PartFixture.h"

// The buy-in and pre-action panels at cash table "a" (small blind 100,
// buy-in 150 to 1,000).
struct PanelsFixture : PartFixture {
    PanelsFixture()
    {
        host.room.smallBlind = 100;
        host.room.minBuyIn = 150;
        host.room.maxBuyIn = 1000;
        preBet = new PreBetButtonsPanel(host, *ui, table.get());
        buyin = new BuyinPanel(host, *ui, table.get());
        host.preBet = preBet;
        server().clearEmits();
        // The acknowledgement lines are diagnostics; the tests check them.
        QLoggingCategory::setFilterRules(QStringLiteral("holdem.*.debug=false\nholdem.table.panels.debug=true"));
    }

    PreBetButtonsPanel *preBet = nullptr;
    BuyinPanel *buyin = nullptr;
};
