#include <QJsonArray>
#include <QTest>

#include "BuyinPanel.h"
#include "GamePanel.h"
#include "LiveShell.h"
#include "LobbyPanel.h"
#include "PokerPlayer.h"
#include "ServerFixture.h"
#include "TableData.h"
#include "UIManager.h"
#include "UtilityMessagePanel.h"
#include "account/LoginRegisterPanel.h"
#include "net/Lobby.h"
#include "net/SocketGamemanager.h"
#include "shell/format/MyExtension.h"
#include "shell/vocab/Constants.h"
#include "timing/RealScheduler.h"

namespace {
constexpr int kWaitMs = 8000;
const QString kDemoId = QStringLiteral("000000000000000000000001");
} // namespace

// A cash table on the real Socket.IO client against the development server:
// the demo player opens a table with bots from the lobby, watches it, takes a
// seat through the buy-in panel, sees the own seat at the bottom with the bots
// around, leaves, and finds the balance back in the lobby header.
class TestTableE2E : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void watchSitAndLeave();

private:
    void loginAndOpenLobby();
    LobbyPanel &lobby() { return *ui_->LobbyScreeen; }
    GamePanel &table() { return *ui_->GameScreeen; }

    std::unique_ptr<LiveSession> live_;
    UIManager *ui_ = nullptr;
};

void TestTableE2E::init()
{
    const QString why = ServerFixture::unavailableReason();
    if (!why.isEmpty())
        QSKIP(qPrintable(why));
    live_ = std::make_unique<LiveSession>();
    const QString error = live_->start({QStringLiteral("--seed"), QStringLiteral("7")}, kWaitMs);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    ui_ = live_->ui();
    Constants::Poker::ClearTableContext();
}

void TestTableE2E::cleanup()
{
    ui_ = nullptr;
    live_.reset();
}

void TestTableE2E::loginAndOpenLobby()
{
    QCOMPARE(live_->shell->loginAsDemo(kWaitMs), kDemoId);
    QVERIFY(live_->shell->openCashLobby(kWaitMs));
}

void TestTableE2E::watchSitAndLeave()
{
    loginAndOpenLobby();
    // A public room where bots sit and the demo balance covers the minimum.
    QSet<QString> withBots;
    const QJsonObject tables = live_->server.control("GET", QStringLiteral("/tables"));
    for (const QJsonValue &t : tables.value(QStringLiteral("tables")).toArray()) {
        const QJsonObject room = t.toObject();
        if (room.value(QStringLiteral("seated")).toInt() >= 2 && room.value(QStringLiteral("minBuyIn")).toDouble() <= 2000)
            withBots.insert(room.value(QStringLiteral("roomId")).toString());
    }
    TableData *row = nullptr;
    for (TableData *candidate : lobby().TableDataObjectList()->rows())
        if (withBots.contains(candidate->data().roomId) && !candidate->data().isPasswordProtected) {
            row = candidate;
            break;
        }
    QVERIFY2(row, "no public room with bots in the lobby");
    const RoomsListing::Room room = row->data();
    const int bots = [&] {
        const QJsonObject view = live_->server.control("GET", QStringLiteral("/tables/") + room.roomId);
        return view.value(QStringLiteral("seated")).toInt();
    }();

    // Watching: the bots are placed, free seats offer "Sit".
    lobby().JoinTable(row);
    QTRY_VERIFY_WITH_TIMEOUT(table().activeInHierarchy(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(table().txtGameName()->activeSelf(), kWaitMs); // the subscription answer
    QCOMPARE(table().currentRoom().roomId, room.roomId);
    QTRY_COMPARE_WITH_TIMEOUT(table().GetActivePlayerCount(), bots, kWaitMs);
    QCOMPARE(table().seatCount(), room.maxPlayers);
    QVERIFY(!table().HasJoinedRoom());
    int freeView = -1;
    for (int i = 0; i < table().seatCount(); ++i)
        if (table().Seats()[std::size_t(i)]->activeSelf() && freeView < 0)
            freeView = i;
    QVERIFY(freeView >= 0);

    // Taking the seat through the buy-in panel.
    const double balance = ui_->assetOfGame.SavedLoginData.chips;
    table().Seats()[std::size_t(freeView)]->click();
    BuyinPanel *buyin = table().BuyInAmountPanel();
    QVERIFY(buyin->activeInHierarchy());
    const double amount = buyin->selectedBuyinAmount();
    QCOMPARE(amount, room.minBuyIn);
    buyin->btnSelectBuyin()->click();
    QTRY_VERIFY_WITH_TIMEOUT(table().HasJoinedRoom(), kWaitMs);
    QCOMPARE(ui_->assetOfGame.SavedLoginData.chips, balance - amount);
    QTRY_COMPARE_WITH_TIMEOUT(table().GetActivePlayerCount(), bots + 1, kWaitMs);
    PokerPlayer *own = table().GetOwnPlayer();
    QVERIFY(own);
    QCOMPARE(table().GetPlayerIndexByPlayerId(kDemoId), 0); // the own seat at the bottom
    QCOMPARE(own->BuyInAmount(), amount);
    for (ui::Button *seatButton : table().Seats())
        QVERIFY(!seatButton->activeSelf());
    QVERIFY(!ui_->messagePanel()->activeInHierarchy());

    // Leaving: asked, confirmed, back in the lobby with the balance restored.
    table().btnLobby()->click();
    QVERIFY(ui_->messagePanel()->activeInHierarchy());
    ui_->messagePanel()->btnAffirmativeAction()->click();
    QTRY_VERIFY_WITH_TIMEOUT(lobby().activeInHierarchy(), kWaitMs);
    QVERIFY(!table().activeInHierarchy());
    QTRY_COMPARE_WITH_TIMEOUT(ui_->assetOfGame.SavedLoginData.chips, balance, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(lobby().txtChips()->text(), MyExtension::ConvertToCommaSeparatedValue(balance), kWaitMs);
    const QJsonObject after = live_->server.control("GET", QStringLiteral("/tables/") + room.roomId);
    QCOMPARE(after.value(QStringLiteral("seated")).toInt(), bots);
}

QTEST_GUILESS_MAIN(TestTableE2E)
#include "tst_table_e2e.moc"
