/*
 * Plays registration, login, restart, takeover by a second device and the forced update through
 * the account screens of real clients. A server and a scheduler are created for each test and
 * shared by the clients in it, which differ by their device names. The clients are locals of the
 * test functions, so they are gone before cleanup releases the scheduler and stops the server.
 * Outcomes are checked on both sides: in the client's panels and saved data, and through the
 * server's control interface.
 */
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "DeviceClient.h"
#include "FakeDevice.h"
#include "Loader.h"
#include "ServerFixture.h"
#include "UIManager.h"
#include "UtilityMessagePanel.h"
#include "account/AccountMessages.h"
#include "account/LoginPanel.h"
#include "account/LoginRegisterPanel.h"
#include "account/RegisterPanel.h"
#include "lobby/GameSelectionPanel.h"
#include "net/Lobby.h"
#include "net/SioConnection.h"
#include "shell/persistence/MemoryCredentialStore.h"
#include "shell/persistence/MemoryPreferenceStore.h"
#include "timing/RealScheduler.h"

namespace {
constexpr int kWaitMs = 8000;

// The registration form is given "E2E.Player", yet the account is looked up under this lower-case
// spelling, so the test also covers the folding of the name's case.
const QString kUsername = QStringLiteral("e2e.player");
const QString kPassword = QStringLiteral("table-stakes-1");

// A client of DeviceClient with what these tests ask of the login screens.
struct Client : DeviceClient {
    using DeviceClient::DeviceClient;
    bool atGameSelection() const { return ui->GameSelectionScreen->activeInHierarchy(); }
};
} // namespace

// The login container's screens against the development server: register,
// log in, remember the login across a restart, and take the login over from
// another device.
class TestLoginE2E : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void registerLoginRestartAndTakeOver();
    void outdatedAppIsAskedToUpdate();

private:
    // Its checks return only from this helper when they fail, so each caller must test
    // currentTestFailed() before going on.
    void waitForLoginScreen(Client &client);

    ServerFixture server_;
    // Clients hold on to this scheduler by reference, so it must outlive them.
    std::unique_ptr<timing::RealScheduler> clock_;
};

void TestLoginE2E::init()
{
    const QString why = ServerFixture::unavailableReason();
    if (!why.isEmpty())
        QSKIP(qPrintable(why));
    QString error;
    // On failure the server fills in the error text, which becomes the test's message.
    QVERIFY2(server_.start({}, &error), qPrintable(error));
    clock_ = std::make_unique<timing::RealScheduler>();
}

void TestLoginE2E::cleanup()
{
    clock_.reset();
    server_.stop();
}

void TestLoginE2E::waitForLoginScreen(Client &client)
{
    // Connected, and the login screen back from its first-start reopening.
    QTRY_VERIFY_WITH_TIMEOUT(client.ui->lobby->root() && client.ui->lobby->root()->isConnected(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(client.login().activeInHierarchy(), kWaitMs);
}

void TestLoginE2E::registerLoginRestartAndTakeOver()
{
    Client first(*clock_, server_.port(), QStringLiteral("device-a"));
    waitForLoginScreen(first);
    // A failed wait has ended only the helper; without this return the test would go on clicking
    // in a client that is not ready.
    if (QTest::currentTestFailed())
        return;

    // Register a new account; that does not log in.
    first.login().btnRegister()->click();
    RegisterPanel &r = first.registration();
    QVERIFY(r.activeInHierarchy());
    r.inputFieldName()->userEdit(QStringLiteral("End To End"));
    r.inputFieldUsername()->userEdit(QStringLiteral("E2E.Player"));
    r.inputFieldPhone()->userEdit(QStringLiteral("5550100200"));
    r.inputFieldEmail()->userEdit(QStringLiteral("e2e@example.com"));
    r.inputFieldPassword()->userEdit(kPassword);
    r.inputFieldConfirmPassword()->userEdit(kPassword);
    r.btnRegister()->click();
    // Read right after the click, before the wait for the login screen: the form itself must have
    // raised no objection to the inputs.
    QCOMPARE(r.TxtError()->text(), QString());
    QTRY_VERIFY_WITH_TIMEOUT(first.login().activeInHierarchy(), kWaitMs);
    QVERIFY(!first.messageShown());
    QVERIFY(!first.ui->loader()->activeInHierarchy());
    // Registration must leave the client without a player; the id is filled in only by the login
    // further down.
    QCOMPARE(first.ui->assetOfGame.SavedLoginData.PlayerId, QString());
    // Asks the server directly, since the client does not know the new id yet. The id found here
    // is what both devices are compared with later.
    const QJsonArray accounts = server_.control("GET", QStringLiteral("/accounts")).value("accounts").toArray();
    QString playerId;
    for (const auto &a : accounts) {
        if (a.toObject().value("username").toString() == kUsername) {
            playerId = a.toObject().value("playerId").toString();
            QVERIFY(!a.toObject().value("loggedIn").toBool());
        }
    }
    // Still empty if no account carried the expected user name, in which case the loop above
    // checked nothing.
    QVERIFY2(!playerId.isEmpty(), "the new account is not on the server");

    // Log in with remember-me.
    first.login().LoginUsername()->userEdit(kUsername);
    first.login().LoginPassword()->userEdit(kPassword);
    first.login().RememberMe()->userSetIsOn(true);
    first.login().btnLogin()->click();
    QTRY_VERIFY_WITH_TIMEOUT(first.atGameSelection(), kWaitMs);
    QVERIFY(!first.ui->LoginRegisterScreen()->activeInHierarchy());
    QVERIFY(!first.ui->loader()->activeInHierarchy());
    QCOMPARE(first.ui->assetOfGame.SavedLoginData.PlayerId, playerId);
    QCOMPARE(first.ui->assetOfGame.SavedLoginData.chips, 10000.0);
    QVERIFY(first.ui->IsMultipleTableAllowed);
    QCOMPARE(first.ui->currencyType, CurrencyType::cash);
    // Comparing optionals demands that a password was stored at all and that it is the one typed.
    QCOMPARE(first.credentials.stored, std::optional<QString>(kPassword));

    // Restart on the same device: the inputs come back filled in.
    first.start();
    waitForLoginScreen(first);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(first.login().LoginUsername()->text(), kUsername);
    QCOMPARE(first.login().LoginPassword()->text(), kPassword);
    QVERIFY(first.login().RememberMe()->isOn());
    // Nothing is typed this time, so the restored inputs alone must be enough to log in.
    first.login().btnLogin()->click();
    QTRY_VERIFY_WITH_TIMEOUT(first.atGameSelection(), kWaitMs);
    // The server still had this account logged in from before the restart, but the same device is
    // let in without the question that the second one gets below.
    QVERIFY(!first.messageShown());

    // A second device logs into the same account: asked, then forced in.
    Client second(*clock_, server_.port(), QStringLiteral("device-b"));
    waitForLoginScreen(second);
    if (QTest::currentTestFailed())
        return;
    second.login().LoginUsername()->userEdit(kUsername);
    second.login().LoginPassword()->userEdit(kPassword);
    second.login().btnLogin()->click();
    // The login stops at a question here; the second client must not reach the game selection
    // until the button is pressed.
    QTRY_VERIFY_WITH_TIMEOUT(second.messageShown(), kWaitMs);
    QCOMPARE(second.message(), Constants::Messages::Login::AlreadyLogin);
    QCOMPARE(second.ui->messagePanel()->txtAffirmativeButton()->text(), QStringLiteral("Login"));
    QVERIFY(!second.atGameSelection());
    QVERIFY(first.atGameSelection()); // nothing happened to the first one yet
    second.ui->messagePanel()->btnAffirmativeAction()->click();
    QTRY_VERIFY_WITH_TIMEOUT(second.atGameSelection(), kWaitMs);
    // Same id as on the first device: the takeover moves the login and does not create another
    // account.
    QCOMPARE(second.ui->assetOfGame.SavedLoginData.PlayerId, playerId);

    // The first device is logged out and back on the login screen.
    QTRY_VERIFY_WITH_TIMEOUT(first.login().activeInHierarchy(), kWaitMs);
    QVERIFY(!first.atGameSelection());
    QTRY_VERIFY_WITH_TIMEOUT(first.messageShown(), kWaitMs);
    QCOMPARE(first.message(), QStringLiteral("Your account has been logged in on another device."));
}

void TestLoginE2E::outdatedAppIsAskedToUpdate()
{
    // Set before the client is created, so the login below is already judged against the raised
    // minimum.
    QVERIFY(server_.control("POST", QStringLiteral("/set-min-app-version"), {{"version", "99.0.0"}})
                .value("ok")
                .toBool());
    Client client(*clock_, server_.port(), QStringLiteral("device-c"));
    waitForLoginScreen(client);
    if (QTest::currentTestFailed())
        return;
    client.login().LoginUsername()->userEdit(QStringLiteral("demo"));
    client.login().LoginPassword()->userEdit(QStringLiteral("demo123"));
    client.login().btnLogin()->click();
    QTRY_VERIFY_WITH_TIMEOUT(client.messageShown(), kWaitMs);
    QCOMPARE(client.message(), Constants::Messages::Login::UpdateApp);
    client.ui->messagePanel()->btnAffirmativeAction()->click();
    // The fake device records the link instead of opening it. It is compared as a whole list, so a
    // second opening would fail too.
    QCOMPARE(client.device.opened, QStringList{QStringLiteral("https://example.com/holdem/update")});
    // The message still has to react after the update button was used: the other button quits the
    // app, which the fake device counts.
    client.ui->messagePanel()->btnNegativeAction()->click();
    QCOMPARE(client.device.quits, 1);
    // Neither button may have let the outdated client log in.
    QCOMPARE(client.ui->assetOfGame.SavedLoginData.PlayerId, QString());
}

QTEST_GUILESS_MAIN(TestLoginE2E)
#include "tst_login_e2e.moc"
