// The fake server every screen test stands on: recording, answering,
// pushing, connection events and connection bookkeeping.
#include <QTest>

#include "FakeServer.h"

using fakes::FakeServer;
using net::Json;

class FakeServerTest : public QObject {
    Q_OBJECT

private slots:
    void connectRecordsRequestAndRootExists();
    void emitsAreRecordedExactly();
    void answersGoToTheRightHandlerOnce();
    void answerMayEmitAgain();
    void pushReachesOnlyThatNamespace();
    void handlersRemovedDuringDeliveryDoNotRun();
    void connectionEventsReachEveryNamespace_data();
    void connectionEventsReachEveryNamespace();
    void connectAndDisconnectToggleState();
    void eventsFollowTheNewestLiveConnection();
    void connectionOutlivingTheServerIsQuiet();
    void ackWrapsOneElement();
};

void FakeServerTest::connectRecordsRequestAndRootExists()
{
    FakeServer server;
    net::ConnectionRequest request;
    request.url = "http://127.0.0.1:1/socket.io/";
    request.query = {{"device_id", "dev-1"}};
    request.reconnectionAttempts = 600;
    auto link = server.connect(request);
    QCOMPARE(server.connectRequests().size(), std::size_t(1));
    QCOMPARE(server.connectRequests()[0].url, request.url);
    QCOMPARE(server.connectRequests()[0].query, request.query);
    QVERIFY(server.connection() != nullptr);
    QVERIFY(server.connection()->findSocket("/") != nullptr);
    QVERIFY(!link->isOpen());
    QCOMPARE(&link->socket("/cash_sng_texas"), &link->socket("/cash_sng_texas"));
    link->open();
    link->close();
    QCOMPARE(server.connection()->openCount(), 1);
    QCOMPARE(server.connection()->closeCount(), 1);
}

void FakeServerTest::emitsAreRecordedExactly()
{
    FakeServer server;
    auto link = server.connect({});
    Json payload = Json::object();
    payload["z"] = "last first";
    payload["a"] = 1;
    link->socket("/cash_regular_texas").emitEvent("JoinTournament", payload);
    server.raiseConnect();
    link->socket("/").emitEvent("newsBlog", Json(nullptr), [](const Json &) {});

    QCOMPARE(server.emitCount(), std::size_t(2));
    const fakes::Emitted &first = *server.emitAt(0);
    QCOMPARE(first.nsp, std::string("/cash_regular_texas"));
    QCOMPARE(first.event, std::string("JoinTournament"));
    QCOMPARE(first.json, std::string(R"({"z":"last first","a":1})"));
    QVERIFY(!first.ack);
    QVERIFY(!first.connected);
    QCOMPARE(server.lastEmit()->json, std::string("null"));
    QVERIFY(server.lastEmit()->connected);
    QCOMPARE(server.lastEmit("JoinTournament"), &first);
    QCOMPARE(server.countOf("newsBlog"), std::size_t(1));
    QVERIFY(server.lastEmit("nothing") == nullptr);
    server.clearEmits();
    QCOMPARE(server.emitCount(), std::size_t(0));
}

void FakeServerTest::answersGoToTheRightHandlerOnce()
{
    FakeServer server;
    auto link = server.connect({});
    QStringList got;
    auto handlerFor = [&](QString name) { return [&got, name](const Json &args) { got << name + QString::fromStdString(args.dump()); }; };
    link->socket("/").emitEvent("A", Json::object(), handlerFor("a"));
    link->socket("/").emitEvent("B", Json::object(), handlerFor("b"));
    link->socket("/").emitEvent("NoAck", Json::object());
    link->socket("/").emitEvent("A", Json::object(), handlerFor("a2"));

    QVERIFY(server.answer(1, Json::array({1})));
    QVERIFY(!server.answer(1, Json::array({2}))); // answered already
    QVERIFY(!server.answer(2, Json::array()));    // asked for no acknowledgement
    QVERIFY(!server.answer(9, Json::array()));    // no such emit
    QVERIFY(server.answerLast("A", Json::array({3})));
    QVERIFY(server.answer(0, Json("not an array")));
    QVERIFY(!server.answerLast(Json::array()));   // the last one is answered
    QCOMPARE(got, (QStringList{"b[1]", "a2[3]", "a\"not an array\""}));
}

void FakeServerTest::answerMayEmitAgain()
{
    // A handler that sends the next request from inside its answer, as the
    // reconnect retry does.
    FakeServer server;
    auto link = server.connect({});
    int sent = 0;
    std::function<void()> send = [&] {
        ++sent;
        link->socket("/").emitEvent("ReconnectPlayer", Json::object(), [&](const Json &) {
            if (sent < 5)
                send();
        });
    };
    send();
    while (server.answerLast(fakes::Ack({{"status", "failed"}}))) {
    }
    QCOMPARE(sent, 5);
    QCOMPARE(server.emitCount(), std::size_t(5));
}

void FakeServerTest::pushReachesOnlyThatNamespace()
{
    FakeServer server;
    auto link = server.connect({});
    QStringList got;
    link->socket("/").on("OnTurnTimer", [&](const Json &args) { got << "root" + QString::fromStdString(args.dump()); });
    link->socket("/cash_texas_1").on("OnTurnTimer", [&](const Json &) { got << "game1"; });
    link->socket("/cash_texas_1").on("OnTurnTimer", [&](const Json &) { got << "game2"; });
    link->socket("/cash_texas_1").on("Other", [&](const Json &) { got << "other"; });

    QCOMPARE(server.push("/cash_texas_1", "OnTurnTimer", fakes::Ack({{"roomId", "T-7"}})), 2);
    QCOMPARE(got, (QStringList{"game1", "game2"}));
    QCOMPARE(server.push("/", "OnTurnTimer"), 1);
    QCOMPARE(got.last(), QStringLiteral("root[]"));
    QCOMPARE(server.push("/unknown", "OnTurnTimer"), 0);
    QCOMPARE(server.handlerCount("/cash_texas_1", "OnTurnTimer"), std::size_t(2));
    link->socket("/cash_texas_1").off("OnTurnTimer");
    QCOMPARE(server.push("/cash_texas_1", "OnTurnTimer"), 0);
    QCOMPARE(server.handlerCount("/cash_texas_1", "Other"), std::size_t(1));
}

void FakeServerTest::handlersRemovedDuringDeliveryDoNotRun()
{
    FakeServer server;
    auto link = server.connect({});
    net::SocketLink &socket = link->socket("/");
    QStringList got;
    net::SocketLink::HandlerId second = 0;
    socket.on("E", [&](const Json &) {
        got << "first";
        socket.off("E", second);                               // removes a later one
        socket.on("E", [&](const Json &) { got << "added"; }); // joins the next delivery
    });
    second = socket.on("E", [&](const Json &) { got << "second"; });
    socket.on("E", [&](const Json &) {
        got << "third";
        socket.off("E"); // removes itself and every other, while running
    });

    QCOMPARE(server.push("/", "E"), 2);
    QCOMPARE(got, (QStringList{"first", "third"}));
    QCOMPARE(server.push("/", "E"), 0);
}

void FakeServerTest::connectionEventsReachEveryNamespace_data()
{
    QTest::addColumn<QString>("event");
    for (const char *event : {"connect", "disconnect", "reconnect", "reconnecting", "reconnect_attempt", "reconnect_failed"})
        QTest::newRow(event) << QString::fromLatin1(event);
}

void FakeServerTest::connectionEventsReachEveryNamespace()
{
    QFETCH(QString, event);
    FakeServer server;
    auto link = server.connect({});
    QStringList got;
    for (const char *nsp : {"/", "/cash_regular_texas", "/cash_sng_texas"}) {
        const QString name = QString::fromLatin1(nsp);
        link->socket(nsp).on(event.toStdString(), [&got, name](const Json &args) { got << name + QString::fromStdString(args.dump()); });
    }
    QCOMPARE(server.raise(event.toStdString(), Json::array({2})), 3);
    QCOMPARE(got, (QStringList{"/[2]", "/cash_regular_texas[2]", "/cash_sng_texas[2]"}));
}

void FakeServerTest::connectAndDisconnectToggleState()
{
    FakeServer server;
    auto link = server.connect({});
    net::SocketLink &game = link->socket("/cash_texas_1");
    QString reason;
    game.on("disconnect", [&](const Json &args) { reason = QString::fromStdString(args.at(0).get<std::string>()); });
    int connects = 0;
    link->socket("/").on("connect", [&](const Json &) { ++connects; });

    QVERIFY(!game.isConnected());
    QCOMPARE(server.raiseConnect(), 1);
    QVERIFY(game.isConnected());
    QVERIFY(link->isOpen());
    QCOMPARE(connects, 1);
    QCOMPARE(server.raiseDisconnect("ping timeout"), 1);
    QVERIFY(!game.isConnected());
    QCOMPARE(reason, QStringLiteral("ping timeout"));
    server.setConnected(true);
    QVERIFY(game.isConnected());
    QCOMPARE(connects, 1); // setConnected raises nothing
}

void FakeServerTest::eventsFollowTheNewestLiveConnection()
{
    FakeServer server;
    auto first = server.connect({});
    int firstGot = 0;
    int secondGot = 0;
    first->socket("/").on("forceLogOut", [&](const Json &) { ++firstGot; });
    {
        auto second = server.connect({});
        second->socket("/").on("forceLogOut", [&](const Json &) { ++secondGot; });
        QCOMPARE(server.connection(), static_cast<fakes::FakeConnection *>(second.get()));
        server.push("/", "forceLogOut");
        QCOMPARE(secondGot, 1);
        QCOMPARE(firstGot, 0);
    }
    // The newer connection is gone: the older one is current again.
    server.push("/", "forceLogOut");
    QCOMPARE(firstGot, 1);
    first.reset();
    QVERIFY(server.connection() == nullptr);
    QCOMPARE(server.push("/", "forceLogOut"), 0);
    QCOMPARE(server.raise("connect"), 0);
    QCOMPARE(server.connectRequests().size(), std::size_t(2));
}

void FakeServerTest::connectionOutlivingTheServerIsQuiet()
{
    std::unique_ptr<net::ConnectionLink> link;
    {
        FakeServer server;
        link = server.connect({});
    }
    link->socket("/").emitEvent("Playerprofile", Json::object(), [](const Json &) {});
    link->socket("/late").on("x", [](const Json &) {});
    QVERIFY(!link->isOpen());
}

void FakeServerTest::ackWrapsOneElement()
{
    QCOMPARE(fakes::Ack({{"status", "success"}}).dump(), std::string(R"([{"status":"success"}])"));
    QCOMPARE(fakes::Ack(Json::array({1, 2})).dump(), std::string("[[1,2]]"));
    QCOMPARE(fakes::Ack(Json(nullptr)).dump(), std::string("[null]"));
}

QTEST_GUILESS_MAIN(FakeServerTest)
#include "tst_fakeserver.moc"
