// One hand at the table screen, driven by the fake server on virtual time:
// the start of the hand, the blinds, the dealing flights, the own and other
// players' cards, the community cards street by street, the delayed pot
// display, side-pot badges and the table total, the winners' flights, the
// reset between hands, and events that must change nothing.

#include <QLineF>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <set>
#include <stdexcept>

#include "BetPanel.h"
#include "BigcardPanel.h"
#include "PokerPlayerBetValue.h"
#include "PreBetButtonsPanel.h"
#include "TableFixture.h"
#include "UtilityMessagePanel.h"
#include "WinnerPlayer.h"
#include "shell/persistence/PreferenceStore.h"
#include "shell/vocab/ToEnum.h"
#include "table/cards/WorldRotation.h"
#include "table/seat/WorldPosition.h"
#include "ui/NodeDump.h"

namespace {

net::Json parse(const QByteArray &text)
{
    return net::Json::parse(text.toStdString());
}

// Every temporary object that ever appeared under the screen's container for
// temporary cards and chips, by name, and the most that were there at once.
struct FlightLog {
    // Create the log before the event under test: children already in the container would count as
    // new arrivals at the first change, since nothing has been seen yet.
    explicit FlightLog(GamePanel &table) : container(table.cardsParentForInstantiatedCards())
    {
        QObject::connect(container, &ui::Node::childNodesChanged, container, [this] { look(); });
    }
    void look()
    {
        // Every arrival counts: a landed card leaves the table and may come
        // back for a later flight.
        int labels = 0;
        // Newness is judged against the previous look, not against the whole history. A card that
        // leaves is dropped from the set by the look its leaving triggers, so when the same object
        // returns its name is added a second time.
        std::set<ui::Node *> now;
        for (ui::Node *child : container->childNodes()) {
            now.insert(child);
            if (!seen.count(child))
                names.append(child->name());
            labels += child->name() == GamePanel::WinnerLabelName ? 1 : 0;
        }
        seen = std::move(now);
        // The peak has to be kept while things happen, because labels are gone again by the time a
        // test checks.
        mostLabels = std::max(mostLabels, labels);
    }
    // Counts arrivals since the log was made, so it does not fall when something leaves; present()
    // counts what is under the container now.
    int made(const QString &name) const { return int(names.count(name)); }
    int present(const QString &name) const
    {
        int n = 0;
        for (ui::Node *child : container->childNodes())
            n += child->name() == name ? 1 : 0;
        return n;
    }

    ui::Node *container;
    std::set<ui::Node *> seen; // on the table at the last look
    // In order of arrival, with one entry per arrival, so a reused object appears several times.
    QStringList names;
    int mostLabels = 0;
};


// Every flight of a dealt hole card, frame by frame: the card's place and
// angles on the table at each frame it was under the container, in the order
// the flights began. A card that lands leaves the container, and may come
// back for a later flight: that is a new flight.
struct DealtCardPaths {
    struct Path {
        // Not owned. The same card may stand in several paths, but in one that has not ended at
        // most.
        PokerCard *card = nullptr;
        QList<QPointF> places;
        QList<QVector3D> angles;
        bool ended = false;
    };
    // Unlike FlightLog this one listens to no signal, so look() has to be called after each frame.
    // A skipped frame would show up as a step of double length, and a card that left and came back
    // between two looks would pass for one long flight.
    explicit DealtCardPaths(GamePanel &table) : container(table.cardsParentForInstantiatedCards()) {}
    // Looks once (after a frame): cards still there add a point, new ones a
    // flight, and flights whose card left end. Returns the flights that ended.
    QList<int> look()
    {
        // Ended flights are closed first, so that a card found under the container afterwards is
        // matched with an open flight or starts a new one. The returned numbers are indexes into
        // paths, which follow the order the flights began.
        QList<int> ended;
        for (int i = 0; i < paths.size(); ++i) {
            Path &path = paths[i];
            if (!path.ended && path.card->parentNode() != container) {
                path.ended = true;
                ended.append(i);
            }
        }
        for (ui::Node *child : container->childNodes()) {
            auto *card = qobject_cast<PokerCard *>(child);
            if (!card || card->name() != GamePanel::DealtCardName)
                continue;
            // The search skips ended paths; otherwise a reused card would add its new points to
            // its old flight.
            auto flying = std::find_if(paths.begin(), paths.end(),
                                       [card](const Path &p) { return !p.ended && p.card == card; });
            if (flying == paths.end()) {
                paths.append({card, {}, {}, false});
                flying = paths.end() - 1;
            }
            // One place and one pair of angles are added per look, so both lists stay the same
            // length and index k means the same frame in each.
            flying->places.append(seat::WorldPosition(card));
            flying->angles.append(cards::WorldRotation(card));
        }
        return ended;
    }
    ui::Node *container;
    QList<Path> paths;
};
} // namespace

// Drives the table with server events and checks what it shows. The usual course is to seat the
// players, push an event, advance the virtual clock and compare. No real time passes, so the waits
// in the tests are exact and say when something must have happened, or must not have happened yet.
class TestGameHand : public QObject {
    Q_OBJECT

    // A table where "p1" (the player) sits at seat 0, "p2" at seat 3 and
    // "p3" at seat 5; `away` marks p3 as away. The board starts empty.
    static void seatPlayers(TableFixture &f, const std::string &gameType = "texas", bool away = false)
    {
        // Set before openTable(), which hands the record to the screen; a game type written later
        // would not be part of that call.
        f.roomRecord.pokerGameType = QString::fromStdString(gameType);
        f.openTable();
        // The stock history carries a board of three cards. It is emptied here because the street
        // tests count flights into free slots.
        net::Json history = TableFixture::history();
        history["gameHistory"]["cards"] = net::Json::array();
        QVERIFY(f.answerSubscription(history));
        net::Json p3 = TableFixture::player("p3", 5);
        // This key is what marks a player as away; the status stays "Playing", so a test for p3
        // depends on this flag alone.
        p3["idealPlayer"] = away;
        f.pushPlayers(net::Json::array({TableFixture::player("p1", 0), TableFixture::player("p2", 3), p3}), "p2");
        // Sound is switched on for the tests that count sounds, and what was played while seating
        // is thrown away so that plays() starts from zero.
        f.preferences.setInt(PreferenceKeys::Sound, 1);
        f.audio.played.clear();
    }

    // Sends one event on the room's namespace, with the payload as the sole argument. Handlers run
    // during the call, but timed effects wait for the clock.
    static void push(TableFixture &f, const char *event, const net::Json &payload)
    {
        f.server().push(TableFixture::Nsp, event, net::Json::array({payload}));
    }

    // Aborts the whole run when the id has no seat, so callers can use the reference without a
    // check. Use it for players seated by the test, not to ask whether somebody is there.
    static PokerPlayer &seatOf(TableFixture &f, const char *id)
    {
        PokerPlayer *seat = f.table().GetPlayerById(QString::fromLatin1(id));
        if (!seat)
            qFatal("no seat for %s", id);
        return *seat;
    }

    // Gives each listed id the same two cards, AH and KH, whatever the game type. An id may be
    // repeated or have no seat; nothing is checked here, which lets tests send odd lists.
    static net::Json dealt(const std::vector<std::string> &ids)
    {
        net::Json list = net::Json::array();
        for (const std::string &id : ids)
            list.push_back({{"roomId", ""}, {"playerId", id}, {"cards", {"AH", "KH"}}});
        return {{"roomId", TableFixture::RoomId}, {"playersCards", list}};
    }

    // Counts the times a sound was played since seatPlayers() cleared the list.
    static int plays(TableFixture &f, const char *sound)
    {
        return int(f.audio.played.count(QString::fromLatin1(sound)));
    }

private slots:
    // Qt Test runs this before each test function and each data row. The table context is static
    // and outlives a fixture, so without the clearing one row could start with the room or hand
    // number of the row before.
    void init() { Constants::Poker::ClearTableContext(); }

    // --- the start of a hand -------------------------------------------------------------

    void gameStartedSetsTheHandAndItsNumber_data()
    {
        // Where a row leaves a key out, the expected value is the one from the subscription: "g7"
        // for the hand and "41" for the previous number.
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QString>("gameId");
        QTest::addColumn<QString>("gameName");
        QTest::addColumn<QString>("previousNumber");
        QTest::newRow("every key") << QByteArray(R"({"roomId":"r1","gameId":"g8","gameNumber":"1042",
            "previousGameId":"g7","previousGameNumber":"1041"})") << "g8" << "1042" << "1041";
        QTest::newRow("no room key") << QByteArray(R"({"gameId":"g8","gameNumber":"1042"})") << "g8" << "1042"
                                     << "41";
        QTest::newRow("no gameId keeps the hand") << QByteArray(R"({"roomId":"r1","gameNumber":"1042"})") << "g7"
                                                  << "1042" << "41";
        // The number arrives as a JSON integer here and must give the same text as the string
        // form.
        QTest::newRow("a number as number") << QByteArray(R"({"gameNumber":1042})") << "g7" << "1042" << "41";
    }

    void gameStartedSetsTheHandAndItsNumber()
    {
        QFETCH(QByteArray, payload);
        QFETCH(QString, gameId);
        QFETCH(QString, gameName);
        QFETCH(QString, previousNumber);
        TableFixture f;
        seatPlayers(f);
        // Both values are set to something a new hand must undo. Without this the checks for
        // Preflop and for the closed bet panel could pass even if the event did nothing.
        f.table().setCurrentRound(PokerGameRound::River);
        f.table().setShowBetPanelOption(true);
        push(f, "GameStarted", parse(payload));
        GamePanel &t = f.table();
        QCOMPARE(t.GameId(), gameId);
        // The number is checked in the shared constants as well as on the label, since the event
        // updates both.
        QCOMPARE(Constants::Poker::GameNumber, gameName);
        QVERIFY(t.txtGameName()->activeSelf());
        QCOMPARE(t.txtGameName()->text(), gameName);
        QCOMPARE(t.txtPreviousGameNumber()->text(), previousNumber);
        QCOMPARE(t.CurrentRound(), PokerGameRound::Preflop);
        QVERIFY(!t.ShowBetPanelOption());
    }

    void gameBootPostsTheBlinds()
    {
        TableFixture f;
        seatPlayers(f);
        // Posts 10 from p3 and 20 from p1. The stacks sent are those after the blinds, 490 and
        // 480, and are taken as they come: the table does not subtract the blind again.
        push(f, "OnGameBoot", {{"smallBlindPlayerId", "p3"}, {"smallBlindChips", 10}, {"smallBlindPlayerChips", 490},
                               {"bigBlindPlayerId", "p1"}, {"bigBlindChips", 20}, {"bigBlindPlayerChips", 480},
                               {"dealerPlayerId", "p2"}, {"roomId", "r1"}, {"totalTablePotAmount", 30}});
        QCOMPARE(seatOf(f, "p3").BetAmount(), 10.0);
        QCOMPARE(seatOf(f, "p3").BuyInAmount(), 490.0);
        QCOMPARE(seatOf(f, "p1").BetAmount(), 20.0);
        QCOMPARE(seatOf(f, "p1").txtChips()->text(), QStringLiteral("480.00"));
        // The dealer posts no blind in this payload, so the bet stays at the 0 p2 was seated with.
        QCOMPARE(seatOf(f, "p2").BetAmount(), 0.0);
        QVERIFY(seatOf(f, "p2").isDealer());
        QVERIFY(seatOf(f, "p2").Dealer()->activeSelf());
        QVERIFY(!seatOf(f, "p1").Dealer()->activeSelf());
        // Free seats match no player, not even the absent ones.
        for (PokerPlayer *seat : f.table().GamePlayers())
            if (seat->PlayerId().isEmpty())
                QVERIFY(!seat->isDealer());
        QCOMPARE(f.table().txtTotalTablePotAmount()->text(), QStringLiteral("Pot:30"));
        QVERIFY(f.table().txtTotalTablePotAmount()->parentNode()->activeSelf());
    }

    // --- dealing -----------------------------------------------------------------------

    void dealingFliesOneCardPerHoleCard_data()
    {
        QTest::addColumn<QString>("gameType");
        QTest::addColumn<int>("perPlayer");
        // How many of the own cards end face up, which can be fewer than the cards dealt.
        QTest::addColumn<int>("ownFaces");
        QTest::newRow("texas") << "texas" << 2 << 2;
        QTest::newRow("omaha") << "omaha" << 4 << 4;
        // With no game type four cards fly to each player, but just two of the own cards are
        // opened. That gives 8 flights, four active own cards and two of them showing a face.
        QTest::newRow("no game type") << "" << 4 << 2;
    }

    void dealingFliesOneCardPerHoleCard()
    {
        QFETCH(QString, gameType);
        QFETCH(int, perPlayer);
        QFETCH(int, ownFaces);
        TableFixture f;
        seatPlayers(f, gameType.toStdString(), /*away*/ true);
        // Made before the deal so that the first flight is counted too.
        FlightLog log(f.table());
        // p9 has no seat and p3 is away: neither is dealt to.
        push(f, "OnPlayersCardsDistribution", dealt({"p1", "p9", "p2", "p3"}));
        QCOMPARE(seatOf(f, "p2").status(), PlayerStatus::Playing);
        QCOMPARE(seatOf(f, "p2").cards(), QStringList({"AH", "KH"}));
        QCOMPARE(log.made(GamePanel::DealtCardName), 0); // not before the end of the frame

        // The first card leaves the dealer and lands on the own first slot.
        f.clock.advance(1.0 / 60);
        // The flights start one after another: a single frame after the deal there is one card in
        // the air, not four or eight.
        QCOMPARE(log.made(GamePanel::DealtCardName), 1);
        auto *first = qobject_cast<PokerCard *>(log.container->childNodes().front());
        QVERIFY(first);
        QCOMPARE(seat::WorldPosition(first), seat::WorldPosition(f.table().cardGeneratePosition()));
        QPointF landed;
        // Where it is when its flight ends: a landed card leaves the table
        // (and may fly again for a later card of the deal).
        const QMetaObject::Connection moved =
            connect(first, &ui::Node::positionChanged, this, [&] { landed = seat::WorldPosition(first); });
        // The card going off the table cuts the position handler, so the value kept is that of the
        // first landing. Otherwise a second flight of the same card would overwrite it with
        // another seat's slot.
        connect(first, &ui::Node::parentNodeChanged, this, [&, moved] {
            if (!first->parentNode())
                disconnect(moved);
        });
        // p1 is first in the list, so the first card of the deal goes to the first slot of that
        // seat.
        const QPointF target = seatOf(f, "p1").GetCard1Position();

        // Four codes are sent in every row. In the Texas row the last two have no dealt card to go
        // on, and the loop below checks that those slots stay hidden.
        push(f, "OnPlayerCards", {{"roomId", "r1"}, {"playerId", "p1"}, {"cards", {"AS", "KS", "QS", "JS"}}});
        // Time enough for the longest row, Omaha, where 8 cards fly.
        f.clock.advance(3);
        QCOMPARE(landed, target);
        // Two of the four ids in the list are dealt to, p1 and p2. Texas gives 2 x 2 = 4 flights
        // and Omaha 2 x 4 = 8, each with one sound.
        QCOMPARE(log.made(GamePanel::DealtCardName), 2 * perPlayer);
        QCOMPARE(plays(f, "Card_Dealt"), 2 * perPlayer);
        QCOMPARE(log.container->childCount(), 0);

        PokerPlayer &own = seatOf(f, "p1");
        const QStringList codes{"AS", "KS", "QS", "JS"};
        for (int i = 0; i < 4; ++i) {
            PokerCard *faceUp = own.faceUpCards()[std::size_t(i)];
            // Active and opened are checked apart: a slot can show a dealt card that has not been
            // given a face, as the third and fourth do without a game type.
            QCOMPARE(faceUp->activeSelf(), i < perPlayer);
            QCOMPARE(faceUp->isOpened(), i < ownFaces);
            if (i < ownFaces)
                QCOMPARE(faceUp->currentCard(), codes[i]);
            // The own seat uses its face-up cards, so its backs have to stay hidden or two cards
            // would lie on one slot.
            QVERIFY(!own.hiddenCards()[std::size_t(i)]->activeSelf());
        }
        PokerPlayer &other = seatOf(f, "p2");
        for (int i = 0; i < 4; ++i) {
            // Another player's hand is the reverse: backs shown and closed, face-up cards hidden,
            // although the deal event carried card codes for p2.
            QCOMPARE(other.hiddenCards()[std::size_t(i)]->activeSelf(), i < perPlayer);
            QVERIFY(!other.hiddenCards()[std::size_t(i)]->isOpened());
            QVERIFY(!other.faceUpCards()[std::size_t(i)]->activeSelf());
        }
        for (PokerCard *card : seatOf(f, "p3").hiddenCards())
            QVERIFY(!card->activeSelf());
    }

    // However a server repeats itself, a hand's cards are dealt once to each
    // seated player: a list naming players many times, or a second deal
    // before the first has landed, flies no more cards than one deal.
    void aRepeatedDealDealsOnce_data()
    {
        QTest::addColumn<int>("repeats"); // entries per player in one list
        QTest::addColumn<int>("deals");   // lists pushed in the same frame
        QTest::newRow("one deal") << 1 << 1;
        QTest::newRow("each player 500 times") << 500 << 1;
        QTest::newRow("50 deals at once") << 1 << 50;
    }

    void aRepeatedDealDealsOnce()
    {
        QFETCH(int, repeats);
        QFETCH(int, deals);
        TableFixture f;
        seatPlayers(f);
        FlightLog log(f.table());
        std::vector<std::string> order;
        // The list runs p1, p2, p1, p2 and so on. With 500 repeats it has 1000 entries for two
        // players.
        for (int i = 0; i < repeats; ++i)
            for (const char *id : {"p1", "p2"})
                order.push_back(id);
        // The clock stands still during this loop, so the deals arrive before any card has left
        // the dealer.
        for (int d = 0; d < deals; ++d)
            push(f, "OnPlayersCardsDistribution", dealt(order));
        f.clock.advance(5);
        // Two players with two Texas cards each make 4, whatever the number of entries or deals.
        QCOMPARE(log.made(GamePanel::DealtCardName), 2 * 2);
        QCOMPARE(log.container->childCount(), 0);
    }

    // Processing stops at an entry that fails: the entries before keep their
    // cards, and no card is dealt to anyone.
    void aDealThatFailsDealsNothing()
    {
        TableFixture f;
        seatPlayers(f);
        FlightLog log(f.table());
        PokerPlayer &p2 = seatOf(f, "p2");
        // Makes the second entry fail: the handler throws as soon as p2's seat is given cards. An
        // empty list is let through, so a mere clearing of the seat does not trigger it.
        connect(&p2, &PokerPlayer::cardsChanged, this, [&p2] {
            if (!p2.cards().isEmpty())
                throw std::runtime_error("the seat cannot take the cards");
        });
        // The order matters. p1 stands before the failing entry, p2 is the failing one and p3
        // comes after it, which gives one player for each outcome checked below.
        push(f, "OnPlayersCardsDistribution", dealt({"p1", "p2", "p3"}));
        QVERIFY(f.messageShown());
        QCOMPARE(f.message(), QStringLiteral("Something went wrong."));
        QCOMPARE(seatOf(f, "p1").status(), PlayerStatus::Playing);
        QCOMPARE(seatOf(f, "p1").cards(), QStringList({"AH", "KH"}));
        // p3 was never reached, so no cards were stored for that seat.
        QVERIFY(seatOf(f, "p3").cards().isEmpty());
        f.clock.advance(3);
        // p1 was processed without trouble and still gets no flight: dealing begins after the
        // whole list has gone through, so a failure halfway leaves no half-dealt table.
        QCOMPARE(log.made(GamePanel::DealtCardName), 0);
        for (PokerPlayer *seat : f.table().GamePlayers())
            for (PokerCard *card : seat->hiddenCards())
                QVERIFY(!card->activeSelf());
        QVERIFY(!seatOf(f, "p1").Card1()->activeSelf());
    }

    // Each dealt card flies the straight way from the dealer to its seat's
    // slot, frame by frame: its place and angles move by the same share of
    // the way every frame (CardFlightSpeed x 1/60 s), it ends exactly on the
    // slot, and the seat's card shows on the frame the flying one leaves.
    // Cards already in the air when a second deal comes keep flying and land.
    void dealtCardsFlyTheirWayFrameByFrame_data()
    {
        QTest::addColumn<QString>("gameType");
        QTest::addColumn<bool>("portrait");
        QTest::addColumn<int>("secondDealAt"); // frames after the first deal, 0: none
        QTest::newRow("texas, landscape") << "texas" << false << 0;
        QTest::newRow("omaha, portrait") << "omaha" << true << 0;
        QTest::newRow("a second deal with cards in the air") << "texas" << false << 10;
    }

    void dealtCardsFlyTheirWayFrameByFrame()
    {
        QFETCH(QString, gameType);
        QFETCH(bool, portrait);
        QFETCH(int, secondDealAt);
        TableFixture f;
        seatPlayers(f, gameType.toStdString(), /*away*/ true);
        GamePanel &t = f.table();
        // The layout is changed before the deal, so the dealer's place and the slots read later
        // belong to the same layout as the flights.
        t.setPortraitLayout(portrait);
        // Asked from the table, not written out, so that the list below follows the game type: 2
        // for Texas, 4 for Omaha.
        const int perPlayer = t.DealtCardCount();
        // Slot by slot, each seated player in the list's order (p3 is away).
        std::vector<std::pair<QString, int>> order;
        // The deal goes round the table one card at a time: p1 slot 0, p2 slot 0, p1 slot 1, p2
        // slot 1, and on to slot 3 in Omaha.
        for (int slot = 0; slot < perPlayer; ++slot)
            for (const char *id : {"p1", "p2"})
                order.emplace_back(QString::fromLatin1(id), slot);
        // Entry i is the seat and slot that flight i of the log must reach. The two lists are
        // matched by index, so both must keep the order in which flights begin.
        std::vector<std::pair<QString, int>> expected = order;

        DealtCardPaths log(t);
        push(f, "OnPlayersCardsDistribution", dealt({"p1", "p2", "p3"}));
        // Position and angles have different sources: the card starts at the generating node but
        // is turned like the dealer's picture.
        const QPointF dealer = seat::WorldPosition(t.cardGeneratePosition());
        const QVector3D dealerAngles = cards::WorldRotation(t.imgDealer());
        // 300 frames of 1/60 s are 5 s, enough for a second deal to finish as well.
        for (int frame = 1; frame <= 300; ++frame) {
            if (frame == secondDealAt + 1 && secondDealAt > 0) {
                // The second deal deals everyone again after the flights begun.
                expected.resize(std::size_t(log.paths.size()));
                // First-deal cards that had not taken off are replaced by the second deal. With
                // three flights begun, for example, the list keeps its first three entries and
                // gains the four of a full Texas deal, seven in all.
                expected.insert(expected.end(), order.begin(), order.end());
                push(f, "OnPlayersCardsDistribution", dealt({"p1", "p2", "p3"}));
            }
            // One frame, then one look. The step check further down relies on this pairing.
            f.clock.advanceFrames(1);
            for (int ended : log.look()) {
                QVERIFY(std::size_t(ended) < expected.size());
                const auto &[id, slot] = expected[std::size_t(ended)];
                PokerPlayer &seat = seatOf(f, id.toLatin1().constData());
                // The own seat shows a face-up card and the others a back, so the card to look for
                // depends on the player.
                PokerCard *shown = id == u"p1" ? seat.faceUpCards()[std::size_t(slot)]
                                               : seat.hiddenCards()[std::size_t(slot)];
                QVERIFY2(shown->activeSelf(), qPrintable(QStringLiteral("flight %1 landed unseen").arg(ended)));
            }
        }
        // Checks that no flight is lost and none is added. It also keeps the index into expected
        // valid in the loop that follows.
        QCOMPARE(log.paths.size(), qsizetype(expected.size()));
        QCOMPARE(log.container->childCount(), 0);

        // The share of the way covered in one frame. The checks below want steps of this size
        // right up to the end, so a whole number of them has to fill the way: a speed for which 60
        // / CardFlightSpeed is not whole would fail this test.
        const double step = GamePanel::CardFlightSpeed / 60.0;
        for (qsizetype i = 0; i < log.paths.size(); ++i) {
            const DealtCardPaths::Path &path = log.paths[i];
            const auto &[id, slot] = expected[std::size_t(i)];
            const PokerPlayer &seat = seatOf(f, id.toLatin1().constData());
            // The slot number picks the getter; the position and the angles of a slot have to be
            // chosen alike.
            const QPointF target = slot == 0 ? seat.GetCard1Position() : slot == 1 ? seat.GetCard2Position()
                                  : slot == 2                     ? seat.GetCard3Position()
                                                                  : seat.GetCard4Position();
            const QVector3D targetAngles = slot == 0 ? seat.GetCard1EulerAngles() : slot == 1 ? seat.GetCard2EulerAngles()
                                          : slot == 2                     ? seat.GetCard3EulerAngles()
                                                                          : seat.GetCard4EulerAngles();
            QVERIFY(path.ended);
            const QString where = QStringLiteral("flight %1 to %2 slot %3").arg(i).arg(id).arg(slot);
            const QPointF way = target - dealer;
            const double length2 = QPointF::dotProduct(way, way);
            // Guards the division that follows: with the dealer and the slot on the same point
            // there would be no way to measure along.
            QVERIFY2(length2 > 1, qPrintable(where));
            double previous = -1;
            for (qsizetype k = 0; k < path.places.size(); ++k) {
                // Projects the card's place on the line from the dealer to the slot, giving 0 at
                // the dealer and 1 at the slot. With the dealer at (0, 0), the slot at (100, 50)
                // and the card at (50, 25), it is (5000 + 1250) / 12500 = 0.5.
                const double share = QPointF::dotProduct(path.places[k] - dealer, way) / length2;
                const QPointF onWay = dealer * (1 - share) + target * share;
                // The projection alone would miss a card drifting sideways, so the distance to the
                // matching point on the line is checked too.
                QVERIFY2(QLineF(onWay, path.places[k]).length() < 1e-6, qPrintable(where + QStringLiteral(" off its way")));
                const QVector3D turned = dealerAngles * float(1 - share) + targetAngles * float(share);
                // The tolerance is wider than for the place because QVector3D stores floats while
                // the points are doubles.
                QVERIFY2((turned - path.angles[k]).length() < 1e-3, qPrintable(where + QStringLiteral(" turned off its way")));
                // A flight's first recorded point may be the dealer itself or one step along,
                // depending on whether the card already moved in the frame it appeared. From the
                // second point on the step must be exact.
                if (k == 0)
                    QVERIFY2(std::abs(share) < 1e-9 || std::abs(share - step) < 1e-9,
                             qPrintable(where + QStringLiteral(" began at ") + QString::number(share)));
                else
                    QVERIFY2(std::abs(share - previous - step) < 1e-9,
                             qPrintable(where + QStringLiteral(" moved by ") + QString::number(share - previous)));
                previous = share;
            }
            // The last recorded point is the last look at which the card was still under the
            // container. It must be on the slot by then, so a card may not vanish one step short.
            QVERIFY2(std::abs(previous - 1) < 1e-9, qPrintable(where + QStringLiteral(" ended at ") + QString::number(previous)));
            QCOMPARE(path.places.back(), target);
        }
        // Every card of the hand ended on its seat.
        for (const char *id : {"p1", "p2"})
            for (int slot = 0; slot < perPlayer; ++slot) {
                // Checked once more after the last frame, since a later deal could have hidden a
                // card that was shown when its flight ended.
                PokerPlayer &seat = seatOf(f, id);
                const PokerCard *card = id == std::string("p1") ? seat.faceUpCards()[std::size_t(slot)]
                                                                : seat.hiddenCards()[std::size_t(slot)];
                QVERIFY(card->activeSelf());
            }
    }

    void ownCardsNeedTheOwnSeatAndCards_data()
    {
        QTest::addColumn<QByteArray>("payload");
        // The three rows each break one condition: the seat is not the own one, the cards are
        // missing, or the room is another.
        QTest::newRow("another player") << QByteArray(R"({"playerId":"p2","cards":["AS","KS"]})");
        QTest::newRow("no cards") << QByteArray(R"({"playerId":"p1"})");
        QTest::newRow("another room") << QByteArray(R"({"roomId":"r2","playerId":"p1","cards":["AS","KS"]})");
    }

    void ownCardsNeedTheOwnSeatAndCards()
    {
        QFETCH(QByteArray, payload);
        TableFixture f;
        seatPlayers(f);
        push(f, "OnPlayerCards", parse(payload));
        // The own seat must be untouched, and the event is ignored quietly, without a message to
        // the player.
        QVERIFY(!seatOf(f, "p1").Card1()->activeSelf());
        QVERIFY(seatOf(f, "p1").cards().isEmpty());
        QVERIFY(!f.messageShown());
    }

    void playersAlreadyInTheHandShowTheirBacks_data()
    {
        QTest::addColumn<QString>("gameType");
        QTest::addColumn<int>("backs");
        QTest::newRow("texas") << "texas" << 2;
        QTest::newRow("omaha") << "omaha" << 4;
    }

    void playersAlreadyInTheHandShowTheirBacks()
    {
        QFETCH(QString, gameType);
        QFETCH(int, backs);
        TableFixture f;
        seatPlayers(f, gameType.toStdString());
        PokerPlayer &p2 = seatOf(f, "p2");
        // Puts the seat in the state the event has to undo: a face-up card showing and a back
        // turned open. On a fresh seat the checks for hidden and closed cards would prove nothing.
        p2.Card1()->SetActive(true);
        p2.HiddenCard1()->DisplayCardWithoutAnimation(QStringLiteral("9C"));
        // p9 has no seat, and must not keep p2 from being handled.
        push(f, "OnSubscibePlayersCards", dealt({"p2", "p9"}));
        QCOMPARE(p2.status(), PlayerStatus::Playing);
        QCOMPARE(p2.playerInfo.status, QStringLiteral("Playing"));
        // The payload does carry AH and KH, but this event shows backs without storing the codes
        // in the seat.
        QVERIFY(p2.cards().isEmpty());
        QVERIFY(!p2.Card1()->activeSelf());
        for (int i = 0; i < 4; ++i) {
            // The backs are there at once. No clock step comes before this check, so they are
            // placed and not flown.
            QCOMPARE(p2.hiddenCards()[std::size_t(i)]->activeSelf(), i < backs);
            QVERIFY(!p2.hiddenCards()[std::size_t(i)]->isOpened());
        }
        QCOMPARE(seatOf(f, "p3").status(), PlayerStatus::Playing); // from the seating, untouched
        QVERIFY(!seatOf(f, "p3").HiddenCard1()->activeSelf());
    }

    void showdownCardsTurnFaceUp()
    {
        TableFixture f;
        seatPlayers(f);
        // Gives p2 its backs first, so the showdown has something to turn.
        push(f, "OnSubscibePlayersCards", dealt({"p2"}));
        push(f, "GameFinishedPlayersCards",
             {{"playersCards", {{{"playerId", "p2"}, {"cards", {"TD", "TC"}}}, {{"playerId", "p9"}, {"cards", {"2D"}}}}}});
        PokerPlayer &p2 = seatOf(f, "p2");
        // The swap from back to face-up card happens within the event; what takes time is the
        // turning of the card.
        QVERIFY(!p2.HiddenCard1()->activeSelf());
        QVERIFY(p2.Card1()->activeSelf());
        // Lets the turn finish, after which the card shows its code and counts as opened.
        f.clock.advance(0.5);
        QCOMPARE(p2.Card1()->currentCard(), QStringLiteral("TD"));
        QCOMPARE(p2.Card2()->currentCard(), QStringLiteral("TC"));
        QVERIFY(p2.Card2()->isOpened());
        QCOMPARE(p2.cards(), QStringList({"TD", "TC"}));
    }

    // --- streets -------------------------------------------------------------------------

    void communityCardsFlyAndFlipPerStreet_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("cards");
        QTest::addColumn<QString>("street");
        // The number of cards that must fly: those not yet on the board before the event. The turn
        // lists four cards but flies one.
        QTest::addColumn<int>("flights");
        QTest::newRow("flop") << QStringList() << QStringList({"AS", "KD", "7C"}) << "Flop" << 3;
        QTest::newRow("turn") << QStringList({"AS", "KD", "7C"}) << QStringList({"AS", "KD", "7C", "TH"}) << "Turn"
                              << 1;
        QTest::newRow("river") << QStringList({"AS", "KD", "7C", "TH"}) << QStringList({"AS", "KD", "7C", "TH", "2S"})
                               << "River" << 1;
        QTest::newRow("whole board at once") << QStringList() << QStringList({"AS", "KD", "7C", "TH", "2S"})
                                             << "Showdown" << 5;
        // Six cards come for five slots. The first five are flown and the sixth is dropped.
        QTest::newRow("too many cards") << QStringList() << QStringList({"AS", "KD", "7C", "TH", "2S", "3S"})
                                        << "Showdown" << 5;
    }

    void communityCardsFlyAndFlipPerStreet()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, cards);
        QFETCH(QString, street);
        QFETCH(int, flights);
        TableFixture f;
        seatPlayers(f);
        GamePanel &t = f.table();
        // Lays the earlier streets straight on the board, without flights, so that the log starts
        // with the street under test.
        for (int i = 0; i < before.size(); ++i) {
            t.TableCards()[std::size_t(i)]->SetActive(true);
            t.TableCards()[std::size_t(i)]->DisplayCardWithoutAnimation(before[i]);
        }
        // Opened so that its closing by the event can be seen.
        t.preBetButtonsPanel()->SetActive(true);
        FlightLog log(t);
        net::Json list = net::Json::array();
        for (const QString &c : cards)
            list.push_back(c.toStdString());
        push(f, "RoundComplete", {{"roomId", "r1"}, {"roundStarted", street.toStdString()}, {"cards", list},
                                  {"PlayerSidePot", {{"sidePot", net::Json::array()}, {"mainPot", 0}}}});
        QCOMPARE(t.CurrentRound(), *ToEnum<PokerGameRound>(street));
        QVERIFY(!t.preBetButtonsPanel()->activeSelf());
        // The first community card is there as soon as the event is handled, without a clock step,
        // whereas a hole card waits for the next frame.
        QCOMPARE(log.made(GamePanel::FlyingTableCardName), 1);
        auto *flying = qobject_cast<PokerCard *>(log.container->childNodes().front());
        // The card grows as it flies: it starts at the dealer with no size and is partly grown
        // after 0.2 s.
        QCOMPARE(flying->scale(), 0.0);
        QCOMPARE(seat::WorldPosition(flying), seat::WorldPosition(t.imgDealer()));
        f.clock.advance(0.2);
        QVERIFY(flying->scale() > 0.3 && flying->scale() < 1.0);
        // Allows half a second per card and one more second for the last one to turn: 1.5 s for
        // the turn, 3.5 s for a whole board.
        f.clock.advance(0.5 * flights + 1);
        QCOMPARE(log.made(GamePanel::FlyingTableCardName), flights);
        // One sound per flown card; cards already lying there make none.
        QCOMPARE(plays(f, "Card_Dealt"), flights);
        QCOMPARE(log.container->childCount(), 0);
        for (int i = 0; i < GamePanel::TableCardCount; ++i) {
            PokerCard *slot = t.TableCards()[std::size_t(i)];
            // With six cards this holds for all five slots, and with a flop for the first three,
            // so the rest must stay hidden.
            QCOMPARE(slot->activeSelf(), i < cards.size());
            if (i < cards.size()) {
                QCOMPARE(slot->currentCard(), cards[i]);
                QVERIFY(slot->isOpened());
                // An opened card could still be in the middle of its turn, so the end of the turn
                // is checked separately.
                QVERIFY(!slot->flipping());
            }
        }
    }

    // The bar's choices made ahead of the turn last one street at most; the
    // amount goes with the hand.
    void streetsAndHandsClearTheBarsPreSelections()
    {
        TableFixture f;
        seatPlayers(f);
        BetPanel &bar = *f.table().Bet();
        // The four flags are split between the two events: call and check are cleared by the
        // street, fold and call-any by the end of the hand.
        bar.IsPreCallSelected = bar.IsPreCheckSelected = true;
        bar.PreCallSelectedAmount = 20;
        push(f, "RoundComplete", {{"roundStarted", "Flop"}});
        QVERIFY(!bar.IsPreCallSelected && !bar.IsPreCheckSelected);
        // The street drops the choice but keeps the amount of 20; the end of the hand sets it to
        // 0.
        QCOMPARE(bar.PreCallSelectedAmount, 20.0);
        bar.IsPreFoldSelected = bar.IsPreCallAnySelected = true;
        push(f, "GameFinished", {{"winners", net::Json::array()}, {"roomId", "r1"}});
        QVERIFY(!bar.IsPreFoldSelected && !bar.IsPreCallAnySelected);
        QCOMPARE(bar.PreCallSelectedAmount, 0.0);
    }

    // A burst of streets flies each community card once; the board ends with
    // the cards of the last street.
    void aBurstOfStreetsFliesEachCardOnce_data()
    {
        QTest::addColumn<int>("repeats");
        QTest::newRow("one flop") << 1;
        QTest::newRow("fifty flops in one frame") << 50;
    }

    void aBurstOfStreetsFliesEachCardOnce()
    {
        QFETCH(int, repeats);
        TableFixture f;
        seatPlayers(f);
        FlightLog log(f.table());
        // The clock does not move between the pushes, so up to fifty flops are waiting before the
        // first card has landed.
        for (int i = 0; i < repeats; ++i)
            push(f, "RoundComplete", {{"roomId", "r1"}, {"roundStarted", "Flop"}, {"cards", {"AS", "KD", "7C"}}});
        f.clock.advance(3);
        QCOMPARE(log.made(GamePanel::FlyingTableCardName), 3);
        for (int i = 0; i < 3; ++i)
            QVERIFY(f.table().TableCards()[std::size_t(i)]->activeSelf());
        // The turn still flies its own card after the burst.
        push(f, "RoundComplete", {{"roomId", "r1"}, {"roundStarted", "Turn"}, {"cards", {"AS", "KD", "7C", "2H"}}});
        f.clock.advance(3);
        // The log goes on counting from the flop: 3 cards and the turn make 4.
        QCOMPARE(log.made(GamePanel::FlyingTableCardName), 4);
        QVERIFY(f.table().TableCards()[3]->activeSelf());
        // And the next hand's flop, after a reset in the middle of a flight.
        push(f, "RoundComplete", {{"roomId", "r1"}, {"roundStarted", "River"}, {"cards", {"AS", "KD", "7C", "2H", "9S"}}});
        // One frame is enough for the river card to be in the air when the reset comes.
        f.clock.advance(1.0 / 60);
        push(f, "ResetGame", {{"roomId", "r1"}});
        // Gives anything left over from the old river time to appear before the new flop is sent.
        f.clock.advance(3);
        push(f, "RoundComplete", {{"roomId", "r1"}, {"roundStarted", "Flop"}, {"cards", {"QS", "JD", "3C"}}});
        f.clock.advance(3);
        // Shows that the broken-off river leaves nothing behind that would keep the next hand's
        // cards from landing.
        for (int i = 0; i < 3; ++i)
            QVERIFY(f.table().TableCards()[std::size_t(i)]->activeSelf());
    }

    void theOwnHandRankFollowsTheStreet()
    {
        TableFixture f;
        seatPlayers(f);
        // The own entry is second in the list, so taking the first rank instead of the one for p1
        // would show "Flush".
        push(f, "RoundComplete", {{"roundStarted", "Flop"},
                                  {"playersRank", {{{"player_id", "p2"}, {"rank_name", "Flush"}},
                                                   {{"player_id", "p1"}, {"rank_name", "Two Pair"}}}}});
        QCOMPARE(f.table().txtGameownPlayerHandRank()->text(), QStringLiteral("Current Hand Rank: Two Pair"));
        // An unknown street keeps the one before; the rest of the event still applies.
        push(f, "RoundComplete", {{"roundStarted", "Fifth"}, {"cards", {"AS", "KD", "7C"}},
                                  {"PlayerSidePot", {{"sidePot", net::Json::array()}, {"mainPot", 75}}}});
        QCOMPARE(f.table().CurrentRound(), PokerGameRound::Flop);
        // Covers three flights and the delayed pot display.
        f.clock.advance(2);
        QVERIFY(f.table().TableCards()[2]->activeSelf());
        QCOMPARE(f.table().txtPotAmount()->text(), QStringLiteral("75"));
    }

    void thePotsShowSevenTenthsOfASecondAfterTheStreet()
    {
        TableFixture f;
        seatPlayers(f);
        GamePanel &t = f.table();
        QCOMPARE(t.txtPotAmount()->text(), QStringLiteral("120")); // from the subscription
        push(f, "RoundComplete", {{"roundStarted", "Flop"},
                                  {"PlayerSidePot", {{"sidePot", {{{"sidePotAmount", 40}, {"sidePotPlayerSeatIndex", 3}}}},
                                                     {"mainPot", 300}}}});
        // 0.65 s is just short of the delay, and the further 0.1 s makes 0.75 s, just past it. The
        // two checks enclose the 0.7 s from both sides.
        f.clock.advance(0.65);
        QCOMPARE(t.txtPotAmount()->text(), QStringLiteral("120"));
        QVERIFY(!f.seat(6).SidePotBadge()->activeSelf()); // view 6 shows server seat 3 (p2)
        f.clock.advance(0.1);
        QCOMPARE(t.txtPotAmount()->text(), QStringLiteral("300"));
        QVERIFY(t.txtPotAmount()->parentNode()->activeSelf());
        // The stored pots are checked too, because later payouts are taken from them and not from
        // the text.
        QCOMPARE(t.SidePotAmountNew().mainPot, 300.0);
        QVERIFY(f.seat(6).SidePotBadge()->activeSelf());
        QCOMPARE(f.seat(6).txtSidePot()->text(), QStringLiteral("40"));
    }

    void sidePotBadges_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<int>("serverSeat");
        // With nine seats and the own one at 0, the views used here are 9 minus the server seat:
        // seat 3 gives view 6 and seat 2 gives view 7.
        QTest::addColumn<int>("seatView");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("text");
        // The side pot as kept by the table after the display, rounded to two decimals: 0.125
        // becomes 0.12 and 0.004 becomes 0. A negative amount is kept as -3 although the badge
        // shows "0" and is hidden.
        QTest::addColumn<double>("stored");
        // Server seat 3 (p2) is drawn at view 6 seen from the own seat 0.
        QTest::newRow("0.004 rounds to nothing") << 0.004 << 3 << 6 << false << "0" << 0.0;
        QTest::newRow("0.5 plain") << 0.5 << 3 << 6 << true << "0.5" << 0.5;
        QTest::newRow("0.125 halves to even") << 0.125 << 3 << 6 << true << "0.12" << 0.12;
        QTest::newRow("12.5 US format") << 12.5 << 3 << 6 << true << "12.5" << 12.5;
        QTest::newRow("1500 US format") << 1500.0 << 3 << 6 << true << "1.5K" << 1500.0;
        QTest::newRow("negative") << -3.0 << 3 << 6 << false << "0" << -3.0;
        // Server seat 2 has no player: the badge goes on its view all the same.
        QTest::newRow("a seat without a player") << 25.0 << 2 << 7 << true << "25" << 25.0;
    }

    void sidePotBadges()
    {
        QFETCH(double, amount);
        QFETCH(int, serverSeat);
        QFETCH(int, seatView);
        QFETCH(bool, shown);
        QFETCH(QString, text);
        QFETCH(double, stored);
        TableFixture f;
        seatPlayers(f);
        // Sets the badge to the opposite of what is expected, so the event has to change it in
        // every row.
        f.seat(seatView).SidePotBadge()->SetActive(!shown);
        // The second side pot names seat 40 at a table of nine. It must be passed over without
        // stopping the first badge or the main pot from being shown.
        push(f, "RoundComplete", {{"roundStarted", "Turn"},
                                  {"PlayerSidePot", {{"sidePot", {{{"sidePotAmount", amount}, {"sidePotPlayerSeatIndex", serverSeat}},
                                                                  {{"sidePotAmount", 5}, {"sidePotPlayerSeatIndex", 40}}}},
                                                     {"mainPot", 0}}}});
        // Read after the event but before the delay has run out, so a rise is due to the badge
        // display and not to the seating.
        const int revision = f.seat(seatView).badgeRowRevision();
        f.clock.advance(0.75);
        QCOMPARE(f.seat(seatView).SidePotBadge()->activeSelf(), shown);
        QCOMPARE(f.seat(seatView).txtSidePot()->text(), text);
        QCOMPARE(f.table().SidePotAmountNew().sidePot.front().sidePotAmount, stored);
        // A shown seat refits its badge row after the change.
        if (f.seat(seatView).activeSelf())
            QCOMPARE(f.seat(seatView).badgeRowRevision() > revision, shown);
        // A main pot of 0 hides the pile.
        QVERIFY(!f.table().txtPotAmount()->parentNode()->activeSelf());
        // The hidden pile's text is updated all the same, so no old amount can show when the pile
        // comes back.
        QCOMPARE(f.table().txtPotAmount()->text(), QStringLiteral("0"));
    }

    // A side pot's badge is drawn beside the player of its server seat,
    // whatever the rotation, and only there.
    void sidePotBadgesSitBesideTheirSeat_data()
    {
        // With -1 no seat number matches in the loop that builds the players, so "p1" is not
        // seated and the table is seen as by a spectator.
        QTest::addColumn<int>("ownSeat"); // -1: watching
        QTest::addColumn<int>("potSeat");
        QTest::newRow("own seat 0, pot at seat 3") << 0 << 3;
        QTest::newRow("own seat 4, pot at seat 3") << 4 << 3;
        QTest::newRow("own seat 4, pot at the own seat") << 4 << 4;
        QTest::newRow("own seat 7, pot at seat 1") << 7 << 1;
        QTest::newRow("watching, pot at seat 5") << -1 << 5;
        QTest::newRow("watching, pot at seat 0") << -1 << 0;
    }

    void sidePotBadgesSitBesideTheirSeat()
    {
        QFETCH(int, ownSeat);
        QFETCH(int, potSeat);
        TableFixture f;
        // Opens the table directly, since seatPlayers() fills three seats and always puts p1 at
        // seat 0.
        f.openTable();
        QVERIFY(f.answerSubscription());
        // Every seat taken: "s<k>" sits at server seat k, the player at the own seat.
        net::Json players = net::Json::array();
        for (int k = 0; k < 9; ++k)
            players.push_back(TableFixture::player(k == ownSeat ? "p1" : "s" + std::to_string(k), k));
        f.pushPlayers(players);
        // Repeats the naming rule of the loop above: "s3" for seat 3, or "p1" where the pot
        // belongs to the own seat.
        const QString potOwner = potSeat == ownSeat ? QStringLiteral("p1") : QStringLiteral("s%1").arg(potSeat);
        push(f, "RoundComplete", {{"roundStarted", "Turn"},
                                  {"PlayerSidePot", {{"sidePot", {{{"sidePotAmount", 60},
                                                                   {"sidePotPlayerID", potOwner.toStdString()},
                                                                   {"sidePotPlayerSeatIndex", potSeat}}}},
                                                     {"mainPot", 200}}}});
        f.clock.advance(0.75);
        PokerPlayer *owner = f.table().GetPlayerById(potOwner);
        QVERIFY(owner);
        for (PokerPlayer *seat : f.table().GamePlayers()) {
            // The full table makes this strict: the owner's badge must be on and the other eight
            // off, so a wrong rotation cannot hide behind an empty seat.
            QCOMPARE(seat->SidePotBadge()->activeSelf(), seat == owner);
            if (seat == owner)
                QCOMPARE(seat->txtSidePot()->text(), QStringLiteral("60"));
        }

        // Won, the pot's chips leave from that badge.
        ui::Node *container = f.table().cardsParentForInstantiatedCards();
        // Stays empty until the chips first move, and keeps that first place.
        std::optional<QPointF> start;
        // The chips do not exist yet, so the handler waits for them to join the container and then
        // listens for their first position. The checks on start keep later moves from replacing
        // it.
        connect(container, &ui::Node::childNodesChanged, this, [&] {
            for (ui::Node *child : container->childNodes())
                if (child->name() == GamePanel::WinnerChipsName && !start)
                    connect(child, &ui::Node::positionChanged, this, [&start, child] {
                        if (!start)
                            start = seat::WorldPosition(child);
                    });
        });
        // The pot is named by its server seat, the same number the badge was placed by. The whole
        // 60 is won, and the stack sent is 560.
        push(f, "GameFinished", {{"winners", {{{"playerId", potOwner.toStdString()}, {"amount", 60}, {"chips", 560},
                                               {"sidePotPlayerIndex", potSeat}, {"winnerSeatIndex", potSeat}}}}});
        // Covers the wait before the payout and the flight, so the new stack is in place as well.
        f.clock.advance(1.0);
        QVERIFY(start);
        QCOMPARE(*start, seat::WorldPosition(owner->SidePotBadge()));
        QCOMPARE(owner->BuyInAmount(), 560.0);
    }

    void theTableTotal_data()
    {
        // The pile is shown for totals above 0. The text and the stored total follow the number in
        // any case, so -5 gives a hidden "Pot:-5".
        QTest::addColumn<double>("total");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing") << 0.0 << false << "Pot:0";
        QTest::newRow("blinds") << 30.0 << true << "Pot:30";
        QTest::newRow("no separators") << 1500.0 << true << "Pot:1500";
        QTest::newRow("fraction") << 0.5 << true << "Pot:0.5";
        QTest::newRow("negative") << -5.0 << false << "Pot:-5";
    }

    void theTableTotal()
    {
        QFETCH(double, total);
        QFETCH(bool, shown);
        QFETCH(QString, text);
        TableFixture f;
        seatPlayers(f);
        // The event carries nothing but the total; the missing blind and dealer keys do not stop
        // it from being applied.
        push(f, "OnGameBoot", {{"totalTablePotAmount", total}});
        QCOMPARE(f.table().TotalTablePotAmount(), total);
        QCOMPARE(f.table().txtTotalTablePotAmount()->text(), text);
        QCOMPARE(f.table().txtTotalTablePotAmount()->parentNode()->activeSelf(), shown);
    }

    // --- winners ---------------------------------------------------------------------------

    void duplicateWinningTypesKeepTheFirst()
    {
        // Repeats are judged per player. p3 keeps "Flush" although p2 had it before, while the
        // third and fourth entries repeat p2's and lose theirs.
        std::vector<PokerGameWinner::Wnr> winners(4);
        const char *ids[] = {"p2", "p3", "p2", "p2"};
        for (std::size_t i = 0; i < winners.size(); ++i) {
            winners[i].playerId = QString::fromLatin1(ids[i]);
            winners[i].winningType = QStringLiteral("Flush");
        }
        // Works on the list in place: entries stay where they are with an empty type, so their
        // amounts can still be paid.
        GamePanel::RemoveDuplicateGameWinType(winners);
        QCOMPARE(winners[0].winningType, QStringLiteral("Flush"));
        QCOMPARE(winners[1].winningType, QStringLiteral("Flush"));
        QVERIFY(winners[2].winningType.isEmpty());
        QVERIFY(winners[3].winningType.isEmpty());
    }

    void winners_data()
    {
        // The pots are those on the table before the hand ends. The other columns hold what is
        // left once the winners are paid: p2's stack, the chips flown, the most labels at one
        // moment, the main pot's text and whether the badge of server seat 3 is still on.
        QTest::addColumn<QByteArray>("pots");
        QTest::addColumn<QByteArray>("winners");
        QTest::addColumn<double>("p2Stack");
        QTest::addColumn<int>("chipFlights");
        QTest::addColumn<int>("labelsAtOnce");
        QTest::addColumn<QString>("potAfter");
        QTest::addColumn<bool>("badgeAfter");
        const QByteArray mainPot = R"({"sidePot":[],"mainPot":300})";
        QTest::newRow("main pot") << mainPot
                                  << QByteArray(R"([{"playerId":"p2","amount":300,"chips":800,"sidePotPlayerIndex":-1,
                                                    "winningType":"Flush"}])")
                                  << 800.0 << 1 << 1 << "0" << false;
        // Both entries are paid, 200 and then 100, which empties the pot of 300, and p2 ends with
        // the stack of the second entry. The repeated type is blanked, so there is one label for
        // two flights of chips.
        QTest::newRow("same type twice") << mainPot
                                         << QByteArray(R"([{"playerId":"p2","amount":200,"chips":700,"sidePotPlayerIndex":-1,"winningType":"Flush"},
                                                          {"playerId":"p2","amount":100,"chips":800,"sidePotPlayerIndex":-1,"winningType":"Flush"}])")
                                         << 800.0 << 2 << 1 << "0" << false;
        QTest::newRow("no label without a type") << mainPot
                                                 << QByteArray(R"([{"playerId":"p2","amount":300,"chips":800,"sidePotPlayerIndex":-1}])")
                                                 << 800.0 << 1 << 0 << "0" << false;
        // Nothing is paid to a player without a seat, so the pot stays at 300.
        QTest::newRow("a winner without a seat")
            << mainPot
            << QByteArray(R"([{"playerId":"p9","amount":300,"chips":800,"sidePotPlayerIndex":-1,"winningType":"Straight"}])")
            << 500.0 << 0 << 0 << "300" << false;
        // The seatless entry is skipped without taking its 100 or holding up the next winner; the
        // pot of 300 then goes to p2 in full.
        QTest::newRow("a seatless winner, then a seated one")
            << mainPot
            << QByteArray(R"([{"playerId":"p9","amount":100,"chips":1,"sidePotPlayerIndex":-1},
                             {"playerId":"p2","amount":300,"chips":800,"sidePotPlayerIndex":-1,"winningType":"Pair"}])")
            << 800.0 << 1 << 1 << "0" << false;
        // The winner points to a side pot that is not in the list. No chips fly, and the 999 sent
        // as the stack is not taken over.
        QTest::newRow("side pot with an empty list")
            << mainPot
            << QByteArray(R"([{"playerId":"p2","amount":50,"chips":999,"sidePotPlayerIndex":3,"winnerSeatIndex":3}])")
            << 500.0 << 0 << 0 << "300" << false;
        // The win takes the side pot from 80 to 0, which turns its badge off. The main pot is
        // another pot and keeps its 300.
        QTest::newRow("side pot")
            << QByteArray(R"({"sidePot":[{"sidePotAmount":80,"sidePotPlayerSeatIndex":3}],"mainPot":300})")
            << QByteArray(R"([{"playerId":"p2","amount":80,"chips":580,"sidePotPlayerIndex":3,"winnerSeatIndex":3,
                             "winningType":"Set"}])")
            << 580.0 << 1 << 1 << "300" << false;
        // 30 of 80 are won, so 50 stay and the badge remains. A winner seat of 17 lies outside the
        // table, yet the chips still fly and the stack becomes 530.
        QTest::newRow("part of a side pot, badge outside the table")
            << QByteArray(R"({"sidePot":[{"sidePotAmount":80,"sidePotPlayerSeatIndex":3}],"mainPot":300})")
            << QByteArray(R"([{"playerId":"p2","amount":30,"chips":530,"sidePotPlayerIndex":3,"winnerSeatIndex":17}])")
            << 530.0 << 1 << 0 << "300" << true;
        // An empty side pot pays nothing a second time, so p2 keeps 500.
        QTest::newRow("side pot already taken")
            << QByteArray(R"({"sidePot":[{"sidePotAmount":0,"sidePotPlayerSeatIndex":3}],"mainPot":300})")
            << QByteArray(R"([{"playerId":"p2","amount":80,"chips":580,"sidePotPlayerIndex":3}])")
            << 500.0 << 0 << 0 << "300" << false;
    }

    void winners()
    {
        QFETCH(QByteArray, pots);
        QFETCH(QByteArray, winners);
        QFETCH(double, p2Stack);
        QFETCH(int, chipFlights);
        QFETCH(int, labelsAtOnce);
        QFETCH(QString, potAfter);
        QFETCH(bool, badgeAfter);
        TableFixture f;
        seatPlayers(f);
        GamePanel &t = f.table();
        // Puts the pots in place directly, without a street and its 0.7 s delay.
        t.setSidePotAmountNew(net::DecodeRecord<PlayerSidePot>(parse(pots)).value());
        // A dimmed card makes it visible when the table undoes the highlighting: the opacity must
        // still be 0.3 while the winners are shown and 1.0 after the end.
        t.TableCards()[0]->card()->setOpacity(0.3);
        t.preBetButtonsPanel()->SetActive(true);
        FlightLog log(t);
        net::Json finished = {{"winners", parse(winners)}, {"previousGameId", "g7"},
                              {"previousGameNumber", "1042"}, {"roomId", "r1"}};
        push(f, "GameFinished", finished);
        QVERIFY(!t.preBetButtonsPanel()->activeSelf());
        QCOMPARE(t.PreviousGameId(), QStringLiteral("g7"));
        QCOMPARE(t.txtPreviousGameNumber()->text(), QStringLiteral("1042"));
        // Right after the event the total is still the 160 from the subscription; it is cleared a
        // quarter of a second later.
        QCOMPARE(t.TotalTablePotAmount(), 160.0);
        f.clock.advance(0.26);
        QCOMPARE(t.TotalTablePotAmount(), 0.0);
        QVERIFY(!t.txtTotalTablePotAmount()->parentNode()->activeSelf());
        // The highlight follows the names in the list and not the payment: it is on for p2 even in
        // the rows where no chips fly.
        QCOMPARE(seatOf(f, "p2").Winner()->highlightOn(), winners.contains("\"p2\""));

        // 1.76 s after the event the payouts of up to two winners are over, but the table has not
        // been cleared yet.
        f.clock.advance(1.5);
        QCOMPARE(log.made(GamePanel::WinnerChipsName), chipFlights);
        QCOMPARE(log.mostLabels, labelsAtOnce);
        QCOMPARE(seatOf(f, "p2").BuyInAmount(), p2Stack);
        QCOMPARE(t.txtPotAmount()->text(), potAfter);
        QCOMPARE(f.seat(6).SidePotBadge()->activeSelf(), badgeAfter); // server seat 3
        QCOMPARE(t.TableCards()[0]->card()->opacity(), 0.3);
        f.clock.advance(4);
        QCOMPARE(log.container->childCount(), 0); // chips and labels gone
        QCOMPARE(t.TableCards()[0]->card()->opacity(), 1.0);
    }

    void winningsFlyFromThePotToTheStack()
    {
        TableFixture f;
        seatPlayers(f);
        GamePanel &t = f.table();
        t.setSidePotAmountNew(net::DecodeRecord<PlayerSidePot>(parse(R"({"sidePot":[],"mainPot":300})")).value());
        FlightLog log(t);
        push(f, "GameFinished", {{"winners", {{{"playerId", "p2"}, {"amount", 300}, {"chips", 800},
                                               {"sidePotPlayerIndex", -1}, {"winningType", "Flush"}}}}});
        // Just past the quarter second after which the payout begins, so the chips and the label
        // have only now appeared.
        f.clock.advance(0.26);
        QCOMPARE(plays(f, "chips_moved_from_pot"), 1);
        ui::Node *chips = nullptr;
        ui::Text *label = nullptr;
        // Both are children of the same container and are told apart by type: the chips are a bet
        // value node, while the label is a text found through the container child that carries it.
        for (int i = 0; i < log.container->childCount(); ++i) {
            if (qobject_cast<PokerPlayerBetValue *>(log.container->childAt(i)))
                chips = log.container->childAt(i);
            if (t.winnerLabelAt(i))
                label = t.winnerLabelAt(i);
        }
        QVERIFY(chips && label);
        QCOMPARE(qobject_cast<PokerPlayerBetValue *>(chips)->txtBet()->text(), QStringLiteral("300"));
        QCOMPARE(label->text(), QStringLiteral("Flush"));
        // The main pot shrinks by the amount as the chips leave it.
        QCOMPARE(t.SidePotAmountNew().mainPot, 0.0);
        const QPointF from = seat::WorldPosition(t.txtPotAmount());
        const QPointF to = seat::WorldPosition(seatOf(f, "p2").txtChips());
        QPointF last;
        // Follows the chips by signal, so the last place is still known after they have landed.
        connect(chips, &ui::Node::positionChanged, this, [&] { last = seat::WorldPosition(chips); });
        // The label starts over the seat and floats straight up.
        const QPointF labelStart = seat::WorldPosition(label->parentNode());
        const QPointF seatPlace = seat::WorldPosition(&seatOf(f, "p2"));
        QCOMPARE(labelStart.x(), seatPlace.x());
        // y grows downwards here. The label is already a little above the seat, since it has been
        // floating for a moment; more than 5 units would mean it started in the wrong place.
        QVERIFY(labelStart.y() <= seatPlace.y() && labelStart.y() > seatPlace.y() - 5);
        // At 0.51 s the chips are between the pot and the seat, and the stack must not have
        // changed.
        f.clock.advance(0.25);
        QVERIFY(last != from && last != to);
        QCOMPARE(seatOf(f, "p2").BuyInAmount(), 500.0); // still flying
        // At 0.81 s they have arrived, and the stack changes with the landing, not with the event.
        f.clock.advance(0.3);
        QCOMPARE(last, to);
        QCOMPARE(seatOf(f, "p2").BuyInAmount(), 800.0);
        QCOMPARE(log.present(GamePanel::WinnerChipsName), 1); // for another quarter second
        // At 1.11 s the chips are gone while the label still floats; at 1.91 s the label is gone
        // as well.
        f.clock.advance(0.3);
        QCOMPARE(log.present(GamePanel::WinnerChipsName), 0);
        QCOMPARE(log.present(GamePanel::WinnerLabelName), 1);
        QVERIFY(seat::WorldPosition(label->parentNode()).y() < labelStart.y() - 20); // floating up
        f.clock.advance(0.8);
        QCOMPARE(log.present(GamePanel::WinnerLabelName), 0);
    }

    // --- the reset ---------------------------------------------------------------------------

    void resetGameClearsTheTable_data()
    {
        // The stages build on one another: a later one runs through the deal, the board and the
        // win before it and differs in how long the clock runs.
        QTest::addColumn<int>("stage");
        QTest::newRow("mid-deal") << 0;
        QTest::newRow("mid-board") << 1;
        QTest::newRow("mid-win") << 2;
        QTest::newRow("all done") << 3;
    }

    void resetGameClearsTheTable()
    {
        QFETCH(int, stage);
        TableFixture f;
        seatPlayers(f);
        GamePanel &t = f.table();
        FlightLog log(t);
        // The big cards, the pre-bet panel and its toggle are switched on first, so that the reset
        // has something to clear in each of them.
        t.PanelBigCards()->SetCards({QStringLiteral("AH"), QStringLiteral("KH")});
        t.preBetButtonsPanel()->SetActive(true);
        t.preBetButtonsPanel()->toggleFoldToAnyBet()->setIsOn(true);
        push(f, "OnPlayersCardsDistribution", dealt({"p1", "p2", "p3"}));
        // 0.15 s leaves cards of the deal in the air and others still to be sent.
        f.clock.advance(0.15);
        if (stage >= 1) {
            push(f, "RoundComplete", {{"roundStarted", "Flop"}, {"cards", {"AS", "KD", "7C"}},
                                      {"playersRank", {{{"player_id", "p1"}, {"rank_name", "Pair"}}}},
                                      {"PlayerSidePot", {{"sidePot", {{{"sidePotAmount", 40}, {"sidePotPlayerSeatIndex", 3}}}},
                                                         {"mainPot", 300}}}});
            // 0.3 s stops while the flop is flying; 1.0 s goes past the pot display, so the win
            // can take from the 300.
            f.clock.advance(stage == 1 ? 0.3 : 1.0);
        }
        if (stage >= 2) {
            push(f, "GameFinished", {{"winners", {{{"playerId", "p2"}, {"amount", 100}, {"chips", 600},
                                                   {"sidePotPlayerIndex", -1}, {"winningType", "Pair"}},
                                                  {{"playerId", "p3"}, {"amount", 200}, {"chips", 700},
                                                   {"sidePotPlayerIndex", -1}, {"winningType", "Set"}}}}});
            // 0.5 s stops in the first payout with the second still to come, and 6 s lets
            // everything finish.
            f.clock.advance(stage == 2 ? 0.5 : 6.0);
        }
        // Confirms that the row really is where its name says; if the timings changed, the reset
        // could be tested on a quiet table without anyone noticing.
        QCOMPARE(log.container->childCount() > 0, stage < 3); // something is flying

        push(f, "ResetGame", {{"roomId", "r1"}});
        // No clock step lies between the reset and this check, so flying objects are removed at
        // once and not allowed to land.
        QCOMPARE(log.container->childCount(), 0);
        if (stage >= 2) { // winners whose chips were still to fly end with their stacks all the same
            // At stage 2 p3's payout had not begun, so the 700 can only come from the reset
            // applying the stacks still owed.
            QCOMPARE(seatOf(f, "p2").BuyInAmount(), 600.0);
            QCOMPARE(seatOf(f, "p3").BuyInAmount(), 700.0);
        }
        for (PokerCard *card : t.TableCards()) {
            QVERIFY(!card->activeSelf());
            QVERIFY(!card->isOpened());
        }
        QVERIFY(!t.txtPotAmount()->parentNode()->activeSelf());
        QCOMPARE(t.SidePotAmountNew().mainPot, 0.0);
        QVERIFY(!f.seat(6).SidePotBadge()->activeSelf()); // server seat 3
        QCOMPARE(t.TotalTablePotAmount(), 0.0);
        QVERIFY(!t.txtTotalTablePotAmount()->parentNode()->activeSelf());
        QVERIFY(!t.txtGameownPlayerHandRank()->activeSelf());
        QVERIFY(!t.PanelBigCards()->activeSelf());
        QVERIFY(!t.preBetButtonsPanel()->activeSelf());
        QVERIFY(!t.preBetButtonsPanel()->toggleFoldToAnyBet()->isOn());

        // Nothing of the old hand comes back afterwards.
        const int made = int(log.names.size());
        const double p2Stack = seatOf(f, "p2").BuyInAmount();
        f.clock.advance(6);
        QCOMPARE(int(log.names.size()), made);
        QCOMPARE(log.container->childCount(), 0);
        for (PokerCard *card : t.TableCards())
            QVERIFY(!card->activeSelf());
        // A payout that went on after the reset could also show as a late change of stack.
        QCOMPARE(seatOf(f, "p2").BuyInAmount(), p2Stack);
    }

    // A second hand ending before the reset: the first stops paying (its
    // stacks are applied at once) and the second pays its own winners, so
    // every winner ends with the stack of the last ending that names them.
    void eachHandEndingPaysItsOwnWinners_data()
    {
        QTest::addColumn<double>("resetAfter"); // seconds after the first ending; 0: no reset
        QTest::newRow("both run to the end") << 0.0;
        QTest::newRow("reset while the second pays") << 0.8;
        QTest::newRow("reset after the first winner of the second") << 1.0;
    }

    void eachHandEndingPaysItsOwnWinners()
    {
        QFETCH(double, resetAfter);
        TableFixture f;
        seatPlayers(f);
        GamePanel &t = f.table();
        t.setSidePotAmountNew(net::DecodeRecord<PlayerSidePot>(parse(R"({"sidePot":[],"mainPot":300})")).value());
        push(f, "GameFinished", {{"winners", {{{"playerId", "p2"}, {"amount", 100}, {"chips", 600},
                                               {"sidePotPlayerIndex", -1}},
                                              {{"playerId", "p3"}, {"amount", 200}, {"chips", 700},
                                               {"sidePotPlayerIndex", -1}}}}});
        // 0.1 s is less than the quarter second before a payout starts, so the first ending has
        // paid nobody when the second comes.
        f.clock.advance(0.1);
        // p3 is named by both endings, with 700 and then 750; p2 only by the first and p1 only by
        // the second.
        push(f, "GameFinished", {{"winners", {{{"playerId", "p3"}, {"amount", 50}, {"chips", 750},
                                               {"sidePotPlayerIndex", -1}},
                                              {{"playerId", "p1"}, {"amount", 40}, {"chips", 540},
                                               {"sidePotPlayerIndex", -1}}}}});
        if (resetAfter > 0) {
            // resetAfter counts from the first ending and 0.1 s has already passed, so 0.8 means
            // another 0.7 s.
            f.clock.advance(resetAfter - 0.1);
            push(f, "ResetGame", {{"roomId", "r1"}});
        }
        f.clock.advance(8);
        QCOMPARE(seatOf(f, "p1").BuyInAmount(), 540.0);
        // p2 is missing from the second ending, so 600 shows that the stacks of the broken-off one
        // were applied and not lost.
        QCOMPARE(seatOf(f, "p2").BuyInAmount(), 600.0);
        // Must be 750 in each row: the 700 of the first ending may not be written after the second
        // ending's value.
        QCOMPARE(seatOf(f, "p3").BuyInAmount(), 750.0);
        QCOMPARE(t.cardsParentForInstantiatedCards()->childCount(), 0);
    }

    // --- events that change nothing -------------------------------------------------------------

    void eventsThatChangeNothing_data()
    {
        QTest::addColumn<QString>("event");
        QTest::addColumn<QByteArray>("payload");
        // True where the event also brings up the error message. Bad types in a deal, the blinds,
        // the cards or the showdown do; in a street, the winners or a reset they are dropped in
        // silence, as are events for another room.
        QTest::addColumn<bool>("tellsPlayer");
        // Keeps the table of cases to a line or two each; the order is row name, event, payload
        // and whether the player is told.
        auto row = [](const char *name, const char *event, const char *payload, bool tells) {
            QTest::newRow(name) << QString::fromLatin1(event) << QByteArray(payload) << tells;
        };
        row("GameStarted, other room", "GameStarted", R"({"roomId":"r2","gameId":"x","gameNumber":"9"})", false);
        row("GameStarted, empty room text", "GameStarted", R"({"roomId":"","gameNumber":"9"})", false);
        row("GameStarted, not an object", "GameStarted", R"("started")", false);
        row("OnGameBoot, other room", "OnGameBoot", R"({"roomId":"r2","totalTablePotAmount":5})", false);
        row("OnGameBoot, wrong type", "OnGameBoot", R"({"totalTablePotAmount":"lots"})", true);
        row("deal, other room", "OnPlayersCardsDistribution", R"({"roomId":"r2","playersCards":[{"playerId":"p2"}]})",
            false);
        row("deal, wrong type", "OnPlayersCardsDistribution", R"({"playersCards":{"playerId":"p2"}})", true);
        // The second entry has no player id at all. It must not be taken for a free seat, whose id
        // is empty too.
        row("deal, unknown players", "OnPlayersCardsDistribution",
            R"({"playersCards":[{"playerId":"p9","cards":["AS","KS"]},{"cards":["2C"]}]})", false);
        row("own cards, wrong type", "OnPlayerCards", R"({"playerId":"p1","cards":"AS KS"})", true);
        row("backs, unknown player", "OnSubscibePlayersCards", R"({"playersCards":[{"playerId":"p9"}]})", false);
        row("backs, wrong type", "OnSubscibePlayersCards", R"({"playersCards":7})", true);
        row("street, other room", "RoundComplete", R"({"roomId":"r2","cards":["AS"],"roundStarted":"Flop"})", false);
        row("street, wrong type", "RoundComplete", R"({"cards":"AS"})", false);
        row("showdown, unknown player", "GameFinishedPlayersCards", R"({"playersCards":[{"playerId":"p9","cards":["AS","KS"]}]})",
            false);
        row("showdown, wrong type", "GameFinishedPlayersCards", R"({"playersCards":[{"cards":1}]})", true);
        row("winners, other room", "GameFinished", R"({"roomId":"r2","winners":[{"playerId":"p2","amount":9}]})", false);
        row("winners, wrong type", "GameFinished", R"({"winners":[{"playerId":"p2","amount":"9"}]})", false);
        row("reset, other room", "ResetGame", R"({"roomId":"r2"})", false);
        row("reset, wrong type", "ResetGame", R"({"roomId":5})", false);
    }

    void eventsThatChangeNothing()
    {
        QFETCH(QString, event);
        QFETCH(QByteArray, payload);
        QFETCH(bool, tellsPlayer);
        TableFixture f;
        seatPlayers(f);
        GamePanel &t = f.table();
        // A card on the board gives the reset rows something they could wrongly clear, and the
        // street rows something they could replace.
        t.TableCards()[0]->SetActive(true);
        t.TableCards()[0]->DisplayCardWithoutAnimation(QStringLiteral("9H"));
        // The text dump covers the whole node tree of the table, so a change in a place nobody
        // thought of is caught as well.
        const QByteArray before = ui::DumpNodeText(&t);
        push(f, event.toLatin1().constData(), parse(payload));
        // Waits before comparing, because flights, pot updates and payouts would show up only with
        // time.
        f.clock.advance(5);
        QCOMPARE(ui::DumpNodeText(&t), before);
        QCOMPARE(f.messageShown(), tellsPlayer);
        if (tellsPlayer)
            QCOMPARE(f.message(), QStringLiteral("Something went wrong."));

        // The next hand is still shown.
        push(f, "GameStarted", {{"gameId", "g9"}, {"gameNumber", "77"}});
        push(f, "RoundComplete", {{"roundStarted", "Flop"}, {"cards", {"AS", "KD", "7C"}}});
        // Long enough for the three flop cards to land, which shows that the rejected event left
        // the table able to go on.
        f.clock.advance(2);
        QCOMPARE(t.txtGameName()->text(), QStringLiteral("77"));
        QCOMPARE(t.TableCards()[2]->currentCard(), QStringLiteral("7C"));
    }

    void aHiddenTableIgnoresTheHand()
    {
        TableFixture f;
        seatPlayers(f);
        GamePanel &t = f.table();
        // Closing comes after the seating, so the table has a running hand to leave behind.
        MyExtension::Close(f.ui->GameScreeen);
        const net::Json gameStarted = net::Json::array({{{"gameId", "g9"}, {"gameNumber", "77"}}});
        // The handlers are called directly and not through the server, so what is tested is their
        // own check for a hidden table, whatever happens to events on the way.
        t.OnGameStarted(gameStarted);
        t.OnGameBootReceived(net::Json::array({{{"totalTablePotAmount", 50}}}));
        t.OnRoundComplete(net::Json::array({{{"cards", {"AS"}}}}));
        t.OnGameFinished(net::Json::array({{{"previousGameNumber", "76"}}}));
        // Empty means two things: the "g7" of the old hand went with the closing, and the "g9" of
        // the event was not taken.
        QVERIFY(t.GameId().isEmpty());
        QCOMPARE(t.TotalTablePotAmount(), 0.0);
        QVERIFY(t.PreviousGameNumber() != QStringLiteral("76"));
        // Gives a flight that was started by mistake time to show itself.
        f.clock.advance(3);
        QVERIFY(!t.TableCards()[0]->activeSelf());
        QCOMPARE(t.cardsParentForInstantiatedCards()->childCount(), 0);
    }
};

// Runs the tests on a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestGameHand)
#include "tst_game_hand.moc"
