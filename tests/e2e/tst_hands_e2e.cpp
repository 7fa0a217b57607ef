#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "BetPanel.h"
#include "BuyinPanel.h"
#include "FakeRouter.h"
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
#include "net/SioConnection.h"
#include "net/SocketGamemanager.h"
#include "shell/format/MyExtension.h"
#include "shell/persistence/LoginSaved.h"
#include "shell/vocab/Constants.h"
#include "timing/RealScheduler.h"

namespace {
constexpr int kWaitMs = 15000;
const QString kDemoId = QStringLiteral("000000000000000000000001");

bool sameChips(double a, double b)
{
    return std::abs(a - b) < 0.005;
}

const net::Json &lastOf(const net::Json &args)
{
    static const net::Json none;
    return args.is_array() && !args.empty() ? args.back() : none;
}

// Another person at the table on a connection of its own, without a screen:
// it registers, logs in, takes a seat and goes all-in at every turn.
class AllInPlayer {
public:
    AllInPlayer(int port, const QString &username)
    {
        net::ConnectionRequest request;
        request.url = QStringLiteral("http://127.0.0.1:%1/socket.io/").arg(port).toStdString();
        link_ = factory_.connect(request);
        router_ = std::make_unique<fakes::FakeRouter>(*link_);
        gm_ = std::make_unique<net::SocketGamemanager>(*router_, login_, net::SocketGamemanager::Environment{});
        bool done = false;
        gm_->RegisterPlayer(username, username, QStringLiteral("secret12"), username + QStringLiteral("@example.com"),
                            QStringLiteral("5550100123"), [&done](const net::Json &) { done = true; });
        QTRY_VERIFY_WITH_TIMEOUT(done, kWaitMs);
        done = false;
        gm_->Login(username, QStringLiteral("secret12"), true, [this, &done](const net::Json &args) {
            done = true;
            const net::Json &last = lastOf(args);
            if (last.value("status", "") == "success" && last.contains("result"))
                login_.PlayerId = QString::fromStdString(last["result"].value("playerId", ""));
        });
        QTRY_VERIFY_WITH_TIMEOUT(done, kWaitMs);
    }

    QString playerId() const { return login_.PlayerId; }

    bool join(const RoomsListing::Room &room, double chips, int seat)
    {
        router_->setCashNamespace("/" + room.namespaceString.toStdString());
        net::SocketLink *table = router_->CashSocket();
        table->on("OnTurnTimer", [this](const net::Json &args) { onTurn(lastOf(args)); });
        bool done = false;
        bool joined = false;
        gm_->SubscribeRoom([&done](const net::Json &) { done = true; });
        if (!QTest::qWaitFor([&done] { return done; }, kWaitMs))
            return false;
        done = false;
        gm_->JoinRoom(room.roomId, chips, seat, [&](const net::Json &args) {
            done = true;
            joined = lastOf(args).value("status", "") == "success";
        });
        return QTest::qWaitFor([&done] { return done; }, kWaitMs) && joined;
    }

private:
    // All-in at the first tick of every own turn (calling when all-in is
    // not offered, which for a short stack is the same).
    void onTurn(const net::Json &tick)
    {
        if (QString::fromStdString(tick.value("playerId", "")) != login_.PlayerId ||
            tick.value("timer", 0.0) < tick.value("maxTimer", 0.0))
            return;
        const net::Json buttons = tick.value("buttonAction", net::Json::object());
        if (buttons.value("allIn", false))
            gm_->SendPlayerAction(login_.PlayerId, buttons.value("allInAmount", 0.0), PokerPlayerAction::Allin, false,
                                  [](const net::Json &) {});
        else if (buttons.value("call", false))
            gm_->SendPlayerAction(login_.PlayerId, buttons.value("callAmount", 0.0), PokerPlayerAction::Call, false,
                                  [](const net::Json &) {});
        else
            gm_->SendPlayerAction(login_.PlayerId, 0, PokerPlayerAction::Check, false, [](const net::Json &) {});
    }

    net::SioConnectionFactory factory_;
    std::unique_ptr<net::ConnectionLink> link_;
    std::unique_ptr<fakes::FakeRouter> router_;
    LoginSaved login_;
    std::unique_ptr<net::SocketGamemanager> gm_;
};
} // namespace

// Hands played on the real Socket.IO client against the development server's
// dealer: the demo player sits with bots and plays ten complete hands from
// the action bar, and the stacks the client shows at every reset are the
// server's; then a scripted hand with three all-ins pays its two side pots to
// the right seats.
class TestHandsE2E : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void tenHandsWithBots();
    void allInWithTwoSidePots();

private:
    void loginAndOpenLobby();
    void openRoom(const RoomsListing::Room &room);
    void sitWithBuyIn(double amount);
    void actFromTheActionBar(bool allIn);
    RoomsListing::Room roomWhere(const std::function<bool(const QJsonObject &)> &wanted);
    QJsonObject tableState(const QString &roomId) { return live_->server.control("GET", QStringLiteral("/tables/") + roomId); }
    LobbyPanel &lobby() { return *ui_->LobbyScreeen; }
    GamePanel &table() { return *ui_->GameScreeen; }

    std::unique_ptr<LiveSession> live_;
    UIManager *ui_ = nullptr;
};

void TestHandsE2E::init()
{
    const QString why = ServerFixture::unavailableReason();
    if (!why.isEmpty())
        QSKIP(qPrintable(why));
    live_ = std::make_unique<LiveSession>();
    const QString error = live_->start({QStringLiteral("--seed"), QStringLiteral("11"), QStringLiteral("--hand-pace"),
                                        QStringLiteral("0.3")},
                                       kWaitMs);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    ui_ = live_->ui();
    Constants::Poker::ClearTableContext();
    loginAndOpenLobby();
}

void TestHandsE2E::cleanup()
{
    ui_ = nullptr;
    live_.reset();
}

void TestHandsE2E::loginAndOpenLobby()
{
    QCOMPARE(live_->shell->loginAsDemo(kWaitMs), kDemoId);
    QVERIFY(live_->shell->openCashLobby(kWaitMs));
}

RoomsListing::Room TestHandsE2E::roomWhere(const std::function<bool(const QJsonObject &)> &wanted)
{
    TableData *row = live_->roomRow(wanted);
    return row ? row->data() : RoomsListing::Room{};
}

void TestHandsE2E::openRoom(const RoomsListing::Room &room)
{
    TableData *row = live_->roomRow([&room](const QJsonObject &t) {
        return t.value(QStringLiteral("roomId")).toString() == room.roomId;
    });
    QVERIFY(row);
    QVERIFY(live_->openRoom(row, kWaitMs));
}

void TestHandsE2E::sitWithBuyIn(double amount)
{
    QVERIFY(live_->sitWithBuyIn(amount, kWaitMs));
    QCOMPARE(table().GetPlayerIndexByPlayerId(kDemoId), 0);
}

// Acts once when the action bar is open: all-in when asked, otherwise check,
// call or fold, whichever the server offers first.
void TestHandsE2E::actFromTheActionBar(bool allIn)
{
    BetPanel *bar = table().Bet();
    if (!bar->activeInHierarchy())
        return;
    if (allIn)
        ClickFirstOffered({bar->AllInButton(), bar->btnCall()});
    else
        ClickFirstOffered({bar->btnCheck(), bar->btnCall(), bar->btnFold()});
}

void TestHandsE2E::tenHandsWithBots()
{
    const RoomsListing::Room room = roomWhere([](const QJsonObject &t) {
        return t.value(QStringLiteral("seated")).toInt() >= 2 &&
               t.value(QStringLiteral("seated")).toInt() < t.value(QStringLiteral("maxPlayers")).toInt() &&
               t.value(QStringLiteral("maxBuyIn")).toDouble() <= 5000;
    });
    QVERIFY2(!room.roomId.isEmpty(), "no public room with bots and a free seat");
    openRoom(room);
    sitWithBuyIn(room.maxBuyIn);

    // At every reset: the hand's id and every stack the client shows.
    std::vector<std::pair<QString, std::map<QString, double>>> resets;
    std::map<QString, double> shownAtGameFinished;
    QString handInPlay;
    net::SocketLink *socket = ui_->lobby->CashSocket();
    socket->on("GameStarted", [&](const net::Json &) { handInPlay = table().GameId(); });
    socket->on("ResetGame", [&](const net::Json &) {
        std::map<QString, double> stacks;
        for (PokerPlayer *seat : table().GamePlayers())
            if (seat->activeSelf() && !seat->PlayerId().isEmpty())
                stacks[seat->PlayerId()] = seat->BuyInAmount();
        resets.emplace_back(handInPlay.isEmpty() ? table().PreviousGameId() : handInPlay, stacks);
    });

    int acted = 0;
    const bool played = QTest::qWaitFor(
        [&] {
            if (table().Bet()->activeInHierarchy()) {
                ++acted;
                actFromTheActionBar(false);
            }
            return resets.size() >= 11; // the first may be a hand joined in the middle
        },
        240000);
    QVERIFY2(played, qPrintable(QStringLiteral("only %1 hands").arg(resets.size())));
    QVERIFY(acted > 0);

    const QJsonArray ends = tableState(room.roomId).value(QStringLiteral("handEnds")).toArray();
    int compared = 0;
    for (const auto &[gameId, stacks] : resets) {
        for (const QJsonValue &end : ends) {
            if (end.toObject().value(QStringLiteral("gameId")).toString() != gameId)
                continue;
            const QJsonObject server = end.toObject().value(QStringLiteral("stacks")).toObject();
            for (auto it = server.begin(); it != server.end(); ++it) {
                const auto shown = stacks.find(it.key());
                QVERIFY2(shown != stacks.end(), qPrintable(QStringLiteral("%1 has no seat in hand %2").arg(it.key(), gameId)));
                QVERIFY2(sameChips(shown->second, it.value().toDouble()),
                         qPrintable(QStringLiteral("hand %1, %2: client %3, server %4")
                                        .arg(gameId, it.key())
                                        .arg(shown->second)
                                        .arg(it.value().toDouble())));
            }
            ++compared;
        }
    }
    QVERIFY2(compared >= 10, qPrintable(QStringLiteral("%1 hands compared").arg(compared)));
}

void TestHandsE2E::allInWithTwoSidePots()
{
    // A room without bots: the demo player and three scripted players, with
    // four different stacks, all in before the flop.
    const RoomsListing::Room room = roomWhere([](const QJsonObject &t) {
        return t.value(QStringLiteral("seated")).toInt() == 0 && t.value(QStringLiteral("maxPlayers")).toInt() >= 4 &&
               t.value(QStringLiteral("maxBuyIn")).toDouble() >= 4 * t.value(QStringLiteral("minBuyIn")).toDouble();
    });
    QVERIFY2(!room.roomId.isEmpty(), "no empty room");
    const double unit = room.minBuyIn;
    openRoom(room);
    AllInPlayer bob(live_->server.port(), QStringLiteral("bob"));
    AllInPlayer cid(live_->server.port(), QStringLiteral("cid"));
    AllInPlayer dee(live_->server.port(), QStringLiteral("dee"));
    QVERIFY(!bob.playerId().isEmpty() && !cid.playerId().isEmpty() && !dee.playerId().isEmpty());
    // Demo: a straight flush; bob: four kings; cid: sevens full of kings; dee: kings only.
    const QJsonObject hand{
        {"hole", QJsonObject{{kDemoId, QJsonArray{"9H", "8H"}},
                             {bob.playerId(), QJsonArray{"KS", "KC"}},
                             {cid.playerId(), QJsonArray{"7C", "7D"}},
                             {dee.playerId(), QJsonArray{"2D", "3C"}}}},
        {"board", QJsonArray{"7H", "6H", "5H", "KD", "KH"}}};
    QCOMPARE(live_->server.control("POST", QStringLiteral("/tables/seed-hands"),
                             {{"roomId", room.roomId}, {"presetCards", QJsonArray{hand}}})
                 .value(QStringLiteral("ok"))
                 .toBool(),
             true);
    sitWithBuyIn(unit);
    std::vector<int> free;
    const QJsonArray seats = tableState(room.roomId).value(QStringLiteral("seats")).toArray();
    for (int i = 0; i < seats.size(); ++i)
        if (seats[i].isNull())
            free.push_back(i);
    QVERIFY(free.size() >= 3);
    // They join at once, within the dealer's pause before the first hand.
    QVERIFY(bob.join(room, 2 * unit, free[0]));
    QVERIFY(cid.join(room, 3 * unit, free[1]));
    QVERIFY(dee.join(room, 4 * unit, free[2]));

    std::map<QString, double> atReset;
    ui_->lobby->CashSocket()->on("ResetGame", [&](const net::Json &) {
        if (!atReset.empty())
            return;
        for (PokerPlayer *seat : table().GamePlayers())
            if (seat->activeSelf())
                atReset[seat->PlayerId()] = seat->BuyInAmount();
    });
    QVERIFY(QTest::qWaitFor(
        [&] {
            actFromTheActionBar(true);
            return !atReset.empty();
        },
        120000));
    // The main pot (4 x unit) to demo, the first side pot (3 x unit) to bob,
    // the second (2 x unit) to cid, and dee's uncalled unit back to dee.
    const std::pair<QString, double> expected[] = {
        {kDemoId, 4 * unit}, {bob.playerId(), 3 * unit}, {cid.playerId(), 2 * unit}, {dee.playerId(), unit}};
    for (const auto &[id, chips] : expected)
        QVERIFY2(sameChips(atReset[id], chips),
                 qPrintable(QStringLiteral("%1: %2, expected %3").arg(id).arg(atReset[id]).arg(chips)));
}

QTEST_GUILESS_MAIN(TestHandsE2E)
#include "tst_hands_e2e.moc"
