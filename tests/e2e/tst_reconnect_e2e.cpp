/*
 * Seats the demo player at a table with bots, then breaks the connection or swaps the server and
 * checks where the client ends up. With the same server it must regain its seat; with a new server
 * the outcome depends on the saved login, which either logs the client in again or leaves it on
 * the login screen. Seating stores the room id that later server queries use, so it has to come
 * first in each test. Client panels are compared with the table state the server reports.
 */
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <cmath>
#include <memory>

#include "BuyinPanel.h"
#include "GamePanel.h"
#include "LiveShell.h"
#include "Loader.h"
#include "LobbyPanel.h"
#include "ReconnectBar.h"
#include "PokerPlayer.h"
#include "ServerFixture.h"
#include "TableData.h"
#include "UIManager.h"
#include "UtilityMessagePanel.h"
#include "account/LoginPanel.h"
#include "account/LoginRegisterPanel.h"
#include "net/Lobby.h"
#include "net/SocketGamemanager.h"
#include "shell/persistence/LoginSaved.h"
#include "shell/vocab/Constants.h"

namespace {
constexpr int kWaitMs = 15000;
// Id of the demo account. It is expected on a replaced server as well, where the test looks for
// the same id.
const QString kDemoId = QStringLiteral("000000000000000000000001");

// Port 0 leaves the choice of a free port open, for the first start. A replacement is given the
// old port instead, with the other arguments unchanged.
QStringList serverArgs(int port = 0)
{
    return {QStringLiteral("--seed"), QStringLiteral("11"), QStringLiteral("--hand-pace"), QStringLiteral("0.05"),
            QStringLiteral("--port"), QString::number(port)};
}
} // namespace

// The seated player through a lost connection and a replaced server, on the
// real Socket.IO client against the development server.
class TestReconnectE2E : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void droppedConnectionComesBackToTheTable();
    void replacedServerLogsInAgainWithTheRememberedLogin();
    void replacedServerWithoutAStoredPasswordAsksToLogIn();

private:
    // Logs in, opens a room with bots and sits with the minimum buy-in.
    void sitAtBotTable(bool rememberPassword);
    // Waits until the server is in the middle of a hand at the room.
    void waitForHandInPlay();
    // The client shows the table again, seated, with nothing covering it.
    bool backAtTable() const;
    // One line of client state for the failure message of the long waits, where a bare timeout
    // would not tell which part of the return is stuck.
    QString describe() const
    {
        return QStringLiteral("table %1 joined %2 own %3 loader %4 (%5) message %6 (%7) connected %8")
            .arg(table().activeInHierarchy())
            .arg(table().HasJoinedRoom())
            .arg(table().GetOwnPlayer() != nullptr)
            .arg(ui_->loader()->activeInHierarchy())
            .arg(ui_->loader()->txtMessage()->text())
            .arg(ui_->messagePanel()->activeInHierarchy())
            .arg(ui_->messagePanel()->txtTitle()->text())
            .arg(ui_->lobby->root()->isConnected());
    }
    // Fetches a new snapshot on every call, so it can be polled. Needs roomId_, which
    // sitAtBotTable() sets.
    QJsonObject tableOnServer() { return live_->server.control("GET", QStringLiteral("/tables/") + roomId_); }
    void replaceServer();

    GamePanel &table() const { return *ui_->GameScreeen; }

    std::unique_ptr<LiveSession> live_;
    UIManager *ui_ = nullptr;
    // Kept across a server replacement: the new server is asked for the same room.
    QString roomId_;
};

void TestReconnectE2E::init()
{
    const QString why = ServerFixture::unavailableReason();
    if (!why.isEmpty())
        QSKIP(qPrintable(why));
    live_ = std::make_unique<LiveSession>();
    const QString error = live_->start(serverArgs(), kWaitMs);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    ui_ = live_->ui();
    // The table context is static and would otherwise carry over from the previous test.
    Constants::Poker::ClearTableContext();
}

void TestReconnectE2E::cleanup()
{
    ui_ = nullptr;
    live_.reset();
}

void TestReconnectE2E::sitAtBotTable(bool rememberPassword)
{
    QCOMPARE(live_->shell->loginAsDemo(kWaitMs), kDemoId);
    // The saved login is written by hand, because its remember flag and password decide what the
    // client can do when a new server does not know it. Passing false leaves the password empty.
    LoginSaved &login = ui_->assetOfGame.SavedLoginData;
    login.Username = QStringLiteral("demo");
    login.isRememberMe = rememberPassword;
    login.password = rememberPassword ? QStringLiteral("demo123") : QString();
    QVERIFY(live_->shell->openCashLobby(kWaitMs));

    TableData *row = live_->roomRow([](const QJsonObject &room) {
        // Takes a room with at least two players seated and a minimum buy-in of at most 2000:
        // three seated and 2000 fits, one seated does not. A missing seat count reads as 0 and
        // rules the room out.
        return room.value(QStringLiteral("seated")).toInt() >= 2 && room.value(QStringLiteral("minBuyIn")).toDouble() <= 2000;
    });
    QVERIFY2(row, "no public room with bots in the lobby");
    roomId_ = row->data().roomId;
    QVERIFY(live_->openRoom(row, kWaitMs));
    QVERIFY(live_->sitWithBuyIn(0, kWaitMs));
}

void TestReconnectE2E::waitForHandInPlay()
{
    QTRY_VERIFY_WITH_TIMEOUT(tableOnServer().value(QStringLiteral("handRunning")).toBool(), kWaitMs);
}

bool TestReconnectE2E::backAtTable() const
{
    // Requires the player's own seat, so it suits only a return to the same server. A loader or
    // message still on screen counts as not being back.
    return table().activeInHierarchy() && table().HasJoinedRoom() && table().GetOwnPlayer()
        && !ui_->loader()->activeInHierarchy() && !ui_->messagePanel()->activeInHierarchy();
}

void TestReconnectE2E::replaceServer()
{
    // Read before the stop, because the replacement must listen where the client keeps trying to
    // connect.
    const int port = live_->server.port();
    live_->server.stop();
    // Without this wait, later checks could pass on the state from before the stop.
    QTRY_VERIFY_WITH_TIMEOUT(!ui_->lobby->root()->isConnected(), kWaitMs); // the client noticed
    QString error;
    QVERIFY2(live_->server.start(serverArgs(port), &error), qPrintable(error));
    // On any other port the client could not find the new server.
    QCOMPARE(live_->server.port(), port);
}

void TestReconnectE2E::droppedConnectionComesBackToTheTable()
{
    sitAtBotTable(false);
    waitForHandInPlay();
    QVERIFY(live_->server.control("POST", QStringLiteral("/disconnect"), {{"all", true}}).value("ok").toBool());
    // Either sign will do: the client may reconnect so fast that polling misses the closed socket
    // or the loader.
    QTRY_VERIFY_WITH_TIMEOUT(!ui_->lobby->root()->isConnected() || ui_->loader()->activeInHierarchy(), 2000);
    // A shorter limit than kWaitMs, so a slow return to the table fails as well.
    QTRY_VERIFY2_WITH_TIMEOUT(backAtTable(), qPrintable(describe()), 5000);
    // Every namespace the server ended is joined again.
    QTRY_VERIFY_WITH_TIMEOUT(ui_->lobby->RegTournamentSocket()->isConnected()
                                 && ui_->lobby->SNGTournamentSocket()->isConnected(),
                             kWaitMs);

    // The seat is the player's on the server too, and after the next hand the
    // stacks shown are the server's.
    const QJsonArray ends = tableOnServer().value(QStringLiteral("handEnds")).toArray();
    // With 4 hand ends recorded, for example, the next line waits for a fifth, so the stacks
    // compared below include a hand that ended after the return.
    const int handsBefore = ends.size();
    QTRY_VERIFY_WITH_TIMEOUT(tableOnServer().value(QStringLiteral("handEnds")).toArray().size() > handsBefore, kWaitMs);
    // The lambda runs again on each poll with a new snapshot. A false result means "not yet" and
    // fails the test only when the time is up.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            const QJsonObject server = tableOnServer();
            // Chips move during a hand, so the two sides are compared only between hands.
            if (server.value(QStringLiteral("handRunning")).toBool())
                return false;
            for (const QJsonValue &seat : server.value(QStringLiteral("seats")).toArray()) {
                // Entries that are not objects hold no player to compare.
                if (!seat.isObject())
                    continue;
                const QJsonObject s = seat.toObject();
                PokerPlayer *view = table().GetPlayerById(s.value(QStringLiteral("playerId")).toString());
                // Half a cent of tolerance for doubles: 1500.004 matches 1500.00, while 1500.01
                // does not. A player the client does not show counts as a mismatch and is logged
                // as -1.
                if (!view || std::abs(view->BuyInAmount() - s.value(QStringLiteral("chips")).toDouble()) > 0.005) {
                    qWarning() << "seat" << s.value(QStringLiteral("playerId")).toString() << "server"
                               << s.value(QStringLiteral("chips")).toDouble() << "client"
                               << (view ? view->BuyInAmount() : -1);
                    return false;
                }
            }
            return true;
        }(),
        kWaitMs);
    // The stacks could agree with a message or loader covering the table, so the full state is
    // checked once more.
    QVERIFY(backAtTable());
}

void TestReconnectE2E::replacedServerLogsInAgainWithTheRememberedLogin()
{
    sitAtBotTable(true);
    waitForHandInPlay();
    replaceServer();
    // The new server knows no session: the client logs in again by itself and
    // comes back to the table (as a watcher: the new server seated nobody).
    const auto demoLoggedIn = [this] {
        // Asks the server and not the client, whose saved data would still name the player. An
        // account that is not listed counts as logged out.
        const QJsonObject accounts = live_->server.control("GET", QStringLiteral("/accounts"));
        for (const QJsonValue &a : accounts.value(QStringLiteral("accounts")).toArray())
            if (a.toObject().value(QStringLiteral("playerId")).toString() == kDemoId)
                return a.toObject().value(QStringLiteral("loggedIn")).toBool();
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(demoLoggedIn(), kWaitMs);
    // backAtTable() cannot be used here, since it demands a seat of the player's own. A visible
    // game name and at least one active player show that the table was loaded again.
    QTRY_VERIFY2_WITH_TIMEOUT(table().activeInHierarchy() && table().txtGameName()->activeSelf()
                                  && !ui_->loader()->activeInHierarchy() && table().GetActivePlayerCount() > 0,
                              qPrintable(describe()), kWaitMs);
    QVERIFY(!ui_->messagePanel()->activeInHierarchy());
    QVERIFY(!ui_->reconnectBar()->activeInHierarchy());
    // The renewed login must have ended in the same account.
    QCOMPARE(ui_->assetOfGame.SavedLoginData.PlayerId, kDemoId);
    // The table is live: hands of the new server are dealt to it.
    const int hands = tableOnServer().value(QStringLiteral("handNumber")).toInt();
    QTRY_VERIFY_WITH_TIMEOUT(tableOnServer().value(QStringLiteral("handNumber")).toInt() > hands, kWaitMs);
}

void TestReconnectE2E::replacedServerWithoutAStoredPasswordAsksToLogIn()
{
    // Leaves the password empty, so the client has nothing to log in with once the new server does
    // not know its session.
    sitAtBotTable(false);
    replaceServer();
    QTRY_VERIFY_WITH_TIMEOUT(ui_->LoginRegisterScreen()->activeInHierarchy(), kWaitMs);
    // The login screen must replace the table, with no loader left over it and a message telling
    // the player why.
    QVERIFY(!table().activeInHierarchy());
    QVERIFY(!ui_->loader()->activeInHierarchy());
    QVERIFY(ui_->messagePanel()->activeInHierarchy());
    QCOMPARE(ui_->messagePanel()->txtTitle()->text(), Lobby::SessionEndedText);
}

QTEST_GUILESS_MAIN(TestReconnectE2E)
#include "tst_reconnect_e2e.moc"
