#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "BetPanel.h"
#include "BuyinPanel.h"
#include "GamePanel.h"
#include "LiveShell.h"
#include "Loader.h"
#include "LobbyPanel.h"
#include "PokerPlayer.h"
#include "ServerFixture.h"
#include "TableData.h"
#include "UIManager.h"
#include "UtilityMessagePanel.h"
#include "net/Lobby.h"
#include "shell/vocab/Constants.h"

namespace {
constexpr int kWaitMs = 15000;
const QString kDemoId = QStringLiteral("000000000000000000000001");

using Stacks = std::map<QString, double>;

bool sameChips(double a, double b)
{
    return std::abs(a - b) < 0.005;
}

QString describe(const Stacks &stacks)
{
    QStringList parts;
    for (const auto &[id, chips] : stacks)
        parts.append(QStringLiteral("%1=%2").arg(id.right(6)).arg(chips));
    return parts.join(QLatin1Char(' '));
}

// Where a stacks mismatch is, or empty when every stack of `server` is shown.
QString differences(const Stacks &shown, const Stacks &server)
{
    QStringList out;
    for (const auto &[id, chips] : server) {
        const auto found = shown.find(id);
        if (found == shown.end())
            out.append(QStringLiteral("%1 not shown").arg(id));
        else if (!sameChips(found->second, chips))
            out.append(QStringLiteral("%1: client %2, server %3").arg(id).arg(found->second).arg(chips));
    }
    return out.join(QStringLiteral("; "));
}
} // namespace

// The table screen recovering on the real Socket.IO client against the
// development server: the listener stopped and started again in the middle
// of hands (the client reconnects, re-attaches and rebuilds the table), and
// the server ending the game namespace of the table's socket.
class TestTableRecoveryE2E : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void stacksStayTheServersThroughRestarts();
    void aServerEndedNamespaceIsJoinedAgain();
    void aRebuildIntoTheNextHandNamesThatHand();

private:
    void openBotRoomAndSit();
    Stacks shownStacks() const;
    Stacks serverSeats(const QJsonObject &state) const;
    QJsonObject tableState() { return live_->server.control("GET", QStringLiteral("/tables/") + room_.roomId); }
    // Stops the game listener and starts it again; true once the client has
    // rebuilt the table from "ReconnectGame" (its player list has arrived).
    bool restartListener(int pauseMs);
    // Compares the shown stacks with the server's seats at a moment when no
    // stack-changing event reaches the client; empty when they agree.
    QString compareWhenQuiet();
    void actIfAsked();
    LobbyPanel &lobby() { return *ui_->LobbyScreeen; }
    GamePanel &table() { return *ui_->GameScreeen; }

    std::unique_ptr<LiveSession> live_;
    UIManager *ui_ = nullptr;
    RoomsListing::Room room_;
    // Stack-changing table events the client has received.
    int stackEvents_ = 0;
    int playerLists_ = 0;
    int winnerEvents_ = 0;
    std::map<QString, int> eventCounts_;
};

void TestTableRecoveryE2E::init()
{
    const QString why = ServerFixture::unavailableReason();
    if (!why.isEmpty())
        QSKIP(qPrintable(why));
    live_ = std::make_unique<LiveSession>();
    const QString error = live_->start({QStringLiteral("--seed"), QStringLiteral("23"), QStringLiteral("--hand-pace"),
                                        QStringLiteral("0.2"), QStringLiteral("--log-level"), QStringLiteral("warn")},
                                       kWaitMs);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    ui_ = live_->ui();
    Constants::Poker::ClearTableContext();
    stackEvents_ = playerLists_ = winnerEvents_ = 0;
    eventCounts_.clear();
    QCOMPARE(live_->shell->loginAsDemo(kWaitMs), kDemoId);
    QVERIFY(live_->shell->openCashLobby(kWaitMs));
}

void TestTableRecoveryE2E::cleanup()
{
    ui_ = nullptr;
    live_.reset();
}

void TestTableRecoveryE2E::openBotRoomAndSit()
{
    TableData *row = live_->roomRow([](const QJsonObject &o) {
        return o.value(QStringLiteral("seated")).toInt() >= 2 &&
               o.value(QStringLiteral("seated")).toInt() < o.value(QStringLiteral("maxPlayers")).toInt() &&
               o.value(QStringLiteral("maxBuyIn")).toDouble() <= 5000;
    });
    QVERIFY2(row, "no public room with bots and a free seat");
    room_ = row->data();
    QVERIFY(live_->openRoom(row, kWaitMs));
    QVERIFY(live_->sitWithBuyIn(room_.maxBuyIn, kWaitMs));

    // The test's own handlers run after the screen's (subscribed when shown).
    net::SocketLink *socket = ui_->lobby->CashSocket();
    for (const char *event : {"PlayerAction", "OnGameBoot", "RevertPoint", "RevertPointFolded", "GameFinished",
                              "PlayerCards", "playerInfoList", "ResetGame", "RoundComplete", "GameStarted",
                              "OnPlayersCardsDistribution"}) {
        const QString name = QString::fromLatin1(event);
        socket->on(event, [this, name](const net::Json &) {
            ++eventCounts_[name];
            if (name != u"RoundComplete" && name != u"GameStarted" && name != u"OnPlayersCardsDistribution")
                ++stackEvents_;
            if (name == u"playerInfoList")
                ++playerLists_;
            if (name == u"GameFinished" || name == u"RevertPointFolded")
                ++winnerEvents_;
        });
    }
}

Stacks TestTableRecoveryE2E::shownStacks() const
{
    Stacks stacks;
    for (PokerPlayer *seat : ui_->GameScreeen->GamePlayers())
        if (seat->activeSelf() && !seat->PlayerId().isEmpty())
            stacks[seat->PlayerId()] = seat->BuyInAmount();
    return stacks;
}

Stacks TestTableRecoveryE2E::serverSeats(const QJsonObject &state) const
{
    Stacks stacks;
    for (const QJsonValue &seat : state.value(QStringLiteral("seats")).toArray())
        if (seat.isObject())
            stacks[seat.toObject().value(QStringLiteral("playerId")).toString()] =
                seat.toObject().value(QStringLiteral("chips")).toDouble();
    return stacks;
}

void TestTableRecoveryE2E::actIfAsked()
{
    BetPanel *bar = table().Bet();
    if (!bar->activeInHierarchy())
        return;
    ClickFirstOffered({bar->btnCheck(), bar->btnCall(), bar->btnFold()});
}

bool TestTableRecoveryE2E::restartListener(int pauseMs)
{
    const int listsBefore = playerLists_;
    if (!live_->server.control("POST", QStringLiteral("/stop")).value(QStringLiteral("ok")).toBool())
        return false;
    QTest::qWait(pauseMs);
    if (!live_->server.control("POST", QStringLiteral("/start")).value(QStringLiteral("ok")).toBool())
        return false;
    // The network is back as far as the client can tell: a waiting
    // reconnection is tried at once rather than after its back-off.
    return QTest::qWaitFor(
        [&] {
            if (net::ConnectionLink *link = ui_->lobby->socketManager())
                link->reconnectNow();
            return playerLists_ > listsBefore && !ui_->loader()->activeSelf();
        },
        kWaitMs);
}

QString TestTableRecoveryE2E::compareWhenQuiet()
{
    const int winnersBefore = winnerEvents_;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 5000) {
        if (winnerEvents_ != winnersBefore)
            return {}; // the hand ended meanwhile: its stacks are checked at its reset
        const int before = stackEvents_;
        const Stacks shown = shownStacks();
        const QJsonObject state = tableState();
        QTest::qWait(60);
        if (stackEvents_ != before || winnerEvents_ != winnersBefore)
            continue; // something changed while the server was asked
        const QString diff = differences(shown, serverSeats(state));
        return diff.isEmpty() ? QString() : diff + QStringLiteral(" (shown ") + describe(shown) + QLatin1Char(')');
    }
    return QStringLiteral("the table never went quiet for a comparison");
}

// The listener is stopped and started at different points of hands: just
// after the deal, after actions in the middle of a street, just after a
// street ended, while the winners are paid, and between two hands. After
// each rebuild, and at the reset that ends the hand, every stack the seat
// views show is the server's.
void TestTableRecoveryE2E::stacksStayTheServersThroughRestarts()
{
    openBotRoomAndSit();
    struct Cut {
        const char *event;
        int count;
        int pauseMs; // how long the listener stays down: the hand goes on meanwhile
    };
    const std::vector<Cut> cuts = {{"OnPlayersCardsDistribution", 1, 150}, {"PlayerAction", 2, 150},
                                   {"RoundComplete", 1, 700},              {"GameFinished", 1, 150},
                                   {"GameFinished", 1, 1200},              {"ResetGame", 1, 150},
                                   {"PlayerAction", 1, 1500},              {"OnGameBoot", 1, 400}};

    std::vector<std::pair<QString, Stacks>> resets; // the hand a reset ended, the stacks shown then
    ui_->lobby->CashSocket()->on("ResetGame",
                                 [&](const net::Json &) { resets.emplace_back(table().PreviousGameId(), shownStacks()); });

    QElapsedTimer total;
    total.start();
    int rebuilt = 0;
    for (const Cut &cut : cuts) {
        const QString event = QString::fromLatin1(cut.event);
        const int target = eventCounts_[event] + cut.count;
        const bool reached = QTest::qWaitFor(
            [&] {
                actIfAsked();
                return eventCounts_[event] >= target;
            },
            20000);
        if (!reached) {
            qWarning("no %s within the wait; the cut is made where the hand is", cut.event);
        }
        QVERIFY2(restartListener(cut.pauseMs), qPrintable(QStringLiteral("no rebuild after a cut at %1").arg(event)));
        ++rebuilt;
        QVERIFY(table().activeInHierarchy());
        QVERIFY(table().HasJoinedRoom());
        const QString diff = compareWhenQuiet();
        QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("after the rebuild cut at %1: %2").arg(event, diff)));
    }
    // The reset of the hand in play at the last rebuild.
    const std::size_t wanted = resets.size() + 1;
    QVERIFY(QTest::qWaitFor(
        [&] {
            actIfAsked();
            return resets.size() >= wanted;
        },
        20000));

    const QJsonArray ends = tableState().value(QStringLiteral("handEnds")).toArray();
    int compared = 0;
    for (const auto &[gameId, stacks] : resets) {
        for (const QJsonValue &end : ends) {
            if (end.toObject().value(QStringLiteral("gameId")).toString() != gameId)
                continue;
            Stacks server;
            const QJsonObject s = end.toObject().value(QStringLiteral("stacks")).toObject();
            for (auto it = s.begin(); it != s.end(); ++it)
                server[it.key()] = it.value().toDouble();
            const QString diff = differences(stacks, server);
            QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("at the reset of hand %1: %2").arg(gameId, diff)));
            ++compared;
        }
    }
    qInfo("%d rebuilds, %d resets compared in %lld ms", rebuilt, compared, static_cast<long long>(total.elapsed()));
    QVERIFY2(compared >= int(cuts.size()) / 2, qPrintable(QStringLiteral("only %1 resets compared").arg(compared)));
}

// The server ends the game namespace of the table's socket: the screen says
// so, joins the namespace again and rebuilds the table, and hears the
// table's events again.
void TestTableRecoveryE2E::aServerEndedNamespaceIsJoinedAgain()
{
    openBotRoomAndSit();
    const QString nsp = QStringLiteral("/") + room_.namespaceString;
    auto socketIdOnTable = [&] {
        for (const QJsonValue &c : live_->server.control("GET", QStringLiteral("/clients")).value(QStringLiteral("clients")).toArray()) {
            const QString id = c.toObject().value(QStringLiteral("namespaces")).toObject().value(nsp).toString();
            if (!id.isEmpty())
                return id;
        }
        return QString();
    };
    const QString before = socketIdOnTable();
    QVERIFY2(!before.isEmpty(), "the client is not on the table's namespace");

    const int resetsBefore = eventCounts_[QStringLiteral("ResetGame")];
    const QJsonObject cut =
        live_->server.control("POST", QStringLiteral("/disconnect"), {{"namespace", nsp}, {"to", before}});
    QCOMPARE(cut.value(QStringLiteral("disconnected")).toInt(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(ui_->messagePanelInfo()->activeInHierarchy(), kWaitMs);
    QCOMPARE(ui_->messagePanelInfo()->txtTitle()->text(), GamePanel::RejoiningText);

    // Joined again under a new socket id, the table rebuilt with the own seat.
    QTRY_VERIFY_WITH_TIMEOUT(!socketIdOnTable().isEmpty() && socketIdOnTable() != before, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!ui_->messagePanelInfo()->activeInHierarchy(), kWaitMs);
    QVERIFY(table().activeInHierarchy());
    QTRY_VERIFY_WITH_TIMEOUT(table().GetOwnPlayer() != nullptr, kWaitMs);
    const QString diff = compareWhenQuiet();
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
    // The table's events arrive again.
    QVERIFY(QTest::qWaitFor(
        [&] {
            actIfAsked();
            return eventCounts_[QStringLiteral("ResetGame")] > resetsBefore;
        },
        20000));
    QVERIFY(!ui_->messagePanel()->activeInHierarchy());
}

// The listener is down from the end of one hand into the next: that hand's
// reset and the next one's start never reach the client. The rebuilt table
// names the hand the server plays, and at its reset the stacks are that
// hand's end (the hand seen starting before the cut has ended unseen).
void TestTableRecoveryE2E::aRebuildIntoTheNextHandNamesThatHand()
{
    openBotRoomAndSit();
    QElapsedTimer total;
    total.start();
    const QString finished = QStringLiteral("GameFinished");
    const int target = eventCounts_[finished] + 1;
    QVERIFY(QTest::qWaitFor(
        [&] {
            actIfAsked();
            return eventCounts_[finished] >= target;
        },
        20000));
    const QString cutHand = table().PreviousGameId();
    QVERIFY(!cutHand.isEmpty());
    // Hand pace 0.2: the reset comes 1 s after the hand's end, the next hand 0.6 s later.
    QVERIFY2(restartListener(2200), "no rebuild");
    QVERIFY(table().HasJoinedRoom());
    const QString serverHand = tableState().value(QStringLiteral("gameId")).toString();
    if (serverHand.isEmpty() || serverHand == cutHand)
        QSKIP("the server was not in the next hand at the rebuild");
    QCOMPARE(table().GameId(), serverHand);

    QString resetHand;
    Stacks atReset;
    ui_->lobby->CashSocket()->on("ResetGame", [&](const net::Json &) {
        if (resetHand.isEmpty()) {
            resetHand = table().PreviousGameId();
            atReset = shownStacks();
        }
    });
    QVERIFY(QTest::qWaitFor(
        [&] {
            actIfAsked();
            return !resetHand.isEmpty();
        },
        20000));
    QCOMPARE(resetHand, serverHand);
    bool found = false;
    for (const QJsonValue &end : tableState().value(QStringLiteral("handEnds")).toArray()) {
        if (end.toObject().value(QStringLiteral("gameId")).toString() != resetHand)
            continue;
        Stacks server;
        const QJsonObject s = end.toObject().value(QStringLiteral("stacks")).toObject();
        for (auto it = s.begin(); it != s.end(); ++it)
            server[it.key()] = it.value().toDouble();
        const QString diff = differences(atReset, server);
        QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("at the reset of hand %1: %2").arg(resetHand, diff)));
        found = true;
    }
    QVERIFY2(found, "the server kept no end of the hand the client saw reset");
    qInfo("rebuilt into hand %s after %s in %lld ms", qPrintable(serverHand), qPrintable(cutHand),
          static_cast<long long>(total.elapsed()));
}

QTEST_GUILESS_MAIN(TestTableRecoveryE2E)
#include "tst_table_recovery_e2e.moc"
