// What the lobby shows around its lists: the filter options as the player
// reads them, the message of an empty result and the side buttons of the
// sub-screens that exist.

#include <QTest>

#include "LobbyFixture.h"
#include "LobbyFilters.h"

// Qt Test runs a slot once for each row that its _data twin adds, so a new case needs a new row
// and not a new function. The tests that need a lobby build their own LobbyFixture, so nothing
// carries over from one row to the next.
class TestLobbyScreen : public QObject {
    Q_OBJECT

private slots:
    void filterOptionLabels_data();
    void filterOptionLabels();
    void everyOptionOfTheFiltersReadsWell();
    void emptyResultSaysSo_data();
    void emptyResultSaysSo();
    void subScreenButtonsFollowTheirScreens_data();
    void subScreenButtonsFollowTheirScreens();
};

// A label differs from its option in two ways: an underscore turns into a blank, and the spellings
// of "all" listed here read "All". Stakes such as 10/20 and plain seat numbers pass through
// unchanged, and an empty option gives an empty label.
void TestLobbyScreen::filterOptionLabels_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("label");
    QTest::newRow("no limit") << "No_Limit" << "No Limit";
    QTest::newRow("pot limit") << "Pot_Limit" << "Pot Limit";
    QTest::newRow("limit") << "Limit" << "Limit";
    QTest::newRow("hyper turbo") << "Hyper_Turbo" << "Hyper Turbo";
    QTest::newRow("all") << "All" << "All";
    // This option is " ALL" with a leading blank, so reaching "All" takes both trimming and a
    // change of case.
    QTest::newRow("stakes' all") << LobbyFilters::AllStakesOption << "All";
    QTest::newRow("upper-case all") << "ALL" << "All";
    QTest::newRow("stakes") << "10/20" << "10/20";
    QTest::newRow("seats") << "9" << "9";
    QTest::newRow("empty") << "" << "";
}

void TestLobbyScreen::filterOptionLabels()
{
    QFETCH(QString, option);
    QFETCH(QString, label);
    QCOMPARE(LobbyPanel::FilterOptionLabel(option), label);
}

// The options themselves stay what the searches send.
void TestLobbyScreen::everyOptionOfTheFiltersReadsWell()
{
    LobbyFixture f;
    f.openWithStakes();
    QCOMPARE(f.lobby().ddLimit()->options(), LobbyPanel::LimitOptions);
    // value(0) gives an empty string on an empty list, so a drop-down that was never filled fails
    // the comparison instead of indexing out of range.
    QCOMPARE(f.lobby().ddStake()->options().value(0), LobbyFilters::AllStakesOption);
    for (ui::Dropdown *d : {f.lobby().ddGameSpeed(), f.lobby().ddLimit(), f.lobby().ddStake(),
                            f.lobby().ddPlayerPerTable()})
        for (const QString &option : d->options()) {
            const QString label = LobbyPanel::FilterOptionLabel(option);
            QVERIFY2(!label.contains(u'_') && label == label.trimmed() && label != u"ALL", qPrintable(label));
        }
    // Index 2 is No_Limit. The player reads "No Limit", but the search has to be built from the
    // raw option, because the form with a blank does not parse.
    f.lobby().ddLimit()->userSelect(2);
    QVERIFY(f.lastJson("SearchLobby").find(R"("game":"no_limit")") != std::string::npos);
}

void TestLobbyScreen::emptyResultSaysSo_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("event");
    QTest::addColumn<bool>("withRows");
    QTest::newRow("cash, nothing") << 0 << "SearchLobby" << false;
    QTest::newRow("cash, rows") << 0 << "SearchLobby" << true;
    QTest::newRow("tournaments, nothing") << 1 << "SearchTournamentLobby" << false;
    QTest::newRow("sit and go, nothing") << 2 << "SearchSngLobby" << false;
    QTest::newRow("sit and go, rows") << 2 << "SearchSngLobby" << true;
}

void TestLobbyScreen::emptyResultSaysSo()
{
    QFETCH(int, tab);
    QFETCH(QString, event);
    QFETCH(bool, withRows);
    LobbyFixture f;
    f.openWithStakes(tab);
    ui::Text *empty = f.lobby().txtEmptyList();
    QVERIFY(!empty->activeInHierarchy()); // nothing said before the answer
    net::Json result = net::Json::array();
    if (withRows) {
        // Cash rows are rooms. The other branch is reached with tab 2 only, since the tournament
        // row of the table comes without entries.
        if (tab == 0)
            result = LobbyFixture::rooms({"a"});
        else
            result = net::Json::array({{{"id", "s1"}, {"roomId", "r"}, {"type", "nlh"}, {"name", "S"},
                                        {"seat", "2/6"}, {"blinds", "10/20"}, {"buyIn", "5"}, {"status", "open"}}});
    }
    QVERIFY(f.answer(event.toStdString(), LobbyFixture::listAnswer(result)));
    QCOMPARE(empty->activeInHierarchy(), !withRows);
    // The text is the same with and without rows; whether it is shown is what changes.
    QCOMPARE(empty->text(), QStringLiteral("No tables match these filters."));
    // Another tab says nothing until its own answer.
    f.lobby().OnSitNGoButtonTap();
    // With tab 2 the tap stays on the tab that was just answered, so its message may rightly still
    // be there.
    if (tab != 2)
        QVERIFY(!empty->activeInHierarchy());
    // A sub-screen covers the lists and the message with them.
    f.lobby().PanelMyTournaryButtonTap();
    QVERIFY(!empty->activeInHierarchy());
}

void TestLobbyScreen::subScreenButtonsFollowTheirScreens_data()
{
    QTest::addColumn<bool>("built");
    QTest::newRow("not built yet") << false;
    QTest::newRow("built") << true;
}

// One flag value drives all five screens: four of them decide the side buttons, and the tournament
// details decide the join button of a tournament row.
void TestLobbyScreen::subScreenButtonsFollowTheirScreens()
{
    QFETCH(bool, built);
    LobbyFixture f;
    f.ui->currencyType = CurrencyType::cash;
    LobbyPanel &l = f.lobby();
    l.MyAccountBuilt = l.NewsBuilt = l.DepositBuilt = l.WithdrawBuilt = l.TournamentDetailsBuilt = built;
    f.openWithStakes(1);
    for (ui::Button *b : {l.btnMyAccount(), l.btnNews(), l.btnDeposit(), l.btnWithdraw()})
        QCOMPARE(b->activeInHierarchy(), built);
    // The screens that exist keep their buttons.
    QVERIFY(l.btnSettings()->activeInHierarchy());
    QVERIFY(l.btnMyTourneys()->activeInHierarchy());
    f.answer("SearchTournamentLobby",
             LobbyFixture::listAnswer(net::Json::array({{{"type", "freeroll"}, {"tournamentId", "t1"},
                                                         {"name", "Sunday"}, {"buyIn", "50"}}})));
    // A failed QCOMPARE leaves the function, so at(0) below is not reached on an empty list.
    QCOMPARE(l.TournaryRegTableDataList()->count(), 1);
    QCOMPARE(l.TournaryRegTableDataList()->at(0)->JoinButton()->activeInHierarchy(), built);
    // On a sub-screen the side bar is the same, with the way back.
    l.PanelMyTournaryButtonTap();
    QVERIFY(l.btnHome()->activeInHierarchy());
    for (ui::Button *b : {l.btnMyAccount(), l.btnNews(), l.btnDeposit(), l.btnWithdraw()})
        QCOMPARE(b->activeInHierarchy(), built);
}

QTEST_GUILESS_MAIN(TestLobbyScreen)
#include "tst_lobby_screen.moc"
