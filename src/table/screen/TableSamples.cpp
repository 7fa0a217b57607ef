/*
 * Builds server-shaped JSON by hand and pushes it through the table screen's own handlers, so that
 * a named sample is drawn without a connection. The helpers at the top make the room record, the
 * subscription answer and the player list; open() feeds them in that order and then sets the cards
 * on the seats. playHand() adds the events of the moving samples, and Show() checks the name, runs
 * both and adds what the remaining samples need. The room id and player ids are repeated as
 * literals across these records and have to stay in agreement.
 */
#include "TableSamples.h"

#include "BigcardPanel.h"
#include "GamePanel.h"
#include "PokerPlayer.h"
#include "UIManager.h"
#include "account/LoginRegisterPanel.h"
#include "net/RecordCodec.h"
#include "shell/format/MyExtension.h"
#include "shell/vocab/Constants.h"

namespace {

// The sample room that open() decodes into a RoomsListing::Room. Its roomId is the one that open()
// puts into Constants::Poker::TableId and that the later events carry.
net::Json room()
{
    return {{"roomId", "sample-table"}, {"roomName", "Emerald 9-Max"}, {"status", "Running"},
            {"stake", "5/10"}, {"currencyType", "cash"}, {"type", "texas"}, {"playerCount", 6},
            {"maxPlayers", 9}, {"pot", 0}, {"minBuyIn", 200}, {"maxBuyIn", 1000},
            {"gameLimit", "No_Limit"}, {"isLimitGame", false}, {"smallBlind", 5}, {"bigBlind", 10},
            {"isTournament", false}, {"isPasswordProtected", false},
            {"namespaceString", "cash_texas_sample-table"}, {"pokerGameType", "texas"}, {"pokerGameFormat", "cash"}};
}

// An answer list with one entry, describing a hand already at the turn: four board cards and a
// main pot of 340. The total of 420 is that 340 plus the 40 that b1 and b2 each have in front of
// them in players().
net::Json subscription()
{
    return net::Json::array({{{"status", "success"},
                              {"message", "Room subscribed"},
                              {"result",
                               {{"gameHistory",
                                 {{"currentRound", "Turn"},
                                  {"cards", {"AS", "KD", "7C", "TH"}},
                                  {"potAmount", 340},
                                  {"PlayerSidePot", {{"sidePot", net::Json::array()}, {"mainPot", 340}}},
                                  {"totalTablePotAmount", 420}}},
                                {"turnTime", 15},
                                {"roomId", "sample-table"},
                                {"gameId", "g-1024"},
                                {"tableNumber", "Emerald 9-Max"},
                                {"smallBlindChips", 5},
                                {"bigBlindChips", 10},
                                {"previousGameNumber", "1023"},
                                {"previousGameId", "g-1023"}}}}});
}

// The cards stay an empty list because open() sets the card nodes itself. `away` is written to the
// idealPlayer field.
net::Json player(const char *id, const char *name, int seat, double chips, double bet, int avatar,
                 const char *status = "Playing", bool folded = false, bool away = false)
{
    return {{"id", id}, {"username", name}, {"chips", chips}, {"betAmount", bet}, {"folded", folded},
            {"allIn", false}, {"talked", true}, {"idealPlayer", away}, {"seatIndex", seat},
            {"cards", net::Json::array()}, {"status", status}, {"avatar", avatar}};
}

// Seat index 3 is left out of the five fixed players, so the own player can be added there without
// a clash. Between them they cover a folded player (b3) and one who waits and is away (b5).
net::Json players(bool seated)
{
    net::Json list = net::Json::array({player("b1", "riverrat", 1, 1250, 40, 3),
                                       player("b2", "acequeen", 2, 860, 40, 5),
                                       player("b3", "tightandy", 4, 2210, 0, 7, "Playing", true),
                                       player("b4", "bluffmaster", 6, 515.5, 0, 9),
                                       player("b5", "nitnick", 7, 1800, 0, 11, "Waiting", false, true)});
    // This id has to equal the PlayerId that open() writes to the saved login data.
    if (seated)
        list.push_back(player("sample-me", "you", 3, 980, 40, 1));
    return {{"playerInfo", list}, {"dealerPlayerId", "b2"}, {"roomId", "sample-table"}};
}

} // namespace

// Drives the table screen through its own handlers.
class TableSampleFill {
public:
    static void playHand(GamePanel &table, const QString &name);
    // The cards are set last for a reason: a seat clears its cards in PokerPlayer::OnShown(), so
    // anything put on it before the player list made it appear would be lost.
    static void open(UIManager &ui, bool seated)
    {
        ui.assetOfGame.SavedLoginData.PlayerId = QStringLiteral("sample-me");
        ui.assetOfGame.SavedLoginData.chips = 4200;
        GamePanel &table = *ui.GameScreeen;
        auto record = net::DecodeRecord<RoomsListing::Room>(room());
        Constants::Poker::TableId = QStringLiteral("sample-table");
        // A record that fails to decode is replaced by a default Room, so the sample still opens.
        table.SetRoomDataAndPlay(record ? record.value() : RoomsListing::Room{});
        MyExtension::Close(ui.LoginRegisterScreen());
        MyExtension::Open(&table);
        table.OnSubscribeRoomDone(subscription());
        table.OnPlayerInfoListReceived(net::Json::array({players(seated)}));
        for (PokerPlayer *seat : table.GamePlayers())
            if (seat->activeSelf() && seat->status() == PlayerStatus::Playing) {
                for (PokerCard *card : {seat->HiddenCard1(), seat->HiddenCard2()}) {
                    card->SetActive(true);
                    card->SetBackCard();
                }
            }
        // Null when the own player has no seat, as on the watched table. The loop above gave this
        // seat card backs too, so they are taken off before the faces are shown. The ace of hearts
        // pairs the ace of spades on the board, hence the rank text.
        if (PokerPlayer *own = table.GetOwnPlayer()) {
            own->HiddenCard1()->SetActive(false);
            own->HiddenCard2()->SetActive(false);
            own->Card1()->SetActive(true);
            own->Card1()->DisplayCardWithoutAnimation(QStringLiteral("AH"));
            own->Card2()->SetActive(true);
            own->Card2()->DisplayCardWithoutAnimation(QStringLiteral("QS"));
            table.setOwnHandRank(QStringLiteral("Pair of Aces"));
        }
        // The ring is set by hand to about a third here, not through a turn event.
        if (PokerPlayer *acting = table.GetPlayerById(QStringLiteral("b4"))) {
            acting->TurnPlayer()->SetActive(true);
            acting->TurnPlayer()->setFillAmount(0.35f);
        }
    }
};

// A hand in motion on the seated sample: the deal, the flop, or the winner
// taking the pot (the flights run on the real clock, so a screenshot taken
// soon after the first frame catches them on their way).
void TableSampleFill::playHand(GamePanel &table, const QString &name)
{
    // Within this method the name means the id, hiding the room() function above.
    const net::Json room = "sample-table";
    // open() left a hand at the turn, so the deal and the flop start from a reset table. The
    // winner sample skips this and keeps the board and pot.
    if (name == u"table-dealing" || name == u"table-flop")
        table.OnPokerResetGame(net::Json::array({{{"roomId", room}}}));
    if (name == u"table-dealing") {
        net::Json dealt = net::Json::array();
        // The folded b3 and the waiting b5 get no cards. The lists are empty for everyone; the own
        // two cards follow in their own event.
        for (const char *id : {"b1", "b2", "sample-me", "b4"})
            dealt.push_back({{"playerId", id}, {"cards", net::Json::array()}});
        table.OnPlayersCardsDistributionReceived(net::Json::array({{{"roomId", room}, {"playersCards", dealt}}}));
        table.OnPlayerCardsReceived(
            net::Json::array({{{"roomId", room}, {"playerId", "sample-me"}, {"cards", {"AH", "QS"}}}}));
    }
    if (name == u"table-flop")
        table.OnRoundComplete(net::Json::array(
            {{{"roomId", room}, {"roundStarted", "Flop"}, {"cards", {"AS", "KD", "7C"}},
              {"PlayerSidePot", {{"sidePot", net::Json::array()}, {"mainPot", 340}}}}}));
    // b2 takes the whole main pot: the 860 chips from players() plus 340 make the 1200 sent here.
    if (name == u"table-winner")
        table.OnGameFinished(net::Json::array(
            {{{"roomId", room},
              {"winners", {{{"playerId", "b2"}, {"amount", 340}, {"chips", 1200}, {"sidePotPlayerIndex", -1},
                            {"winningType", "Two Pair"}}}},
              {"previousGameId", "g-1024"},
              {"previousGameNumber", "1024"}}}));
}

// Show() accepts only names in this list. "table-watch" and "table-seated" have no branch of their
// own, as open() alone completes them.
QStringList TableSamples::Names()
{
    return {QStringLiteral("table-watch"), QStringLiteral("table-seated"), QStringLiteral("table-buyin"),
            QStringLiteral("table-bigcards"), QStringLiteral("table-dealing"), QStringLiteral("table-flop"),
            QStringLiteral("table-winner"), QStringLiteral("table-turn")};
}

bool TableSamples::Show(UIManager &ui, const QString &name)
{
    if (!ui.GameScreeen || !Names().contains(name))
        return false;
    // The buy-in sample needs an unseated table, because it opens the panel by tapping a free
    // seat.
    const bool seated = name != u"table-watch" && name != u"table-buyin";
    TableSampleFill::open(ui, seated);
    GamePanel &table = *ui.GameScreeen;
    if (name == u"table-buyin")
        table.Seats()[0]->click(); // a free seat of the sample
    if (name == u"table-bigcards")
        table.PanelBigCards()->SetCards({QStringLiteral("AH"), QStringLiteral("QS")});
    // Does nothing for names that are not a hand in motion.
    TableSampleFill::playHand(table, name);
    // The amounts fit the own player's record: maxRaise and allInAmount are the 980 chips less 40,
    // and minRaise is twice the 40 to call.
    if (name == u"table-turn") // the own turn, facing a bet: the action bar opens
        table.OnTurnTimerRecieved(net::Json::array(
            {{{"playerId", "sample-me"},
              {"timer", 9},
              {"maxTimer", 15},
              {"roomId", "sample-table"},
              {"buttonAction",
               {{"allIn", true}, {"check", false}, {"call", true}, {"raise", true}, {"bet", false},
                {"minRaise", 80}, {"maxRaise", 940}, {"callAmount", 40}, {"allInAmount", 940}, {"betAmount", 0}}}}}));
    return true;
}
