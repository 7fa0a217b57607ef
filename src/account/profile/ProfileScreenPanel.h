/*
 * Gives QML fixed pointers to the texts, buttons and child panels of the profile, while their
 * contents change behind those pointers. Methods with an isOpen flag drive the child panels, both
 * from the buttons and from OnShown. Server data enters through applyProfile and a new name
 * through renamed, and both write to the same text nodes as the public setters.
 */
#pragma once

#include <QtQml/qqmlregistration.h>

#include "lobby/Profile.h"
#include "net/SocketLink.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Node.h"
#include "ui/Text.h"

// Pointers need only these declarations here; the Q_MOC_INCLUDE lines supply the full types to the
// code moc generates for the properties.
class ChangePasswordPanel;
class ChangeUsernamePanel;
class SelectedAvatarPnel;
class TransferChipsPanel;
class UIManager;

// The profile tab of the account screen: the avatar, user name, e-mail and
// balance as the server reports them, and the four small panels it opens.
class ProfileScreenPanel : public ui::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by MyAccountPanel")
    Q_MOC_INCLUDE("ChangePasswordPanel.h")
    Q_MOC_INCLUDE("ChangeUsernamePanel.h")
    Q_MOC_INCLUDE("SelectedAvatarPnel.h")
    Q_MOC_INCLUDE("TransferChipsPanel.h")
    Q_PROPERTY(ui::Image *PlayerProfile READ PlayerProfile CONSTANT)
    Q_PROPERTY(ui::Text *txtUsername READ txtUsername CONSTANT)
    Q_PROPERTY(ui::Text *txtEmail READ txtEmail CONSTANT)
    Q_PROPERTY(ui::Text *txtCoins READ txtCoins CONSTANT)
    Q_PROPERTY(ui::Button *btnAddChipsIAP READ btnAddChipsIAP CONSTANT)
    Q_PROPERTY(ui::Button *btnTransferChips READ btnTransferChips CONSTANT)
    Q_PROPERTY(ui::Button *btnChangeAvatar READ btnChangeAvatar CONSTANT)
    Q_PROPERTY(ui::Button *btnChangePassword READ btnChangePassword CONSTANT)
    Q_PROPERTY(ui::Button *btnChangeUsername READ btnChangeUsername CONSTANT)
    Q_PROPERTY(SelectedAvatarPnel *ProfileAvatar READ ProfileAvatar CONSTANT)
    Q_PROPERTY(ChangePasswordPanel *Panelchangepassword READ Panelchangepassword CONSTANT)
    Q_PROPERTY(ChangeUsernamePanel *panelChangeUsername READ panelChangeUsername CONSTANT)
    Q_PROPERTY(TransferChipsPanel *transferChipsPanel READ transferChipsPanel CONSTANT)

public:
    // The chip store is offered only outside a web browser.
#ifdef Q_OS_WASM
    static constexpr bool RunsInBrowser = true;
#else
    // Being constexpr, it can be used in a plain condition in OnShown, with no further #ifdef
    // there.
    static constexpr bool RunsInBrowser = false;
#endif

    // The shell is kept as a reference, so it must outlive the panel.
    ProfileScreenPanel(UIManager &shell, ui::Node *parent);

    // For this and the next three, true opens the child panel and false closes it.
    Q_INVOKABLE void ChangeAvatarBtnTap(bool isOpen);
    Q_INVOKABLE void ChangePasswordBtnTap(bool isOpen);
    Q_INVOKABLE void ChangeUsernameBtnTap(bool isOpen);
    Q_INVOKABLE void TransferChips(bool isOpen);
    // Takes no flag because it hands over to the shell and opens no child of this panel.
    Q_INVOKABLE void AddChipsBtnTap();

    // Writers: "Balance : " and the grouped two-decimal chips; the user name.
    void Chips(double chips);
    // Both setters change only the label; the saved balance is updated in applyProfile.
    void Username(const QString &name);
    // Static, so the balance format is available without a panel.
    static QString BalanceText(double chips);

    ui::Image *PlayerProfile() const { return PlayerProfile_; }
    ui::Text *txtUsername() const { return txtUsername_; }
    ui::Text *txtEmail() const { return txtEmail_; }
    ui::Text *txtCoins() const { return txtCoins_; }
    ui::Button *btnAddChipsIAP() const { return btnAddChipsIAP_; }
    ui::Button *btnTransferChips() const { return btnTransferChips_; }
    ui::Button *btnChangeAvatar() const { return btnChangeAvatar_; }
    ui::Button *btnChangePassword() const { return btnChangePassword_; }
    ui::Button *btnChangeUsername() const { return btnChangeUsername_; }
    SelectedAvatarPnel *ProfileAvatar() const { return ProfileAvatar_; }
    ChangePasswordPanel *Panelchangepassword() const { return Panelchangepassword_; }
    ChangeUsernamePanel *panelChangeUsername() const { return panelChangeUsername_; }
    TransferChipsPanel *transferChipsPanel() const { return transferChipsPanel_; }

protected:
    void OnShown() override;

private:
    // Replaces what OnShown wrote from the saved login, adds the e-mail and saves the new balance.
    void applyProfile(const Profile &profile);
    void renamed(const QString &name);

    // Members are initialised in the order declared here, whatever the initialiser list says, so
    // this is also the order in which the child nodes are created.
    UIManager &shell_;
    ui::Image *PlayerProfile_;
    ui::Text *txtUsername_;
    ui::Text *txtEmail_;
    ui::Text *txtCoins_;
    ui::Button *btnAddChipsIAP_;
    ui::Button *btnTransferChips_;
    ui::Button *btnChangeAvatar_;
    ui::Button *btnChangePassword_;
    ui::Button *btnChangeUsername_;
    SelectedAvatarPnel *ProfileAvatar_;
    ChangePasswordPanel *Panelchangepassword_;
    ChangeUsernamePanel *panelChangeUsername_;
    TransferChipsPanel *transferChipsPanel_;
};
