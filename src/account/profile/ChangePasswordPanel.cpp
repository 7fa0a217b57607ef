/*
 * Lets the player change the password and keeps the saved login in step with it. A tap on the
 * update button validates the three fields, sends them and waits behind the loader.
 * ShowChangeAnswer then reports the server's verdict, and only a success updates the session,
 * saves it and closes the panel. After a failure the panel stays open with its fields as typed.
 */
#include "ChangePasswordPanel.h"

#include <QPointer>

#include "AccountLog.h"
#include "ChangeAnswer.h"
#include "ProfileTexts.h"
#include "UIManager.h"
#include "net/Answer.h"
#include "net/PokerEventResponse.h"
#include "net/SocketGamemanager.h"
#include "shell/format/MyExtension.h"
#include "shell/persistence/SaveLoad.h"

ChangePasswordPanel::ChangePasswordPanel(UIManager &shell, ui::Node *parent)
    : ui::Node(QStringLiteral("Panelchangepassword"), parent, false),
      shell_(shell),
      CurrentPassword_(new ui::InputField(QStringLiteral("CurrentPassword"), this)),
      NewPassword_(new ui::InputField(QStringLiteral("NewPassword"), this)),
      ConfirmPassword_(new ui::InputField(QStringLiteral("ConfirmPassword"), this)),
      txtMessage_(new ui::Text(QStringLiteral("txtMessage"), this)),
      btnUpdate_(new ui::Button(QStringLiteral("btnUpdate"), this)),
      btnClose_(new ui::Button(QStringLiteral("btnClose"), this))
{
    CurrentPassword_->setPlaceholder(QStringLiteral("Current password"));
    NewPassword_->setPlaceholder(QStringLiteral("New password"));
    ConfirmPassword_->setPlaceholder(QStringLiteral("Confirm password"));
    for (ui::InputField *field : {CurrentPassword_, NewPassword_, ConfirmPassword_})
        field->setPassword(true);
    btnUpdate_->setCaption(QStringLiteral("UPDATE"));
    btnClose_->setCaption(QStringLiteral("Close"));
    btnUpdate_->onClick.AddListener([this] { UpdatePasswordBtnTap(); });
    btnClose_->onClick.AddListener([this] { ClosePanelBtnTap(false); });
}

void ChangePasswordPanel::OnShown()
{
    // Opening the panel again starts it empty, so neither typed passwords nor an old message carry
    // over.
    CurrentPassword_->setText(QString());
    NewPassword_->setText(QString());
    ConfirmPassword_->setText(QString());
    txtMessage_->setText(QString());
}

void ChangePasswordPanel::ClosePanelBtnTap(bool isOpen)
{
    SetActive(isOpen);
}

// Returns the first problem found, or an empty string when the change may be sent. Empty fields
// are tested before lengths: a one-letter new password with no confirmation reports the missing
// confirmation, not the short password.
QString ChangePasswordPanel::validationMessage() const
{
    using namespace ProfileTexts;
    if (CurrentPassword_->text().isEmpty())
        return PasswordEmpty;
    if (NewPassword_->text().isEmpty())
        return NewPasswordEmpty;
    if (ConfirmPassword_->text().isEmpty())
        return ConfirmPasswordEmpty;
    // A length equal to the minimum passes. The current password is tested only for being empty,
    // so an old one of any length can still be replaced.
    if (NewPassword_->text().size() < MinimumPasswordLength || ConfirmPassword_->text().size() < MinimumPasswordLength)
        return PasswordTooShort;
    return {};
}

void ChangePasswordPanel::UpdatePasswordBtnTap()
{
    const QString problem = validationMessage();
    // Set even when there is no problem, which removes the message of an earlier attempt.
    txtMessage_->setText(problem);
    if (!problem.isEmpty())
        return;
    // Copied now because the field can be edited, or emptied by a new showing, before the answer
    // comes. What gets saved must be what was sent.
    const QString confirmation = ConfirmPassword_->text();
    QPointer<ChangePasswordPanel> self(this);
    shell_.DisplayLoader(QString());
    // The order is new, confirmation, current, which differs from the order of the fields on
    // screen.
    shell_.SocketGameManager->GetplayerChangePassword(NewPassword_->text(), confirmation, CurrentPassword_->text(),
                                                      [self, confirmation](const net::Json &args) {
                                                          // Only a destroyed panel drops the answer. One that
                                                          // is merely closed still handles it, so a change the
                                                          // server has made is still saved.
                                                          if (self)
                                                              self->onAnswer(args, confirmation);
                                                      });
}

void ChangePasswordPanel::onAnswer(const net::Json &args, const QString &confirmation)
{
    if (!ShowChangeAnswer(shell_, args, "password change"))
        return;
    LoginSaved &saved = shell_.assetOfGame.SavedLoginData;
    // The session takes the new password even when there is no store to write it to.
    saved.password = confirmation;
    if (SaveLoad *file = shell_.saveLoad())
        file->SaveGame(saved); // the password goes to the protected store only
    else
        qCWarning(lcAccount) << "no credential store: the new password is not remembered";
    ClosePanelBtnTap(false);
}
