#pragma once

#include <QString>
#include <QStringList>

class UIManager;

// Sample tables for looking at the table screen without a server
// (`holdem --show table-watch` ...): a watched table, a seated one with
// players around, the buy-in panel, the big-cards view and a hand in motion
// (the deal, the flop, the winner), filled through
// the same handlers as the server's answers and events.
class TableSamples {
public:
    static QStringList Names();
    // Opens the named sample; false for an unknown name.
    static bool Show(UIManager &ui, const QString &name);
};
