/*
 * Puts the app into a fixed demo state so that the account and cashier views can be looked at
 * without a server. Show checks the name, writes a sample login into the shared session, opens the
 * lobby and then calls the same tap handlers the buttons lead to. Opening comes before filling,
 * because a panel may reset its fields when shown. With no server to answer, the loader is hidden
 * by hand after the steps that can raise it.
 */
#include "AccountSamples.h"

#include "ChangePasswordPanel.h"
#include "ChangeUsernamePanel.h"
#include "LobbyPanel.h"
#include "MyAccountPanel.h"
#include "ProfileScreenPanel.h"
#include "ProfileTexts.h"
#include "SelectedAvatarPnel.h"
#include "UIManager.h"
#include "account/LoginRegisterPanel.h"
#include "cashier/AddCashpanel.h"
#include "cashier/PurchaseHistoryPanel.h"
#include "cashier/TransferChipsPanel.h"
#include "cashier/withdrawcashPanel.h"
#include "shell/format/MyExtension.h"

// Show accepts exactly these names. A name added here without a branch there opens the plain
// filled profile, unless it begins with account-history, which opens the history tab.
QStringList AccountSamples::Names()
{
    return {QStringLiteral("account-profile"),      QStringLiteral("account-avatar"),
            QStringLiteral("account-password"),     QStringLiteral("account-username"),
            QStringLiteral("account-transfer"),     QStringLiteral("account-history-cash"),
            QStringLiteral("account-history-coin"), QStringLiteral("deposit"),
            QStringLiteral("withdraw")};
}

namespace {
// Stands in for the answer to the profile request. Name and chips come from the sample login, so
// the profile agrees with the lobby.
void fillProfile(UIManager &ui, ProfileScreenPanel &profile)
{
    profile.Username(ui.assetOfGame.SavedLoginData.Username);
    profile.txtEmail()->setText(QStringLiteral("demo@example.com"));
    profile.Chips(ui.assetOfGame.SavedLoginData.chips);
}

void fillCashHistory(PurchaseHistoryPanel &history)
{
    // Holds both kinds of entry, deposit and withdraw, so each can be seen in the list.
    const cashpurchaseHistoryData rows[] = {{QStringLiteral("ORD-5F2A91C0"), QStringLiteral("2026-12-24 18:02"),
                                             QStringLiteral("deposit"), 250},
                                            {QStringLiteral("ORD-77B3E014"), QStringLiteral("2026-12-24 21:40"),
                                             QStringLiteral("withdraw"), 120},
                                            {QStringLiteral("ORD-0C9D4A6E"), QStringLiteral("2026-12-25 07:40"),
                                             QStringLiteral("deposit"), 1500}};
    for (const cashpurchaseHistoryData &row : rows)
        history.cashRowList()->Instantiate()->SetData(row);
}

void fillCoinHistory(PurchaseHistoryPanel &history)
{
    const purchaseHistoryData rows[] = {{QStringLiteral("2026-12-20 12:15"), 50000, 4.99},
                                        {QStringLiteral("2026-12-24 19:30"), 250000, 19.99}};
    for (const purchaseHistoryData &row : rows)
        history.coinRowList()->Instantiate()->SetData(row);
}
} // namespace

bool AccountSamples::Show(UIManager &ui, const QString &name)
{
    // Tested before anything is written, so an unknown name leaves the session and the screens
    // untouched.
    if (!Names().contains(name))
        return false;
    // Only this sample runs in coins; the others, the cashier ones included, run in cash.
    const bool coin = name == u"account-history-coin";
    // A reference into the shared session, so the lines below replace the login the whole app
    // sees.
    LoginSaved &login = ui.assetOfGame.SavedLoginData;
    login.Username = QStringLiteral("demo");
    login.PlayerId = QStringLiteral("000000000000000000000001");
    login.chips = 10250.5;
    login.isCash = !coin;
    // Follows the same flag as isCash above, so the two agree. Both are set before the lobby
    // opens, so whatever its opening reads is already the sample's.
    ui.currencyType = coin ? CurrencyType::coin : CurrencyType::cash;
    ui.SetProfilePic(3);
    MyExtension::Close(ui.LoginRegisterScreen());
    LobbyPanel &lobby = *ui.LobbyScreeen;
    MyExtension::Open(&lobby);
    lobby.Username(login.Username);
    lobby.Chips(login.chips);
    // These two open straight from the lobby and return early, without going through the account
    // panel.
    if (name == u"deposit" || name == u"withdraw") {
        if (name == u"deposit") {
            lobby.OnDepositButtonTap();
            AddCashpanel &deposit = *lobby.DepositPanel();
            deposit.FirstName()->setText(QStringLiteral("Demo"));
            deposit.lastName()->setText(QStringLiteral("Player"));
            deposit.phone()->setText(QStringLiteral("+5550100100"));
            // Has no dot after the @, unlike the profile's address, and is the input the e-mail
            // check below answers with its message.
            deposit.Email()->setText(QStringLiteral("demo@example"));
            deposit.PayTransactionFixed(50); // shows the e-mail check's message
        } else {
            lobby.OnWitdrawButtonTap();
            lobby.WithdrawPanel()->WithdrawButtonTap(); // shows the empty-amount message
        }
        ui.HideLoader();
        return true;
    }
    lobby.MyaccountPanelButtonTap();
    ui.HideLoader(); // no server answers the profile request here
    MyAccountPanel &account = *lobby.MyaccountPanel();
    ProfileScreenPanel &profile = *account.ProfilePanel();
    fillProfile(ui, profile);
    if (name == u"account-avatar") {
        profile.ChangeAvatarBtnTap(true);
        // A different picture from number 3, which was set as the current one above.
        profile.ProfileAvatar()->ProfileImageSet(7);
    } else if (name == u"account-password") {
        // Must come before the fields are filled: ChangePasswordPanel::OnShown empties all three
        // and the message.
        profile.ChangePasswordBtnTap(true);
        ChangePasswordPanel &password = *profile.Panelchangepassword();
        password.CurrentPassword()->setText(QStringLiteral("demo123"));
        password.NewPassword()->setText(QStringLiteral("abcde"));
        password.ConfirmPassword()->setText(QStringLiteral("abcdef"));
        // Written directly instead of through UpdatePasswordBtnTap, so the message appears without
        // running the validation or sending anything.
        password.txtMessage()->setText(ProfileTexts::PasswordTooShort);
    } else if (name == u"account-username") {
        profile.ChangeUsernameBtnTap(true);
        // The message UpdateUsernameBtnTap gives for an empty name, matching the field that
        // OnShown left empty.
        profile.panelChangeUsername()->txtMessage()->setText(ProfileTexts::UsernameEmpty);
    } else if (name == u"account-transfer") {
        profile.TransferChips(true);
        TransferChipsPanel &transfer = *profile.transferChipsPanel();
        // Must equal the sample login's user name, since that is what makes this a transfer to
        // oneself.
        transfer.inptReceiverId()->setText(QStringLiteral("demo"));
        transfer.inptAmount()->setText(QStringLiteral("250"));
        transfer.inptPassword()->setText(QStringLiteral("demo123"));
        transfer.SubmitButtonTap(); // to oneself: refused with its message
    } else if (name.startsWith(u"account-history")) {
        // The prefix matches both the cash and the coin name; the coin flag then picks which list
        // is filled.
        account.SelectedOptionButtonTap(MyAccountPanel::PurchaseHistoryTab);
        ui.HideLoader();
        if (coin)
            fillCoinHistory(*account.PanelPurchaseHistory());
        else
            fillCashHistory(*account.PanelPurchaseHistory());
    }
    // account-profile matches none of the branches and arrives here with just the filled profile
    // open.
    return true;
}
