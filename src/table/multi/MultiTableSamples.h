#pragma once

#include <QString>
#include <QStringList>

class UIManager;

// Sample tiles for looking at the multi-table strip without a server
// (`holdem --show lobby-cash,multi-tables`): three or four tables in play,
// two and four hole cards, a tile pulsing with its turn ring, filled
// through the tiles' own event handlers. Over a shown sample table the
// first tile is that table's, carries the selection mark and has the
// player's turn too (so the screen stays on it).
class MultiTableSamples {
public:
    static QStringList Names();
    // Adds the named sample's tiles; false for an unknown name.
    static bool Show(UIManager &ui, const QString &name);
};
