/*
 * Brings the table chat, the previous hand and the history panels into a fixed state with made-up
 * data. Show checks the name against Names, so a new sample needs an entry there as well as its
 * branch. The hand and the list are built as JSON and pass through the record decoding or the
 * panel's answer handler instead of being set field by field. The ids "sample-me" and "g-1023"
 * recur in the samples and tie them together.
 */
#include "HistorySamples.h"

#include "FullGameHistoryPanel.h"
#include "GameHandHistoryPanel.h"
#include "GamePanel.h"
#include "TableChat.h"
#include "TableSamples.h"
#include "UIManager.h"
#include "account/LoginRegisterPanel.h"
#include "net/RecordCodec.h"
#include "shell/format/MyExtension.h"

namespace {

// The action is passed as text because the record holds it so, which lets "null" stand beside the
// numbers. Without cards the key is still there, with an empty array.
net::Json act(const char *id, const char *name, const char *round, const char *action, double amount,
              const net::Json &cards = net::Json::array())
{
    return {{"id", id},          {"playerName", name},   {"gameRound", round},
            {"playerAction", action}, {"betAmount", amount}, {"cards", cards}};
}

// One hand from the blinds to the showdown. It includes a player without known cards, a stack with
// a fraction (515.5) and events with an amount of 0, so the rows show their empty forms too. The
// keys must match those of FullGameHistoryResult::GameHistory.
net::Json sampleHand()
{
    return {{"dataTime", "2026-12-25 21:14:03"},
            {"gameName", "Emerald 9-Max"},
            {"stack", "5/10"},
            {"gameId", "g-1023"},
            {"players",
             {{{"id", "sample-me"}, {"playerName", "you"}, {"cards", {"AH", "QS"}}, {"chips", 980}},
              {{"id", "b2"}, {"playerName", "acequeen"}, {"cards", {"KC", "KH"}}, {"chips", 860}},
              {{"id", "b4"}, {"playerName", "bluffmaster"}, {"cards", net::Json::array()}, {"chips", 515.5}}}},
            {"winners",
             {{{"id", "sample-me"}, {"playerName", "you"}, {"winningAmount", 285}, {"winningHands", {"AH", "AS", "KD", "KC", "QS"}}}}},
            {"handsEvents",
             {act("b2", "acequeen", "Preflop", "0", 5), act("b4", "bluffmaster", "Preflop", "1", 10),
              act("sample-me", "you", "Preflop", "3", 30), act("b2", "acequeen", "Preflop", "4", 25),
              act("b4", "bluffmaster", "Preflop", "6", 0), act("b2", "acequeen", "Flop", "2", 0),
              act("sample-me", "you", "Flop", "3", 45), act("b2", "acequeen", "Flop", "4", 45),
              act("b2", "acequeen", "Turn", "2", 0), act("sample-me", "you", "Turn", "2", 0),
              act("b2", "acequeen", "River", "3", 60), act("sample-me", "you", "River", "4", 60),
              act("sample-me", "you", "ShowDown", "null", 0, {"AH", "QS"}),
              act("b2", "acequeen", "ShowDown", "null", 0, {"KC", "KH"})}},
            {"tableCards", {{"Flop", {"AS", "KD", "7C"}}, {"Turn", {"TH"}}, {"River", {"2S"}}}}};
}

net::Json listAnswer()
{
    net::Json rows = net::Json::array();
    const char *names[] = {"Emerald 9-Max", "Ruby 6-Max", "Emerald 9-Max", "Sapphire Heads-up", "Ruby 6-Max"};
    const net::Json cards[] = {{"AH", "QS"}, {"7D", "7C"}, {"KS", "JH"}, {"9C", "8C"}, {"AD", "2D"}};
    const double won[] = {285, 0, 40, 0, 1210.5};
    // The count must match the three arrays above. The first row is "g-1023" at 21:54:00, the same
    // id as in sampleHand, and the last is "g-1019" at 21:26:04. Ids and minutes keep two digits
    // over these five steps, so no padding is needed. Even rows carry a winning hand, and they are
    // the ones with an amount above 0.
    for (int i = 0; i < 5; ++i)
        rows.push_back({{"gameId", "g-10" + std::to_string(23 - i)},
                        {"dateTime", "2026-12-25 21:" + std::to_string(54 - 7 * i) + ":0" + std::to_string(i)},
                        {"gameName", names[i]},
                        {"handCards", cards[i]},
                        {"winner", {{"winningAmount", won[i]}, {"winningHands", i % 2 == 0 ? net::Json{"AH", "AS", "KD", "KC", "QS"} : net::Json::array()}}}});
    // The envelope sits in an array because the history answers are read from the first element of
    // the acknowledgement.
    return net::Json::array({{{"status", "success"}, {"message", "ok"}, {"result", {{"gamesHistoryList", rows}}}}});
}

} // namespace

QStringList HistorySamples::Names()
{
    return {QStringLiteral("table-chat"), QStringLiteral("table-previous-hand"), QStringLiteral("hand-history"),
            QStringLiteral("hand-detail")};
}

bool HistorySamples::Show(UIManager &ui, const QString &name)
{
    // Checked before anything is changed: without a game screen, or with an unknown name, the UI
    // stays as it is.
    if (!ui.GameScreeen || !Names().contains(name))
        return false;
    if (name == u"table-chat" || name == u"table-previous-hand") {
        // Both table samples start from the seated table and add their own part to it.
        TableSamples::Show(ui, QStringLiteral("table-seated"));
        GamePanel &table = *ui.GameScreeen;
        if (name == u"table-previous-hand") {
            // The decoded value is taken without a check, so sampleHand has to stay decodable as
            // this record.
            table.fullGameHistoryPanel()->SetData(
                net::DecodeRecord<FullGameHistoryResult::GameHistory>(sampleHand()).value());
            return true;
        }
        // Chosen for the layout: markup characters, a right-to-left line and a long word with no
        // space to break at.
        const std::pair<const char *, const char *> lines[] = {
            {"b1", "nice river"},
            {"b2", "<b>markup</b> stays text"},
            {"sample-me", "thanks! good game everyone"},
            {"b4", "\u05e9\u05dc\u05d5\u05dd \u2014 a line from right to left"},
            {"b1", "averyveryveryveryveryveryveryverylongwordwithoutanyspaceatall"},
        };
        for (const auto &[id, message] : lines)
            table.chat()->OnChatMessageReceived(
                net::Json::array({{{"playerId", id}, {"roomId", "sample-table"}, {"message", message}}}));
        // Names the hand "g-1023" and lists "sample-me" as the one player.
        table.chat()->OnDisplayShowCardButtonReceived(net::Json::array(
            {{{"roomId", "sample-table"}, {"gameId", "g-1023"}, {"playerIdList", {"sample-me"}}, {"buttonActiveTime", 60}}}));
        return true;
    }
    // Set before the panels are opened and filled, so the id is in place for anything that reads
    // it meanwhile.
    ui.assetOfGame.SavedLoginData.PlayerId = QStringLiteral("sample-me");
    MyExtension::Close(ui.LoginRegisterScreen());
    GameHandHistoryPanel *list = ui.gameHandHistoryPanel();
    MyExtension::Open(list);
    list->OnHandListAnswer(listAnswer());
    // The detail panel belongs to the list panel, so this sample opens and fills the list first
    // and then adds the hand.
    if (name == u"hand-detail")
        list->fullGameHistoryPanel()->SetData(net::DecodeRecord<FullGameHistoryResult::GameHistory>(sampleHand()).value());
    return true;
}
