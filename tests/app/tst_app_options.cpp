/*
 * Starts the built client as a child process and judges it from outside, by its exit code, its
 * standard error and the files it leaves. Each test takes a fresh temporary folder, passes it to
 * run() as the place for the client's data, and then inspects the result. The model dump is parsed
 * and searched by node name; the --inspect cases check that a refusal comes before anything is
 * opened or written.
 */
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

// `holdem --dump-model FILE`: the screens' models as JSON, written once the
// first frame is on screen (after the --show panels), then the client exits.
class TestAppOptions : public QObject {
    Q_OBJECT

private slots:
    void dumpModel_data();
    void dumpModel();
    void dumpModelToAnUnwritablePlace();
    void inspectRefusesAnAddressOffThisMachine_data();
    void inspectRefusesAnAddressOffThisMachine();

private:
    // exitCode stays at -1 when the client never started, ran too long or crashed, so no expected
    // code can match by accident.
    struct Run {
        int exitCode = -1;
        QByteArray err;
    };
    static Run run(const QStringList &arguments, const QString &dataDir);
};

namespace {
using Json = nlohmann::json;

// Searches depth first and returns the first node with the name, or null. The pointer leads into
// the tree passed in, so it is usable only as long as that tree lives.
const Json *findNode(const Json &node, const std::string &name)
{
    if (node.value("name", "") == name)
        return &node;
    if (const auto children = node.find("children"); children != node.end() && children->is_array())
        for (const Json &child : *children)
            if (const Json *found = findNode(child, name))
                return found;
    return nullptr;
}
} // namespace

TestAppOptions::Run TestAppOptions::run(const QStringList &arguments, const QString &dataDir)
{
    QProcess client;
    // The client runs offline and with its own data folder, so a test neither needs a server nor
    // touches a player's real data.
    client.start(QStringLiteral(HOLDEM_CLIENT_BINARY),
                 QStringList{QStringLiteral("--offline"), QStringLiteral("--data-dir"), dataDir} + arguments);
    Run out;
    // Also false when the program could not be started. After the kill a second wait lets the
    // process end before the temporary folder is removed.
    if (!client.waitForFinished(60000)) {
        client.kill();
        client.waitForFinished();
        return out;
    }
    out.exitCode = client.exitStatus() == QProcess::NormalExit ? client.exitCode() : -1;
    out.err = client.readAllStandardError();
    return out;
}

void TestAppOptions::dumpModel_data()
{
    QTest::addColumn<QString>("show"); // empty: no --show
    QTest::addColumn<QString>("shownNode");
    QTest::addColumn<QString>("hiddenNode");
    // The node name with three e's is matched exactly by findNode, so it has to stay spelled as it
    // is in the model.
    QTest::newRow("first screen") << QString() << QStringLiteral("LoginScreen") << QStringLiteral("LobbyScreeen");
    QTest::newRow("lobby sample") << QStringLiteral("lobby-cash") << QStringLiteral("LobbyScreeen")
                                  << QStringLiteral("LoginRegisterScreen");
    QTest::newRow("server address and loader") << QStringLiteral("home,loader") << QStringLiteral("loader")
                                               << QStringLiteral("LoginRegisterScreen");
}

void TestAppOptions::dumpModel()
{
    QFETCH(QString, show);
    QFETCH(QString, shownNode);
    QFETCH(QString, hiddenNode);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("model.json"));
    QStringList arguments{QStringLiteral("--dump-model"), file};
    if (!show.isEmpty())
        arguments << QStringLiteral("--show") << show;
    const Run result = run(arguments, dir.filePath(QStringLiteral("data")));
    QVERIFY2(result.exitCode == 0, result.err.constData());
    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // With exceptions off, bad JSON gives a discarded value, and the next check fails instead of
    // the test throwing.
    const Json dump = Json::parse(written.readAll().toStdString(), nullptr, false);
    QVERIFY(dump.is_object());
    QCOMPARE(dump.value("name", ""), std::string("main"));
    const Json *shown = findNode(dump, shownNode.toStdString());
    const Json *hidden = findNode(dump, hiddenNode.toStdString());
    QVERIFY(shown && hidden);
    // Each default is the opposite of what is expected, so a node without "shown" fails.
    QCOMPARE(shown->value("shown", false), true);
    QCOMPARE(hidden->value("shown", true), false);
}

void TestAppOptions::dumpModelToAnUnwritablePlace()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // None of the parent folders exists. A failed write ends with 1, whereas a refused address
    // ends with 2.
    const Run result = run({QStringLiteral("--dump-model"), dir.filePath(QStringLiteral("no/such/folder/model.json"))},
                           dir.filePath(QStringLiteral("data")));
    QCOMPARE(result.exitCode, 1);
    QVERIFY(result.err.contains("model dump: could not write"));
}

// `holdem --inspect ADDRESS`: anything but a loopback address (or a port) is
// refused before anything listens, and no token is written.
void TestAppOptions::inspectRefusesAnAddressOffThisMachine_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QByteArray>("why");
    QTest::newRow("every address") << QStringLiteral("0.0.0.0:7499") << QByteArray("not a loopback address");
    QTest::newRow("a network address") << QStringLiteral("192.168.7.7:7499") << QByteArray("not a loopback address");
    QTest::newRow("every IPv6 address") << QStringLiteral("[::]:7499") << QByteArray("not a loopback address");
    QTest::newRow("a host name") << QStringLiteral("example.org:7499") << QByteArray("not an address");
    // The address itself is loopback; only the empty port is refused.
    QTest::newRow("no port") << QStringLiteral("127.0.0.1:") << QByteArray("not a port number");
}

void TestAppOptions::inspectRefusesAnAddressOffThisMachine()
{
    QFETCH(QString, address);
    QFETCH(QByteArray, why);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString data = dir.filePath(QStringLiteral("data"));
    // Should the client accept the address after all, this option ends it after one frame instead
    // of leaving run() to wait out its minute.
    const Run result = run({QStringLiteral("--inspect"), address, QStringLiteral("--quit-after-first-frame")}, data);
    QCOMPARE(result.exitCode, 2);
    QVERIFY2(result.err.contains("inspect: ") && result.err.contains(why), result.err.constData());
    QVERIFY(!result.err.contains("listening"));
    QVERIFY(!QFile::exists(data + QStringLiteral("/inspect-token")));
}

QTEST_GUILESS_MAIN(TestAppOptions)
#include "tst_app_options.moc"
