/*
 * Switches between the login, registration and forgotten-password screens and leaves for game
 * selection after a login. Showing the container runs OnCommonCancelButtonTap, so it starts on the
 * login screen whichever one was up before. The two delayed moves are coroutines, each started
 * under its own name by a public method.
 */
#include "LoginRegisterPanel.h"

#include "LoginPanel.h"
#include "RegisterPanel.h"
#include "UIManager.h"
#include "forgetPasswordPanel.h"
#include "shell/format/MyExtension.h"
#include "shell/format/Utility.h"

LoginRegisterPanel::LoginRegisterPanel(UIManager &shell, ui::Node *parent)
    : ui::Node(QStringLiteral("LoginRegisterScreen"), parent, false),
      shell_(shell),
      mainBG_(new ui::Image(QStringLiteral("mainBG"), this)),
      Logo_(new ui::Image(QStringLiteral("Logo"), this)),
      LoginScreen_(new LoginPanel(shell, *this)),
      RegisterScreen_(new RegisterPanel(shell, *this)),
      Forgotpassword_(new forgetPasswordPanel(shell, *this)),
      txtAppVersion_(new ui::Text(QStringLiteral("txtAppVersion"), this, false))
{
    Logo_->setSprite(QStringLiteral("logo"));
}

void LoginRegisterPanel::OnShown()
{
    // The version text is set on the first showing only; later showings just make it visible
    // again.
    if (!started_) {
        started_ = true;
        txtAppVersion_->setText(Utility::GetApplicationVersionWithOS());
    }
    txtAppVersion_->SetActive(true);
    mainBG_->setSprite(currentBG_);
    OnCommonCancelButtonTap();
}

void LoginRegisterPanel::OnHidden()
{
    txtAppVersion_->SetActive(false);
}

void LoginRegisterPanel::OnCommonCancelButtonTap()
{
    // The other two screens close before login opens, so this also serves as the way back from
    // either of them.
    MyExtension::Close(RegisterScreen_);
    MyExtension::Close(Forgotpassword_);
    MyExtension::Open(LoginScreen_);
}

void LoginRegisterPanel::MoveToGameSelection()
{
    shell_.DisplayLoader(QString());
    StartSequence(moveToGameSelection(), "MoveToGameSelection");
}

timing::Sequence LoginRegisterPanel::moveToGameSelection()
{
    co_await timing::Seconds(kGameSelectionDelaySeconds);
    // This container closes first, then game selection opens, once the 1.1 seconds under the
    // loader have passed.
    MyExtension::Close(this);
    MyExtension::Open(shell_.GameSelectionScreen);
}

void LoginRegisterPanel::ReopenLoginLater()
{
    StartSequence(reopenLogin(), "ReopenLogin");
}

timing::Sequence LoginRegisterPanel::reopenLogin()
{
    co_await timing::Seconds(kLoginReopenSeconds);
    // Unless the player has moved on to another screen meanwhile.
    if (!RegisterScreen_->activeSelf() && !Forgotpassword_->activeSelf())
        LoginScreen_->ReopenAfterFirstStart();
}
