#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "BetPanel.h"
#include "GamePanel.h"
#include "LiveShell.h"
#include "LobbyPanel.h"
#include "ServerFixture.h"
#include "TableData.h"
#include "UIManager.h"
#include "net/Lobby.h"
#include "shell/persistence/PreferenceStore.h"
#include "shell/vocab/Constants.h"
#include "table/multi/MiniTable.h"
#include "table/multi/TableManager.h"

namespace {
constexpr int kWaitMs = 15000;
const QString kDemoId = QStringLiteral("000000000000000000000001");

const net::Json &lastOf(const net::Json &args)
{
    static const net::Json none;
    return args.is_array() && !args.empty() ? args.back() : none;
}
} // namespace

// Three tables at once against the development server: the demo player sits
// at three bot tables, plays hands at all of them by following the turns (the
// action queue brings each table that needs the player to the screen), and
// at every hand's reset each tile's own stack is the server's; then one table
// is left, the client starts again and gets the other two back as tiles.
class TestMultiTableE2E : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void threeTablesFollowingTheTurns();

private:
    GamePanel &table() { return *live_->ui()->GameScreeen; }
    TableManager &manager() { return *live_->ui()->tableManager(); }
    QJsonObject tableState(const QString &roomId)
    {
        return live_->server.control("GET", QStringLiteral("/tables/") + roomId);
    }
    // Acts once when the action bar is open, and comes back when marked away.
    void followTheTable();

    std::unique_ptr<LiveSession> live_;
};

void TestMultiTableE2E::init()
{
    const QString why = ServerFixture::unavailableReason();
    if (!why.isEmpty())
        QSKIP(qPrintable(why));
    live_ = std::make_unique<LiveSession>();
    const QString error = live_->start({QStringLiteral("--seed"), QStringLiteral("3"), QStringLiteral("--hand-pace"),
                                        QStringLiteral("0.05")},
                                       kWaitMs);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    Constants::Poker::ClearTableContext();
}

void TestMultiTableE2E::cleanup()
{
    live_.reset();
}

void TestMultiTableE2E::followTheTable()
{
    if (!table().activeInHierarchy())
        return;
    if (table().btnIAmBack()->activeInHierarchy()) {
        table().btnIAmBack()->click();
        return;
    }
    BetPanel *bar = table().Bet();
    if (!bar->activeInHierarchy())
        return;
    ClickFirstOffered({bar->btnCheck(), bar->btnCall(), bar->btnFold()});
}

void TestMultiTableE2E::threeTablesFollowingTheTurns()
{
    QCOMPARE(live_->shell->loginAsDemo(kWaitMs), kDemoId);
    QVERIFY(live_->ui()->IsMultipleTableAllowed);
    // Seated one by one without being moved; the move is switched on to play.
    live_->shell->preferences.setInt(PreferenceKeys::GoToTableThatNeedsMe, 0);
    QVERIFY(live_->shell->openCashLobby(kWaitMs));
    QStringList rooms;
    for (int n = 0; n < 3; ++n) {
        TableData *row = live_->roomRow([&rooms](const QJsonObject &t) {
            return t.value(QStringLiteral("seated")).toInt() < t.value(QStringLiteral("maxPlayers")).toInt() - 1 &&
                   !rooms.contains(t.value(QStringLiteral("roomId")).toString());
        });
        QVERIFY2(row, "no public table with two free seats");
        const QString roomId = row->data().roomId;
        if (tableState(roomId).value(QStringLiteral("seated")).toInt() == 0) // bots to play against
            live_->server.control("POST", QStringLiteral("/tables/bots"),
                                  {{QStringLiteral("roomId"), roomId}, {QStringLiteral("count"), 1}});
        QVERIFY(live_->openRoom(row, kWaitMs));
        QCOMPARE(table().currentRoom().roomId, roomId);
        QVERIFY(live_->sitWithBuyIn(0, kWaitMs));
        rooms.append(roomId);
        QCOMPARE(manager().playingTableList(), rooms);
        table().BackButtonTap();
        QVERIFY(QTest::qWaitFor([this] { return live_->ui()->LobbyScreeen->activeInHierarchy() &&
                                                live_->ui()->LobbyScreeen->TableDataObjectList()->count() > 0; },
                                kWaitMs));
    }

    // Every hand's end at every table: its id and the tile's own stack then.
    std::map<QString, std::vector<std::pair<QString, double>>> resets;
    std::map<QString, QString> finishedHand;
    for (const QString &roomId : rooms) {
        MiniTable *tile = manager().tileFor(roomId);
        QVERIFY(tile);
        net::SocketLink *socket = live_->ui()->lobby->NamespaceSocket(tile->miniTableRoomData().namespaceString);
        socket->on("GameFinished", [&finishedHand, roomId](const net::Json &args) {
            finishedHand[roomId] = QString::fromStdString(lastOf(args).value("previousGameId", ""));
        });
        socket->on("ResetGame", [&, roomId, tile](const net::Json &) {
            if (!finishedHand[roomId].isEmpty())
                resets[roomId].emplace_back(finishedHand[roomId], tile->ownStack());
            finishedHand[roomId].clear();
        });
    }
    live_->shell->preferences.setInt(PreferenceKeys::GoToTableThatNeedsMe, 1);
    manager().tileFor(rooms[0])->OnMiniTableButtonTap();

    std::map<QString, int> actedAt;
    const bool played = QTest::qWaitFor(
        [&] {
            if (table().activeInHierarchy() && table().Bet()->activeInHierarchy())
                ++actedAt[table().currentRoom().roomId];
            followTheTable();
            for (const QString &roomId : rooms)
                if (resets[roomId].size() < 3)
                    return false;
            return actedAt.size() >= 2;
        },
        180000);
    QVERIFY2(played, qPrintable(QStringLiteral("hands seen %1/%2/%3, acted at %4 tables")
                                    .arg(resets[rooms[0]].size())
                                    .arg(resets[rooms[1]].size())
                                    .arg(resets[rooms[2]].size())
                                    .arg(actedAt.size())));

    // The stacks the tiles kept are the server's at each hand's end.
    for (const QString &roomId : rooms) {
        const QJsonArray ends = tableState(roomId).value(QStringLiteral("handEnds")).toArray();
        int compared = 0;
        for (const auto &[gameId, stack] : resets[roomId])
            for (const QJsonValue &end : ends) {
                if (end.toObject().value(QStringLiteral("gameId")).toString() != gameId)
                    continue;
                const QJsonValue server = end.toObject().value(QStringLiteral("stacks")).toObject().value(kDemoId);
                if (server.isUndefined())
                    continue; // seated out of that hand
                QVERIFY2(std::abs(server.toDouble() - stack) < 0.005,
                         qPrintable(QStringLiteral("room %1 hand %2: tile %3, server %4")
                                        .arg(roomId, gameId)
                                        .arg(stack)
                                        .arg(server.toDouble())));
                ++compared;
            }
        QVERIFY2(compared >= 2, qPrintable(QStringLiteral("room %1: %2 hands compared").arg(roomId).arg(compared)));
    }

    // Leaving the third table removes its tile; the other two go on.
    live_->shell->preferences.setInt(PreferenceKeys::GoToTableThatNeedsMe, 0);
    const QString left = rooms[2];
    QVERIFY(QTest::qWaitFor([this] { return !manager().switching(); }, kWaitMs));
    manager().tileFor(left)->OnMiniTableButtonTap();
    QVERIFY(QTest::qWaitFor([&] { return table().activeInHierarchy() && table().currentRoom().roomId == left &&
                                         table().HasJoinedRoom(); },
                            kWaitMs));
    table().OnLobbyDone();
    QVERIFY(QTest::qWaitFor([this] { return live_->ui()->LobbyScreeen->activeInHierarchy(); }, kWaitMs));
    QCOMPARE(manager().playingTableList(), (QStringList{rooms[0], rooms[1]}));

    // The client starts again on the same device: the two tables come back as tiles.
    live_->shell.reset();
    live_->shell = std::make_unique<LiveShell>(live_->clock.get(), live_->server.port());
    QVERIFY(QTest::qWaitFor([this] { return live_->ui()->lobby->root()->isConnected(); }, kWaitMs));
    QCOMPARE(live_->shell->loginAsDemo(kWaitMs), kDemoId);
    QVERIFY(live_->shell->openCashLobby(kWaitMs));
    QVERIFY(QTest::qWaitFor([this] { return manager().playingTableList().size() == 2; }, kWaitMs));
    QCOMPARE(manager().playingTableList(), (QStringList{rooms[0], rooms[1]}));
    QVERIFY(manager().selectedRoomId().isEmpty());
    for (MiniTable *tile : manager().MiniTables())
        QVERIFY(tile->subscribed());
}

QTEST_GUILESS_MAIN(TestMultiTableE2E)
#include "tst_multi_table_e2e.moc"
