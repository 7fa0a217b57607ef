/*
 * Fetches one tournament's information over the game socket, fills the text nodes from it, and
 * sends register and unregister requests. GetDetailsTournamentButtonTap stores the id and gets
 * OnShown to run, which sends the information request and selects the first tab; the answer comes
 * back later through applyInfo. TournamentDetailsId is the shared state: requests are built from
 * it, a late registration answer is compared with it, and OnHidden empties it. Information and
 * registration results are also passed to the lobby's MyTournaments, so that list follows what
 * happens here.
 */
#include "DetailsTournament.h"

#include <QLoggingCategory>
#include <QPointer>

#include "LobbyPanel.h"
#include "ScreenAnswers.h"
#include "UIManager.h"
#include "net/PokerEventResponse.h"
#include "net/SocketGamemanager.h"
#include "shell/format/MyExtension.h"
#include "shell/vocab/Constants.h"

Q_LOGGING_CATEGORY(lcTournamentDetails, "holdem.lobby.details")

namespace {
// The register and unregister answers: only the envelope is read, whatever
// `result` holds.
struct RegistrationAnswer {
    QString status;
    QString message;
    HOLDEM_RECORD(status, message)
    bool IsSuccess() const { return status == Constants::PokerAPI::KeyStatusSuccess; }
};
} // namespace

DetailsTournament::DetailsTournament(UIManager &shell, LobbyPanel &lobby, ui::Node *parent)
    : ui::Node(QStringLiteral("DetailsTournament"), parent, false),
      shell_(shell),
      lobby_(lobby),
      tournamentName_(new ui::Text(QStringLiteral("TournamentName"), this)),
      status_(new ui::Text(QStringLiteral("Status"), this)),
      regStatus_(new ui::Text(QStringLiteral("RegStatus"), this)),
      gameTypes_(new ui::Text(QStringLiteral("GameTypes"), this)),
      tournamentId_(new ui::Text(QStringLiteral("TournamentId"), this)),
      buyIn_(new ui::Text(QStringLiteral("BuyIn"), this)),
      stackes_(new ui::Text(QStringLiteral("Stackes"), this)),
      players_(new ui::Text(QStringLiteral("Players"), this)),
      allPlayers_(new ui::Text(QStringLiteral("AllPlayers"), this)),
      minPlayers_(new ui::Text(QStringLiteral("MinPlayers"), this)),
      maxPlayers_(new ui::Text(QStringLiteral("MaxPlayers"), this)),
      prizePool_(new ui::Text(QStringLiteral("PrizePool"), this)),
      startTimeRow_(new ui::Node(QStringLiteral("StartTimeRow"), this)),
      dateTime_(new ui::Text(QStringLiteral("dateTime"), startTimeRow_)),
      registerButton_(new ui::Button(QStringLiteral("RegisterButton"), this)),
      unRegisterButton_(new ui::Button(QStringLiteral("UnRegisterButton"), this)),
      backButton_(new ui::Button(QStringLiteral("BackButton"), this)),
      players_panel_(new PlayerDetailsTorunament(shell, this)),
      tables_panel_(new TableDetails(shell, this)),
      payouts_panel_(new payoutDetails(shell, this)),
      blinds_panel_(new BlindDetails(shell, this))
{
    // Both registration buttons start inactive because the player's state is unknown until the
    // first information answer; showRegistered then turns on one of them.
    registerButton_->setCaption(QStringLiteral("Register"));
    unRegisterButton_->setCaption(QStringLiteral("Unregister"));
    backButton_->setCaption(QStringLiteral("Back"));
    registerButton_->onClick.AddListener([this] { RegisterButtonTap(); });
    unRegisterButton_->onClick.AddListener([this] { UnRegisterButtonTap(); });
    backButton_->onClick.AddListener([this] { BackToLobbyButtonTap(); });
    registerButton_->SetActive(false);
    unRegisterButton_->SetActive(false);
    // The order must match the Tab enum, since a tab number indexes this array directly.
    panels_ = {players_panel_, tables_panel_, payouts_panel_, blinds_panel_};
    static const char *const names[TabCount] = {"Players", "Tables", "Payouts", "Blinds"};
    for (int i = 0; i < TabCount; ++i) {
        // The node name is built from the tab name, so index 0 gives "SelectedGamePlayers" here
        // and "HeaderPlayers" on the next line.
        highlights_[i] = new ui::Node(QStringLiteral("SelectedGame") + QLatin1String(names[i]), this, false);
        headers_[i] = new ui::Node(QStringLiteral("Header") + QLatin1String(names[i]), this, false);
        panels_[i]->SetActive(false);
    }
}

ui::Node *DetailsTournament::SelectedGame(int tab) const
{
    // A tab number outside 0 to 3 gives null instead of reading past the array, as in the two
    // getters below; these can be called from QML with any integer.
    return tab >= 0 && tab < TabCount ? highlights_[tab] : nullptr;
}

ui::Node *DetailsTournament::SelectedGameTableList(int tab) const
{
    return tab >= 0 && tab < TabCount ? panels_[tab] : nullptr;
}

ui::Node *DetailsTournament::SelectedGameHeader(int tab) const
{
    return tab >= 0 && tab < TabCount ? headers_[tab] : nullptr;
}

// Both identifiers are set before the screen is shown, because OnShown reads the member to build
// its request.
void DetailsTournament::GetDetailsTournamentButtonTap(const QString &tournamentId)
{
    TournamentDetailsId = tournamentId;
    // A second, program-wide copy of the id; OnHidden clears the member and leaves this one as it
    // is.
    Constants::Poker::TournamentId = tournamentId;
    // A screen that is already active would not be opened anew, so OnShown is called by hand to
    // request the new tournament's information and return to the first tab.
    if (activeInHierarchy())
        OnShown(); // shown again for another tournament
    else
        MyExtension::Open(this);
}

void DetailsTournament::OnShown()
{
    // The panel gets its id before selectTab activates it, so it does not become active with the
    // id of the previous tournament.
    players_panel_->TournamentDetailsId = TournamentDetailsId;
    sendInfo();
    selectTab(PlayersTab);
}

void DetailsTournament::OnHidden()
{
    // Panels are switched off while their ids are still set, and the ids are emptied only
    // afterwards.
    for (TournamentTabPanel *panel : panels_)
        panel->SetActive(false);
    // With the id empty, a registration answer that arrives after hiding no longer matches and
    // leaves the buttons alone, though MyTournaments still records it.
    TournamentDetailsId.clear();
    shownInfo_ = {};
    for (TournamentTabPanel *panel : panels_)
        panel->TournamentDetailsId.clear();
}

void DetailsTournament::selectTab(int tab)
{
    // A number out of range is ignored completely: the selected tab stays and no signal goes out.
    if (tab < 0 || tab >= TabCount)
        return;
    SelectedTab = tab;
    // Emitted even when the same tab is chosen again, and before the nodes are switched: a
    // directly connected listener reads the new SelectedTab while the old panel is still active.
    emit selectedTabChanged();
    ResetSelectedgameButtons(tab);
}

void DetailsTournament::ResetSelectedgameButtons(int tab)
{
    // Everything is turned off first, so at most one tab is active whatever the state was before.
    // Choosing the current tab again therefore takes its panel off and on.
    for (int i = 0; i < TabCount; ++i) {
        highlights_[i]->SetActive(false);
        panels_[i]->SetActive(false);
        headers_[i]->SetActive(false);
    }
    // Reached with everything already off, so a number such as -1 serves to deselect all tabs.
    if (tab < 0 || tab >= TabCount)
        return;
    highlights_[tab]->SetActive(true);
    headers_[tab]->SetActive(true);
    panels_[tab]->SetActive(true);
}

void DetailsTournament::sendInfo()
{
    // The answer arrives later and this node may have been destroyed by then; the QPointer turns
    // null in that case and the handler returns.
    QPointer<DetailsTournament> self(this);
    net::AnswerFallbacks fallbacks = MessagesWhileShown(this, shell_, true);
    // The game type is captured at sending, so the answer is filed under the type it was requested
    // for even if the shell has changed type since.
    const GameType kind = shell_.gameType;
    auto handler = net::OnAnswer<PokerEventResponse<getTournamentInfoData>>(
        fallbacks, [self, kind](const PokerEventResponse<getTournamentInfoData> &answer) {
            if (!self)
                return;
            // Passed on whether or not the player is registered: MyTournaments adds, updates or
            // forgets the tournament according to the answer.
            self->lobby_.myTournaments()->noteInfo(kind, answer.result);
            self->applyInfo(answer.result);
        });
    switch (shell_.gameType) {
    case GameType::Touranment:
        shell_.SocketGameManager->getTournamentInfo(TournamentDetailsId, handler);
        break;
    case GameType::sng:
        shell_.SocketGameManager->getSngTournamentInfo(TournamentDetailsId, handler);
        break;
    case GameType::cash:
        qCDebug(lcTournamentDetails) << "no information request for a cash game type";
        break;
    }
}

void DetailsTournament::applyInfo(const getTournamentInfoData &info)
{
    // Kept whole because a later registration may need it to describe the tournament to
    // MyTournaments.
    shownInfo_ = info;
    tournamentName_->setText(info.name);
    status_->setText(info.status);
    regStatus_->setText(info.registrationStatus);
    gameTypes_->setText(info.gameType);
    tournamentId_->setText(info.id);
    buyIn_->setText(info.buyIn);
    stackes_->setText(info.buyIn);
    players_->setText(QString::number(info.players));
    allPlayers_->setText(QString::number(info.players));
    minPlayers_->setText(QString::number(info.min_players));
    maxPlayers_->setText(QString::number(info.max_players));
    prizePool_->setText(MyExtension::ConvertToCommaSeparatedValue(info.prizePool));
    showRegistered(info.isRegistered);
    const bool scheduled = shell_.gameType == GameType::Touranment;
    startTimeRow_->SetActive(scheduled);
    // Only the scheduled type has a start time. An empty time, or one whose conversion yields an
    // empty string, is shown as "-"; for other types the row is hidden and its text is left
    // untouched.
    if (scheduled) {
        const QString local = info.dateTime.isEmpty() ? QString() : MyExtension::UTCTimeStringToLocalTime(info.dateTime);
        dateTime_->setText(local.isEmpty() ? QStringLiteral("-") : local);
    }
}

void DetailsTournament::showRegistered(bool registered)
{
    // After any call just one of the two buttons is active.
    registerButton_->SetActive(!registered);
    unRegisterButton_->SetActive(registered);
}

void DetailsTournament::RegisterButtonTap()
{
    sendRegistration(true);
}

void DetailsTournament::UnRegisterButtonTap()
{
    sendRegistration(false);
}

void DetailsTournament::sendRegistration(bool registering)
{
    // The id and game type are captured along with the guard, so the answer is credited to the
    // tournament it was sent for. If the player registers for A and opens B before the answer, A
    // is recorded and B's buttons do not change.
    QPointer<DetailsTournament> self(this);
    const GameType kind = shell_.gameType;
    const QString tournamentId = TournamentDetailsId;
    net::PacketHandler handler = [self, registering, kind, tournamentId](const net::Json &args) {
        if (!self)
            return;
        // Comes before any decoding so that the loader goes away on every outcome, failures
        // included.
        self->shell_.HideLoader();
        // Only status and message are decoded in this first reading, so an unexpected `result`
        // cannot turn a valid answer into an undecodable one.
        const net::Answer<RegistrationAnswer> answer = net::ReadAnswer<RegistrationAnswer>(args);
        if (answer.outcome == net::AnswerOutcome::Undecodable) {
            qCWarning(lcTournamentDetails) << "registration answer could not be decoded:" << answer.error;
            self->shell_.DisplayMessagePanel(net::SomethingWentWrong);
            return;
        }
        // The server's own message is shown for success and refusal alike; only a success goes on
        // to change any state.
        self->shell_.DisplayMessagePanel(answer.envelope.message);
        if (answer.outcome != net::AnswerOutcome::Success)
            return;
        // A server that answers with the tournament's information says how it stands now.
        const auto withInfo = net::ReadAnswer<PokerEventResponse<getTournamentInfoData>>(args);
        // The second reading counts only if it decodes as a success and names the same tournament;
        // an answer without usable information falls back to shownInfo_.
        const bool fresh = withInfo.outcome == net::AnswerOutcome::Success && withInfo.envelope.result.id == tournamentId;
        // The fallback may belong to another tournament or be empty after hiding. noteRegistration
        // compares its id and then ignores it, so the entry is still made, just without these
        // details.
        self->lobby_.myTournaments()->noteRegistration(kind, tournamentId, registering,
                                                       fresh ? &withInfo.envelope.result : &self->shownInfo_);
        self->lobby_.RefreshChips();
        if (self->TournamentDetailsId == tournamentId)
            self->showRegistered(registering);
    };
    net::SocketGamemanager &gm = *shell_.SocketGameManager;
    // The request differs by game type as well as by direction, which gives four calls sharing one
    // handler; a cash type sends nothing, so the handler does not run.
    switch (shell_.gameType) {
    case GameType::Touranment:
        registering ? gm.getRegisterTournament(TournamentDetailsId, handler)
                    : gm.getUnRegisterTournament(TournamentDetailsId, handler);
        break;
    case GameType::sng:
        registering ? gm.getRegisterSngTournament(TournamentDetailsId, handler)
                    : gm.getUnRegisterSngTournament(TournamentDetailsId, handler);
        break;
    case GameType::cash:
        qCDebug(lcTournamentDetails) << "no registration request for a cash game type";
        break;
    }
}

void DetailsTournament::BackToLobbyButtonTap()
{
    // The screen does not hide itself; leaving is left to the lobby.
    lobby_.BackToLobbyButtonTap();
}
