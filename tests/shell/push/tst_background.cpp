/*
 * Runs a shell fixture against a fake server and a clock the test advances by hand, and checks
 * when Playerprofile requests go out and what their answers do to the saved chips. A test sets the
 * connection, the player id and the open screen, moves the clock, then counts requests or answers
 * the last one. The connection and the login data must be in place before the clock moves, because
 * the refresh depends on them.
 */
#include <QTest>

#include "table/screen/GamePanel.h"
#include "ShellFixture.h"
#include "shell/push/BackgroundEventManager.h"

namespace {
net::Json profileAnswer(double chips)
{
    return fakes::Ack({{"status", "success"},
                       {"result", {{"playerId", "p1"}, {"username", "ann"}, {"avatar", 2}, {"chips", chips}}},
                       {"message", "Profile"},
                       {"statusCode", "200"}});
}
} // namespace

class TestBackground : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs the matching _data slot first, then calls the test once for each row it added.
    void refreshConditions_data();
    void refreshConditions();
    void answerUpdatesTheBalance_data();
    void answerUpdatesTheBalance();
    void leavingTheTableResumesWithinTenSeconds();
};

void TestBackground::refreshConditions_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QString>("playerId");
    QTest::addColumn<bool>("onTable");
    QTest::addColumn<bool>("onLogin");
    QTest::addColumn<int>("requests"); // in 30 s
    // One request per ten seconds gives 3 in 30 s. Each later row breaks exactly one condition, so
    // a nonzero count points at that condition.
    QTest::newRow("all conditions hold") << true << "p1" << false << false << 3;
    QTest::newRow("not connected") << false << "p1" << false << false << 0;
    QTest::newRow("logged out") << true << "" << false << false << 0;
    QTest::newRow("at the table") << true << "p1" << true << false << 0;
    QTest::newRow("on the login screen") << true << "p1" << false << true << 0;
}

void TestBackground::refreshConditions()
{
    QFETCH(bool, connected);
    QFETCH(QString, playerId);
    QFETCH(bool, onTable);
    QFETCH(bool, onLogin);
    QFETCH(int, requests);
    ShellFixture f;
    if (connected)
        f.server().raiseConnect();
    f.ui->assetOfGame.SavedLoginData.PlayerId = playerId;
    if (!onLogin)
        f.ui->OpenHomePanel(); // any screen but the login container
    f.ui->GameScreeen->SetActive(onTable);
    // Counted before the clock moves, so a request sent while connecting or opening the home panel
    // is not taken for a refresh.
    const std::size_t before = f.server().countOf("Playerprofile");
    f.clock.advance(30.0);
    QCOMPARE(int(f.server().countOf("Playerprofile") - before), requests);
}

void TestBackground::answerUpdatesTheBalance_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<double>("chips");
    QTest::newRow("success") << QByteArray(profileAnswer(2500.5).dump().c_str()) << 2500.5;
    QTest::newRow("failure changes nothing")
        << QByteArray(R"([{"status":"failed","message":"Please log in first."}])") << 1000.0;
    // Here chips is text, not a number, so the status alone must not be enough to change the
    // balance.
    QTest::newRow("undecodable changes nothing") << QByteArray(R"([{"status":"success","result":{"chips":"x"}}])")
                                                 << 1000.0;
}

void TestBackground::answerUpdatesTheBalance()
{
    QFETCH(QByteArray, answer);
    QFETCH(double, chips);
    ShellFixture f;
    f.server().raiseConnect();
    f.ui->assetOfGame.SavedLoginData.PlayerId = QStringLiteral("p1");
    // The starting balance that the two "changes nothing" rows expect to find again.
    f.ui->assetOfGame.SavedLoginData.chips = 1000.0;
    f.ui->OpenHomePanel();
    f.clock.advance(10.0);
    QVERIFY(f.server().answerLast("Playerprofile", net::Json::parse(answer.toStdString())));
    QCOMPARE(f.ui->assetOfGame.SavedLoginData.chips, chips);
    QVERIFY(!f.messageShown()); // a background refresh never interrupts the player
}

void TestBackground::leavingTheTableResumesWithinTenSeconds()
{
    ShellFixture f;
    GamePanel &table = *f.ui->GameScreeen;
    f.server().raiseConnect();
    f.ui->assetOfGame.SavedLoginData.PlayerId = QStringLiteral("p1");
    f.ui->OpenHomePanel();
    table.SetActive(true);
    f.clock.advance(25.0);
    QCOMPARE(f.server().countOf("Playerprofile"), std::size_t(0));
    table.SetActive(false);
    const double left = f.clock.now();
    // The 11 s cap ends the loop if no request comes, yet lies past the 10 s limit: a request at
    // 10.5 s would pass the count check and fail the time check.
    while (f.server().countOf("Playerprofile") == 0 && f.clock.now() - left < 11.0)
        f.clock.advance(0.5);
    QCOMPARE(f.server().countOf("Playerprofile"), std::size_t(1));
    QVERIFY(f.clock.now() - left <= 10.0);
}

QTEST_GUILESS_MAIN(TestBackground)
#include "tst_background.moc"
