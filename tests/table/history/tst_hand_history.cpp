// The hand history screens on virtual time: a hand's detail (sections,
// action texts and colours, amounts, winners, community cards), the list
// (its request, rows, the amount kept as laid out, first-element answers,
// rows gone on hide), stars kept per account with the "Starred" filter, and
// the export: files in the data folder and the text form read back.

#include <QDir>
#include <QFile>
#include <QTest>

#include "GameHandHistoryPanel.h"
#include "HandExport.h"
#include "HandStars.h"
#include "HistoryDetailActions.h"
#include "LobbyFixture.h"
#include "net/RecordCodec.h"
#include "shell/format/Utility.h"

namespace {
using GameHistory = FullGameHistoryResult::GameHistory;

// One action, always by p1. The action is a code in text form, such as "4" for a call, and cards
// are given only for a showdown.
net::Json act(const std::string &round, const std::string &action, double amount,
                const net::Json &cards = net::Json::array())
{
    return {{"id", "p1"},           {"playerName", "ann"},     {"gameRound", round},
            {"playerAction", action}, {"betAmount", amount}, {"cards", cards}};
}

// A complete hand with a fixed head and two players; events, winners and board vary by test. Bob
// has no "chips" key, which makes his stack unknown rather than 0.
net::Json hand(const net::Json &events, const net::Json &winners, const net::Json &tableCards)
{
    return {{"dataTime", "2026-12-25 09:41:07"},
            {"gameName", "Emerald"},
            {"stack", "5/10"},
            {"gameId", "g7"},
            {"players",
             {{{"id", "p1"}, {"playerName", "ann"}, {"cards", {"AS", "AD"}}, {"chips", 500}},
              {{"id", "p2"}, {"playerName", "bob"}, {"cards", net::Json::array()}}}},
            {"winners", winners},
            {"handsEvents", events},
            {"tableCards", tableCards}};
}

// Takes the value without checking for an error, so it is meant for hands that must decode.
GameHistory decoded(const net::Json &json)
{
    return net::DecodeRecord<GameHistory>(json).value();
}

const net::Json fullBoard = {{"Flop", {"2S", "3S", "4S"}}, {"Turn", {"5H"}}, {"River", {"9D"}}};
// The streets are present but empty, so the board is known to have no cards rather than missing
// from the record.
const net::Json noBoard = {{"Flop", net::Json::array()}, {"Turn", net::Json::array()}, {"River", net::Json::array()}};
// The explicit array keeps a single winner a list of one.
const net::Json oneWinner = net::Json::array(
    {{{"id", "p1"}, {"playerName", "ann"}, {"winningAmount", 30}, {"winningHands", {"AS", "2S", "3S", "4S", "5H"}}}});

// Walks the sections in a fixed order, so the result does not depend on the order of the events.
// It gives titles, which is how a section for an unknown street appears as "Other".
QStringList shownSections(const FullGameHistoryPanel &panel)
{
    QStringList out;
    for (HandStreetSection *section : {panel.transPreFlop(), panel.transFlop(), panel.transTurn(), panel.transRiver(),
                                       panel.transShowDown(), panel.transOther()})
        if (section->activeSelf())
            out << section->title();
    return out;
}

// Adds the history list to the lobby. openList() sends the list's request, and answerList()
// replies to the latest one, so they are called in that order.
struct HistoryFixture : LobbyFixture {
    GameHandHistoryPanel &list() { return *ui->gameHandHistoryPanel(); }
    void openList()
    {
        // The list is reached from the lobby and the back key returns there, so the lobby has to
        // be open beneath it.
        openLobby();
        MyExtension::Open(ui->gameHandHistoryPanel());
    }
    // One entry of the list. Note the key "dateTime" here against "dataTime" in hand(): the two
    // records spell it differently. The two hand cards and five best cards are what theList()
    // counts.
    static net::Json row(const std::string &gameId, double won)
    {
        return {{"gameId", gameId},
                {"dateTime", "2026-12-25 09:41"},
                {"gameName", "Emerald"},
                {"handCards", {"AS", "AD"}},
                {"winner", {{"winningAmount", won}, {"winningHands", {"AS", "AD", "AH", "2C", "3D"}}}}};
    }
    // Wraps the rows in a successful answer and passes on whether it could be delivered, for the
    // caller to verify.
    bool answerList(const net::Json &rows)
    {
        return server().answerLast("playerGameHistory",
                                   net::Json::array({{{"status", "success"},
                                                      {"message", "ok"},
                                                      {"result", {{"gamesHistoryList", rows}}}}}));
    }
    // The filter hides rows instead of removing them, so activeSelf() tells what is on screen
    // while the indexes into rows() stay the same.
    QStringList shownRows()
    {
        QStringList out;
        for (HistoryRowObject *r : list().historyObjectList()->rows())
            if (r->activeSelf())
                out << r->history().gameId;
        return out;
    }
};
} // namespace

// Three parts share the helpers above: the detail panel filled straight through SetData(), the
// list driven through the fake server, and the export and star files checked on disk. The tests of
// the text format need no screen and call the history functions directly.
class TestHandHistory : public QObject {
    Q_OBJECT

private slots:
    // Every row has exactly one event, because theDetail() looks up the section of the first event
    // and expects a single action there.
    void theDetail_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QStringList>("sections");
        QTest::addColumn<bool>("winnersShown");
        QTest::addColumn<QStringList>("flop");
        QTest::addColumn<QString>("actionText");
        QTest::addColumn<QString>("amountText");

        const auto row = [](const net::Json &events, const net::Json &winners, const net::Json &board) {
            return QString::fromStdString(hand(events, winners, board).dump());
        };
        QTest::newRow("before the flop: one section, no board")
            << row(net::Json::array({act("Preflop", "4", 10)}), oneWinner, noBoard) << QStringList{"Preflop"} << true << QStringList{}
            << "Call" << "10";
        // 25.5 is shown without padding zeros, just as 10 above is shown without decimals.
        QTest::newRow("no winners: the section is hidden")
            << row(net::Json::array({act("Preflop", "3", 25.5)}), net::Json::array(), noBoard) << QStringList{"Preflop"} << false
            << QStringList{} << "Bet" << "25.5";
        // The only action is before the flop, so the Flop, Turn and River sections are shown for
        // their cards alone.
        QTest::newRow("the board shows its streets")
            << row(net::Json::array({act("Preflop", "1", 10)}), oneWinner, fullBoard)
            << QStringList{"Preflop", "Flop", "Turn", "River"} << true << QStringList{Utility::GetCard(u"2S"), Utility::GetCard(u"3S"), Utility::GetCard(u"4S")}
            << "Big Blind" << "10";
        // Here "null" is the text the server sends, not a missing value, and it is shown as it
        // stands. The amount stays empty because the bet is 0.
        QTest::newRow("\"null\" reads null, a bet of 0 no amount")
            << row(net::Json::array({act("ShowDown", "null", 0, {"AS", "AD"})}), oneWinner, noBoard) << QStringList{"ShowDown"} << true
            << QStringList{} << "null" << "";
        // "Rabbit" is none of the known streets, so the action goes to "Other" instead of being
        // lost.
        QTest::newRow("a street without a name of ours: a section of its own")
            << row(net::Json::array({act("Rabbit", "2", 0)}), oneWinner, noBoard) << QStringList{"Other"} << true << QStringList{}
            << "Check" << "";
        QTest::newRow("an action that is no number: no name, the rest shown")
            << row(net::Json::array({act("Preflop", "raise!", 40)}), oneWinner, noBoard) << QStringList{"Preflop"} << true
            << QStringList{} << "" << "40";
        // "5" is a valid number but has no text, so the row is there with both of its fields
        // empty.
        QTest::newRow("a number without a name") << row(net::Json::array({act("Preflop", "5", 0)}), oneWinner, noBoard)
                                                 << QStringList{"Preflop"} << true << QStringList{} << "" << "";
    }
    void theDetail()
    {
        QFETCH(QString, json);
        QFETCH(QStringList, sections);
        QFETCH(bool, winnersShown);
        QFETCH(QStringList, flop);
        QFETCH(QString, actionText);
        QFETCH(QString, amountText);
        HistoryFixture f;
        FullGameHistoryPanel &panel = *f.list().fullGameHistoryPanel();
        // Opened before the data is set, since the panel lies inside the list and can be active in
        // the hierarchy only while the list is.
        f.openList();
        panel.SetData(decoded(net::Json::parse(json.toStdString())));
        QVERIFY(panel.activeInHierarchy());
        QCOMPARE(panel.txtHeader1()->text(), QStringLiteral("Emerald, 5/10"));
        QCOMPARE(panel.txtHeader2()->text(), QStringLiteral("Hand Started : 2026-12-25 09:41:07 - Game id: g7"));
        QCOMPARE(shownSections(panel), sections);
        QCOMPARE(panel.transWinnerPlayers()->activeSelf(), winnersShown);
        // Both players have a row even when just one of them acted.
        QCOMPARE(panel.playerRows()->count(), 2);
        QCOMPARE(panel.playerRows()->at(0)->txtChips()->text(), QStringLiteral("500"));
        QCOMPARE(panel.playerRows()->at(1)->txtChips()->text(), QString()); // not known
        QCOMPARE(panel.transFlop()->board()->sprites(), flop);
        // Asks the panel for the section by the event's own street name, so an unknown street is
        // followed to "Other" by the same rule that placed the row.
        const HandStreetSection *section = panel.SectionFor(panel.fullHistory().handsEvents.front().gameRound);
        QCOMPARE(section->rows()->count(), 1);
        HandEventRowObject *action = section->rows()->at(0);
        QCOMPARE(action->txtPlayerAction()->text(), actionText);
        QCOMPARE(action->txtBetAmount()->text(), amountText);
        // The line beside an action carries the colour of its street, not of the action.
        QCOMPARE(action->imgColorLine()->color(), section->color());
        // The content takes its size a moment after the rows.
        QVERIFY(!panel.contentFitter());
        // Just past the delay, as the fitter is switched on by a timer and not by SetData()
        // itself.
        f.clock.advance(FullGameHistoryPanel::ContentFitterDelay + 0.01);
        QVERIFY(panel.contentFitter());
    }

    void actionColours_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("small blind") << "0" << HandEventRowObject::colorSmallBlind;
        QTest::newRow("big blind") << "1" << HandEventRowObject::colorBigBlind;
        QTest::newRow("bet") << "3" << HandEventRowObject::colorBet;
        QTest::newRow("call") << "4" << HandEventRowObject::colorCall;
        // A default QColor is invalid and means that no colour is given, so the one from the
        // layout stays.
        QTest::newRow("fold keeps the layout's") << "6" << QColor();
        QTest::newRow("null keeps the layout's") << "null" << QColor();
    }
    void actionColours()
    {
        QFETCH(QString, action);
        QFETCH(QColor, colour);
        QCOMPARE(HandEventRowObject::ActionColor(action), colour);
    }

    // The first hand fills as much as possible and the second almost nothing, so whatever is left
    // over from the first shows up.
    void aSecondHandReplacesTheFirst()
    {
        HistoryFixture f;
        FullGameHistoryPanel &panel = *f.list().fullGameHistoryPanel();
        f.openList();
        // Rows on three streets, a full board and a winner: each must be gone after the second
        // call.
        panel.SetData(decoded(hand(net::Json::array({act("Preflop", "0", 5), act("Flop", "3", 20), act("River", "6", 0)}),
                                   oneWinner, fullBoard)));
        // A single fold, with neither winners nor board.
        panel.SetData(decoded(hand(net::Json::array({act("Preflop", "6", 0)}), net::Json::array(), noBoard)));
        QCOMPARE(shownSections(panel), QStringList{"Preflop"});
        QCOMPARE(panel.transFlop()->rows()->count(), 0);
        // The board's cards are cleared along with the action rows; a card left here would belong
        // to the other hand.
        QCOMPARE(panel.transRiver()->board()->sprites(), QStringList());
        QCOMPARE(panel.winnerRows()->count(), 0);
    }

    // Follows one visit: the request, the answered rows, a tap that opens a hand, leaving, and
    // coming back.
    void theList()
    {
        HistoryFixture f;
        f.openList();
        QVERIFY(f.loaderShown());
        QCOMPARE(f.lastJson("playerGameHistory"), std::string(R"({"playerId":"p1"})"));
        // The first element is the answer.
        QVERIFY(f.server().answerLast(
            "playerGameHistory",
            net::Json::array({{{"status", "success"},
                               {"message", "ok"},
                               {"result", {{"gamesHistoryList", {HistoryFixture::row("g2", 0), HistoryFixture::row("g1", 12.5)}}}}},
                              {{"status", "failed"}, {"message", "not this one"}}})));
        // An answer read from the last element would have failed and shown a message, so these two
        // checks prove that the first one was used.
        QVERIFY(!f.loaderShown());
        QVERIFY(!f.messageShown());
        auto *rows = f.list().historyObjectList();
        QCOMPARE(rows->count(), 2);
        QCOMPARE(rows->at(0)->txtWinningAmount()->text(), HistoryRowObject::LayoutAmount); // won nothing
        // 12.5 replaces the text of the layout, which the row above keeps for an amount of 0.
        QCOMPARE(rows->at(1)->txtWinningAmount()->text(), QStringLiteral("12.5"));
        QCOMPARE(rows->at(0)->txtDateAndTime()->text(), QStringLiteral("2026-12-25 09:41"));
        // Two hand cards and five best cards, as row() gives them.
        QCOMPARE(rows->at(0)->transPlayerCardsContainer()->codes().size(), std::size_t(2));
        QCOMPARE(rows->at(0)->transBestCardsContainer()->codes().size(), std::size_t(5));
        // Neighbouring rows take the two background colours in turn.
        QCOMPARE(rows->at(0)->imgBG()->color(), GameHandHistoryPanel::color1);
        QCOMPARE(rows->at(1)->imgBG()->color(), GameHandHistoryPanel::color2);

        // A row's tap asks for its hand; the answer fills the detail.
        rows->at(1)->OpenFullGameHistory();
        // The second row must ask for its own id, g1.
        QCOMPARE(f.lastJson("GameHistory"), std::string(R"({"playerId":"p1","gameId":"g1"})"));
        // The hand in this answer has the id g7, not the requested g1: the detail shows what
        // arrives without comparing the two.
        QVERIFY(f.server().answerLast("GameHistory", net::Json::array({{{"status", "success"},
                                                                        {"message", "ok"},
                                                                        {"result", {{"gameHistory", hand(net::Json::array(), oneWinner, noBoard)}}}}})));
        QVERIFY(f.list().fullGameHistoryPanel()->activeInHierarchy());

        // Leaving the list destroys its rows and closes the detail.
        f.list().btnBack()->click();
        // The pointer taken before is still good, since the list object outlives its rows; only
        // its content is cleared.
        QCOMPARE(rows->count(), 0);
        QVERIFY(!f.list().fullGameHistoryPanel()->activeSelf());
        // Shown again, it asks afresh.
        MyExtension::Open(f.ui->gameHandHistoryPanel());
        // One request from openList() and one from opening again: the rows were dropped on
        // leaving, so they have to be fetched anew.
        QCOMPARE(f.count("playerGameHistory"), std::size_t(2));
    }

    void theBackKeyClosesTheDetailThenTheList()
    {
        HistoryFixture f;
        f.openList();
        QVERIFY(f.answerList(net::Json::array({HistoryFixture::row("g1", 0)})));
        QVERIFY(!f.messageShown());
        // Opens the detail directly, without a tap and a second answer.
        f.list().fullGameHistoryPanel()->SetData(decoded(hand(net::Json::array(), oneWinner, noBoard)));
        f.ui->HideLoader(); // the lobby's own first requests wait unanswered here
        // One press closes one layer: first the detail with the list still open, then the list
        // with the lobby behind it.
        f.ui->BackKeyPressed();
        QVERIFY(!f.list().fullGameHistoryPanel()->activeSelf());
        QVERIFY(f.list().activeInHierarchy());
        f.ui->BackKeyPressed();
        QVERIFY(!f.list().activeSelf());
        QVERIFY(f.lobby().activeInHierarchy());
    }

    // Both failures must end alike: the loader goes, one message tells why, and no row is added.
    void listFailures_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("message");
        // A refusal carries no "result" at all and must still be read as a refusal, with the
        // server's own words.
        QTest::newRow("refused") << R"({"status":"failed","message":"Not now."})" << "Not now.";
        // The status says success, but a text stands where the list belongs, so the general
        // message is shown.
        QTest::newRow("undecodable") << R"({"status":"success","result":{"gamesHistoryList":"none"}})"
                                     << "Something went wrong.";
    }
    void listFailures()
    {
        QFETCH(QString, answer);
        QFETCH(QString, message);
        HistoryFixture f;
        f.openList();
        QVERIFY(f.server().answerLast("playerGameHistory", net::Json::array({net::Json::parse(answer.toStdString())})));
        QVERIFY(!f.loaderShown());
        QCOMPARE(f.message(), message);
        QCOMPARE(f.list().historyObjectList()->count(), 0);
    }

    void starsAreKeptPerAccountAndFilterTheList()
    {
        HistoryFixture f;
        f.openList();
        // Newest first: index 0 is g3, 1 is g2 and 2 is g1, and the taps below rely on these
        // positions.
        QVERIFY(f.answerList({HistoryFixture::row("g3", 0), HistoryFixture::row("g2", 0), HistoryFixture::row("g1", 0)}));
        auto *rows = f.list().historyObjectList();
        rows->at(1)->toggleStar()->userToggle();
        QVERIFY(f.list().stars().IsStarred(QStringLiteral("g2")));
        f.list().toggleStarred()->userToggle();
        QCOMPARE(f.shownRows(), QStringList{"g2"});
        // Index 1 is still g2, because the filter only hid its neighbours. Removing the star has
        // to update the filtered view at once.
        rows->at(1)->toggleStar()->userToggle(); // unstarred: the filter drops it
        QCOMPARE(f.shownRows(), QStringList());
        // With no row left to show, a text explains the empty list.
        QVERIFY(f.list().txtEmptyList()->activeSelf());
        QCOMPARE(f.list().txtEmptyList()->text(), GameHandHistoryPanel::NoStarredHands);
        rows->at(2)->toggleStar()->userToggle(); // hidden by the filter: no tap reaches it
        QVERIFY(!f.list().stars().IsStarred(QStringLiteral("g1")));
        f.list().toggleStarred()->userToggle();
        // Switching the filter off brings the rows back in their old order, with no new request.
        QCOMPARE(f.shownRows(), (QStringList{"g3", "g2", "g1"}));
        // The same row as in the ignored tap above, now visible, so this time the star is set.
        rows->at(2)->toggleStar()->userToggle();
        f.list().toggleStarred()->userToggle();
        QCOMPARE(f.shownRows(), QStringList{"g1"});

        // The file in the data folder is what a new session reads; another account has its own.
        HandStars again(f.dir.path());
        // Choosing the account is what loads its file. Nothing was saved explicitly before this,
        // so the toggles themselves must have written it.
        again.SetAccount(QStringLiteral("p1"));
        QVERIFY(again.IsStarred(QStringLiteral("g1")));
        // g2 was starred and then unstarred: the removal has to reach the file as well.
        QVERIFY(!again.IsStarred(QStringLiteral("g2")));
        again.SetAccount(QStringLiteral("p2"));
        QVERIFY(!again.IsStarred(QStringLiteral("g1")));
        // An account id is never a path.
        again.SetAccount(QStringLiteral("../../etc"));
        // Setting a star writes the file, so this proves that the replaced name can really be
        // used.
        QVERIFY(again.SetStarred(QStringLiteral("g1"), true));
        // The account id is turned into a name that starts with "x" and stays inside the folder,
        // so the dots and slashes in it cannot lead elsewhere.
        QVERIFY(again.filePath().startsWith(f.dir.path() + QStringLiteral("/starred-hands/x")));
        QVERIFY(!again.filePath().contains(QStringLiteral("..")));
    }

    void anUnreadableStarsFileIsSetAside()
    {
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.path() + QStringLiteral("/starred-hands")));
        QFile file(dir.path() + QStringLiteral("/starred-hands/p1.json"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // JSON broken off in the middle of the list, as an interrupted write would leave it.
        file.write("{\"starred\": [\"g1\", 7");
        // Closed first, so that the bytes are on disk before HandStars reads them.
        file.close();
        HandStars stars(dir.path());
        stars.SetAccount(QStringLiteral("p1"));
        QCOMPARE(stars.count(), std::size_t(0));
        // The damaged content is kept beside the original under a new name rather than overwritten
        // by the next star.
        QVERIFY(QFile::exists(file.fileName() + QStringLiteral(".unreadable")));
        QVERIFY(stars.SetStarred(QStringLiteral("g5"), true));
        // A fresh object, so the star can only come from the file and not from memory.
        HandStars reread(dir.path());
        reread.SetAccount(QStringLiteral("p1"));
        QVERIFY(reread.IsStarred(QStringLiteral("g5")));
    }

    void exportRoundTrip_data()
    {
        QTest::addColumn<QString>("json");
        const auto row = [](net::Json h) { return QString::fromStdString(h.dump()); };
        // Contains an amount with decimals, a showdown with cards and an action on most streets,
        // already in street order.
        net::Json full = hand(net::Json::array({act("Preflop", "0", 5), act("Preflop", "1", 10), act("Flop", "3", 1234.5),
                               act("Turn", "6", 0), act("ShowDown", "null", 0, {"AS", "AD"})}),
                              oneWinner, fullBoard);
        QTest::newRow("a hand to the showdown") << row(full);
        QTest::newRow("folded before the flop")
            << row(hand(net::Json::array({act("Preflop", "0", 5), act("Preflop", "6", 0)}), net::Json::array(), noBoard));
        // The unknown street comes before "Preflop", so the export has to move it; its action code
        // is no number and the other one is empty.
        net::Json odd = hand(net::Json::array({act("Rabbit", "?!", 0), act("Preflop", "", 3)}), oneWinner, noBoard);
        // Holds the field separator, a backslash followed by n, and a real line break. The last
        // two must come back as different things, which only works if the backslash is escaped as
        // well.
        odd["gameName"] = "Pipe | back\\slash \\n and\nnewline";
        odd["players"][1]["playerName"] = "\u05e9\u05dc\u05d5\u05dd | [x]";
        // Square brackets surround the action code in the text, so a name containing them must not
        // be mistaken for one.
        odd["handsEvents"][0]["playerName"] = "a [b] c";
        odd["stack"] = "";
        QTest::newRow("texts that look like the format") << row(odd);
    }
    void exportRoundTrip()
    {
        QFETCH(QString, json);
        const GameHistory original = decoded(net::Json::parse(json.toStdString()));
        const QString text = history::HandExportText(original);
        const auto parsed = history::ParseHandExportText(text);
        // The error is asked for only when parsing failed, as a successful result has none to
        // give.
        QVERIFY2(parsed, qPrintable(parsed ? QString() : parsed.error()));
        // The text groups the actions by street: compare with the record in that order.
        GameHistory expected = original;
        // The sort must be stable: actions within one street keep the order in which they were
        // played.
        std::stable_sort(expected.handsEvents.begin(), expected.handsEvents.end(), [](const auto &a, const auto &b) {
            static const QStringList order = {"Preflop", "Flop", "Turn", "River", "ShowDown"};
            // indexOf() gives -1 for an unknown street, which would sort it first. As 99 it goes
            // last, so Rabbit, Preflop becomes Preflop, Rabbit.
            const auto rank = [](const QString &r) { const auto i = order.indexOf(r); return i < 0 ? 99 : i; };
            return rank(a.gameRound) < rank(b.gameRound);
        });
        // Compares the encoded JSON, so all encoded fields are checked at once and a difference is
        // readable in the output.
        QCOMPARE(QString::fromStdString(net::EncodeRecord(parsed.value()).dump()),
                 QString::fromStdString(net::EncodeRecord(expected).dump()));
        // Written again, the same text.
        QCOMPARE(history::HandExportText(parsed.value()), text);
    }

    void theTextReads()
    {
        const GameHistory h = decoded(hand(net::Json::array({act("Preflop", "4", 1234.5), act("ShowDown", "null", 0, {"AS", "AD"})}),
                                           oneWinner, fullBoard));
        const QString text = history::HandExportText(h);
        QVERIFY(text.startsWith(history::ExportFirstLine + u'\n'));
        // The fields are name, stack with two decimals, cards and id.
        QVERIFY(text.contains(QStringLiteral("\nSeat: ann | 500.00 | AS AD | p1\n")));
        // An unknown stack is written "-", so it differs from 0.00, and no cards leave their field
        // empty between the separators.
        QVERIFY(text.contains(QStringLiteral("\nSeat: bob | - |  | p2\n")));
        QVERIFY(text.contains(QStringLiteral("\nStreet: Flop\nBoard: 2S 3S 4S\n")));
        // 1234.5 is written with a thousands separator and two decimals. The code in brackets
        // follows the name, since not every code has a name to read it back from.
        QVERIFY(text.contains(QStringLiteral("\nAction: ann | Call [4] | 1,234.50 |  | p1\n")));
        // A bet of 0 is written as "-", the same sign as for a missing stack.
        QVERIFY(text.contains(QStringLiteral("\nAction: ann | null [null] | - | AS AD | p1\n")));
        // "End" follows the last winner directly; the parser takes it as the proof that the text
        // is whole.
        QVERIFY(text.contains(QStringLiteral("\nWinner: ann | 30.00 | AS 2S 3S 4S 5H | p1\nEnd\n")));
    }

    // The example of docs/hand-export-format.md reads, and is written back exactly.
    void theDocumentedExampleReadsBack()
    {
        QFile doc(QStringLiteral(HOLDEM_TEST_DATA_DIR "/../../docs/hand-export-format.md"));
        QVERIFY(doc.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(doc.readAll());
        const qsizetype start = text.lastIndexOf(history::ExportFirstLine); // the example, after the description
        const qsizetype end = text.indexOf(QStringLiteral("\nEnd\n"), start);
        // A search without a match gives -1, so this also fails when the document has no example
        // or the example has no end.
        QVERIFY(start > 0 && end > start);
        // The 5 is the length of "\nEnd\n", so the example includes its closing line and the line
        // break after it.
        const QString example = text.mid(start, end + 5 - start);
        const auto parsed = history::ParseHandExportText(example);
        QVERIFY2(parsed, qPrintable(parsed ? QString() : parsed.error()));
        // Bound to the number of actions in the document's example; adding one there means
        // changing it here.
        QCOMPARE(parsed.value().handsEvents.size(), std::size_t(14));
        QCOMPARE(history::HandExportText(parsed.value()), example);
    }

    void malformedTextIsAnError_data()
    {
        QTest::addColumn<QString>("text");
        // A correct first line, so that the rows built on it fail for the fault they name and not
        // at the start.
        const QString head = history::ExportFirstLine + QStringLiteral("\n");
        QTest::newRow("empty") << "";
        QTest::newRow("another first line") << "hello\nEnd\n";
        QTest::newRow("no end") << head + "Game: x\n";
        // A seat needs four fields; the id is missing here.
        QTest::newRow("a seat with three fields") << head + "Seat: a | 1.00 | AS\nEnd\n";
        QTest::newRow("a bad amount") << head + "Seat: a | lots | AS | p\nEnd\n";
        // "Call" alone is not enough, as the parser needs the code in brackets after it.
        QTest::newRow("an action without its code") << head + "Street: Flop\nAction: a | Call | - |  | p\nEnd\n";
        // The text contains a backslash followed by q, which is no escape of the format. It is
        // refused instead of being taken literally.
        QTest::newRow("a bad escape") << head + "Game: a\\q\nEnd\n";
        // The preflop street has no community cards, so a board line under it is an error even
        // though the line itself is well formed.
        QTest::newRow("a board before the flop") << head + "Street: Preflop\nBoard: AS\nEnd\n";
        QTest::newRow("an unknown line") << head + "Rake: 1\nEnd\n";
        // "End" closes the text, so even a valid line after it is refused.
        QTest::newRow("text after the end") << head + "End\nGame: x\n";
    }
    void malformedTextIsAnError()
    {
        QFETCH(QString, text);
        const auto parsed = history::ParseHandExportText(text);
        QVERIFY(!parsed);
        // The reason must not be empty, so that a caller has something to show.
        QVERIFY(!parsed.error().isEmpty());
    }

    void theExportWritesTheFilesAndTheClipboard()
    {
        HistoryFixture f;
        f.openList();
        FullGameHistoryPanel &panel = *f.list().fullGameHistoryPanel();
        QString copied;
        // Replaces the system clipboard, which needs a GUI application that this test does not
        // start, and keeps the text for comparison.
        f.list().detailActions().setClipboard([&copied](const QString &text) { copied = text; });
        net::Json h = hand(net::Json::array({act("Preflop", "4", 10)}), oneWinner, noBoard);
        // An id that looks like a path, to show that the file name is not built from it as it
        // stands.
        h["gameId"] = "../../evil";
        panel.SetData(decoded(h));
        QVERIFY(panel.btnExport()->activeSelf());
        QVERIFY(panel.toggleStar()->activeSelf());
        panel.btnExport()->click();
        const QString textFile = f.list().detailActions().lastTextFile();
        // Like the star files, the name starts with an "x" after its prefix and the file stays
        // inside the export folder.
        QVERIFY(textFile.startsWith(f.dir.path() + QStringLiteral("/hand-exports/hand-x")));
        QFile text(textFile);
        QVERIFY(text.open(QIODevice::ReadOnly));
        // The file and the clipboard must hold the same text.
        QCOMPARE(QString::fromUtf8(text.readAll()), copied);
        QVERIFY(history::ParseHandExportText(copied));
        QFile json(f.list().detailActions().lastJsonFile());
        QVERIFY(json.open(QIODevice::ReadOnly));
        const auto back = net::DecodeRecordText<GameHistory>(QString::fromUtf8(json.readAll()));
        QVERIFY(back);
        // Only the file name is changed; the record inside keeps the id as the server sent it.
        QCOMPARE(back.value().gameId, QStringLiteral("../../evil"));
        QVERIFY(!panel.txtExportResult()->text().isEmpty());
        // The detail's star is the list's.
        panel.toggleStar()->userToggle();
        // The star is stored under the unchanged id, the same key the list would use.
        QVERIFY(f.list().stars().IsStarred(QStringLiteral("../../evil")));
    }
};

QTEST_GUILESS_MAIN(TestHandHistory)
#include "tst_hand_history.moc"
