/*
 * Decides from a snapshot of waiting turns and screen state which table should come to the screen.
 * ChooseTable rules out the cases where the player must stay, takes the head of ServeOrder, then
 * lets a recent touch postpone the result.
 */
#include "ActionQueue.h"

#include <algorithm>

namespace multi {

std::vector<PendingDecision> ServeOrder(std::vector<PendingDecision> pending)
{
    // Stability matters: with ends 12, 9, 9 the two nines keep their given order.
    std::stable_sort(pending.begin(), pending.end(),
                     [](const PendingDecision &a, const PendingDecision &b) { return a.endsAt < b.endsAt; });
    return pending;
}

SwitchChoice ChooseTable(const std::vector<PendingDecision> &pending, const SwitchState &state)
{
    // The empty check also protects the front() call below.
    if (!state.enabled || state.tableCount < 2 || !state.tableScreenShown || state.switching || state.panelOpen ||
        pending.empty())
        return {};
    const bool onScreenWaits = std::any_of(pending.begin(), pending.end(), [&](const PendingDecision &d) {
        return d.roomId == state.roomOnScreen;
    });
    if (onScreenWaits)
        return {};
    const std::vector<PendingDecision> order = ServeOrder(pending);
    SwitchChoice choice;
    choice.roomId = order.front().roomId;
    // Within rounding of the end the guard is over, so a retry at its end
    // never finds it still running.
    constexpr double tolerance = 1e-9;
    // Touched at 10.0 and asked at 10.3, the choice names no room and gives notBefore 10.4; asked
    // at 10.4 it names the room.
    if (state.lastTouchAt >= 0 && state.now - state.lastTouchAt < TouchGuardSeconds - tolerance) {
        choice.notBefore = state.lastTouchAt + TouchGuardSeconds;
        choice.roomId.clear();
    }
    return choice;
}

} // namespace multi
