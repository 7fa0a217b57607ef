// The back key: one press closes the topmost thing the player sees.

#include "UIManager.h"

#include "HomePanel.h"
#include "Loader.h"
#include "UtilityMessagePanel.h"
#include "account/LoginPanel.h"
#include "account/LoginRegisterPanel.h"
#include "account/store/ChipStorePanel.h"
#include "lobby/LobbyPanel.h"
#include "shell/format/MyExtension.h"
#include "shell/platform/Device.h"
#include "shell/platform/StoreDialog.h"
#include "shell/sound/SettingsPanel.h"
#include "table/history/FullGameHistoryPanel.h"
#include "table/history/GameHandHistoryPanel.h"
#include "table/panels/BuyinPanel.h"
#include "table/screen/GamePanel.h"

namespace {
const std::string kQuitSequence = "quit";

bool shown(const ui::Node *node)
{
    return node && node->activeInHierarchy();
}
} // namespace

void UIManager::BackKeyPressed()
{
    // Once the quit is on its way another press changes nothing, even after
    // something else hid the loader; the loader itself swallows the key.
    if (shown(loader_) || main_->IsSequenceRunning(kQuitSequence))
        return;
    if (closeTopMessagePanel())
        return;
    if (shown(homePanel_))
        return; // the server-address entry has only its submit button
    // The store's own dialog is answered "Cancel"; then the store closes.
    if (StoreDialog *dialog = storeDialog(); shown(dialog)) {
        dialog->btnCancel()->click();
        return;
    }
    if (shown(chipStorePanel_)) {
        chipStorePanel_->OnCloseButtonClicked();
        return;
    }
    // The hand history over the lobby or the table: its detail, then the list.
    if (shown(gameHandHistoryPanel_)) {
        if (shown(gameHandHistoryPanel_->fullGameHistoryPanel()))
            gameHandHistoryPanel_->fullGameHistoryPanel()->ClosePanel();
        else
            gameHandHistoryPanel_->OnHistoryBackButtonTap();
        return;
    }
    if (shown(settingsPanel_)) {
        settingsPanel_->btnClose()->click(); // the screen that opened it resumes
        return;
    }
    if (shown(GameScreeen)) {
        BuyinPanel *buyIn = GameScreeen->BuyInAmountPanel();
        if (shown(buyIn))
            buyIn->btnClose()->click();
        else if (shown(GameScreeen->fullGameHistoryPanel()))
            GameScreeen->fullGameHistoryPanel()->ClosePanel(); // the previous hand
        else if (shown(GameScreeen->chatPanel()))
            GameScreeen->chatPanel()->SetActive(false);
        else
            GameScreeen->LobbyButtonTap();
        return;
    }
    if (shown(LobbyScreeen)) {
        LobbyScreeen->CloseTopmost();
        return;
    }
    if (!shown(loginRegisterScreen_))
        return;
    const LoginPanel *login = loginRegisterScreen_->LoginScreen();
    if (!shown(login)) {
        // Registration and recovery: back to the login screen, as their own
        // back buttons do.
        loginRegisterScreen_->OnCommonCancelButtonTap();
        return;
    }
    DisplayLoader(QString());
    main_->StartSequence(quitLater(), kQuitSequence);
}

bool UIManager::closeTopMessagePanel()
{
    // The two message panels stack by their order among main's children.
    UtilityMessagePanel *top = nullptr;
    for (UtilityMessagePanel *panel : {messagePanel_, messagePanelInfo_})
        if (shown(panel) && (!top || panel->siblingIndex() > top->siblingIndex()))
            top = panel;
    if (!top)
        return false;
    // A lone "OK" is the panel's acknowledgement and runs its action (which
    // may be the way back, as after the watchdog); a question is closed
    // unanswered, whatever its buttons would do.
    if (top->btnOK()->activeSelf() && !top->btnAffirmativeAction()->activeSelf())
        top->btnOK()->click();
    else
        MyExtension::Close(top);
    return true;
}

timing::Sequence UIManager::quitLater()
{
    co_await timing::Seconds(kBackKeyQuitSeconds);
    if (services_.device)
        services_.device->quit();
}
