/*
 * Lets the player pick an avatar and reports the pick to the server. ProfileImageSet moves the
 * highlight and stores the index, SelectButtonTap sends the highlighted index, and onAnswer hands
 * the picture to the shell and closes the panel on success. After a failure the panel stays open
 * with a message, so the player can try again.
 */
#include "SelectedAvatarPnel.h"

#include <QPointer>

#include "AccountLog.h"
#include "UIManager.h"
#include "net/Answer.h"
#include "net/PokerEventResponse.h"
#include "net/SocketGamemanager.h"

SelectedAvatarPnel::SelectedAvatarPnel(UIManager &shell, ui::Node *parent)
    : ui::Node(QStringLiteral("ProfileAvatar"), parent, false),
      shell_(shell),
      btnSelect_(new ui::Button(QStringLiteral("btnSelect"), this)),
      btnClose_(new ui::Button(QStringLiteral("btnClose"), this))
{
    // The sprite list is counted once, here, and this fixes avatarCount and the valid index range
    // for the panel's whole life.
    const int count = static_cast<int>(shell_.assetOfGame.profileAvatarList.profileAvatarSprite.size());
    for (int i = 0; i < count; ++i)
        SelectedAvatarTabs_.push_back(new ui::Image(QStringLiteral("SelectedAvatarTabs%1").arg(i), this, false));
    btnSelect_->setCaption(QStringLiteral("SELECT"));
    btnClose_->setCaption(QStringLiteral("Close"));
    btnSelect_->onClick.AddListener([this] { SelectButtonTap(); });
    btnClose_->onClick.AddListener([this] { ChangeAvatarBtnTap(false); });
}

ui::Image *SelectedAvatarPnel::SelectedAvatarTabs(int index) const
{
    // With five avatars, 0 to 4 give a highlight, while -1 and 5 give null.
    return index >= 0 && index < avatarCount() ? SelectedAvatarTabs_[static_cast<std::size_t>(index)] : nullptr;
}

QString SelectedAvatarPnel::AvatarSprite(int index) const
{
    return shell_.assetOfGame.profileAvatarList.At(index);
}

void SelectedAvatarPnel::OnShown()
{
    highlight(shell_.assetOfGame.SavedLoginData.SelectedAvatar);
}

void SelectedAvatarPnel::highlight(int index)
{
    // Clearing every tab, not just the former one, ensures that at most one is lit afterwards.
    for (ui::Image *tab : SelectedAvatarTabs_)
        tab->SetActive(false);
    selectedAVatar = index;
    emit selectedAVatarChanged();
    // An index without a tab lights nothing, although selectedAVatar has already taken it.
    if (ui::Image *tab = SelectedAvatarTabs(index))
        tab->SetActive(true);
}

void SelectedAvatarPnel::ProfileImageSet(int index)
{
    if (index < 0 || index >= avatarCount())
        return; // only the avatars on offer can be picked
    shell_.assetOfGame.SavedLoginData.SelectedAvatar = index;
    highlight(index);
}

void SelectedAvatarPnel::ChangeAvatarBtnTap(bool isOpen)
{
    SetActive(isOpen);
}

void SelectedAvatarPnel::SelectButtonTap()
{
    // Guards against an answer that arrives after the panel was deleted.
    QPointer<SelectedAvatarPnel> self(this);
    shell_.DisplayLoader(QString());
    shell_.SocketGameManager->GetplayerProfilePic(selectedAVatar, [self](const net::Json &args) {
        if (self)
            self->onAnswer(args);
    });
}

void SelectedAvatarPnel::onAnswer(const net::Json &args)
{
    // Comes before the outcome is examined, so the loader goes away on failure as well as on
    // success.
    shell_.HideLoader();
    const auto answer = net::ReadAnswer<PokerEventResponse<>>(args);
    // An undecodable answer gets a fixed text and a log entry; other failures below show the
    // message the answer carries.
    if (answer.outcome == net::AnswerOutcome::Undecodable) {
        qCWarning(lcAccount) << "avatar answer could not be decoded:" << answer.error;
        shell_.DisplayMessagePanel(net::SomethingWentWrong);
        return;
    }
    if (answer.outcome != net::AnswerOutcome::Success) {
        shell_.DisplayMessagePanel(answer.envelope.message);
        return;
    }
    shell_.SetProfilePic(shell_.assetOfGame.SavedLoginData.SelectedAvatar);
    ChangeAvatarBtnTap(false);
}
