// The table chat and the show-cards offer on virtual time: lines received
// (room rules, the sender's name, the area opening, the scroll to the
// bottom, the kept lines), lines sent (empty, refused, undecodable,
// offline), the chat button, the offer to show the own cards and its
// button, the cards other players show, and the previous hand.

#include <QTest>

#include "ChatLine.h"
#include "FullGameHistoryPanel.h"
#include "TableChat.h"
#include "TableFixture.h"
#include "TableHistory.h"
#include "ui/ChildListModel.h"
#include "ui/ScrollView.h"

namespace {
// The default room is the one openWith() opens, so a test names a room only to have the line
// dropped.
net::Json chatLine(const std::string &playerId, const std::string &message, const std::string &roomId = "r1")
{
    return {{"playerId", playerId}, {"roomId", roomId}, {"message", message}};
}

// The message goes along with a success too, which lets sending() check that it is shown for a
// refusal only.
net::Json answerOf(const std::string &status, const std::string &message, const std::string &result = "")
{
    return {{"status", status}, {"result", result}, {"message", message}};
}
} // namespace

// The tests drive the table from both ends: push() plays the server's events, answerLast() and
// answer() reply to what the client sent, and f.clock moves virtual time for the timed hiding.
// openWith() comes first, since the table needs its subscription answered and its players before
// chat and offers mean anything.
class TestTableChat : public QObject {
    Q_OBJECT

    // The table open on room r1; `seated`: p1 (the player) sits at seat 0.
    // p2 sits at seat 3 either way.
    static void openWith(TableFixture &f, bool seated)
    {
        // The order matters: the table opens, its subscription is answered, and only then do
        // players arrive. A failed check in here returns from this helper alone; the calling test
        // is marked failed but goes on.
        f.openTable();
        QVERIFY(f.answerSubscription());
        net::Json players = net::Json::array({TableFixture::player("p2", 3)});
        if (seated)
            players.push_back(TableFixture::player("p1", 0));
        // The joined state follows from this list: with p1 in it the table counts as joined,
        // without p1 the player is watching.
        f.pushPlayers(players);
        QCOMPARE(f.table().HasJoinedRoom(), seated);
    }

    static void push(TableFixture &f, const char *event, const net::Json &payload)
    {
        // An event carries a list of arguments, so the payload is wrapped in an array of one.
        f.server().push(TableFixture::Nsp, event, net::Json::array({payload}));
    }

    // Reads the chat as the player sees it, in child order. Children that are not a ChatLine are
    // skipped, so other nodes under the parent do not disturb the counts.
    static QStringList lines(TableFixture &f)
    {
        QStringList out;
        for (ui::Node *child : f.table().ChatParent()->childNodes())
            if (auto *line = qobject_cast<ChatLine *>(child))
                out << line->text();
        return out;
    }

private slots:
    void receivedLines_data()
    {
        QTest::addColumn<bool>("seated");
        QTest::addColumn<QString>("sender");
        QTest::addColumn<QString>("roomId");
        QTest::addColumn<QString>("expected"); // empty: dropped
        QTest::addColumn<bool>("areaOpens");
        // p1 and p2 both show as "player_p..", so the text alone does not tell the two senders
        // apart.
        QTest::newRow("a seated player's line opens the area") << true << "p2" << "r1" << "player_p.. : hi" << true;
        QTest::newRow("watching, the area stays closed") << false << "p2" << "r1" << "player_p.. : hi" << false;
        // p9 is at no seat, so there is no name to show. The line is still kept, with an empty
        // name before the colon.
        QTest::newRow("a sender without a shown seat") << true << "p9" << "r1" << " : hi" << true;
        QTest::newRow("the own line") << true << "p1" << "r1" << "player_p.. : hi" << true;
        // An empty room id is not taken as "this room": it is dropped just like the foreign id in
        // the next row.
        QTest::newRow("no room id while a table is set") << true << "p2" << "" << "" << false;
        QTest::newRow("another room") << true << "p2" << "r2" << "" << false;
    }
    void receivedLines()
    {
        QFETCH(bool, seated);
        QFETCH(QString, sender);
        QFETCH(QString, roomId);
        QFETCH(QString, expected);
        QFETCH(bool, areaOpens);
        TableFixture f;
        openWith(f, seated);
        push(f, "Chat", chatLine(sender.toStdString(), "hi", roomId.toStdString()));
        QCOMPARE(lines(f), expected.isEmpty() ? QStringList() : QStringList{expected});
        QCOMPARE(f.table().chatPanel()->activeSelf(), areaOpens);
        // The model and the nodes under ChatParent() must agree, so the count is checked next to
        // the texts.
        QCOMPARE(f.table().chat()->lines()->count(), expected.isEmpty() ? 0 : 1);
        // A line dropped for its room is dropped silently, unlike one that cannot be decoded.
        QVERIFY(!f.messageShown());
    }

    void aLineIsPlainTextAndKeptShort()
    {
        TableFixture f;
        openWith(f, true);
        // Tags, an entity and Hebrew letters in one text: message() must give it back unchanged,
        // with nothing stripped or unescaped.
        const std::string markup = "<b>bold</b> <img src=x> &amp; \u05e9\u05dc\u05d5\u05dd";
        push(f, "Chat", chatLine("p2", markup));
        push(f, "Chat", chatLine("p2", std::string(5000, 'w')));
        auto *first = qobject_cast<ChatLine *>(f.table().ChatParent()->childAt(0));
        auto *second = qobject_cast<ChatLine *>(f.table().ChatParent()->childAt(1));
        // qobject_cast gives null for a missing child or one of another type, so this guards the
        // reads below.
        QVERIFY(first && second);
        QCOMPARE(first->message(), QString::fromStdString(markup));
        QCOMPARE(first->senderName(), QStringLiteral("player_p.."));
        // The 5000 characters are cut to exactly the limit, with nothing added beyond it.
        QCOMPARE(second->message().size(), ChatLine::MaxMessageLength);
    }

    void undecodableLineTellsThePlayer()
    {
        TableFixture f;
        openWith(f, true);
        // A number where the text belongs makes the decoding fail, although the room and the
        // sender are right.
        push(f, "Chat", {{"playerId", "p2"}, {"roomId", "r1"}, {"message", 42}});
        QVERIFY(lines(f).isEmpty());
        QVERIFY(f.messageShown());
        QCOMPARE(f.message(), QStringLiteral("Something went wrong."));
    }

    void aHiddenScreenIgnoresLines()
    {
        TableFixture f;
        openWith(f, true);
        // The table stays joined and subscribed; being inactive is the only thing that makes it
        // ignore the line.
        f.table().SetActive(false);
        push(f, "Chat", chatLine("p2", "late"));
        QVERIFY(lines(f).isEmpty());
    }

    void eachLineScrollsToTheBottomAtTheEndOfTheFrame()
    {
        TableFixture f;
        openWith(f, true);
        ui::ScrollView *scroll = f.table().chat()->chatHistoryScrollView();
        // In this view 1 is the top and 0 the bottom, so the player starts as far from the new
        // line as possible.
        scroll->userScroll(0, 1); // the player scrolled up
        push(f, "Chat", chatLine("p2", "one"));
        // Still at the top straight after the push: the scroll waits for the end of the frame.
        QCOMPARE(scroll->verticalNormalizedPosition(), 1.0);
        // Long enough to pass the end of the current frame.
        f.clock.advance(0.02);
        QCOMPARE(scroll->verticalNormalizedPosition(), 0.0);
    }

    void theChatKeepsTheLatestLines()
    {
        TableFixture f;
        openWith(f, true);
        const int sent = TableChat::MaxLines + 5;
        for (int i = 0; i < sent; ++i)
            push(f, "Chat", chatLine("p2", "line " + std::to_string(i)));
        // Nodes released with deleteLater() remain children until this event reaches them. No
        // event loop runs inside the test, so it is sent by hand before the children are counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QStringList kept = lines(f);
        QCOMPARE(kept.size(), TableChat::MaxLines);
        QCOMPARE(kept.first(), QStringLiteral("player_p.. : line 5"));
        QCOMPARE(kept.last(), QStringLiteral("player_p.. : line %1").arg(sent - 1));
        QCOMPARE(f.table().chat()->lines()->count(), TableChat::MaxLines);
    }

    void sending_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("online");
        QTest::addColumn<QString>("answer"); // "success", "failed", "garbage"; empty: nothing is sent
        QTest::addColumn<QString>("entryAfter");
        QTest::addColumn<QString>("shownMessage");
        QTest::newRow("an empty entry sends nothing") << "" << true << "" << "" << "";
        QTest::newRow("accepted: the entry empties") << "hello" << true << "success" << "" << "";
        // The entry is emptied by a success only. After a refusal, a bad answer or no connection
        // it stays, so the player can send it again without retyping.
        QTest::newRow("refused: the server's message, the entry kept")
            << "hello" << true << "failed" << "hello" << "Too many lines.";
        QTest::newRow("undecodable answer") << "hello" << true << "garbage" << "hello" << "Something went wrong.";
        QTest::newRow("offline: nothing is sent") << "hello" << false << "" << "hello"
                                                  << "Internet connection not available.";
    }
    void sending()
    {
        QFETCH(QString, entry);
        QFETCH(bool, online);
        QFETCH(QString, answer);
        QFETCH(QString, entryAfter);
        QFETCH(QString, shownMessage);
        TableFixture f;
        openWith(f, true);
        // Set after openWith(), because the table needs a working connection to open.
        f.device.state = online ? net::Reachability::State::online : net::Reachability::State::disconnected;
        f.table().inputfieldChat()->setText(entry);
        // Calls the handler directly, so the test does not depend on which control triggers it.
        f.table().chat()->OnChatButtonEnding();
        const bool sent = !answer.isEmpty();
        // QCOMPARE wants both sides of one type, hence the cast to the type of the count.
        QCOMPARE(f.count("Chat"), std::size_t(sent ? 1 : 0));
        if (sent) {
            // Compared as text, so the order of the keys counts as well as their values.
            QCOMPARE(f.lastJson("Chat"), std::string(R"({"playerId":"p1","roomId":"r1","message":"hello"})"));
            // A bare string where an object is expected stands for an answer that cannot be
            // decoded.
            if (answer == u"garbage")
                QVERIFY(f.server().answerLast("Chat", net::Json::array({"not an object"})));
            else
                QVERIFY(f.answer("Chat", answerOf(answer.toStdString(), "Too many lines.")));
        }
        QCOMPARE(f.table().inputfieldChat()->text(), entryAfter);
        QCOMPARE(f.messageShown(), !shownMessage.isEmpty());
        if (!shownMessage.isEmpty())
            QCOMPARE(f.message(), shownMessage);
    }

    // Follows the button through a whole visit: watching, seated, toggling the area, and leaving
    // the table.
    void theChatButtonWorksWhileSeated()
    {
        TableFixture f;
        openWith(f, false);
        ui::Button *button = f.table().btnChat();
        QVERIFY(!button->interactable());
        // A click on a button that is not interactable must do nothing, so the area stays closed.
        button->click();
        QVERIFY(!f.table().chatPanel()->activeSelf());
        // The list holds p2 again beside p1, as a full picture of the seats and not just the
        // newcomer.
        f.pushPlayers(net::Json::array({TableFixture::player("p2", 3), TableFixture::player("p1", 0)}));
        QVERIFY(button->interactable());
        button->click();
        QVERIFY(f.table().chatPanel()->activeSelf()); // the player can write the first line
        button->click();
        QVERIFY(!f.table().chatPanel()->activeSelf());
        // Opens the area once more, so that leaving has something to close.
        button->click();
        // The player's own leaving must both close the area and disable the button.
        push(f, "PlayerLeft", {{"playerId", "p1"}});
        QVERIFY(!f.table().chatPanel()->activeSelf());
        QVERIFY(!button->interactable());
    }

    void theBackKeyClosesThePreviousHandThenTheChat()
    {
        TableFixture f;
        openWith(f, true);
        f.table().btnChat()->click();
        // An empty record is enough to open the panel; its content does not matter here.
        f.table().fullGameHistoryPanel()->SetData({});
        // Takes down a loader still up from opening the table, so that the key presses below meet
        // the panels and not the loader.
        f.ui->HideLoader();
        f.ui->BackKeyPressed();
        QVERIFY(!f.table().fullGameHistoryPanel()->activeSelf());
        QVERIFY(f.table().chatPanel()->activeSelf());
        f.ui->BackKeyPressed();
        QVERIFY(!f.table().chatPanel()->activeSelf());
        QVERIFY(!f.messageShown()); // the leave question only comes next
        f.ui->BackKeyPressed();
        QVERIFY(f.messageShown());
    }

    // An offer names the players who may show their cards. It takes effect only for this room and
    // with p1 in the list, and then it also replaces the hand id kept from the subscription.
    void theOffer_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<double>("shownFor");
        QTest::newRow("the own id, its time")
            << R"({"roomId":"r1","gameId":"g9","playerIdList":["p2","p1"],"buttonActiveTime":4})" << true << 4.0;
        QTest::newRow("no time: 1.5 s") << R"({"roomId":"r1","gameId":"g9","playerIdList":["p1"]})" << true << 1.5;
        // The foreign offer must leave the kept id at g6 too, otherwise a later tap would ask
        // about the wrong hand.
        QTest::newRow("without the own id nothing changes")
            << R"({"roomId":"r1","gameId":"g9","playerIdList":["p2","p3"],"buttonActiveTime":4})" << false << 0.0;
        QTest::newRow("another room") << R"({"roomId":"r2","gameId":"g9","playerIdList":["p1"]})" << false << 0.0;
        // The list is a plain string here. The event is ignored without a message, unlike an
        // undecodable chat line.
        QTest::newRow("undecodable") << R"({"roomId":"r1","gameId":"g9","playerIdList":"p1"})" << false << 0.0;
    }
    void theOffer()
    {
        QFETCH(QString, payload);
        QFETCH(bool, offered);
        QFETCH(double, shownFor);
        TableFixture f;
        openWith(f, true);
        GamePanel &t = f.table();
        QCOMPARE(t.PreviousGameId(), QStringLiteral("g6")); // from the subscription
        push(f, "DisplayShowCardButton", net::Json::parse(payload.toStdString()));
        QCOMPARE(t.PreviousGameId(), offered ? QStringLiteral("g9") : QStringLiteral("g6"));
        QCOMPARE(t.btnShowCards()->activeSelf(), offered);
        QVERIFY(!f.messageShown());
        // Rows without an offer have a time of 0, which would make the step below negative.
        if (!offered)
            return;
        QVERIFY(t.btnShowCards()->interactable());
        // Checks both sides of the limit: for 4 s the button is there at 3.95 s and gone at 4.05
        // s, for the default at 1.45 s and 1.55 s.
        f.clock.advance(shownFor - 0.05);
        QVERIFY(t.btnShowCards()->activeSelf());
        f.clock.advance(0.1);
        QVERIFY(!t.btnShowCards()->activeSelf());
    }

    // The answer's "result" decides, not its "status": the second and third rows set them against
    // each other.
    void showingTheCards_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("hidden"); // by the answer, before the offer runs out
        QTest::newRow("result success") << R"({"status":"success","result":"success","message":"ok"})" << true;
        QTest::newRow("status success without the result")
            << R"({"status":"success","result":"","message":"ok"})" << false;
        QTest::newRow("result success, status failed") << R"({"status":"failed","result":"success","message":"no"})"
                                                        << true;
        QTest::newRow("undecodable") << R"("nonsense")" << false;
    }
    void showingTheCards()
    {
        QFETCH(QString, answer);
        QFETCH(bool, hidden);
        TableFixture f;
        openWith(f, true);
        GamePanel &t = f.table();
        // Offered for 4 s, and the clock stands still until after the answer, so a button hidden
        // before then was hidden by the answer.
        push(f, "DisplayShowCardButton", {{"roomId", "r1"}, {"gameId", "g9"}, {"playerIdList", {"p1"}},
                                          {"buttonActiveTime", 4}});
        t.btnShowCards()->click();
        t.btnShowCards()->click(); // the first tap disabled it
        QCOMPARE(f.count("ShowMyCards"), std::size_t(1));
        QCOMPARE(f.lastJson("ShowMyCards"), std::string(R"({"roomId":"r1","gameId":"g9","playerId":"p1"})"));
        QVERIFY(!t.btnShowCards()->interactable());
        QVERIFY(f.server().answerLast("ShowMyCards", net::Json::array({net::Json::parse(answer.toStdString())})));
        QCOMPARE(t.btnShowCards()->activeSelf(), !hidden);
        // A success hides the button and makes it usable again for the next offer. Otherwise it
        // stays visible but disabled, so a second request cannot go out.
        QCOMPARE(t.btnShowCards()->interactable(), hidden);
        QVERIFY(!f.messageShown());
        // Past the 4 s: the timer hides a button that the answer left standing, and does no harm
        // to one already hidden.
        f.clock.advance(4.1);
        QVERIFY(!t.btnShowCards()->activeSelf());
    }

    void aTapWithoutAHandSendsNothing()
    {
        TableFixture f;
        net::Json history = TableFixture::history();
        // Changed before the subscription is answered, since that answer is where the table gets
        // the id from.
        history["previousGameId"] = "";
        f.openTable();
        QVERIFY(f.answerSubscription(history));
        // Calls the handler itself, because without an offer there is no visible button to click.
        f.table().chat()->OnShowCardButtonTap();
        QCOMPARE(f.count("ShowMyCards"), std::size_t(0));
    }

    void cardsOthersShow_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<double>("seconds");
        QTest::newRow("a seated player, its time")
            << R"({"roomId":"r1","playerId":"p2","cards":["AS","KD"],"cardActiveTime":3})" << true << 3.0;
        QTest::newRow("no time: 1.5 s") << R"({"roomId":"r1","playerId":"p2","cards":["AS","KD"]})" << true << 1.5;
        // p7 has no seat, so there is nowhere to show the cards; p2's seat must stay untouched.
        QTest::newRow("nobody at the table") << R"({"roomId":"r1","playerId":"p7","cards":["AS","KD"]})" << false
                                             << 0.0;
        QTest::newRow("another room") << R"({"roomId":"r2","playerId":"p2","cards":["AS","KD"]})" << false << 0.0;
        QTest::newRow("undecodable, ignored") << R"({"roomId":"r1","playerId":"p2","cards":"AS"})" << false << 0.0;
    }
    void cardsOthersShow()
    {
        QFETCH(QString, payload);
        QFETCH(bool, shown);
        QFETCH(double, seconds);
        TableFixture f;
        openWith(f, true);
        PokerPlayer *seat = f.table().GetPlayerById(QStringLiteral("p2"));
        QVERIFY(seat);
        push(f, "ShowCardResult", net::Json::parse(payload.toStdString()));
        QCOMPARE(seat->ShowCard1()->activeSelf(), shown);
        QVERIFY(!f.messageShown());
        // Ends here for ignored payloads, whose 0 seconds would turn the first step below
        // negative.
        if (!shown)
            return;
        QCOMPARE(seat->ShowCard1()->currentCard(), QStringLiteral("AS"));
        QCOMPARE(seat->ShowCard2()->currentCard(), QStringLiteral("KD"));
        // Again 0.05 s on either side of the limit: 2.95 s and 3.05 s, or 1.45 s and 1.55 s when
        // the event gives no time.
        f.clock.advance(seconds - 0.05);
        QVERIFY(seat->ShowCard1()->activeSelf());
        f.clock.advance(0.1);
        QVERIFY(!seat->ShowCard1()->activeSelf());
    }

    void thePreviousHand_data()
    {
        QTest::addColumn<QString>("previousGameId");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("header"); // empty: not shown
        QTest::addColumn<QString>("message");
        // Leaves out players, winners and events: a hand without them must still decode and open
        // the panel.
        const QString hand = QStringLiteral(
            R"({"status":"success","message":"ok","result":{"gameHistory":{"dataTime":"09:41","gameName":"Emerald","stack":"5/10","gameId":"g6"}}})");
        QTest::newRow("the first element is the answer") << "g6" << hand << "Emerald, 5/10" << "";
        // With an empty id the request is still sent and the server's refusal is shown, unlike the
        // tap on the show-cards button, which sends nothing without a hand.
        QTest::newRow("refused") << "" << R"({"status":"failed","message":"No such hand."})" << ""
                                 << "No such hand.";
    }
    void thePreviousHand()
    {
        QFETCH(QString, previousGameId);
        QFETCH(QString, first);
        QFETCH(QString, header);
        QFETCH(QString, message);
        TableFixture f;
        net::Json history = TableFixture::history();
        // Must be in place before the subscription is answered, as the request below takes its id
        // from there.
        history["previousGameId"] = previousGameId.toStdString();
        f.openTable();
        QVERIFY(f.answerSubscription(history));
        f.table().history()->btnPreviousHand()->click();
        // The loader stays up while the request waits and must go with the answer, accepted or
        // refused.
        QVERIFY(f.loaderShown());
        QCOMPARE(f.lastJson("GameHistory"),
                 R"({"playerId":"p1","gameId":")" + previousGameId.toStdString() + R"("})");
        // A second element that would read otherwise: the first one decides.
        QVERIFY(f.server().answerLast(
            "GameHistory", net::Json::array({net::Json::parse(first.toStdString()),
                                             {{"status", "failed"}, {"message", "the last element"}}})));
        QVERIFY(!f.loaderShown());
        FullGameHistoryPanel *detail = f.table().fullGameHistoryPanel();
        // A refusal leaves the panel closed and shows the message; a hand opens the panel and
        // shows none.
        QCOMPARE(detail->activeSelf(), !header.isEmpty());
        if (!header.isEmpty())
            QCOMPARE(detail->txtHeader1()->text(), header);
        QCOMPARE(f.messageShown(), !message.isEmpty());
        if (!message.isEmpty())
            QCOMPARE(f.message(), message);
    }
};

QTEST_GUILESS_MAIN(TestTableChat)
#include "tst_table_chat.moc"
