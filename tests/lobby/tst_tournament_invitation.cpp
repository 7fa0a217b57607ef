// The tournament start invitation: shown over any screen for both pushes,
// replaced by a newer one, closed automatically for a zero timer, and the
// accept and decline paths of both tournament kinds.
#include <QtTest>

#include "LobbyFixture.h"
#include "shell/tournament/TournamentInvitation.h"
#include "shell/vocab/Constants.h"
#include "table/screen/GamePanel.h"

namespace {

// Gives the tests one way to push an invitation and one way to ask whether it is on screen. Both
// tournament kinds go through the same panel, so these helpers serve either event.
struct InvitationFixture : LobbyFixture {
    TournamentMessagePanel &panel() { return *ui->tournamentRequestPanel(); }
    bool invitationShown() { return panel().activeInHierarchy(); }

    // Returns what the push returns, which the first test reads as the number of handlers reached.
    // Only the sit-and-go accept test passes a roomId; elsewhere it is an empty text, because a
    // scheduled tournament gets its room from the join answer.
    int invite(const std::string &event, const std::string &id, int timer, const std::string &message = "Starts!",
               const std::string &roomId = "")
    {
        return server().push("/", event,
                             fakes::Ack({{"tournamentId", id}, {"roomId", roomId}, {"type", "x"}, {"message", message},
                                         {"timer", timer}, {"maxTimer", 30}}));
    }
};

} // namespace

// Qt Test runs the private slots in order, and a slot ending in _data feeds the slot of the same
// name, once for each row. Each test builds its own fixture, so no invitation carries over from
// one to the next.
class TestTournamentInvitation : public QObject {
    Q_OBJECT
private slots:
    void subscribedOnceAfterReconnect();
    void shownOverEveryScreen_data();
    void shownOverEveryScreen();
    void zeroTimerClosesAfterOneSecond();
    void newerInvitationNotClosedByOlderTimer();
    void replacementReplacesActions();
    void acceptScheduled();
    void refusedJoinLeavesPlayerInPlace_data();
    void refusedJoinLeavesPlayerInPlace();
    void acceptSitAndGo();
    void decline_data();
    void decline();
    void closeCancelsAutoClose();
    void malformedPushDropped_data();
    void malformedPushDropped();
};

// A reconnect that subscribed again without replacing the old handlers would give two handlers per
// event, and one push would then be handled twice.
void TestTournamentInvitation::subscribedOnceAfterReconnect()
{
    InvitationFixture f;
    f.server().raiseDisconnect();
    f.server().raiseConnect();
    // The std::size_t(1) keeps both sides of QCOMPARE the same type.
    QCOMPARE(f.server().handlerCount("/", "OnTournamentStart"), std::size_t(1));
    QCOMPARE(f.server().handlerCount("/", "OnSngTournamentStart"), std::size_t(1));
    QCOMPARE(f.invite("OnTournamentStart", "t1", 30), 1);
    QVERIFY(f.invitationShown());
}

// The login row leaves the lobby unopened and expects the panel at twice the scale. Column types
// must match the QFETCH types in the test; char literals streamed into a row are stored as
// QString.
void TestTournamentInvitation::shownOverEveryScreen_data()
{
    QTest::addColumn<bool>("login");
    QTest::addColumn<QString>("event");
    QTest::addColumn<double>("scale");
    QTest::newRow("lobby, scheduled") << false << "OnTournamentStart" << 1.0;
    QTest::newRow("lobby, sit-and-go") << false << "OnSngTournamentStart" << 1.0;
    QTest::newRow("login") << true << "OnTournamentStart" << 2.0;
}

void TestTournamentInvitation::shownOverEveryScreen()
{
    QFETCH(bool, login);
    QFETCH(QString, event);
    QFETCH(double, scale);
    InvitationFixture f;
    if (!login)
        f.openLobby();
    // Checks the starting point: the login screen must be active in the login row and inactive in
    // the lobby rows, or a row would prove nothing about the screen it names.
    QVERIFY(f.ui->LoginRegisterScreen()->activeInHierarchy() == login);
    f.invite(event.toStdString(), "t1", 25, "Cup starts");
    QVERIFY(f.invitationShown());
    QCOMPARE(f.panel().txtTitle()->text(), QStringLiteral("Cup starts"));
    QCOMPARE(f.panel().txtTimer()->text(), QStringLiteral("25"));
    QVERIFY(f.panel().btnAffirmativeAction()->activeInHierarchy());
    QVERIFY(f.panel().btnNegativeAction()->activeInHierarchy());
    QCOMPARE(f.panel().scale(), scale);
    // In front of every other child of the shell's root.
    const auto siblings = f.ui->mainNode()->childNodes();
    // The cast makes both sides a ui::Node pointer, so the comparison is by identity.
    QCOMPARE(siblings.back(), static_cast<ui::Node *>(&f.panel()));
    f.clock.advance(5);
    QVERIFY(f.invitationShown()); // a non-zero timer is not counted down
    QCOMPARE(f.panel().txtTimer()->text(), QStringLiteral("25"));
}

// Brackets the limit from both sides: still open at 0.99 seconds, closed at 0.99 + 0.02 = 1.01.
void TestTournamentInvitation::zeroTimerClosesAfterOneSecond()
{
    InvitationFixture f;
    f.openLobby();
    f.invite("OnTournamentStart", "t1", 0);
    f.clock.advance(0.99);
    QVERIFY(f.invitationShown());
    f.clock.advance(0.02);
    QVERIFY(!f.invitationShown());
}

// Each invitation must be closed by its own timer only. A timer left over from a replaced
// invitation would close the panel while it shows the newer one.
void TestTournamentInvitation::newerInvitationNotClosedByOlderTimer()
{
    InvitationFixture f;
    f.openLobby();
    f.invite("OnTournamentStart", "t1", 0, "first");
    f.clock.advance(0.5);
    f.invite("OnTournamentStart", "t2", 20, "second");
    // The clock is now at 0.5 + 2 = 2.5 seconds, well past the end of the first invitation's
    // second. The second one has timer 20 and no automatic close, so a closed panel here could
    // only come from the first.
    f.clock.advance(2);
    QVERIFY(f.invitationShown());
    QCOMPARE(f.panel().txtTitle()->text(), QStringLiteral("second"));
    // A newer zero-timer invitation gets its own full second.
    f.invite("OnSngTournamentStart", "s1", 0, "third");
    f.clock.advance(0.6);
    f.invite("OnSngTournamentStart", "s2", 0, "fourth");
    // The third invitation would be 1.2 seconds old by now, but the fourth is only 0.6, so the
    // panel must still be open. The next 0.5 brings the fourth to 1.1 and closes it.
    f.clock.advance(0.6);
    QVERIFY(f.invitationShown());
    f.clock.advance(0.5);
    QVERIFY(!f.invitationShown());
}

// Both buttons must act on the newest tournament exactly once. Handlers added on each invitation
// without dropping the old ones would send a request for t1 as well.
void TestTournamentInvitation::replacementReplacesActions()
{
    InvitationFixture f;
    f.openLobby();
    f.invite("OnTournamentStart", "t1", 10, "first");
    f.invite("OnTournamentStart", "t2", 12, "second");
    QCOMPARE(f.panel().txtTitle()->text(), QStringLiteral("second"));
    QCOMPARE(f.panel().txtTimer()->text(), QStringLiteral("12"));
    // Drops everything sent so far, so that the count below covers just the click.
    f.server().clearEmits();
    f.panel().btnNegativeAction()->click();
    QCOMPARE(f.server().emitCount(), std::size_t(1));
    QCOMPARE(f.lastJson("RejectTournament"), std::string(R"({"playerId":"p1","tournamentId":"t2"})"));
    f.server().clearEmits();
    // The decline above was never answered, so the invitation is still up and its other button can
    // be tried too.
    f.panel().btnAffirmativeAction()->click();
    QCOMPARE(f.count("JoinTournament"), std::size_t(1));
    QCOMPARE(f.lastJson("JoinTournament"), std::string(R"({"playerId":"p1","tournamentId":"t2"})"));
}

// Follows the whole exchange in order: the join goes out, its answer moves the player to the
// table, a reject for the same tournament follows, and the answer to that closes the panel.
void TestTournamentInvitation::acceptScheduled()
{
    InvitationFixture f;
    f.openLobby();
    f.invite("OnTournamentStart", "t1", 30);
    f.server().clearEmits();
    f.panel().btnAffirmativeAction()->click();
    const fakes::Emitted *join = f.server().lastEmit("JoinTournament");
    // QVERIFY leaves the test function when it fails, so a null pointer is not read on the next
    // line.
    QVERIFY(join);
    QCOMPARE(join->nsp, std::string("/cash_regular_texas"));
    QVERIFY(f.ui->GameScreeen->currentRoom().isTournament); // at once
    QVERIFY(f.invitationShown());                          // until the reject is answered
    QCOMPARE(f.count("RejectTournament"), std::size_t(0));
    // The table id comes from result.roomId in this answer; t1 names the tournament and never
    // becomes the table id.
    QVERIFY(f.answer("JoinTournament", {{"status", "success"}, {"result", {{"roomId", "room-9"}}}, {"message", "ok"}}));
    QCOMPARE(Constants::Poker::TableId, QStringLiteral("room-9"));
    QCOMPARE(f.ui->GameScreeen->currentRoom().roomId, QStringLiteral("room-9"));
    QCOMPARE(f.ui->gameType, GameType::Touranment);
    QCOMPARE(f.ui->selectedGameType, GameType::Touranment);
    QVERIFY(f.ui->GameScreeen->activeInHierarchy());
    QVERIFY(!f.lobby().activeInHierarchy());
    // The reject after a successful join goes to the root namespace, while the join went to the
    // game's own.
    const fakes::Emitted *reject = f.server().lastEmit("RejectTournament");
    QVERIFY(reject);
    QCOMPARE(reject->nsp, std::string("/"));
    QCOMPARE(reject->json, std::string(R"({"playerId":"p1","tournamentId":"t1"})"));
    QVERIFY(f.invitationShown());
    QVERIFY(f.answer("RejectTournament", {{"status", "success"}, {"result", ""}, {"message", "ok"}}));
    QVERIFY(!f.invitationShown());
}

void TestTournamentInvitation::refusedJoinLeavesPlayerInPlace_data()
{
    QTest::addColumn<bool>("malformed");
    QTest::addColumn<QString>("message");
    QTest::newRow("refused") << false << "Tournament is full";
    QTest::newRow("malformed") << true << "Something went wrong.";
}

void TestTournamentInvitation::refusedJoinLeavesPlayerInPlace()
{
    QFETCH(bool, malformed);
    QFETCH(QString, message);
    InvitationFixture f;
    f.openLobby();
    // TableId does not belong to the fixture, so it is set to a known marker here. Finding the
    // marker again later shows that the failed join did not write to it.
    Constants::Poker::TableId = QStringLiteral("before");
    f.invite("OnTournamentStart", "t1", 30);
    f.panel().btnAffirmativeAction()->click();
    // The malformed answer is an array holding a text, with no status to read, so the player sees
    // a general message and not the server's own. Both branches are net::Json to give the
    // conditional one type.
    const net::Json answer = malformed ? net::Json(net::Json::array({"nope"}))
                                       : net::Json{{"status", "failed"}, {"result", ""}, {"message", "Tournament is full"}};
    QVERIFY(f.answer("JoinTournament", answer));
    QVERIFY(f.messageShown());
    QCOMPARE(f.message(), message);
    QVERIFY(f.lobby().activeInHierarchy());
    QVERIFY(!f.ui->GameScreeen->activeInHierarchy());
    QCOMPARE(Constants::Poker::TableId, QStringLiteral("before"));
    QCOMPARE(f.count("RejectTournament"), std::size_t(0));
    QVERIFY(f.invitationShown());
    // The player can accept again.
    f.panel().btnAffirmativeAction()->click();
    // Nothing cleared the record, so this counts both clicks: the first refusal left the button
    // working.
    QCOMPARE(f.count("JoinTournament"), std::size_t(2));
}

// A sit-and-go needs no join request: the push itself carries the room id, so accepting opens the
// table straight away.
void TestTournamentInvitation::acceptSitAndGo()
{
    InvitationFixture f;
    f.openLobby();
    // The table screen last showed a nine-seat cash room.
    f.ui->GameScreeen->SetRoomDataAndPlay(net::DecodeRecord<RoomsListing::Room>(LobbyFixture::room("c1", "Onyx")).value());
    f.invite("OnSngTournamentStart", "s1", 30, "Go", "sng-room-3");
    f.server().clearEmits();
    f.panel().btnAffirmativeAction()->click();
    QCOMPARE(f.count("JoinTournament"), std::size_t(0));
    // Nothing of that room stays: the tournament table's size comes from its players.
    QCOMPARE(f.ui->GameScreeen->currentRoom().roomId, QStringLiteral("sng-room-3"));
    QCOMPARE(f.ui->GameScreeen->roomName(), QString());
    QCOMPARE(f.ui->GameScreeen->seatCount(), GamePanel::MinSeats);
    QCOMPARE(Constants::Poker::TableId, QStringLiteral("sng-room-3"));
    QCOMPARE(f.ui->gameType, GameType::sng);
    QCOMPARE(f.ui->selectedGameType, GameType::sng);
    QVERIFY(f.ui->GameScreeen->activeInHierarchy());
    QVERIFY(!f.lobby().activeInHierarchy());
    QVERIFY(f.ui->GameScreeen->currentRoom().isTournament);
    // The reject names the tournament, s1, and not the room that was just opened.
    QCOMPARE(f.lastJson("RejectTournament"), std::string(R"({"playerId":"p1","tournamentId":"s1"})"));
    QVERIFY(f.answer("RejectTournament", {{"status", "success"}, {"message", "ok"}}));
    QVERIFY(!f.invitationShown());
}

void TestTournamentInvitation::decline_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("stays");
    QTest::newRow("accepted") << "success" << false;
    QTest::newRow("refused") << "failed" << true;
}

// One expected value drives two checks: the panel stays exactly when a message is shown. The
// success row carries the same message text, so this also shows that a successful answer's message
// is not displayed.
void TestTournamentInvitation::decline()
{
    QFETCH(QString, status);
    QFETCH(bool, stays);
    InvitationFixture f;
    f.openLobby();
    f.invite("OnTournamentStart", "t1", 30);
    f.panel().btnNegativeAction()->click();
    QCOMPARE(f.count("JoinTournament"), std::size_t(0));
    QVERIFY(f.answer("RejectTournament", {{"status", status.toStdString()}, {"message", "Cannot decline"}}));
    QCOMPARE(f.invitationShown(), stays);
    QCOMPARE(f.messageShown(), stays);
    if (stays)
        QCOMPARE(f.message(), QStringLiteral("Cannot decline"));
    QVERIFY(f.lobby().activeInHierarchy());
}

// The panel is hidden after a close either way, so the pending timer is checked on the invitation
// itself. A timer left running could close an invitation that arrives within that second.
void TestTournamentInvitation::closeCancelsAutoClose()
{
    InvitationFixture f;
    f.openLobby();
    f.invite("OnTournamentStart", "t1", 0);
    QVERIFY(f.ui->tournamentInvitation()->autoClosePending());
    f.panel().OnCloseButtonTap();
    QVERIFY(!f.invitationShown());
    QVERIFY(!f.ui->tournamentInvitation()->autoClosePending());
}

// Payloads are the push's argument list as JSON: no argument at all, an argument that is no
// object, and an object whose timer has the wrong type.
void TestTournamentInvitation::malformedPushDropped_data()
{
    QTest::addColumn<QString>("payload");
    QTest::newRow("no object") << R"([])";
    QTest::newRow("a text") << R"(["hello"])";
    QTest::newRow("timer as object") << R"([{"tournamentId":"t","message":"m","timer":{}}])";
}

void TestTournamentInvitation::malformedPushDropped()
{
    QFETCH(QString, payload);
    InvitationFixture f;
    f.openLobby();
    // Goes past invite(), which can only build a well-formed payload.
    f.server().push("/", "OnTournamentStart", net::Json::parse(payload.toStdString()));
    QVERIFY(!f.invitationShown());
}

// The guiless main runs on QCoreApplication, so no window system is needed. The moc include below
// is required because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestTournamentInvitation)
#include "tst_tournament_invitation.moc"
