#pragma once

#include <functional>
#include <memory>

#include <QString>

class UIManager;
struct PlayerLoginResponse;

// Logs the player in again, without a screen, when the server no longer knows
// the session (a new server process after a restart): with the remembered
// login only, that is remember-me on and a password kept. What the login
// answer carries is applied as the login screen applies it, without leaving
// the current screen.
class SessionRecovery {
public:
    enum class Outcome { LoggedIn, NoStoredLogin, Refused };
    using Done = std::function<void(Outcome outcome, const QString &message)>;

    explicit SessionRecovery(UIManager &shell);

    // True when a remembered login with a password is there to try.
    bool CanRecover() const;
    // Sends the login; `done` runs once with the outcome (the server's message
    // when refused). An answer that arrives after `alive` expired is ignored.
    void Recover(std::weak_ptr<void> alive, Done done);

    // The session fields of a successful login answer, as the login screen
    // keeps them (player id, chips, avatar, currency, table permission).
    static void ApplyLoginAnswer(UIManager &shell, const PlayerLoginResponse &result);
    // Its two steps, which the login screen runs with its own in between:
    // the table permission, chips, player id and avatar...
    static void ApplySessionFields(UIManager &shell, const PlayerLoginResponse &result);
    // ...and the currency of the saved login with its icons.
    static void ApplyCurrency(UIManager &shell);

private:
    UIManager &shell_;
};
