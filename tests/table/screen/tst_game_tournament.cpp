// The table screen at a tournament: the blind clock, raised blinds, breaks,
// the server's re-buy, the finish and the results podium, on virtual time.

#include <QTest>

#include "BreakTIme.h"
#include "BuyinPanel.h"
#include "FakeServer.h"
#include "LobbyPanel.h"
#include "TableFixture.h"
#include "TournamentClock.h"
#include "TournamentWinnerPanel.h"
#include "UtilityMessagePanel.h"

namespace {

// A tournament table on screen with two players.
struct TournamentFixture : TableFixture {
    // The steps build on each other: pick the game type, open the table, answer its subscription,
    // then seat p1 at server seat 0 and p2 at seat 3. A test that needs another room record or
    // another answer can't use this fixture and goes through TableFixture instead.
    TournamentFixture()
    {
        ui->selectedGameType = GameType::Touranment;
        openTable();
        answerSubscription();
        pushPlayers(net::Json::array({player("p1", 0), player("p2", 3)}), "p2");
        // Forgets what opening the table sent, so count() and lastEmit() in a test see what that
        // test itself caused.
        server().clearEmits();
    }

    // The payload is wrapped in a one-element array because the server's push takes an event's
    // argument list, not a bare object.
    void push(const std::string &event, const net::Json &payload)
    {
        server().push(Nsp, event, net::Json::array({payload}));
    }
    BreakTIme &breakView() { return *table().BreakTimerPanel(); }
    // The result of the cast is dereferenced at once, so the ui's panel must exist and really be a
    // TournamentWinnerPanel.
    TournamentWinnerPanel &results() { return *qobject_cast<TournamentWinnerPanel *>(ui->TournamentWinnerPanel); }
    bool noticeShown() const { return ui->messagePanelInfo()->activeInHierarchy(); }
    QString notice() const { return ui->messagePanelInfo()->txtTitle()->text(); }
};

// One finisher record, with the id derived from the name: "ann" becomes "id_ann". The same shape
// serves twice, as an entry of the "winners" list of SngTournamentFinished and as the whole
// payload of RegularTournamentFinished.
net::Json finisher(const std::string &name, int avatar, double prize)
{
    return {{"roomId", ""}, {"playerId", "id_" + name}, {"username", name}, {"avatar", avatar},
            {"winningChips", prize}};
}

} // namespace

// Qt Test runs a slot once for each row of its _data partner. Apart from clockTexts, which calls
// the text functions directly, every test builds its own fixture, so no table, timer or message
// carries over from one row to the next.
class TestGameTournament : public QObject {
    Q_OBJECT

private slots:
    // --- the texts --------------------------------------------------------------------------

    void clockTexts_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("nextBlinds");
        QTest::addColumn<QString>("breakTime");
        // Fractions of a second are cut off, not rounded up: 59.4 shows as 59.
        QTest::newRow("59.4 s") << 59.4 << "NEXT BL : 00:59" << "00:00:59";
        QTest::newRow("ten minutes") << 600.0 << "NEXT BL : 10:00" << "00:10:00";
        // 3725 s is 1 h 2 min 5 s. The blinds text has no hours field, so it drops the hour and
        // shows 02:05, while the break text keeps it.
        QTest::newRow("over an hour") << 3725.0 << "NEXT BL : 02:05" << "01:02:05";
        QTest::newRow("one second") << 1.0 << "NEXT BL : 00:01" << "00:00:01";
        QTest::newRow("half a second") << 0.5 << "NEXT BL : 00:00" << "00:00:00";
        // The time is first brought to whole milliseconds and then cut to seconds: 0.9996 s
        // becomes 1000 ms and shows 1, while 0.5 s is 500 ms and shows 0. Cutting straight away
        // would give 0 here too.
        QTest::newRow("just under a second, to the millisecond") << 0.9996 << "NEXT BL : 00:01" << "00:00:01";
        // The clock wraps at 24 hours: 86401 - 86400 leaves one second.
        QTest::newRow("a day and a second") << 86401.0 << "NEXT BL : 00:01" << "00:00:01";
        QTest::newRow("negative") << -5.0 << "NEXT BL : 00:00" << "00:00:00";
        // A value too large for any integer time must give zero, like a negative one, and not the
        // result of an overflowing conversion.
        QTest::newRow("beyond any clock") << 1e300 << "NEXT BL : 00:00" << "00:00:00";
    }

    void clockTexts()
    {
        QFETCH(double, seconds);
        QFETCH(QString, nextBlinds);
        QFETCH(QString, breakTime);
        QCOMPARE(table::tournament::NextBlindsText(seconds), nextBlinds);
        QCOMPARE(table::tournament::BreakText(seconds), breakTime);
    }

    // --- the blind clock ---------------------------------------------------------------------

    void theBlindClockShowsTheLevelAndTheTimeToTheNext_data()
    {
        QTest::addColumn<double>("small");
        QTest::addColumn<double>("big");
        QTest::addColumn<double>("remain");
        QTest::addColumn<QString>("blinds");
        QTest::addColumn<QString>("timer");
        // The two spaces before the colon matter: the test strips exactly that prefix from this
        // text to get the expected stakes, here "50/100".
        QTest::newRow("59.4 s") << 50.0 << 100.0 << 59.4 << "BLINDS  : 50/100" << "NEXT BL : 00:59";
        QTest::newRow("600 s") << 100.0 << 200.0 << 600.0 << "BLINDS  : 100/200" << "NEXT BL : 10:00";
        // Blinds are printed without padding, so a half stays "0.5" and a whole number gets no
        // decimals.
        QTest::newRow("3725 s") << 0.5 << 1.0 << 3725.0 << "BLINDS  : 0.5/1" << "NEXT BL : 02:05";
    }

    void theBlindClockShowsTheLevelAndTheTimeToTheNext()
    {
        QFETCH(double, small);
        QFETCH(double, big);
        QFETCH(double, remain);
        QFETCH(QString, blinds);
        QFETCH(QString, timer);
        TournamentFixture f;
        // The loader is put up first, so that finding it gone later proves that the event took it
        // down.
        f.ui->DisplayLoader(QString());
        // The next level is sent as double the current one. If the table showed the wrong level,
        // the first row would read 100/200 instead of 50/100.
        f.push("OnBlindLevels", {{"roomId", "r1"},
                                 {"current", {{"smallBlind", small}, {"bigBlind", big}}},
                                 {"next", {{"smallBlind", small * 2}, {"bigBlind", big * 2}}},
                                 {"remain", remain}});
        QCOMPARE(f.table().txtBlindAmountforTournament()->text(), blinds);
        QCOMPARE(f.table().txtBlindAmountforTournamentTimer()->text(), timer);
        // The table's stakes follow the level.
        QCOMPARE(f.table().stakeText(), blinds.mid(QStringLiteral("BLINDS  : ").size()));
        QVERIFY(!f.loaderShown());
        // Showing the table again starts with an empty clock.
        MyExtension::Close(f.ui->GameScreeen);
        // Reopening sends no new level here, so any text left in the two labels would come from
        // before the close.
        MyExtension::Open(f.ui->GameScreeen);
        QCOMPARE(f.table().txtBlindAmountforTournament()->text(), QString());
        QCOMPARE(f.table().txtBlindAmountforTournamentTimer()->text(), QString());
    }

    // --- the table itself ------------------------------------------------------------------------

    void aTournamentTableIsNamedByItsAnswer_data()
    {
        QTest::addColumn<QString>("listedRoom"); // the record the screen was opened with
        QTest::addColumn<QString>("listedName");
        QTest::addColumn<QString>("shownName");
        // The three rows give the rule: the listed name is kept when it belongs to this room and
        // isn't blank, otherwise the answer's table number is shown. The "c9" row has a name, but
        // one of another room, so it must not win.
        QTest::newRow("opened without a name") << "r1" << "" << "Starter Turbo 2";
        QTest::newRow("opened with the last cash table's record") << "c9" << "Onyx 9-Max 4" << "Starter Turbo 2";
        QTest::newRow("listed with its own name") << "r1" << "Final table" << "Final table";
    }

    void aTournamentTableIsNamedByItsAnswer()
    {
        QFETCH(QString, listedRoom);
        QFETCH(QString, listedName);
        QFETCH(QString, shownName);
        TableFixture f;
        // The record has to be changed before openTable(), since it is what the screen opens with.
        f.roomRecord.roomId = listedRoom;
        f.roomRecord.roomName = listedName;
        f.openTable();
        net::Json answer = TableFixture::history();
        answer["isTournament"] = true;
        answer["tableNumber"] = "Starter Turbo 2";
        QVERIFY(f.answerSubscription(answer));
        QCOMPARE(f.table().roomName(), shownName);
        // A hand starting does not take the name away.
        f.server().push(TableFixture::Nsp, "GameStarted",
                        net::Json::array({{{"roomId", "r1"}, {"gameNumber", "77"}, {"gameId", "g8"}}}));
        // Makes sure a hand number is on display, so the name is checked on a table that is
        // showing a hand.
        QCOMPARE(f.table().handNumberText().isEmpty(), false);
        QCOMPARE(f.table().roomName(), shownName);
    }

    void theOwnBustKeepsTheOthersInTheirPlaces_data()
    {
        QTest::addColumn<bool>("tournament");
        QTest::addColumn<int>("viewAfter");
        // Own seat 2, the other at 5: drawn at view 6 while seated.
        QTest::newRow("tournament: the view stays") << true << 6;
        // The numbers fit (reference seat - other seat) modulo 9. With the own seat 2 as
        // reference, 2 - 5 = -3 gives view 6; a watcher counts from seat 0, and 0 - 5 = -5 gives
        // view 4.
        QTest::newRow("cash table: a watcher's view") << false << 4;
    }

    void theOwnBustKeepsTheOthersInTheirPlaces()
    {
        QFETCH(bool, tournament);
        QFETCH(int, viewAfter);
        TableFixture f;
        f.openTable();
        net::Json answer = TableFixture::history();
        answer["isTournament"] = tournament;
        QVERIFY(f.answerSubscription(answer));
        f.pushPlayers(net::Json::array({TableFixture::player("p1", 2), TableFixture::player("p2", 5)}));
        // Fixes the starting view, so that a 6 at the end means it was kept and not that the
        // layout was different from the start.
        QCOMPARE(f.table().GetPlayerIndexByPlayerId(QStringLiteral("p2")), 6);
        f.server().push(TableFixture::Nsp, "PlayerLeft", net::Json::array({{{"roomId", "r1"}, {"playerId", "p1"}}}));
        QVERIFY(!f.table().GetOwnPlayer());
        // The remaining player is sent again after the own player has gone, which makes the table
        // place p2 without an own seat to count from. That is the moment a tournament and a cash
        // table differ.
        f.pushPlayers(net::Json::array({TableFixture::player("p2", 5)}));
        QCOMPARE(f.table().GetPlayerIndexByPlayerId(QStringLiteral("p2")), viewAfter);
    }

    void tournamentEventsOfAnotherRoomAreIgnored_data()
    {
        QTest::addColumn<QString>("event");
        QTest::newRow("OnBlindLevels") << "OnBlindLevels";
        QTest::newRow("OnBlindLevelsRaised") << "OnBlindLevelsRaised";
        QTest::newRow("OnBreak") << "OnBreak";
        QTest::newRow("SngTournamentFinished") << "SngTournamentFinished";
        QTest::newRow("RegularTournamentFinished") << "RegularTournamentFinished";
    }

    void tournamentEventsOfAnotherRoomAreIgnored()
    {
        QFETCH(QString, event);
        TournamentFixture f;
        // The payload joins the fields of all five events, so each of them finds what it needs and
        // the foreign room "r2" is left as the reason for ignoring it.
        f.push(event.toStdString(), {{"roomId", "r2"},
                                     {"current", {{"smallBlind", 5}, {"bigBlind", 10}}},
                                     {"remain", 60},
                                     {"timer", 60},
                                     {"message", "Blinds up"},
                                     {"winners", net::Json::array({finisher("ann", 1, 100)})},
                                     {"username", "ann"}});
        f.clock.advance(2);
        QCOMPARE(f.table().txtBlindAmountforTournament()->text(), QString());
        QVERIFY(!f.noticeShown());
        QVERIFY(!f.breakView().activeSelf());
        QVERIFY(!f.results().activeSelf());
        // An event of another room is dropped silently; the error message is kept for events that
        // can't be read.
        QVERIFY(!f.ui->messagePanel()->activeInHierarchy());
        QVERIFY(f.table().activeInHierarchy());
    }

    void unreadableTournamentEventsSaySomethingWentWrong_data()
    {
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("payload");
        // Each row gives one field the wrong JSON type and leaves the others out. Text holding a
        // number is not converted: "5" is as unreadable as any other text.
        QTest::newRow("blinds as text") << "OnBlindLevels" << R"({"current":{"smallBlind":"5"}})";
        QTest::newRow("time left as text") << "OnBlindLevels" << R"({"remain":"60"})";
        QTest::newRow("raised blinds as text") << "OnBlindLevelsRaised" << R"({"smallBlind":"10"})";
        QTest::newRow("a message that is a number") << "OnBlindLevelsRaised" << R"({"message":5})";
        QTest::newRow("a break as text") << "OnBreak" << R"({"timer":"60"})";
        // A single winner object is not taken as a list of one.
        QTest::newRow("winners not a list") << "SngTournamentFinished" << R"({"winners":{"username":"ann"}})";
        // One bad entry makes the whole event unreadable, so even the valid name "ann" must not
        // reach the podium.
        QTest::newRow("a winner's avatar as text") << "SngTournamentFinished"
                                                   << R"({"winners":[{"username":"ann","avatar":"1"}]})";
        QTest::newRow("a prize as text") << "RegularTournamentFinished" << R"({"winningChips":"100"})";
        QTest::newRow("a room as a number") << "RegularTournamentFinished" << R"({"roomId":1})";
    }

    void unreadableTournamentEventsSaySomethingWentWrong()
    {
        QFETCH(QString, event);
        QFETCH(QString, payload);
        TournamentFixture f;
        f.push(event.toStdString(), net::Json::parse(payload.toStdString()));
        QCOMPARE(f.message(), QStringLiteral("Something went wrong."));
        QCOMPARE(f.table().txtBlindAmountforTournament()->text(), QString());
        QVERIFY(!f.noticeShown());
        QVERIFY(!f.breakView().activeSelf());
        QVERIFY(!f.results().activeSelf());
        // The results screen takes the table away about 10 s after a finish, so 12 s is long
        // enough to catch one that was started by mistake.
        f.clock.advance(12);
        QVERIFY(f.table().activeInHierarchy()); // no results screen took the table away
    }

    // --- raised blinds -----------------------------------------------------------------------

    void aBlindRaiseNoticeStaysUpForItsTime()
    {
        TournamentFixture f;
        f.push("OnBlindLevelsRaised", {{"roomId", "r1"}, {"message", "Blinds up:"}, {"smallBlind", 50},
                                       {"bigBlind", 100}});
        QVERIFY(f.noticeShown());
        // The notice is the server's message, a space and the new blinds; the stakes label takes
        // the same pair.
        QCOMPARE(f.notice(), QStringLiteral("Blinds up: 50/100"));
        QCOMPARE(f.table().stakeText(), QStringLiteral("50/100"));
        // There is no button to press because the notice goes away on its own.
        QVERIFY(!f.ui->messagePanelInfo()->btnOK()->activeSelf());
        // The two steps, 1.49 s and then 0.02 s, enclose the moment of hiding at 1.5 s from both
        // sides.
        f.clock.advance(1.49);
        QVERIFY(f.noticeShown());
        f.clock.advance(0.02);
        QVERIFY(!f.noticeShown());
    }

    void aSecondBlindRaiseStaysUpForItsFullTime()
    {
        TournamentFixture f;
        // There is no room id in this payload, and the table still takes the event as its own.
        f.push("OnBlindLevelsRaised", {{"message", "Level 2"}, {"smallBlind", 50}, {"bigBlind", 100}});
        f.clock.advance(1.0);
        f.push("OnBlindLevelsRaised", {{"message", "Level 3"}, {"smallBlind", 100}, {"bigBlind", 200}});
        QCOMPARE(f.notice(), QStringLiteral("Level 3 100/200"));
        // The first notice would have been hidden at 1.5 s: it was stopped.
        f.clock.advance(1.4);
        // 2.4 s have passed since the first notice but only 1.4 s since the second. The next step
        // brings that to 1.51 s, just past the second notice's own time.
        QVERIFY(f.noticeShown());
        QCOMPARE(f.notice(), QStringLiteral("Level 3 100/200"));
        f.clock.advance(0.11);
        QVERIFY(!f.noticeShown());
    }

    void aBlindRaiseNoticeGoesWithTheTable()
    {
        TournamentFixture f;
        f.push("OnBlindLevelsRaised", {{"message", "Level 2"}, {"smallBlind", 50}, {"bigBlind", 100}});
        QVERIFY(f.noticeShown());
        f.clock.advance(0.5);
        MyExtension::Close(f.ui->GameScreeen);
        QVERIFY(!f.noticeShown());
        // A later notice of the shell is not taken down by the stopped one.
        f.ui->DisplayMessagePanelOnly(QStringLiteral("Hello"));
        // When the table closed, the raise notice had 1.0 s left to run. Three seconds go well
        // past that, so a hide still pending would have taken "Hello" down.
        f.clock.advance(3);
        QVERIFY(f.noticeShown());
    }

    // --- breaks --------------------------------------------------------------------------------

    void aBreakShowsItsTimeAndClosesAfterTheLastSecond_data()
    {
        QTest::addColumn<double>("timer");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("closes");
        QTest::newRow("over an hour") << 3725.0 << "01:02:05" << false;
        // A time above one second starts no close: the view is still open 11 s after this event.
        // It takes a later event with a second or less to end the break.
        QTest::newRow("two seconds") << 2.0 << "00:00:02" << false;
        QTest::newRow("the last second") << 1.0 << "00:00:01" << true;
        // The text is cut to zero, but the view still stays for a full second, the same as for 1.0
        // and 0.
        QTest::newRow("less than a second") << 0.4 << "00:00:00" << true;
        QTest::newRow("zero") << 0.0 << "00:00:00" << true;
    }

    void aBreakShowsItsTimeAndClosesAfterTheLastSecond()
    {
        QFETCH(double, timer);
        QFETCH(QString, text);
        QFETCH(bool, closes);
        TournamentFixture f;
        f.push("OnBreak", {{"roomId", "r1"}, {"timer", timer}, {"name", "break"}});
        QVERIFY(f.breakView().activeInHierarchy());
        QCOMPARE(f.breakView().CurrentTimerDisplay()->text(), text);
        // Together with the 0.02 s below, this puts the close between 0.99 s and 1.01 s after the
        // event.
        f.clock.advance(0.99);
        QVERIFY(f.breakView().activeSelf());
        f.clock.advance(0.02);
        QCOMPARE(f.breakView().activeSelf(), !closes);
        // The long wait shows that the outcome is final: an open view isn't closed late and a
        // closed one doesn't come back.
        f.clock.advance(10);
        QCOMPARE(f.breakView().activeSelf(), !closes);
    }

    void aLaterBreakTimeCancelsThePendingClose_data()
    {
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("shown"); // after the first close would have run
        QTest::newRow("a longer break") << R"({"timer":600})" << true;
        // A bad payload must do two things, hide the view at once and cancel the close already
        // pending; the last branch of the test checks the second.
        QTest::newRow("an unreadable one hides the view") << R"({"timer":"600"})" << false;
    }

    void aLaterBreakTimeCancelsThePendingClose()
    {
        QFETCH(QString, second);
        QFETCH(bool, shown);
        TournamentFixture f;
        // One second left arms a close at 1.0 s. The second event arrives at 0.5 s, while that
        // close is still waiting.
        f.push("OnBreak", {{"timer", 1}});
        f.clock.advance(0.5);
        f.push("OnBreak", net::Json::parse(second.toStdString()));
        QCOMPARE(f.breakView().activeSelf(), shown);
        // Runs to 2.5 s, well past the moment the first close was due.
        f.clock.advance(2);
        QCOMPARE(f.breakView().activeSelf(), shown);
        if (shown) {
            // Two seconds after the event the text still reads the full 600 s: the view doesn't
            // count down by itself and changes with the server's events.
            QCOMPARE(f.breakView().CurrentTimerDisplay()->text(), QStringLiteral("00:10:00"));
        } else {
            // Shown again by a break, the view is not closed by the earlier timer.
            f.push("OnBreak", {{"timer", 60}});
            f.clock.advance(5);
            QVERIFY(f.breakView().activeSelf());
        }
    }

    void theBreakViewHidesWithTheTable()
    {
        TournamentFixture f;
        // Arms a close one second ahead and then hides the table before it runs. If it outlived
        // the table, it would shut the next break's view within the 3 s waited at the end.
        f.push("OnBreak", {{"timer", 1}});
        MyExtension::Close(f.ui->GameScreeen);
        QVERIFY(!f.breakView().activeSelf());
        MyExtension::Open(f.ui->GameScreeen);
        f.clock.advance(0.02);
        f.answerSubscription();
        f.push("OnBreak", {{"timer", 30}});
        f.clock.advance(3);
        QVERIFY(f.breakView().activeSelf());
    }

    // --- the re-buy the server asks for -----------------------------------------------------------

    void theServersReBuyOpensThePanel_data()
    {
        QTest::addColumn<QString>("room");
        QTest::addColumn<double>("maxBuyIn");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<float>("panelMax");
        // Zero and negative maximums both mean no limit of the server's, so the slider ends at the
        // player's balance, set to 900 in the test. The 150 in the answer is shown as total chips
        // and doesn't limit the slider.
        QTest::newRow("no maximum: the whole balance") << "" << 0.0 << true << 900.0f;
        QTest::newRow("a negative maximum: the whole balance") << "r1" << -5.0 << true << 900.0f;
        QTest::newRow("the server's maximum") << "r1" << 700.0 << true << 700.0f;
        QTest::newRow("another room's") << "r2" << 700.0 << false << 0.0f;
    }

    void theServersReBuyOpensThePanel()
    {
        QFETCH(QString, room);
        QFETCH(double, maxBuyIn);
        QFETCH(bool, asked);
        QFETCH(float, panelMax);
        TournamentFixture f;
        f.ui->assetOfGame.SavedLoginData.chips = 900;
        // The event carries no limits. It makes the table ask for them, and the panel is filled
        // from the answer to that request.
        f.push("OnOpenBuyInPanel", {{"roomId", room.toStdString()}});
        QCOMPARE(f.count("GetPlayerReBuyInChips"), asked ? 1u : 0u);
        if (!asked)
            return;
        // The comparison is on the raw JSON text, so the order of the keys counts as well as their
        // values.
        QCOMPARE(f.server().lastEmit("GetPlayerReBuyInChips")->json,
                 std::string(R"({"roomId":"r1","playerId":"p1"})"));
        QVERIFY(f.answer("GetPlayerReBuyInChips",
                         {{"status", "success"},
                          {"message", "ok"},
                          {"result", {{"minBuyIn", 100}, {"maxBuyIn", maxBuyIn}, {"playerChips", 150}}}}));
        BuyinPanel *panel = f.table().BuyInAmountPanel();
        QVERIFY(panel->activeSelf());
        QVERIFY(panel->isRebuyIn());
        QCOMPARE(panel->buyinSlider()->maxValue(), panelMax);
        QCOMPARE(panel->txtTotalChips()->text(), QStringLiteral("Total chips  : 150.00"));
    }

    void playerAddChipsSendsTheFixedAmount()
    {
        TournamentFixture f;
        f.table().PlayerAddChips();
        // The amount isn't a parameter: the call always asks for 1000 chips, written as a
        // floating-point number.
        QCOMPARE(f.server().lastEmit("PlayerAddChips")->json,
                 std::string(R"({"roomId":"r1","chips":1000.0,"playerId":"p1"})"));
        // Raised by hand so that its absence afterwards proves that the answer hides the loader,
        // even with a blank message.
        f.ui->DisplayLoader(QString());
        QVERIFY(f.answer("PlayerAddChips", {{"status", "success"}, {"message", ""}}));
        QVERIFY(!f.loaderShown());
    }

    // --- the finish and the results ----------------------------------------------------------------

    void aRegularFinishFillsTheFirstPlace_data()
    {
        QTest::addColumn<double>("prize");
        QTest::addColumn<QString>("text");
        QTest::newRow("1500") << 1500.0 << "$ 1500";
        QTest::newRow("nothing") << 0.0 << "$ 0";
        QTest::newRow("a fraction") << 12.5 << "$ 12.5";
        // Prizes are plain numbers with no thousands separators and no exponent, and a whole prize
        // gets no decimals.
        QTest::newRow("millions, no separators") << 2500000.0 << "$ 2500000";
    }

    void aRegularFinishFillsTheFirstPlace()
    {
        QFETCH(double, prize);
        QFETCH(QString, text);
        TournamentFixture f;
        // A regular finish carries one finisher as the payload itself, so the first place is
        // filled and the others have to stay hidden.
        f.push("RegularTournamentFinished", finisher("ann", 2, prize));
        TournamentWinnerPanel &results = f.results();
        QVERIFY(results.activeInHierarchy());
        const auto &places = results.WinnersList();
        QVERIFY(places[0]->activeSelf());
        QCOMPARE(places[0]->WinnerName()->text(), QStringLiteral("ann"));
        QCOMPARE(places[0]->WinnerPrice()->text(), text);
        QCOMPARE(places[0]->Profile()->sprite(), f.ui->assetOfGame.profileAvatarList.At(2));
        // Without this, a missing picture would pass the comparison above, as blank equals blank.
        QVERIFY(!places[0]->Profile()->sprite().isEmpty());
        for (std::size_t i = 1; i < places.size(); ++i)
            QVERIFY(!places[i]->activeSelf());
    }

    void aSitAndGoFinishFillsThePlacesInOrder_data()
    {
        QTest::addColumn<int>("finishers");
        QTest::addColumn<int>("shown");
        QTest::newRow("one") << 1 << 1;
        QTest::newRow("three") << 3 << 3;
        // The podium has three places; finishers four and five are dropped and must not cause an
        // access past its end.
        QTest::newRow("more than the podium") << 5 << 3;
        // An empty list still opens the results screen, with no place shown.
        QTest::newRow("none") << 0 << 0;
    }

    void aSitAndGoFinishFillsThePlacesInOrder()
    {
        QFETCH(int, finishers);
        QFETCH(int, shown);
        TournamentFixture f;
        net::Json winners = net::Json::array();
        // The prizes fall by 100 with each place: 300, 200, 100. With five finishers the last two
        // would get 0 and -100, but those are beyond the podium.
        for (int i = 0; i < finishers; ++i)
            winners.push_back(finisher("player" + std::to_string(i), i, 300.0 - 100 * i));
        f.push("SngTournamentFinished", {{"roomId", "r1"}, {"winners", winners}});
        TournamentWinnerPanel &results = f.results();
        QVERIFY(results.activeInHierarchy());
        const auto &places = results.WinnersList();
        // Walks the places rather than the finishers, so places left over after a short list are
        // checked to be hidden.
        for (int i = 0; i < int(places.size()); ++i) {
            QCOMPARE(places[std::size_t(i)]->activeSelf(), i < shown);
            if (i < shown) {
                QCOMPARE(places[std::size_t(i)]->WinnerName()->text(), QStringLiteral("player%1").arg(i));
                QCOMPARE(places[std::size_t(i)]->WinnerPrice()->text(), QStringLiteral("$ %1").arg(300 - 100 * i));
            }
        }
    }

    void anAvatarOutsideTheListShowsNoPicture_data()
    {
        QTest::addColumn<int>("avatar");
        QTest::newRow("negative") << -1;
        QTest::newRow("past the end") << 1000;
    }

    void anAvatarOutsideTheListShowsNoPicture()
    {
        QFETCH(int, avatar);
        TournamentFixture f;
        // The bad avatar is first and a good one second, to show that it blanks its own picture
        // and nothing else: the name stays and the next place is filled as usual.
        f.push("SngTournamentFinished",
               {{"winners", net::Json::array({finisher("ann", avatar, 10), finisher("bob", 1, 5)})}});
        const auto &places = f.results().WinnersList();
        QVERIFY(places[0]->activeSelf());
        QCOMPARE(places[0]->WinnerName()->text(), QStringLiteral("ann"));
        QCOMPARE(places[0]->Profile()->sprite(), QString());
        QVERIFY(places[1]->activeSelf());
        QCOMPARE(places[1]->Profile()->sprite(), f.ui->assetOfGame.profileAvatarList.At(1));
    }

    void theResultsLeaveForTheLobby()
    {
        TournamentFixture f;
        f.push("RegularTournamentFinished", finisher("ann", 0, 100));
        TournamentWinnerPanel &results = f.results();
        // The leave is due between 9.9 s and 10.1 s. Until then the table stays active along with
        // the results.
        f.clock.advance(9.9);
        QVERIFY(results.activeInHierarchy());
        QVERIFY(f.table().activeInHierarchy());
        f.clock.advance(0.2);
        QVERIFY(f.loaderShown());
        QVERIFY(!f.table().activeInHierarchy());
        // The results stay up over the loader after the table has gone, so the player isn't left
        // with a bare screen before the lobby is there.
        QVERIFY(results.activeInHierarchy());
        f.clock.advance(1.3);
        QVERIFY(results.activeInHierarchy());
        // At 11.4 s the results were still up; by 11.7 s the lobby has replaced them and the
        // loader is down.
        f.clock.advance(0.3);
        QVERIFY(!results.activeSelf());
        QVERIFY(f.lobby().activeInHierarchy());
        QVERIFY(!f.loaderShown());
        // Hidden, the podium is cleared.
        for (TournamentWinners *slot : results.WinnersList()) {
            QVERIFY(!slot->activeSelf());
            QCOMPARE(slot->WinnerName()->text(), QString());
        }
        // Nothing of it runs on.
        f.clock.advance(20);
        // Another 20 s is twice the wait before leaving, so a timer that was started again would
        // have moved the player off the lobby by now.
        QVERIFY(f.lobby().activeInHierarchy());
    }
};

// The guiless main creates a QCoreApplication, so the tests run without a display. The moc output
// has to be included below because the Q_OBJECT class is defined in a source file and not in a
// header.
QTEST_GUILESS_MAIN(TestGameTournament)
#include "tst_game_tournament.moc"
