/*
 * Shows the invitation when a tournament starts and carries out the player's choice. A push enters
 * through invite, which decodes it and opens the panel with one accept and one decline action.
 * Accepting enters the table, for a sit-and-go at once and otherwise after the server has answered
 * the join; both ways then call getRejectTournamentCall, as declining does, and its successful
 * answer closes the panel. The id in autoClose_ ties a pending timer to the invitation on display.
 */
#include "TournamentInvitation.h"

#include <QLoggingCategory>

#include "LobbyPanel.h"
#include "UIManager.h"
#include "net/Answer.h"
#include "net/PokerEventResponse.h"
#include "net/SocketGamemanager.h"
#include "shell/format/MyExtension.h"
#include "shell/vocab/Constants.h"
#include "table/screen/GamePanel.h"

Q_LOGGING_CATEGORY(lcTournamentInvitation, "holdem.shell.tournament")

namespace {
// The envelope of "RejectTournament" and the status of "JoinTournament":
// only status and message are read.
struct RejectAnswer {
    QString status;
    QString message;
    HOLDEM_RECORD(status, message)
    bool IsSuccess() const { return status == Constants::PokerAPI::KeyStatusSuccess; }
};
} // namespace

TournamentMessagePanel::TournamentMessagePanel(ui::Node *parent, const ui::Node *loginContainer)
    : ui::Node(QStringLiteral("tournamentMessagePanel"), parent, false),
      loginContainer_(loginContainer),
      txtTitle_(new ui::Text(QStringLiteral("txtTitle"), this)),
      txtTimer_(new ui::Text(QStringLiteral("txtTimer"), this)),
      btnAffirmativeAction_(new ui::Button(QStringLiteral("btnAffirmativeAction"), this)),
      btnNegativeAction_(new ui::Button(QStringLiteral("btnNegativeAction"), this))
{
    btnAffirmativeAction_->setCaption(QStringLiteral("Join"));
    btnNegativeAction_->setCaption(QStringLiteral("Decline"));
}

// With onClose set, closing goes through HideTournamentRequestPopup, which also cancels the timer;
// the plain hide is for a panel used without it.
void TournamentMessagePanel::OnCloseButtonTap()
{
    if (onClose)
        onClose();
    else
        SetActive(false);
}

void TournamentMessagePanel::OnShown()
{
    SetAsLastSibling();
    // Worked out anew at each showing: double size while the login container is active, normal
    // size otherwise or when there is no container.
    const bool loginActive = loginContainer_ && loginContainer_->activeInHierarchy();
    setScale(loginActive ? 2.0 : 1.0);
}

TournamentInvitation::TournamentInvitation(UIManager &shell, timing::Scheduler *scheduler,
                                           TournamentMessagePanel *panel)
    : shell_(shell), scheduler_(scheduler), panel_(panel)
{
    panel_->onClose = [this] { HideTournamentRequestPopup(); };
}

TournamentInvitation::~TournamentInvitation()
{
    cancelAutoClose();
}

void TournamentInvitation::cancelAutoClose()
{
    // An id of 0 means that no timer is pending, so calling this twice does nothing the second
    // time. The destructor relies on it too, because the timer's callback uses this object.
    if (autoClose_ != 0 && scheduler_)
        scheduler_->cancel(autoClose_);
    autoClose_ = 0;
}

void TournamentInvitation::invite(const net::Json &args, Kind kind)
{
    net::Decoded<net::Json> object = net::PacketObject(args);
    if (!object) {
        qCWarning(lcTournamentInvitation) << "tournament start push without an object, dropped:" << object.error();
        return;
    }
    net::Decoded<TournamentStartData> decoded = net::DecodeRecord<TournamentStartData>(object.value());
    if (!decoded) {
        qCWarning(lcTournamentInvitation) << "unreadable tournament start push, dropped:" << decoded.error();
        return;
    }
    const TournamentStartData data = std::move(decoded).value();
    if (shell_.LobbyScreeen)
        shell_.LobbyScreeen->myTournaments()->noteStarted(data.tournamentId);
    // Both actions run long after this method has returned, so they hold their own copies of the
    // decoded data.
    DisplayTorurnamentConfirmationPanel(
        data.message, data.timer,
        [this, data, kind] {
            AcceptTournament(data.tournamentId, data.roomId, kind);
            shell_.HidePopup();
        },
        [this, id = data.tournamentId] { getRejectTournamentCall(id); });
}

void TournamentInvitation::DisplayTorurnamentConfirmationPanel(const QString &message, std::int32_t timer,
                                                               std::function<void()> accept,
                                                               std::function<void()> decline)
{
    // Drops the timer of an earlier invitation first, as it would otherwise close the new one. The
    // listeners are removed below for a similar reason: without that, one tap would answer the old
    // tournament as well as the new.
    HideTournamentRequestPopup();
    panel_->txtTitle()->setText(message);
    panel_->txtTimer()->setText(QString::number(timer));
    panel_->btnAffirmativeAction()->onClick.RemoveAllListeners();
    panel_->btnNegativeAction()->onClick.RemoveAllListeners();
    panel_->btnAffirmativeAction()->onClick.AddListener(std::move(accept));
    panel_->btnNegativeAction()->onClick.AddListener(std::move(decline));
    panel_->btnAffirmativeAction()->SetActive(true);
    panel_->btnNegativeAction()->SetActive(true);
    MyExtension::Open(panel_);
    // Only a timer of 0 closes the panel by itself, after AutoCloseSeconds. With 30, say, the
    // panel shows "30" and no closing is scheduled.
    if (timer == 0 && scheduler_) {
        autoClose_ = scheduler_->after(AutoCloseSeconds, [this] {
            // The timer has already fired, so its id is cleared before hiding; otherwise
            // cancelAutoClose would try to cancel it.
            autoClose_ = 0;
            HideTournamentRequestPopup();
        });
    }
}

void TournamentInvitation::HideTournamentRequestPopup()
{
    cancelAutoClose();
    MyExtension::Close(panel_);
}

void TournamentInvitation::AcceptTournament(const QString &tournamentId, const QString &roomId, int kind)
{
    // A sit-and-go uses the room from the push and needs no join request. Other tournaments ask
    // the server, and the room comes from its answer.
    if (kind == SitAndGo) {
        shell_.gameType = GameType::sng;
        shell_.selectedGameType = GameType::sng;
        Constants::Poker::TableId = roomId;
        if (shell_.GameScreeen)
            shell_.GameScreeen->SetTournamentTable(roomId);
        shell_.TournamentScreenCall();
        getRejectTournamentCall(tournamentId);
        return;
    }
    UIManager *shell = &shell_;
    shell_.SocketGameManager->getJoinTournament(tournamentId, [this, shell, tournamentId](const net::Json &args) {
        shell->HideLoader();
        // The status decides first: a refusal may carry any `result`.
        const net::Answer<RejectAnswer> status = net::ReadAnswer<RejectAnswer>(args);
        // The same packet is read a second time, now with its result. If a refusal carries a
        // result of another shape, this read may fail, yet the first one still yields the server's
        // message.
        const net::Answer<PokerEventResponse<RegularTournament>> answer =
            net::ReadAnswer<PokerEventResponse<RegularTournament>>(args);
        if (status.outcome == net::AnswerOutcome::Failure) {
            shell->DisplayMessagePanel(status.envelope.message);
            return;
        }
        if (answer.outcome != net::AnswerOutcome::Success) {
            // Logs the error of the status read if there is one; otherwise the status was readable
            // and the fault lies in the result.
            qCWarning(lcTournamentInvitation) << "join answer could not be decoded:"
                                              << (status.error.isEmpty() ? answer.error : status.error);
            shell->DisplayMessagePanel(net::SomethingWentWrong);
            return;
        }
        const QString room = answer.envelope.result.roomId;
        if (shell->GameScreeen)
            shell->GameScreeen->SetTournamentTable(room);
        shell->gameType = GameType::Touranment;
        shell->selectedGameType = GameType::Touranment;
        Constants::Poker::TableId = room;
        shell->TournamentScreenCall();
        getRejectTournamentCall(tournamentId);
    });
    // Stands outside the callback, so the room is marked without waiting for the join answer.
    if (shell_.GameScreeen)
        shell_.GameScreeen->currentRoomData().isTournament = true;
}

// Used for declining and as the last step of accepting. The shell's popup is hidden as soon as the
// request is sent, but the invitation panel closes only on a successful answer; after a refusal or
// an unreadable answer it is left as it was and a message is shown. This object has to be alive
// when the answer arrives.
void TournamentInvitation::getRejectTournamentCall(const QString &tournamentId)
{
    UIManager *shell = &shell_;
    shell_.SocketGameManager->getRejectTournament(tournamentId, [this, shell](const net::Json &args) {
        shell->HideLoader();
        const net::Answer<RejectAnswer> answer = net::ReadAnswer<RejectAnswer>(args);
        switch (answer.outcome) {
        case net::AnswerOutcome::Success:
            HideTournamentRequestPopup();
            return;
        case net::AnswerOutcome::Failure:
            shell->DisplayMessagePanel(answer.envelope.message);
            return;
        case net::AnswerOutcome::Undecodable:
            qCWarning(lcTournamentInvitation) << "reject answer could not be decoded:" << answer.error;
            shell->DisplayMessagePanel(net::SomethingWentWrong);
            return;
        }
    });
    shell_.HidePopup();
}
