/*
 * Checks how push tokens and messages travel through the shell, and how the desktop push service
 * hands out its token. The shell tests pass their own service or test hook to the fixture, which
 * registers its handlers while it is being built; the test then calls those handlers to play the
 * part of the push service. The desktop service is tested alone, with a temporary directory and a
 * virtual clock.
 */
#include <QTest>

#include "ShellFixture.h"
#include "net/SocketGamemanager.h"
#include "shell/push/DesktopPushService.h"
#include "shell/push/PushService.h"

namespace {

// A push service the test drives.
class FakePushService final : public PushService {
public:
    // Only stores the handlers, so nothing arrives until the test calls token or message itself.
    void start(TokenHandler onToken, MessageHandler onMessage) override
    {
        ++starts;
        token = std::move(onToken);
        message = std::move(onMessage);
    }
    int starts = 0;
    TokenHandler token;
    MessageHandler message;
};

PushMessage withBody(const QString &body)
{
    PushMessage m;
    m.notification.title = QStringLiteral("Hold'em");
    m.notification.body = body;
    return m;
}

} // namespace

class TestPush : public QObject {
    Q_OBJECT

private slots:
    void tokenGoesWithTheNextLogin();
    void messagesShowTheirBody_data();
    void messagesShowTheirBody();
    void testMessagesOnlyFromDevelopmentServers_data();
    void testMessagesOnlyFromDevelopmentServers();
    void desktopTokenIsKept();
};

void TestPush::tokenGoesWithTheNextLogin()
{
    // Declared before the fixture, so it is destroyed after it and the pointer given to the shell
    // stays valid throughout.
    FakePushService push;
    ShellFixture f(SERVER::LIVE, {}, [&](ShellServices &s) { s.push = &push; });
    QCOMPARE(push.starts, 1);
    f.ui->SocketGameManager->Login(QStringLiteral("ann"), QStringLiteral("secret1"), false, {});
    // Login does not wait for a token: without one it sends an empty fcmId, and the token that
    // arrives later goes out with the next login.
    QVERIFY(f.server().lastEmit("LoginPlayer")->json.find(R"("fcmId":"")") != std::string::npos);
    push.token(QStringLiteral("tok-1"));
    QCOMPARE(f.ui->assetOfGame.SavedLoginData.fcmRegistrationToken, QStringLiteral("tok-1"));
    f.ui->SocketGameManager->Login(QStringLiteral("ann"), QStringLiteral("secret1"), false, {});
    QVERIFY(f.server().lastEmit("LoginPlayer")->json.find(R"("fcmId":"tok-1")") != std::string::npos);
}

void TestPush::messagesShowTheirBody_data()
{
    QTest::addColumn<QString>("body");
    QTest::newRow("text") << QStringLiteral("Your deposit has arrived");
    QTest::newRow("empty body: an empty panel") << QString();
}

void TestPush::messagesShowTheirBody()
{
    QFETCH(QString, body);
    FakePushService push;
    ShellFixture f(SERVER::LIVE, {}, [&](ShellServices &s) { s.push = &push; });
    // An older message with its own OK action is already open, so the push has to replace its
    // text, even when the new body is empty.
    f.ui->DisplayMessagePanel(QStringLiteral("an older message"), [] {});
    push.message(withBody(body));
    QVERIFY(f.messageShown());
    QCOMPARE(f.message(), body);
    f.panel().btnOK()->click(); // the plain OK closes it
    QVERIFY(!f.messageShown());
}

void TestPush::testMessagesOnlyFromDevelopmentServers_data()
{
    // The server travels as an int and is cast back to SERVER in the test.
    QTest::addColumn<int>("server");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("LIVE") << int(SERVER::LIVE) << false;
    QTest::newRow("CLIENTLIVE") << int(SERVER::CLIENTLIVE) << false;
    QTest::newRow("DevLocal1") << int(SERVER::DevLocal1) << true;
    QTest::newRow("Custom") << int(SERVER::Custom) << true;
}

void TestPush::testMessagesOnlyFromDevelopmentServers()
{
    QFETCH(int, server);
    QFETCH(bool, accepted);
    QList<QString> delivered;
    ShellFixture f(SERVER(server), QStringLiteral("http://127.0.0.1:3000"), [&](ShellServices &s) {
        s.testPush = [&](const PushMessage &m) { delivered << m.notification.body; };
    });
    f.server().raiseConnect();
    f.server().raiseConnect(); // subscribed again on every connect: still handled once
    f.server().push("/", "testPushMessage", fakes::Ack({{"title", "t"}, {"body", "hello"}}));
    // The payload is an array holding a string, not an object, and must add nothing. With the
    // double connect above, an accepting server therefore ends with exactly one "hello".
    f.server().push("/", "testPushMessage", net::Json::array({"not an object"}));
    QCOMPARE(delivered, accepted ? QList<QString>{"hello"} : QList<QString>{});
}

void TestPush::desktopTokenIsKept()
{
    timing::VirtualScheduler clock;
    QTemporaryDir dir;
    QString first, second;
    {
        // The inner scope destroys the first service, so the second one shares only the directory
        // and the clock with it.
        DesktopPushService service(dir.path(), &clock);
        service.start([&](const QString &t) { first = t; }, {});
        QVERIFY(first.isEmpty()); // it arrives a moment later, as from a real service
        clock.runDue();
    }
    DesktopPushService again(dir.path(), &clock);
    again.start([&](const QString &t) { second = t; }, {});
    clock.runDue();
    // The prefix check also proves that the first token is not empty; without it, two empty
    // strings would pass the comparison below.
    QVERIFY(first.startsWith(QStringLiteral("desktop-")));
    QCOMPARE(second, first);
}

QTEST_GUILESS_MAIN(TestPush)
#include "tst_push.moc"
