/*
 * Runs the screen between login and lobby. A game button stores its tab in the lobby panel and
 * starts a timed sequence that swaps this screen for the lobby; the logout button asks for
 * confirmation before its own sequence wipes the login and resets the shell. Both sequences are
 * coroutines that show the loader and then wait, and the name and chips shown come from the
 * shell's saved login.
 */
#include "GameSelectionPanel.h"

#include "LobbyFilters.h"
#include "LobbyLog.h"
#include "LobbyPanel.h"
#include "UIManager.h"
#include "net/Lobby.h"
#include "shell/format/MyExtension.h"
#include "shell/persistence/SaveLoad.h"

GameSelectionPanel::GameSelectionPanel(UIManager &shell, ui::Node *parent)
    : ui::Node(QStringLiteral("GameSelectionScreen"), parent, false),
      shell_(shell),
      txtUsername_(new ui::Text(QStringLiteral("txtUsername"), this)),
      txtChips_(new ui::Text(QStringLiteral("txtChips"), this)),
      profilePic_(new ui::Image(QStringLiteral("profilePic"), this)),
      btnCashGame_(new ui::Button(QStringLiteral("btnCashGame"), this)),
      btnTournaments_(new ui::Button(QStringLiteral("btnTournaments"), this)),
      btnSitNGo_(new ui::Button(QStringLiteral("btnSitNGo"), this)),
      btnLogOut_(new ui::Button(QStringLiteral("btnLogOut"), this))
{
    btnCashGame_->setCaption(QStringLiteral("Cash Games"));
    btnTournaments_->setCaption(QStringLiteral("Tournaments"));
    btnSitNGo_->setCaption(QStringLiteral("Sit & Go"));
    btnLogOut_->setCaption(QStringLiteral("Logout"));
    btnCashGame_->onClick.AddListener([this] { OnGameSeleectButtonTap(LobbyFilters::CashTab); });
    btnTournaments_->onClick.AddListener([this] { OnGameSeleectButtonTap(LobbyFilters::TournamentTab); });
    btnSitNGo_->onClick.AddListener([this] { OnGameSeleectButtonTap(LobbyFilters::SitNGoTab); });
    btnLogOut_->onClick.AddListener([this] { LogOutButtonTap(); });
    // The picture is set here and then registered with the shell, while name and chips are filled
    // in by OnShown.
    profilePic_->setSprite(shell_.assetOfGame.profileAvatarList.Shown(shell_.ProfilePic()));
    shell_.RegisterProfileImage(profilePic_);
}

void GameSelectionPanel::OnShown()
{
    shell_.HideLoader();
    txtUsername_->setText(shell_.assetOfGame.SavedLoginData.Username);
    Chips(shell_.assetOfGame.SavedLoginData.chips);
}

void GameSelectionPanel::Chips(double chips)
{
    txtChips_->setText(MyExtension::ConvertToCommaSeparatedValue(chips));
}

void GameSelectionPanel::OnGameSeleectButtonTap(int ID)
{
    // The tab is stored before the sequence starts, since the lobby opens only after its wait of
    // 1.1 seconds. Without a lobby panel nothing is stored.
    if (shell_.LobbyScreeen)
        shell_.LobbyScreeen->SelectedGames = ID;
    StartSequence(NextScreen(NextScreenSeconds), "NextScreen");
}

timing::Sequence GameSelectionPanel::NextScreen(double seconds)
{
    shell_.DisplayLoader(QString());
    co_await timing::Seconds(seconds);
    MyExtension::Close(this);
    MyExtension::Open(shell_.LobbyScreeen);
}

void GameSelectionPanel::LogOutButtonTap()
{
    shell_.DisplayConfirmationPanel(LogoutQuestion, [this] {
        StartSequence(PreviousScreen(LogoutSeconds), "PreviousScreen");
    });
}

timing::Sequence GameSelectionPanel::PreviousScreen(double seconds)
{
    // Forget the remembered login, in memory and in the saved file.
    LoginSaved &login = shell_.assetOfGame.SavedLoginData;
    // login refers to the shell's own record, so these clears take effect in memory at once.
    // SaveGame must come after them, or it would write the old credentials back.
    login.Username.clear();
    login.password.clear();
    login.PlayerId.clear();
    login.isRememberMe = false;
    if (SaveLoad *file = shell_.saveLoad())
        file->SaveGame(login);
    shell_.ClearSession();
    shell_.isLogOut = true;
    shell_.DisplayLoader(QString());
    shell_.lobby->LogOutConnection();
    co_await timing::Seconds(seconds);
    // Reset runs only once the wait after LogOutConnection is over, 2 seconds when started from
    // LogOutButtonTap.
    shell_.Reset();
}
