/*
 * Repeats a login from the saved record and writes the answer's session fields back into that
 * record and the shell. Recover checks CanRecover, sends the request and reports through `done`.
 * On success the fields are applied before `done` runs, so the callback already sees the new
 * state.
 */
#include "SessionRecovery.h"

#include "AccountLog.h"
#include "PlayerLoginResponse.h"
#include "UIManager.h"
#include "net/Answer.h"
#include "net/PokerEventResponse.h"
#include "net/SocketGamemanager.h"
#include "shell/persistence/LoginSaved.h"

SessionRecovery::SessionRecovery(UIManager &shell) : shell_(shell) {}

bool SessionRecovery::CanRecover() const
{
    const LoginSaved &saved = shell_.assetOfGame.SavedLoginData;
    // All three are needed: a user name with remember-me on but no password kept is not enough to
    // log in.
    return saved.isRememberMe && !saved.Username.isEmpty() && !saved.password.isEmpty();
}

void SessionRecovery::Recover(std::weak_ptr<void> alive, Done done)
{
    if (!CanRecover()) {
        // Here `done` runs before Recover returns, so a caller must be ready for the callback
        // inside its own call.
        done(Outcome::NoStoredLogin, QString());
        return;
    }
    const LoginSaved &saved = shell_.assetOfGame.SavedLoginData;
    qCInfo(lcAccount) << "the server lost the session: logging in again with the remembered login";
    // Never forced: a live session elsewhere (another device) is not taken over.
    shell_.SocketGameManager->Login(saved.Username.toLower(), saved.password, false,
                                    [this, alive = std::move(alive), done = std::move(done)](const net::Json &args) {
                                        // The lambda holds a bare `this`, so `alive` must expire
                                        // no later than this object is destroyed. After that
                                        // neither the session nor `done` is touched.
                                        if (alive.expired())
                                            return;
                                        const auto answer =
                                            net::ReadAnswer<PokerEventResponse<PlayerLoginResponse>>(args);
                                        const PlayerLoginResponse &result = answer.envelope.result;
                                        // A success answer that names no player is handled as a
                                        // refusal; one of the two ids is enough.
                                        const bool hasPlayer = !result.playerId.isEmpty() || !result.id.isEmpty();
                                        if (answer.outcome == net::AnswerOutcome::Success && hasPlayer) {
                                            ApplyLoginAnswer(shell_, result);
                                            done(Outcome::LoggedIn, QString());
                                            return;
                                        }
                                        if (answer.outcome == net::AnswerOutcome::Undecodable)
                                            qCWarning(lcAccount) << "login answer could not be decoded:" << answer.error;
                                        else
                                            qCInfo(lcAccount) << "logging in again was refused";
                                        // An undecodable answer also ends as Refused, so callers
                                        // have two failure outcomes to handle, this one and
                                        // NoStoredLogin.
                                        done(Outcome::Refused, answer.envelope.message);
                                    });
}

void SessionRecovery::ApplyLoginAnswer(UIManager &shell, const PlayerLoginResponse &result)
{
    ApplySessionFields(shell, result);
    ApplyCurrency(shell);
}

void SessionRecovery::ApplySessionFields(UIManager &shell, const PlayerLoginResponse &result)
{
    LoginSaved &saved = shell.assetOfGame.SavedLoginData;
    shell.SetMultipleTableAccount(result.isMultipleTableAllowed);
    saved.chips = result.chips;
    // With id "a1" and an empty playerId the result is "a1"; with playerId "p7" it is "p7".
    // Assigning first also replaces the id of an earlier login.
    saved.PlayerId = result.id;
    // `playerId` wins; `id` stands in only when the answer has no playerId.
    if (!result.playerId.isEmpty())
        saved.PlayerId = result.playerId;
    saved.SelectedAvatar = result.profilePic;
    saved.isCash = result.isCash;
    shell.SetProfilePic(saved.SelectedAvatar);
}

void SessionRecovery::ApplyCurrency(UIManager &shell)
{
    // Reads isCash from the saved login, not from the answer, so ApplySessionFields has to run
    // first. The type is set before the images are refreshed.
    shell.currencyType = shell.assetOfGame.SavedLoginData.isCash ? CurrencyType::cash : CurrencyType::coin;
    shell.SetCurrencyImages();
}
