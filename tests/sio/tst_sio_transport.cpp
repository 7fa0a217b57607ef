// The WebSocket transport against an in-process WebSocket server on loopback:
// messages that arrive in a burst are handed on in order over several turns of
// the event loop, and the texts named urgent (the heartbeat) skip the ones that
// still wait. Waits are bounded.

#include <QElapsedTimer>
#include <QHostAddress>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketServer>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "sio/WebSocketTransport.h"

namespace {

// Records what the transport hands on; each message costs `costNs` of work,
// as a listener that does something with it would.
class Recorder final : public sio::TransportListener {
public:
    qint64 costNs = 0;
    bool opened = false;
    bool closed = false;
    std::vector<std::string> texts;

    void transportOpened() override { opened = true; }
    void transportText(std::string_view utf8) override
    {
        texts.emplace_back(utf8);
        QElapsedTimer busy;
        busy.start();
        while (busy.nsecsElapsed() < costNs) {
        }
    }
    void transportBinary(std::string_view) override {}
    void transportClosed(const sio::TransportClose &) override { closed = true; }
};

std::string numbered(int i)
{
    return "4" + std::to_string(i) + std::string(200, 'x');
}

// Runs the event loop until `done` holds or `ms` have passed (qWaitFor would
// sleep between its checks, which hides how fast the transport is).
template <typename Done>
bool spinUntil(Done done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || clock.elapsed() > ms)
            loop.quit();
    });
    poll.start(1);
    if (!done())
        loop.exec();
    return done();
}

} // namespace

class TstSioTransport : public QObject {
    Q_OBJECT

    std::unique_ptr<QWebSocketServer> server_;
    QWebSocket *peer_ = nullptr;
    sio::WebSocketTransport transport_;
    Recorder recorder_;

    bool openTransport(std::vector<std::string> urgent)
    {
        server_ = std::make_unique<QWebSocketServer>(QStringLiteral("test"), QWebSocketServer::NonSecureMode);
        if (!server_->listen(QHostAddress::LocalHost, 0))
            return false;
        connect(server_.get(), &QWebSocketServer::newConnection, this,
                [this] { peer_ = server_->nextPendingConnection(); });
        sio::TransportOptions options;
        options.urgentTexts = std::move(urgent);
        transport_.setListener(&recorder_);
        transport_.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/").arg(server_->serverPort())), options);
        return QTest::qWaitFor([this] { return recorder_.opened && peer_; }, 5000);
    }

private slots:
    void cleanup()
    {
        transport_.close();
        transport_.setListener(nullptr);
        peer_ = nullptr;
        server_.reset();
        recorder_ = Recorder();
    }

    void burstArrivesInOrder_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<qint64>("costNs");
        QTest::newRow("cheap messages") << 2000 << qint64(0);
        QTest::newRow("each a millisecond of work") << 300 << qint64(1'000'000);
    }
    void burstArrivesInOrder()
    {
        QFETCH(int, count);
        QFETCH(qint64, costNs);
        QVERIFY(openTransport({"2"}));
        recorder_.costNs = costNs;
        for (int i = 0; i < count; ++i)
            peer_->sendTextMessage(QString::fromStdString(numbered(i)));
        peer_->flush();
        QVERIFY(QTest::qWaitFor([this, count] { return int(recorder_.texts.size()) == count; }, 20000));
        for (int i = 0; i < count; ++i)
            QCOMPARE(recorder_.texts[std::size_t(i)], numbered(i));
    }

    // Frames larger than the socket reads ahead: each makes room for itself,
    // and the buffer never shrinks below what already waits in it (a full
    // buffer reads nothing more, so the next large frame used to hang there
    // for ever, and the heartbeat behind it).
    void largeFramesKeepFlowing_data()
    {
        QTest::addColumn<int>("characters"); // three bytes each
        QTest::addColumn<int>("count");
        QTest::newRow("300 kB frames") << 100000 << 20;
        QTest::newRow("150 kB frames") << 50000 << 40;
        QTest::newRow("15 kB frames") << 5000 << 400;
    }
    void largeFramesKeepFlowing()
    {
        QFETCH(int, characters);
        QFETCH(int, count);
        QVERIFY(openTransport({"2"}));
        const QString frame(characters, QChar(0x4e2d));
        for (int i = 0; i < count; ++i)
            peer_->sendTextMessage(frame);
        peer_->sendTextMessage(QStringLiteral("2"));
        QVERIFY2(spinUntil([this, count] { return recorder_.texts.size() == std::size_t(count + 1); }, 20000),
                 qPrintable(QStringLiteral("%1 of %2 arrived").arg(recorder_.texts.size()).arg(count + 1)));
        QVERIFY(std::find(recorder_.texts.begin(), recorder_.texts.end(), "2") != recorder_.texts.end());
        QCOMPARE(std::count(recorder_.texts.begin(), recorder_.texts.end(), frame.toStdString()), std::ptrdiff_t(count));
        QVERIFY(!recorder_.closed);
    }

    void heartbeatSkipsTheQueue_data()
    {
        QTest::addColumn<bool>("urgent");
        QTest::newRow("named urgent") << true;
        QTest::newRow("not named") << false;
    }
    void heartbeatSkipsTheQueue()
    {
        QFETCH(bool, urgent);
        QVERIFY(openTransport(urgent ? std::vector<std::string>{"2"} : std::vector<std::string>{}));
        // 300 messages of a millisecond's work each, then the heartbeat: sent
        // in one go, they reach the client together, far more than one turn's
        // slice can hand on.
        const int count = 300;
        recorder_.costNs = 1'000'000;
        for (int i = 0; i < count; ++i)
            peer_->sendTextMessage(QString::fromStdString(numbered(i)));
        peer_->sendTextMessage(QStringLiteral("2"));
        peer_->flush();
        QVERIFY(QTest::qWaitFor([this] { return recorder_.texts.size() == std::size_t(count + 1); }, 20000));
        const auto at = std::size_t(std::find(recorder_.texts.begin(), recorder_.texts.end(), "2") - recorder_.texts.begin());
        if (urgent)
            QVERIFY2(at < std::size_t(count / 2), qPrintable(QStringLiteral("heartbeat handed on %1th").arg(at)));
        else
            QCOMPARE(at, std::size_t(count));
        // Everything else keeps its order.
        std::vector<std::string> rest = recorder_.texts;
        rest.erase(rest.begin() + std::ptrdiff_t(at));
        for (int i = 0; i < count; ++i)
            QCOMPARE(rest[std::size_t(i)], numbered(i));
        QVERIFY(!recorder_.closed);
    }
};

QTEST_MAIN(TstSioTransport)
#include "tst_sio_transport.moc"
