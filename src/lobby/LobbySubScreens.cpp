// The lobby's sub-screens: the account, news, settings, my tournaments,
// cashier and tournament details opened over the lists, one at a time, and
// the way back from them.

#include "LobbyPanel.h"

#include "LobbyLog.h"
#include "UIManager.h"
#include "table/history/GameHandHistoryPanel.h"
#include "table/multi/TableManager.h"
#include "cashier/AddCashpanel.h"
#include "cashier/withdrawcashPanel.h"
#include "profile/MyAccountPanel.h"
#include "profile/ProfileScreenPanel.h"
#include "shell/format/MyExtension.h"
#include "shell/sound/SettingsPanel.h"
#include "shell/vocab/Constants.h"

// Also hides the lists and the clock, shows the home button and stops the refresh sequences. It
// does not bring the lists back: a caller either opens another screen next or, like HomeButtonTap,
// shows them again itself.
void LobbyPanel::CloseAllSubScreens()
{
    showSubScreenButtons();
    listArea_->SetActive(false);
    txtClock_->SetActive(false);
    btnHome_->SetActive(true);
    MyExtension::Close(myaccountPanel_);
    MyExtension::Close(newsPanel_);
    MyExtension::Close(shell_.settingsPanel());
    MyExtension::Close(myTournaryPanel_);
    MyExtension::Close(detailsTournament_);
    MyExtension::Close(withdrawPanel_);
    MyExtension::Close(depositPanel_);
    MyExtension::Close(passwordPopup_);
    stopRefreshSequences();
}

// Closing comes first because the requested screen is among those closed; the other way round it
// would be shut again at once. A null `screen` is not raised, but the title still changes.
void LobbyPanel::openSubScreen(ui::Node *screen, const QString &title)
{
    CloseAllSubScreens();
    MyExtension::Open(screen);
    if (screen)
        screen->SetAsLastSibling();
    txtTitle_->setText(title);
}

// The lists and the clock are shown after CloseAllSubScreens, which hides them. The refresh is
// then restarted and the list requested straight away.
void LobbyPanel::HomeButtonTap()
{
    txtTitle_->setText(QString());
    CloseAllSubScreens();
    listArea_->SetActive(true);
    txtClock_->SetActive(true);
    btnHome_->SetActive(false);
    startRefreshTable();
    CallTableListAPI();
}

void LobbyPanel::MyaccountPanelButtonTap()
{
    openSubScreen(myaccountPanel_, QStringLiteral("My Account"));
}

void LobbyPanel::PanelNewsButtonTap()
{
    openSubScreen(newsPanel_, QStringLiteral("News"));
}

void LobbyPanel::PanelSettingsButtonTap()
{
    openSubScreen(shell_.settingsPanel(), QStringLiteral("My Settings"));
}

void LobbyPanel::PanelMyTournaryButtonTap()
{
    openSubScreen(myTournaryPanel_, QStringLiteral("My Tourneys"));
}

// Opens over whatever is showing: unlike openSubScreen it closes nothing, keeps the title and
// leaves the refresh running.
void LobbyPanel::OnDepositButtonTap()
{
    MyExtension::Open(depositPanel_);
}

void LobbyPanel::OnWitdrawButtonTap()
{
    MyExtension::Open(withdrawPanel_);
}

void LobbyPanel::OpenTournamentDetails(const QString &tournamentId)
{
    CloseAllSubScreens(); // the lobby stops polling while the details are open
    detailsTournament_->SetAsLastSibling();
    detailsTournament_->GetDetailsTournamentButtonTap(tournamentId);
}

// Cash games are ignored. For the others the kind is stored in the shell before the details are
// requested.
void LobbyPanel::OpenTournamentDetails(GameType kind, const QString &tournamentId)
{
    if (kind == GameType::cash)
        return;
    shell_.gameType = kind;
    OpenTournamentDetails(tournamentId);
}

// Only the details need closing, since opening them closed the other sub-screens. Both refreshes
// start again, and both lists are requested at once.
void LobbyPanel::BackToLobbyButtonTap()
{
    MyExtension::Close(detailsTournament_);
    listArea_->SetActive(true);
    txtClock_->SetActive(true);
    btnHome_->SetActive(false);
    startRefreshTable();
    startRefreshRunning();
    GetCheckRunningGameCall();
    CallTableListAPI();
}

// Closes one layer per call, popups before the screens beneath them, and returns false when none
// of the checked ones was open.
bool LobbyPanel::CloseTopmost()
{
    if (passwordPopup_->activeInHierarchy()) {
        passwordPopup_->OnCloseButtonTap();
        return true;
    }
    if (tournamentListPopup_->activeInHierarchy()) {
        TournamentPopupCall(false);
        return true;
    }
    if (detailsTournament_->activeInHierarchy()) {
        BackToLobbyButtonTap();
        return true;
    }
    // The list type is spelled out because the panels are pointers to different classes, from
    // which no common type can be deduced.
    for (ui::Node *screen : std::initializer_list<ui::Node *>{myaccountPanel_, newsPanel_, myTournaryPanel_,
                                                              depositPanel_, withdrawPanel_})
        if (screen->activeInHierarchy()) {
            HomeButtonTap();
            return true;
        }
    return false;
}
