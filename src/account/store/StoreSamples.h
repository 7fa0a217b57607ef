#pragma once

#include <QString>
#include <QStringList>

class UIManager;

// Sample chip store screens for looking at the views without a server
// (`holdem --show store,store-dialog`): the store with its package rows over
// the lobby of a coin account, and the store's own purchase dialog over it.
class StoreSamples {
public:
    static QStringList Names();
    // Opens the named sample; false for an unknown name.
    static bool Show(UIManager &ui, const QString &name);
};
