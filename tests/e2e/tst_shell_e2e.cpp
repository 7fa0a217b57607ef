/*
 * Runs the client shell against a development server that is started afresh for each test and
 * checks how it connects, is answered, shows pushed events and recovers from a lost connection.
 * The tests act on the client through `ui_` and on the server through `server_.control`, which
 * stays reachable while the game listener is stopped. The network results arrive through the event
 * loop, so they are awaited with the QTRY macros, which also run that loop. Waiting for the root
 * namespace comes first in each test that sends or expects an event.
 */
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

#include "LiveShell.h"
#include "HomePanel.h"
#include "Loader.h"
#include "ServerFixture.h"
#include "UIManager.h"
#include "UtilityMessagePanel.h"
#include "account/LoginRegisterPanel.h"
#include "net/Answer.h"
#include "net/Lobby.h"
#include "net/PokerEventResponse.h"
#include "net/SioConnection.h"
#include "net/SocketGamemanager.h"
#include "shell/persistence/MemoryCredentialStore.h"
#include "shell/persistence/MemoryPreferenceStore.h"
#include "timing/RealScheduler.h"

namespace {
constexpr int kWaitMs = 8000;
}

// The shell, the connection manager and the request emitter on the real
// Socket.IO client, against the development server.
class TestShellE2E : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void connectsAndHidesTheLoader();
    void reconnectRequestIsAnswered();
    void serverPushesReachTheShell();
    void reconnectsAfterARestart();

private:
    void startShell();

    // Members are destroyed in reverse order, so the shell goes before the clock it was given as a
    // raw pointer, and both go before the server. `ui_` is borrowed from the shell.
    ServerFixture server_;
    std::unique_ptr<timing::RealScheduler> clock_;
    std::unique_ptr<LiveShell> shell_;
    UIManager *ui_ = nullptr;
};

void TestShellE2E::init()
{
    const QString why = ServerFixture::unavailableReason();
    if (!why.isEmpty())
        QSKIP(qPrintable(why));
    QString error;
    // Returning here on failure keeps `startShell` from asking for the port of a server that did
    // not start.
    QVERIFY2(server_.start({}, &error), qPrintable(error));
    startShell();
}

void TestShellE2E::cleanup()
{
    // The pointer is cleared before the shell that owns its target; the clock outlives the shell,
    // and the server stops once no client is left.
    ui_ = nullptr;
    shell_.reset();
    clock_.reset();
    server_.stop();
}

void TestShellE2E::startShell()
{
    clock_ = std::make_unique<timing::RealScheduler>();
    shell_ = std::make_unique<LiveShell>(clock_.get(), server_.port());
    ui_ = shell_->ui.get();
}

void TestShellE2E::connectsAndHidesTheLoader()
{
    QTRY_VERIFY_WITH_TIMEOUT(ui_->lobby->IsConnected(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(ui_->lobby->root()->isConnected(), kWaitMs);
    QVERIFY(!ui_->loader()->activeInHierarchy());
    QVERIFY(ui_->LoginRegisterScreen()->activeInHierarchy());
    // The tournament namespaces are joined on the same connection.
    QTRY_VERIFY_WITH_TIMEOUT(ui_->lobby->RegTournamentSocket()->isConnected(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(ui_->lobby->SNGTournamentSocket()->isConnected(), kWaitMs);
}

void TestShellE2E::reconnectRequestIsAnswered()
{
    QTRY_VERIFY_WITH_TIMEOUT(ui_->lobby->root()->isConnected(), kWaitMs);
    QString message;
    bool answered = false;
    ui_->SocketGameManager->GetReconnect([&](const net::Json &args) {
        const auto answer = net::ReadAnswer<PokerEventResponse<>>(args);
        // A reply that cannot be decoded leaves this false and the wait below times out; a
        // decodable refusal still counts as answered.
        answered = answer.outcome != net::AnswerOutcome::Undecodable;
        message = answer.envelope.message;
    });
    QTRY_VERIFY_WITH_TIMEOUT(answered, kWaitMs);
    QCOMPARE(message, QStringLiteral("forceLogout")); // nobody is logged in
}

void TestShellE2E::serverPushesReachTheShell()
{
    QTRY_VERIFY_WITH_TIMEOUT(ui_->lobby->root()->isConnected(), kWaitMs);
    QJsonObject sent = server_.control("POST", QStringLiteral("/emit"),
        {{"namespace", "/"}, {"event", "maintenanceServer"},
         {"args", QJsonArray{QJsonObject{{"message", "Maintenance at 02:00"}}}}});
    QVERIFY2(sent.value("ok").toBool(), qPrintable(sent.value("error").toString()));
    QTRY_VERIFY_WITH_TIMEOUT(ui_->messagePanel()->activeInHierarchy(), kWaitMs);
    QCOMPARE(ui_->messagePanel()->txtTitle()->text(), QStringLiteral("Maintenance at 02:00"));
    ui_->HidePopup();

    ui_->OpenHomePanel(); // away from the login screen
    sent = server_.control("POST", QStringLiteral("/emit"),
        {{"namespace", "/"}, {"event", "forceLogOut"},
         {"args", QJsonArray{QJsonObject{{"message", "Logged in elsewhere"}, {"playerId", "p1"}}}}});
    QVERIFY(sent.value("ok").toBool());
    // This shows the effect of the push only because the home panel was opened first: the login
    // screen is already active after connecting.
    QTRY_VERIFY_WITH_TIMEOUT(ui_->LoginRegisterScreen()->activeInHierarchy(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(ui_->messagePanel()->txtTitle()->text(), QStringLiteral("Logged in elsewhere"), kWaitMs);
}

void TestShellE2E::reconnectsAfterARestart()
{
    QTRY_VERIFY_WITH_TIMEOUT(ui_->lobby->root()->isConnected(), kWaitMs);
    QVERIFY(server_.control("POST", QStringLiteral("/stop")).value("ok").toBool());
    // The drop shows the loader with the reconnecting text.
    QTRY_VERIFY_WITH_TIMEOUT(ui_->loader()->activeInHierarchy(), kWaitMs);
    QCOMPARE(ui_->loader()->txtMessage()->text(), QStringLiteral("Reconnecting..."));
    QVERIFY(server_.control("POST", QStringLiteral("/start")).value("ok").toBool());
    // The client's retry comes within its 5 s maximum delay; the player is
    // re-attached ("ReconnectPlayer", answered "forceLogout" here) and the
    // loader goes away.
    QTRY_VERIFY_WITH_TIMEOUT(ui_->lobby->root()->isConnected(), 12000);
    QTRY_VERIFY_WITH_TIMEOUT(!ui_->loader()->activeInHierarchy(), kWaitMs);
    // The "forceLogout" reply to a re-attach must stay silent, unlike the pushed "forceLogOut"
    // event, which puts its message in this panel.
    QVERIFY(!ui_->messagePanel()->activeInHierarchy());
}

QTEST_GUILESS_MAIN(TestShellE2E)
#include "tst_shell_e2e.moc"
