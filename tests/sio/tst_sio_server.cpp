// The client against the development server over real sockets, for EIO=4 and
// EIO=3. Every wait is bounded.
#include <QElapsedTimer>
#include <QJsonArray>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "ServerFixture.h"
#include "sio/Manager.h"
#include "timing/RealScheduler.h"

using namespace sio;

namespace {

// An upper bound, not a delay: QTest::qWaitFor returns as soon as its condition holds, so a
// passing test spends this long on nothing.
constexpr int kWaitMs = 5000;
constexpr int kHeartbeatMs = 300 + 200; // the server's pingInterval + pingTimeout

// Runs a test once per protocol. The column's type and name must match the QFETCH in the test, or
// the fetch aborts.
void addProtocols()
{
    QTest::addColumn<sio::Protocol>("protocol");
    QTest::newRow("EIO=4") << Protocol::Eio4;
    QTest::newRow("EIO=3") << Protocol::Eio3;
}

// Compact JSON without spaces; the expected strings in the tests, such as [{"k":"v"},3], depend on
// that form.
QString dump(const Json &j)
{
    return QString::fromStdString(j.dump());
}

} // namespace

// Managers are locals of the test functions, so they are gone before cleanup() stops the server.
// The server, the scheduler and the log are members and outlive them.
class TestSioServer : public QObject {
    Q_OBJECT

private:
    // The four options set here replace whatever the caller put in them; the others, such as
    // reconnection or caCertificatesPem, pass through. The short delays let several reconnection
    // attempts fit into kWaitMs.
    std::unique_ptr<Manager> makeManager(Protocol protocol, ManagerOptions o = {})
    {
        o.protocol = protocol;
        o.reconnectionDelay = 100;
        o.reconnectionDelayMax = 400;
        o.timeout = 3000;
        return std::make_unique<Manager>(server_.url().toStdString(), std::move(o), &scheduler_);
    }
    // Appends one line per event to log_, as namespace, event and arguments, for example "/
    // reconnect_attempt [1]". Call it before the event loop runs again, or early events are
    // missed.
    void record(Socket &s)
    {
        for (const char *e : {"connect", "disconnect", "connect_error", "reconnect_attempt", "reconnecting", "reconnect",
                              "reconnect_error", "reconnect_failed"}) {
            const std::string name = e;
            const QString nsp = QString::fromStdString(s.nsp());
            // The name and the namespace are captured by value because both locals end with the
            // loop pass, long before the handler runs.
            s.on(name, [this, name, nsp](const Json &args) {
                log_ << nsp + " " + QString::fromStdString(name) + " " + dump(args);
            });
        }
    }
    // Holds only when the sockets are connected at the same check. The wait runs the event loop,
    // without which the connections would make no progress.
    static bool waitConnected(std::initializer_list<Socket *> sockets)
    {
        return QTest::qWaitFor(
            [&] {
                for (Socket *s : sockets)
                    if (!s->connected())
                        return false;
                return true;
            },
            kWaitMs);
    }
    // Asks the server which id it gave this connection in one namespace, for use as the "to" of a
    // control request. Returns an empty string when the connection or the namespace is not listed.
    QString socketId(const std::string &engineId, const QString &nsp)
    {
        const auto clients = server_.control("GET", "/clients").value("clients").toArray();
        for (const auto &c : clients) {
            const auto o = c.toObject();
            if (o.value("id").toString().toStdString() == engineId)
                return o.value("namespaces").toObject().value(nsp).toString();
        }
        return {};
    }
    // Returns a bool because QVERIFY needs a void function and would leave only this helper, not
    // the test. The reason is printed here, since the caller's QVERIFY shows just its expression.
    bool startServer(const QStringList &extra = {})
    {
        QString error;
        if (!server_.start(extra, &error)) {
            qWarning("%s", qPrintable(error));
            return false;
        }
        return true;
    }

    timing::RealScheduler scheduler_;
    ServerFixture server_;
    QStringList log_;

private slots:
    // A skip here skips the whole class, so a machine without the development server reports no
    // failures.
    void initTestCase()
    {
        const QString why = ServerFixture::unavailableReason();
        if (!why.isEmpty())
            QSKIP(qPrintable("development server unavailable: " + why));
    }
    // Runs before each data row, so a row starts with an empty log and a server that knows no
    // clients from the row before. If the QVERIFY fails, the test function is not run.
    void init()
    {
        log_.clear();
        // Compares with the literal function name: renaming that test means changing this string
        // too.
        if (QByteArray(QTest::currentTestFunction()) == "refusedHandshake")
            return; // its own peer, in this process
        QVERIFY(startServer());
    }
    // Also runs after a failed row and after refusedHandshake, for which init() started no server.
    void cleanup() { server_.stop(); }

    void connectNamespaces_data() { addProtocols(); }
    void connectNamespaces()
    {
        QFETCH(sio::Protocol, protocol);
        auto m = makeManager(protocol);
        Socket &root = m->socket("/");
        Socket &echo = m->socket("/echo");
        Socket &chat = m->socket("/chat");
        QVERIFY(waitConnected({&root, &echo, &chat}));
        const auto clients = server_.control("GET", "/clients").value("clients").toArray();
        // The three namespaces share one connection, so the server must list a single client
        // holding three namespaces, not three clients.
        QCOMPARE(clients.size(), 1);
        const auto client = clients.first().toObject();
        // Relies on the enumerators having the numeric value of the protocol version, as the
        // server reports it.
        QCOMPARE(client.value("eio").toInt(), int(protocol));
        QCOMPARE(client.value("id").toString().toStdString(), m->engineId());
        const auto nsps = client.value("namespaces").toObject();
        QVERIFY(nsps.contains("/") && nsps.contains("/echo") && nsps.contains("/chat"));
        // Compared for EIO=4 only, where the server's answer to a namespace connect carries that
        // namespace's own id.
        if (protocol == Protocol::Eio4)
            QCOMPARE(nsps.value("/echo").toString().toStdString(), echo.id());
    }

    void echoAck_data()
    {
        QTest::addColumn<sio::Protocol>("protocol");
        QTest::addColumn<QString>("nsp");
        QTest::addColumn<QByteArray>("args");
        for (const auto protocol : {Protocol::Eio4, Protocol::Eio3}) {
            const char *v = protocol == Protocol::Eio4 ? "EIO=4" : "EIO=3";
            QTest::addRow("%s object", v) << protocol << "/echo" << QByteArray(R"([{"z":1,"a":[true,2.5,"x"]}])");
            QTest::addRow("%s null", v) << protocol << "/" << QByteArray("[null]");
            // Multi-byte UTF-8 sequences, so a length counted in characters where bytes are meant,
            // or the reverse, would show in the echo.
            QTest::addRow("%s unicode", v) << protocol << "/chat" << QByteArray("[\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\",1]");
            // One message of 900 * 1024 = 921600 characters plus a few bytes of JSON around them.
            QTest::addRow("%s 900 kB", v) << protocol << "/echo"
                                          << QByteArray("[{\"blob\":\"") + QByteArray(900 * 1024, 'q') + "\"}]";
        }
    }
    void echoAck()
    {
        QFETCH(sio::Protocol, protocol);
        QFETCH(QString, nsp);
        QFETCH(QByteArray, args);
        auto m = makeManager(protocol);
        Socket &s = m->socket(nsp.toStdString());
        // Emitted before the namespace joined: leaves after "connect".
        std::optional<AckReply> reply;
        const Json sent = Json::parse(args.toStdString());
        // The inner QVERIFY catches a second acknowledgement. It returns from the lambda only, but
        // still marks the running test as failed.
        QVERIFY(s.emit("echo", sent, [&](const AckReply &r) {
            QVERIFY(!reply);
            reply = r;
        }));
        QVERIFY(QTest::qWaitFor([&] { return reply.has_value(); }, kWaitMs));
        QVERIFY2(reply->ok(), reply->error.c_str());
        // Compares parsed values rather than text, so a different but equal escaping of the same
        // string still passes.
        QVERIFY(reply->args == sent);
    }

    void serverPushes_data() { addProtocols(); }
    void serverPushes()
    {
        QFETCH(sio::Protocol, protocol);
        auto m = makeManager(protocol);
        Socket &root = m->socket("/");
        Socket &chat = m->socket("/chat");
        QStringList got;
        root.on("news", [&](const Json &args) { got << "root news " + dump(args); });
        chat.on("said", [&](const Json &args) { got << "chat said " + dump(args); });
        chat.on("echo", [&](const Json &args) { got << "chat echo " + dump(args); });
        QVERIFY(waitConnected({&root, &chat}));
        const QString rootId = socketId(m->engineId(), "/");
        QVERIFY(!rootId.isEmpty());
        // Addressed to the root socket's own id, which exists only once the namespace has joined;
        // hence the wait before it.
        const auto answer = server_.control("POST", "/emit",
                                            {{"namespace", "/"}, {"event", "news"}, {"args", QJsonArray{1, "two"}}, {"to", rootId}});
        QVERIFY2(answer.value("ok").toBool(), qPrintable(answer.value("error").toString()));
        // The server emits an event named after the first argument with the rest as its arguments:
        // ["said",{"k":"v"},3] comes back as "said" with [{"k":"v"},3]. The doubly braced pair
        // becomes a JSON object.
        chat.emit("pushMe", Json::array({"said", {{"k", "v"}}, 3}));
        chat.emit("echo", Json::array({"back"})); // no ack: comes back as an event
        QVERIFY(QTest::qWaitFor([&] { return got.size() == 3; }, kWaitMs));
        // The control request and the socket messages take different routes, so their order of
        // arrival is not fixed. Sorting makes the comparison independent of it.
        got.sort();
        QCOMPARE(got, (QStringList{"chat echo [\"back\"]", "chat said [{\"k\":\"v\"},3]", "root news [1,\"two\"]"}));
    }

    void refusedNamespaces_data() { addProtocols(); }
    void refusedNamespaces()
    {
        QFETCH(sio::Protocol, protocol);
        auto m = makeManager(protocol);
        Socket &nope = m->socket("/nope");
        Socket &priv = m->socket("/private");
        Socket &echo = m->socket("/echo");
        record(nope);
        record(priv);
        QVERIFY(waitConnected({&echo}));
        QVERIFY(QTest::qWaitFor([&] { return log_.size() >= 2; }, kWaitMs));
        QVERIFY2(log_.contains(R"(/nope connect_error [{"message":"Invalid namespace"}])"), qPrintable(log_.join('\n')));
        // The pattern stays open after the message because more fields may follow. A size of
        // exactly 1 also rules out a repeated refusal.
        QVERIFY2(log_.filter(QRegularExpression(R"(^/private connect_error \[\{"message":"not authorized")")).size() == 1,
                 qPrintable(log_.join('\n')));
        QVERIFY(!nope.connected() && !priv.connected());
        QVERIFY(echo.connected()); // the connection is unharmed
    }

    void serverSideDisconnect_data() { addProtocols(); }
    void serverSideDisconnect()
    {
        QFETCH(sio::Protocol, protocol);
        auto m = makeManager(protocol);
        Socket &root = m->socket("/");
        Socket &echo = m->socket("/echo");
        record(echo);
        QVERIFY(waitConnected({&root, &echo}));
        const QString echoId = socketId(m->engineId(), "/echo");
        QVERIFY(server_.control("POST", "/disconnect", {{"namespace", "/echo"}, {"to", echoId}}).value("ok").toBool());
        QVERIFY(QTest::qWaitFor([&] { return !echo.connected(); }, kWaitMs));
        // Takes the last entry, because recording began before the connection and the log already
        // holds the "connect" event.
        QCOMPARE(log_.last(), QString(R"(/echo disconnect ["io server disconnect"])"));
        // Not active means the socket does not wait to rejoin by itself, unlike after a lost
        // connection.
        QVERIFY(!echo.active());
        QVERIFY(root.connected());
        // Still usable on the root.
        std::optional<AckReply> reply;
        root.emit("echo", Json::array({5}), [&](const AckReply &r) { reply = r; });
        QVERIFY(QTest::qWaitFor([&] { return reply.has_value(); }, kWaitMs));
        QCOMPARE(dump(reply->args), QString("[5]"));
    }

    void restartReconnects_data() { addProtocols(); }
    void restartReconnects()
    {
        QFETCH(sio::Protocol, protocol);
        auto m = makeManager(protocol);
        Socket &root = m->socket("/");
        Socket &echo = m->socket("/echo");
        Socket &chat = m->socket("/chat");
        record(root);
        QVERIFY(waitConnected({&root, &echo, &chat}));
        // Drops the events of the first connection, so that the log begins with the disconnect.
        log_.clear();
        // Stops the Socket.IO side only: the control interface must keep answering, as "/start"
        // goes through it below.
        QVERIFY(server_.control("POST", "/stop").value("ok").toBool());
        QVERIFY(QTest::qWaitFor([&] { return !root.connected(); }, kWaitMs));
        // A few attempts fail while it is down.
        QVERIFY(QTest::qWaitFor([&] { return log_.filter("reconnect_error").size() >= 1; }, kWaitMs));
        QVERIFY(server_.control("POST", "/start").value("ok").toBool());
        QVERIFY(waitConnected({&root, &echo, &chat}));

        // The official order: disconnect, then per attempt reconnect_attempt n
        // and reconnecting n, a failed one followed by connect_error and
        // reconnect_error, then reconnect n and connect.
        QVERIFY2(log_.first().startsWith("/ disconnect [\"transport"), qPrintable(log_.join('\n')));
        // Entry 0 is the disconnect. With one failed attempt, i goes from 1 to 3 and 5 for the
        // first attempt and to 7 for the second, which has no connect_error; entries 7 and 8 are
        // then "reconnect [2]" and "connect []".
        int i = 1;
        int attempt = 0;
        while (i < log_.size() && log_[i].startsWith("/ reconnect_attempt")) {
            ++attempt;
            QCOMPARE(log_[i], QString("/ reconnect_attempt [%1]").arg(attempt));
            QCOMPARE(log_[i + 1], QString("/ reconnecting [%1]").arg(attempt));
            i += 2;
            if (i < log_.size() && log_[i].startsWith("/ connect_error")) {
                QVERIFY(log_[i + 1].startsWith("/ reconnect_error"));
                i += 2;
            }
        }
        // At least one attempt failed while the server was down, and one more succeeded.
        QVERIFY(attempt >= 2);
        QCOMPARE(log_.mid(i), (QStringList{QString("/ reconnect [%1]").arg(attempt), "/ connect []"}));

        std::optional<AckReply> reply;
        chat.emit("echo", Json::array({"after"}), [&](const AckReply &r) { reply = r; });
        QVERIFY(QTest::qWaitFor([&] { return reply.has_value(); }, kWaitMs));
        QCOMPARE(dump(reply->args), QString("[\"after\"]"));
    }

    void frozenServerDetected_data() { addProtocols(); }
    void frozenServerDetected()
    {
        QFETCH(sio::Protocol, protocol);
        auto m = makeManager(protocol);
        Socket &root = m->socket("/");
        record(root);
        QVERIFY(waitConnected({&root}));
        const std::string firstSession = m->engineId();
        log_.clear();
        QElapsedTimer clock;
        clock.start();
        // The freeze of 700 ms outlasts the 500 ms heartbeat window, so the client must give up
        // before the server wakes. The clock already runs, so the request's own time counts as
        // well.
        QVERIFY(server_.control("POST", "/freeze", {{"ms", 700}}).value("ok").toBool());
        QVERIFY(QTest::qWaitFor([&] { return !root.connected(); }, kWaitMs));
        const qint64 detectedMs = clock.elapsed();
        QCOMPARE(log_.first(), QString(R"(/ disconnect ["ping timeout"])"));
        // Within pingInterval + pingTimeout of the last heartbeat, with a margin
        // for the control request and the loop.
        QVERIFY2(detectedMs <= kHeartbeatMs + 250, qPrintable(QString::number(detectedMs)));
        // The new engine id proves a fresh session; connected() alone could not tell it from the
        // old one.
        QVERIFY(QTest::qWaitFor([&] { return root.connected() && m->engineId() != firstSession; }, kWaitMs));
    }

    void emitsWhileDisconnectedArrive_data() { addProtocols(); }
    void emitsWhileDisconnectedArrive()
    {
        QFETCH(sio::Protocol, protocol);
        auto m = makeManager(protocol);
        Socket &echo = m->socket("/echo");
        QVERIFY(waitConnected({&echo}));
        QVERIFY(server_.control("POST", "/stop").value("ok").toBool());
        // The emits must come after the client has noticed the loss, or they would be sent instead
        // of buffered.
        QVERIFY(QTest::qWaitFor([&] { return !echo.connected(); }, kWaitMs));
        QStringList got;
        echo.on("echo", [&](const Json &args) { got << "event " + dump(args); });
        echo.emit("echo", Json::array({"one"}), [&](const AckReply &r) { got << "ack " + dump(r.args) + QString::fromStdString(r.error); });
        echo.emit("echo", Json::array({"two"}));
        QCOMPARE(echo.bufferedPackets(), 2u);
        QVERIFY(server_.control("POST", "/start").value("ok").toBool());
        QVERIFY(QTest::qWaitFor([&] { return got.size() == 2; }, kWaitMs));
        // Not sorted: both packets leave through one socket, so the order of the emits must
        // survive. The acknowledgement text ends with the error, so a failed one would not match.
        QCOMPARE(got, (QStringList{"ack [\"one\"]", "event [\"two\"]"}));
    }

    void refusedHandshake_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("description");
        const QByteArray body = R"({"code":5,"message":"Unsupported protocol version"})";
        // Ends after the last header line without the blank line, so that a row can still add a
        // header before the body.
        const QByteArray json = "HTTP/1.1 400 Bad Request\r\nContent-Type: application/json\r\nContent-Length: "
                                + QByteArray::number(body.size()) + "\r\n";
        QTest::newRow("400, peer keeps the connection") << json + "\r\n" + body << "HTTP 400 Bad Request";
        // The trailing "<close>" is a mark for the peer in the test, which cuts it off and closes
        // after writing.
        QTest::newRow("400, peer closes") << json + "Connection: close\r\n\r\n" + body + "<close>"
                                          << "HTTP 400 Bad Request";
        QTest::newRow("403 without a body") << QByteArray("HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n")
                                            << "HTTP 403 Forbidden";
        QTest::newRow("200 instead of an upgrade") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok")
                                                   << "HTTP 200 OK";
    }
    void refusedHandshake()
    {
        // A peer that refuses the upgrade request with an HTTP answer (as one
        // speaking only EIO=4 answers an EIO=3 client).
        QFETCH(QByteArray, answer);
        QFETCH(QString, description);
        QTcpServer peer;
        QVERIFY(peer.listen(QHostAddress::LocalHost));
        QByteArray request;
        QList<QTcpSocket *> connections;
        QObject::connect(&peer, &QTcpServer::newConnection, [&] {
            QTcpSocket *c = peer.nextPendingConnection();
            connections << c;
            QObject::connect(c, &QTcpSocket::readyRead, c, [&, c] {
                request += c->readAll();
                // A request may arrive in pieces; the blank line marks the end of its headers, and
                // the answer waits for it.
                if (!request.contains("\r\n\r\n"))
                    return;
                c->write(answer.endsWith("<close>") ? answer.chopped(7) : answer);
                // Closes only after the pending bytes are written, so the answer still reaches the
                // client.
                if (answer.endsWith("<close>"))
                    c->disconnectFromHost();
            });
        });
        ManagerOptions o;
        o.protocol = Protocol::Eio3;
        // Without retries the log holds exactly one connect_error and the manager ends up closed.
        o.reconnection = false;
        o.timeout = 20000; // the failure is reported long before this
        // Built directly, because makeManager() would set the time-out back to 3000 and use the
        // development server's address.
        Manager m("ws://127.0.0.1:" + std::to_string(peer.serverPort()), o, &scheduler_);
        Socket &root = m.socket("/");
        record(root);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(QTest::qWaitFor([&] { return !log_.isEmpty(); }, kWaitMs));
        QVERIFY2(clock.elapsed() < kWaitMs, "reported only by the open time-out");
        QVERIFY(request.startsWith("GET /socket.io/?EIO=3&transport=websocket"));
        QCOMPARE(log_.size(), 1);
        // Takes everything from the third space-separated field on, so spaces inside the JSON
        // survive: "/ connect_error [{...}]" yields "[{...}]", whose element 0 is the error.
        const Json err = Json::parse(log_.first().section(' ', 2).toStdString()).at(0);
        QCOMPARE(QString::fromStdString(err.value("message", "")), QString("websocket error"));
        QVERIFY2(QString::fromStdString(err.value("description", "")).contains(description),
                 err.dump().c_str());
        QCOMPARE(m.readyState(), Manager::ReadyState::Closed);
        QVERIFY(!root.connected());
    }

    void tls()
    {
        const QString openssl = QStandardPaths::findExecutable("openssl");
        if (openssl.isEmpty())
            QSKIP("openssl is not on PATH");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // File names in the arguments are relative to the temporary directory. False if openssl
        // does not start, exceeds 20 seconds or exits with an error.
        auto run = [&](const QStringList &args) {
            QProcess p;
            p.setWorkingDirectory(dir.path());
            p.start(openssl, args);
            return p.waitForFinished(20000) && p.exitCode() == 0;
        };
        QFile ext(dir.filePath("san.ext"));
        QVERIFY(ext.open(QIODevice::WriteOnly));
        // Passed to the signing step through -extfile, since x509 -req does not take extensions
        // over from the request by default. The names cover loopback both as address and as host
        // name.
        ext.write("subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\n");
        ext.close();
        // -nodes leaves the key unencrypted, so openssl does not stop to ask for a passphrase.
        QVERIFY(run({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key", "-out", "ca.pem", "-days", "2",
                     "-subj", "/CN=Test CA"}));
        QVERIFY(run({"req", "-newkey", "rsa:2048", "-nodes", "-keyout", "server.key", "-out", "server.csr", "-subj",
                     "/CN=127.0.0.1"}));
        QVERIFY(run({"x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial", "-out",
                     "server.pem", "-days", "2", "-extfile", "san.ext"}));
        // init() has already started a server without TLS; it makes way for one with the new
        // certificate.
        server_.stop();
        QVERIFY(startServer({"--tls-cert", dir.filePath("server.pem"), "--tls-key", dir.filePath("server.key")}));
        QVERIFY(server_.url().startsWith("wss://"));

        QFile ca(dir.filePath("ca.pem"));
        QVERIFY(ca.open(QIODevice::ReadOnly));
        ManagerOptions trusted;
        trusted.caCertificatesPem = {ca.readAll()};
        auto good = makeManager(Protocol::Eio4, trusted);
        Socket &ok = good->socket("/echo");
        std::optional<AckReply> reply;
        ok.emit("echo", Json::array({"secure"}), [&](const AckReply &r) { reply = r; });
        QVERIFY(QTest::qWaitFor([&] { return reply.has_value(); }, kWaitMs));
        QCOMPARE(dump(reply->args), QString("[\"secure\"]"));

        // Same server, but the test CA is not passed on, so the certificate chain cannot be
        // verified. Without reconnection the single failure is final.
        ManagerOptions untrusted;
        untrusted.reconnection = false;
        auto bad = makeManager(Protocol::Eio4, untrusted);
        Socket &refused = bad->socket("/echo");
        record(refused);
        QVERIFY(QTest::qWaitFor([&] { return !log_.isEmpty(); }, kWaitMs));
        QVERIFY2(log_.first().startsWith(R"(/echo connect_error [{"message":"websocket error")"), qPrintable(log_.first()));
        QVERIFY(!refused.connected());
    }
};

// A QCoreApplication is enough, as sockets and timers need its event loop but no display. The moc
// include below is needed because a Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestSioServer)
#include "tst_sio_server.moc"
