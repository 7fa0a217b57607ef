#include <QJsonArray>
#include <QTest>

#include <map>
#include <memory>

#include "BetPanel.h"
#include "ChatLine.h"
#include "FullGameHistoryPanel.h"
#include "GameHandHistoryPanel.h"
#include "GamePanel.h"
#include "LiveShell.h"
#include "LobbyPanel.h"
#include "PokerCard.h"
#include "PokerPlayer.h"
#include "ServerFixture.h"
#include "TableChat.h"
#include "TableData.h"
#include "UIManager.h"
#include "net/SocketGamemanager.h"
#include "shell/vocab/Constants.h"
#include "timing/RealScheduler.h"

namespace {
constexpr int kWaitMs = 15000;
constexpr int kHands = 10;

QStringList chatTexts(GamePanel &table)
{
    QStringList out;
    for (ui::Node *child : table.ChatParent()->childNodes())
        if (auto *line = qobject_cast<ChatLine *>(child))
            out << line->text();
    return out;
}

QStringList strings(const QJsonValue &value)
{
    QStringList out;
    for (const QJsonValue &v : value.toArray())
        out << v.toString();
    return out;
}

QStringList strings(const std::vector<QString> &list)
{
    return QStringList(list.begin(), list.end());
}
} // namespace

// Two clients at one cash table against the development server: they chat
// both ways; heads-up, whoever acts first folds, so every hand is won without
// a showdown; the first winner shows the cards and the other client sees them
// on that seat; after ten hands the demo player opens the hand history and a
// hand, whose actions and board are what the server dealt, and no answer
// holds a hole card of the other player that was not shown.
class TestChatHistoryE2E : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void chatShowCardsAndHistory();

private:
    GamePanel &tableOf(LiveShell &s) { return *s.ui->GameScreeen; }
    bool openRoom(LiveShell &s, const QString &roomId);

    std::unique_ptr<LiveSession> live_;
    std::unique_ptr<LiveShell> other_;
};

void TestChatHistoryE2E::init()
{
    const QString why = ServerFixture::unavailableReason();
    if (!why.isEmpty())
        QSKIP(qPrintable(why));
    live_ = std::make_unique<LiveSession>();
    const QString error = live_->start({QStringLiteral("--seed"), QStringLiteral("5"), QStringLiteral("--hand-pace"),
                                        QStringLiteral("0.15")},
                                       kWaitMs);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    Constants::Poker::ClearTableContext();
}

void TestChatHistoryE2E::cleanup()
{
    other_.reset();
    live_.reset();
}

bool TestChatHistoryE2E::openRoom(LiveShell &s, const QString &roomId)
{
    if (!s.openCashLobby(kWaitMs))
        return false;
    for (TableData *row : s.ui->LobbyScreeen->TableDataObjectList()->rows())
        if (row->data().roomId == roomId) {
            s.ui->LobbyScreeen->JoinTable(row);
            GamePanel &table = tableOf(s);
            return QTest::qWaitFor([&table] { return table.activeInHierarchy() && table.txtGameName()->activeSelf(); },
                                   kWaitMs);
        }
    return false;
}

void TestChatHistoryE2E::chatShowCardsAndHistory()
{
    LiveShell &a = *live_->shell;
    other_ = std::make_unique<LiveShell>(live_->clock.get(), live_->server.port());
    LiveShell &b = *other_;
    QVERIFY(QTest::qWaitFor([&b] { return b.ui->lobby->root()->isConnected(); }, kWaitMs));
    const QString aId = a.loginAsDemo(kWaitMs);
    QVERIFY(!aId.isEmpty());
    const QString bId = b.loginAs(QStringLiteral("cashdemo"), QStringLiteral("cash123"), kWaitMs);
    QVERIFY(!bId.isEmpty());

    // An empty public room both can afford: the two of them alone.
    QString roomId;
    const QJsonObject tables = live_->server.control("GET", QStringLiteral("/tables"));
    for (const QJsonValue &t : tables.value(QStringLiteral("tables")).toArray()) {
        const QJsonObject room = t.toObject();
        if (room.value(QStringLiteral("seated")).toInt() == 0 && room.value(QStringLiteral("minBuyIn")).toDouble() <= 1000 &&
            room.value(QStringLiteral("maxPlayers")).toInt() >= 2) {
            roomId = room.value(QStringLiteral("roomId")).toString();
            break;
        }
    }
    QVERIFY2(!roomId.isEmpty(), "no empty room");
    QVERIFY(openRoom(a, roomId));
    QVERIFY(live_->sitWithBuyIn(0, kWaitMs));
    QVERIFY(openRoom(b, roomId));
    GamePanel &ta = tableOf(a);
    GamePanel &tb = tableOf(b);
    {
        ui::Button *free = nullptr;
        QVERIFY(QTest::qWaitFor(
            [&] {
                for (ui::Button *s : tb.Seats())
                    if (s->activeSelf())
                        free = s;
                return free != nullptr;
            },
            kWaitMs));
        free->click();
        tb.BuyInAmountPanel()->btnSelectBuyin()->click();
        QVERIFY(QTest::qWaitFor([&tb] { return tb.HasJoinedRoom(); }, kWaitMs));
    }

    // Chat both ways: the line arrives with the sender's name, the entry empties.
    QVERIFY(ta.btnChat()->interactable());
    ta.btnChat()->click();
    QVERIFY(ta.chatPanel()->activeSelf());
    ta.inputfieldChat()->setText(QStringLiteral("good luck <b>all</b>"));
    ta.chat()->OnChatButtonEnding();
    QTRY_COMPARE_WITH_TIMEOUT(chatTexts(tb), QStringList{QStringLiteral("demo : good luck <b>all</b>")}, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(ta.inputfieldChat()->text(), QString(), kWaitMs);
    QVERIFY(tb.chatPanel()->activeSelf()); // opened by the line, seated
    tb.inputfieldChat()->setText(QStringLiteral("thanks"));
    tb.chat()->OnChatButtonEnding();
    QTRY_COMPARE_WITH_TIMEOUT(chatTexts(ta).size(), 2, kWaitMs);
    QCOMPARE(chatTexts(ta).last(), QStringLiteral("cashdemo : thanks"));

    // Hands: whoever acts first folds. The first winner shows the cards.
    bool shown = false;
    QString shownBy;
    QStringList seenCards;
    const auto finishedHands = [&] {
        const QJsonObject view = live_->server.control("GET", QStringLiteral("/tables/") + roomId);
        return view.value(QStringLiteral("handEnds")).toArray();
    };
    QElapsedTimer waited;
    waited.start();
    while (finishedHands().size() < kHands + 1) {
        QVERIFY2(waited.elapsed() < 120000, "ten hands took too long");
        for (GamePanel *t : {&ta, &tb}) {
            BetPanel *bet = t->Bet();
            if (bet->activeInHierarchy() && bet->btnFold()->activeInHierarchy() && bet->btnFold()->interactable())
                bet->btnFold()->click();
        }
        if (!shown) {
            // The folder and the winner are both offered; the other client shows.
            if (shownBy.isEmpty() && tb.btnShowCards()->activeInHierarchy() && tb.btnShowCards()->interactable()) {
                tb.btnShowCards()->click();
                shownBy = bId;
            }
            if (!shownBy.isEmpty()) {
                if (PokerPlayer *seat = ta.GetPlayerById(shownBy); seat && seat->ShowCard1()->activeSelf()) {
                    seenCards = {seat->ShowCard1()->currentCard(), seat->ShowCard2()->currentCard()};
                    shown = true;
                }
            }
        }
        QTest::qWait(20);
    }
    QVERIFY2(shown, "the shown cards never appeared on the other client's seat");

    // The demo player's history: the hands newest first, each one's own cards.
    const QJsonArray ends = finishedHands();
    MyExtension::Open(a.ui->gameHandHistoryPanel());
    GameHandHistoryPanel &list = *a.ui->gameHandHistoryPanel();
    QTRY_VERIFY_WITH_TIMEOUT(list.historyObjectList()->count() >= kHands, kWaitMs);
    QStringList listed;
    for (HistoryRowObject *row : list.historyObjectList()->rows())
        listed << row->history().gameId;
    QStringList ended;
    for (const QJsonValue &e : ends)
        ended.prepend(e.toObject().value(QStringLiteral("gameId")).toString());
    // Every listed hand is one the server finished, newest first.
    int last = -1;
    for (const QString &id : listed) {
        const int at = int(ended.indexOf(id));
        if (at < 0)
            continue; // finished after the control view was read
        QVERIFY2(at > last, "the list is not newest first");
        last = at;
    }

    bool sawShownHand = false;
    for (HistoryRowObject *row : list.historyObjectList()->rows()) {
        const QString gameId = row->history().gameId;
        const QJsonObject raw = live_->server.control("POST", QStringLiteral("/hands/detail"),
                                                      QJsonObject{{QStringLiteral("gameId"), gameId}});
        QVERIFY2(raw.contains(QStringLiteral("players")), qPrintable(gameId));
        std::map<QString, QStringList> dealt;
        for (const QJsonValue &p : raw.value(QStringLiteral("players")).toArray())
            dealt[p.toObject().value(QStringLiteral("id")).toString()] = strings(p.toObject().value(QStringLiteral("holeCards")));
        const QStringList shownIds = strings(raw.value(QStringLiteral("shown")));
        QCOMPARE(strings(row->history().handCards), dealt[aId]);

        // The detail, through the row as the player taps it.
        row->OpenFullGameHistory();
        FullGameHistoryPanel &detail = *list.fullGameHistoryPanel();
        QTRY_VERIFY_WITH_TIMEOUT(detail.activeInHierarchy() && detail.fullHistory().gameId == gameId, kWaitMs);
        const auto &h = detail.fullHistory();
        for (const auto &player : h.players) {
            if (player.id == aId)
                QCOMPARE(strings(player.cards), dealt[aId]);
            else if (shownIds.contains(player.id)) {
                QCOMPARE(strings(player.cards), dealt[player.id]);
                if (player.id == bId) {
                    sawShownHand = true;
                    QCOMPARE(strings(player.cards), seenCards);
                }
            } else
                QVERIFY2(player.cards.empty(), "a hidden hole card in the history");
        }
        // The actions and the board are what the server dealt.
        const QJsonArray events = raw.value(QStringLiteral("handsEvents")).toArray();
        QCOMPARE(int(h.handsEvents.size()), int(events.size()));
        for (int i = 0; i < events.size(); ++i) {
            const QJsonObject e = events[i].toObject();
            QCOMPARE(h.handsEvents[std::size_t(i)].gameRound, e.value(QStringLiteral("gameRound")).toString());
            QCOMPARE(h.handsEvents[std::size_t(i)].playerAction, e.value(QStringLiteral("playerAction")).toString());
            QCOMPARE(h.handsEvents[std::size_t(i)].betAmount, e.value(QStringLiteral("betAmount")).toDouble());
            QCOMPARE(h.handsEvents[std::size_t(i)].id, e.value(QStringLiteral("id")).toString());
        }
        const QJsonObject board = raw.value(QStringLiteral("tableCards")).toObject();
        QCOMPARE(strings(h.tableCards.Flop), strings(board.value(QStringLiteral("Flop"))));
        QCOMPARE(strings(h.tableCards.Turn), strings(board.value(QStringLiteral("Turn"))));
        QCOMPARE(strings(h.tableCards.River), strings(board.value(QStringLiteral("River"))));
        // Folded before the flop: the pre-flop section only.
        QVERIFY(detail.transPreFlop()->activeSelf());
        QCOMPARE(detail.transFlop()->activeSelf(), !h.tableCards.Flop.empty());
        detail.ClosePanel();
    }
    // The other player's cards are in the demo player's history where they were shown.
    QVERIFY2(sawShownHand, "the hand the other player showed is not in the list with its cards");
}

QTEST_GUILESS_MAIN(TestChatHistoryE2E)
#include "tst_chat_history_e2e.moc"
