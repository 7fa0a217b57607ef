// The account screen and the cashier against the development server: avatar,
// password and user-name changes then a new start that logs in with them; a
// deposit paid on the served payment page; a chip transfer between two
// accounts; chips bought in the chip store through the development store,
// credited once even when the client stops before the answer; the news and
// the leaderboard from the server.
#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "FakeDevice.h"
#include "Loader.h"
#include "LobbyPanel.h"
#include "ServerFixture.h"
#include "UIManager.h"
#include "UtilityMessagePanel.h"
#include "account/LoginPanel.h"
#include "account/LoginRegisterPanel.h"
#include "cashier/AddCashpanel.h"
#include "cashier/PurchaseHistoryPanel.h"
#include "cashier/TransferChipsPanel.h"
#include "account/store/ChipStorePanel.h"
#include "account/store/IAPVerifier.h"
#include "news/NewsPanel.h"
#include "news/StatisticsPanel.h"
#include "shell/platform/StoreDialog.h"
#include "lobby/GameSelectionPanel.h"
#include "net/Lobby.h"
#include "net/SioConnection.h"
#include "profile/ChangePasswordPanel.h"
#include "profile/ChangeUsernamePanel.h"
#include "profile/MyAccountPanel.h"
#include "profile/ProfileScreenPanel.h"
#include "DeviceClient.h"
#include "profile/SelectedAvatarPnel.h"
#include "shell/format/MyExtension.h"
#include "shell/persistence/MemoryCredentialStore.h"
#include "shell/persistence/MemoryPreferenceStore.h"
#include "timing/RealScheduler.h"

namespace {
// Upper bound in milliseconds for each wait in these tests, 8 seconds. The waits poll while the
// event loop runs and end as soon as their condition holds, so a larger value slows down failing
// runs, not passing ones.
constexpr int kWaitMs = 8000;

// A client of DeviceClient with what these tests ask of the account screens.
struct Client : DeviceClient {
    using DeviceClient::DeviceClient;

    // Looked up through ui on each call because start() replaces the UIManager. Calling lobby() or
    // profile() after a restart gives the new panels, while a reference kept from before the
    // restart dangles.
    LobbyPanel &lobby() const { return *ui->LobbyScreeen; }
    ProfileScreenPanel &profile() const { return *lobby().MyaccountPanel()->ProfilePanel(); }

    // Connected, the login screen up, then logged in with remember-me; true at game selection.
    bool logIn(const QString &username, const QString &password)
    {
        // The root connection is tested for null before it is asked for its state, since the
        // condition is polled from the moment the client starts. Both parts are needed: a shown
        // login screen could still lack a connection to send the login over.
        if (!QTest::qWaitFor([this] { return ui->lobby->root() && ui->lobby->root()->isConnected() &&
                                             login().activeInHierarchy(); },
                             kWaitMs))
            return false;
        // An empty username leaves both fields as they stand and ignores the password argument.
        // After start(), logIn(QString(), QString()) therefore logs in with whatever the login
        // screen has filled in itself.
        if (!username.isEmpty()) {
            login().LoginUsername()->userEdit(username);
            login().LoginPassword()->userEdit(password);
        }
        // Switched on before the click because the restart tests depend on it: they expect the
        // next start to find the credentials in the stores that outlive the UIManager.
        login().RememberMe()->userSetIsOn(true);
        login().btnLogin()->click();
        return QTest::qWaitFor([this] { return ui->GameSelectionScreen->activeInHierarchy(); }, kWaitMs);
    }

    // The lobby as the game selection opens it, then "My Account" with the profile answered.
    bool openAccount()
    {
        // The tab is chosen before the lobby opens, the same order LiveShell::openCashLobby uses.
        MyExtension::Close(ui->GameSelectionScreen);
        ui->LobbyScreeen->SelectedGames = 0;
        MyExtension::Open(ui->LobbyScreeen);
        lobby().MyaccountPanelButtonTap();
        // The e-mail field is the sign that the profile answer has arrived. The loader must be
        // gone as well, because on a second call within one run the e-mail may still be there from
        // the first.
        return QTest::qWaitFor([this] { return !profile().txtEmail()->text().isEmpty() &&
                                               !ui->loader()->activeInHierarchy(); },
                               kWaitMs);
    }

    // Waits for the message panel, returns its text and closes it.
    QString takeMessage()
    {
        // A message that does not come within kWaitMs gives an empty string, so the caller's
        // QCOMARE fails and prints the text it expected.
        if (!QTest::qWaitFor([this] { return messageShown(); }, kWaitMs))
            return {};
        // The text is read before the popup is hidden, and hiding it matters to the next call: a
        // message left up would satisfy messageShown() at once and the old text would be returned
        // as the new one.
        const QString text = message();
        ui->HidePopup();
        return text;
    }
};
} // namespace

// Qt Test runs init() before and cleanup() after each test function, so every test gets its own
// server and clock and no balance or renamed account carries over to the next. Clients are locals
// of the test functions: they hold a reference to the clock and are destroyed when the function
// returns, also on a failed check, which is before cleanup() drops the clock.
class TestAccountE2E : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void avatarPasswordAndNameChangesLogInAgain();
    void depositThroughThePaymentPage();
    void transferMovesChipsBetweenTwoAccounts();
    void coinAccountBuysChipsOnceThroughTheStore();
    void newsAndLeaderboardFromTheServer();

private:
    QMap<QString, double> balances();

    ServerFixture server_;
    std::unique_ptr<timing::RealScheduler> clock_;
};

// Either macro returns from init() early, and Qt Test then does not run the test function: a
// machine where the server is unavailable reports skips, while a server that fails to start
// reports a failure with its error text.
void TestAccountE2E::init()
{
    const QString why = ServerFixture::unavailableReason();
    if (!why.isEmpty())
        QSKIP(qPrintable(why));
    QString error;
    QVERIFY2(server_.start({}, &error), qPrintable(error));
    clock_ = std::make_unique<timing::RealScheduler>();
}

// Goes in the reverse order of init(). The clients that used both are already gone by now.
void TestAccountE2E::cleanup()
{
    clock_.reset();
    server_.stop();
}

// Asks the server directly over its control interface, so the tests compare what the server holds
// and not what a client displays. The result maps username to chips. A name that is absent reads
// as 0 through value(), which is why the transfer test first checks contains().
QMap<QString, double> TestAccountE2E::balances()
{
    QMap<QString, double> out;
    const QJsonObject answer = server_.control("GET", QStringLiteral("/accounts"));
    for (const QJsonValue &a : answer.value(QStringLiteral("accounts")).toArray())
        out.insert(a.toObject().value(QStringLiteral("username")).toString(),
                   a.toObject().value(QStringLiteral("chips")).toDouble());
    return out;
}

void TestAccountE2E::avatarPasswordAndNameChangesLogInAgain()
{
    Client c(*clock_, server_.port(), QStringLiteral("device-a"));
    QVERIFY(c.logIn(QStringLiteral("demo"), QStringLiteral("demo123")));
    QVERIFY(c.openAccount());
    QCOMPARE(c.profile().txtUsername()->text(), QStringLiteral("demo"));

    // Avatar: picked, confirmed by the server, then shown.
    c.profile().ChangeAvatarBtnTap(true);
    // Picking only marks the choice; SelectButtonTap() submits it. Index 4 is expected back as the
    // sprite "avatar/4".
    c.profile().ProfileAvatar()->ProfileImageSet(4);
    c.profile().ProfileAvatar()->SelectButtonTap();
    // Only the lobby picture is waited for. The profile picture is compared straight afterwards,
    // so both have to be updated by the time the first one shows the new avatar.
    QTRY_COMPARE_WITH_TIMEOUT(c.lobby().profilePicLeft()->sprite(), QStringLiteral("avatar/4"), kWaitMs);
    QCOMPARE(c.profile().PlayerProfile()->sprite(), QStringLiteral("avatar/4"));

    // Password: a wrong current password is refused, the right one changes it.
    ChangePasswordPanel &password = *c.profile().Panelchangepassword();
    c.profile().ChangePasswordBtnTap(true);
    password.CurrentPassword()->userEdit(QStringLiteral("wrong-1"));
    password.NewPassword()->userEdit(QStringLiteral("fresh-pass1"));
    password.ConfirmPassword()->userEdit(QStringLiteral("fresh-pass1"));
    password.UpdatePasswordBtnTap();
    QCOMPARE(c.takeMessage(), QStringLiteral("Current password is incorrect."));
    QVERIFY(password.activeInHierarchy());
    // The refusal left the panel open with the new password and its confirmation still typed in,
    // so only the current password is corrected before the second try.
    password.CurrentPassword()->userEdit(QStringLiteral("demo123"));
    password.UpdatePasswordBtnTap();
    QCOMPARE(c.takeMessage(), QStringLiteral("Password changed successfully."));
    QVERIFY(!password.activeInHierarchy());
    // The stored password has to follow the change. Otherwise the restart below would offer
    // demo123, which the server no longer accepts.
    QCOMPARE(c.credentials.stored, std::optional<QString>(QStringLiteral("fresh-pass1")));

    // User name: a taken one is refused, a free one shows everywhere.
    ChangeUsernamePanel &name = *c.profile().panelChangeUsername();
    c.profile().ChangeUsernameBtnTap(true);
    // This is the name of another seeded account, the one the deposit test logs in with, so the
    // server has to refuse it.
    name.inputNewUsername()->userEdit(QStringLiteral("cashdemo"));
    name.UpdateUsernameBtnTap();
    QCOMPARE(c.takeMessage(), QStringLiteral("Username is already taken."));
    name.inputNewUsername()->userEdit(QStringLiteral("renamed.demo"));
    name.UpdateUsernameBtnTap();
    QCOMPARE(c.takeMessage(), QStringLiteral("Username changed successfully."));
    QCOMPARE(c.lobby().txtUsername()->text(), QStringLiteral("renamed.demo"));
    QCOMPARE(c.profile().txtUsername()->text(), QStringLiteral("renamed.demo"));

    // A new start offers the new name and password, and they log in.
    c.start();
    QVERIFY(QTest::qWaitFor([&c] { return c.login().activeInHierarchy(); }, kWaitMs));
    QTRY_COMPARE_WITH_TIMEOUT(c.login().LoginUsername()->text(), QStringLiteral("renamed.demo"), kWaitMs);
    QCOMPARE(c.login().LoginPassword()->text(), QStringLiteral("fresh-pass1"));
    QVERIFY(c.logIn(QString(), QString()));
    QCOMPARE(c.ui->ProfilePic(), 4);
    // The old credentials no longer do.
    Client other(*clock_, server_.port(), QStringLiteral("device-b"));
    // logIn() does not fit here: it waits for the game selection, which a refused login does not
    // reach, and would use up the whole of kWaitMs before returning false.
    QVERIFY(QTest::qWaitFor([&other] { return other.ui->lobby->root() && other.ui->lobby->root()->isConnected() &&
                                              other.login().activeInHierarchy(); },
                            kWaitMs));
    other.login().LoginUsername()->userEdit(QStringLiteral("demo"));
    other.login().LoginPassword()->userEdit(QStringLiteral("demo123"));
    other.login().btnLogin()->click();
    QCOMPARE(other.takeMessage(), QStringLiteral("Invalid username or password."));
}

void TestAccountE2E::depositThroughThePaymentPage()
{
    Client c(*clock_, server_.port(), QStringLiteral("device-c"));
    QVERIFY(c.logIn(QStringLiteral("cashdemo"), QStringLiteral("cash123")));
    // Taken as a baseline, so the checks below hold whatever amount the account was seeded with.
    const double before = balances().value(QStringLiteral("cashdemo"));
    QVERIFY(c.openAccount());
    c.lobby().OnDepositButtonTap();
    AddCashpanel &deposit = *c.lobby().DepositPanel();
    deposit.FirstName()->userEdit(QStringLiteral("Cash"));
    deposit.lastName()->userEdit(QStringLiteral("Demo"));
    deposit.phone()->userEdit(QStringLiteral("+5550100101"));
    deposit.Email()->userEdit(QStringLiteral("cashdemo@example.com"));
    deposit.PayTransactionFixed(50);
    // The fake device records the addresses it is asked to open, which lets the test pick up the
    // payment page the client would have shown the player.
    QTRY_COMPARE_WITH_TIMEOUT(c.device.opened.size(), 1, kWaitMs);
    const QUrl page(c.device.opened.first());
    QCOMPARE(page.host(), QStringLiteral("127.0.0.1"));
    QCOMPARE(page.port(), server_.port());
    QCOMPARE(deposit.FirstName()->text(), QString()); // accepted: the form is emptied

    // The player pays on the page: the test submits its form.
    QNetworkAccessManager http;
    // The reply is declared after the access manager, so it is deleted first; the manager, its
    // parent, then has nothing left to delete twice. The request progresses only while the event
    // loop runs, which the QTRY macro sees to.
    std::unique_ptr<QNetworkReply> form(http.get(QNetworkRequest(page)));
    QTRY_VERIFY_WITH_TIMEOUT(form->isFinished(), kWaitMs);
    QVERIFY(QString::fromUtf8(form->readAll()).contains(QStringLiteral(">Pay</button>")));
    QNetworkRequest submit(page);
    submit.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    std::unique_ptr<QNetworkReply> paid(http.post(submit, QByteArray("pay=1")));
    QTRY_VERIFY_WITH_TIMEOUT(paid->isFinished(), kWaitMs);
    QCOMPARE(paid->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    // Read without waiting: the credit must already be booked when the server answers the form
    // with 200.
    QCOMPARE(balances().value(QStringLiteral("cashdemo")), before + 50);

    // The account screen shows the credit and the history row.
    deposit.OnCloseButtonTap();
    c.lobby().MyaccountPanelButtonTap();
    // The label may still show the old balance until the new profile answer arrives, hence the
    // retry.
    QTRY_COMPARE_WITH_TIMEOUT(c.profile().txtCoins()->text(),
                              QStringLiteral("Balance : ") + MyExtension::ConvertToCommaSeparatedValue(before + 50),
                              kWaitMs);
    c.lobby().MyaccountPanel()->SelectedOptionButtonTap(MyAccountPanel::PurchaseHistoryTab);
    PurchaseHistoryPanel &history = *c.lobby().MyaccountPanel()->PanelPurchaseHistory();
    // Exactly one row is expected because this test's server is new and the account has made just
    // this deposit.
    QTRY_COMPARE_WITH_TIMEOUT(history.cashRowList()->count(), 1, kWaitMs);
    cashpurchaseHistory *row = history.cashRowList()->at(0);
    QCOMPARE(row->Type()->text(), QStringLiteral("deposit"));
    QCOMPARE(row->Amount()->text(), QStringLiteral("50"));
    QCOMPARE(row->Amount()->color(), cashpurchaseHistory::DepositColor);
    QVERIFY(row->orderId()->text().startsWith(QStringLiteral("ORD-")));
}

void TestAccountE2E::transferMovesChipsBetweenTwoAccounts()
{
    Client c(*clock_, server_.port(), QStringLiteral("device-d"));
    QVERIFY(c.logIn(QStringLiteral("demo"), QStringLiteral("demo123")));
    const QMap<QString, double> before = balances(); // the seeded accounts exist once a login passed
    QVERIFY(before.contains(QStringLiteral("cashdemo")));
    QVERIFY(c.openAccount());
    TransferChipsPanel &transfer = *c.profile().transferChipsPanel();

    // Refused by the server: nothing moves.
    c.profile().TransferChips(true);
    transfer.inptReceiverId()->userEdit(QStringLiteral("nobody.here"));
    transfer.inptAmount()->userEdit(QStringLiteral("25.5"));
    transfer.inptPassword()->userEdit(QStringLiteral("demo123"));
    transfer.SubmitButtonTap();
    QCOMPARE(c.takeMessage(), QStringLiteral("Receiver not found."));
    // Unlike the password panel, this one closes on a refusal too, so the second attempt opens it
    // again and fills in all three fields.
    QVERIFY(!transfer.activeInHierarchy());
    // Compares the complete maps, so a change to any account would show, not only to the two
    // involved here.
    QCOMPARE(balances(), before);

    c.profile().TransferChips(true);
    transfer.inptReceiverId()->userEdit(QStringLiteral("cashdemo"));
    transfer.inptAmount()->userEdit(QStringLiteral("25.5"));
    transfer.inptPassword()->userEdit(QStringLiteral("demo123"));
    transfer.SubmitButtonTap();
    QCOMPARE(c.takeMessage(), QStringLiteral("Chips transferred successfully."));
    const QMap<QString, double> after = balances();
    // The amount has a fraction to show that chips are not cut to whole numbers: the sender loses
    // 25.5, the receiver gains 25.5 and the sum of both stays the same.
    QCOMPARE(after.value(QStringLiteral("demo")), before.value(QStringLiteral("demo")) - 25.5);
    QCOMPARE(after.value(QStringLiteral("cashdemo")), before.value(QStringLiteral("cashdemo")) + 25.5);
    QCOMPARE(after.value(QStringLiteral("demo")) + after.value(QStringLiteral("cashdemo")),
             before.value(QStringLiteral("demo")) + before.value(QStringLiteral("cashdemo")));
    // The balance is refreshed on the profile and in the header.
    const QString shown = MyExtension::ConvertToCommaSeparatedValue(after.value(QStringLiteral("demo")));
    // The expected text is built from the server's balance. The profile label is waited for, the
    // header is then compared at once.
    QTRY_COMPARE_WITH_TIMEOUT(c.profile().txtCoins()->text(), QStringLiteral("Balance : ") + shown, kWaitMs);
    QCOMPARE(c.lobby().txtChips()->text(), shown);
}

void TestAccountE2E::coinAccountBuysChipsOnceThroughTheStore()
{
    Client c(*clock_, server_.port(), QStringLiteral("device-store"));
    QVERIFY(c.logIn(QStringLiteral("coindemo"), QStringLiteral("coin123")));
    const double before = balances().value(QStringLiteral("coindemo"));
    QVERIFY(c.openAccount());
    c.lobby().MyaccountPanel()->SetActive(false);

    // The side bar's store button; the packages the store has a price for.
    QVERIFY(c.lobby().btnBuyChips()->activeInHierarchy());
    c.lobby().btnBuyChips()->click();
    ChipStorePanel &store = *c.ui->chipStorePanel();
    QTRY_COMPARE_WITH_TIMEOUT(store.iapTabs()->count(), 3, kWaitMs); // the vault has no store price
    QVERIFY(!c.ui->loader()->activeInHierarchy());
    IAPTab *small = store.iapTabs()->at(0);
    QCOMPARE(small->chipsText()->text(), QStringLiteral("5000"));
    QCOMPARE(small->priceText()->text(), QStringLiteral("Buy $0.99"));

    // The store's own dialog, then the purchase kept until it is verified;
    // the client stops before the verification is sent.
    small->btnPurchase()->click();
    StoreDialog &dialog = *c.ui->storeDialog();
    QVERIFY(dialog.activeInHierarchy());
    QCOMPARE(dialog.txtPrice()->text(), QStringLiteral("$0.99"));
    dialog.btnBuy()->click();
    QTRY_COMPARE_WITH_TIMEOUT(c.ui->iapVerifier()->pending().all().size(), 1, kWaitMs);
    // Copied by value because the restart destroys the verifier it comes from. The copy is needed
    // later to look up the transaction and to replay the purchase.
    const PendingPurchase bought = c.ui->iapVerifier()->pending().all().first();
    QVERIFY(bought.product.receipt.startsWith(QStringLiteral("DEVSTORE1.")));
    // Called as soon as the purchase is pending, with no wait in between that would let the
    // verification go out. The references store, small and dialog end with the old UI, whereas
    // c.store belongs to the client and keeps its transactions.
    c.start();
    // The state after the interruption: the server has credited nothing and the store still holds
    // the transaction open, so the purchase can be picked up again.
    QCOMPARE(balances().value(QStringLiteral("coindemo")), before);
    QVERIFY(c.store->openTransactions().contains(bought.product.transactionID));

    // Started again: verified once the buyer is back, credited once.
    QVERIFY(c.logIn(QString(), QString()));
    // Nothing is tapped after the login; the message shows that the kept purchase was taken up
    // again by itself.
    QCOMPARE(c.takeMessage(), QStringLiteral("Chips added to your balance."));
    const QString shown = MyExtension::ConvertToCommaSeparatedValue(before + 5000);
    QCOMPARE(balances().value(QStringLiteral("coindemo")), before + 5000);
    // Once credited, the purchase is gone from both places that could bring it back: the store's
    // open transactions and the verifier's pending list.
    QVERIFY(!c.store->openTransactions().contains(bought.product.transactionID));
    QVERIFY(c.ui->iapVerifier()->pending().all().isEmpty());
    QVERIFY(c.openAccount());
    QCOMPARE(c.lobby().txtChips()->text(), shown);
    QTRY_COMPARE_WITH_TIMEOUT(c.profile().txtCoins()->text(), QStringLiteral("Balance : ") + shown, kWaitMs);

    // The same purchase replayed: the balance, nothing credited.
    c.ui->iapVerifier()->IAPCall(bought.productId, bought.product, bought.price, bought.chips);
    // The pending list is empty by now, so the replay calls the verifier directly with the copied
    // values. A second credit would make the balance before + 10000 instead of before + 5000.
    QCOMPARE(c.takeMessage(), QStringLiteral("This purchase has already been credited."));
    QCOMPARE(balances().value(QStringLiteral("coindemo")), before + 5000);
    QCOMPARE(c.lobby().txtChips()->text(), shown);
}

void TestAccountE2E::newsAndLeaderboardFromTheServer()
{
    Client c(*clock_, server_.port(), QStringLiteral("device-news"));
    QVERIFY(c.logIn(QStringLiteral("demo"), QStringLiteral("demo123")));
    QVERIFY(c.openAccount());
    c.lobby().PanelNewsButtonTap();
    NewsPanel &news = *c.lobby().newsPanel();
    QTRY_COMPARE_WITH_TIMEOUT(news.NewsDataObj()->count(), 3, kWaitMs);
    QCOMPARE(news.NewsDataObj()->at(0)->Title()->text(), QStringLiteral("Starter Turbo every day"));
    // Opens the second item of the list. The details are compared right after the click, so they
    // have to be filled in by the click itself.
    news.NewsDataObj()->at(1)->OpenButton()->click();
    QVERIFY(news.NewsDetailsPanel()->MainDescription()->text().startsWith(QStringLiteral("Every sit-and-go starts")));

    c.lobby().MyaccountPanelButtonTap();
    c.lobby().MyaccountPanel()->SelectedOptionButtonTap(MyAccountPanel::StatisticsTab);
    StatisticsPanel &stats = *c.lobby().MyaccountPanel()->PanelStatistics();
    // Nothing played yet on this server: no leaderboard rows, every count 0.
    QTRY_COMPARE_WITH_TIMEOUT(stats.NoOfPlayedGames()->text(), QStringLiteral("0"), kWaitMs);
    QCOMPARE(stats.WinGames()->text(), QStringLiteral("0"));
    QCOMPARE(stats.LoseGames()->text(), QStringLiteral("0"));
    QCOMPARE(stats.LeaderBoardDataList()->count(), 0);
}

// Creates a QCoreApplication, so the tests run without a display; the sockets, timers and HTTP
// requests still get the event loop they need.
QTEST_GUILESS_MAIN(TestAccountE2E)
#include "tst_account_e2e.moc"
