// The tournament details screen: information, tabs, their reloads and
// reconciliation, joining a tournament table, register and unregister, and
// "My Tourneys", which lists what the player entered.
#include <QtTest>

#include "LobbyFixture.h"
#include "shell/vocab/Constants.h"
#include "table/screen/GamePanel.h"
#include "tournament/DetailsTournament.h"

namespace {

// Adds to the lobby fixture a way into the details screen and builders for the server's answers.
// The builders are static and return fresh JSON, so a test can change a record before sending it.
struct DetailsFixture : LobbyFixture {
    // Opens the lobby on a tournament tab and the details of `id` from it.
    void openDetails(GameType type, const QString &id = QStringLiteral("t1"))
    {
        // The number picks the lobby tab: 2 for a sit-and-go, 1 for any other type. The tab has to
        // match the type, because the details are then opened from it.
        openWithStakes(type == GameType::sng ? 2 : 1);
        // Cleared after the lobby has opened and before the details do, so counts start with the
        // requests of the details screen. onlyShownTabReloads relies on this when it expects
        // exactly one "TournamentPlayers".
        server().clearEmits();
        lobby().OpenTournamentDetails(id);
    }

    DetailsTournament &details() { return *lobby().detailsTournament(); }

    // Builds a full information record. The id is fixed to "t1", so a test that opens another
    // tournament must overwrite it, as myTourneyRowOpensItsDetails does with "s7".
    static net::Json info(bool registered, const std::string &dateTime = "2024-03-01T18:30:00Z")
    {
        return {{"id", "t1"},           {"players", 12},         {"registrationStatus", "open"},
                {"name", "Sunday Cup"}, {"gameType", "texas"},   {"prizePool", 1234567.5},
                {"stacks", "1500"},     {"buyIn", "10+1"},       {"min_players", 2},
                {"max_players", 90},    {"status", "Registering"}, {"dateTime", dateTime},
                {"isRegistered", registered}};
    }

    // The message is derived from the status, "failed" giving "msg:failed", so a test can
    // recognise it. The result is sent with a refusal too, which lets a test show that it is then
    // ignored.
    static net::Json envelope(const net::Json &result, const std::string &status = "success")
    {
        return {{"status", status}, {"result", result}, {"message", "msg:" + status}, {"statusCode", "200"}};
    }

    // The rank is the position in `ids`, not a property of the player: in {"a","b","c"} player c
    // has rank 3, in {"a","c"} rank 2. The name is the id with an "n" in front.
    static net::Json players(const std::vector<std::string> &ids)
    {
        net::Json list = net::Json::array();
        int rank = 1;
        for (const std::string &id : ids)
            list.push_back({{"id", id}, {"rank", rank++}, {"name", "n" + id}, {"avatar", "1"}, {"cash", 100},
                            {"winning", 12.5}, {"tableId", 3}});
        return list;
    }

    // Level i gets the blinds i*10 and i*20, so level 2 reads "20/40". The check of the Duration
    // label depends on the key "duaration" being spelt exactly as it is here.
    static net::Json blinds(int levels)
    {
        net::Json list = net::Json::array();
        for (int i = 1; i <= levels; ++i)
            list.push_back({{"index", i}, {"blinds", std::to_string(i * 10) + "/" + std::to_string(i * 20)},
                            {"duaration", 300}});
        return list;
    }
};

} // namespace

// A typical test opens the details, answers the request that opening sent, and checks the rows or
// labels. It then moves the fixture's clock by 15 to make the shown tab ask again and answers once
// more. Nothing waits in real time, and an answer must follow the request it belongs to.
class TestTournamentDetails : public QObject {
    Q_OBJECT
private slots:
    void opensWithInformationAndPlayers_data();
    void opensWithInformationAndPlayers();
    void informationLabels();
    void startTimeRow_data();
    void startTimeRow();
    void refusedInformationKeepsLabels();
    void registerButtons_data();
    void registerButtons();
    void registrationRequests_data();
    void registrationRequests();
    void cashSendsNothing();
    void playersReconcile_data();
    void playersReconcile();
    void blindsNeverRemove();
    void payoutsRemoveMissing();
    void sngTablesSingleRecord();
    void onlyShownTabReloads();
    void lateAnswerForHiddenTab();
    void joinTable();
    void hidingClearsIdentifiers();
    void malformedTabAnswer();
    void myTourneysFollowRegistration_data();
    void myTourneysFollowRegistration();
    void myTourneyRowOpensItsDetails();
    void myTourneysFollowTheLists();
    void myTourneysListTournamentTables();
    void myTourneysEmptyAndClearedAtLogout();
};

void TestTournamentDetails::opensWithInformationAndPlayers_data()
{
    // The game type travels as an int, so the column needs no metatype for GameType; the test
    // casts it back.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("info");
    QTest::addColumn<QString>("players");
    QTest::addColumn<QString>("key");
    // The two kinds differ in their event names and also in the key that carries the id:
    // "tournamentId" for a scheduled tournament, "roomId" for a sit-and-go.
    QTest::newRow("scheduled") << int(GameType::Touranment) << "TournamentInfo" << "TournamentPlayers" << "tournamentId";
    QTest::newRow("sit-and-go") << int(GameType::sng) << "SngTournamentInfo" << "SngTournamentPlayers" << "roomId";
}

void TestTournamentDetails::opensWithInformationAndPlayers()
{
    QFETCH(int, type);
    QFETCH(QString, info);
    QFETCH(QString, players);
    QFETCH(QString, key);
    DetailsFixture f;
    f.openDetails(GameType(type));
    QVERIFY(f.details().activeInHierarchy());
    QCOMPARE(Constants::Poker::TournamentId, QStringLiteral("t1"));
    QCOMPARE(f.details().SelectedTab, 0);
    QVERIFY(f.details().PlayerDetailsTorunamentpanel()->activeInHierarchy());
    QVERIFY(!f.details().BlindDetailsPanel()->activeInHierarchy());
    // The raw string pieces close around the key, so "roomId" gives
    // {"playerId":"p1","roomId":"t1"}. The whole text is compared, so an additional field would
    // fail the test.
    const std::string expected = R"({"playerId":"p1",")" + key.toStdString() + R"(":"t1"})";
    QCOMPARE(f.lastJson(info.toStdString()), expected);
    QCOMPARE(f.lastJson(players.toStdString()), expected);
    // The lobby stops polling while the details are open.
    f.server().clearEmits();
    f.clock.advance(31);
    // Adding up both list events lets one check serve both rows of data, whichever tab the lobby
    // was opened on.
    QCOMPARE(f.count("SearchTournamentLobby") + f.count("SearchSngLobby"), std::size_t(0));
}

void TestTournamentDetails::informationLabels()
{
    DetailsFixture f;
    f.openDetails(GameType::Touranment);
    QVERIFY(f.answer("TournamentInfo", DetailsFixture::envelope(DetailsFixture::info(false))));
    DetailsTournament &d = f.details();
    QCOMPARE(d.TournamentName()->text(), QStringLiteral("Sunday Cup"));
    QCOMPARE(d.Status()->text(), QStringLiteral("Registering"));
    QCOMPARE(d.RegStatus()->text(), QStringLiteral("open"));
    QCOMPARE(d.GameTypes()->text(), QStringLiteral("texas"));
    QCOMPARE(d.TournamentId()->text(), QStringLiteral("t1"));
    QCOMPARE(d.BuyIn()->text(), QStringLiteral("10+1"));
    QCOMPARE(d.Stackes()->text(), QStringLiteral("10+1"));
    // The single field "players" fills two labels, this one and AllPlayers.
    QCOMPARE(d.Players()->text(), QStringLiteral("12"));
    QCOMPARE(d.AllPlayers()->text(), QStringLiteral("12"));
    QCOMPARE(d.MinPlayers()->text(), QStringLiteral("2"));
    QCOMPARE(d.MaxPlayers()->text(), QStringLiteral("90"));
    // The prize pool is sent as the number 1234567.5 and is shown with separators and two
    // decimals.
    QCOMPARE(d.PrizePool()->text(), QStringLiteral("1,234,567.50"));
    // The month comes first in this label, so 2024-03-01 appears as 03/01/2024.
    QCOMPARE(d.dateTime()->text(), QStringLiteral("03/01/2024 18:30:00")); // TZ=UTC
}

void TestTournamentDetails::startTimeRow_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("dateTime");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("text");
    // This time has a space in place of the "T" and no zone, unlike the default of info(), and
    // still has to give the same label.
    QTest::newRow("scheduled") << int(GameType::Touranment) << "2024-03-01 18:30:00" << true << "03/01/2024 18:30:00";
    // A missing time and an unreadable one are treated alike: the row stays visible and shows "-".
    QTest::newRow("scheduled, no time") << int(GameType::Touranment) << "" << true << "-";
    QTest::newRow("scheduled, unreadable") << int(GameType::Touranment) << "soon" << true << "-";
    // A sit-and-go has no start time to show, so the entire row is hidden and its label stays
    // empty, without the "-".
    QTest::newRow("sit-and-go") << int(GameType::sng) << "" << false << "";
}

void TestTournamentDetails::startTimeRow()
{
    QFETCH(int, type);
    QFETCH(QString, dateTime);
    QFETCH(bool, shown);
    QFETCH(QString, text);
    DetailsFixture f;
    f.openDetails(GameType(type));
    const char *event = type == int(GameType::sng) ? "SngTournamentInfo" : "TournamentInfo";
    QVERIFY(f.answer(event, DetailsFixture::envelope(DetailsFixture::info(false, dateTime.toStdString()))));
    QCOMPARE(f.details().StartTimeRow()->activeInHierarchy(), shown);
    QCOMPARE(f.details().dateTime()->text(), text);
}

void TestTournamentDetails::refusedInformationKeepsLabels()
{
    DetailsFixture f;
    f.openDetails(GameType::Touranment);
    // The refusal carries a complete record, so the empty name below proves that the labels were
    // not filled from it.
    QVERIFY(f.answer("TournamentInfo", DetailsFixture::envelope(DetailsFixture::info(false), "failed")));
    QVERIFY(f.messageShown());
    QCOMPARE(f.message(), QStringLiteral("msg:failed"));
    QCOMPARE(f.details().TournamentName()->text(), QString());
}

void TestTournamentDetails::registerButtons_data()
{
    QTest::addColumn<bool>("registered");
    QTest::newRow("not registered") << false;
    QTest::newRow("registered") << true;
}

void TestTournamentDetails::registerButtons()
{
    QFETCH(bool, registered);
    DetailsFixture f;
    f.openDetails(GameType::Touranment);
    QVERIFY(f.answer("TournamentInfo", DetailsFixture::envelope(DetailsFixture::info(registered))));
    // One flag drives both buttons, so exactly one of them is visible after the information has
    // arrived.
    QCOMPARE(f.details().RegisterButton()->activeInHierarchy(), !registered);
    QCOMPARE(f.details().UnRegisterButton()->activeInHierarchy(), registered);
}

void TestTournamentDetails::registrationRequests_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("reg");
    QTest::addColumn<QString>("unreg");
    QTest::addColumn<QString>("key");
    QTest::newRow("scheduled") << int(GameType::Touranment) << "RegisterTournament" << "UnRegisterTournament"
                               << "tournamentId";
    QTest::newRow("sit-and-go") << int(GameType::sng) << "RegisterSngTournament" << "UnRegisterSngTournament"
                                << "roomId";
}

void TestTournamentDetails::registrationRequests()
{
    QFETCH(int, type);
    QFETCH(QString, reg);
    QFETCH(QString, unreg);
    QFETCH(QString, key);
    DetailsFixture f;
    f.openDetails(GameType(type));
    const char *info = type == int(GameType::sng) ? "SngTournamentInfo" : "TournamentInfo";
    // Puts the screen in the state "not registered", where the sequence starts. The steps below
    // build on each other: refused, registered, unregistered, then an answer that cannot be read.
    QVERIFY(f.answer(info, DetailsFixture::envelope(DetailsFixture::info(false))));
    DetailsTournament &d = f.details();
    const std::string expected = R"({"playerId":"p1",")" + key.toStdString() + R"(":"t1"})";

    // A refusal shows the message and keeps the buttons.
    d.RegisterButton()->click();
    QCOMPARE(f.lastJson(reg.toStdString()), expected);
    // The result is an empty string here, not a record, so the refusal has to be recognised from
    // the status alone.
    QVERIFY(f.answer(reg.toStdString(), {{"status", "failed"}, {"result", ""}, {"message", "Full"}}));
    QCOMPARE(f.message(), QStringLiteral("Full"));
    QVERIFY(d.RegisterButton()->activeInHierarchy());
    QVERIFY(!d.UnRegisterButton()->activeInHierarchy());
    f.ui->HidePopup();

    // Success swaps them, whatever `result` holds.
    d.RegisterButton()->click();
    // Counted after the tap and before the answer. The one additional profile request can
    // therefore be put down to the successful answer and not to the tap.
    const std::size_t profiles = f.count("Playerprofile");
    QVERIFY(f.answer(reg.toStdString(), {{"status", "success"}, {"result", "ok"}, {"message", "Registered"}}));
    QCOMPARE(f.message(), QStringLiteral("Registered"));
    QCOMPARE(f.count("Playerprofile"), profiles + 1); // the header's balance follows the buy-in
    QVERIFY(!d.RegisterButton()->activeInHierarchy());
    QVERIFY(d.UnRegisterButton()->activeInHierarchy());
    f.ui->HidePopup();

    d.UnRegisterButton()->click();
    QCOMPARE(f.lastJson(unreg.toStdString()), expected);
    // This answer has no result at all, and the success must still swap the buttons back.
    QVERIFY(f.answer(unreg.toStdString(), {{"status", "success"}, {"message", "Unregistered"}}));
    QCOMPARE(f.message(), QStringLiteral("Unregistered"));
    QVERIFY(d.RegisterButton()->activeInHierarchy());
    QVERIFY(!d.UnRegisterButton()->activeInHierarchy());
    f.ui->HidePopup();

    // An unreadable answer says so and keeps the buttons.
    d.RegisterButton()->click();
    // An array has neither status nor message. The player is unregistered at this point, so the
    // register button is the one that has to stay.
    QVERIFY(f.answer(reg.toStdString(), net::Json::array({1, 2})));
    QCOMPARE(f.message(), net::SomethingWentWrong);
    QVERIFY(d.RegisterButton()->activeInHierarchy());
}

void TestTournamentDetails::cashSendsNothing()
{
    DetailsFixture f;
    f.openDetails(GameType::Touranment);
    // The type is changed after the details were opened as a tournament, so the three taps below
    // are the first to meet cash.
    f.ui->gameType = GameType::cash;
    f.server().clearEmits();
    f.details().RegisterButtonTap();
    f.details().UnRegisterButtonTap();
    f.details().OnBlindsButtonTap();
    // 16 lies just beyond the reload period of 15, so a reload started by the blinds tap would
    // have sent its request by now.
    f.clock.advance(16);
    // The event names of this screen contain "Tournament", in the sit-and-go variants too, so one
    // search covers them. The event found is printed if the check fails.
    for (const fakes::Emitted &e : f.server().emits()) // the balance refresh may run meanwhile
        QVERIFY2(e.event.find("Tournament") == std::string::npos, e.event.c_str());
    // No information answer was given in this test, and the taps alone must not bring the button
    // up.
    QVERIFY(f.details().RegisterButton()->activeSelf() == false);
}

void TestTournamentDetails::playersReconcile_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("scheduled") << int(GameType::Touranment);
    QTest::newRow("sit-and-go") << int(GameType::sng);
}

void TestTournamentDetails::playersReconcile()
{
    QFETCH(int, type);
    DetailsFixture f;
    f.openDetails(GameType(type));
    const std::string event = type == int(GameType::sng) ? "SngTournamentPlayers" : "TournamentPlayers";
    auto *list = f.details().PlayerDetailsTorunamentpanel()->list();
    QVERIFY(f.answer(event, DetailsFixture::listAnswer(DetailsFixture::players({"a", "b", "c"}))));
    QCOMPARE(LobbyFixture::keys(*list), (QStringList{"a", "b", "c"}));
    // The pointer is kept in order to compare identity later. Equal texts would not reveal a row
    // that was destroyed and built again.
    PlayerDetailsTorunamentObj *first = list->at(0);
    QCOMPARE(first->Rank()->text(), QStringLiteral("1"));
    QCOMPARE(first->Player()->text(), QStringLiteral("na"));
    QCOMPARE(first->Winnings()->text(), QStringLiteral("12.5"));

    // Moving the clock by one period makes the tab send its next request, which the following
    // answer then serves.
    f.clock.advance(15);
    QVERIFY(f.answer(event, DetailsFixture::listAnswer(DetailsFixture::players({"a", "b", "c"}))));
    QCOMPARE(list->at(0), first); // kept in place
    f.clock.advance(15);
    // Without b, the new list must take out the middle row and leave the others as they are, so
    // the row of a is still the same object.
    QVERIFY(f.answer(event, DetailsFixture::listAnswer(DetailsFixture::players({"a", "c"}))));
    QCOMPARE(LobbyFixture::keys(*list), (QStringList{"a", "c"}));
    QCOMPARE(list->at(0), first);
    f.clock.advance(15);
    // An empty list in a successful answer is real data and removes the remaining rows. A refused
    // or malformed answer keeps them, as malformedTabAnswer shows.
    QVERIFY(f.answer(event, DetailsFixture::listAnswer(net::Json::array())));
    QCOMPARE(list->count(), 0);
}

void TestTournamentDetails::blindsNeverRemove()
{
    DetailsFixture f;
    f.openDetails(GameType::Touranment);
    f.details().OnBlindsButtonTap();
    // The blinds are tab 3; the players, with which the screen opens, are tab 0.
    QCOMPARE(f.details().SelectedTab, 3);
    auto *list = f.details().BlindDetailsPanel()->list();
    QVERIFY(f.answer("TournamentBlinds", DetailsFixture::listAnswer(DetailsFixture::blinds(4))));
    QCOMPARE(list->count(), 4);
    QCOMPARE(list->at(1)->Blinds()->text(), QStringLiteral("20/40"));
    QCOMPARE(list->at(1)->Duration()->text(), QStringLiteral("300"));
    f.clock.advance(15);
    // The second answer holds levels 1 and 2 only. Unlike players and payouts, levels missing from
    // a later answer keep their rows, so 3 and 4 are still expected.
    QVERIFY(f.answer("TournamentBlinds", DetailsFixture::listAnswer(DetailsFixture::blinds(2))));
    QCOMPARE(LobbyFixture::keys(*list), (QStringList{"1", "2", "3", "4"}));
}

void TestTournamentDetails::payoutsRemoveMissing()
{
    DetailsFixture f;
    f.openDetails(GameType::sng);
    f.details().OnPayOutsButtonTap();
    auto *list = f.details().payoutDetailsPanel()->list();
    // Payouts have no id, so a row is identified by its position. The amounts appear as plain
    // numbers, 1500 as "1500", without the separators the prize pool has.
    QVERIFY(f.answer("SngTournamentPayout",
                     DetailsFixture::listAnswer(net::Json::array({{{"position", 1}, {"amount", 1500}}, {{"position", 2}, {"amount", 12.5}}}))));
    QCOMPARE(list->at(0)->Amount()->text(), QStringLiteral("1500"));
    QCOMPARE(list->at(1)->Amount()->text(), QStringLiteral("12.5"));
    f.clock.advance(15);
    // Position 1 is missing now, so its row goes and the row of position 2 moves up to index 0.
    // Its rank still reads "2", because it comes from the position sent and not from the place in
    // the list.
    QVERIFY(f.answer("SngTournamentPayout", DetailsFixture::listAnswer(net::Json::array({{{"position", 2}, {"amount", 20}}}))));
    QCOMPARE(LobbyFixture::keys(*list), (QStringList{"2"}));
    QCOMPARE(list->at(0)->Rank()->text(), QStringLiteral("2"));
}

void TestTournamentDetails::sngTablesSingleRecord()
{
    DetailsFixture f;
    f.openDetails(GameType::sng);
    f.details().OnTablesButtonTap();
    auto *list = f.details().TournamentTableDetails()->list();
    // For a sit-and-go the result is one object instead of an array, and it has to become a list
    // with a single row.
    QVERIFY(f.answer("SngTournamentTables", DetailsFixture::envelope(net::Json{{"id", "r1"}, {"name", "Table 1"}})));
    QCOMPARE(LobbyFixture::keys(*list), (QStringList{"r1"}));
    TableDetailsObj *row = list->at(0);
    f.clock.advance(15);
    // Same id with a new name: the existing row is updated in place, which the pointer comparison
    // below confirms.
    QVERIFY(f.answer("SngTournamentTables", DetailsFixture::envelope(net::Json{{"id", "r1"}, {"name", "Table 1b"}})));
    QCOMPARE(list->at(0), row);
    QCOMPARE(row->TableName()->text(), QStringLiteral("Table 1b"));
    f.clock.advance(15);
    // A different id means a different table, so r1 is removed and r2 takes its place.
    QVERIFY(f.answer("SngTournamentTables", DetailsFixture::envelope(net::Json{{"id", "r2"}, {"name", "Table 2"}})));
    QCOMPARE(LobbyFixture::keys(*list), (QStringList{"r2"}));

    // Scheduled tournaments answer with a list.
    DetailsFixture g;
    // A second fixture is needed because the kind of tournament is fixed when the lobby is opened;
    // the first one is not used from here on.
    g.openDetails(GameType::Touranment);
    g.details().OnTablesButtonTap();
    QVERIFY(g.answer("TournamentTables", DetailsFixture::listAnswer(net::Json::array({{{"id", "x"}, {"name", "X"}}, {{"id", "y"}, {"name", "Y"}}}))));
    QCOMPARE(LobbyFixture::keys(*g.details().TournamentTableDetails()->list()), (QStringList{"x", "y"}));
}

void TestTournamentDetails::onlyShownTabReloads()
{
    DetailsFixture f;
    f.openDetails(GameType::Touranment);
    QCOMPARE(f.count("TournamentPlayers"), std::size_t(1));
    // The two steps enclose the reload period: nothing at 14.9, one more request at 15.1.
    f.clock.advance(14.9);
    QCOMPARE(f.count("TournamentPlayers"), std::size_t(1));
    f.clock.advance(0.2);
    QCOMPARE(f.count("TournamentPlayers"), std::size_t(2));
    f.details().OnPayOutsButtonTap();
    QCOMPARE(f.count("TournamentPayout"), std::size_t(1));
    // Two further periods pass with the payouts shown, so their count goes from 1 to 3, while that
    // of the hidden players tab stays at 2.
    f.clock.advance(30.1);
    QCOMPARE(f.count("TournamentPlayers"), std::size_t(2));
    QCOMPARE(f.count("TournamentPayout"), std::size_t(3));
    QCOMPARE(f.count("TournamentInfo"), std::size_t(1)); // loaded once per showing
    // The hidden tab must have stopped its reload sequence altogether, not merely skipped its
    // requests.
    QCOMPARE(f.details().PlayerDetailsTorunamentpanel()->sequenceCount(), 0);
}

void TestTournamentDetails::lateAnswerForHiddenTab()
{
    DetailsFixture f;
    f.openDetails(GameType::Touranment);
    // Leaves the players tab while its first request is still unanswered.
    f.details().OnTablesButtonTap();
    // The players answer comes after the tab was left: it still fills its rows...
    QVERIFY(f.answer("TournamentPlayers", DetailsFixture::listAnswer(DetailsFixture::players({"a"}))));
    QCOMPARE(f.details().PlayerDetailsTorunamentpanel()->list()->count(), 1);
    // ... which go when the tab is shown again.
    f.details().OnPlayersButtonTap();
    // Showing the tab clears the old rows and asks again. That new request has no answer yet, so
    // the list is empty.
    QCOMPARE(f.details().PlayerDetailsTorunamentpanel()->list()->count(), 0);
}

void TestTournamentDetails::joinTable()
{
    DetailsFixture f;
    f.openDetails(GameType::Touranment);
    f.details().OnTablesButtonTap();
    QVERIFY(f.answer("TournamentTables", DetailsFixture::listAnswer(net::Json::array({{{"id", "room-7"}, {"name", "Table 7"}}}))));
    // The row's id becomes the table to join. The tap must also mark the room as a tournament,
    // hide the lobby, show the game screen and record the type, which the checks below cover one
    // by one.
    f.details().TournamentTableDetails()->list()->at(0)->join()->click();
    QCOMPARE(Constants::Poker::TableId, QStringLiteral("room-7"));
    QVERIFY(f.ui->GameScreeen->currentRoom().isTournament);
    QVERIFY(!f.lobby().activeInHierarchy());
    QVERIFY(f.ui->GameScreeen->activeInHierarchy());
    QCOMPARE(f.ui->selectedGameType, GameType::Touranment);
}

void TestTournamentDetails::hidingClearsIdentifiers()
{
    DetailsFixture f;
    f.openDetails(GameType::Touranment);
    QVERIFY(f.answer("TournamentPlayers", DetailsFixture::listAnswer(DetailsFixture::players({"a"}))));
    // Going back hides the details. The screen and its players tab each hold a copy of the id, and
    // both copies must be emptied along with the rows.
    f.lobby().BackToLobbyButtonTap();
    QVERIFY(!f.details().activeInHierarchy());
    QCOMPARE(f.details().TournamentDetailsId, QString());
    QCOMPARE(f.details().PlayerDetailsTorunamentpanel()->TournamentDetailsId, QString());
    QCOMPARE(f.details().PlayerDetailsTorunamentpanel()->list()->count(), 0);
    QCOMPARE(Constants::Poker::TournamentId, QStringLiteral("t1")); // keeps the last one
    f.server().clearEmits();
    // More than one reload period passes, so a timer that survived the hiding would show up as a
    // request.
    f.clock.advance(16);
    QCOMPARE(f.count("TournamentPlayers"), std::size_t(0));
}

void TestTournamentDetails::malformedTabAnswer()
{
    DetailsFixture f;
    f.openDetails(GameType::Touranment);
    QVERIFY(f.answer("TournamentPlayers", DetailsFixture::listAnswer(DetailsFixture::players({"a"}))));
    f.clock.advance(15);
    // The status says success, but the result is a text. The general message appears and the row
    // from the previous answer is kept.
    QVERIFY(f.answer("TournamentPlayers", {{"status", "success"}, {"result", "not a list"}}));
    QCOMPARE(f.message(), net::SomethingWentWrong);
    QCOMPARE(f.details().PlayerDetailsTorunamentpanel()->list()->count(), 1);
    f.ui->HidePopup();
    f.clock.advance(15);
    // The status decides before the result does: this list is well formed, but the answer is
    // refused and the row count stays at 1.
    QVERIFY(f.answer("TournamentPlayers", DetailsFixture::envelope(DetailsFixture::players({"b"}), "failed")));
    QCOMPARE(f.details().PlayerDetailsTorunamentpanel()->list()->count(), 1);
}

namespace {
// Folds a row into one string of type, name, status and button caption, such as "SNG Sunday Cup
// OPEN View". Comparing the resulting list checks the content, the number and the order of the
// rows in one go.
QStringList tourneyNames(LobbyPanel &lobby)
{
    QStringList names;
    for (TournaryAllTableList *row : lobby.MyTournary()->rows()->rows())
        names << row->Type()->text() + QLatin1Char(' ') + row->GameName()->text() + QLatin1Char(' ') +
                     row->Status()->text() + QLatin1Char(' ') + row->JoinButton()->caption();
    return names;
}
} // namespace

void TestTournamentDetails::myTourneysFollowRegistration_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("registeredAtOpen");
    QTest::addColumn<QString>("tap");    // "register", "unregister" or "" (none)
    QTest::addColumn<QString>("status"); // of the answer
    QTest::addColumn<QStringList>("rows");
    const QString info[] = {QString(), QStringLiteral("SngTournamentInfo"), QStringLiteral("TournamentInfo")};
    // Nothing is tapped here: an information answer that says "registered" is enough to enter the
    // tournament in the list. The status "Registering" is shown in capitals.
    QTest::newRow("sng entered at open") << int(GameType::sng) << true << "" << "success"
                                         << QStringList{"SNG Sunday Cup REGISTERING View"};
    QTest::newRow("scheduled not entered") << int(GameType::Touranment) << false << "" << "success" << QStringList{};
    QTest::newRow("registers") << int(GameType::Touranment) << false << "register" << "success"
                               << QStringList{"MTT Sunday Cup REGISTERING View"};
    QTest::newRow("refused registration") << int(GameType::sng) << false << "register" << "failed" << QStringList{};
    QTest::newRow("unregisters") << int(GameType::sng) << true << "unregister" << "success" << QStringList{};
    // The suffix "+info" makes the test put a full record into the registration answer. That
    // record has the status "open", so the row must read OPEN and not the REGISTERING of the
    // earlier information.
    QTest::newRow("registers, answered with the information") << int(GameType::sng) << false << "register+info"
                                                              << "success" << QStringList{"SNG Sunday Cup OPEN View"};
    QTest::newRow("refused unregistration") << int(GameType::Touranment) << true << "unregister" << "failed"
                                            << QStringList{"MTT Sunday Cup REGISTERING View"};
}

void TestTournamentDetails::myTourneysFollowRegistration()
{
    QFETCH(int, type);
    QFETCH(bool, registeredAtOpen);
    QFETCH(QString, tap);
    QFETCH(QString, status);
    QFETCH(QStringList, rows);
    DetailsFixture f;
    f.openDetails(GameType(type));
    const bool sng = type == int(GameType::sng);
    QVERIFY(f.answer(sng ? "SngTournamentInfo" : "TournamentInfo",
                     DetailsFixture::envelope(DetailsFixture::info(registeredAtOpen))));
    if (!tap.isEmpty()) {
        // "register+info" passes this test as well, while "unregister" does not, because it starts
        // with "un".
        const bool registering = tap.startsWith(u"register");
        (registering ? f.details().RegisterButton() : f.details().UnRegisterButton())->click();
        // The name is put together from two parts, for example "Register" and "SngTournament" to
        // "RegisterSngTournament".
        const std::string event = std::string(registering ? "Register" : "UnRegister") +
                                  (sng ? "SngTournament" : "Tournament");
        // Without "+info" the answer has no result, so the name and status of a new row can only
        // come from the information answered when the details opened.
        net::Json answer = {{"status", status.toStdString()}, {"message", "m"}};
        if (tap.endsWith(u"+info")) {
            answer["result"] = DetailsFixture::info(true);
            // 13 differs from the 12 sent at first, so the "13/90" checked below proves that the
            // seats were refreshed by the registration answer.
            answer["result"]["players"] = 13;
            answer["result"]["status"] = "open";
        }
        QVERIFY(f.answer(event, answer));
    }
    f.lobby().BackToLobbyButtonTap();
    f.lobby().PanelMyTournaryButtonTap();
    QCOMPARE(tourneyNames(f.lobby()), rows);
    QCOMPARE(f.lobby().MyTournary()->txtEmpty()->activeInHierarchy(), rows.isEmpty());
    // No "Leaderboard" answer is given in this test, so the counter keeps its starting value even
    // when there are rows.
    QCOMPARE(f.lobby().MyTournary()->txtNoOfPlayedGames()->text(), QStringLiteral("0"));
    if (tap.endsWith(u"+info"))
        QCOMPARE(f.lobby().MyTournary()->rows()->at(0)->Seats()->text(), QStringLiteral("13/90"));
    // Its start invitation: the entered tournament runs.
    f.server().push("/", sng ? "OnSngTournamentStart" : "OnTournamentStart",
                    net::Json::array({{{"tournamentId", "t1"}, {"roomId", "r1"}, {"message", "Go"}, {"timer", 5}}}));
    // The invitation is pushed for every row of data, also when nothing was entered; then there is
    // no row to look at. It names the tournament by "tournamentId" for both kinds, unlike the
    // requests of a sit-and-go.
    if (!rows.isEmpty())
        QCOMPARE(f.lobby().MyTournary()->rows()->at(0)->Status()->text(), QStringLiteral("RUNNING"));
}

void TestTournamentDetails::myTourneyRowOpensItsDetails()
{
    DetailsFixture f;
    f.openDetails(GameType::sng, QStringLiteral("s7"));
    net::Json info = DetailsFixture::info(true);
    // The record must carry the id that was opened, because the row uses it for its own request
    // later on.
    info["id"] = "s7";
    QVERIFY(f.answer("SngTournamentInfo", DetailsFixture::envelope(info)));
    // Back on the scheduled tab, the row still opens a sit-and-go's details.
    f.lobby().BackToLobbyButtonTap();
    // Moves the lobby to the other kind of tournament, so the type can no longer be taken from the
    // current tab and has to come from the row.
    f.lobby().OnTournamentsButtonTap();
    f.lobby().PanelMyTournaryButtonTap();
    f.server().clearEmits();
    f.lobby().MyTournary()->rows()->at(0)->JoinButton()->click();
    QVERIFY(f.details().activeInHierarchy());
    QVERIFY(!f.lobby().MyTournary()->activeInHierarchy());
    // Tapping the row switches the type back to sit-and-go, so the request goes out under the
    // sit-and-go event and key, and no scheduled one is sent.
    QCOMPARE(f.ui->gameType, GameType::sng);
    QCOMPARE(f.lastJson("SngTournamentInfo"), std::string(R"({"playerId":"p1","roomId":"s7"})"));
    QCOMPARE(f.count("TournamentInfo"), std::size_t(0));
}

void TestTournamentDetails::myTourneysFollowTheLists()
{
    DetailsFixture f;
    f.openDetails(GameType::sng);
    QVERIFY(f.answer("SngTournamentInfo", DetailsFixture::envelope(DetailsFixture::info(true))));
    f.lobby().BackToLobbyButtonTap();
    // Lists two tournaments, of which the player has entered t1 only. The list may update entries
    // that are already known, but t2 must not become one.
    const auto sngList = [](const std::string &status) {
        return LobbyFixture::listAnswer(net::Json::array(
            {{{"id", "t1"}, {"roomId", "r1"}, {"type", "sng"}, {"name", "Sunday Cup"}, {"seat", "5/6"},
              {"blinds", "10/20"}, {"buyIn", "5"}, {"status", status}},
             {{"id", "t2"}, {"roomId", "r2"}, {"type", "sng"}, {"name", "Other"}, {"seat", "1/6"},
              {"blinds", "10/20"}, {"buyIn", "5"}, {"status", "open"}}}));
    };
    QVERIFY(f.answer("SearchSngLobby", sngList("running")));
    f.lobby().PanelMyTournaryButtonTap();
    TournaryAllTableList *row = f.lobby().MyTournary()->rows()->at(0);
    QCOMPARE(tourneyNames(f.lobby()), QStringList{"SNG Sunday Cup RUNNING View"}); // not the other one
    // The seats now come from the list, "5/6", and replace the 12 of 90 from the information
    // answer.
    QCOMPARE(row->Seats()->text(), QStringLiteral("5/6"));
    QCOMPARE(row->Blind()->text(), QStringLiteral("10/20"));
    // A finished tournament leaves the list, also while it is shown.
    TournamentRoomObject::TournamentRoom finished;
    // A room with nothing but an id and a status is handed straight to the store, without a server
    // answer. This reaches the store while the screen is open, and the visible rows have to
    // follow.
    finished.id = QStringLiteral("t1");
    finished.status = QStringLiteral("Finished");
    f.lobby().myTournaments()->noteSitNGos({finished});
    QCOMPARE(tourneyNames(f.lobby()), QStringList{});
    QVERIFY(f.lobby().MyTournary()->txtEmpty()->activeInHierarchy());
}

void TestTournamentDetails::myTourneysListTournamentTables()
{
    DetailsFixture f;
    f.openDetails(GameType::Touranment);
    QVERIFY(f.answer("TournamentInfo", DetailsFixture::envelope(DetailsFixture::info(true))));
    f.lobby().BackToLobbyButtonTap();
    // The scheduled list's count keeps the information answer's limit.
    QVERIFY(f.answer("SearchTournamentLobby",
                     LobbyFixture::listAnswer(net::Json::array({{{"type", "freeroll"}, {"tournamentId", "t1"},
                                                                 {"name", "Sunday Cup"}, {"buyIn", "10+1"},
                                                                 {"status", "Registering"}, {"players", 13}}}))));
    // The list sends 13 players but no maximum, so the 90 must be kept from the information answer
    // instead of being lost in the update.
    QCOMPARE(f.lobby().myTournaments()->entries().at(0).seats, QStringLiteral("13/90"));
    // Builds one running game. For a tournament table the kind decides the label: "sng" gives SNG
    // and "regular" gives MTT. With `tournament` false the table is left out of the list.
    const auto game = [](const std::string &room, bool tournament, const std::string &kind) {
        return net::Json{{"roomId", room}, {"tableNumber", room + " (table 1)"}, {"isTournament", tournament},
                         {"tournamentType", kind}, {"type", "texas"}};
    };
    QVERIFY(f.answer("CheckRunningGame", LobbyFixture::listAnswer(net::Json::array(
                                             {game("c1", false, ""), game("f1", true, "regular"),
                                              game("g1", true, "sng")}))));
    f.lobby().PanelMyTournaryButtonTap();
    // The tables in play first, then the entered tournament; a cash table is not a tourney.
    QCOMPARE(tourneyNames(f.lobby()), (QStringList{"MTT f1 (table 1) PLAYING Join", "SNG g1 (table 1) PLAYING Join",
                                                   "MTT Sunday Cup REGISTERING View"}));
    // The server stops listing a table: its row goes at once.
    f.lobby().myTournaments()->noteRunning({});
    QCOMPARE(tourneyNames(f.lobby()), QStringList{"MTT Sunday Cup REGISTERING View"});
    f.lobby().HomeButtonTap();
    f.lobby().OnSitNGoButtonTap(); // a tab switch restarts the running-games poll
    // Gives the restarted poll time to send its request, which has to be out before it can be
    // answered.
    f.clock.advance(2);
    QVERIFY(f.answer("CheckRunningGame", LobbyFixture::listAnswer(net::Json::array({game("g1", true, "sng")}))));
    f.lobby().PanelMyTournaryButtonTap();
    // Tables in play come before entered tournaments, so index 0 is g1 and its button joins the
    // table instead of opening details. The type is taken from the row, sit-and-go, although the
    // player's own entry is a scheduled tournament.
    f.lobby().MyTournary()->rows()->at(0)->JoinButton()->click();
    QCOMPARE(Constants::Poker::TableId, QStringLiteral("g1"));
    QCOMPARE(f.ui->selectedGameType, GameType::sng);
}

void TestTournamentDetails::myTourneysEmptyAndClearedAtLogout()
{
    DetailsFixture f;
    f.openDetails(GameType::sng);
    QVERIFY(f.answer("SngTournamentInfo", DetailsFixture::envelope(DetailsFixture::info(true))));
    // The entry exists as soon as the information answer is in; "My Tourneys" need not have been
    // opened.
    QCOMPARE(f.lobby().myTournaments()->entries().size(), std::size_t(1));
    // Ending the session must empty the store, or the entries of one player would still be listed
    // after the logout.
    f.ui->ClearSession();
    QVERIFY(f.lobby().myTournaments()->entries().empty());
    f.lobby().BackToLobbyButtonTap();
    f.lobby().PanelMyTournaryButtonTap();
    QCOMPARE(f.lobby().MyTournary()->rows()->count(), 0);
    QCOMPARE(f.lobby().MyTournary()->txtEmpty()->text(), QStringLiteral("You have not entered a tournament yet."));
}

// Provides a main() of its own, so these tests are built as a separate program from the news
// tests.
QTEST_GUILESS_MAIN(TestTournamentDetails)
#include "tst_tournament_details.moc"
