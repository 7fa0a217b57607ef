// The news screen, the statistics screen with the leaderboard, and the
// counters of "My Tourneys" that come from the same answer.
#include <QDateTime>
#include <QtTest>

#include "LobbyFixture.h"
#include "NewsPanel.h"
#include "StatisticsPanel.h"

namespace {

// Builds one item of a "newsBlog" answer. Both texts are derived from the title, so a row or a
// detail filled from the wrong item shows at once: "B" gives "short B" and "long B".
net::Json newsItem(const std::string &title)
{
    return {{"title", title}, {"shortDesc", "short " + title}, {"longDesc", "long " + title}};
}

// Builds a complete answer to "Leaderboard". The rank and the three counters sit beside topPlayer,
// so a test can send an empty player list together with counters that are not zero.
net::Json leaderboard(const net::Json &top, int rank, int played, int won, int lost)
{
    return {{"status", "success"},
            {"message", "Leaderboard"},
            {"statusCode", "200"},
            {"result", {{"topPlayer", top}, {"rank", rank}, {"gamePlayed", played}, {"won", won}, {"lost", lost}}}};
}

} // namespace

// The slots share no fixture: a test builds a LobbyFixture, opens a screen, checks the request it
// sent and then supplies the reply by event name with answer(). Qt Test runs a slot ending in
// _data first and repeats the slot of the same name for its rows.
class TestNews : public QObject {
    Q_OBJECT
private slots:
    void newsRowsCarryTodaysDateAndOpenTheirText();
    void aFailedNewsLoadShowsTheMessage_data();
    void aFailedNewsLoadShowsTheMessage();
    void statisticsFillTheLeaderboardAndTheCounts_data();
    void statisticsFillTheLeaderboardAndTheCounts();
    void statisticsTabsShowOneSection();
    void myTourneysCountersComeFromTheLeaderboard();
};

void TestNews::newsRowsCarryTodaysDateAndOpenTheirText()
{
    LobbyFixture f;
    f.openWithStakes();
    f.lobby().PanelNewsButtonTap();
    NewsPanel &news = *f.lobby().newsPanel();
    QVERIFY(news.activeInHierarchy());
    // The request has no arguments, and lastJson() reports that as the text "null", not as an
    // empty object.
    QCOMPARE(f.lastJson("newsBlog"), std::string("null"));
    QVERIFY(f.answer("newsBlog", LobbyFixture::listAnswer(net::Json::array({newsItem("A"), newsItem("B")}))));
    QCOMPARE(news.NewsDataObj()->count(), 2);
    // The items hold no date of their own, so the expected one is taken from the fixture's clock,
    // in day-first order.
    const QString today = QDateTime::fromMSecsSinceEpoch(f.clock.wallClockMs()).toString(QStringLiteral("dd/MM/yyyy"));
    for (int i = 0; i < 2; ++i) {
        newsList *row = news.NewsDataObj()->at(i);
        QCOMPARE(row->Date()->text(), today);
        QCOMPARE(row->Title()->text(), i == 0 ? QStringLiteral("A") : QStringLiteral("B"));
        QCOMPARE(row->Description()->text(), i == 0 ? QStringLiteral("short A") : QStringLiteral("short B"));
    }
    // A row opens the detail with its own long text; the close control hides it.
    news.NewsDataObj()->at(1)->OpenButton()->click();
    PanelNewsDetails &details = *news.NewsDetailsPanel();
    QVERIFY(details.activeInHierarchy());
    QCOMPARE(details.Title()->text(), QStringLiteral("B"));
    QCOMPARE(details.MainDescription()->text(), QStringLiteral("long B"));
    details.btnClose()->click();
    QVERIFY(!details.activeInHierarchy());
    // Shown again: the detail closed, the items loaded afresh; hidden: no rows.
    news.NewsDataObj()->at(0)->OpenButton()->click();
    // Leaves the screen while the detail of A is still open, which is what gives the check after
    // reopening its meaning.
    f.lobby().HomeButtonTap();
    QCOMPARE(news.NewsDataObj()->count(), 0);
    // Forgets the first request, so that the count of 1 below can come from the reopening alone.
    f.server().clearEmits();
    f.lobby().PanelNewsButtonTap();
    QVERIFY(!details.activeInHierarchy());
    QCOMPARE(f.count("newsBlog"), std::size_t(1));
    QVERIFY(f.answer("newsBlog", LobbyFixture::listAnswer(net::Json::array({newsItem("C")}))));
    QCOMPARE(news.NewsDataObj()->count(), 1);
}

void TestNews::aFailedNewsLoadShowsTheMessage_data()
{
    // The answer is kept as raw text and parsed in the test, which lets a row hold JSON of a shape
    // the helpers above cannot build.
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("message");
    QTest::newRow("refused") << QByteArray(R"({"status":"failed","message":"No news","result":[]})") << "No news";
    // Here the outer value is an array, so there is no status or message to read and the general
    // text is expected.
    QTest::newRow("unreadable") << QByteArray(R"([1,2])") << "Something went wrong.";
    // The envelope reports success, but the title is a number. The general text must appear, not
    // the "ok" that came with the answer.
    QTest::newRow("items of the wrong shape") << QByteArray(R"({"status":"success","message":"ok","result":[{"title":7}]})")
                                              << "Something went wrong.";
}

void TestNews::aFailedNewsLoadShowsTheMessage()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, message);
    LobbyFixture f;
    f.openWithStakes();
    f.lobby().PanelNewsButtonTap();
    QVERIFY(f.answer("newsBlog", net::Json::parse(answer.toStdString())));
    QCOMPARE(f.message(), message);
    QCOMPARE(f.lobby().newsPanel()->NewsDataObj()->count(), 0);
}

void TestNews::statisticsFillTheLeaderboardAndTheCounts_data()
{
    QTest::addColumn<int>("players");
    QTest::newRow("two players") << 2;
    // With 0 players topPlayer is sent as an empty array, while the rank and the counters arrive
    // as usual.
    QTest::newRow("an empty leaderboard still fills the counts") << 0;
}

void TestNews::statisticsFillTheLeaderboardAndTheCounts()
{
    QFETCH(int, players);
    LobbyFixture f;
    f.openWithStakes();
    // The panel is created here on the fixture's UI and lobby, so the test opens and closes it
    // itself through MyExtension.
    StatisticsPanel stats(*f.ui, &f.lobby());
    f.server().clearEmits();
    MyExtension::Open(&stats);
    QCOMPARE(f.lastJson("Leaderboard"), std::string(R"({"playerId":"p1"})"));
    QCOMPARE(stats.selectedTab(), int(StatisticsPanel::LeaderboardTab));
    net::Json top = net::Json::array();
    if (players > 0)
        top = net::Json::array({{{"player", "Cid"}, {"position", 1}, {"amount", 1500}},
                                {{"player", "Ann"}, {"position", 2}, {"amount", 0.5}}});
    QVERIFY(f.answer("Leaderboard", leaderboard(top, 7, 12, 5, 7)));
    QCOMPARE(stats.LeaderBoardDataList()->count(), players);
    if (players > 0) {
        LeaderBoardListData *first = stats.LeaderBoardDataList()->at(0);
        QCOMPARE(first->Postion()->text(), QStringLiteral("1"));
        QCOMPARE(first->Player()->text(), QStringLiteral("Cid"));
        // Amounts get a thousands separator and two decimals: 1500 becomes "1,500.00" and 0.5
        // becomes "0.50".
        QCOMPARE(first->Amount()->text(), QStringLiteral("1,500.00"));
        QCOMPARE(stats.LeaderBoardDataList()->at(1)->Amount()->text(), QStringLiteral("0.50"));
    }
    QCOMPARE(stats.NoOfPlayedGames()->text(), QStringLiteral("12"));
    QCOMPARE(stats.WinGames()->text(), QStringLiteral("5"));
    QCOMPARE(stats.LoseGames()->text(), QStringLiteral("7"));
    QCOMPARE(stats.MyPosition()->text(), QStringLiteral("7"));
    // Hiding destroys the rows.
    MyExtension::Close(&stats);
    QCOMPARE(stats.LeaderBoardDataList()->count(), 0);
}

void TestNews::statisticsTabsShowOneSection()
{
    LobbyFixture f;
    f.openWithStakes();
    StatisticsPanel stats(*f.ui, &f.lobby());
    MyExtension::Open(&stats);
    // The order matters: the valid taps end on 1, and the two invalid ones, 5 and -1, come after
    // it.
    for (int tab : {1, 0, 1, 5, -1}) {
        stats.SelectedOptionButtonTap(tab);
        // For a tap out of range the expected tab is the last valid one, which is 1 in this
        // sequence. Another order of taps would need another fallback here.
        const int shown = tab >= 0 && tab < StatisticsPanel::TabCount ? tab : 1; // out of range changes nothing
        for (int i = 0; i < StatisticsPanel::TabCount; ++i) {
            QCOMPARE(stats.SelectedGame(i)->activeSelf(), i == shown);
            QCOMPARE(stats.SelectedGameTableList(i)->activeSelf(), i == shown);
        }
        QCOMPARE(stats.selectedTab(), shown);
    }
}

void TestNews::myTourneysCountersComeFromTheLeaderboard()
{
    LobbyFixture f;
    f.openWithStakes();
    f.server().clearEmits();
    f.lobby().PanelMyTournaryButtonTap();
    MyTournaryPanel &mine = *f.lobby().MyTournary();
    QCOMPARE(mine.txtNoOfPlayedGames()->text(), QStringLiteral("0"));
    QCOMPARE(f.count("Leaderboard"), std::size_t(1));
    QVERIFY(f.answer("Leaderboard", leaderboard(net::Json::array(), 3, 9, 4, 5)));
    QCOMPARE(mine.txtNoOfPlayedGames()->text(), QStringLiteral("9"));
    QCOMPARE(mine.txtTotalWonGames()->text(), QStringLiteral("4"));
    QCOMPARE(mine.txtTotalLoseGames()->text(), QStringLiteral("5"));
    // A late answer after the screen closed changes nothing.
    f.lobby().HomeButtonTap();
    // The first request has been answered, so this opening sends a second one, and the screen is
    // left before its answer comes.
    f.lobby().PanelMyTournaryButtonTap();
    f.lobby().HomeButtonTap();
    QVERIFY(f.answer("Leaderboard", leaderboard(net::Json::array(), 1, 99, 99, 0)));
    // The "0" shows two things: the 99 was not applied, and the 9 from the first showing is gone.
    QCOMPARE(mine.txtNoOfPlayedGames()->text(), QStringLiteral("0"));
}

// Runs the slots under a QCoreApplication, so the panels used here have to work without a GUI
// application. The moc output is included afterwards because the Q_OBJECT class is defined in this
// .cpp.
QTEST_GUILESS_MAIN(TestNews)
#include "tst_news.moc"
