#pragma once

#include <QString>
#include <QStringList>

class UIManager;

// Sample screens for looking at the views without a server (`holdem --show`):
// game selection, each lobby tab with rows, the running-game popup and the
// password prompt, filled from answers of the development server's shape.
class LobbySamples {
public:
    // The names `Show` knows.
    static QStringList Names();
    // Opens the named sample; false for an unknown name.
    static bool Show(UIManager &ui, const QString &name);
};
