/*
 * Runs a whole shell against a fake server, device and clock, and checks how it chooses its
 * endpoint, reacts to connection events, re-attaches the player's session and selects game
 * sockets. A typical test sets the saved login and the visible screen, raises a connection event
 * or pushes a packet, answers the request the shell emitted, then compares screens, messages and
 * request counts. Each test builds its own ShellFixture, so nothing carries over from one to the
 * next. Waiting is done by advancing the fixture's clock, which lets retry and watchdog times be
 * checked exactly.
 */
#include <QTest>

#include "ShellFixture.h"
#include "GamePanel.h"
#include "LobbyPanel.h"
#include "ReconnectBar.h"
#include "net/Lobby.h"
#include "shell/format/MyExtension.h"
#include "shell/persistence/LoginSaved.h"

namespace {
// Both texts are written out here instead of being read from Lobby, so rewording either one in the
// shell fails a test. The comparison is exact, odd spelling included.
const QString kTimeout = QStringLiteral("Internet Connection is Low Or Server TimerOut");
const QString kOffline = QStringLiteral("Internet connection not available.");

// Covers only the regular two-field reply. Tests that need missing or mistyped fields parse raw
// JSON instead.
net::Json answer(const std::string &status, const std::string &message)
{
    return fakes::Ack({{"status", status}, {"message", message}});
}
} // namespace

// Qt Test runs the private slots in declaration order. A slot with a matching _data slot runs once
// per row, and QFETCH finds a column by its name and exact type, so a renamed or retyped column
// has to change in both places.
class TestLobby : public QObject {
    Q_OBJECT

private slots:
    void endpoints_data();
    void endpoints();
    void customWithoutAddressAsksForOne();
    void connectionOptionsAndQueryInOrder();
    void connectionStates_data();
    void connectionStates();
    void connectSubscribesTournamentStartsOnce();
    void reconnectFailed_data();
    void reconnectFailed();
    void forcedLogout_data();
    void forcedLogout();
    void maintenance_data();
    void maintenance();
    void reconnectLoop_data();
    void reconnectLoop();
    void reconnectRetriesArePaced();
    void reconnectWithoutTheSession_data();
    void reconnectWithoutTheSession();
    void forceLogoutWithoutALoginIsFinal();
    void noRunningGameRebuildsAShownTable_data();
    void noRunningGameRebuildsAShownTable();
    void rootEndedByTheServerJoinsAgain_data();
    void rootEndedByTheServerJoinsAgain();
    void reconnectingKeepsOneWatchdog();
    void reconnectBarCountsDownAndRetries();
    void reconnectOfflineSendsNothing();
    void cashSocketSelection();
    void newConnectionReplacesTheOld();
};

void TestLobby::endpoints_data()
{
    // The raw number is kept, not a SERVER value, because one row passes a number that has no
    // enumerator.
    QTest::addColumn<int>("server");
    QTest::addColumn<QString>("custom");
    QTest::addColumn<QString>("url");
    QTest::newRow("CLIENTLIVE") << 0 << QString() << QStringLiteral(HOLDEM_URL_CLIENTLIVE "/socket.io/");
    QTest::newRow("LIVE") << 1 << QString() << QStringLiteral(HOLDEM_URL_LIVE "/socket.io/");
    QTest::newRow("DevLocal1") << 2 << QString() << QStringLiteral(HOLDEM_URL_DEVLOCAL1 "/socket.io/");
    QTest::newRow("DevLocal4") << 5 << QString() << QStringLiteral(HOLDEM_URL_DEVLOCAL4 "/socket.io/");
    // A number outside the enumeration must still lead to a usable address, so 9 gives the same
    // URL as 1.
    QTest::newRow("no such member is LIVE") << 9 << QString() << QStringLiteral(HOLDEM_URL_LIVE "/socket.io/");
    QTest::newRow("Custom") << 6 << QStringLiteral("http://10.1.2.3:3000")
                            << QStringLiteral("http://10.1.2.3:3000/socket.io/");
    QTest::newRow("Custom with a trailing slash") << 6 << QStringLiteral("https://poker.test/")
                                                  << QStringLiteral("https://poker.test/socket.io/");
}

// Constructing the fixture already starts the shell and its connection, so the request can be read
// without raising any event. Exactly one is expected; a second would mean that start-up connects
// twice.
void TestLobby::endpoints()
{
    QFETCH(int, server);
    QFETCH(QString, custom);
    QFETCH(QString, url);
    ShellFixture f(SERVER(server), custom);
    QCOMPARE(f.server().connectRequests().size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(f.server().connectRequests().front().url), url);
}

// With Custom selected and no address stored, the shell has nothing to connect to. It must ask the
// player and lead to the home panel, where the address is entered.
void TestLobby::customWithoutAddressAsksForOne()
{
    ShellFixture f(SERVER::Custom);
    QCOMPARE(f.server().connectRequests().size(), std::size_t(0)); // never "/socket.io/" alone
    // The prompt is looked for only after the scheduler has run its due work; construction alone
    // is not expected to show it.
    f.clock.runDue();
    QVERIFY(f.messageShown());
    QVERIFY(f.message().contains(QStringLiteral("server")));
    f.panel().btnOK()->click();
    QVERIFY(f.ui->homePanel()->activeInHierarchy());
}

void TestLobby::connectionOptionsAndQueryInOrder()
{
    ShellFixture f;
    // Set after the fixture has connected. The query below still holds "device-1", which shows
    // that the id is taken at connect time and not looked up later.
    f.device.deviceId = QStringLiteral("ignored: read at connect");
    const net::ConnectionRequest &r = f.server().connectRequests().front();
    QVERIFY(r.reconnection);
    // With a delay of 60 s, 600 attempts add up to 36000 s, or ten hours of trying, before
    // reconnect_failed can be expected.
    QCOMPARE(r.reconnectionAttempts, 600);
    QCOMPARE(r.reconnectionDelaySeconds, 60.0);
    QCOMPARE(r.timeoutSeconds, 5.0);
    QVERIFY(r.autoConnect);
    // Without this the player would sit through the full 60 s delay before the first attempt after
    // a drop.
    QVERIFY(r.reconnectFirstAttemptAtOnce);
    using Q = std::vector<std::pair<std::string, std::string>>;
    // The query is a vector of pairs, so this compares the order of the parameters as well as
    // their values.
    QCOMPARE(r.query, (Q{{"__sails_io_sdk_version", "0.12.13"},
                         {"__sails_io_sdk_platform", "browser"},
                         {"__sails_io_sdk_language", "javascript"},
                         {"device_id", "device-1"}}));
    // The tournament namespaces are opened on the same connection.
    QVERIFY(f.server().connection()->findSocket("/cash_regular_texas"));
    QVERIFY(f.server().connection()->findSocket("/cash_sng_texas"));
}

// The columns describe the screen after the event, given that a loader and a popup were open
// before it. False therefore means that the event closed the item, not that it was never there.
void TestLobby::connectionStates_data()
{
    QTest::addColumn<QString>("event");
    QTest::addColumn<bool>("loader");
    QTest::addColumn<QString>("loaderText");
    QTest::addColumn<bool>("popupAfter");
    QTest::addColumn<bool>("bar");
    // A plain connect clears everything: the loader, the popup and the bar.
    QTest::newRow("connect") << "connect" << false << QString() << false << false;
    QTest::newRow("reconnect") << "reconnect" << true << QString() << false << false; // ReconnectPlayer's loader
    QTest::newRow("reconnecting") << "reconnecting" << true << QStringLiteral("Reconnecting...") << true << true;
    QTest::newRow("reconnect_attempt") << "reconnect_attempt" << true << QStringLiteral("Reconnecting...") << true
                                       << true;
    QTest::newRow("disconnect") << "disconnect" << true << QStringLiteral("Reconnecting...") << true << true;
    // popupAfter cannot tell the old popup from a new one, so the text shown for this event is
    // checked in reconnectFailed.
    QTest::newRow("reconnect_failed") << "reconnect_failed" << false << QString() << true << false;
}

void TestLobby::connectionStates()
{
    QFETCH(QString, event);
    QFETCH(bool, loader);
    QFETCH(QString, loaderText);
    QFETCH(bool, popupAfter);
    QFETCH(bool, bar);
    ShellFixture f;
    // The text "before" must be gone afterwards: a row that keeps a loader also expects its own
    // text, which is empty for "reconnect".
    f.ui->DisplayLoader(QStringLiteral("before"));
    f.ui->DisplayMessagePanel(QStringLiteral("before"));
    // After "disconnect" the bar must appear by itself, so it is left closed for that row. For the
    // other events it starts open, and the row shows whether the event keeps it or closes it.
    if (event != u"disconnect")
        f.ui->reconnectBar()->Open({}, {}); // shown by an earlier drop
    f.server().raise(event.toStdString());
    QCOMPARE(f.ui->reconnectBar()->activeInHierarchy(), bar);
    QCOMPARE(f.loaderShown(), loader);
    if (loader)
        QCOMPARE(f.ui->loader()->txtMessage()->text(), loaderText);
    QCOMPARE(f.messageShown(), popupAfter);
    // A new transport does not restore the player's session. The shell asks for it with
    // ReconnectPlayer, and on the root namespace, not on a game's.
    if (event == u"reconnect") {
        const fakes::Emitted *sent = f.server().lastEmit("ReconnectPlayer");
        QVERIFY(sent);
        QCOMPARE(sent->nsp, std::string("/"));
    }
}

// The connect event arrives again after every drop, so subscribing in its handler must not add a
// second listener each time.
void TestLobby::connectSubscribesTournamentStartsOnce()
{
    ShellFixture f;
    f.server().raiseConnect();
    f.server().raiseDisconnect();
    f.server().raiseConnect();
    QCOMPARE(f.server().handlerCount("/", "OnTournamentStart"), std::size_t(1));
    QCOMPARE(f.server().handlerCount("/", "OnSngTournamentStart"), std::size_t(1));
    // push returns how many handlers took the packet. With 2 here, one invitation would be handled
    // twice.
    QCOMPARE(f.server().push("/", "OnTournamentStart", fakes::Ack({{"tournamentId", "t1"}})), 1);
}

void TestLobby::reconnectFailed_data()
{
    QTest::addColumn<bool>("online");
    QTest::addColumn<QString>("expected");
    QTest::newRow("online") << true << kTimeout;
    QTest::newRow("offline") << false << kOffline;
}

// The message depends on the device's reachability at the moment of the failure: offline blames
// the network, online blames a slow connection or the server.
void TestLobby::reconnectFailed()
{
    QFETCH(bool, online);
    QFETCH(QString, expected);
    ShellFixture f;
    f.ui->OpenHomePanel(); // any screen: it stays open
    // Changed after construction, so start-up itself ran with the fixture's own state.
    f.device.state = online ? net::Reachability::State::online : net::Reachability::State::disconnected;
    f.ui->DisplayLoader(QStringLiteral("Reconnecting..."));
    f.server().raise("reconnect_failed");
    QVERIFY(!f.loaderShown());
    QVERIFY(f.messageShown());
    QCOMPARE(f.message(), expected);
    // OK only closes the message here; the screen underneath stays as it was.
    f.panel().btnOK()->click();
    QVERIFY(!f.messageShown());
    QVERIFY(f.ui->homePanel()->activeInHierarchy());
}

// Each payload is the whole argument list of the packet, hence the outer array. The rows vary what
// can be missing or mistyped; the logout must happen in all of them, and only the message depends
// on the content.
void TestLobby::forcedLogout_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("message"); // empty: none shown
    QTest::newRow("with a message") << QByteArray(R"([{"message":"Logged in elsewhere","playerId":"p1"}])")
                                    << QStringLiteral("Logged in elsewhere");
    QTest::newRow("without message") << QByteArray(R"([{"playerId":"p1"}])") << QString();
    // A bad playerId must not spoil the rest: the message next to it is still shown.
    QTest::newRow("playerId of another type") << QByteArray(R"([{"playerId":5,"message":"bye"}])")
                                              << QStringLiteral("bye");
    QTest::newRow("not an object") << QByteArray(R"(["bye"])") << QString();
    QTest::newRow("empty packet") << QByteArray("[]") << QString();
    QTest::newRow("message of the wrong type") << QByteArray(R"([{"message":12}])") << QString();
}

// Pushes forceLogOut while the home panel is open and expects the login container in its place,
// whether or not the payload could be read.
void TestLobby::forcedLogout()
{
    QFETCH(QByteArray, payload);
    QFETCH(QString, message);
    ShellFixture f;
    f.ui->assetOfGame.SavedLoginData.PlayerId = QStringLiteral("p1");
    f.ui->assetOfGame.SavedLoginData.Username = QStringLiteral("ann");
    f.ui->OpenHomePanel();
    f.server().push("/", "forceLogOut", net::Json::parse(payload.toStdString()));
    QVERIFY(f.ui->LoginRegisterScreen()->activeInHierarchy());
    // An empty expected text doubles as the flag for "no popup", so a blank message box would fail
    // as well.
    QCOMPARE(f.messageShown(), !message.isEmpty());
    if (!message.isEmpty()) {
        QCOMPARE(f.message(), message);
        f.panel().btnOK()->click();
        QVERIFY(!f.messageShown());
    }
    // The session ends as with a logout; the remembered login stays.
    QVERIFY(f.ui->assetOfGame.SavedLoginData.PlayerId.isEmpty());
    QCOMPARE(f.ui->assetOfGame.SavedLoginData.Username, QStringLiteral("ann"));
}

// Uses the same argument-list form as forcedLogout_data. Here an unreadable payload leads to no
// visible effect at all, since the message is all this packet brings.
void TestLobby::maintenance_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("message");
    QTest::newRow("notice") << QByteArray(R"([{"message":"Back at 10:00"}])") << QStringLiteral("Back at 10:00");
    QTest::newRow("wrong type") << QByteArray(R"([{"message":["x"]}])") << QString();
    QTest::newRow("no object") << QByteArray(R"([])") << QString();
}

void TestLobby::maintenance()
{
    QFETCH(QByteArray, payload);
    QFETCH(QString, message);
    ShellFixture f;
    f.ui->OpenHomePanel();
    f.server().push("/", "maintenanceServer", net::Json::parse(payload.toStdString()));
    QCOMPARE(f.messageShown(), !message.isEmpty());
    if (!message.isEmpty())
        QCOMPARE(f.message(), message);
    QVERIFY(f.ui->homePanel()->activeInHierarchy()); // it only informs
}

void TestLobby::reconnectLoop_data()
{
    // requestsAfterAMinute counts the requests seen one second after the answer, the first
    // included. So 1 means the loop ended and 2 means it repeated once.
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("requestsAfterAMinute");
    QTest::addColumn<QString>("message");
    QTest::newRow("success") << QByteArray(R"([{"status":"success","message":""}])") << 1 << QString();
    // The test sets a PlayerId but no user name or password, so logging in again is impossible and
    // the player is told that the session ended.
    QTest::newRow("forceLogout, nothing to log in with")
        << QByteArray(R"([{"status":"failed","message":"forceLogout"}])") << 1 << Lobby::SessionEndedText;
    QTest::newRow("no running game")
        << QByteArray(R"([{"status":"failed","message":"No Running Game Found!"}])") << 1 << QString();
    // A failure with no reason given ends the loop quietly, just as "No Running Game Found!" does.
    QTest::newRow("empty message") << QByteArray(R"([{"status":"failed","message":""}])") << 1 << QString();
    QTest::newRow("no message at all") << QByteArray(R"([{"status":"failed"}])") << 1 << QString();
    QTest::newRow("undecodable") << QByteArray(R"([{"status":3}])") << 1 << QStringLiteral("Something went wrong.");
    // Any other reason counts as temporary: the request is repeated and the player sees no
    // message.
    QTest::newRow("other message repeats") << QByteArray(R"([{"status":"failed","message":"busy"}])") << 2 << QString();
}

// Raises "reconnect", gives one answer to ReconnectPlayer and looks at what follows. The answer
// decides between stopping quietly, stopping with a message and trying again.
void TestLobby::reconnectLoop()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, requestsAfterAMinute);
    QFETCH(QString, message);
    ShellFixture f;
    f.ui->assetOfGame.SavedLoginData.PlayerId = QStringLiteral("p7");
    f.server().raise("reconnect");
    QCOMPARE(f.server().countOf("ReconnectPlayer"), std::size_t(1));
    QCOMPARE(f.server().lastEmit("ReconnectPlayer")->json, std::string(R"({"playerId":"p7"})"));
    QVERIFY(f.server().answerLast("ReconnectPlayer", net::Json::parse(reply.toStdString())));
    // The loader goes away with the first answer in every row, even when a repeat is already
    // planned, so the player is not blocked between tries.
    QVERIFY(!f.loaderShown());
    f.clock.advance(1.0); // the first repeat comes one second later
    QCOMPARE(int(f.server().countOf("ReconnectPlayer")), requestsAfterAMinute);
    QCOMPARE(f.messageShown(), !message.isEmpty());
    if (!message.isEmpty())
        QCOMPARE(f.message(), message);
}

// Answers every request with "busy" and records when each one was sent, to check the waits between
// repeats, the point where they stop and the fresh start afterwards.
void TestLobby::reconnectRetriesArePaced()
{
    ShellFixture f;
    f.ui->assetOfGame.SavedLoginData.PlayerId = QStringLiteral("p7");
    // The lobby is shown in place of the login container so that the return to login at the end is
    // a visible change.
    MyExtension::Close(f.ui->LoginRegisterScreen());
    MyExtension::Open(f.ui->LobbyScreeen);
    f.server().raise("reconnect");
    QList<double> sentAt;
    // One more pass than there are retries: the first request comes from the event and the others
    // are repeats. The last pass only answers, because nothing follows it.
    for (int i = 0; i <= Lobby::MaxReconnectRetries; ++i) {
        sentAt << f.clock.now();
        QVERIFY(f.server().answerLast("ReconnectPlayer", answer("failed", "busy")));
        if (i == Lobby::MaxReconnectRetries)
            break;
        const std::size_t before = f.server().countOf("ReconnectPlayer");
        // Half-second steps find the sending time exactly for waits in whole seconds. The limit of
        // 200 steps, or 100 s, keeps a missing repeat from hanging the test.
        for (int wait = 0; f.server().countOf("ReconnectPlayer") == before && wait < 200; ++wait)
            f.clock.advance(0.5);
    }
    QList<double> gaps;
    for (int i = 1; i < sentAt.size(); ++i)
        gaps << sentAt[i] - sentAt[i - 1];
    // The wait doubles from 1 s and is capped at 30, where doubling 16 would give 32. Together the
    // six waits take 61 s.
    QCOMPARE(gaps, (QList<double>{1, 2, 4, 8, 16, 30}));
    // The repeats end there: the player is asked to log in again.
    const std::size_t total = f.server().countOf("ReconnectPlayer");
    // Four times the longest wait, so a repeat still planned would show up in the count.
    f.clock.advance(120);
    QCOMPARE(f.server().countOf("ReconnectPlayer"), total);
    QVERIFY(f.ui->LoginRegisterScreen()->activeInHierarchy());
    QVERIFY(!f.ui->LobbyScreeen->activeInHierarchy());
    QVERIFY(f.messageShown());
    QCOMPARE(f.message(), Lobby::SessionEndedText);
    QVERIFY(!f.loaderShown());
    // A later reconnection starts from one second again.
    f.server().raise("reconnect");
    QVERIFY(f.server().answerLast("ReconnectPlayer", answer("failed", "busy")));
    f.clock.advance(1.0);
    // Two more: the request sent by the event and its repeat after 1 s. If the wait had stayed at
    // 30 s, only the first would be there.
    QCOMPARE(f.server().countOf("ReconnectPlayer"), total + 2);
}

void TestLobby::reconnectWithoutTheSession_data()
{
    QTest::addColumn<bool>("remembered");
    QTest::addColumn<QByteArray>("loginAnswer"); // empty: no login is sent
    QTest::addColumn<bool>("backAtTable");
    // The new id p8 differs from the p7 stored before, so the test can tell whether the answer was
    // taken over.
    QTest::newRow("logged in again")
        << true << QByteArray(R"([{"status":"success","message":"","result":{"playerId":"p8","chips":250,"isCash":true}}])")
        << true;
    // When playerId is absent, id is accepted in its place.
    QTest::newRow("only the old id field")
        << true << QByteArray(R"([{"status":"success","message":"","result":{"id":"p8","chips":250}}])") << true;
    QTest::newRow("refused") << true << QByteArray(R"([{"status":"failed","message":"alreadyLogin"}])") << false;
    // A success status alone is not enough; without a result there is no player to go on with.
    QTest::newRow("success without a player") << true << QByteArray(R"([{"status":"success","message":""}])") << false;
    QTest::newRow("undecodable") << true << QByteArray(R"([{"status":1}])") << false;
    QTest::newRow("no stored password") << false << QByteArray() << false;
}

// No PlayerId is stored, so there is no session to lose: the shell neither repeats the request,
// nor logs in, nor shows a message. Compare the forceLogout row of reconnectLoop, where a stored
// id leads to the session-ended text.
void TestLobby::forceLogoutWithoutALoginIsFinal()
{
    ShellFixture f; // on the login screen, never logged in
    f.server().raise("reconnect");
    QVERIFY(f.server().answerLast("ReconnectPlayer", answer("failed", "forceLogout")));
    f.clock.advance(60);
    QCOMPARE(f.server().countOf("ReconnectPlayer"), std::size_t(1));
    QCOMPARE(f.server().countOf("LoginPlayer"), std::size_t(0));
    QVERIFY(!f.messageShown());
    QVERIFY(!f.loaderShown());
}

// Follows the whole recovery: ReconnectPlayer is refused with forceLogout, the shell logs in with
// the remembered credentials, and on success the open table subscribes again with ReconnectGame. A
// failure on the way ends at the login container with a message.
void TestLobby::reconnectWithoutTheSession()
{
    QFETCH(bool, remembered);
    QFETCH(QByteArray, loginAnswer);
    QFETCH(bool, backAtTable);
    ShellFixture f;
    LoginSaved &login = f.ui->assetOfGame.SavedLoginData;
    login.PlayerId = QStringLiteral("p7");
    // The capital letter is deliberate: the login request below must carry "demo".
    login.Username = QStringLiteral("Demo");
    login.isRememberMe = remembered;
    login.password = remembered ? QStringLiteral("demo123") : QString();
    MyExtension::Close(f.ui->LoginRegisterScreen());
    // The table needs a game socket before it opens, as ReconnectGame is expected to be sent for
    // it.
    f.ui->lobby->SetSocketNamespace(QStringLiteral("cash_texas_r1"));
    MyExtension::Open(f.ui->GameScreeen);
    // Counted after the table has opened, so a request sent by opening it is not mistaken for the
    // one that follows the login.
    const std::size_t subscribes = f.server().countOf("ReconnectGame");
    f.server().raise("reconnect");
    QVERIFY(f.server().answerLast("ReconnectPlayer", answer("failed", "forceLogout")));
    if (loginAnswer.isEmpty()) {
        QCOMPARE(f.server().countOf("LoginPlayer"), std::size_t(0));
    } else {
        const fakes::Emitted *sent = f.server().lastEmit("LoginPlayer");
        QVERIFY(sent);
        const net::Json payload = net::Json::parse(sent->json);
        QCOMPARE(payload.value("username", ""), std::string("demo"));
        // The fallback is true, so a payload without forceLogin fails here too.
        QCOMPARE(payload.value("forceLogin", true), false); // never takes over another device
        QVERIFY(f.loaderShown());
        QVERIFY(f.server().answerLast("LoginPlayer", net::Json::parse(loginAnswer.toStdString())));
    }
    QCOMPARE(f.server().countOf("ReconnectGame") > subscribes, backAtTable);
    QCOMPARE(f.ui->GameScreeen->activeInHierarchy(), backAtTable);
    QCOMPARE(f.ui->LoginRegisterScreen()->activeInHierarchy(), !backAtTable);
    if (backAtTable) {
        QCOMPARE(login.PlayerId, QStringLiteral("p8"));
        QCOMPARE(login.chips, 250.0);
        // Finding p8 in this request shows that the new id was stored before the table subscribed
        // again; in the opposite order it would still say p7.
        QCOMPARE(QString::fromStdString(net::Json::parse(f.server().lastEmit("ReconnectGame")->json).value("playerId", "")),
                 QStringLiteral("p8"));
    } else {
        QVERIFY(f.messageShown());
        QCOMPARE(f.message(), Lobby::SessionEndedText);
        QVERIFY(!f.loaderShown());
    }
}

void TestLobby::noRunningGameRebuildsAShownTable_data()
{
    QTest::addColumn<bool>("tableShown");
    QTest::newRow("table shown") << true;
    QTest::newRow("lobby shown") << false;
}

// "No Running Game Found!" ends the retry loop, but a table on screen still has to fetch its state
// again. With the lobby on screen the same answer sends nothing for the game.
void TestLobby::noRunningGameRebuildsAShownTable()
{
    QFETCH(bool, tableShown);
    ShellFixture f;
    f.ui->assetOfGame.SavedLoginData.PlayerId = QStringLiteral("p7");
    MyExtension::Close(f.ui->LoginRegisterScreen());
    f.ui->lobby->SetSocketNamespace(QStringLiteral("cash_texas_r1"));
    // The two screens have different pointer types, so one is cast to the common base for the
    // conditional expression to compile.
    MyExtension::Open(tableShown ? static_cast<ui::Node *>(f.ui->GameScreeen) : f.ui->LobbyScreeen);
    const std::size_t before = f.server().countOf("ReconnectGame");
    f.server().raise("reconnect");
    QVERIFY(f.server().answerLast("ReconnectPlayer", answer("failed", "No Running Game Found!")));
    QCOMPARE(f.server().countOf("ReconnectGame"), before + (tableShown ? 1 : 0));
    QCOMPARE(f.server().countOf("ReconnectPlayer"), std::size_t(1));
}

void TestLobby::rootEndedByTheServerJoinsAgain_data()
{
    QTest::addColumn<bool>("connectionDrops"); // the server closes the whole connection too
    QTest::newRow("namespace only") << false;
    QTest::newRow("and the connection") << true;
}

// The server ends the root namespace, and perhaps the connection with it. The shell must join
// again and re-attach the player once, although both the "reconnect" event and the later connect
// could trigger it.
void TestLobby::rootEndedByTheServerJoinsAgain()
{
    QFETCH(bool, connectionDrops);
    ShellFixture f;
    f.ui->assetOfGame.SavedLoginData.PlayerId = QStringLiteral("p7");
    f.server().raiseConnect();
    auto *root = f.server().connection()->findSocket("/");
    QVERIFY(root);
    // With this reason a Socket.IO client does not reconnect on its own, so the shell has to call
    // connect itself.
    root->deliver("disconnect", net::Json::array({"io server disconnect"}));
    QCOMPARE(root->connectCalls, 1); // it does not re-join by itself
    QVERIFY(f.loaderShown());
    if (connectionDrops) {
        f.server().raiseDisconnect();
        f.server().raise("reconnect");
    }
    f.server().raiseConnect();
    // Re-attached exactly once, whichever event came first, and the
    // tournament namespaces the server ended with it are joined again.
    QCOMPARE(f.server().countOf("ReconnectPlayer"), std::size_t(1));
    QCOMPARE(f.server().connection()->findSocket("/cash_regular_texas")->connectCalls, 1);
    QCOMPARE(f.server().connection()->findSocket("/cash_sng_texas")->connectCalls, 1);
    // A further connect with no loss before it must not send ReconnectPlayer again.
    f.server().raiseConnect();
    QCOMPARE(f.server().countOf("ReconnectPlayer"), std::size_t(1));
}

void TestLobby::reconnectingKeepsOneWatchdog()
{
    ShellFixture f;
    f.server().raiseDisconnect();
    // Attempts every five seconds do not push the watchdog back.
    for (int i = 1; i <= 12; ++i) {
        // Twelve steps of 5 s make exactly the 60 s of the watchdog. If any of the three events
        // restarted it, the last restart would be at 60 s and no message would be due yet.
        f.clock.advance(5);
        f.server().raise("reconnect_attempt", net::Json::array({i}));
        f.server().raise("reconnecting", net::Json::array({i}));
        f.server().raise("reconnect_error", net::Json::array({net::Json::object()}));
    }
    QVERIFY(!f.loaderShown());
    QVERIFY(f.messageShown());
    QCOMPARE(f.message(), Lobby::TimeoutText);
}

void TestLobby::reconnectBarCountsDownAndRetries()
{
    ShellFixture f;
    f.server().raiseDisconnect();
    ReconnectBar *bar = f.ui->reconnectBar();
    QVERIFY(bar->activeInHierarchy());
    fakes::FakeConnection *link = f.server().connection();
    // The remaining time is rounded up: 4.2 shows as 5, where rounding to nearest would show 4.
    // Below, 0.3 shows as 1, so the bar does not announce 0 s.
    link->reconnectIn = 4.2;
    // The bar is read after a second has passed, which gives it time to refresh its text.
    f.clock.advance(1);
    QCOMPARE(bar->txtStatus()->text(), QStringLiteral("Reconnecting… Next try in 5 s"));
    link->reconnectIn = 0.3;
    f.clock.advance(1);
    QCOMPARE(bar->txtStatus()->text(), QStringLiteral("Reconnecting… Next try in 1 s"));
    link->reconnectIn = -1; // an attempt is running
    f.clock.advance(1);
    QCOMPARE(bar->txtStatus()->text(), QStringLiteral("Reconnecting…"));
    bar->btnRetryNow()->click();
    QCOMPARE(link->reconnectNowCalls, 1);
    // Resuming the app and pressing the button lead to the same call on the connection, so the
    // count goes from 1 to 2.
    f.ui->lobby->ResumeNow();
    QCOMPARE(link->reconnectNowCalls, 2);
    f.server().raise("reconnect");
    QVERIFY(!bar->activeInHierarchy());
}

// Reachability is checked before anything is sent: offline, the player gets the message at once
// instead of waiting for a reply that cannot come.
void TestLobby::reconnectOfflineSendsNothing()
{
    ShellFixture f;
    f.device.state = net::Reachability::State::disconnected;
    f.server().raise("reconnect");
    QCOMPARE(f.server().countOf("ReconnectPlayer"), std::size_t(0));
    QVERIFY(f.messageShown());
    QCOMPARE(f.message(), kOffline);
}

// CashSocket depends on both the selected game type and the namespace stored last. The steps build
// on each other, so their order matters.
void TestLobby::cashSocketSelection()
{
    ShellFixture f;
    Lobby &lobby = *f.ui->lobby;
    f.ui->selectedGameType = GameType::cash;
    lobby.SetSocketNamespace(QStringLiteral("holdem_room_1"));
    QCOMPARE(lobby.CashSocket()->nsp(), std::string("/holdem_room_1"));
    QCOMPARE(lobby.SocketNamespace(), QStringLiteral("/holdem_room_1"));
    lobby.SetSocketNamespace(QStringLiteral("/holdem_room_2")); // one leading slash, never two
    QCOMPARE(lobby.CashSocket()->nsp(), std::string("/holdem_room_2"));
    f.ui->selectedGameType = GameType::sng;
    QCOMPARE(lobby.CashSocket()->nsp(), std::string("/cash_sng_texas"));
    f.ui->selectedGameType = GameType::Touranment;
    QCOMPARE(lobby.CashSocket()->nsp(), std::string("/cash_regular_texas"));
    f.ui->selectedGameType = GameType::cash; // cash keeps the socket last stored
    QCOMPARE(lobby.CashSocket()->nsp(), std::string("/cash_regular_texas"));
    // Returns to a room that was opened earlier. The pointers are compared next, because an equal
    // name alone would not show that the same socket is used.
    lobby.SetSocketNamespace(QStringLiteral("holdem_room_1"));
    QCOMPARE(lobby.CashSocket(), &f.server().connection()->socket("/holdem_room_1")); // reused
}

// Connecting again must drop what belonged to the old connection, the game socket and the
// unanswered request, and set up the root socket with its handlers anew.
void TestLobby::newConnectionReplacesTheOld()
{
    ShellFixture f;
    Lobby &lobby = *f.ui->lobby;
    lobby.SetSocketNamespace(QStringLiteral("room"));
    f.server().raise("reconnect"); // an answer pending on the old connection
    lobby.ConnectToSocket();
    QCOMPARE(f.server().connectRequests().size(), std::size_t(2));
    QCOMPARE(lobby.CashSocket(), nullptr); // the old game socket is gone with its connection
    QVERIFY(lobby.root());
    // One handler, not two: the second ConnectToSocket must not leave a doubled subscription.
    QCOMPARE(f.server().handlerCount("/", "forceLogOut"), std::size_t(1));
}

// Runs with a core application, so no display is needed. The moc include below is required because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestLobby)
#include "tst_lobby.moc"
