#pragma once

#include <QString>

#include <vector>

// Which table the player is taken to when decisions wait at several tables.
// Pure rules, no screen: the TableManager feeds them what its tiles know.
namespace multi {

// A turn of the player waiting at one table.
struct PendingDecision {
    QString roomId;
    double endsAt = 0; // scheduler time its timer runs out
};

// The pending decisions in the order they are served: the timer that runs
// out first comes first; equal timers keep the order given (the strip's).
std::vector<PendingDecision> ServeOrder(std::vector<PendingDecision> pending);

struct SwitchState {
    bool enabled = false;         // "Go to the table that needs me"
    int tableCount = 0;           // tables in play
    bool tableScreenShown = false;
    QString roomOnScreen;         // the table screen's table
    bool switching = false;       // a switch is under way
    bool panelOpen = false;       // the player is in a panel over the table (buy-in, a question)
    double now = 0;
    double lastTouchAt = -1;      // the player's last touch on the table screen; negative: none
};

// Nothing moves under the player's finger: no switch this soon after a touch.
inline constexpr double TouchGuardSeconds = 0.4;

struct SwitchChoice {
    QString roomId;       // the table to switch to; empty: stay
    double notBefore = -1; // when the choice is held back by the touch guard: the time to ask again
};

// The table to go to now: the one whose turn ends soonest, when the switch
// is wanted (on, two tables or more, the table screen shown, no switch under
// way, no panel open over the table) and the table on screen has no decision
// of the player pending. Within
// TouchGuardSeconds of the last touch the answer is to ask again later.
SwitchChoice ChooseTable(const std::vector<PendingDecision> &pending, const SwitchState &state);

} // namespace multi
