// The table's game namespace ended by the server. A namespace the server
// disconnected ("io server disconnect") does not join again by itself, so the
// screen tells the player, joins it once more and rebuilds the table from
// "ReconnectGame" as after a reconnection; when that fails it goes back to the
// lobby, whose running-game strip offers the game. Every other disconnect
// reason ends the whole connection, which the connection manager handles.

#include <QLoggingCategory>
#include <QPointer>

#include "GamePanel.h"
#include "UIManager.h"
#include "UtilityMessagePanel.h"
#include "net/Answer.h"
#include "net/Lobby.h"
#include "net/Packet.h"
#include "net/PokerEventResponse.h"
#include "net/SocketGamemanager.h"
#include "shell/format/MyExtension.h"
#include "timing/Scheduler.h"

Q_DECLARE_LOGGING_CATEGORY(lcTableScreen)

namespace {
const std::string RejoinSequence = "Rejoin";
const std::string RejoinNoticeSequence = "RejoinNotice";

double schedulerNow()
{
    const timing::Scheduler *clock = timing::Scheduler::current();
    return clock ? clock->now() : 0.0;
}

// The reason of a "disconnect" event ([reason]), or empty.
QString disconnectReason(const net::Json &args)
{
    if (!args.is_array() || args.empty() || !args.front().is_string())
        return {};
    return QString::fromStdString(args.front().get<std::string>());
}
} // namespace

void GamePanel::OnTableSocketDisconnected(const net::Json &args)
{
    if (!activeInHierarchy())
        return;
    const QString reason = disconnectReason(args);
    if (reason != ServerDisconnectReason) {
        // The whole connection went: the connection manager reconnects and
        // rebuilds the table; a re-join under way is its business now.
        if (rejoin_ != Rejoin::None) {
            qCInfo(lcTableScreen) << "the connection ended while the table was joined again:" << reason;
            rejoin_ = Rejoin::None;
            StopSequence(RejoinSequence);
            endRejoinNotice();
        }
        return;
    }
    const double now = schedulerNow();
    const bool again = rejoin_ != Rejoin::None ||
                       (lastServerDisconnectAt_ >= 0 && now - lastServerDisconnectAt_ < RejoinQuietSeconds);
    lastServerDisconnectAt_ = now;
    if (again) {
        giveUpRejoin(QStringLiteral("the server ended the table's namespace again"));
        return;
    }
    net::SocketLink *socket = shell_.lobby ? shell_.lobby->CashSocket() : nullptr;
    if (!socket) {
        giveUpRejoin(QStringLiteral("no game socket"));
        return;
    }
    qCInfo(lcTableScreen) << "the server ended the table's namespace" << QString::fromStdString(socket->nsp())
                          << "; joining it again";
    rejoin_ = Rejoin::Joining;
    ++rejoinAttempt_;
    rejoinNoticeAt_ = now;
    StopSequence(RejoinNoticeSequence);
    shell_.DisplayMessagePanelOnly(RejoiningText);
    StartSequence(RejoinWatchdog(this), RejoinSequence);
    socket->connect();
}

void GamePanel::OnTableSocketConnected()
{
    if (!activeInHierarchy() || rejoin_ != Rejoin::Joining)
        return;
    rejoin_ = Rejoin::Rebuilding;
    // As after a reconnection: the table is cleared and rebuilt from the answer.
    reconnectResetData();
    QPointer<GamePanel> self(this);
    const std::uint64_t attempt = rejoinAttempt_;
    shell_.SocketGameManager->GetReconnectGame([self, attempt](const net::Json &args) {
        if (self && self->rejoinAttempt_ == attempt)
            self->OnRejoinAnswer(args);
    });
}

void GamePanel::OnTableSocketConnectError(const net::Json &args)
{
    if (!activeInHierarchy() || rejoin_ != Rejoin::Joining)
        return;
    giveUpRejoin(QStringLiteral("the namespace refused: ") + net::GetPacketString(args));
}

void GamePanel::OnRejoinAnswer(const net::Json &args)
{
    if (!activeInHierarchy() || rejoin_ != Rejoin::Rebuilding)
        return;
    const auto answer = net::ReadAnswer<PokerEventResponse<PokerGameHistory>>(args);
    if (answer.outcome != net::AnswerOutcome::Success) {
        giveUpRejoin(answer.outcome == net::AnswerOutcome::Undecodable
                         ? QStringLiteral("unreadable answer: ") + answer.error
                         : QStringLiteral("refused: ") + answer.envelope.message);
        return;
    }
    rejoin_ = Rejoin::None;
    StopSequence(RejoinSequence);
    OnSubscribeRoomDone(args);
    // The notice stays long enough to be read.
    const double shown = schedulerNow() - rejoinNoticeAt_;
    if (shown >= RejoinNoticeSeconds)
        endRejoinNotice();
    else
        StartSequence(HideRejoinNotice(this, RejoinNoticeSeconds - shown), RejoinNoticeSequence);
}

void GamePanel::giveUpRejoin(const QString &why)
{
    qCWarning(lcTableScreen).noquote() << "the table could not be joined again (" + why + "): back to the lobby";
    rejoin_ = Rejoin::None;
    ++rejoinAttempt_;
    StopSequence(RejoinSequence);
    endRejoinNotice();
    shell_.HideLoader();
    UIManager &shell = shell_;
    // The player stays seated on the server: the lobby's running-game strip
    // offers the game again.
    MyExtension::Close(this);
    MyExtension::Open(shell.LobbyScreeen);
    shell.DisplayMessagePanel(RejoinFailedText);
}

namespace {
// Hides the information panel when it still shows the re-join notice.
void hideRejoinNotice(UIManager &shell)
{
    UtilityMessagePanel *panel = shell.messagePanelInfo();
    if (panel && panel->activeSelf() && panel->txtTitle()->text() == GamePanel::RejoiningText)
        shell.HidemessagePanelInfoPopup();
}
} // namespace

void GamePanel::endRejoinNotice()
{
    StopSequence(RejoinNoticeSequence);
    hideRejoinNotice(shell_);
}

timing::Sequence GamePanel::RejoinWatchdog(GamePanel *self)
{
    co_await timing::Seconds(RejoinWaitSeconds);
    if (self->rejoin_ != Rejoin::None)
        self->giveUpRejoin(QStringLiteral("no answer within %1 s").arg(RejoinWaitSeconds));
}

timing::Sequence GamePanel::HideRejoinNotice(GamePanel *self, double seconds)
{
    co_await timing::Seconds(seconds);
    hideRejoinNotice(self->shell_);
}
