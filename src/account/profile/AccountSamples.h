#pragma once

#include <QString>
#include <QStringList>

class UIManager;

// Sample account and cashier screens for looking at the views without a
// server (`holdem --show`): the profile with each of its panels, both kinds
// of purchase history, the deposit and the withdrawal.
class AccountSamples {
public:
    static QStringList Names();
    // Opens the named sample over the lobby; false for an unknown name.
    static bool Show(UIManager &ui, const QString &name);
};
