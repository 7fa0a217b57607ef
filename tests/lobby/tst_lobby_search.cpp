/*
 * Checks the way from a chosen filter to a search and from its answer to the rows on screen. The
 * parsing and number tests call LobbyFilters directly, and the decoding test feeds JSON text to
 * the record codec. The others open a lobby on a fake server, change filters or call
 * CallTableListAPI, and read the JSON that was sent. They then hand in an answer and look at the
 * row lists and their parent nodes. The order matters: no search goes out before the stakes have
 * arrived, and a test that answers a second time sends a new search first.
 */
#include <QPointer>
#include <QTest>

#include "LobbyFilters.h"
#include "LobbyFixture.h"
#include "LobbyRecords.h"
#include "net/RecordCodec.h"

// The filters, the searches they become, the stakes drop-down and how each
// search answer becomes rows.
class TestLobbySearch : public QObject {
    Q_OBJECT

private slots:
    void speedOption_data();
    void speedOption();
    void limitOption_data();
    void limitOption();
    void generalNumber_data();
    void generalNumber();
    void searchPayload_data();
    void searchPayload();
    void unmatchedOptionKeepsTheOldValue();
    void filtersShownPerTab_data();
    void filtersShownPerTab();
    void stakesFillTheDropdown();
    void stakesFailureAsksAgainOnOk();
    void recordsDecode();
    void sameKeysRefreshRowsInPlace();
    void changedKeysRebuildInResultOrder_data();
    void changedKeysRebuildInResultOrder();
    void emptyResultRemovesEveryRow();
    void failedSearchKeepsRowsAndShowsMessage();
    void answerIsAppliedToTheCurrentTab();
    void cashRowTexts();
    void tournamentRows();
};

// Speeds match after trimming and without regard to case, so "  Turbo " gives 1 and both spellings
// of hyper_turbo give 2. The underscore is required, and the number of a speed is not taken as its
// name.
void TestLobbySearch::speedOption_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("speed"); // -1: no match
    QTest::newRow("Regular") << "Regular" << 0;
    QTest::newRow("turbo padded") << "  Turbo " << 1;
    QTest::newRow("HYPER_TURBO") << "HYPER_TURBO" << 2;
    QTest::newRow("hyper_turbo") << "hyper_turbo" << 2;
    QTest::newRow("hyper turbo") << "Hyper Turbo" << -1;
    QTest::newRow("number") << "1" << -1;
    QTest::newRow("empty") << "" << -1;
}

// The column is a plain int, so -1 stands for an empty optional: has_value() and speed >= 0 must
// agree, and the value is read only when there is one.
void TestLobbySearch::speedOption()
{
    QFETCH(QString, option);
    QFETCH(int, speed);
    const auto got = LobbyFilters::SpeedFromOption(option);
    QCOMPARE(got.has_value(), speed >= 0);
    if (got)
        QCOMPARE(int(*got), speed);
}

// Limits are trimmed like speeds, but here the case counts: "No_Limit" gives 2 while "no_limit"
// gives no match. The drop-down's own spelling is therefore the one to pass in.
void TestLobbySearch::limitOption_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("limit");
    QTest::newRow("All") << "All" << 0;
    QTest::newRow("Limit") << " Limit " << 1;
    QTest::newRow("No_Limit") << "No_Limit" << 2;
    QTest::newRow("Pot_Limit") << "Pot_Limit" << 3;
    QTest::newRow("case matters") << "no_limit" << -1;
    QTest::newRow("blank instead of underscore") << "No Limit" << -1;
    QTest::newRow("number") << "2" << -1;
}

void TestLobbySearch::limitOption()
{
    QFETCH(QString, option);
    QFETCH(int, limit);
    const auto got = LobbyFilters::LimitFromOption(option);
    QCOMPARE(got.has_value(), limit >= 0);
    if (got)
        QCOMPARE(int(*got), limit);
}

// Amounts are written as short as they can be: no grouping, no trailing zeros, a point as the
// decimal sign. A million stays in plain digits, while 1e15 changes to the exponent form with a
// capital E and a plus sign.
void TestLobbySearch::generalNumber_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("10") << 10.0 << "10";
    QTest::newRow("0.5") << 0.5 << "0.5";
    // 0.1 has no exact binary form, so this row fails if the text shows the digits of the stored
    // value instead of the short one.
    QTest::newRow("0.1") << 0.1 << "0.1";
    QTest::newRow("2500.25") << 2500.25 << "2500.25";
    QTest::newRow("million, no grouping") << 1000000.0 << "1000000";
    QTest::newRow("negative") << -2.5 << "-2.5";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("huge") << 1e15 << "1E+15";
}

void TestLobbySearch::generalNumber()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(LobbyFilters::GeneralNumber(value), text);
}

// An empty filter column means that the test leaves this filter alone, so the expected JSON then
// shows its default: "all", or "regular" for the speed. The whole text is compared, which makes
// the order of the keys and the absence of a key part of the check.
void TestLobbySearch::searchPayload_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("speed");
    QTest::addColumn<QString>("limit");
    QTest::addColumn<QString>("stake");
    QTest::addColumn<QString>("seats");
    QTest::addColumn<int>("currency");
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("json");
    QTest::newRow("cash, nothing chosen")
        << 0 << "" << "" << "" << "" << 0 << "SearchLobby"
        << R"({"gametype":"texas","game":"all","stacks":"all","maxPlayer":"all","currencyType":"cash","playerId":"p1"})";
    // Choosing the "all" entries by hand must send the same text as choosing nothing, although the
    // stakes' entry is " ALL" with a blank and the seats' entry is "All".
    QTest::newRow("cash, ALL stakes and All seats")
        << 0 << "" << "All" << " ALL" << "All" << 0 << "SearchLobby"
        << R"({"gametype":"texas","game":"all","stacks":"all","maxPlayer":"all","currencyType":"cash","playerId":"p1"})";
    QTest::newRow("cash, No_Limit 10/20 six seats")
        << 0 << "" << "No_Limit" << "10/20" << "6" << 0 << "SearchLobby"
        << R"({"gametype":"texas","game":"no_limit","stacks":"10/20","maxPlayer":"6","currencyType":"cash","playerId":"p1"})";
    // Currency 1 is sent as "coin" and 0 as "cash"; the cash search is the one that carries this
    // key.
    QTest::newRow("cash in coins, Pot_Limit")
        << 0 << "" << "Pot_Limit" << "0.5/1" << "9" << 1 << "SearchLobby"
        << R"({"gametype":"texas","game":"pot_limit","stacks":"0.5/1","maxPlayer":"9","currencyType":"coin","playerId":"p1"})";
    // The tournament search puts tableSpeed first and has no currencyType. The enum name
    // HYPER_TURBO goes out in lower case.
    QTest::newRow("tournament carries the speed")
        << 1 << "HYPER_TURBO" << "Limit" << "10/20" << "" << 0 << "SearchTournamentLobby"
        << R"({"tableSpeed":"hyper_turbo","gametype":"texas","game":"limit","stacks":"10/20","maxPlayer":"all","playerId":"p1"})";
    QTest::newRow("tournament, regular by default")
        << 1 << "" << "" << "" << "" << 0 << "SearchTournamentLobby"
        << R"({"tableSpeed":"regular","gametype":"texas","game":"all","stacks":"all","maxPlayer":"all","playerId":"p1"})";
    // Turbo and currency 1 are set here on purpose: the sit-and-go search has to leave both out
    // even when they were chosen.
    QTest::newRow("sit-and-go has neither speed nor currency")
        << 2 << "Turbo" << "No_Limit" << "" << "2" << 1 << "SearchSngLobby"
        << R"({"gametype":"texas","game":"no_limit","stacks":"all","maxPlayer":"2","playerId":"p1"})";
}

// Opening the lobby and changing a filter can each send a search of their own. The explicit
// CallTableListAPI comes after all the setters, so the last search holds the full set of filters,
// and lastJson reads that last one.
void TestLobbySearch::searchPayload()
{
    QFETCH(int, tab);
    QFETCH(QString, speed);
    QFETCH(QString, limit);
    QFETCH(QString, stake);
    QFETCH(QString, seats);
    QFETCH(int, currency);
    QFETCH(QString, event);
    QFETCH(QString, json);
    LobbyFixture f;
    // The currency has to be in place before the search that is compared; the column holds the
    // enum's number.
    f.ui->currencyType = CurrencyType(currency);
    f.openWithStakes(tab);
    if (!speed.isEmpty())
        f.lobby().GameSpeedValueChanged(speed);
    if (!limit.isEmpty())
        f.lobby().LimitValueChanged(limit);
    if (!stake.isEmpty())
        f.lobby().StakeValueChanged(stake);
    if (!seats.isEmpty())
        f.lobby().playerPerTableValueChanged(seats);
    f.lobby().CallTableListAPI();
    QCOMPARE(QString::fromStdString(f.lastJson(event.toStdString())), json);
    // Every search asks for the profile right after it.
    QCOMPARE(f.server().lastEmit()->event, std::string("Playerprofile"));
    // Tabs 0, 1 and 2 stand for cash, tournament and sit-and-go, and both game type fields of the
    // UI must have followed the tab.
    const GameType expected = tab == 1 ? GameType::Touranment : tab == 2 ? GameType::sng : GameType::cash;
    QCOMPARE(f.ui->gameType, expected);
    QCOMPARE(f.ui->selectedGameType, expected);
}

// An option that does not parse leaves the stored filter as it was and does not reset it to "all"
// or "regular". "No Limit" fails for its blank and "fastest" because there is no such speed.
void TestLobbySearch::unmatchedOptionKeepsTheOldValue()
{
    LobbyFixture f;
    f.openWithStakes(1);
    f.lobby().LimitValueChanged(QStringLiteral("No_Limit"));
    f.lobby().GameSpeedValueChanged(QStringLiteral("turbo"));
    f.lobby().LimitValueChanged(QStringLiteral("No Limit"));
    f.lobby().GameSpeedValueChanged(QStringLiteral("fastest"));
    QCOMPARE(f.lobby().limitType, LimitType::No_Limit);
    QCOMPARE(f.ui->selectedGameSpeed, GameSpeed::turbo);
    // No CallTableListAPI is made in this test, so this JSON also shows that changing a filter
    // sends a search by itself, with the limit and the speed that were kept.
    QCOMPARE(f.lastJson("SearchTournamentLobby"),
             std::string(R"({"tableSpeed":"turbo","gametype":"texas","game":"no_limit","stacks":"all","maxPlayer":"all","playerId":"p1"})"));
}

// The tournaments tab hides the limit and the seats, yet its search still carries both values, as
// the payload rows show. Hiding a filter does not clear it.
void TestLobbySearch::filtersShownPerTab_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("speed");
    QTest::addColumn<bool>("limitAndSeats");
    QTest::newRow("cash") << 0 << false << true;
    QTest::newRow("tournaments") << 1 << true << false;
    QTest::newRow("sit-and-go") << 2 << false << true;
}

void TestLobbySearch::filtersShownPerTab()
{
    QFETCH(int, tab);
    QFETCH(bool, speed);
    QFETCH(bool, limitAndSeats);
    LobbyFixture f;
    f.openWithStakes(tab);
    QCOMPARE(f.lobby().ddGameSpeed()->activeInHierarchy(), speed);
    QCOMPARE(f.lobby().ddLimit()->activeInHierarchy(), limitAndSeats);
    QCOMPARE(f.lobby().ddPlayerPerTable()->activeInHierarchy(), limitAndSeats);
    // The stakes filter has no column in the table because it is shown on all three tabs.
    QVERIFY(f.lobby().ddStake()->activeInHierarchy());
    // The shown list and highlight are the tab's only.
    for (int t = 0; t < 3; ++t) {
        QCOMPARE(f.lobby().SelectedGame(t)->activeInHierarchy(), t == tab);
        QCOMPARE(f.lobby().SelectedGameTableList(t)->activeInHierarchy(), t == tab);
    }
}

// openLobby stops with the stakes request still open, which makes the order visible: GetStacks
// goes out first, and the first SearchLobby follows only after its answer.
void TestLobbySearch::stakesFillTheDropdown()
{
    LobbyFixture f;
    f.openLobby();
    QCOMPARE(f.lastJson("GetStacks"), std::string(R"({"playerId":"p1"})"));
    QCOMPARE(f.count("SearchLobby"), std::size_t(0)); // the search waits for the stakes
    f.answer("GetStacks", {{"status", "success"},
                           {"result", net::Json::array({LobbyFixture::stake(10, 20), LobbyFixture::stake(0.5, 1),
                                                        LobbyFixture::stake(1000, 2500.5)})},
                           {"message", "Stacks"}, {"statusCode", "200"}});
    // Each level becomes "min/max" with its numbers in the short form, so 0.5 and 1 give "0.5/1".
    // The levels keep the order of the answer, here 10/20 before 0.5/1, and the " ALL" entry is
    // put in front of them.
    QCOMPARE(f.lobby().ddStake()->options(),
             QStringList({QStringLiteral(" ALL"), QStringLiteral("10/20"), QStringLiteral("0.5/1"),
                          QStringLiteral("1000/2500.5")}));
    QCOMPARE(f.count("SearchLobby"), std::size_t(2)); // once from the tab reset, once after it
    // Choosing a level from the drop-down searches with it.
    f.lobby().ddStake()->userSelect(1);
    // Index 0 is the " ALL" entry, so index 1 is the first level of the answer, and its text goes
    // into "stacks" unchanged.
    QCOMPARE(f.lastJson("SearchLobby"),
             std::string(R"({"gametype":"texas","game":"all","stacks":"10/20","maxPlayer":"all","currencyType":"cash","playerId":"p1"})"));
    f.lobby().ddStake()->userSelect(0);
    // Going back to the first entry has to send the word "all" and not the drop-down's padded "
    // ALL".
    QVERIFY(f.lastJson("SearchLobby").find(R"("stacks":"all")") != std::string::npos);
}

// When the stakes cannot be had, the lobby shows the server's message, and its OK button sends the
// request again.
void TestLobbySearch::stakesFailureAsksAgainOnOk()
{
    LobbyFixture f;
    f.openLobby();
    f.answer("GetStacks", {{"status", "failed"}, {"message", "No stakes today"}, {"statusCode", "500"}});
    QVERIFY(f.messageShown());
    QCOMPARE(f.message(), QStringLiteral("No stakes today"));
    QCOMPARE(f.count("GetStacks"), std::size_t(1));
    // press is also the number of requests expected so far: one from opening the lobby, then 2 and
    // 3. Going round twice shows that the second failure sets up OK again, and not just the first.
    for (int press = 2; press <= 3; ++press) {
        f.panel().btnOK()->click();
        QCOMPARE(f.count("GetStacks"), std::size_t(press));
        // The old message must be gone before the next answer, so that the text read below belongs
        // to the new failure.
        QVERIFY(!f.messageShown());
        f.answer("GetStacks", {{"status", "failed"}, {"message", "Still none"}, {"statusCode", "500"}});
        QCOMPARE(f.message(), QStringLiteral("Still none"));
    }
    // The stakes never arrived, so no search may have been sent.
    QCOMPARE(f.count("SearchLobby"), std::size_t(0));
}

void TestLobbySearch::recordsDecode()
{
    // statusCode of the three list records is not read: a text there (as the
    // server sends) or a number both decode.
    for (const char *code : {R"("200")", "200"}) {
        // The code is spliced in as raw JSON, once as the quoted text "200" and once as the bare
        // number 200.
        const std::string text = std::string(R"({"status":"success","result":[{"_id":"a","minStack":1,"maxStack":2.5,"flag":"x","__v":0}],"message":"m","statusCode":)") + code + "}";
        const auto stacks = net::DecodeRecordText<StacksUpdate>(std::string_view(text));
        QVERIFY2(stacks.ok(), qPrintable(stacks.error()));
        QCOMPARE(stacks->result.at(0).maxStack, 2.5);
    }
    // An entry with no more than a roomId still decodes; the fields it lacks keep their defaults,
    // here "texas" and "cash".
    const auto room = net::DecodeRecordText<RoomsListing>(std::string_view(R"({"status":"success","message":"","statusCode":"200","result":[{"roomId":"r1"}]})"));
    QVERIFY(room.ok());
    QCOMPARE(room->result.at(0).pokerGameType, QStringLiteral("texas"));
    QCOMPARE(room->result.at(0).pokerGameFormat, QStringLiteral("cash"));
    // A missing player count is accepted, but one sent as text is not turned into a number: it
    // makes the whole record fail.
    QVERIFY(!net::DecodeRecordText<RoomsListing>(std::string_view(R"({"status":"success","result":[{"playerCount":"3"}]})")).ok());
    // Without a result key the list comes out empty and the record is still valid. The removal of
    // rows on an empty answer relies on this.
    const auto empty = net::DecodeRecordText<NormalTournamentDetails>(std::string_view(R"({"status":"success"})"));
    QVERIFY(empty.ok());
    QVERIFY(empty->result.empty());
}

// When an answer holds the same keys as the rows on screen, in whatever order, the row objects
// stay and are only filled again. Row pointers held elsewhere remain valid, and the rows do not
// jump about.
void TestLobbySearch::sameKeysRefreshRowsInPlace()
{
    LobbyFixture f;
    f.openWithStakes();
    f.answer("SearchLobby", LobbyFixture::listAnswer(LobbyFixture::rooms({"a", "b", "c"})));
    auto &list = *f.lobby().TableDataObjectList();
    QCOMPARE(LobbyFixture::keys(list), QStringList({"a", "b", "c"}));
    // This copies the row pointers, so the comparison below is about the identity of the rows and
    // not about their contents.
    const QList<TableData *> before = list.rows();
    // The same three rooms return as c, a, b with new names and seats. The changed order tells
    // matching by key apart from matching by position: by position, row a would be filled with
    // "Cee".
    net::Json again = net::Json::array({LobbyFixture::room("c", "Cee", 7), LobbyFixture::room("a", "Ay", 1),
                                        LobbyFixture::room("b", "Bee", 2)});
    f.lobby().CallTableListAPI();
    f.answer("SearchLobby", LobbyFixture::listAnswer(again));
    QCOMPARE(list.rows(), before); // same row objects, same places
    QCOMPARE(LobbyFixture::keys(list), QStringList({"a", "b", "c"}));
    QCOMPARE(before[0]->GameName()->text(), QStringLiteral("Ay"));
    QCOMPARE(before[2]->Seats()->text(), QStringLiteral("7/9"));
    // Refilled with the entry's position in the result.
    QCOMPARE(before[2]->BarMain()->sprite(), TableData::DefaultColors[0]);
    // Room a was second in the new answer, so it takes colour 1, although its row is still the
    // first in the list.
    QCOMPARE(before[0]->BarMain()->sprite(), TableData::DefaultColors[1]);
}

// Each row changes the set of keys in another way. The first keeps the count at three and swaps c
// for d, so comparing counts alone would miss it; the others drop a key or add one.
void TestLobbySearch::changedKeysRebuildInResultOrder_data()
{
    QTest::addColumn<QStringList>("next");
    QTest::newRow("one new key") << QStringList{"d", "a", "b"};
    QTest::newRow("fewer") << QStringList{"c", "a"};
    QTest::newRow("more") << QStringList{"a", "b", "c", "e"};
}

// As soon as the set of keys differs, all rows are thrown away and built anew in the order of the
// answer, even for rooms that are in both answers.
void TestLobbySearch::changedKeysRebuildInResultOrder()
{
    QFETCH(QStringList, next);
    LobbyFixture f;
    f.openWithStakes();
    f.answer("SearchLobby", LobbyFixture::listAnswer(LobbyFixture::rooms({"a", "b", "c"})));
    auto &list = *f.lobby().TableDataObjectList();
    // A QPointer turns null when its object is destroyed, so the old rows can be checked after the
    // rebuild without touching freed memory.
    QList<QPointer<TableData>> before;
    for (TableData *row : list.rows())
        before.append(row);
    std::vector<std::string> ids;
    for (const QString &id : next)
        ids.push_back(id.toStdString());
    f.lobby().CallTableListAPI();
    f.answer("SearchLobby", LobbyFixture::listAnswer(LobbyFixture::rooms(ids)));
    QCOMPARE(LobbyFixture::keys(list), next);
    for (const QPointer<TableData> &old : before)
        QVERIFY(old.isNull()); // rebuilt: no row object survives
    // The old rows must also have left the parent node; a leftover would still be shown although
    // the list no longer knows it.
    QCOMPARE(f.lobby().SelectedGameParent(0)->childNodes().size(), std::size_t(next.size()));
}

// A successful answer without entries clears the tab, unlike a failed one, which leaves the rows
// alone.
void TestLobbySearch::emptyResultRemovesEveryRow()
{
    LobbyFixture f;
    f.openWithStakes();
    f.answer("SearchLobby", LobbyFixture::listAnswer(LobbyFixture::rooms({"a", "b"})));
    QCOMPARE(f.lobby().TableDataObjectList()->count(), 2);
    f.lobby().CallTableListAPI();
    f.answer("SearchLobby", {{"status", "success"}, {"message", "none"}, {"statusCode", "200"}}); // no result key
    QCOMPARE(f.lobby().TableDataObjectList()->count(), 0);
    QVERIFY(f.lobby().SelectedGameParent(0)->childNodes().empty());
}

// Two kinds of failure keep the rows: a status that is not success, shown with the server's
// message, and an answer that does not decode, shown with a general one.
void TestLobbySearch::failedSearchKeepsRowsAndShowsMessage()
{
    LobbyFixture f;
    f.openWithStakes();
    f.answer("SearchLobby", LobbyFixture::listAnswer(LobbyFixture::rooms({"a", "b"})));
    const QList<TableData *> before = f.lobby().TableDataObjectList()->rows();
    f.lobby().CallTableListAPI();
    f.answer("SearchLobby", {{"status", "failed"}, {"message", "Lobby closed"}, {"statusCode", "500"}});
    QCOMPARE(f.lobby().TableDataObjectList()->rows(), before);
    QCOMPARE(f.message(), QStringLiteral("Lobby closed"));
    // The first message is put away here so that the second failure starts without an open popup.
    f.ui->HidePopup();
    f.lobby().CallTableListAPI();
    // The status says success, but result is a text where a list belongs, so decoding fails and
    // there is no server message to show.
    f.server().answerLast("SearchLobby", fakes::Ack({{"status", "success"}, {"result", "not a list"}}));
    QCOMPARE(f.message(), QStringLiteral("Something went wrong."));
    QCOMPARE(f.lobby().TableDataObjectList()->rows(), before);
}

// A late answer to a search of the tab just left must not put rows on either tab, and must not
// stop the new tab's own answer from being applied.
void TestLobbySearch::answerIsAppliedToTheCurrentTab()
{
    LobbyFixture f;
    f.openWithStakes();
    f.lobby().CallTableListAPI();
    // A search emits twice, so with n emits the profile is at n - 1 and the search at n - 2. The
    // index is taken before the tab changes, because after that the newest search is another one.
    const std::size_t cashSearch = f.server().emitCount() - 2; // the search, then the profile
    QCOMPARE(f.server().emitAt(cashSearch)->event, std::string("SearchLobby"));
    f.lobby().OnSitNGoButtonTap();
    // The cash answer arrives on the sit-and-go tab: no cash rows anywhere.
    QVERIFY(f.server().answer(cashSearch, fakes::Ack(LobbyFixture::listAnswer(LobbyFixture::rooms({"a"})))));
    // Both places are checked: the cash list, and the parent node of the tab that is open now.
    QCOMPARE(f.lobby().TableDataObjectList()->count(), 0);
    QVERIFY(f.lobby().SelectedGameParent(2)->childNodes().empty());
    net::Json sng = net::Json::array({{{"id", "s1"}, {"type", "nlh"}, {"name", "Quick Six"}, {"seat", "2/6"},
                                       {"blinds", "10/20"}, {"buyIn", "100"}, {"status", "open"}}});
    f.answer("SearchSngLobby", LobbyFixture::listAnswer(sng));
    QCOMPARE(LobbyFixture::keys(*f.lobby().TableTournaryAllTableList()), QStringList{"s1"});
    // The row must hang under the parent of tab 2, because that is the list being shown.
    QCOMPARE(f.lobby().TableTournaryAllTableList()->at(0)->parentNode(), f.lobby().SelectedGameParent(2));
    QVERIFY(f.lobby().TableTournaryAllTableList()->at(0)->activeInHierarchy());
}

// Empty texts are shown as "---" and the type in capitals. The second room is a normal one with
// its name, stake and type emptied, so each placeholder can be traced to one field.
void TestLobbySearch::cashRowTexts()
{
    LobbyFixture f;
    f.openWithStakes();
    net::Json blank = LobbyFixture::room("b");
    blank["roomName"] = "";
    blank["stake"] = "";
    blank["type"] = "";
    // A fraction makes sure that the buy-in is not cut to a whole number: 0.5 must read "0.5",
    // while the other row's amount reads "200".
    blank["minBuyIn"] = 0.5;
    net::Json full = LobbyFixture::room("a", "Blue Room", 3);
    f.answer("SearchLobby", LobbyFixture::listAnswer(net::Json::array({full, blank})));
    TableData *a = f.lobby().TableDataObjectList()->at(0);
    TableData *b = f.lobby().TableDataObjectList()->at(1);
    QCOMPARE(a->GameName()->text(), QStringLiteral("Blue Room"));
    QCOMPARE(a->Seats()->text(), QStringLiteral("3/9"));
    QCOMPARE(a->Blind()->text(), QStringLiteral("10/20"));
    QCOMPARE(a->Type()->text(), QStringLiteral("TEXAS"));
    QCOMPARE(a->minBuyin()->text(), QStringLiteral("200"));
    QCOMPARE(a->BarMain()->sprite(), TableData::DefaultColors[0]);
    QCOMPARE(b->GameName()->text(), QStringLiteral("---"));
    QCOMPARE(b->Blind()->text(), QStringLiteral("---"));
    QCOMPARE(b->Type()->text(), QStringLiteral("---"));
    QCOMPARE(b->minBuyin()->text(), QStringLiteral("0.5"));
    // The background follows the position in the answer: colour 0 for the first row, colour 1 for
    // the second.
    QCOMPARE(b->BarMain()->sprite(), TableData::DefaultColors[1]);
    QCOMPARE(a->data().namespaceString, QStringLiteral("cash_texas_a"));
}

// Covers both tournament lists in one lobby: first a sit-and-go row up to the details it opens,
// then the tournaments tab with one full entry and one that has just an id.
void TestLobbySearch::tournamentRows()
{
    LobbyFixture f;
    f.lobby().TournamentDetailsBuilt = true; // the rows' "View" opens the details
    f.openWithStakes(2);
    f.answer("SearchSngLobby",
             LobbyFixture::listAnswer(net::Json::array({{{"id", "s1"}, {"roomId", "r"}, {"type", "nlh"}, {"name", ""},
                                                         {"seat", "2/6"}, {"blinds", "10/20"}, {"buyIn", ""},
                                                         {"status", "open"}}})));
    TournaryAllTableList *sng = f.lobby().TableTournaryAllTableList()->at(0);
    QCOMPARE(sng->GameName()->text(), QStringLiteral("---"));
    QCOMPARE(sng->Status()->text(), QStringLiteral("OPEN"));
    QCOMPARE(sng->Type()->text(), QStringLiteral("NLH"));
    QCOMPARE(sng->Seats()->text(), QStringLiteral("2/6"));
    QCOMPARE(sng->minBuyin()->text(), QStringLiteral("---"));
    QCOMPARE(sng->TournamentTableId(), QStringLiteral("s1"));
    // The click has to carry the row's id on to the details panel, so the id is compared after the
    // panel is seen to be open.
    sng->JoinButton()->click();
    QVERIFY(f.lobby().detailsTournament()->activeInHierarchy());
    QCOMPARE(f.lobby().TournamentDetailsId(), QStringLiteral("s1"));
    // The details cover the lists, so the test goes back to the lobby before it changes the tab.
    f.lobby().BackToLobbyButtonTap();

    f.lobby().OnTournamentsButtonTap();
    f.answer("SearchTournamentLobby",
             LobbyFixture::listAnswer(net::Json::array({{{"type", "freeroll"}, {"tournamentId", "t1"},
                                                         {"name", "Sunday Major"}, {"buyIn", "50"},
                                                         {"status", "registering"}, {"players", 12},
                                                         {"dateTime", "2026-01-04 18:00"}},
                                                        {{"tournamentId", "t2"}}})));
    TournaryRegTableList *t = f.lobby().TournaryRegTableDataList()->at(0);
    QCOMPARE(t->players()->text(), QStringLiteral("12"));
    QCOMPARE(t->dateTime()->text(), QStringLiteral("2026-01-04 18:00"));
    QCOMPARE(t->status()->text(), QStringLiteral("REGISTERING"));
    QCOMPARE(t->Type()->text(), QStringLiteral("FREEROLL"));
    // The second entry holds nothing but its tournamentId: missing texts show "---", and the
    // missing number of players shows 0.
    TournaryRegTableList *t2 = f.lobby().TournaryRegTableDataList()->at(1);
    QCOMPARE(t2->GameName()->text(), QStringLiteral("---"));
    QCOMPARE(t2->Type()->text(), QStringLiteral("---"));
    QCOMPARE(t2->status()->text(), QStringLiteral("---"));
    QCOMPARE(t2->players()->text(), QStringLiteral("0"));
}

QTEST_GUILESS_MAIN(TestLobbySearch)
#include "tst_lobby_search.moc"
