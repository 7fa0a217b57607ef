// The Manager and its sockets on virtual time, with the test as the server.
#include <QRegularExpression>
#include <QTest>

#include <memory>

#include "FakeTransport.h"
#include "sio/Manager.h"
#include "timing/VirtualScheduler.h"

using namespace sio;

namespace {

using Frames = std::vector<std::string>;

// Decodes each frame as UTF-8 and keeps the order, so a whole exchange can be compared with one
// literal list and a mismatch is reported by its index.
QStringList toList(const Frames &frames)
{
    QStringList out;
    for (const auto &f : frames)
        out << QString::fromStdString(f);
    return out;
}

// Plays the server for one Manager. Opening the manager makes the hub create a FakeTransport, the
// test feeds server frames into it through t(), and reads back what the client wrote with
// t().take(). Time stands still until the test moves the clock, and events that sockets fire land
// in log in the order they were fired. The recorded handlers capture this, so a Harness must stay
// where it was built.
struct Harness {
    explicit Harness(Protocol p, ManagerOptions o = {}) : protocol(p)
    {
        // The protocol argument wins over whatever the caller put into the options, so the options
        // and the protocol member that handshake() and joined() branch on cannot disagree.
        o.protocol = p;
        o.transportFactory = hub.factory();
        if (!o.random)
            o.random = [] { return 0.0; }; // no jitter: delays are exactly delay * 2^n
        // The first open starts inside this constructor: a transport already exists when the
        // Harness is ready, which is why tests can call t() straight away.
        manager = std::make_unique<Manager>("ws://127.0.0.1:1", std::move(o), &clock);
    }

    // The transport created last. After a reconnection this is the new link, so fetch it again
    // each time; a reference kept from before still means the old one.
    FakeTransport &t() { return *hub.last(); }

    // Handlers copy the event name and namespace, since both locals are gone when they run. An
    // entry is the namespace, the event and the dumped argument array, for example: /echo
    // disconnect ["io server disconnect"].
    void record(Socket &s, std::initializer_list<const char *> events)
    {
        for (const char *e : events) {
            const std::string name = e;
            const std::string nsp = s.nsp();
            s.on(name, [this, name, nsp](const Json &args) {
                log << QString::fromStdString(nsp + " " + name + " " + args.dump());
            });
        }
    }
    // Call it after creating the socket and before the frames of interest. Connection events such
    // as reconnect_attempt are logged through this socket, with its namespace in front.
    void recordAll(Socket &s)
    {
        record(s, {"connect", "disconnect", "connect_error", "reconnect_attempt", "reconnecting", "reconnect",
                   "reconnect_error", "reconnect_failed"});
    }

    // Accepts the link and sends the engine's open packet. The sid carries the number of the
    // transport, S1 for the first and S2 after one reconnection, so ids show which session they
    // belong to. The default 300 ms and 200 ms give a silent link 500 ms to live under EIO=4. A
    // maxPayload of 0 leaves that field out.
    void handshake(int interval = 300, int timeout = 200, int maxPayload = 1000000)
    {
        t().accept();
        t().text("0{\"sid\":\"S" + std::to_string(hub.created) + "\",\"upgrades\":[],\"pingInterval\":"
                 + std::to_string(interval) + ",\"pingTimeout\":" + std::to_string(timeout)
                 + (maxPayload ? ",\"maxPayload\":" + std::to_string(maxPayload) : std::string()) + "}");
        if (protocol == Protocol::Eio3)
            t().text("40"); // the root, unasked
    }
    // The server's CONNECT reply for `nsp` in the right form for the version.
    void joined(const std::string &nsp)
    {
        // Under EIO=3 the reply carries no sid, and for the root nothing is sent here because
        // handshake() already did it. Running the due work lets a connect that was put off to the
        // next turn arrive.
        if (protocol == Protocol::Eio3) {
            if (nsp != "/")
                t().text("40" + nsp + ",");
            clock.runDue();
            return;
        }
        // Under EIO=4 each namespace gets its own sid: joined("/echo") sends
        // 40/echo,{"sid":"id/echo"}, while the root has no namespace part and sends
        // 40{"sid":"id/"}.
        t().text("40" + (nsp == "/" ? std::string() : nsp + ",") + "{\"sid\":\"id" + nsp + "\"}");
    }
    // Opens and joins `nsps` (created before the handshake).
    void connectAll(std::initializer_list<const char *> nsps)
    {
        // Asking for a namespace that already has a socket gives that same socket, so references
        // and handlers a test took beforehand stay valid.
        for (const char *n : nsps)
            manager->socket(n);
        handshake();
        for (const char *n : nsps)
            joined(n);
        clock.runDue();
        // Throws away the CONNECT frames, so that a later look at sent or take() starts from
        // nothing. The log is not cleared and still holds the connect events.
        t().take();
    }

    Protocol protocol;
    // The clock and the hub are declared before the manager and so outlive it: the manager holds a
    // pointer to the clock and a factory taken from the hub.
    timing::VirtualScheduler clock;
    FakeHub hub;
    std::unique_ptr<Manager> manager;
    QStringList log;
};

// Makes the test run once per engine version. The column name has to match the name in the test's
// QFETCH, which looks it up at run time.
void addProtocols()
{
    QTest::addColumn<sio::Protocol>("protocol");
    QTest::newRow("EIO=4") << Protocol::Eio4;
    QTest::newRow("EIO=3") << Protocol::Eio3;
}

} // namespace

// Qt Test calls the private slots one by one and runs a slot named with _data first to fill the
// rows of its partner. Each test builds its own Harness, so none depends on what another left
// behind.
class TestSioManager : public QObject {
    Q_OBJECT

private slots:
    void addressAndQuery_data() { addProtocols(); }
    void addressAndQuery();
    void connectSequence_data() { addProtocols(); }
    void connectSequence();
    void rootCreatedAfterServerConnect();
    void heartbeatV4();
    void heartbeatV3();
    void wrongHeartbeatDirection_data() { addProtocols(); }
    void wrongHeartbeatDirection();
    void sleptDeviceNoticesAtOnce_data() { addProtocols(); }
    void sleptDeviceNoticesAtOnce();
    void reconnectSequence_data() { addProtocols(); }
    void reconnectSequence();
    void reconnectFailed();
    void reconnectionOff();
    void connectTimeout();
    void acknowledgements_data() { addProtocols(); }
    void acknowledgements();
    void ackTimeout();
    void ackPayloadTooLarge();
    void serverDisconnectIsNotRejoined_data() { addProtocols(); }
    void serverDisconnectIsNotRejoined();
    void connectError_data();
    void connectError();
    void answeringServerAcks();
    void binaryReceive_data() { addProtocols(); }
    void binaryReceive();
    void binaryEmit_data() { addProtocols(); }
    void binaryEmit();
    void malformedInputCloses_data();
    void malformedInputCloses();
    void unusableEventDropped_data();
    void unusableEventDropped();
    void unusableAckAnswered_data();
    void unusableAckAnswered();
    void unusableNamespacePackets_data();
    void unusableNamespacePackets();
    void loneSurrogatesDelivered_data();
    void loneSurrogatesDelivered();
    void reconnectNowStartsWaitingAttempt_data() { addProtocols(); }
    void reconnectNowStartsWaitingAttempt();
    void reconnectNowChecksOpenLink_data();
    void reconnectNowChecksOpenLink();
    void reconnectNowDoesNothing_data();
    void reconnectNowDoesNothing();
    void secondsUntilReconnectCountsDown();
    void firstAttemptAtOnce();
    void unknownNamespaceAndStrayPacketsDropped();
    void reservedNamesRefused();
    void clientDisconnect();
    void managerCloseAndReopen();
    void handlersReentrant();
    void anyObserverSeesEveryServerEvent();
    void handlerClosesManager();
    void multipleArgsAndHandlers();
};

// Checks the request the manager makes on construction, before any server answer: its address, the
// certificates passed on and the texts marked as urgent.
void TestSioManager::addressAndQuery()
{
    QFETCH(sio::Protocol, protocol);
    ManagerOptions o;
    o.query = {{"token", "a b&c"}, {"device", "é"}};
    o.caCertificatesPem = {QByteArray("pem")};
    Harness h(protocol, o);
    QCOMPARE(h.hub.created, 1);
    // The space becomes %20, the ampersand %26 and é its two UTF-8 bytes. To arg() the sequences
    // %20 and %26 are place markers too, but one call fills only the lowest number, %1. A second
    // arg() on this string would overwrite the %20.
    const QString expected = QStringLiteral("ws://127.0.0.1:1/socket.io/?EIO=%1&transport=websocket&token=a%20b%26c&device=%C3%A9")
                                 .arg(int(protocol));
    QCOMPARE(QString::fromLatin1(h.t().url.toEncoded()), expected);
    QCOMPARE(h.t().caCount, 1);
    // The server's heartbeat: its ping (v4) or its pong to ours (v3).
    const std::vector<std::string> heartbeat{protocol == sio::Protocol::Eio3 ? "3" : "2"};
    QCOMPARE(h.t().urgentTexts, heartbeat);
    QCOMPARE(h.manager->readyState(), Manager::ReadyState::Opening);
}

// Follows two sockets from construction to their first direct send. Both are created while the
// link is still opening, so their CONNECT frames have to wait for the open packet and their emits
// for the reply of their own namespace.
void TestSioManager::connectSequence()
{
    QFETCH(sio::Protocol, protocol);
    Harness h(protocol);
    Socket &root = h.manager->socket("/");
    Socket &echo = h.manager->socket("/echo");
    h.recordAll(root);
    h.recordAll(echo);
    // Emits before the namespace joined wait.
    QVERIFY(echo.emit("hello", Json::array({1})));
    // Emitted after the packet on /echo on purpose: the order of the flushed frames further down
    // then shows that each buffer empties when its namespace joins, not in the order of the emits.
    QVERIFY(root.emit("early"));
    QCOMPARE(echo.bufferedPackets(), 1u);
    QVERIFY(h.t().sent.empty());

    h.t().accept();
    QVERIFY(h.t().sent.empty()); // nothing before the open packet
    h.t().text(R"(0{"sid":"S1","upgrades":[],"pingInterval":300,"pingTimeout":200,"maxPayload":1000000})");
    QCOMPARE(h.manager->readyState(), Manager::ReadyState::Open);
    QCOMPARE(h.manager->engineId(), std::string("S1"));
    if (protocol == Protocol::Eio4)
        QCOMPARE(toList(h.t().take()), (QStringList{"40", "40/echo,"}));
    else
        QCOMPARE(toList(h.t().take()), (QStringList{"40/echo,"})); // never a CONNECT for the root
    // The engine being open is not enough; a socket counts as connected once the server has
    // answered for its namespace.
    QVERIFY(!echo.connected());

    if (protocol == Protocol::Eio4) {
        h.t().text(R"(40{"sid":"rootSid"})");
        h.t().text(R"(40/echo,{"sid":"echoSid"})");
        QCOMPARE(root.id(), std::string("rootSid"));
        QCOMPARE(echo.id(), std::string("echoSid"));
    } else {
        h.t().text("40");
        h.t().text("40/echo,");
        // Without a sid in the reply the id is derived from the engine's: the root takes S1 as it
        // is, and other namespaces put their name and a # in front.
        QCOMPARE(root.id(), std::string("S1"));
        QCOMPARE(echo.id(), std::string("/echo#S1"));
    }
    QVERIFY(root.connected());
    QVERIFY(echo.connected());
    // The root joined first, so its packet leaves first although /echo emitted earlier.
    QCOMPARE(toList(h.t().take()), (QStringList{R"(42["early"])", R"(42/echo,["hello",1])"}));
    QCOMPARE(h.log, (QStringList{"/ connect []", "/echo connect []"}));
    QCOMPARE(echo.bufferedPackets(), 0u);

    // Connected now: straight out.
    QVERIFY(echo.emit("now", Json::array({{{"z", 1}, {"a", 2}}})));
    // The keys keep the order in which they were written, z before a. A map sorted by key would
    // send them the other way round.
    QCOMPARE(toList(h.t().take()), (QStringList{R"(42/echo,["now",{"z":1,"a":2}])"}));
}

// Under EIO=3 the server's CONNECT for the root can arrive before the app asks for that socket.
// The manager has to remember it, because the server will not send it again.
void TestSioManager::rootCreatedAfterServerConnect()
{
    Harness h(Protocol::Eio3);
    h.manager->socket("/echo");
    h.handshake(); // includes the unasked "40"
    Socket &root = h.manager->socket("/");
    // Registered after socket() returned and still in time: the connect event is left to the next
    // turn of the scheduler.
    h.recordAll(root);
    QVERIFY(!root.connected()); // never from inside socket()
    h.clock.runDue();
    QVERIFY(root.connected());
    QCOMPARE(h.log, (QStringList{"/ connect []"}));
    QCOMPARE(toList(h.t().take()), (QStringList{"40/echo,"}));
}

// Under EIO=4 the server pings and the client answers. Each ping sets a new deadline of 300 + 200
// ms: the ping at 0.25 s allows silence until 0.75 s, so the link is alive at 0.74 s and given up
// at 0.76 s.
void TestSioManager::heartbeatV4()
{
    Harness h(Protocol::Eio4);
    Socket &root = h.manager->socket("/");
    h.recordAll(root);
    h.connectAll({"/"});
    h.clock.advance(0.25);
    h.t().text("2");
    QCOMPARE(toList(h.t().take()), (QStringList{"3"}));
    // Sending does not push the deadline back.
    h.clock.advance(0.4);
    QVERIFY(root.emit("busy"));
    h.clock.advance(0.09); // 0.74: the deadline (ping + 300 + 200 ms) is at 0.75
    QVERIFY(root.connected());
    h.clock.advance(0.02);
    QVERIFY(!root.connected());
    QCOMPARE(h.log.last(), QString("/ disconnect [\"ping timeout\"]"));
    // The transport never reported an end, so the manager has to close it itself when it gives up
    // on the link.
    QVERIFY(h.t().closedByClient);
    QCOMPARE(h.manager->readyState(), Manager::ReadyState::Closed);
    QVERIFY(h.manager->reconnecting());
}

// Under EIO=3 the client pings. The first ping goes out at 0.3 s and the pong comes at 0.45 s, so
// the next ping is due at 0.75 s and its pong by 0.95 s. The socket is still connected at 0.949 s
// and gone at 0.951 s.
void TestSioManager::heartbeatV3()
{
    Harness h(Protocol::Eio3);
    Socket &root = h.manager->socket("/");
    h.recordAll(root);
    h.connectAll({"/"});
    h.clock.advance(0.299);
    QVERIFY(h.t().sent.empty());
    h.clock.advance(0.001);
    QCOMPARE(toList(h.t().take()), (QStringList{"2"}));
    h.clock.advance(0.15);
    h.t().text("3");
    h.clock.advance(0.3); // next ping 300 ms after the pong
    QCOMPARE(toList(h.t().take()), (QStringList{"2"}));
    h.clock.advance(0.199); // no pong: 200 ms allowed
    QVERIFY(root.connected());
    h.clock.advance(0.002);
    QVERIFY(!root.connected());
    QCOMPARE(h.log.last(), QString("/ disconnect [\"ping timeout\"]"));
}

// Each version has one side that pings, so a pong from an EIO=4 server or a ping from an EIO=3
// server breaks the protocol. The link ends with a parse error.
void TestSioManager::wrongHeartbeatDirection()
{
    QFETCH(sio::Protocol, protocol);
    Harness h(protocol);
    Socket &root = h.manager->socket("/");
    h.recordAll(root);
    h.connectAll({"/"});
    h.t().text(protocol == Protocol::Eio4 ? "3" : "2");
    h.clock.runDue();
    QVERIFY(!root.connected());
    QCOMPARE(h.log.last(), QString("/ disconnect [\"parse error\"]"));
    QVERIFY(h.t().sent.empty()); // no answer to a wrong-way heartbeat
}

// A sleep is noticed by comparing wall-clock time at the moment of an emit, before a heartbeat
// timer has had the chance to fire. The packet is kept, and it is sent once after the
// reconnection.
void TestSioManager::sleptDeviceNoticesAtOnce()
{
    QFETCH(sio::Protocol, protocol);
    Harness h(protocol);
    Socket &root = h.manager->socket("/");
    h.recordAll(root);
    h.connectAll({"/"});
    // The device slept for a minute: timers did not run, the wall clock did.
    h.clock.jumpWallClock(60'000);
    int acked = 0;
    // True means accepted, not sent: the packet is in the buffer and its callback is still
    // pending.
    QVERIFY(root.emit("afterSleep", Json::array({1}), [&](const AckReply &r) {
        QVERIFY(r.ok());
        ++acked;
    }));
    QVERIFY(h.t().sent.empty()); // not sent into a dead link
    QCOMPARE(root.bufferedPackets(), 1u);
    h.clock.runDue();
    QCOMPARE(h.log.last(), QString("/ disconnect [\"ping timeout\"]"));
    QCOMPARE(root.bufferedPackets(), 1u); // kept for the next connection
    // The acknowledgement does not fail with the connection here, because its packet was never
    // sent. One that is already on its way does fail; see acknowledgements().
    QCOMPARE(acked, 0);

    h.clock.advance(1.0); // first reconnection delay
    QCOMPARE(h.hub.created, 2);
    QVERIFY(!h.t().url.query().contains("sid")); // a fresh session
    h.handshake();
    h.joined("/");
    // The filter leaves out the CONNECT frame that EIO=4 sends for the root. In the frame, 4 is an
    // engine message, 2 an event and 0 the acknowledgement id, which the reply 430[] names again.
    QCOMPARE(toList(h.t().take()).filter("afterSleep"), (QStringList{R"(420["afterSleep",1])"}));
    h.t().text("430[]");
    QCOMPARE(acked, 1);
}

// With no jitter the waits double: an attempt 1 s after the drop, and after its failure another 2
// s later. Stopping 1 ms short each time shows that no attempt starts early.
void TestSioManager::reconnectSequence()
{
    QFETCH(sio::Protocol, protocol);
    Harness h(protocol);
    Socket &root = h.manager->socket("/");
    h.recordAll(root);
    h.connectAll({"/"});
    h.log.clear();

    h.t().drop();
    h.clock.runDue();
    QCOMPARE(h.log, (QStringList{"/ disconnect [\"transport close\"]"}));
    h.clock.advance(0.999);
    QCOMPARE(h.hub.created, 1);
    h.clock.advance(0.001); // 1000 ms * 2^0
    QCOMPARE(h.hub.created, 2);
    // Dropping with an error text gives a connect_error that carries the text as its description;
    // the plain drop() above ends an open link as a transport close.
    h.t().drop(true, "refused"); // the attempt fails
    h.clock.runDue();
    h.clock.advance(1.999);
    QCOMPARE(h.hub.created, 2);
    h.clock.advance(0.001); // 1000 ms * 2^1
    QCOMPARE(h.hub.created, 3);
    h.handshake();
    h.joined("/");
    // Each attempt announces itself before its result is known. The reconnect event comes with the
    // engine's open packet and therefore ahead of connect, which waits for the namespace to join.
    QCOMPARE(h.log, (QStringList{
                        "/ disconnect [\"transport close\"]",
                        "/ reconnect_attempt [1]",
                        "/ reconnecting [1]",
                        "/ connect_error [{\"message\":\"websocket error\",\"description\":\"refused\"}]",
                        "/ reconnect_error [{\"message\":\"websocket error\",\"description\":\"refused\"}]",
                        "/ reconnect_attempt [2]",
                        "/ reconnecting [2]",
                        "/ reconnect [2]",
                        "/ connect []",
                    }));
    QVERIFY(!h.manager->reconnecting());

    // The attempt counter starts again after a success.
    h.log.clear();
    h.t().drop();
    h.clock.runDue();
    // One second is enough again. Had the counter gone on from 2, the third wait would be 4 s and
    // no transport would exist yet.
    h.clock.advance(1.0);
    QCOMPARE(h.hub.created, 4);
    QCOMPARE(h.log.last(), QString("/ reconnecting [1]"));
}

// The limit counts reconnection attempts, not the first open: with a limit of 2, three transports
// are created in all and three connect_error events are fired.
void TestSioManager::reconnectFailed()
{
    ManagerOptions o;
    o.reconnectionAttempts = 2;
    o.reconnectionDelay = 100;
    Harness h(Protocol::Eio4, o);
    Socket &root = h.manager->socket("/");
    // Only these three are recorded because the checks filter by substring: a reconnect_error
    // entry would also match connect_error and spoil the count.
    h.record(root, {"reconnect_attempt", "reconnect_failed", "connect_error"});
    h.t().drop(true, "refused"); // the first open fails
    h.clock.runDue();
    for (int i = 0; i < 2; ++i) {
        // The waits are 100 ms and then 200 ms, so 10 s covers either. The attempt then stays open
        // until it is dropped, and each pass holds exactly one.
        h.clock.advance(10);
        h.t().drop(true, "refused");
        h.clock.runDue();
    }
    // An hour without a new transport shows that no timer was left running after reconnect_failed.
    h.clock.advance(3600);
    QCOMPARE(h.hub.created, 3);
    QCOMPARE(h.log.filter("reconnect").join('|'),
             QString("/ reconnect_attempt [1]|/ reconnect_attempt [2]|/ reconnect_failed []"));
    QCOMPARE(h.log.filter("connect_error").size(), 3);
    QVERIFY(!h.manager->reconnecting());
    QCOMPARE(h.manager->readyState(), Manager::ReadyState::Closed);
}

// With reconnection off a lost link stays lost, but the socket still wants its namespace.
void TestSioManager::reconnectionOff()
{
    ManagerOptions o;
    o.reconnection = false;
    Harness h(Protocol::Eio4, o);
    Socket &root = h.manager->socket("/");
    h.connectAll({"/"});
    h.t().drop();
    h.clock.runDue();
    h.clock.advance(600);
    QCOMPARE(h.hub.created, 1);
    QVERIFY(!root.connected());
    // A dropped link leaves active() true, unlike a disconnect by the server or the app. It says
    // that the socket wants to be joined, not that it is.
    QVERIFY(root.active());
    root.connect(); // asks again: opens
    QCOMPARE(h.hub.created, 2);
}

// The time-out covers the whole way to the open packet, so a server that accepts the socket and
// then says nothing is given up after 1.5 s.
void TestSioManager::connectTimeout()
{
    ManagerOptions o;
    o.timeout = 1500;
    Harness h(Protocol::Eio4, o);
    Socket &root = h.manager->socket("/");
    h.recordAll(root);
    h.t().accept(); // the socket opens but no open packet follows
    h.clock.advance(1.499);
    QVERIFY(h.log.isEmpty());
    h.clock.advance(0.002);
    // No reconnect_error here: this was the first open and not a reconnection attempt.
    QCOMPARE(h.log, (QStringList{"/ connect_error [{\"message\":\"timeout\",\"description\":\"no open packet in time\"}]"}));
    QVERIFY(h.hub.live.size() <= 2);
    // The failure starts the usual back-off. It fell at 1.5 s, so the attempt is due at 2.5 s and
    // the clock now stands at 2.501 s.
    h.clock.advance(1.0);
    QCOMPARE(h.hub.created, 2);
}

// Each socket numbers its acknowledgements from 0 and does not use a number twice, not even after
// a reconnection. Late answers to an old packet therefore cannot reach a newer callback.
void TestSioManager::acknowledgements()
{
    QFETCH(sio::Protocol, protocol);
    Harness h(protocol);
    Socket &echo = h.manager->socket("/echo");
    h.connectAll({"/echo"});
    QStringList replies;
    auto cb = [&](const char *tag) {
        return [&replies, tag](const AckReply &r) {
            // A good reply has an empty error, which leaves two spaces between the tag and the
            // arguments in the expected strings.
            replies << QString("%1 %2 %3").arg(tag, QString::fromStdString(r.error), QString::fromStdString(r.args.dump()));
        };
    };
    QVERIFY(echo.emit("echo", Json::array({{{"a", 1}}}), cb("obj")));
    QVERIFY(echo.emit("echo", Json::array({nullptr}), cb("null")));
    // A null argument is still an argument: the array holds the event name and null, not the name
    // alone.
    QCOMPARE(toList(h.t().take()), (QStringList{R"(42/echo,0["echo",{"a":1}])", R"(42/echo,1["echo",null])"}));
    h.t().text(R"(43/echo,1[null])"); // answers may come in any order
    h.t().text(R"(43/echo,0[{"a":1}])");
    h.t().text(R"(43/echo,0[{"a":1}])"); // a repeated answer calls nothing
    QCOMPARE(replies, (QStringList{"null  [null]", "obj  [{\"a\":1}]"}));
    QCOMPARE(echo.pendingAcks(), 0u);

    // Lost with the connection: called once, with an error.
    QVERIFY(echo.emit("echo", Json::array({2}), cb("lost")));
    h.t().drop();
    h.clock.runDue();
    QCOMPARE(replies.last(), QString("lost disconnected []"));
    // Made while disconnected: waits, then is answered on the next connection.
    QVERIFY(echo.emit("echo", Json::array({3}), cb("later")));
    QCOMPARE(echo.pendingAcks(), 1u);
    h.clock.advance(1.0);
    h.handshake();
    h.joined("/echo");
    // The quote in the filter separates the event from the CONNECT frame 40/echo, which has no
    // quote after the name. The id is 3 because the lost packet used up 2.
    QCOMPARE(toList(h.t().take()).filter("echo\","), (QStringList{R"(42/echo,3["echo",3])"}));
    h.t().text(R"(43/echo,2[2])"); // the id of the lost one: nothing
    h.t().text(R"(43/echo,3[3])");
    // Four callbacks and four replies: the repeated answer to 0 and the late one to 2 added
    // nothing.
    QCOMPARE(replies.size(), 4);
    QCOMPARE(replies.last(), QString("later  [3]"));
}

// The time-out of an acknowledgement runs from the emit, whether the packet was sent or is still
// in the buffer. Whichever comes first, answer or time-out, uses up the callback.
void TestSioManager::ackTimeout()
{
    Harness h(Protocol::Eio4);
    Socket &root = h.manager->socket("/");
    h.connectAll({"/"});
    QStringList replies;
    root.emit("slow", Json::array(), [&](const AckReply &r) { replies << QString::fromStdString(r.error); }, 500);
    h.clock.advance(0.2);
    // Without this ping the link would reach its own limit at 0.5 s, the very moment the
    // acknowledgement is due, and the callback could report a disconnect instead. The ping at 0.2
    // s moves that limit to 0.7 s.
    h.t().text("2"); // keep the link up
    h.clock.advance(0.3);
    QCOMPARE(replies, (QStringList{"timeout"}));
    h.t().text("430[]");
    QCOMPARE(replies.size(), 1);

    // A buffered packet that times out never leaves.
    h.t().drop();
    h.clock.runDue();
    // Its 200 ms end well before the reconnection at 1 s, so the packet has to be taken out of the
    // buffer and not just lose its callback.
    root.emit("queued", Json::array(), [&](const AckReply &r) { replies << QString::fromStdString(r.error); }, 200);
    h.clock.advance(0.2);
    QCOMPARE(replies.last(), QString("timeout"));
    QCOMPARE(root.bufferedPackets(), 0u);
    h.clock.advance(1.0);
    h.handshake();
    h.joined("/");
    QVERIFY(toList(h.t().take()).filter("queued").isEmpty());
}

// The server's maxPayload of 100 is checked before sending. Only the emit that is too large fails,
// and the link stays usable.
void TestSioManager::ackPayloadTooLarge()
{
    Harness h(Protocol::Eio4);
    Socket &root = h.manager->socket("/");
    root.on("connect", [] {});
    h.t().accept();
    h.t().text(R"(0{"sid":"S","upgrades":[],"pingInterval":300,"pingTimeout":200,"maxPayload":100})");
    h.joined("/");
    h.t().take();
    QStringList replies;
    root.emit("big", Json::array({std::string(200, 'x')}), [&](const AckReply &r) { replies << QString::fromStdString(r.error); });
    // The callback has already run when emit() returns, so callers must be ready for it to be
    // called from inside their own call.
    QCOMPARE(replies, (QStringList{"payload too large"}));
    QVERIFY(h.t().sent.empty());
    QVERIFY(root.connected());
    QVERIFY(root.emit("small"));
    QCOMPARE(h.t().take().size(), 1u);
}

// A namespace the server has closed must not be joined again by the automatic reconnection, while
// its neighbours on the same link carry on and do come back.
void TestSioManager::serverDisconnectIsNotRejoined()
{
    QFETCH(sio::Protocol, protocol);
    Harness h(protocol);
    Socket &root = h.manager->socket("/");
    Socket &echo = h.manager->socket("/echo");
    Socket &chat = h.manager->socket("/chat");
    h.recordAll(echo);
    h.connectAll({"/", "/echo", "/chat"});
    h.log.clear();
    h.t().text("41/echo,");
    QCOMPARE(h.log, (QStringList{"/echo disconnect [\"io server disconnect\"]"}));
    QVERIFY(!echo.connected());
    QVERIFY(!echo.active());
    QVERIFY(root.connected());
    QVERIFY(chat.connected());

    h.t().drop();
    h.clock.runDue();
    h.clock.advance(1.0);
    h.handshake();
    const QStringList sent = toList(h.t().take());
    QVERIFY(sent.contains("40/chat,"));
    QVERIFY(!sent.contains("40/echo,"));
    // The app may join it again itself.
    echo.connect();
    QCOMPARE(toList(h.t().take()), (QStringList{"40/echo,"}));
}

// The row names count the Socket.IO protocol, which is one ahead of the engine number: v5 runs on
// EIO=4 and v4 on EIO=3. A bare string from the older one is wrapped into an object with a
// message, so handlers see one shape.
void TestSioManager::connectError_data()
{
    QTest::addColumn<sio::Protocol>("protocol");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("logged");
    QTest::newRow("v5 object") << Protocol::Eio4 << R"(44/private,{"message":"not authorized"})"
                               << R"(/private connect_error [{"message":"not authorized"}])";
    QTest::newRow("v5 object with data") << Protocol::Eio4 << R"(44/private,{"message":"no","data":{"code":7}})"
                                         << R"(/private connect_error [{"message":"no","data":{"code":7}}])";
    QTest::newRow("v4 string") << Protocol::Eio3 << R"(44/private,"Invalid namespace")"
                               << R"(/private connect_error [{"message":"Invalid namespace"}])";
    QTest::newRow("v4 object") << Protocol::Eio3 << R"(44/private,{"message":"not authorized"})"
                               << R"(/private connect_error [{"message":"not authorized"}])";
}

void TestSioManager::connectError()
{
    QFETCH(sio::Protocol, protocol);
    QFETCH(QString, frame);
    QFETCH(QString, logged);
    Harness h(protocol);
    Socket &priv = h.manager->socket("/private");
    h.recordAll(priv);
    h.handshake();
    h.t().text(frame.toStdString());
    QCOMPARE(h.log, (QStringList{logged}));
    QVERIFY(!priv.connected());
    // A refusal ends the wish to be joined. The app has to call connect() to try again.
    QVERIFY(!priv.active());
    QCOMPARE(h.manager->readyState(), Manager::ReadyState::Open); // the connection stays
}

// An AckResponder may be copied out of the handler and used later, but it works once and only
// within the session in which the server asked.
void TestSioManager::answeringServerAcks()
{
    Harness h(Protocol::Eio4);
    Socket &root = h.manager->socket("/");
    h.connectAll({"/"});
    AckResponder kept;
    root.on("ask", [&](const Json &args, const AckResponder &ack) {
        QCOMPARE(QString::fromStdString(args.dump()), QString("[1]"));
        QVERIFY(ack.wanted());
        kept = ack;
    });
    h.t().text(R"(429["ask",1])");
    QVERIFY(h.t().sent.empty());
    kept(Json::array({"fine", 2})); // answered later
    kept(Json::array({"again"}));   // once only
    QCOMPARE(toList(h.t().take()), (QStringList{R"(439["fine",2])"}));

    // The digits after 42 are the id, here 10. The handler stores a fresh responder in kept, which
    // is still unused when the link drops.
    h.t().text(R"(4210["ask",1])");
    h.t().drop();
    h.clock.runDue();
    h.clock.advance(1.0);
    h.handshake();
    h.joined("/");
    h.t().take();
    // The new session may hand out id 10 for something else, so an answer sent now could be taken
    // for the reply to another question.
    kept(Json::array({"stale"})); // the id belongs to a session that is gone
    QVERIFY(h.t().sent.empty());

    // An event without an id wants no answer, and the handler can tell by wanted().
    root.on("tell", [&](const Json &, const AckResponder &ack) { QVERIFY(!ack.wanted()); });
    h.t().text(R"(42["tell"])");
}

// The text frame announces how many binary frames follow: in 451- the 45 is a binary event and the
// 1 its attachment count. The event is held back until the last attachment is in, and then the
// placeholder is replaced by the bytes.
void TestSioManager::binaryReceive()
{
    QFETCH(sio::Protocol, protocol);
    Harness h(protocol);
    Socket &root = h.manager->socket("/");
    h.connectAll({"/"});
    QStringList got;
    root.on("file", [&](const Json &args) {
        got << QString::number(args.size());
        const auto &b = args.at(1).get_binary();
        got << QByteArray(reinterpret_cast<const char *>(b.data()), qsizetype(b.size())).toHex();
    });
    h.t().text(R"(451-["file","name",{"_placeholder":true,"num":0}])");
    QVERIFY(got.isEmpty());
    // EIO=3 puts the message type, byte 4, in front of binary data and EIO=4 does not. The handler
    // must see 0102 in both cases.
    h.t().binary(protocol == Protocol::Eio3 ? std::string("\x04\x01\x02", 3) : std::string("\x01\x02", 2));
    QCOMPARE(got, (QStringList{"2", "0102"}));
}

void TestSioManager::binaryEmit()
{
    QFETCH(sio::Protocol, protocol);
    Harness h(protocol);
    Socket &root = h.manager->socket("/");
    h.connectAll({"/"});
    QVERIFY(root.emit("up", Json::array({Json::binary({1, 2})})));
    // The fake transport records a binary frame with <bin> in front, so the lengths are 5 + 3 and
    // 5 + 2. The text frame with the placeholder has to leave before the attachment.
    const std::string bin = protocol == Protocol::Eio3 ? std::string("<bin>\x04\x01\x02", 8) : std::string("<bin>\x01\x02", 7);
    QCOMPARE(h.t().take(), (Frames{R"(451-["up",{"_placeholder":true,"num":0}])", bin}));
}

// These frames break the framing itself: type, namespace, id, attachment count or encoding. The
// receiver can no longer tell what the stream means, so the connection is closed. Well-framed
// packets with bad JSON are treated more mildly; see unusableEventDropped().
void TestSioManager::malformedInputCloses_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::newRow("bad engine type") << QByteArray("9");
    QTest::newRow("bad packet type") << QByteArray("49[\"a\"]");
    // A namespace runs up to a comma, and there is none here.
    QTest::newRow("unterminated namespace") << QByteArray("42/echo[\"a\"]");
    QTest::newRow("bad ack id") << QByteArray("4399999999999999999999[]");
    QTest::newRow("bad attachment count") << QByteArray("45x-[\"a\"]");
    QTest::newRow("binary without attachments") << QByteArray("450-[\"a\"]");
    QTest::newRow("invalid utf-8") << QByteArray("42[\"\xff\"]");
    QTest::newRow("second open") << QByteArray(R"(0{"sid":"x","pingInterval":1,"pingTimeout":1})");
    // Only a marker for the test body, which sends a single byte as a binary frame instead of this
    // text.
    QTest::newRow("binary nobody announced") << QByteArray("<bin>");
    // Two MiB of text against the limit of one MiB that the test sets in maxIncomingBytes.
    QTest::newRow("oversize") << QByteArray("42[\"") + QByteArray(2 * 1024 * 1024, 'x') + QByteArray("\"]");
}

void TestSioManager::malformedInputCloses()
{
    QFETCH(QByteArray, frame);
    ManagerOptions o;
    o.maxIncomingBytes = 1024 * 1024;
    Harness h(Protocol::Eio4, o);
    Socket &root = h.manager->socket("/");
    h.recordAll(root);
    h.connectAll({"/"});
    if (frame == "<bin>")
        h.t().binary("\x01");
    else
        h.t().text(frame.toStdString());
    h.clock.runDue();
    QCOMPARE(h.log.last(), QString("/ disconnect [\"parse error\"]"));
    // A parse error counts as a lost link, not as a decision to leave, so the usual reconnection
    // follows.
    QVERIFY(h.manager->reconnecting());
}

namespace {

// Frames as the test's server sends them: "<bin>" starts a binary frame.
void sendFrames(Harness &h, const QList<QByteArray> &frames)
{
    for (const QByteArray &f : frames) {
        if (f.startsWith("<bin>"))
            h.t().binary(f.mid(5).toStdString());
        else
            h.t().text(f.toStdString());
    }
}

// Builds arrays inside arrays: nested(2) gives [[]]. The text is valid JSON at whatever depth is
// asked for.
QByteArray nested(int levels)
{
    return QByteArray(levels, '[') + QByteArray(levels, ']');
}

} // namespace

// The framing of these packets is sound and only the payload is not, so one event is lost and the
// link is kept.
void TestSioManager::unusableEventDropped_data()
{
    QTest::addColumn<QList<QByteArray>>("frames");
    using L = QList<QByteArray>;
    QTest::newRow("invalid json") << L{"42[\"x\""};
    QTest::newRow("trailing garbage") << L{"42[\"x\"]]"};
    QTest::newRow("wrong shape") << L{"42{\"a\":1}"};
    QTest::newRow("name null") << L{"42[null,1]"};
    QTest::newRow("empty array") << L{"42[]"};
    // The event's own array is the first level, so nested(128) inside it makes 129.
    QTest::newRow("129 levels") << L{"42[\"x\"," + nested(128) + "]"};
    QTest::newRow("far too deep") << L{"42[\"x\"," + nested(5000) + "]"};
    QTest::newRow("with an ack id") << L{"427[\"x\","};
    // Both announced attachments must still be swallowed although the JSON is broken. Otherwise
    // the next binary frame would be one that nobody announced, which closes the connection.
    QTest::newRow("binary, invalid json") << L{"452-[\"x\",{", "<bin>\x01", "<bin>\x02"};
    QTest::newRow("binary, too deep") << L{"451-[\"x\",{\"_placeholder\":true,\"num\":0}," + nested(130) + "]",
                                           "<bin>\x01"};
    // The placeholder asks for attachment 4 while just one was announced, so the index has to be
    // checked before it is used.
    QTest::newRow("binary, placeholder without attachment")
        << L{"451-[\"x\",{\"_placeholder\":true,\"num\":4}]", "<bin>\x01"};
}

void TestSioManager::unusableEventDropped()
{
    QFETCH(QList<QByteArray>, frames);
    Harness h(Protocol::Eio4);
    Socket &root = h.manager->socket("/");
    h.recordAll(root);
    h.connectAll({"/"});
    QStringList got;
    root.on("x", [&](const Json &args) { got << QString::fromStdString(args.dump()); });
    // This also demands the warning: Qt Test fails a test when a message it was told to ignore
    // does not turn up.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("unusable payload.*dropped"));
    sendFrames(h, frames);
    h.clock.runDue();
    QVERIFY(got.isEmpty());
    // The connection stays and the stream is in step: the next packets arrive.
    h.t().text(R"(42["x",1])");
    h.t().text(R"(451-["x",{"_placeholder":true,"num":0}])");
    h.t().binary("\x05");
    // The plain event and the binary one both arrive, which shows that no half-read packet was
    // left waiting for attachments.
    QCOMPARE(got.size(), 2);
    QCOMPARE(got.first(), QString("[1]"));
    QVERIFY(root.connected());
    QCOMPARE(h.manager->readyState(), Manager::ReadyState::Open);
    QCOMPARE(h.log, (QStringList{"/ connect []"}));
    QVERIFY(!h.t().closedByClient);
    QVERIFY(h.t().sent.empty()); // nothing answered for a dropped event
}

// Each row is a broken answer to the packet with id 0. The id can still be read, so the manager
// knows which callback to fail.
void TestSioManager::unusableAckAnswered_data()
{
    QTest::addColumn<QList<QByteArray>>("frames");
    using L = QList<QByteArray>;
    QTest::newRow("invalid json") << L{"43/echo,0[1"};
    QTest::newRow("not an array") << L{"43/echo,0{\"a\":1}"};
    QTest::newRow("no data") << L{"43/echo,0"};
    QTest::newRow("129 levels") << L{"43/echo,0[" + nested(128) + "]"};
    QTest::newRow("binary, invalid json") << L{"462-/echo,0[{", "<bin>a", "<bin>b"};
    QTest::newRow("binary, placeholder without attachment") << L{"461-/echo,0[{\"_placeholder\":true,\"num\":1}]", "<bin>a"};
}

// Two acknowledgements are pending, id 0 with a time-out of 5 s and id 1 without one. The broken
// answer must end the first and leave the second alone.
void TestSioManager::unusableAckAnswered()
{
    QFETCH(QList<QByteArray>, frames);
    Harness h(Protocol::Eio4);
    Socket &echo = h.manager->socket("/echo");
    h.recordAll(echo);
    h.connectAll({"/echo"});
    QStringList replies;
    QVERIFY(echo.emit("echo", Json::array({1}), [&](const AckReply &r) {
        replies << QString::fromStdString(r.error + " " + r.args.dump());
    }, 5000));
    QVERIFY(echo.emit("echo", Json::array({2}), [&](const AckReply &r) {
        replies << QString::fromStdString(r.error + " " + r.args.dump());
    }));
    h.t().take();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("unusable payload.*acknowledgement fails"));
    sendFrames(h, frames);
    // Called exactly once, with an error, so the caller never waits for ever.
    QCOMPARE(replies, (QStringList{"invalid payload []"}));
    QCOMPARE(echo.pendingAcks(), 1u);
    h.t().text(R"(43/echo,0[1])"); // a late repeat calls nothing
    // 24 steps of 0.25 s make 6 s, past the 5 s time-out. The ping in each step keeps the link
    // alive, which would otherwise end after 0.5 s of silence.
    for (int i = 0; i < 24; ++i) { // nor does the time-out it had (5 s)
        h.clock.advance(0.25);
        h.t().text("2");
    }
    h.t().text(R"(43/echo,1[2])");
    // The second entry begins with a space because its error is empty.
    QCOMPARE(replies, (QStringList{"invalid payload []", " [2]"}));
    QVERIFY(echo.connected());
    QCOMPARE(h.log, (QStringList{"/echo connect []"}));
}

// For namespace packets the type alone decides what happens, and a payload that cannot be used
// changes only the details. Each row gives the events expected on /chat and its state afterwards.
void TestSioManager::unusableNamespacePackets_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<bool>("joinFirst");
    QTest::addColumn<QStringList>("logged");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("active");
    // CONNECT: the server let us in; only its sid is unreadable.
    QTest::newRow("connect, wrong shape") << QByteArray("40/chat,[1]") << false
                                          << QStringList{"/chat connect []"} << true << true;
    QTest::newRow("connect, invalid json") << QByteArray("40/chat,{\"sid\":") << false
                                           << QStringList{"/chat connect []"} << true << true;
    // CONNECT_ERROR: still a refusal, whatever it carries.
    QTest::newRow("connect error, wrong shape") << QByteArray("44/chat,[1]") << false
                                                << QStringList{R"(/chat connect_error [{"message":"invalid payload"}])"}
                                                << false << false;
    QTest::newRow("connect error, too deep") << QByteArray("44/chat," + nested(129)) << false
                                             << QStringList{R"(/chat connect_error [{"message":"invalid payload"}])"}
                                             << false << false;
    // DISCONNECT: the server left; the data it should not carry is ignored.
    QTest::newRow("disconnect with data") << QByteArray("41/chat,{}") << true
                                          << QStringList{"/chat connect []", R"(/chat disconnect ["io server disconnect"])"}
                                          << false << false;
}

void TestSioManager::unusableNamespacePackets()
{
    QFETCH(QByteArray, frame);
    QFETCH(bool, joinFirst);
    QFETCH(QStringList, logged);
    QFETCH(bool, connected);
    QFETCH(bool, active);
    Harness h(Protocol::Eio4);
    h.manager->socket("/");
    Socket &chat = h.manager->socket("/chat");
    h.recordAll(chat);
    h.handshake();
    h.joined("/");
    // A disconnect needs a joined namespace, whereas the other rows test the reply to the CONNECT
    // itself.
    if (joinFirst)
        h.joined("/chat");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("unusable payload"));
    h.t().text(frame.toStdString());
    h.clock.runDue();
    QCOMPARE(h.log, logged);
    QCOMPARE(chat.connected(), connected);
    QCOMPARE(chat.active(), active);
    if (connected)
        QCOMPARE(chat.id(), std::string("/chat#S1")); // as for a reply without a sid
    QCOMPARE(h.manager->readyState(), Manager::ReadyState::Open);
    // The damage stays within /chat: the root on the same link is still joined.
    QVERIFY(h.manager->socket("/").connected());
}

// Half of a surrogate pair is allowed by the JSON grammar but has no UTF-8 form. Each one is
// replaced by U+FFFD, the bytes ef bf bd, and the text around it is kept, so the event still
// reaches its handler.
void TestSioManager::loneSurrogatesDelivered_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QByteArray>("args"); // dump of what the handler gets
    const QByteArray fffd("\xef\xbf\xbd");
    QTest::newRow("lone high") << QByteArray(R"(42["chat","\ud800"])") << "[\"" + fffd + "\"]";
    QTest::newRow("lone low inside") << QByteArray(R"(42["chat","a\udc00b"])") << "[\"a" + fffd + "b\"]";
    QTest::newRow("in an object") << QByteArray(R"(42["chat",{"line":"x\uDBFF","from":"\uDC01"}])")
                                  << "[{\"line\":\"x" + fffd + "\",\"from\":\"" + fffd + "\"}]";
    // The high half is followed by an ordinary character and not by its low half: it alone is
    // replaced and the exclamation mark survives.
    QTest::newRow("with an ack id") << QByteArray(R"(425["chat","\ud83d!"])") << "[\"" + fffd + "!\"]";
}

void TestSioManager::loneSurrogatesDelivered()
{
    QFETCH(QByteArray, frame);
    QFETCH(QByteArray, args);
    Harness h(Protocol::Eio4);
    Socket &root = h.manager->socket("/");
    h.recordAll(root);
    h.connectAll({"/"});
    QList<QByteArray> got;
    root.on("chat", [&](const Json &a) { got << QByteArray::fromStdString(a.dump()); });
    h.t().text(frame.toStdString());
    h.clock.runDue();
    QCOMPARE(got, (QList<QByteArray>{args}));
    QVERIFY(root.connected());
    QCOMPARE(h.log, (QStringList{"/ connect []"}));
}

// reconnectNow() brings a waiting attempt forward. That attempt is otherwise a normal one: it has
// number 1, fires the usual events and counts for the back-off.
void TestSioManager::reconnectNowStartsWaitingAttempt()
{
    QFETCH(sio::Protocol, protocol);
    Harness h(protocol);
    Socket &root = h.manager->socket("/");
    h.recordAll(root);
    h.connectAll({"/"});
    h.log.clear();
    h.t().drop();
    h.clock.runDue();
    QCOMPARE(h.manager->secondsUntilReconnect(), 1.0);
    h.clock.advance(0.25);
    QCOMPARE(h.hub.created, 1);
    h.manager->reconnectNow();
    // At once, with the events of an attempt.
    QCOMPARE(h.hub.created, 2);
    QCOMPARE(h.log, (QStringList{"/ disconnect [\"transport close\"]", "/ reconnect_attempt [1]", "/ reconnecting [1]"}));
    QVERIFY(h.manager->secondsUntilReconnect() < 0);
    QCOMPARE(h.manager->readyState(), Manager::ReadyState::Opening);
    h.manager->reconnectNow(); // an open is running: nothing more
    QCOMPARE(h.hub.created, 2);
    // The skipped wait does not start a second attempt when it would have
    // been due.
    h.clock.advance(1.0);
    QCOMPARE(h.hub.created, 2);
    h.handshake();
    h.joined("/");
    // Skips the three entries that were compared above.
    QCOMPARE(h.log.mid(3), (QStringList{"/ reconnect [1]", "/ connect []"}));

    // A failed attempt after reconnectNow goes on with the next back-off step.
    h.log.clear();
    h.t().drop();
    h.clock.runDue();
    h.manager->reconnectNow();
    QCOMPARE(h.hub.created, 3);
    h.t().drop(true, "refused");
    h.clock.runDue();
    // The attempt that was brought forward used the first step, so the next wait is 1000 ms * 2^1.
    QCOMPARE(h.manager->secondsUntilReconnect(), 2.0);
    QCOMPARE(h.log.filter("reconnect_error").size(), 1);
}

// The option removes the first wait but not the first step: a drop leads to a new transport on the
// same turn, and after a failure the wait is 2 s instead of 1 s.
void TestSioManager::firstAttemptAtOnce()
{
    ManagerOptions o;
    o.reconnectFirstAttemptAtOnce = true;
    Harness h(Protocol::Eio4, o);
    Socket &root = h.manager->socket("/");
    h.connectAll({"/"});
    h.t().drop();
    h.clock.runDue();
    // The first attempt waits for nothing...
    QCOMPARE(h.hub.created, 2);
    h.t().drop(true, "refused");
    h.clock.runDue();
    // ...the next ones wait the back-off from its second step.
    QCOMPARE(h.manager->secondsUntilReconnect(), 2.0);
    h.clock.advance(2.0);
    QCOMPARE(h.hub.created, 3);
    h.handshake();
    h.joined("/");
    QVERIFY(root.connected());
    // After a successful reconnection the next drop is tried at once again.
    h.t().drop();
    h.clock.runDue();
    QCOMPARE(h.hub.created, 4);
}

void TestSioManager::reconnectNowChecksOpenLink_data()
{
    QTest::addColumn<sio::Protocol>("protocol");
    QTest::addColumn<qint64>("sleptMs");
    QTest::addColumn<bool>("dead");
    // pingInterval + pingTimeout = 500 ms in the harness.
    QTest::newRow("EIO=4 slept") << Protocol::Eio4 << qint64(60'000) << true;
    QTest::newRow("EIO=3 slept") << Protocol::Eio3 << qint64(60'000) << true;
    // Exactly at the limit the link still counts as alive; it has to be exceeded.
    QTest::newRow("EIO=4 just within") << Protocol::Eio4 << qint64(500) << false;
    QTest::newRow("EIO=4 awake") << Protocol::Eio4 << qint64(0) << false;
}

// On an open link reconnectNow() is a check: it compares the wall-clock time since the last sign
// of life with the limit, and leaves a link within it alone.
void TestSioManager::reconnectNowChecksOpenLink()
{
    QFETCH(sio::Protocol, protocol);
    QFETCH(qint64, sleptMs);
    QFETCH(bool, dead);
    Harness h(protocol);
    Socket &root = h.manager->socket("/");
    h.recordAll(root);
    h.connectAll({"/"});
    h.log.clear();
    h.clock.jumpWallClock(sleptMs);
    h.manager->reconnectNow();
    h.clock.runDue();
    if (!dead) {
        QVERIFY(h.log.isEmpty());
        QVERIFY(root.connected());
        QVERIFY(h.manager->secondsUntilReconnect() < 0);
        return;
    }
    QCOMPARE(h.log, (QStringList{"/ disconnect [\"ping timeout\"]"}));
    QVERIFY(h.t().closedByClient);
    // Then the usual way back.
    QCOMPARE(h.manager->secondsUntilReconnect(), 1.0);
    h.clock.advance(1.0);
    QCOMPARE(h.hub.created, 2);
}

void TestSioManager::reconnectNowDoesNothing_data()
{
    QTest::addColumn<QString>("situation");
    QTest::newRow("after close") << "closed";
    QTest::newRow("after close while waiting") << "closedWhileWaiting";
    QTest::newRow("reconnection off") << "reconnectionOff";
    QTest::newRow("attempts used up") << "usedUp";
    QTest::newRow("first open running") << "opening";
}

// Brings the manager into a state with no attempt waiting and no open link to check, then expects
// reconnectNow() to create no transport and fire no event, neither at once nor, apart from the
// running open, within a minute.
void TestSioManager::reconnectNowDoesNothing()
{
    QFETCH(QString, situation);
    ManagerOptions o;
    o.reconnection = situation != "reconnectionOff";
    // With a limit of one attempt a single failure uses them up; the other situations keep the
    // default.
    o.reconnectionAttempts = situation == "usedUp" ? 1 : o.reconnectionAttempts;
    Harness h(Protocol::Eio4, o);
    Socket &root = h.manager->socket("/");
    if (situation != "opening") {
        h.connectAll({"/"});
        if (situation == "closed") {
            h.manager->close();
        } else {
            h.t().drop();
            h.clock.runDue();
            if (situation == "closedWhileWaiting") {
                QVERIFY(h.manager->secondsUntilReconnect() > 0);
                h.manager->close();
            } else if (situation == "usedUp") {
                h.clock.advance(1.0); // the one attempt
                h.t().drop(true, "refused");
                h.clock.runDue();
            }
        }
    }
    // Recorded only now, so that the events of the preparation stay out and the log can be
    // expected to be empty.
    h.recordAll(root);
    const int created = h.hub.created;
    h.manager->reconnectNow();
    h.clock.runDue();
    QCOMPARE(h.hub.created, created);
    QVERIFY(h.log.isEmpty());
    QVERIFY(h.manager->secondsUntilReconnect() < 0);
    if (situation == "opening")
        return; // its own open time-out goes on as usual
    h.clock.advance(60);
    QCOMPARE(h.hub.created, created);
}

// A negative value means that no attempt is waiting, be it that the link is opening, open or
// closed for good. Otherwise it is the time left on the virtual clock.
void TestSioManager::secondsUntilReconnectCountsDown()
{
    ManagerOptions o;
    o.reconnectionDelay = 2000;
    o.reconnectionDelayMax = 10000;
    Harness h(Protocol::Eio4, o);
    h.manager->socket("/");
    QVERIFY(h.manager->secondsUntilReconnect() < 0); // opening
    h.connectAll({"/"});
    QVERIFY(h.manager->secondsUntilReconnect() < 0); // open
    h.t().drop();
    QVERIFY(h.manager->secondsUntilReconnect() < 0); // the close is reported on the next turn
    h.clock.runDue();
    QCOMPARE(h.manager->secondsUntilReconnect(), 2.0);
    h.clock.advance(0.5);
    QCOMPARE(h.manager->secondsUntilReconnect(), 1.5);
    h.clock.advance(1.49);
    // 2 - 0.5 - 1.49 is not exactly 0.01 in floating point, hence the explicit tolerance.
    QVERIFY(qAbs(h.manager->secondsUntilReconnect() - 0.01) < 1e-9);
    h.clock.advance(0.01);
    QVERIFY(h.manager->secondsUntilReconnect() < 0); // started
    QCOMPARE(h.hub.created, 2);
    h.t().drop(true, "refused");
    h.clock.runDue();
    QCOMPARE(h.manager->secondsUntilReconnect(), 4.0); // 2000 ms * 2^1
    h.manager->close();
    QVERIFY(h.manager->secondsUntilReconnect() < 0);
}

// Packets that fit no socket, callback or permitted event name are dropped without harm to the
// link. Only the last frame reaches the handler.
void TestSioManager::unknownNamespaceAndStrayPacketsDropped()
{
    Harness h(Protocol::Eio4);
    Socket &root = h.manager->socket("/");
    h.recordAll(root);
    h.connectAll({"/"});
    int calls = 0;
    root.on("x", [&] { ++calls; });
    h.t().text(R"(42/nobody,["x"])"); // a namespace we have no socket for
    h.t().text(R"(43/nobody,1[])");
    h.t().text(R"(4399[])");           // an ack nobody asked for
    // If this were delivered, the server could fire a connect event that did not happen; the log
    // must hold the real one alone.
    h.t().text(R"(42["connect"])");    // reserved names are not events
    h.t().text(R"(42["x"])");
    QCOMPARE(calls, 1);
    QVERIFY(root.connected());
    QCOMPARE(h.log, (QStringList{"/ connect []"}));
}

// A refused emit returns false and leaves nothing behind: no frame, no pending acknowledgement and
// no call of the callback. The return value is the one sign the caller gets.
void TestSioManager::reservedNamesRefused()
{
    Harness h(Protocol::Eio4);
    Socket &root = h.manager->socket("/");
    h.connectAll({"/"});
    int called = 0;
    for (const char *name : {"connect", "connect_error", "disconnect", "disconnecting", "newListener", "removeListener"})
        QVERIFY(!root.emit(name, Json::array(), [&](const AckReply &) { ++called; }));
    // The byte ff cannot occur in UTF-8, so this string could not be sent as a text frame.
    QVERIFY(!root.emit("bad", Json::array({std::string("\xff")}), [&](const AckReply &) { ++called; }));
    QVERIFY(h.t().sent.empty());
    QCOMPARE(called, 0);
    QCOMPARE(root.pendingAcks(), 0u);
}

// Leaving one namespace takes effect inside the call: the frame is sent, open acknowledgements
// fail and the event fires without a turn of the scheduler. The link stays up for the other
// sockets.
void TestSioManager::clientDisconnect()
{
    Harness h(Protocol::Eio4);
    Socket &root = h.manager->socket("/");
    Socket &echo = h.manager->socket("/echo");
    h.recordAll(echo);
    h.connectAll({"/", "/echo"});
    h.log.clear();
    QStringList replies;
    echo.emit("echo", Json::array({1}), [&](const AckReply &r) { replies << QString::fromStdString(r.error); });
    echo.disconnect();
    // The event was already on its way and stays ahead of the DISCONNECT, but its answer, should
    // one come, is no longer wanted.
    QCOMPARE(toList(h.t().take()), (QStringList{R"(42/echo,0["echo",1])", "41/echo,"}));
    QCOMPARE(replies, (QStringList{"disconnected"}));
    QCOMPARE(h.log, (QStringList{"/echo disconnect [\"io client disconnect\"]"}));
    QVERIFY(!echo.active());
    QVERIFY(root.connected());
    h.t().text(R"(43/echo,0[1])");
    QCOMPARE(replies.size(), 1);
}

// close() ends the link for all sockets but does not make them leave for good. They stay active,
// so open() joins them again.
void TestSioManager::managerCloseAndReopen()
{
    Harness h(Protocol::Eio3);
    Socket &root = h.manager->socket("/");
    Socket &chat = h.manager->socket("/chat");
    h.recordAll(root);
    h.connectAll({"/", "/chat"});
    h.log.clear();
    h.manager->close();
    QCOMPARE(h.log, (QStringList{"/ disconnect [\"io client disconnect\"]"}));
    QVERIFY(h.t().closedByClient);
    h.clock.advance(600);
    QCOMPARE(h.hub.created, 1); // no reconnection after close()
    QVERIFY(root.active());
    h.manager->open();
    QCOMPARE(h.hub.created, 2);
    h.handshake();
    // Under EIO=3 just /chat is asked for; the root is joined by the server's own CONNECT inside
    // handshake().
    QCOMPARE(toList(h.t().take()), (QStringList{"40/chat,"}));
    h.joined("/chat");
    QVERIFY(root.connected());
    QVERIFY(chat.connected());
}

// The observer of every event sees pushed events with and without handlers,
// before the handlers, on its namespace only, and never the connection's own
// events; removed, it sees nothing more.
void TestSioManager::anyObserverSeesEveryServerEvent()
{
    Harness h(Protocol::Eio4);
    Socket &root = h.manager->socket("/");
    Socket &game = h.manager->socket("/game");
    QStringList seen;
    // Set before connecting, so connect events would show up in seen if the observer were given
    // them.
    root.onAny([&](const std::string &event, const Json &args) {
        seen << QString::fromStdString("any " + event + " " + args.dump());
    });
    root.on("tick", [&](const Json &) { seen << "handler tick"; });
    h.connectAll({"/", "/game"});
    h.t().text(R"(42["tick",{"n":1}])");
    h.t().text(R"(42["unsubscribed",2,"x"])");
    h.t().text(R"(42/game,["elsewhere"])");
    QCOMPARE(seen, (QStringList{R"(any tick [{"n":1}])", "handler tick", R"(any unsubscribed [2,"x"])"}));
    seen.clear();
    // An empty function takes the observer away; the handlers registered with on() stay.
    root.onAny({});
    h.t().text(R"(42["tick",{"n":2}])");
    QCOMPARE(seen, (QStringList{"handler tick"}));
    Q_UNUSED(game);
}

// Handlers may add and remove handlers, and emit, while an event is being delivered. A removal
// counts at once, even for a handler later in the same round, while an addition counts from the
// next event.
void TestSioManager::handlersReentrant()
{
    Harness h(Protocol::Eio4);
    Socket &root = h.manager->socket("/");
    h.connectAll({"/"});
    QStringList calls;
    Socket::HandlerId self = 0;
    // The handler captures self by reference, because the id exists only once on() has returned.
    // It is set long before the first tick arrives.
    self = root.on("tick", [&] {
        calls << "once";
        root.off("tick", self); // removing itself while running
    });
    Socket::HandlerId second = 0;
    root.on("tock", [&] {
        calls << "first";
        root.off("tock", second); // removing the next one
        root.on("tock", [&] { calls << "added"; });
    });
    second = root.on("tock", [&] { calls << "second"; });
    h.t().text(R"(42["tick"])");
    h.t().text(R"(42["tick"])");
    h.t().text(R"(42["tock"])");
    QCOMPARE(calls, (QStringList{"once", "first"}));
    calls.clear();
    h.t().text(R"(42["tock"])");
    // The first handler runs again and adds another copy, which has to wait in its turn, so added
    // appears once and not twice.
    QCOMPARE(calls, (QStringList{"first", "added"}));
    // Without an id, off() removes every handler of the event.
    root.off("tock");
    h.t().text(R"(42["tock"])");
    QCOMPARE(calls.size(), 2);

    // An ack callback emitting again, and a disconnect handler emitting.
    root.emit("a", Json::array(), [&](const AckReply &) { root.emit("b", Json::array(), [&](const AckReply &r) {
                                                               calls << QString::fromStdString("b:" + r.error);
                                                           }); });
    h.t().take();
    h.t().text("430[]");
    // The callback of id 0 emits while it is being called, and the new packet gets id 1.
    QCOMPARE(toList(h.t().take()), (QStringList{R"(421["b"])"}));
    root.on("disconnect", [&] { root.emit("fromDisconnect"); });
    h.t().drop();
    h.clock.runDue();
    QCOMPARE(calls.last(), QString("b:disconnected"));
    // An emit from the disconnect handler is already treated as offline: it goes into the buffer
    // for the next connection.
    QCOMPARE(root.bufferedPackets(), 1u);
}

// close() is called from a handler while the manager is still delivering that event. The delivery
// must survive it, nothing more may arrive, and no reconnection may follow.
void TestSioManager::handlerClosesManager()
{
    Harness h(Protocol::Eio4);
    Socket &root = h.manager->socket("/");
    h.recordAll(root);
    h.connectAll({"/"});
    int calls = 0;
    root.on("stop", [&] {
        ++calls;
        h.manager->close();
    });
    h.t().text(R"(42["stop"])");
    h.t().text(R"(42["stop"])"); // the closed transport delivers nothing more
    h.clock.advance(60);
    QCOMPARE(calls, 1);
    QCOMPARE(h.log.last(), QString("/ disconnect [\"io client disconnect\"]"));
    QCOMPARE(h.hub.created, 1);
}

// Handlers of one event run in the order they were registered and each gets the full argument
// array, without the event name.
void TestSioManager::multipleArgsAndHandlers()
{
    Harness h(Protocol::Eio4);
    Socket &root = h.manager->socket("/");
    h.connectAll({"/"});
    QStringList got;
    root.on("many", [&](const Json &args) { got << QString::fromStdString("1:" + args.dump()); });
    root.on("many", [&](const Json &args) { got << QString::fromStdString("2:" + args.dump()); });
    h.t().text(R"(42["many",1,"two",{"three":[3]},null])");
    QCOMPARE(got, (QStringList{R"(1:[1,"two",{"three":[3]},null])", R"(2:[1,"two",{"three":[3]},null])"}));
}

// Runs the slots under a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSioManager)
#include "tst_sio_manager.moc"
