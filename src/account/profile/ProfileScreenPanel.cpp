/*
 * Fills the profile tab in two steps: each showing first writes the name and balance from the
 * saved login, then requests the profile and overwrites them with the server's answer. The buttons
 * open four child panels, which the next showing closes again. A changed user name comes back
 * through a callback and is passed on to the lobby.
 */
#include "ProfileScreenPanel.h"

#include <QPointer>

#include "ChangePasswordPanel.h"
#include "ChangeUsernamePanel.h"
#include "LobbyPanel.h"
#include "ProfileTexts.h"
#include "ScreenAnswers.h"
#include "SelectedAvatarPnel.h"
#include "TransferChipsPanel.h"
#include "UIManager.h"
#include "net/Answer.h"
#include "net/PokerEventResponse.h"
#include "net/SocketGamemanager.h"
#include "shell/format/MyExtension.h"

ProfileScreenPanel::ProfileScreenPanel(UIManager &shell, ui::Node *parent)
    : ui::Node(QStringLiteral("ProfilePanel"), parent, false),
      shell_(shell),
      PlayerProfile_(new ui::Image(QStringLiteral("PlayerProfile"), this)),
      txtUsername_(new ui::Text(QStringLiteral("txtUsername"), this)),
      txtEmail_(new ui::Text(QStringLiteral("txtEmail"), this)),
      txtCoins_(new ui::Text(QStringLiteral("txtCoins"), this)),
      btnAddChipsIAP_(ui::Button::create(QStringLiteral("btnAddChipsIAP"), QStringLiteral("Add Chips"), this)),
      btnTransferChips_(ui::Button::create(QStringLiteral("btnTransferChips"), QStringLiteral("Transfer Chips"), this)),
      btnChangeAvatar_(ui::Button::create(QStringLiteral("btnChangeAvatar"), QStringLiteral("Change Avatar"), this)),
      btnChangePassword_(
          ui::Button::create(QStringLiteral("btnChangePassword"), QStringLiteral("Change Password"), this)),
      btnChangeUsername_(
          ui::Button::create(QStringLiteral("btnChangeUsername"), QStringLiteral("Change Username"), this)),
      ProfileAvatar_(new SelectedAvatarPnel(shell, this)),
      Panelchangepassword_(new ChangePasswordPanel(shell, this)),
      panelChangeUsername_(new ChangeUsernamePanel(shell, this, [this](const QString &name) { renamed(name); })),
      transferChipsPanel_(new TransferChipsPanel(shell, this))
{
    shell_.RegisterProfileImage(PlayerProfile_);
    // The shell's current picture fills the image until applyProfile puts the server's avatar in
    // its place.
    PlayerProfile_->setSprite(shell_.assetOfGame.profileAvatarList.Shown(shell_.ProfilePic()));
    btnChangeAvatar_->onClick.AddListener([this] { ChangeAvatarBtnTap(true); });
    btnChangePassword_->onClick.AddListener([this] { ChangePasswordBtnTap(true); });
    btnChangeUsername_->onClick.AddListener([this] { ChangeUsernameBtnTap(true); });
    btnTransferChips_->onClick.AddListener([this] { TransferChips(true); });
    btnAddChipsIAP_->onClick.AddListener([this] { AddChipsBtnTap(); });
}

QString ProfileScreenPanel::BalanceText(double chips)
{
    return ProfileTexts::BalancePrefix + MyExtension::ConvertToCommaSeparatedValue(chips);
}

void ProfileScreenPanel::Chips(double chips)
{
    txtCoins_->setText(BalanceText(chips));
}

void ProfileScreenPanel::Username(const QString &name)
{
    txtUsername_->setText(name);
}

void ProfileScreenPanel::OnShown()
{
    // Closes whatever child panel was still open when the tab was last left.
    ChangeAvatarBtnTap(false);
    ChangePasswordBtnTap(false);
    ChangeUsernameBtnTap(false);
    TransferChips(false);
    const LoginSaved &saved = shell_.assetOfGame.SavedLoginData;
    // Saved values stand in until the answer arrives. The e-mail is not set here and keeps its
    // former text until applyProfile runs.
    txtUsername_->setText(saved.Username);
    Chips(saved.chips);
    // The two buttons exclude each other: a cash account gets only the transfer, another account
    // only the chip store. In a browser an account without cash gets neither.
    btnAddChipsIAP_->SetActive(!saved.isCash && !RunsInBrowser);
    btnTransferChips_->SetActive(saved.isCash);
    // The answer arrives later and the panel may be gone by then; QPointer turns null on deletion,
    // where a plain captured `this` would dangle.
    QPointer<ProfileScreenPanel> self(this);
    shell_.DisplayLoader(QString());
    shell_.SocketGameManager->GetProfile(net::OnAnswer<PokerEventResponse<Profile>>(
        MessagesWhileShown(this, shell_, true), [self](const PokerEventResponse<Profile> &answer) {
            if (self)
                self->applyProfile(answer.result);
        }));
}

void ProfileScreenPanel::applyProfile(const Profile &profile)
{
    PlayerProfile_->setSprite(shell_.assetOfGame.profileAvatarList.Shown(profile.avatar));
    txtUsername_->setText(profile.username);
    txtEmail_->setText(profile.email);
    // Stored back so that the next OnShown starts from this balance and not from an older one.
    shell_.assetOfGame.SavedLoginData.chips = profile.chips;
    Chips(profile.chips);
}

// Runs as the callback given to ChangeUsernamePanel in the constructor.
void ProfileScreenPanel::renamed(const QString &name)
{
    Username(name);
    // The lobby screen can be null, so it is tested before the name is passed on.
    if (shell_.LobbyScreeen)
        shell_.LobbyScreeen->Username(name);
}

void ProfileScreenPanel::ChangeAvatarBtnTap(bool isOpen)
{
    ProfileAvatar_->ChangeAvatarBtnTap(isOpen);
}

void ProfileScreenPanel::ChangePasswordBtnTap(bool isOpen)
{
    // Despite its name, the child's method takes the wanted state: true from the button click,
    // false from OnShown. The user name and transfer panels work the same way.
    Panelchangepassword_->ClosePanelBtnTap(isOpen);
}

void ProfileScreenPanel::ChangeUsernameBtnTap(bool isOpen)
{
    panelChangeUsername_->ClosePanelBtnTap(isOpen);
}

void ProfileScreenPanel::TransferChips(bool isOpen)
{
    transferChipsPanel_->ClosePanelBtnTap(isOpen);
}

void ProfileScreenPanel::AddChipsBtnTap()
{
    shell_.InappButtonTap();
}
