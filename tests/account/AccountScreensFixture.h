/*
 * Takes the started client of AccountFixture past the login form and into the lobby, then gives
 * tests short ways to reach screens, build server answers and read requests. The base constructor
 * has already settled the login screen when logIn fills it in. The bodies made by success and
 * failed are wrapped in fakes::Ack and handed to the fake server.
 */
#pragma once

#include "AccountFixture.h"
#include "LobbyPanel.h"
#include "cashier/AddCashpanel.h"
#include "cashier/PurchaseHistoryPanel.h"
#include "cashier/TransferChipsPanel.h"
#include "cashier/withdrawcashPanel.h"
#include "profile/ChangePasswordPanel.h"
#include "profile/ChangeUsernamePanel.h"
#include "profile/MyAccountPanel.h"
#include "profile/ProfileScreenPanel.h"
#include "profile/SelectedAvatarPnel.h"
#include "shell/format/MyExtension.h"
#include "shell/push/BackgroundEventManager.h"

// A client logged in through the login screen (remember-me on) as "ann",
// in the lobby, with the emits of the way there forgotten.
struct AccountScreensFixture : AccountFixture {
    explicit AccountScreensFixture(bool cash = true) { logIn(cash); }

    void logIn(bool cash)
    {
        login().LoginUsername()->userEdit(QStringLiteral("ann"));
        login().LoginPassword()->userEdit(QStringLiteral("secret1"));
        login().RememberMe()->userSetIsOn(true);
        login().btnLogin()->click();
        // `isCash` decides which purchase history the account later shows: the cash rows or the
        // coin rows.
        net::Json result = {{"username", "ann"}, {"email", "ann@example.org"}, {"playerId", "p1"}, {"id", "p1"},
                            {"chips", 1234.5},   {"profilePic", 2},           {"isCash", cash}};
        server.answerLast("LoginPlayer", fakes::Ack(success(result)));
        MyExtension::Close(ui->LoginRegisterScreen());
        MyExtension::Close(ui->GameSelectionScreen);
        MyExtension::Open(ui->LobbyScreeen);
        // Counts in a test start from zero here, so the login's own requests never show up in
        // them.
        server.clearEmits();
    }

    // A null `result` leaves the key out of the answer instead of sending it as null.
    static net::Json success(const net::Json &result = nullptr, const std::string &message = "ok")
    {
        net::Json answer = {{"status", "success"}};
        if (!result.is_null())
            answer["result"] = result;
        answer["message"] = message;
        answer["statusCode"] = "200";
        return answer;
    }
    static net::Json failed(const std::string &message)
    {
        return {{"status", "failed"}, {"message", message}, {"statusCode", "400"}};
    }

    LobbyPanel &lobby() const { return *ui->LobbyScreeen; }
    MyAccountPanel &account() const { return *lobby().MyaccountPanel(); }
    ProfileScreenPanel &profile() const { return *account().ProfilePanel(); }

    // Opens "My Account" and answers its profile request.
    void openProfile(const std::string &username = "ann", double chips = 1234.5, int avatar = 2)
    {
        lobby().MyaccountPanelButtonTap();
        server.answerLast("Playerprofile", fakes::Ack(success({{"playerId", "p1"},
                                                               {"email", "ann@example.org"},
                                                               {"username", username},
                                                               {"avatar", avatar},
                                                               {"chips", chips}})));
        // Forgetting this request lets a test count a later Playerprofile as a refresh of its own
        // making.
        server.clearEmits();
    }

    std::string lastJson(std::string_view event) const
    {
        // An event never emitted gives an empty string, so a comparison fails plainly instead of
        // reading through null.
        const fakes::Emitted *e = server.lastEmit(event);
        return e ? e->json : std::string();
    }
};
