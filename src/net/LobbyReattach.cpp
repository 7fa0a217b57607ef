// The connection manager's re-attachment of the player after a
// reconnection: "ReconnectPlayer" with its bounded repeats, the silent
// re-login when the server lost the session, the end of a session that could
// not be restored, and the rebuild of the table being played.
#include "Lobby.h"

#include <QLoggingCategory>
#include <QPointer>

#include "account/SessionRecovery.h"
#include "net/Answer.h"
#include "net/PokerEventResponse.h"
#include "net/SocketGamemanager.h"
#include "shell/core/UIManager.h"
#include "table/multi/TableManager.h"
#include "table/screen/GamePanel.h"
#include "timing/Scheduler.h"

Q_DECLARE_LOGGING_CATEGORY(lcLobby)

namespace {
// The three answers to "ReconnectPlayer" after which nothing more is tried.
bool isFinalReconnectMessage(const QString &message)
{
    return message.isEmpty() || message == u"forceLogout" || message == u"No Running Game Found!";
}
} // namespace

// --- re-attachment -------------------------------------------------------------

void Lobby::ReconnectPlayerCall()
{
    cancelRetry();
    shell_.DisplayLoader(QString());
    sendReconnectPlayer();
}

void Lobby::sendReconnectPlayer()
{
    std::weak_ptr<int> generation = generation_;
    shell_.SocketGameManager->GetReconnect([this, generation](const net::Json &args) {
        if (generation.expired())
            return; // an answer from a connection that has been replaced
        shell_.HideLoader();
        const auto answer = net::ReadAnswer<PokerEventResponse<>>(args);
        const bool tableShown = shell_.GameScreeen && shell_.GameScreeen->activeInHierarchy();
        switch (answer.outcome) {
        case net::AnswerOutcome::Success:
            reconnectRetries_ = 0;
            if (shell_.tableManager())
                shell_.tableManager()->ReSubscribeMiniTables();
            if (tableShown)
                GetReconnectGameCall();
            return;
        case net::AnswerOutcome::Failure: {
            const QString &message = answer.envelope.message;
            if (message == u"forceLogout" && !shell_.assetOfGame.SavedLoginData.PlayerId.isEmpty()) {
                // The server no longer knows this session (a new server
                // process): log in again, or ask the player to. Without a
                // login there was no session to lose.
                reconnectRetries_ = 0;
                onSessionLost();
                return;
            }
            if (isFinalReconnectMessage(message)) {
                reconnectRetries_ = 0;
                // Logged in but seated nowhere: a table still shown is
                // rebuilt (as a watcher) instead of staying frozen.
                if (tableShown && message == u"No Running Game Found!")
                    GetReconnectGameCall();
                return;
            }
            if (reconnectRetries_ >= MaxReconnectRetries) {
                qCWarning(lcLobby) << "the player could not be re-attached after" << reconnectRetries_ << "repeats";
                reconnectRetries_ = 0;
                endSession();
                return;
            }
            retryReconnectLater();
            return;
        }
        case net::AnswerOutcome::Undecodable:
            qCWarning(lcLobby) << "unreadable reconnect answer:" << answer.error;
            shell_.DisplayMessagePanel(net::SomethingWentWrong);
            return;
        }
    });
}

void Lobby::onSessionLost()
{
    if (!recovery_->CanRecover()) {
        endSession();
        return;
    }
    shell_.DisplayLoader(QString());
    std::weak_ptr<int> generation = generation_;
    recovery_->Recover(generation, [this](SessionRecovery::Outcome outcome, const QString &) {
        shell_.HideLoader();
        if (outcome != SessionRecovery::Outcome::LoggedIn) {
            endSession();
            return;
        }
        if (shell_.tableManager())
            shell_.tableManager()->ReSubscribeMiniTables();
        if (shell_.GameScreeen && shell_.GameScreeen->activeInHierarchy())
            GetReconnectGameCall();
    });
}

void Lobby::endSession()
{
    // Back to the login screen, which keeps the remembered user name; the
    // session is over as after a logout.
    hideReconnecting();
    shell_.ClearSession();
    shell_.Reset();
    shell_.DisplayMessagePanel(SessionEndedText, [this] { OnLoginScreenTap(); });
}

void Lobby::retryReconnectLater()
{
    // Repeats are paced so a server that keeps refusing is not hammered.
    const double delay = ReconnectRetryDelay(reconnectRetries_++);
    if (!scheduler_) {
        ReconnectPlayerCall();
        return;
    }
    retryTimer_ = scheduler_->after(delay, [this] {
        retryTimer_ = 0;
        ReconnectPlayerCall();
    });
}

void Lobby::cancelRetry()
{
    if (retryTimer_ && scheduler_)
        scheduler_->cancel(retryTimer_);
    retryTimer_ = 0;
}

void Lobby::GetReconnectGameCall()
{
    shell_.DisplayLoader(QString());
    std::weak_ptr<int> generation = generation_;
    GamePanel *table = shell_.GameScreeen;
    if (table)
        table->reconnectResetData();
    QPointer<GamePanel> screen(table);
    shell_.SocketGameManager->GetReconnectGame([this, generation, screen](const net::Json &args) {
        if (generation.expired())
            return;
        // The table rebuilds itself from this answer as from a room subscription.
        if (screen && screen->activeInHierarchy())
            screen->OnSubscribeRoomDone(args);
        else
            shell_.HideLoader(); // the table was left meanwhile

    });
}
