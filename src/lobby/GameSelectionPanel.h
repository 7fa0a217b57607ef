#pragma once

#include <QtQml/qqmlregistration.h>

#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Node.h"
#include "ui/Text.h"

class UIManager;

// The screen after login: the player's name and chips and the three game
// families (cash tables, scheduled tournaments, sit-and-go), each opening
// the lobby on its tab; and the logout that forgets the remembered login.
class GameSelectionPanel : public ui::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by UIManager")
    Q_PROPERTY(ui::Text *txtUsername READ txtUsername CONSTANT)
    Q_PROPERTY(ui::Text *txtChips READ txtChips CONSTANT)
    Q_PROPERTY(ui::Image *profilePic READ profilePic CONSTANT)
    Q_PROPERTY(ui::Button *btnCashGame READ btnCashGame CONSTANT)
    Q_PROPERTY(ui::Button *btnTournaments READ btnTournaments CONSTANT)
    Q_PROPERTY(ui::Button *btnSitNGo READ btnSitNGo CONSTANT)
    Q_PROPERTY(ui::Button *btnLogOut READ btnLogOut CONSTANT)

public:
    static constexpr double NextScreenSeconds = 1.1;
    static constexpr double LogoutSeconds = 2.0;
    static inline const QString LogoutQuestion = QStringLiteral("Are you sure you want to Logout? ");

    GameSelectionPanel(UIManager &shell, ui::Node *parent);

    // ID is the lobby tab: 0 cash tables, 1 scheduled tournaments, 2 sit-and-go.
    Q_INVOKABLE void OnGameSeleectButtonTap(int ID);
    Q_INVOKABLE void LogOutButtonTap();
    void Chips(double chips);

    ui::Text *txtUsername() const { return txtUsername_; }
    ui::Text *txtChips() const { return txtChips_; }
    ui::Image *profilePic() const { return profilePic_; }
    ui::Button *btnCashGame() const { return btnCashGame_; }
    ui::Button *btnTournaments() const { return btnTournaments_; }
    ui::Button *btnSitNGo() const { return btnSitNGo_; }
    ui::Button *btnLogOut() const { return btnLogOut_; }

protected:
    void OnShown() override;

private:
    timing::Sequence NextScreen(double seconds);
    timing::Sequence PreviousScreen(double seconds);

    UIManager &shell_;
    ui::Text *txtUsername_;
    ui::Text *txtChips_;
    ui::Image *profilePic_;
    ui::Button *btnCashGame_;
    ui::Button *btnTournaments_;
    ui::Button *btnSitNGo_;
    ui::Button *btnLogOut_;
};
