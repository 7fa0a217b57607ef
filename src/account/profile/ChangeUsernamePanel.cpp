/*
 * Lets the player change the user name and spreads a confirmed name through the app. An empty or
 * unchanged name is settled here without a request; others go to the server behind the loader. On
 * success onAnswer updates the session, tells the owner through renamed_, saves the login and
 * closes the panel, while a failure leaves it open.
 */
#include "ChangeUsernamePanel.h"

#include <QPointer>

#include "AccountLog.h"
#include "ChangeAnswer.h"
#include "ProfileTexts.h"
#include "UIManager.h"
#include "net/Answer.h"
#include "net/PokerEventResponse.h"
#include "net/SocketGamemanager.h"
#include "shell/persistence/SaveLoad.h"

ChangeUsernamePanel::ChangeUsernamePanel(UIManager &shell, ui::Node *parent,
                                         std::function<void(const QString &)> renamed)
    : ui::Node(QStringLiteral("panelChangeUsername"), parent, false),
      shell_(shell),
      renamed_(std::move(renamed)),
      inputNewUsername_(new ui::InputField(QStringLiteral("inputNewUsername"), this)),
      txtMessage_(new ui::Text(QStringLiteral("txtMessage"), this)),
      btnUpdate_(new ui::Button(QStringLiteral("btnUpdate"), this)),
      btnClose_(new ui::Button(QStringLiteral("btnClose"), this))
{
    inputNewUsername_->setPlaceholder(QStringLiteral("New user name"));
    btnUpdate_->setCaption(QStringLiteral("UPDATE"));
    btnClose_->setCaption(QStringLiteral("Close"));
    btnUpdate_->onClick.AddListener([this] { UpdateUsernameBtnTap(); });
    btnClose_->onClick.AddListener([this] { ClosePanelBtnTap(false); });
}

void ChangeUsernamePanel::OnShown()
{
    inputNewUsername_->setText(QString());
    txtMessage_->setText(QString());
}

void ChangeUsernamePanel::ClosePanelBtnTap(bool isOpen)
{
    SetActive(isOpen);
}

void ChangeUsernamePanel::UpdateUsernameBtnTap()
{
    const QString name = inputNewUsername_->text();
    // Only a wholly empty name is stopped here; the text is sent exactly as typed.
    if (name.isEmpty()) {
        txtMessage_->setText(ProfileTexts::UsernameEmpty);
        return;
    }
    txtMessage_->setText(QString());
    // The comparison is case-sensitive, so changing demo to Demo still goes to the server.
    if (name == shell_.assetOfGame.SavedLoginData.Username) {
        ClosePanelBtnTap(false); // nothing to change
        return;
    }
    QPointer<ChangeUsernamePanel> self(this);
    shell_.DisplayLoader(QString());
    // The name travels with the callback, since the field may hold something else by the time the
    // answer comes.
    shell_.SocketGameManager->ChangeUsername(name, [self, name](const net::Json &args) {
        if (self)
            self->onAnswer(args, name);
    });
}

void ChangeUsernamePanel::onAnswer(const net::Json &args, const QString &name)
{
    if (!ShowChangeAnswer(shell_, args, "user-name change"))
        return;
    LoginSaved &saved = shell_.assetOfGame.SavedLoginData;
    // Set before renamed_ runs, so a listener that reads the session already finds the new name.
    saved.Username = name;
    // The callback may be empty, and calling an empty std::function would throw.
    if (renamed_)
        renamed_(name);
    // Without a store the new name lasts only as long as this session's data.
    if (SaveLoad *file = shell_.saveLoad())
        file->SaveGame(saved);
    ClosePanelBtnTap(false);
}
