#pragma once

#include <functional>

#include "timing/Sequence.h"

class UIManager;

// Refreshes the player's chip balance every 10 seconds while a player is
// logged in, the connection is open, and neither the table screen nor the
// login container is shown, so credits made elsewhere show up by themselves.
class BackgroundEventManager {
public:
    static constexpr double kRefreshSeconds = 10.0;

    // showChips puts a new balance on every screen that shows it.
    BackgroundEventManager(UIManager &shell, std::function<void(double chips)> showChips);

    // Starts the refresh sequence; it runs for the life of the shell.
    void Start();
    // Sends "Playerprofile" and applies the answer.
    void GetProfileEventCall();
    bool ShouldRefresh() const;

private:
    timing::Sequence refresh();

    UIManager &shell_;
    std::function<void(double)> showChips_;
};
