/*
 * Builds chip store screens from fixed values. Show writes a sample login into the shared state,
 * replaces the login screen with the lobby, opens the store and fills it with three package rows.
 * The dialog sample runs the same steps and then asks a question on top.
 */
#include "StoreSamples.h"

#include "ChipStorePanel.h"
#include "LobbyPanel.h"
#include "UIManager.h"
#include "account/LoginRegisterPanel.h"
#include "shell/format/MyExtension.h"
#include "shell/platform/StoreDialog.h"

QStringList StoreSamples::Names()
{
    return {QStringLiteral("store"), QStringLiteral("store-dialog")};
}

bool StoreSamples::Show(UIManager &ui, const QString &name)
{
    // Checked before anything is touched, so an unknown name leaves the screens and login data as
    // they were.
    if (!Names().contains(name))
        return false;
    // A reference to the shared login data: the sample values replace what was there and are not
    // put back.
    LoginSaved &login = ui.assetOfGame.SavedLoginData;
    login.Username = QStringLiteral("coindemo");
    login.PlayerId = QStringLiteral("000000000000000000000003");
    login.chips = 20000;
    login.isCash = false;
    ui.currencyType = CurrencyType::coin;
    MyExtension::Close(ui.LoginRegisterScreen());
    LobbyPanel &lobby = *ui.LobbyScreeen;
    MyExtension::Open(&lobby);
    lobby.Username(login.Username);
    lobby.Chips(login.chips);
    ui.InappButtonTap();
    ui.HideLoader(); // no server answers the package list here
    ChipStorePanel &store = *ui.chipStorePanel();
    store.iapTabs()->Clear();
    // price is in hundredths of the amount in storePrice: 499 goes with $4.99.
    const struct {
        const char *id;
        int price;
        int chips;
        const char *storePrice;
    } packages[] = {{"holdem.chips.small", 99, 5000, "$0.99"},
                    {"holdem.chips.medium", 499, 30000, "$4.99"},
                    {"holdem.chips.large", 999, 75000, "$9.99"}};
    for (const auto &p : packages) {
        IAPData data;
        data.in_app_purchase_id = QString::fromLatin1(p.id);
        data.price = p.price;
        data.chips = p.chips;
        IAPTab *row = store.iapTabs()->Instantiate();
        row->setIapData(data);
        row->ChangePriceValue(QString::fromLatin1(p.storePrice));
    }
    // The callback is empty, so the choice made in the dialog has no effect.
    if (name == u"store-dialog") {
        if (StoreDialog *dialog = ui.storeDialog())
            dialog->Ask(QStringLiteral("Stack of chips"), QStringLiteral("5,000 chips for the tables"),
                        QStringLiteral("$0.99"), [](bool) {});
    }
    return true;
}
