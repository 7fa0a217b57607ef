#include <QTest>

#include "ShellFixture.h"
#include "net/Lobby.h"
#include "shell/persistence/LoginSaved.h"

namespace {
const QString kTimeout = QStringLiteral("Internet Connection is Low Or Server TimerOut");
const QString kOffline = QStringLiteral("Internet connection not available.");

net::Json answer(const std::string &status, const std::string &message)
{
    return fakes::Ack({{"status", status}, {"message", message}});
}
} // namespace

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
    void reconnectOfflineSendsNothing();
    void cashSocketSelection();
    void newConnectionReplacesTheOld();
};

void TestLobby::endpoints_data()
{
    QTest::addColumn<int>("server");
    QTest::addColumn<QString>("custom");
    QTest::addColumn<QString>("url");
    QTest::newRow("CLIENTLIVE") << 0 << QString() << QStringLiteral(HOLDEM_URL_CLIENTLIVE "/socket.io/");
    QTest::newRow("LIVE") << 1 << QString() << QStringLiteral(HOLDEM_URL_LIVE "/socket.io/");
    QTest::newRow("DevLocal1") << 2 << QString() << QStringLiteral(HOLDEM_URL_DEVLOCAL1 "/socket.io/");
    QTest::newRow("DevLocal4") << 5 << QString() << QStringLiteral(HOLDEM_URL_DEVLOCAL4 "/socket.io/");
    QTest::newRow("no such member is LIVE") << 9 << QString() << QStringLiteral(HOLDEM_URL_LIVE "/socket.io/");
    QTest::newRow("Custom") << 6 << QStringLiteral("http://10.1.2.3:3000")
                            << QStringLiteral("http://10.1.2.3:3000/socket.io/");
    QTest::newRow("Custom with a trailing slash") << 6 << QStringLiteral("https://poker.test/")
                                                  << QStringLiteral("https://poker.test/socket.io/");
}

void TestLobby::endpoints()
{
    QFETCH(int, server);
    QFETCH(QString, custom);
    QFETCH(QString, url);
    ShellFixture f(SERVER(server), custom);
    QCOMPARE(f.server().connectRequests().size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(f.server().connectRequests().front().url), url);
}

void TestLobby::customWithoutAddressAsksForOne()
{
    ShellFixture f(SERVER::Custom);
    QCOMPARE(f.server().connectRequests().size(), std::size_t(0)); // never "/socket.io/" alone
    f.clock.runDue();
    QVERIFY(f.messageShown());
    QVERIFY(f.message().contains(QStringLiteral("server")));
    f.panel().btnOK()->click();
    QVERIFY(f.ui->homePanel()->activeInHierarchy());
}

void TestLobby::connectionOptionsAndQueryInOrder()
{
    ShellFixture f;
    f.device.deviceId = QStringLiteral("ignored: read at connect");
    const net::ConnectionRequest &r = f.server().connectRequests().front();
    QVERIFY(r.reconnection);
    QCOMPARE(r.reconnectionAttempts, 600);
    QCOMPARE(r.reconnectionDelaySeconds, 60.0);
    QCOMPARE(r.timeoutSeconds, 5.0);
    QVERIFY(r.autoConnect);
    using Q = std::vector<std::pair<std::string, std::string>>;
    QCOMPARE(r.query, (Q{{"__sails_io_sdk_version", "0.12.13"},
                         {"__sails_io_sdk_platform", "browser"},
                         {"__sails_io_sdk_language", "javascript"},
                         {"device_id", "device-1"}}));
    // The tournament namespaces are opened on the same connection.
    QVERIFY(f.server().connection()->findSocket("/cash_regular_texas"));
    QVERIFY(f.server().connection()->findSocket("/cash_sng_texas"));
}

void TestLobby::connectionStates_data()
{
    QTest::addColumn<QString>("event");
    QTest::addColumn<bool>("loader");
    QTest::addColumn<QString>("loaderText");
    QTest::addColumn<bool>("popupAfter");
    QTest::newRow("connect") << "connect" << false << QString() << false;
    QTest::newRow("reconnect") << "reconnect" << true << QString() << false; // ReconnectPlayer's loader
    QTest::newRow("reconnecting") << "reconnecting" << true << QStringLiteral("Reconnecting...") << true;
    QTest::newRow("reconnect_attempt") << "reconnect_attempt" << true << QStringLiteral("Reconnecting...") << true;
    QTest::newRow("disconnect") << "disconnect" << true << QStringLiteral("Reconnecting...") << true;
}

void TestLobby::connectionStates()
{
    QFETCH(QString, event);
    QFETCH(bool, loader);
    QFETCH(QString, loaderText);
    QFETCH(bool, popupAfter);
    ShellFixture f;
    f.ui->DisplayLoader(QStringLiteral("before"));
    f.ui->DisplayMessagePanel(QStringLiteral("before"));
    f.server().raise(event.toStdString());
    QCOMPARE(f.loaderShown(), loader);
    if (loader)
        QCOMPARE(f.ui->loader()->txtMessage()->text(), loaderText);
    QCOMPARE(f.messageShown(), popupAfter);
    if (event == u"reconnect") {
        const fakes::Emitted *sent = f.server().lastEmit("ReconnectPlayer");
        QVERIFY(sent);
        QCOMPARE(sent->nsp, std::string("/"));
    }
}

void TestLobby::connectSubscribesTournamentStartsOnce()
{
    ShellFixture f;
    f.server().raiseConnect();
    f.server().raiseDisconnect();
    f.server().raiseConnect();
    QCOMPARE(f.server().handlerCount("/", "OnTournamentStart"), std::size_t(1));
    QCOMPARE(f.server().handlerCount("/", "OnSngTournamentStart"), std::size_t(1));
    QCOMPARE(f.server().push("/", "OnTournamentStart", fakes::Ack({{"tournamentId", "t1"}})), 1);
}

void TestLobby::reconnectFailed_data()
{
    QTest::addColumn<bool>("online");
    QTest::addColumn<QString>("expected");
    QTest::newRow("online") << true << kTimeout;
    QTest::newRow("offline") << false << kOffline;
}

void TestLobby::reconnectFailed()
{
    QFETCH(bool, online);
    QFETCH(QString, expected);
    ShellFixture f;
    f.ui->OpenHomePanel(); // any screen: it stays open
    f.device.state = online ? net::Reachability::State::online : net::Reachability::State::disconnected;
    f.ui->DisplayLoader(QStringLiteral("Reconnecting..."));
    f.server().raise("reconnect_failed");
    QVERIFY(!f.loaderShown());
    QVERIFY(f.messageShown());
    QCOMPARE(f.message(), expected);
    f.panel().btnOK()->click();
    QVERIFY(!f.messageShown());
    QVERIFY(f.ui->homePanel()->activeInHierarchy());
}

void TestLobby::forcedLogout_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("message"); // empty: none shown
    QTest::newRow("with a message") << QByteArray(R"([{"message":"Logged in elsewhere","playerId":"p1"}])")
                                    << QStringLiteral("Logged in elsewhere");
    QTest::newRow("without message") << QByteArray(R"([{"playerId":"p1"}])") << QString();
    QTest::newRow("playerId of another type") << QByteArray(R"([{"playerId":5,"message":"bye"}])")
                                              << QStringLiteral("bye");
    QTest::newRow("not an object") << QByteArray(R"(["bye"])") << QString();
    QTest::newRow("empty packet") << QByteArray("[]") << QString();
    QTest::newRow("message of the wrong type") << QByteArray(R"([{"message":12}])") << QString();
}

void TestLobby::forcedLogout()
{
    QFETCH(QByteArray, payload);
    QFETCH(QString, message);
    ShellFixture f;
    f.ui->assetOfGame.SavedLoginData.PlayerId = QStringLiteral("p1");
    f.ui->OpenHomePanel();
    f.server().push("/", "forceLogOut", net::Json::parse(payload.toStdString()));
    QVERIFY(f.ui->LoginRegisterScreen()->activeInHierarchy());
    QCOMPARE(f.messageShown(), !message.isEmpty());
    if (!message.isEmpty()) {
        QCOMPARE(f.message(), message);
        f.panel().btnOK()->click();
        QVERIFY(!f.messageShown());
    }
    // The saved login record is left as it was.
    QCOMPARE(f.ui->assetOfGame.SavedLoginData.PlayerId, QStringLiteral("p1"));
}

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
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("requestsAfterAMinute");
    QTest::addColumn<QString>("message");
    QTest::newRow("success") << QByteArray(R"([{"status":"success","message":""}])") << 1 << QString();
    QTest::newRow("forceLogout") << QByteArray(R"([{"status":"failed","message":"forceLogout"}])") << 1 << QString();
    QTest::newRow("no running game")
        << QByteArray(R"([{"status":"failed","message":"No Running Game Found!"}])") << 1 << QString();
    QTest::newRow("empty message") << QByteArray(R"([{"status":"failed","message":""}])") << 1 << QString();
    QTest::newRow("no message at all") << QByteArray(R"([{"status":"failed"}])") << 1 << QString();
    QTest::newRow("undecodable") << QByteArray(R"([{"status":3}])") << 1 << QStringLiteral("Something went wrong.");
    QTest::newRow("other message repeats") << QByteArray(R"([{"status":"failed","message":"busy"}])") << 2 << QString();
}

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
    QVERIFY(!f.loaderShown());
    f.clock.advance(1.0); // the first repeat comes one second later
    QCOMPARE(int(f.server().countOf("ReconnectPlayer")), requestsAfterAMinute);
    QCOMPARE(f.messageShown(), !message.isEmpty());
    if (!message.isEmpty())
        QCOMPARE(f.message(), message);
}

void TestLobby::reconnectRetriesArePaced()
{
    ShellFixture f;
    f.server().raise("reconnect");
    QList<double> sentAt;
    for (int i = 0; i < 8; ++i) {
        sentAt << f.clock.now();
        QVERIFY(f.server().answerLast("ReconnectPlayer", answer("failed", "busy")));
        const std::size_t before = f.server().countOf("ReconnectPlayer");
        while (f.server().countOf("ReconnectPlayer") == before)
            f.clock.advance(0.5);
    }
    QList<double> gaps;
    for (int i = 1; i < sentAt.size(); ++i)
        gaps << sentAt[i] - sentAt[i - 1];
    QCOMPARE(gaps, (QList<double>{1, 2, 4, 8, 16, 30, 30}));
    // Success ends it and the next loop starts from one second again.
    QVERIFY(f.server().answerLast("ReconnectPlayer", answer("success", "")));
    f.clock.advance(120);
    const std::size_t total = f.server().countOf("ReconnectPlayer");
    f.server().raise("reconnect");
    QVERIFY(f.server().answerLast("ReconnectPlayer", answer("failed", "busy")));
    f.clock.advance(1.0);
    QCOMPARE(f.server().countOf("ReconnectPlayer"), total + 2);
}

void TestLobby::reconnectOfflineSendsNothing()
{
    ShellFixture f;
    f.device.state = net::Reachability::State::disconnected;
    f.server().raise("reconnect");
    QCOMPARE(f.server().countOf("ReconnectPlayer"), std::size_t(0));
    QVERIFY(f.messageShown());
    QCOMPARE(f.message(), kOffline);
}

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
    lobby.SetSocketNamespace(QStringLiteral("holdem_room_1"));
    QCOMPARE(lobby.CashSocket(), &f.server().connection()->socket("/holdem_room_1")); // reused
}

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
    QCOMPARE(f.server().handlerCount("/", "forceLogOut"), std::size_t(1));
}

QTEST_GUILESS_MAIN(TestLobby)
#include "tst_lobby.moc"
