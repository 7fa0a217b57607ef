/*
 * Drives the client as a player would, by clicking its buttons, and takes the expected results
 * from the server's control interface. `init` logs the demo player in on a fresh session, and both
 * tests then follow one path: open a lobby tab, find the tournament on the server, register from
 * its row, accept the invitation and continue at the table. Registration must precede the
 * invitation, and the lobby list must be filled before a row is looked up. The tests share
 * `live_`, which owns server and client, and `ui_`, which points into it.
 */
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <cmath>
#include <memory>

#include "BetPanel.h"
#include "GamePanel.h"
#include "LiveShell.h"
#include "LobbyPanel.h"
#include "TournamentInvitation.h"
#include "TournamentWinnerPanel.h"
#include "TournaryAllTableList.h"
#include "TournaryRegTableList.h"
#include "UIManager.h"
#include "shell/format/MyExtension.h"
#include "shell/vocab/Constants.h"
#include "tournament/DetailsTournament.h"

namespace {
// Upper limit for an ordinary wait, which ends as soon as its condition holds. The podium, the
// return to the lobby, the table move and the next hand have longer limits of their own.
constexpr int kWaitMs = 15000;
// Must equal the id the demo login returns, since it also picks the player out of the server's
// accounts and entrants.
const QString kDemoId = QStringLiteral("000000000000000000000001");
} // namespace

// Tournaments played through the whole client against the development
// server: a heads-up sit-and-go entered from its details screen, accepted
// from the start invitation and played from the action bar to the podium and
// back to the lobby with the server's balance; a table move in the scheduled
// multi-table tournament.
class TestTournamentE2E : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void sitAndGoFromTheDetailsToThePodium();
    void aMoveInTheScheduledTournament();

private:
    LobbyPanel &lobby() { return *ui_->LobbyScreeen; }
    GamePanel &table() { return *ui_->GameScreeen; }
    DetailsTournament &details() { return *lobby().detailsTournament(); }
    QJsonObject tournament(const std::function<bool(const QJsonObject &)> &wanted);
    QJsonObject tournamentView(const QString &id);
    double serverBalance();
    void openLobbyTab(int tab);
    void registerFromTheDetails(ui::Button *view, const QString &id, double buyIn);
    void acceptTheInvitation();
    void actFromTheActionBar();

    std::unique_ptr<LiveSession> live_;
    UIManager *ui_ = nullptr;
};

void TestTournamentE2E::init()
{
    const QString why = ServerFixture::unavailableReason();
    if (!why.isEmpty())
        QSKIP(qPrintable(why));
    live_ = std::make_unique<LiveSession>();
    const QString error = live_->start({QStringLiteral("--seed"), QStringLiteral("3"), QStringLiteral("--hand-pace"),
                                        QStringLiteral("0.05")},
                                       kWaitMs);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    ui_ = live_->ui();
    // The table context is static and outlasts a session, so without this the second test could
    // start with the table of the first.
    Constants::Poker::ClearTableContext();
    QCOMPARE(live_->shell->loginAsDemo(kWaitMs), kDemoId);
}

void TestTournamentE2E::cleanup()
{
    ui_ = nullptr;
    live_.reset();
}

// Asks the server on every call, so the result is a snapshot and polling means calling again. The
// first match wins; no match gives an empty object, which callers detect with `isEmpty()`.
QJsonObject TestTournamentE2E::tournament(const std::function<bool(const QJsonObject &)> &wanted)
{
    const QJsonObject all = live_->server.control("GET", QStringLiteral("/tournaments"));
    for (const QJsonValue &t : all.value(QStringLiteral("tournaments")).toArray())
        if (wanted(t.toObject()))
            return t.toObject();
    return {};
}

QJsonObject TestTournamentE2E::tournamentView(const QString &id)
{
    return tournament([&id](const QJsonObject &t) { return t.value(QStringLiteral("tournamentId")).toString() == id; });
}

// Reads the account from the server, not the client's copy, so that the two can be compared. An
// account that is not listed gives -1, which cannot be confused with a balance of zero.
double TestTournamentE2E::serverBalance()
{
    const QJsonObject accounts = live_->server.control("GET", QStringLiteral("/accounts"));
    for (const QJsonValue &a : accounts.value(QStringLiteral("accounts")).toArray())
        if (a.toObject().value(QStringLiteral("playerId")).toString() == kDemoId)
            return a.toObject().value(QStringLiteral("chips")).toDouble();
    return -1;
}

// Tab 2 is checked against the sit-and-go list, any other value against the regular tournament
// list. The tab is set before the lobby opens, and the wait for a first row matters because
// callers look up their row right afterwards.
void TestTournamentE2E::openLobbyTab(int tab)
{
    MyExtension::Close(ui_->LoginRegisterScreen());
    lobby().SelectedGames = tab;
    MyExtension::Open(ui_->LobbyScreeen);
    QTRY_VERIFY_WITH_TIMEOUT((tab == 2 ? lobby().TableTournaryAllTableList()->count()
                                       : lobby().TournaryRegTableDataList()->count()) > 0,
                             kWaitMs);
}

// Opens the details from the row's "View", registers, and checks the
// buttons, the balance on the server and "My Tourneys".
void TestTournamentE2E::registerFromTheDetails(ui::Button *view, const QString &id, double buyIn)
{
    QVERIFY(view->activeInHierarchy() && view->interactable());
    view->click();
    QVERIFY(details().activeInHierarchy());
    QTRY_VERIFY_WITH_TIMEOUT(details().RegisterButton()->activeInHierarchy(), kWaitMs);
    // Read just before the click so that the buy-in is the only expected difference: with 1000
    // chips and a buy-in of 50, the server must report 950 afterwards.
    const double before = serverBalance();
    details().RegisterButton()->click();
    // The appearance of this button is the sign that the registration went through, which is why
    // the balance below is compared without a further wait.
    QTRY_VERIFY_WITH_TIMEOUT(details().UnRegisterButton()->activeInHierarchy(), kWaitMs);
    QVERIFY(!details().RegisterButton()->activeInHierarchy());
    QCOMPARE(serverBalance(), before - buyIn);
    QVERIFY(lobby().myTournaments()->isEntered(id));
}

void TestTournamentE2E::acceptTheInvitation()
{
    TournamentMessagePanel *panel = ui_->tournamentRequestPanel();
    QTRY_VERIFY_WITH_TIMEOUT(panel->activeInHierarchy(), kWaitMs);
    QVERIFY(panel->btnAffirmativeAction()->interactable());
    panel->btnAffirmativeAction()->click();
    // An open table screen is not enough: the game name becoming active marks the arrival of the
    // table's data. The own seat is awaited separately below.
    QTRY_VERIFY_WITH_TIMEOUT(table().activeInHierarchy() && table().txtGameName()->activeSelf(), kWaitMs);
    QVERIFY(!panel->activeInHierarchy());
    QTRY_VERIFY_WITH_TIMEOUT(table().GetOwnPlayer() != nullptr, kWaitMs);
}

// Does nothing when the bar is hidden, so it can be called at any moment. The buttons are listed
// by preference, all-in before call before check; fold is left out, so the player stays in every
// hand.
void TestTournamentE2E::actFromTheActionBar()
{
    BetPanel *bar = table().Bet();
    if (!bar->activeInHierarchy())
        return;
    ClickFirstOffered({bar->AllInButton(), bar->btnCall(), bar->btnCheck()});
}

void TestTournamentE2E::sitAndGoFromTheDetailsToThePodium()
{
    openLobbyTab(2);
    // The status is part of the filter because only a sit-and-go still registering can be entered.
    const QJsonObject sng = tournament([](const QJsonObject &t) {
        return t.value(QStringLiteral("kind")).toString() == u"sng" &&
               t.value(QStringLiteral("status")).toString() == u"registering" &&
               t.value(QStringLiteral("name")).toString().startsWith(u"Heads-Up");
    });
    QVERIFY2(!sng.isEmpty(), "no heads-up sit-and-go registering");
    const QString id = sng.value(QStringLiteral("tournamentId")).toString();
    TournaryAllTableList *row = lobby().TableTournaryAllTableList()->withKey(id);
    QVERIFY2(row, "the sit-and-go is not in the lobby's list");
    // The row's `JoinButton` only opens the details screen; the registration itself is made there.
    registerFromTheDetails(row->JoinButton(), id, sng.value(QStringLiteral("buyIn")).toDouble());

    // The bot takes the other seat; the invitation comes wherever the player is.
    acceptTheInvitation();
    QVERIFY(table().currentRoomData().isTournament || table().roomName().contains(u"Heads-Up"));
    QVERIFY(!table().roomName().isEmpty());

    // All in at every turn until the podium; the blinds go up every few
    // seconds so that the end does not depend on how the cards fall.
    int acted = 0;
    QElapsedTimer sinceLevel;
    sinceLevel.start();
    const bool over = QTest::qWaitFor(
        [&] {
            // Tested first, so that once the podium is up no further level is requested and no
            // button is clicked.
            if (ui_->TournamentWinnerPanel->activeInHierarchy())
                return true;
            // The timer restarts after each raise, so the blinds go up at most once every 4
            // seconds, which is fewer than 30 times within the 120 second limit.
            if (sinceLevel.elapsed() > 4000) {
                live_->server.control("POST", QStringLiteral("/tournaments/next-level"),
                                      {{QStringLiteral("tournamentId"), id}});
                sinceLevel.restart();
            }
            if (table().Bet()->activeInHierarchy()) {
                actFromTheActionBar();
                // Counts the polls that found the bar open, not confirmed actions; it only serves
                // the failure message.
                ++acted;
            }
            return false;
        },
        120000);
    QVERIFY2(over, qPrintable(QStringLiteral("no podium after %1 actions").arg(acted)));
    // The cast yields null if the panel is of another type, so it is checked before use, just as
    // the list is checked for being empty before `front()`.
    auto *podium = qobject_cast<TournamentWinnerPanel *>(ui_->TournamentWinnerPanel);
    QVERIFY(podium);
    QVERIFY(!podium->WinnersList().empty());
    QVERIFY(!podium->WinnersList().front()->WinnerName()->text().isEmpty());

    // The server's side of the result: the tournament is finished, it recorded no failures, and
    // the whole prize pool was paid out.
    const QJsonObject view = tournamentView(id);
    QCOMPARE(view.value(QStringLiteral("status")).toString(), QStringLiteral("finished"));
    QCOMPARE(view.value(QStringLiteral("failures")).toArray().size(), 0);
    QCOMPARE(view.value(QStringLiteral("paid")).toDouble(), view.value(QStringLiteral("prizePool")).toDouble());

    // Ten seconds of podium, then the lobby with the server's balance.
    QTRY_VERIFY_WITH_TIMEOUT(lobby().activeInHierarchy(), 20000);
    QVERIFY(!table().activeInHierarchy());
    // Read after the return to the lobby, when the prize is already paid. The tolerance absorbs
    // floating-point noise: a difference of 0.004 passes, one of 0.01 does not.
    const double balance = serverBalance();
    QTRY_VERIFY_WITH_TIMEOUT(std::abs(ui_->assetOfGame.SavedLoginData.chips - balance) < 0.005, kWaitMs);
    QCOMPARE(lobby().txtChips()->text(), MyExtension::ConvertToCommaSeparatedValue(balance));
    // Over, the sit-and-go leaves "My Tourneys" once a list shows it finished.
    lobby().OnSitNGoButtonTap();
    QTRY_VERIFY_WITH_TIMEOUT(!lobby().myTournaments()->isEntered(id), kWaitMs);
}

void TestTournamentE2E::aMoveInTheScheduledTournament()
{
    openLobbyTab(1);
    const QJsonObject starter = tournament([](const QJsonObject &t) {
        return t.value(QStringLiteral("kind")).toString() == u"regular" &&
               t.value(QStringLiteral("name")).toString() == u"Starter Turbo";
    });
    QVERIFY2(!starter.isEmpty(), "no Starter Turbo");
    const QString id = starter.value(QStringLiteral("tournamentId")).toString();
    // It is a turbo: the player picks that speed.
    lobby().ddGameSpeed()->userSelect(int(LobbyPanel::SpeedOptions.indexOf(QStringLiteral("Turbo"))));
    QTRY_VERIFY2_WITH_TIMEOUT(lobby().TournaryRegTableDataList()->withKey(id), "Starter Turbo is not in the lobby's list",
                              kWaitMs);
    // Looked up again after the wait instead of being kept from before, because the speed filter
    // changes which rows the list holds.
    TournaryRegTableList *row = lobby().TournaryRegTableDataList()->withKey(id);
    registerFromTheDetails(row->JoinButton(), id, starter.value(QStringLiteral("buyIn")).toDouble());

    // The start is requested directly, so the test does not depend on the schedule. A reply
    // without "tournament" is a refusal, and its "error" text becomes the failure message.
    const QJsonObject started =
        live_->server.control("POST", QStringLiteral("/tournaments/start"), {{QStringLiteral("tournamentId"), id}});
    QVERIFY2(started.contains(QStringLiteral("tournament")), qPrintable(started.value(QStringLiteral("error")).toString()));
    acceptTheInvitation();
    // The room the server currently has the demo player in, asked anew on each call so that it can
    // be polled; empty when the player is not among the entrants.
    const auto ownRoom = [this, &id] {
        for (const QJsonValue &e : tournamentView(id).value(QStringLiteral("entrants")).toArray())
            if (e.toObject().value(QStringLiteral("playerId")).toString() == kDemoId)
                return e.toObject().value(QStringLiteral("roomId")).toString();
        return QString();
    };
    const QString first = ownRoom();
    QCOMPARE(table().currentRoomData().roomId, first);
    const QJsonObject tables = tournamentView(id);
    // A move needs another table to go to, so the test relies on the field filling exactly two.
    QCOMPARE(tables.value(QStringLiteral("tables")).toArray().size(), 2);

    // The server moves the player: the screen follows to the new table and
    // seats the player there.
    const QJsonObject moved = live_->server.control("POST", QStringLiteral("/tournaments/move"),
                                                    {{QStringLiteral("tournamentId"), id},
                                                     {QStringLiteral("playerId"), kDemoId}});
    QVERIFY2(moved.contains(QStringLiteral("tournament")), qPrintable(moved.value(QStringLiteral("error")).toString()));
    // An accepted request does not mean the player has moved yet, so the server's own record is
    // polled, for up to 60 seconds, before the client is examined.
    QTRY_VERIFY_WITH_TIMEOUT(ownRoom() != first, 60000);
    const QString second = ownRoom();
    // All three must hold in the same poll: the new room id may be in place before the player is
    // seated there.
    QTRY_VERIFY_WITH_TIMEOUT(table().currentRoomData().roomId == second && table().GetOwnPlayer() != nullptr &&
                                 table().activeInHierarchy(),
                             kWaitMs);
    QCOMPARE(Constants::Poker::TableId, second);
    QString secondName;
    for (const QJsonValue &t : tournamentView(id).value(QStringLiteral("tables")).toArray())
        if (t.toObject().value(QStringLiteral("roomId")).toString() == second)
            secondName = t.toObject().value(QStringLiteral("name")).toString();
    // Without this check an empty name would make the next one pass for any room, since every
    // string contains the empty string.
    QVERIFY(!secondName.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(table().roomName().contains(secondName), kWaitMs);
    // Hands go on at the new table with the player in them.
    const QString handBefore = table().GameId();
    // The id must be both different and non-empty, so a cleared id between two hands is not taken
    // for a new hand.
    QTRY_VERIFY_WITH_TIMEOUT(table().GameId() != handBefore && !table().GameId().isEmpty(), 60000);
    QVERIFY(table().GetOwnPlayer() != nullptr);
}

// Creates a GUI application object when Qt's GUI modules are linked, where the other end-to-end
// tests here use the guiless variant.
QTEST_MAIN(TestTournamentE2E)
#include "tst_tournament_e2e.moc"
