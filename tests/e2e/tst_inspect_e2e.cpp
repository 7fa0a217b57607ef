// The real client executable, driven from outside through its inspection
// channel against the development server: refused without the right token,
// then logged in, at a table and back, and quit. Waits are bounded.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebSocket>

#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include "ServerFixture.h"

namespace {
using Json = nlohmann::ordered_json;
constexpr int kStartMs = 30000;

// One connection to the channel; answers and events as they come.
class Channel {
public:
    bool open(quint16 port)
    {
        QSignalSpy connected(&socket_, &QWebSocket::connected);
        QObject::connect(&socket_, &QWebSocket::textMessageReceived, [this](const QString &text) {
            messages_.push_back(Json::parse(text.toStdString(), nullptr, false));
        });
        socket_.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/").arg(port)));
        return connected.wait(10000) || !connected.isEmpty();
    }
    bool isOpen() const { return socket_.state() == QAbstractSocket::ConnectedState; }

    // Sends `request` with a fresh id and returns its answer (null when none
    // came within the wait plus ten seconds).
    Json ask(Json request, int waitMs = 10000)
    {
        request["id"] = ++lastId_;
        socket_.sendTextMessage(QString::fromStdString(request.dump()));
        Json answer;
        (void)QTest::qWaitFor(
            [&] {
                for (const Json &m : messages_)
                    if (m.is_object() && m.contains("id") && m["id"] == lastId_) {
                        answer = m;
                        return true;
                    }
                return false;
            },
            waitMs + 10000);
        return answer;
    }
    Json wait(const std::string &path, const std::string &until, double seconds)
    {
        return ask({{"verb", "wait"}, {"path", path}, {"until", until}, {"timeout", seconds}}, int(seconds * 1000));
    }
    const std::vector<Json> &messages() const { return messages_; }
    QWebSocket &socket() { return socket_; }

private:
    QWebSocket socket_;
    std::vector<Json> messages_;
    int lastId_ = 0;
};

bool isOk(const Json &answer)
{
    return answer.is_object() && answer.value("ok", false);
}
QByteArray text(const Json &answer)
{
    return QByteArray::fromStdString(answer.dump());
}
} // namespace

class TestInspectE2E : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void driveTheClientFromOutside();

private:
    ServerFixture server_;
    QTemporaryDir dir_;
    QProcess client_;
    QByteArray clientErr_;
    quint16 port_ = 0;
};

void TestInspectE2E::init()
{
    const QString why = ServerFixture::unavailableReason();
    if (!why.isEmpty())
        QSKIP(qPrintable(why));
    QString error;
    QVERIFY2(server_.start({QStringLiteral("--seed"), QStringLiteral("5"), QStringLiteral("--hand-pace"),
                            QStringLiteral("0.05")},
                           &error),
             qPrintable(error));
    QVERIFY(dir_.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    client_.setProcessEnvironment(env);
    connect(&client_, &QProcess::readyReadStandardError, this, [this] { clientErr_ += client_.readAllStandardError(); });
    client_.start(QStringLiteral(HOLDEM_CLIENT_BINARY),
                  {QStringLiteral("--data-dir"), dir_.filePath(QStringLiteral("data")), QStringLiteral("--server-url"),
                   server_.url(), QStringLiteral("--inspect"), QStringLiteral("0")});
    const QRegularExpression listening(QStringLiteral("inspect: listening on ws://127\\.0\\.0\\.1:(\\d+)/ token ([0-9a-f]{64})"));
    QRegularExpressionMatch match;
    (void)QTest::qWaitFor([&] { return (match = listening.match(QString::fromUtf8(clientErr_))).hasMatch(); }, kStartMs);
    QVERIFY2(match.hasMatch(), clientErr_.constData());
    port_ = quint16(match.captured(1).toUInt());
    // The printed token is the one in the file, which only its owner can read.
    const QString tokenFile = dir_.filePath(QStringLiteral("data/inspect-token"));
    QFile file(tokenFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll().trimmed(), match.captured(2).toLatin1());
    struct stat info {};
    QCOMPARE(::stat(QFile::encodeName(tokenFile).constData(), &info), 0);
    QCOMPARE(int(info.st_mode & 0777), 0600);
}

void TestInspectE2E::cleanup()
{
    if (client_.state() != QProcess::NotRunning) {
        client_.kill();
        client_.waitForFinished(10000);
    }
    server_.stop();
}

void TestInspectE2E::driveTheClientFromOutside()
{
    QFile file(dir_.filePath(QStringLiteral("data/inspect-token")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const std::string token = file.readAll().trimmed().toStdString();

    // No token, then a wrong one: refused and closed; the client runs on.
    const std::string wrong = (token[0] == '0' ? "1" : "0") + token.substr(1);
    for (const Json &first : {Json{{"verb", "dump"}}, Json{{"verb", "auth"}, {"token", wrong}}}) {
        Channel stranger;
        QVERIFY(stranger.open(port_));
        const Json answer = stranger.ask(first);
        QVERIFY2(!isOk(answer) && answer.contains("error"), text(answer).constData());
        QTRY_VERIFY_WITH_TIMEOUT(!stranger.isOpen(), 10000);
    }
    QCOMPARE(client_.state(), QProcess::Running);

    Channel ui;
    QVERIFY(ui.open(port_));
    QVERIFY(isOk(ui.ask({{"verb", "auth"}, {"token", token}})));
    QVERIFY(isOk(ui.ask({{"verb", "events"}, {"on", true}})));
    // A malformed request is answered, and the channel goes on.
    ui.socket().sendTextMessage(QStringLiteral("{nonsense"));
    QTRY_VERIFY_WITH_TIMEOUT(!ui.messages().empty() && !ui.messages().back().value("ok", true), 10000);

    // Log in as a player would.
    QVERIFY2(isOk(ui.wait("LoginScreen/btnLogin", "shown", 30)), "no login screen");
    QVERIFY(isOk(ui.ask({{"verb", "type"}, {"path", "LoginScreen/LoginUsername"}, {"text", "demo"}})));
    QVERIFY(isOk(ui.ask({{"verb", "type"}, {"path", "LoginScreen/LoginPassword"}, {"text", "demo123"}})));
    QVERIFY(isOk(ui.ask({{"verb", "tap"}, {"path", "LoginScreen/btnLogin"}})));
    const Json selection = ui.wait("GameSelectionScreen", "shown", 20);
    QVERIFY2(isOk(selection), text(selection).constData());

    // The cash lobby, then the first table of its list.
    QVERIFY(isOk(ui.ask({{"verb", "tap"}, {"path", "GameSelectionScreen/btnCashGame"}})));
    const Json row = ui.wait("SelectedGameParentCash/TableData[0]/GameButton", "shown", 20);
    QVERIFY2(isOk(row), text(row).constData());
    QVERIFY(isOk(ui.ask({{"verb", "tap"}, {"path", row["node"]["path"]}})));
    QVERIFY2(isOk(ui.wait("GameScreeen", "shown", 20)), "the table did not open");
    const Json shot = ui.ask({{"verb", "screenshot"}});
    QVERIFY2(isOk(shot) && QByteArray::fromBase64(QByteArray::fromStdString(shot.value("png", ""))).startsWith("\x89PNG"),
             "no screenshot");

    // Leave it through its question; the hidden table refuses a tap.
    QVERIFY(isOk(ui.ask({{"verb", "tap"}, {"path", "GameScreeen/btnLobby"}})));
    QVERIFY(isOk(ui.wait("messagePanel/btnAffirmativeAction", "shown", 10)));
    QVERIFY(isOk(ui.ask({{"verb", "tap"}, {"path", "messagePanel/btnAffirmativeAction"}})));
    QVERIFY2(isOk(ui.wait("LobbyScreeen", "shown", 20)), "not back in the lobby");
    const Json refused = ui.ask({{"verb", "tap"}, {"path", "GameScreeen/btnLobby"}});
    QVERIFY2(!isOk(refused) && refused.value("error", "").find("is hidden") != std::string::npos,
             text(refused).constData());

    // What came through the stream: the table's events from the server and
    // node changes, never the password.
    bool socketEvent = false;
    bool nodeEvent = false;
    for (const Json &m : ui.messages()) {
        QVERIFY(m.dump().find("demo123") == std::string::npos);
        socketEvent = socketEvent || m.value("event", "") == "socket";
        nodeEvent = nodeEvent || m.value("event", "") == "node";
    }
    QVERIFY(socketEvent);
    QVERIFY(nodeEvent);
    const Json dump = ui.ask({{"verb", "dump"}});
    QVERIFY(isOk(dump));
    QVERIFY(dump.dump().find("demo123") == std::string::npos);

    // Quit: the client ends cleanly and its token goes with it.
    QVERIFY(isOk(ui.ask({{"verb", "quit"}})));
    QVERIFY(client_.waitForFinished(20000));
    QCOMPARE(client_.exitStatus(), QProcess::NormalExit);
    QCOMPARE(client_.exitCode(), 0);
    QVERIFY(!QFile::exists(dir_.filePath(QStringLiteral("data/inspect-token"))));
}

QTEST_GUILESS_MAIN(TestInspectE2E)
#include "tst_inspect_e2e.moc"
