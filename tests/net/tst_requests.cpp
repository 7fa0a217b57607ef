// The wire form of every request: event, namespace, exact JSON text with its
// key order and value types; the network guard; the game namespace read at
// the moment of sending.
#include <QTest>

#include "RequestCatalogue.h"
#include "RequestFixture.h"
#include "shell/format/Utility.h"

using State = net::Reachability::State;

class RequestsTest : public QObject {
    Q_OBJECT

private slots:
    void wireForm_data();
    void wireForm();
    void offlineGuard_data();
    void offlineGuard();
    void gameNamespaceReadAtSending();
    void noConnectionDropsRequest();
    void everyGuardedOperationShowsMessageOnce();
};

// One row per catalogue request. Everything wireForm needs to set up or compare comes from the
// row, so a new request is covered by adding it to the catalogue.
void RequestsTest::wireForm_data()
{
    QTest::addColumn<catalogue::Op>("op");
    QTest::addColumn<QString>("cashNamespace");
    QTest::addColumn<QString>("pushToken");
    QTest::addColumn<QString>("nsp");
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("json");
    for (const catalogue::Case &c : catalogue::all()) {
        QString json = QString::fromUtf8(c.json);
        // %V in the expected JSON stands for the running application's version, so the catalogue
        // holds no fixed version text.
        json.replace(QStringLiteral("%V"), Utility::GetApplicationVersion());
        QTest::newRow(c.tag) << c.op << QString::fromLatin1(c.cashNamespace) << QString::fromLatin1(c.pushToken)
                             << QString::fromLatin1(c.nsp) << QString::fromLatin1(c.event) << json;
    }
}

void RequestsTest::wireForm()
{
    QFETCH(catalogue::Op, op);
    QFETCH(QString, cashNamespace);
    QFETCH(QString, pushToken);
    QFETCH(QString, nsp);
    QFETCH(QString, event);
    QFETCH(QString, json);

    RequestFixture f;
    // Both values have to be in place before op runs, because sending happens inside that call.
    f.router.setCashNamespace(cashNamespace.toStdString());
    f.login.fcmRegistrationToken = pushToken;

    net::Json received;
    int answers = 0;
    op(f.gm, [&](const net::Json &args) {
        received = args;
        ++answers;
    });

    // Checked before lastEmit() is dereferenced, and it also rules out a request that is sent
    // twice.
    QCOMPARE(f.server.emitCount(), std::size_t(1));
    const fakes::Emitted &sent = *f.server.lastEmit();
    QCOMPARE(QString::fromStdString(sent.nsp), nsp);
    QCOMPARE(QString::fromStdString(sent.event), event);
    // Text is compared rather than parsed JSON, so a changed key order or a number sent as a
    // string, 10 against "10", fails.
    QCOMPARE(QString::fromStdString(sent.json), json);
    QVERIFY(f.shown.isEmpty());

    // The acknowledgement handler travels with the request untouched.
    const net::Json ack = net::Json::parse(R"([{"status":"success","message":"ok"}])");
    // Only now does an answer arrive. One call of the handler with the same dump shows that it was
    // passed on and its arguments were not repacked.
    QVERIFY(f.server.answerLast(ack));
    QCOMPARE(answers, 1);
    QCOMPARE(received.dump(), ack.dump());
}

void RequestsTest::offlineGuard_data()
{
    QTest::addColumn<catalogue::Op>("op");
    QTest::addColumn<State>("state");
    QTest::addColumn<bool>("sends");
    for (const catalogue::Case &c : catalogue::all()) {
        // Only disconnected holds a guarded request back; unknown and local let it through. A
        // guarded case thus gives false, true, true for its three rows, an unguarded one true in
        // all of them.
        QTest::addRow("%s, disconnected", c.tag) << c.op << State::disconnected << !c.guarded;
        QTest::addRow("%s, unknown", c.tag) << c.op << State::unknown << true;
        QTest::addRow("%s, local", c.tag) << c.op << State::local << true;
    }
}

void RequestsTest::offlineGuard()
{
    QFETCH(catalogue::Op, op);
    QFETCH(State, state);
    QFETCH(bool, sends);

    RequestFixture f;
    f.reachability.set(state);
    int answers = 0;
    op(f.gm, [&](const net::Json &) { ++answers; });

    QCOMPARE(f.server.emitCount(), sends ? std::size_t(1) : std::size_t(0));
    if (sends) {
        QVERIFY(f.shown.isEmpty());
    } else {
        // Comparing the whole list checks the wording and also that the message appears just once.
        QCOMPARE(f.shown, QStringList{QStringLiteral("Internet connection not available.")});
    }
    // Nothing was answered here, so a count above zero would mean the emitter calls the handler
    // itself, for example to report the refusal.
    QCOMPARE(answers, 0);
}

void RequestsTest::gameNamespaceReadAtSending()
{
    RequestFixture f;
    f.router.setCashNamespace("/cash_texas_1");
    f.gm.SubscribeRoom({});
    // The same call is repeated after the switch. A namespace remembered from the first request
    // would show up as a wrong value at index 1.
    f.router.setCashNamespace("/cash_sng_texas");
    f.gm.SubscribeRoom({});
    // TableId is global state read by LeaveRoom, so it is set before the call; it becomes roomId
    // in the JSON checked below.
    Constants::Poker::TableId = QStringLiteral("T-8");
    f.gm.LeaveRoom(GameType::sng, {});

    QCOMPARE(f.server.emitCount(), std::size_t(3));
    QCOMPARE(f.server.emitAt(0)->nsp, std::string("/cash_texas_1"));
    QCOMPARE(f.server.emitAt(1)->nsp, std::string("/cash_sng_texas"));
    QCOMPARE(f.server.emitAt(2)->nsp, std::string("/cash_sng_texas"));
    QCOMPARE(f.server.emitAt(2)->json, std::string(R"({"roomId":"T-8","playerId":"p-42"})"));
}

void RequestsTest::noConnectionDropsRequest()
{
    RequestFixture f;
    // The connection is down but reachability is left alone, so this takes a different path from
    // the offline guard: the requests vanish without a message and without a call to their
    // handlers.
    f.router.setConnected(false);
    int answers = 0;
    f.gm.GetProfile([&](const net::Json &) { ++answers; });
    f.gm.SendPlayerAction(QString(), 10, PokerPlayerAction::Call, false, [&](const net::Json &) { ++answers; });
    QCOMPARE(f.server.emitCount(), std::size_t(0));
    QCOMPARE(answers, 0);
    QVERIFY(f.shown.isEmpty());
}

void RequestsTest::everyGuardedOperationShowsMessageOnce()
{
    // All operations in a row while offline: one message per guarded request,
    // and the unguarded ones all leave.
    RequestFixture f;
    f.reachability.set(State::disconnected);
    std::size_t guarded = 0;
    for (const catalogue::Case &c : catalogue::all()) {
        // An empty handler is enough, as no answer is given in this test.
        c.op(f.gm, {});
        guarded += c.guarded ? 1 : 0;
    }
    QCOMPARE(std::size_t(f.shown.size()), guarded);
    // The two counts complement each other: a request either shows the message or leaves, so one
    // that did both or neither would upset a total.
    QCOMPARE(f.server.emitCount(), catalogue::all().size() - guarded);
    // HasInternetConnection is not a plain query: while disconnected it shows the message itself,
    // hence guarded + 1. Once online it returns true and adds none, so the last count stays the
    // same.
    QVERIFY(!f.gm.HasInternetConnection());
    QCOMPARE(std::size_t(f.shown.size()), guarded + 1);
    f.reachability.set(State::online);
    QVERIFY(f.gm.HasInternetConnection());
    QCOMPARE(std::size_t(f.shown.size()), guarded + 1);
}

QTEST_GUILESS_MAIN(RequestsTest)
#include "tst_requests.moc"
