/*
 * Reacts to its panel being shown or hidden by choosing the orientation from the login screen's
 * state and scheduling a safe-area refresh.
 */
#include "RotateScreen.h"

#include "UIManager.h"
#include "account/LoginRegisterPanel.h"

RotateScreen::RotateScreen(ui::Node *panel, UIManager *shell)
    : QObject(panel), panel_(panel), shell_(shell)
{
    connect(panel, &ui::Node::shownChanged, this, &RotateScreen::apply);
}

void RotateScreen::apply()
{
    // Null while the shell is still constructing its login panel.
    const ui::Node *login = shell_->LoginRegisterScreen();
    shell_->SetScreenOrientation(login && login->activeInHierarchy() ? UIManager::Portrait
                                                                       : UIManager::LandscapeLeft);
    shell_->ScheduleSafeAreaRefresh();
}
