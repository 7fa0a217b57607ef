#pragma once

#include <QString>
#include <QStringList>

class UIManager;

// Sample screens of the chat and the hand history without a server
// (`holdem --show table-chat` ...): the seated sample table with a few chat
// lines and the show-cards offer, the table's previous hand, the hand list
// and a hand's detail over it, filled through the same handlers as the
// server's answers and events.
class HistorySamples {
public:
    static QStringList Names();
    // Opens the named sample; false for an unknown name.
    static bool Show(UIManager &ui, const QString &name);
};
