// What the request emitter writes to the log: payloads only while the log
// switch is on, and never anything of the requests that carry a password.
#include <QLoggingCategory>
#include <QTest>

#include "support/LogCapture.h"

#include "RequestCatalogue.h"
#include "RequestFixture.h"


class RequestLogTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls the slot with the _data suffix once before its partner and then runs the
    // partner once per row; QFETCH finds a column by the name given to addColumn.
    void passwordNeverLogged_data();
    void passwordNeverLogged();
    void payloadLoggedOnlyWithSwitch_data();
    void payloadLoggedOnlyWithSwitch();
    void everyRequestWithPasswordIsKnown();
    void receiptNeverLoggedInFull();
};

void RequestLogTest::passwordNeverLogged_data()
{
    QTest::addColumn<catalogue::Op>("op");
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("password");
    QTest::addColumn<net::Reachability::State>("state");
    // Every secret request runs both online and offline, so the log has to stay silent whether the
    // request leaves or is held back.
    for (const catalogue::SecretCase &c : catalogue::withPassword()) {
        QTest::addRow("%s online", c.tag) << c.op << QString::fromLatin1(c.event) << QString::fromLatin1(c.password)
                                          << net::Reachability::State::online;
        QTest::addRow("%s offline", c.tag) << c.op << QString::fromLatin1(c.event) << QString::fromLatin1(c.password)
                                           << net::Reachability::State::disconnected;
    }
}

void RequestLogTest::passwordNeverLogged()
{
    QFETCH(catalogue::Op, op);
    QFETCH(QString, event);
    QFETCH(QString, password);
    QFETCH(net::Reachability::State, state);

    RequestFixture f;
    // The switch is on, the case in which ordinary payloads do reach the log. With it off, an
    // empty log would prove nothing about secrets.
    f.logAll = true;
    f.reachability.set(state);
    {
        LogCapture log;
        op(f.gm, [](const net::Json &) {});
        // Answering covers the acknowledgement path as well. The result goes unchecked because
        // offline there may be no request to answer.
        f.server.answerLast(fakes::Ack({{"status", "success"}}));
        QVERIFY2(!LogCapture::anyContains(password), qPrintable(password));
        QVERIFY2(!LogCapture::anyContains(event), qPrintable(event));
        // Stricter than the two searches above: even a line with the password masked would fail
        // here.
        QCOMPARE(LogCapture::linesIn(QStringLiteral("holdem.net.requests")), 0);
    }
    // The request itself left (when online) with the password in it.
    if (state == net::Reachability::State::online) {
        QCOMPARE(f.server.emitCount(), std::size_t(1));
        QVERIFY(QString::fromStdString(f.server.lastEmit()->json).contains(password));
    }
}

void RequestLogTest::payloadLoggedOnlyWithSwitch_data()
{
    QTest::addColumn<bool>("logAll");
    QTest::newRow("switch on") << true;
    QTest::newRow("switch off") << false;
}

void RequestLogTest::payloadLoggedOnlyWithSwitch()
{
    QFETCH(bool, logAll);

    RequestFixture f;
    f.logAll = logAll;
    LogCapture log;
    f.gm.GameHistory(QStringLiteral("G-marker-5"), {});
    f.gm.SendChat(QStringLiteral("chat-marker"), {});

    QCOMPARE(f.server.emitCount(), std::size_t(2));
    // The whole payload is compared as compact text, with the fixture's player id p-42 in it.
    // Comparing against logAll lets one line demand presence when the switch is on and absence
    // when it is off.
    QCOMPARE(LogCapture::anyContains(QStringLiteral(R"({"playerId":"p-42","gameId":"G-marker-5"})")), logAll);
    QCOMPARE(LogCapture::anyContains(QStringLiteral("chat-marker")), logAll);
    // One line per request, so two requests give two lines, or none with the switch off. An extra
    // line that repeats a payload would break the count.
    QCOMPARE(LogCapture::linesIn(QStringLiteral("holdem.net.requests")), logAll ? 2 : 0);
}

void RequestLogTest::everyRequestWithPasswordIsKnown()
{
    // Each catalogue request whose payload holds a "password" key is one the
    // emitter treats as secret, so a new such request cannot slip into the log.
    RequestFixture f;
    for (const catalogue::Case &c : catalogue::all()) {
        // The missing first letter lets the search match both "password" and a key such as
        // "oldPassword", since the comparison is case-sensitive.
        const bool hasPassword = QByteArray(c.json).contains("assword\"");
        // Equality works in both directions: an event wrongly treated as secret fails just like a
        // forgotten one.
        QCOMPARE(net::SocketGamemanager::CarriesPassword(c.event), hasPassword);
    }
}

void RequestLogTest::receiptNeverLoggedInFull()
{
    RequestFixture f;
    f.logAll = true;
    net::InAppProduct product;
    // 9 + 1 + 19 + 1 + 16 = 46 characters, the number expected in the log below. Changing this
    // text means changing that number too.
    product.receipt = QStringLiteral("DEVSTORE1.receipt-body-marker.signature-marker");
    product.transactionID = QStringLiteral("DEV-TX-1");
    LogCapture log;
    f.gm.InAppPurchaseSuccess(product, 99, 5000, {});
    // The request carries the receipt unchanged; the log only its length.
    QCOMPARE(f.server.emitCount(), std::size_t(1));
    QVERIFY(QString::fromStdString(f.server.lastEmit()->json).contains(product.receipt));
    QCOMPARE(LogCapture::linesIn(QStringLiteral("holdem.net.requests")), 1);
    QVERIFY(!LogCapture::anyContains(QStringLiteral("receipt-body-marker")));
    QVERIFY(!LogCapture::anyContains(QStringLiteral("signature-marker")));
    QVERIFY(LogCapture::anyContains(QStringLiteral("<receipt of 46 characters>")));
    // The transaction id stays readable, so only the receipt is shortened and a purchase can still
    // be traced in the log.
    QVERIFY(LogCapture::anyContains(QStringLiteral("DEV-TX-1")));
}

QTEST_GUILESS_MAIN(RequestLogTest)
#include "tst_request_log.moc"
