/*
 * Asks for a table password and, once the server accepts it, has a lobby row enter the table.
 * OpenTablePasswordPopup stores the row and its room id; Unlock sends that id with the typed text,
 * and onAnswer acts on the decoded reply. The row is held weakly because a list refresh can
 * destroy it during the wait, while the room id survives as a copy and serves to look for a
 * replacement row.
 */
#include "PrivateTablePasswordPopup.h"

#include "LobbyPanel.h"
#include "TableData.h"
#include "UIManager.h"
#include "net/Answer.h"
#include "net/PokerEventResponse.h"
#include "net/SocketGamemanager.h"
#include "shell/format/MyExtension.h"

PrivateTablePasswordPopup::PrivateTablePasswordPopup(UIManager &shell, LobbyPanel *lobby, ui::Node *parent)
    : ui::Node(QStringLiteral("PrivateTablePasswordPopup"), parent, false),
      shell_(shell),
      lobby_(lobby),
      txtTitle_(new ui::Text(QStringLiteral("txtTitle"), this)),
      inptPassword_(new ui::InputField(QStringLiteral("inptPassword"), this)),
      btnUnlock_(new ui::Button(QStringLiteral("btnUnlock"), this)),
      btnCancel_(new ui::Button(QStringLiteral("btnCancel"), this))
{
    inptPassword_->setPassword(true);
    inptPassword_->setPlaceholder(QStringLiteral("Password"));
    btnUnlock_->setCaption(QStringLiteral("Unlock"));
    btnCancel_->setCaption(QStringLiteral("Cancel"));
    // Bound once, here.
    btnUnlock_->onClick.AddListener([this] { OnUnlockButtonTap(); });
    btnCancel_->onClick.AddListener([this] { OnCloseButtonTap(); });
}

void PrivateTablePasswordPopup::OpenTablePasswordPopup(TableData *row)
{
    tableData_ = row;
    // A null row leaves the id empty, which OnUnlockButtonTap answers with the table-not-found
    // message once a password has been typed.
    roomId_ = row ? row->data().roomId : QString();
    const QString name = row ? row->data().roomName : QString();
    txtTitle_->setText(QStringLiteral("Enter password to access \"") + name + QStringLiteral("\" table"));
    inptPassword_->setText(QString());
    MyExtension::Open(this);
}

void PrivateTablePasswordPopup::OnShown()
{
    inptPassword_->setText(QString());
}

void PrivateTablePasswordPopup::OnHidden()
{
    // The typed password is not kept once the prompt is gone.
    inptPassword_->setText(QString());
}

void PrivateTablePasswordPopup::OnUnlockButtonTap()
{
    // Checked before anything is sent, so an empty field costs no request and the prompt stays
    // open.
    if (inptPassword_->text().isEmpty()) {
        shell_.DisplayMessagePanel(IncorrectPasswordText);
        return;
    }
    // The room the prompt was opened for, even when a refresh has destroyed
    // its row since.
    const QString roomId = roomId_;
    if (roomId.isEmpty()) {
        OnCloseButtonTap();
        shell_.DisplayMessagePanel(TableNotFoundText);
        return;
    }
    // The loader stays up while the request runs; the undecodable branch and onAnswer each take it
    // down.
    shell_.DisplayLoader(QString());
    QPointer<PrivateTablePasswordPopup> self(this);
    shell_.SocketGameManager->PrivateRoomLogin(roomId, inptPassword_->text(), [self, roomId](const net::Json &args) {
        if (!self)
            return;
        const auto answer = net::ReadAnswer<PokerEventResponse<>>(args);
        if (answer.outcome == net::AnswerOutcome::Undecodable) {
            self->shell_.HideLoader();
            self->shell_.DisplayMessagePanel(net::SomethingWentWrong);
            return;
        }
        self->onAnswer(roomId, answer.outcome == net::AnswerOutcome::Success, answer.envelope.message);
    });
}

void PrivateTablePasswordPopup::onAnswer(const QString &roomId, bool success, const QString &message)
{
    shell_.HideLoader();
    // A refusal returns before the close below, so the prompt stays open for another try.
    if (!success) {
        shell_.DisplayMessagePanel(message);
        return;
    }
    // The row asked for the prompt; a refresh may have rebuilt the list since,
    // so a row of the same room that is still listed serves as well.
    TableData *row = tableData_ && tableData_->activeInHierarchy() ? tableData_.data() : nullptr;
    // Reached with no row when the stored one is destroyed or no longer active; the lookup then
    // goes by room id.
    if (!row && lobby_)
        row = lobby_->ShownCashRow(roomId);
    if (row)
        row->OnViewGameTap();
    else
        shell_.DisplayMessagePanel(TableNotFoundText);
    // Runs whether or not a row was found, so an accepted password ends the prompt either way.
    OnCloseButtonTap();
}

void PrivateTablePasswordPopup::OnCloseButtonTap()
{
    MyExtension::Close(this);
}
