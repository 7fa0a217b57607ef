// The records of the pushed table events and table acknowledgements (names,
// initial values, decoding rules), the room filter with the one-call event
// reader, and the events the table screen subscribes.
#include <QTest>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CardRecords.h"
#include "HandRecords.h"
#include "RoomFilter.h"
#include "SeatRecords.h"
#include "TableEvents.h"
#include "TableStateRecords.h"
#include "TournamentTableRecords.h"
#include "net/RecordCodec.h"

using Json = sio::Json;

namespace {

// One record type, reachable by its name: its field names, its initial value
// encoded, and a decoder that gives the decoded record encoded back.
struct Kind {
    // Kept in declaration order, because keysAsTheServerWritesThem joins the names with spaces and
    // compares the result as one text.
    std::vector<std::string> fields;
    // Encoding of a default-constructed record. It serves as the expected result when every key is
    // null, and as the otherwise valid payload into which wrongTypeOfAnyFieldIsUndecodable puts a
    // single bad field.
    Json initial;
    // The std::function hides the record type, so records of unrelated types fit in one map and a
    // test row can pick one by name at run time.
    std::function<net::Decoded<Json>(const Json &)> decode;
};

// Turns the compile-time type T into run-time data. Everything that depends on T is either
// computed here or captured in the instantiated lambda, so the tests themselves need no templates.
template <typename T>
Kind kindOf()
{
    Kind kind;
    // The names arrive as string views and are copied into owned strings, so a Kind does not
    // depend on the storage behind the views.
    for (std::string_view name : net::fieldNames<T>())
        kind.fields.emplace_back(name);
    kind.initial = net::EncodeRecord(T{});
    // The lambda captures nothing: T is fixed when kindOf is instantiated. The stored decoder
    // therefore stays valid after the local variable is gone.
    kind.decode = [](const Json &json) -> net::Decoded<Json> {
        // A failed decode passes its error text on unchanged, since the wrong-type test looks for
        // the field name at the start of that text.
        net::Decoded<T> record = net::DecodeRecord<T>(json);
        if (!record)
            return net::Decoded<Json>::failure(record.error());
        // Encoding the record again gives every type the same form, so results can be compared as
        // JSON and addressed by JSON pointers. A check thus covers decoding and encoding together.
        return net::EncodeRecord(record.value());
    };
    return kind;
}

// The keys of this map double as row names and as the values of the "kind" column. Each one also
// needs an entry under the same name in expectedKeys(), where keysAsTheServerWritesThem looks it
// up with at(), which throws for an unknown name.
const std::map<QString, Kind> &kinds()
{
    // Built once on the first call and kept until the program ends, so tests may hold references
    // to its entries, as in "const Kind &k".
    static const std::map<QString, Kind> all = {
        {"PlayerInfoList", kindOf<PlayerInfoList>()},
        {"PlayerInfoList.PlayerInfos", kindOf<PlayerInfoList::PlayerInfos>()},
        {"PokerTableCards", kindOf<PokerTableCards>()},
        {"PokerTableCards.TC", kindOf<PokerTableCards::TC>()},
        {"PlayerAction", kindOf<PlayerAction>()},
        {"PlayerAction.PA", kindOf<PlayerAction::PA>()},
        {"PlayerAction.Player", kindOf<PlayerAction::Player>()},
        {"PokerPlayerCards", kindOf<PokerPlayerCards>()},
        {"PokerPlayerCards.PC", kindOf<PokerPlayerCards::PC>()},
        {"RoundComplete", kindOf<RoundComplete>()},
        {"PlayersRank", kindOf<PlayersRank>()},
        {"PlayerSidePot", kindOf<PlayerSidePot>()},
        {"PlayerSidePot.SidePot", kindOf<PlayerSidePot::SidePot>()},
        {"PokerGameWinner", kindOf<PokerGameWinner>()},
        {"PokerGameWinner.Wnr", kindOf<PokerGameWinner::Wnr>()},
        {"PokerGameWinner.Player", kindOf<PokerGameWinner::Player>()},
        {"ResetGame", kindOf<ResetGame>()},
        {"OpenBuyInPanelResult", kindOf<OpenBuyInPanelResult>()},
        {"RegularTournament", kindOf<RegularTournament>()},
        {"OnTurnTimer", kindOf<OnTurnTimer>()},
        {"ButtonAction", kindOf<ButtonAction>()},
        {"GameBoot", kindOf<GameBoot>()},
        {"PlayerCards", kindOf<PlayerCards>()},
        {"PlayerCardsAll", kindOf<PlayerCardsAll>()},
        {"DisplayShowCardResult", kindOf<DisplayShowCardResult>()},
        {"IAmBack", kindOf<IAmBack>()},
        {"Chatdata", kindOf<Chatdata>()},
        {"BreakTimerData", kindOf<BreakTimerData>()},
        {"BlindLevelRaised", kindOf<BlindLevelRaised>()},
        {"OnBlindLevelsData", kindOf<OnBlindLevelsData>()},
        {"Current", kindOf<OnBlindLevelsData::Current>()},
        {"Next", kindOf<OnBlindLevelsData::Next>()},
        {"SngTournamentFinishedData", kindOf<SngTournamentFinishedData>()},
        {"RegularTournamentFinishedData", kindOf<RegularTournamentFinishedData>()},
        {"PokerGameHistory", kindOf<PokerGameHistory>()},
        {"PokerGameHistory.GA", kindOf<PokerGameHistory::GA>()},
        {"DefaultButtons", kindOf<DefaultButtons>()},
        {"GetPlayerReBuyInChips", kindOf<GetPlayerReBuyInChips>()},
        {"BigCardsData", kindOf<BigCardsData>()},
    };
    return all;
}

// The keys of every record, in declaration order, as the server writes them.
const std::map<QString, QString> &expectedKeys()
{
    // Each text lists the keys separated by single spaces. Order and letter case both count:
    // "PlayerSidePot" starts with a capital in RoundComplete while its neighbours do not, and
    // exchanging two names makes the comparison fail.
    static const std::map<QString, QString> keys = {
        {"PlayerInfoList", "playerInfo dealerPlayerId smallBlindPlayerId bigBlindPlayerId roomId"},
        {"PlayerInfoList.PlayerInfos",
         "id username chips betAmount folded allIn talked idealPlayer seatIndex cards status avatar fb_avatar token "
         "player"},
        {"PokerTableCards", "tableCards"},
        {"PokerTableCards.TC", "cards"},
        {"PlayerAction", "action playerBuyIn totalTablePotAmount players roomId"},
        {"PlayerAction.PA", "roomId playerId betAmount action hasRaised gameRound"},
        {"PlayerAction.Player", "id chips winstreak"},
        {"PokerPlayerCards",
         "roomId players smallBlindPlayerId bigBlindPlayerId dealerPlayerId smallBlindChips bigBlindChips gameId"},
        {"PokerPlayerCards.PC", "playerId cards chips"},
        {"RoundComplete", "roomId roundStarted cards potAmount playersRank PlayerSidePot"},
        {"PlayersRank", "player_id rank_name"},
        {"PlayerSidePot", "sidePot mainPot"},
        {"PlayerSidePot.SidePot", "sidePotPlayerID sidePotAmount sidePotPlayerSeatIndex"},
        {"PokerGameWinner", "winners players headsUpFinished previousGameId previousGameNumber roomId"},
        {"PokerGameWinner.Wnr",
         "roomId playerId playerName amount winningType chips sidePotPlayerIndex sidePotPlayerId winnerSeatIndex "
         "bestCards"},
        {"PokerGameWinner.Player", "id chips winstreak"},
        {"ResetGame", "roomId"},
        {"OpenBuyInPanelResult", "roomId"},
        {"RegularTournament", "roomId oldRoomId"},
        {"OnTurnTimer", "playerId timer maxTimer roomId buttonAction"},
        {"ButtonAction", "allIn check call raise bet minRaise maxRaise callAmount allInAmount betAmount"},
        {"GameBoot",
         "smallBlindPlayerId smallBlindChips smallBlindPlayerChips bigBlindPlayerId bigBlindChips bigBlindPlayerChips "
         "dealerPlayerId roomId totalTablePotAmount"},
        {"PlayerCards", "roomId playerId cards cardActiveTime"},
        {"PlayerCardsAll", "roomId playersCards"},
        {"DisplayShowCardResult", "roomId gameId playerIdList buttonActiveTime"},
        {"IAmBack", "roomId playerId status"},
        {"Chatdata", "playerId roomId message"},
        {"BreakTimerData", "roomId timer name"},
        {"BlindLevelRaised", "roomId tournamentId type message minBuyIn maxBuyIn smallBlind bigBlind"},
        {"OnBlindLevelsData", "roomId current next remain"},
        {"Current", "smallBlind bigBlind"},
        {"Next", "smallBlind bigBlind"},
        {"SngTournamentFinishedData", "roomId winners"},
        {"RegularTournamentFinishedData", "roomId playerId username avatar winningChips"},
        {"PokerGameHistory",
         "gameHistory turnTime roomId gameId tableNumber isTournament nextTurnPlayerId limitType oldPlayerBuyIn "
         "minBuyIn maxBuyIn smallBlindChips bigBlindChips previousGameNumber previousGameId defaultButtons "
         "playersRank"},
        {"PokerGameHistory.GA", "history currentRound cards potAmount PlayerSidePot totalTablePotAmount"},
        {"DefaultButtons", "sitOutNextHand sitOutNextBigBlind isFold isCheck isCall"},
        {"GetPlayerReBuyInChips", "roomId minBuyIn maxBuyIn playerChips"},
        {"BigCardsData", "cards"},
    };
    return keys;
}

// Fields whose initial value is not zero, false, empty or nothing.
const std::map<QString, std::map<std::string, double>> &nonZeroInitials()
{
    // Only fields at the top level of a kind are listed. PlayerCardsAll needs no entry although
    // its elements carry cardActiveTime, because its list starts empty and so holds no 1.5 to
    // except.
    static const std::map<QString, std::map<std::string, double>> values = {
        {"PlayerCards", {{"cardActiveTime", 1.5}}},
        {"DisplayShowCardResult", {{"buttonActiveTime", 1.5}}},
    };
    return values;
}

// A value of another JSON type than `value`, for the wrong-type rule.
Json otherType(const Json &value)
{
    // Each branch picks a value the field's own type must refuse, for example "" becomes 7, while
    // 0 and false become the text "7". The text looks like a number on purpose, so a decoder that
    // converted texts to numbers would be caught.
    if (value.is_string())
        return 7;
    if (value.is_boolean() || value.is_number())
        return "7";
    // An empty object stands in for a list and an empty array for a nested record, so the refusal
    // must come from the container type and not from some element inside.
    if (value.is_array())
        return Json::object();
    // A null value would also end up here. The one field that starts as null, "player" of
    // PlayerInfoList.PlayerInfos, is left out by the data function before this is called on it.
    return Json::array(); // objects: nested records
}

// Walks nested records recursively and extends the path on the way, so a failure deep inside is
// reported as, say, "PokerGameHistory.gameHistory.potAmount". QVERIFY2 returns only from the
// current call: after a failure in a nested call the outer loop goes on with the next member, but
// the test is already marked as failed.
void checkZero(const Json &value, const QString &where)
{
    // An object has no zero value of its own, so its members are checked instead, while a list
    // must be empty. Null is accepted by the last branch, which the free-form "player" field
    // needs.
    if (value.is_string())
        QVERIFY2(value.get<std::string>().empty(), qPrintable(where));
    else if (value.is_boolean())
        QVERIFY2(!value.get<bool>(), qPrintable(where));
    else if (value.is_number())
        QVERIFY2(value.get<double>() == 0.0, qPrintable(where));
    else if (value.is_array())
        QVERIFY2(value.empty(), qPrintable(where));
    else if (value.is_object())
        for (const auto &[key, member] : value.items())
            checkZero(member, where + "." + QString::fromStdString(key));
    else
        QVERIFY2(value.is_null(), qPrintable(where));
}

// Invalid text makes Json::parse throw, so every payload, packet and checks column must itself be
// valid JSON. Rows about broken JSON therefore put the broken part inside a JSON string.
Json parsed(const QString &text)
{
    return Json::parse(text.toStdString());
}

} // namespace

// Qt Test finds the tests through the private slots and runs them in declaration order. A slot
// whose name ends in _data fills the table for the slot of the same name without that ending,
// which then runs once per row, so the two names must be changed together.
class TableRecordsTest : public QObject {
    Q_OBJECT

private slots:
    void keysAsTheServerWritesThem_data();
    void keysAsTheServerWritesThem();
    void initialValues_data();
    void initialValues();
    void everyKeyNullKeepsInitialValues_data();
    void everyKeyNullKeepsInitialValues();
    void wrongTypeOfAnyFieldIsUndecodable_data();
    void wrongTypeOfAnyFieldIsUndecodable();
    void decode_data();
    void decode();
    void enumerationTexts_data();
    void enumerationTexts();

    // From here on the tests leave the plain records and cover the room filter and the event
    // readers, which decide whether a packet concerns the table on screen.
    void recordRoomRule_data();
    void recordRoomRule();
    void looseObjectRule_data();
    void looseObjectRule();
    void readTableEvent_data();
    void readTableEvent();
    void readLooseTableEvent_data();
    void readLooseTableEvent();
    void looseText_data();
    void looseText();

    void tableScreenEventsInOrder();
};

// Also called by the data slots of initialValues and everyKeyNullKeepsInitialValues, so a kind
// added to kinds() gets a row in all three tests.
void TableRecordsTest::keysAsTheServerWritesThem_data()
{
    QTest::addColumn<QString>("kind");
    // One row per kind, named after it, so a failure report shows the record directly.
    for (const auto &entry : kinds())
        QTest::newRow(qPrintable(entry.first)) << entry.first;
    // Rows come from kinds() only, so a kind listed just in expectedKeys() would get no row and go
    // unnoticed. Comparing the sizes catches that; a name that differs between the maps is caught
    // by at() in the test.
    QCOMPARE(kinds().size(), expectedKeys().size());
}

void TableRecordsTest::keysAsTheServerWritesThem()
{
    QFETCH(QString, kind);
    QStringList declared;
    // Builds the same space-separated form as the expected text, for example "smallBlind bigBlind"
    // for Next. A missing, extra, renamed or moved field then shows up in one comparison that
    // prints both lists.
    for (const std::string &field : kinds().at(kind).fields)
        declared << QString::fromStdString(field);
    QCOMPARE(declared.join(' '), expectedKeys().at(kind));
}

void TableRecordsTest::initialValues_data()
{
    keysAsTheServerWritesThem_data();
}

// Every field starts at zero, false, the empty text or an empty list, except
// the two display times; absent keys keep exactly these.
void TableRecordsTest::initialValues()
{
    QFETCH(QString, kind);
    const Kind &k = kinds().at(kind);
    // Decodes an empty object instead of reading k.initial, so the values checked are those the
    // decoder leaves when every key is absent.
    const net::Decoded<Json> decoded = k.decode(Json::object());
    QVERIFY2(decoded.ok(), qPrintable(decoded.error()));
    Json value = decoded.value();
    // Ensures that each declared field is written back, even when it holds nothing. Without this,
    // a field dropped by the encoder would simply not be visited by checkZero.
    QCOMPARE(value.size(), k.fields.size());
    const auto special = nonZeroInitials().find(kind);
    if (special != nonZeroInitials().end()) {
        // The exceptions are compared with their own value and then removed, so the zero check can
        // run over the rest without special cases. For PlayerCards, cardActiveTime must be 1.5,
        // and after the erase roomId, playerId and cards remain.
        for (const auto &[field, initial] : special->second) {
            QCOMPARE(value.at(field).get<double>(), initial);
            // Without the erase, checkZero would reach the 1.5 and fail.
            value.erase(field);
        }
    }
    // The kind's name is the root of the path shown in failure messages.
    checkZero(value, kind);
}

void TableRecordsTest::everyKeyNullKeepsInitialValues_data()
{
    keysAsTheServerWritesThem_data();
}

void TableRecordsTest::everyKeyNullKeepsInitialValues()
{
    QFETCH(QString, kind);
    const Kind &k = kinds().at(kind);
    Json payload = Json::object();
    // An explicit null must act like an absent key, for texts, numbers, flags, lists and nested
    // records alike.
    for (const std::string &field : k.fields)
        payload[field] = nullptr;
    // An unknown key must be ignored whatever it holds, so that a server sending additional keys
    // does not make the record undecodable.
    payload["someKeyNoRecordHas"] = Json::array({1, "x"});
    const net::Decoded<Json> decoded = k.decode(payload);
    QVERIFY2(decoded.ok(), qPrintable(decoded.error()));
    // Compares the whole record at once. On failure the decoded JSON is printed, which shows the
    // field that changed.
    QVERIFY2(decoded.value() == k.initial, decoded.value().dump().c_str());
}

void TableRecordsTest::wrongTypeOfAnyFieldIsUndecodable_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("field");
    // Produces one row for each field of each kind, so a single field with a loose type is
    // reported by name instead of hiding behind the first failure of its record.
    for (const auto &[name, kind] : kinds()) {
        for (const std::string &field : kind.fields) {
            // This field starts as null and accepts any JSON value, so no wrong type exists for it
            // and a row here would fail.
            if (name == "PlayerInfoList.PlayerInfos" && field == "player")
                continue; // kept as sent, whatever its type (a row of decode)
            // addRow takes a printf-style format, giving row names such as
            // "RoundComplete.potAmount". The pair is also stored in the two columns, so the test
            // does not have to split the name.
            QTest::addRow("%s.%s", qPrintable(name), field.c_str()) << name << QString::fromStdString(field);
        }
    }
}

void TableRecordsTest::wrongTypeOfAnyFieldIsUndecodable()
{
    QFETCH(QString, kind);
    QFETCH(QString, field);
    const Kind &k = kinds().at(kind);
    const std::string key = field.toStdString();
    // Starts from a payload known to be valid and spoils one field, so a refusal can only come
    // from that field. For RoundComplete.potAmount the payload is the initial record with
    // potAmount set to "7".
    Json payload = k.initial;
    payload[key] = otherType(k.initial.at(key));
    const net::Decoded<Json> decoded = k.decode(payload);
    QVERIFY(!decoded.ok());
    // The error must begin with the name of the bad field. Only the start is compared, so the
    // wording after the name may change freely.
    QVERIFY2(decoded.error().startsWith(field), qPrintable(decoded.error()));
}

// Each row names a kind, gives a payload and says whether it decodes. The checks column lists only
// the values worth checking; fields it leaves out are not compared. Undecodable rows carry "{}"
// there, as the test returns before reading it.
void TableRecordsTest::decode_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("payload");
    QTest::addColumn<bool>("decodable");
    // JSON pointer → expected value, checked on the decoded record encoded back.
    QTest::addColumn<QString>("checks");

    QTest::newRow("shown cards stay 1.5 s without the key")
        << "PlayerCards" << R"({"roomId":"R1","playerId":"p1","cards":["AS","KD"]})" << true
        << R"({"/roomId":"R1","/playerId":"p1","/cards":["AS","KD"],"/cardActiveTime":1.5})";
    // 3.25, like 1.5, is exact in binary, so the comparison needs no tolerance.
    QTest::newRow("shown cards time from the server")
        << "PlayerCards" << R"({"cardActiveTime":3.25})" << true << R"({"/cardActiveTime":3.25})";
    QTest::newRow("shown cards time null stays 1.5 s")
        << "PlayerCards" << R"({"cardActiveTime":null})" << true << R"({"/cardActiveTime":1.5})";
    QTest::newRow("show-cards offer lasts 1.5 s without the key")
        << "DisplayShowCardResult" << R"({"roomId":"R1","gameId":"g9","playerIdList":["p1","p2"]})" << true
        << R"({"/gameId":"g9","/playerIdList":["p1","p2"],"/buttonActiveTime":1.5})";
    // A null element does not shorten the list: it becomes a record with initial values. Three
    // elements go in and three come out, with times 2, 1.5 and 1.5 and an empty playerId in the
    // middle.
    QTest::newRow("each dealt player's cards keep their own 1.5 s")
        << "PlayerCardsAll" << R"({"roomId":"R1","playersCards":[{"playerId":"a","cardActiveTime":2},null,{"playerId":"c"}]})"
        << true
        << R"({"/playersCards/0/cardActiveTime":2,"/playersCards/1/cardActiveTime":1.5,"/playersCards/1/playerId":"","/playersCards/2/playerId":"c","/playersCards/2/cardActiveTime":1.5})";
    // The second player sends only an id, so the other fields must come from the initial values
    // and not from the player before. The keys "extra" and "unknown" check that unknown keys are
    // ignored inside list elements and at the top level.
    QTest::newRow("seated players")
        << "PlayerInfoList"
        << R"({"playerInfo":[{"id":"p1","username":"Ann","chips":1500.5,"betAmount":20,"folded":false,"allIn":true,"talked":true,"idealPlayer":true,"seatIndex":3,"cards":["TD","2H"],"status":"PLAYING","avatar":4,"fb_avatar":"x.png","token":"t","player":{"any":[1,2]},"extra":1},{"id":"p2"}],"dealerPlayerId":"p2","roomId":"R1","unknown":{"a":1}})"
        << true
        << R"({"/playerInfo/0/id":"p1","/playerInfo/0/chips":1500.5,"/playerInfo/0/betAmount":20,"/playerInfo/0/allIn":true,"/playerInfo/0/idealPlayer":true,"/playerInfo/0/seatIndex":3,"/playerInfo/0/cards":["TD","2H"],"/playerInfo/0/status":"PLAYING","/playerInfo/0/avatar":4,"/playerInfo/0/player":{"any":[1,2]},"/playerInfo/1/id":"p2","/playerInfo/1/username":"","/playerInfo/1/seatIndex":0,"/playerInfo/1/player":null,"/dealerPlayerId":"p2","/smallBlindPlayerId":"","/roomId":"R1"})";
    QTest::newRow("profile of a seated player kept whatever its type")
        << "PlayerInfoList.PlayerInfos" << R"({"player":"text"})" << true << R"({"/player":"text"})";
    // None of the three spellings matches "roomId", so they count as unknown keys and the room
    // stays empty. The payload still decodes.
    QTest::newRow("keys are case-sensitive")
        << "ResetGame" << R"({"RoomId":"R1","roomid":"R2","ROOMID":"R3"})" << true << R"({"/roomId":""})";
    // The record keeps the plain number, although enumerationTexts shows that 5 maps to no known
    // action. An unknown action number must not cost the client the chips and pot amounts in the
    // same event.
    QTest::newRow("action number 5 is still an action")
        << "PlayerAction"
        << R"({"action":{"roomId":"R1","playerId":"p1","betAmount":40,"action":5,"hasRaised":true,"gameRound":"Flop"},"playerBuyIn":960,"totalTablePotAmount":120,"players":[{"id":"p1","chips":960,"winstreak":2}],"roomId":"R1"})"
        << true
        << R"({"/action/action":5,"/action/betAmount":40,"/action/hasRaised":true,"/action/gameRound":"Flop","/playerBuyIn":960,"/totalTablePotAmount":120,"/players/0/winstreak":2})";
    // Integer fields refuse a fraction instead of rounding, so 2.5 cannot turn into action 2.
    QTest::newRow("action number with a fraction") << "PlayerAction.PA" << R"({"action":2.5})" << false << "{}";
    QTest::newRow("action as a text") << "PlayerAction.PA" << R"({"action":"Check"})" << false << "{}";
    QTest::newRow("street complete with pots")
        << "RoundComplete"
        << R"({"roomId":"R1","roundStarted":"Turn","cards":["AS","KD","QH","JC"],"potAmount":300,"playersRank":[{"player_id":"p1","rank_name":"Two Pair"}],"PlayerSidePot":{"sidePot":[{"sidePotPlayerID":"p3","sidePotAmount":33.333,"sidePotPlayerSeatIndex":4}],"mainPot":250}})"
        << true
        << R"({"/roundStarted":"Turn","/cards":["AS","KD","QH","JC"],"/playersRank/0/rank_name":"Two Pair","/PlayerSidePot/mainPot":250,"/PlayerSidePot/sidePot/0/sidePotAmount":33.333,"/PlayerSidePot/sidePot/0/sidePotPlayerSeatIndex":4})";
    // The payload differs from the real key only in its first letter, so the pots are ignored and
    // mainPot stays 0 instead of becoming 250.
    QTest::newRow("pots under a lower-case key are not the pots")
        << "RoundComplete" << R"({"playerSidePot":{"mainPot":250}})" << true << R"({"/PlayerSidePot/mainPot":0})";
    // Covers both signs of sidePotPlayerIndex, -1 and 4, in two entries for the same player. The
    // second entry also shows that omitted texts in a list element are empty, not taken from the
    // first entry.
    QTest::newRow("winners")
        << "PokerGameWinner"
        << R"({"winners":[{"roomId":"R1","playerId":"p1","amount":200,"winningType":"Flush","chips":1200,"sidePotPlayerIndex":-1,"winnerSeatIndex":2,"bestCards":["AS","KS","QS","JS","9S"]},{"playerId":"p1","sidePotPlayerIndex":4}],"headsUpFinished":1,"previousGameId":"g1","previousGameNumber":"1001","roomId":"R1"})"
        << true
        << R"({"/winners/0/sidePotPlayerIndex":-1,"/winners/0/winningType":"Flush","/winners/0/bestCards/4":"9S","/winners/1/sidePotPlayerIndex":4,"/winners/1/winningType":"","/headsUpFinished":1,"/previousGameId":"g1","/previousGameNumber":"1001"})";
    // Numbers are not converted to texts: the 1001 must arrive as "1001", or the whole event is
    // refused.
    QTest::newRow("game number as a number is not a text")
        << "PokerGameWinner" << R"({"previousGameNumber":1001})" << false << "{}";
    QTest::newRow("turn tick with the buttons")
        << "OnTurnTimer"
        << R"({"playerId":"p1","timer":12.5,"maxTimer":20,"roomId":"R1","buttonAction":{"allIn":true,"check":false,"call":true,"raise":true,"bet":false,"minRaise":40,"maxRaise":1000,"callAmount":20,"allInAmount":1000,"betAmount":0}})"
        << true
        << R"({"/timer":12.5,"/maxTimer":20,"/buttonAction/allIn":true,"/buttonAction/call":true,"/buttonAction/check":false,"/buttonAction/minRaise":40,"/buttonAction/maxRaise":1000,"/buttonAction/callAmount":20})";
    // When a nested record is absent, its members can still be read with their initial values, so
    // raise is false here without a check for a missing object.
    QTest::newRow("turn tick without buttons") << "OnTurnTimer" << R"({"playerId":"p2","timer":3})" << true
                                               << R"({"/timer":3,"/maxTimer":0,"/buttonAction/raise":false})";
    // Flags accept only true and false; the number 1 does not count as true.
    QTest::newRow("button flag as a number") << "OnTurnTimer" << R"({"buttonAction":{"call":1}})" << false << "{}";
    QTest::newRow("blinds posted")
        << "GameBoot"
        << R"({"smallBlindPlayerId":"a","smallBlindChips":5,"smallBlindPlayerChips":995,"bigBlindPlayerId":"b","bigBlindChips":10,"bigBlindPlayerChips":990,"dealerPlayerId":"c","roomId":"R1","totalTablePotAmount":15})"
        << true << R"({"/smallBlindChips":5,"/bigBlindPlayerChips":990,"/dealerPlayerId":"c","/totalTablePotAmount":15})";
    QTest::newRow("cards dealt to the seats")
        << "PokerPlayerCards"
        << R"({"roomId":"R1","players":[{"playerId":"a","cards":["BC","BC"],"chips":500}],"smallBlindChips":0.5,"bigBlindChips":1,"gameId":"g"})"
        << true << R"({"/players/0/cards":["BC","BC"],"/players/0/chips":500,"/smallBlindChips":0.5,"/bigBlindChips":1})";
    // One bad card, the number 1 in the second player's hand, fails the entire record. The first
    // player is not returned as a partial result.
    QTest::newRow("wrong element deep in a list")
        << "PokerPlayerCards" << R"({"players":[{"playerId":"a"},{"cards":["AS",1]}]})" << false << "{}";
    QTest::newRow("table cards") << "PokerTableCards" << R"({"tableCards":{"cards":["2H","3H","4H"]}})" << true
                                 << R"({"/tableCards/cards":["2H","3H","4H"]})";
    QTest::newRow("away state") << "IAmBack" << R"({"roomId":"R1","playerId":"p1","status":true})" << true
                                << R"({"/status":true})";
    QTest::newRow("away state as a text") << "IAmBack" << R"({"status":"true"})" << false << "{}";
    // The message holds a character outside the basic plane, which takes four bytes in UTF-8 and
    // two units in a QString. It must come back unchanged from both conversions.
    QTest::newRow("chat line") << "Chatdata" << R"({"playerId":"p1","roomId":"R1","message":"gl hf 🙂"})" << true
                               << R"({"/message":"gl hf 🙂"})";
    QTest::newRow("break") << "BreakTimerData" << R"({"roomId":"R1","timer":300,"name":"Break 1"})" << true
                           << R"({"/timer":300,"/name":"Break 1"})";
    QTest::newRow("blinds raised")
        << "BlindLevelRaised"
        << R"({"roomId":"R1","tournamentId":"t","type":"sng","message":"Blinds up","minBuyIn":1,"maxBuyIn":2,"smallBlind":50,"bigBlind":100})"
        << true << R"({"/message":"Blinds up","/smallBlind":50,"/bigBlind":100})";
    // The next level gives only its small blind, so its big blind is 0 and is not carried over
    // from the current level's 50.
    QTest::newRow("blind clock")
        << "OnBlindLevelsData" << R"({"roomId":"R1","current":{"smallBlind":25,"bigBlind":50},"next":{"smallBlind":50},"remain":90.5})"
        << true << R"({"/current/smallBlind":25,"/current/bigBlind":50,"/next/smallBlind":50,"/next/bigBlind":0,"/remain":90.5})";
    QTest::newRow("blind clock level as a list") << "OnBlindLevelsData" << R"({"current":[25,50]})" << false << "{}";
    QTest::newRow("tournament finished")
        << "SngTournamentFinishedData"
        << R"({"roomId":"R1","winners":[{"roomId":"R1","playerId":"p1","username":"Ann","avatar":3,"winningChips":5000},{"playerId":"p2"}]})"
        << true
        << R"({"/winners/0/username":"Ann","/winners/0/avatar":3,"/winners/0/winningChips":5000,"/winners/1/playerId":"p2","/winners/1/avatar":0})";
    QTest::newRow("avatar index with a fraction")
        << "RegularTournamentFinishedData" << R"({"avatar":3.5})" << false << "{}";
    QTest::newRow("moved to another room") << "RegularTournament" << R"({"roomId":"R2"})" << true << R"({"/roomId":"R2"})";
    // A maximum of -1 passes through unchanged; decoding does not clamp negative amounts or reject
    // them.
    QTest::newRow("re-buy limits")
        << "GetPlayerReBuyInChips" << R"({"roomId":"R1","minBuyIn":100,"maxBuyIn":-1,"playerChips":40})" << true
        << R"({"/minBuyIn":100,"/maxBuyIn":-1,"/playerChips":40})";
    QTest::newRow("big cards") << "BigCardsData" << R"({"cards":["AH","AD"]})" << true << R"({"/cards":["AH","AD"]})";
    // Exercises records nested three deep. History entries omit their roomId, which must read as
    // empty, and defaultButtons sends two of its five flags, so isFold must stay false.
    QTest::newRow("the table's full state")
        << "PokerGameHistory"
        << R"({"gameHistory":{"history":[{"playerId":"a","action":0,"betAmount":5},{"playerId":"b","action":1,"betAmount":10}],"currentRound":"preflop","cards":[],"potAmount":15,"PlayerSidePot":{"sidePot":[],"mainPot":15},"totalTablePotAmount":15},"turnTime":20,"roomId":"R1","gameId":"g7","tableNumber":"12","isTournament":true,"nextTurnPlayerId":"c","limitType":"No_Limit","oldPlayerBuyIn":250.75,"minBuyIn":100,"maxBuyIn":1000,"smallBlindChips":5,"bigBlindChips":10,"previousGameNumber":"41","previousGameId":"g6","defaultButtons":{"sitOutNextHand":true,"isCall":true},"playersRank":[{"player_id":"a","rank_name":"High Card"}]})"
        << true
        << R"({"/gameHistory/history/1/action":1,"/gameHistory/history/1/betAmount":10,"/gameHistory/history/1/roomId":"","/gameHistory/currentRound":"preflop","/gameHistory/potAmount":15,"/gameHistory/PlayerSidePot/mainPot":15,"/turnTime":20,"/tableNumber":"12","/isTournament":true,"/oldPlayerBuyIn":250.75,"/smallBlindChips":5,"/previousGameId":"g6","/defaultButtons/sitOutNextHand":true,"/defaultButtons/isCall":true,"/defaultButtons/isFold":false,"/playersRank/0/player_id":"a"})";
    QTest::newRow("turn time as a text") << "PokerGameHistory" << R"({"turnTime":"20"})" << false << "{}";
    QTest::newRow("turn time with a fraction") << "PokerGameHistory" << R"({"turnTime":20.5})" << false << "{}";
    // 4294967296 is 2 to the power of 32. Cut down to 32 bits it would become 0, which looks like
    // an ordinary value, so the decoder has to refuse it instead.
    QTest::newRow("turn time beyond 32 bits") << "PokerGameHistory" << R"({"turnTime":4294967296})" << false << "{}";
    // 20.0 is parsed as a floating-point number but has no fractional part, so it is accepted as
    // 20. Together with the 20.5 row this shows that the value decides, not the way it is written.
    QTest::newRow("whole number with a fraction fills an integer")
        << "PokerGameHistory" << R"({"turnTime":20.0})" << true << R"({"/turnTime":20})";
    // Record decoding takes a bare object. Picking the object out of the packet's array is the job
    // of the event readers tested further down.
    QTest::newRow("a record is not a list") << "ResetGame" << R"([{"roomId":"R1"}])" << false << "{}";
}

void TableRecordsTest::decode()
{
    QFETCH(QString, kind);
    QFETCH(QString, payload);
    QFETCH(bool, decodable);
    QFETCH(QString, checks);

    const net::Decoded<Json> decoded = kinds().at(kind).decode(parsed(payload));
    QCOMPARE(decoded.ok(), decodable);
    // A refused payload must come with a message. The checks column is not used for such rows.
    if (!decodable) {
        QVERIFY(!decoded.error().isEmpty());
        return;
    }
    const Json expected = parsed(checks);
    // Guards against a decodable row whose checks are "{}": the loop below would run zero times
    // and the row would pass without testing anything.
    QVERIFY(!expected.empty());
    // The keys of the checks object are themselves JSON pointers. "/winners/0/bestCards/4" means
    // the fifth card of the first winner.
    for (const auto &[pointer, value] : expected.items()) {
        const Json::json_pointer where(pointer);
        // Tested before at(), which throws on a path that does not exist. This way a missing value
        // gives a failure naming the pointer.
        QVERIFY2(decoded.value().contains(where), pointer.c_str());
        // JSON numbers compare by value across integer and floating-point forms, so a check of 250
        // matches a stored 250.0.
        QVERIFY2(decoded.value().at(where) == value,
                 qPrintable(QString::fromStdString(pointer + ": " + decoded.value().at(where).dump())));
    }
}

// The payload is a short form and not a record: "s" is the status text, "r" the round text and "a"
// the action number. The test spreads these over three records. The value -1 in a result column
// means that no enumerator is expected.
void TableRecordsTest::enumerationTexts_data()
{
    QTest::addColumn<QString>("payload"); // a PokerGameHistory
    QTest::addColumn<int>("status");      // of the first seat, -1 for none
    QTest::addColumn<int>("round");       // of the hand, -1 for none
    QTest::addColumn<int>("action");      // of the first action, -1 for none

    QTest::newRow("member names")
        << R"({"s":"Playing","r":"Flop","a":2})" << int(PlayerStatus::Playing) << int(PokerGameRound::Flop)
        << int(PokerPlayerAction::Check);
    QTest::newRow("lower case") << R"({"s":"waiting","r":"river","a":8})" << int(PlayerStatus::Waiting)
                                << int(PokerGameRound::River) << int(PokerPlayerAction::Allin);
    QTest::newRow("capitals") << R"({"s":"PLAYING","r":"SHOWDOWN","a":6})" << int(PlayerStatus::Playing)
                              << int(PokerGameRound::Showdown) << int(PokerPlayerAction::Fold);
    QTest::newRow("mixed case") << R"({"s":"aLLiN","r":"pReFlOp","a":0})" << int(PlayerStatus::Allin)
                                << int(PokerGameRound::Preflop) << int(PokerPlayerAction::SmallBlind);
    // A number written as a text is also understood, as the enumerator's value: "6" gives Ideal
    // and "2" gives Turn.
    QTest::newRow("numbers as texts") << R"({"s":"6","r":"2","a":7})" << int(PlayerStatus::Ideal)
                                      << int(PokerGameRound::Turn) << int(PokerPlayerAction::Timeout);
    // Both unknown names and the action number 5 lead to no value, and the records holding them
    // must still decode.
    QTest::newRow("unknown names and action 5") << R"({"s":"sleeping","r":"fourth","a":5})" << -1 << -1 << -1;
    QTest::newRow("empty texts and a negative action") << R"({"s":"","r":"","a":-1})" << -1 << -1 << -1;
}

// Status and street texts stay texts in the records (a name the client does
// not know never makes an event unreadable) and are read ignoring case.
void TableRecordsTest::enumerationTexts()
{
    QFETCH(QString, payload);
    QFETCH(int, status);
    QFETCH(int, round);
    QFETCH(int, action);
    // The object is const, and reading a missing key with [] from a const object is undefined, so
    // each row has to provide "s", "r" and "a".
    const Json given = parsed(payload);

    Json seat = Json::object({{"status", given["s"]}});
    // The explicit Json::array and Json::object calls matter, because with bare braces the library
    // guesses between a list and an object from the shape of the contents.
    const auto seats = net::DecodeRecord<PlayerInfoList>(Json::object({{"playerInfo", Json::array({seat})}}));
    QVERIFY(seats.ok());
    const auto statusValue = seats->playerInfo.at(0).statusValue();
    // An empty result becomes -1 so that it fits the int column. The same conversion is used for
    // the round and action values below.
    QCOMPARE(statusValue ? int(*statusValue) : -1, status);

    // The same round text is read through three records: here, as the hand's current round and as
    // the round of a single action. All three must give the same result, so they cannot drift
    // apart in how they treat case or unknown names.
    const Json street = Json::object({{"roundStarted", given["r"]}});
    const auto complete = net::DecodeRecord<RoundComplete>(street);
    QVERIFY(complete.ok());
    const auto roundValue = complete->roundStartedValue();
    QCOMPARE(roundValue ? int(*roundValue) : -1, round);

    const Json hand = Json::object(
        {{"gameHistory",
          Json::object({{"currentRound", given["r"]},
                        {"history", Json::array({Json::object({{"action", given["a"]}, {"gameRound", given["r"]}})})}})}});
    const auto history = net::DecodeRecord<PokerGameHistory>(hand);
    QVERIFY(history.ok());
    const auto currentRound = history->gameHistory.currentRoundValue();
    QCOMPARE(currentRound ? int(*currentRound) : -1, round);
    // A reference into the decoded history, valid because that local variable lives until the end
    // of the test.
    const PlayerAction::PA &first = history->gameHistory.history.at(0);
    // The raw number stays in the record even when it has no enumerator: for -1 the field holds
    // -1, while actionValue() below gives nothing.
    QCOMPARE(first.action, given["a"].get<int>());
    const auto actionValue = first.actionValue();
    QCOMPARE(actionValue ? int(*actionValue) : -1, action);
    const auto gameRound = first.gameRoundValue();
    QCOMPARE(gameRound ? int(*gameRound) : -1, round);
}

// The rule for events decoded into a record, where an absent roomId and an empty one cannot be
// told apart, since both give an empty text.
void TableRecordsTest::recordRoomRule_data()
{
    QTest::addColumn<QString>("eventRoom");
    QTest::addColumn<QString>("currentRoom");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("same room") << "R1" << "R1" << true;
    QTest::newRow("another room") << "R2" << "R1" << false;
    QTest::newRow("empty roomId means this table") << "" << "R1" << true;
    QTest::newRow("empty on both sides") << "" << "" << true;
    // The exception for the empty text works in one direction only. An event without a room is
    // accepted, but an event naming "R1" is refused while the current room is empty.
    QTest::newRow("a room while none is shown") << "R1" << "" << false;
    QTest::newRow("letter case counts") << "r1" << "R1" << false;
    // The texts are compared exactly, without trimming, so the trailing space makes "R1 " a
    // different room.
    QTest::newRow("white space counts") << "R1 " << "R1" << false;
}

void TableRecordsTest::recordRoomRule()
{
    QFETCH(QString, eventRoom);
    QFETCH(QString, currentRoom);
    QFETCH(bool, accepted);
    // The order of the arguments matters because the rule is not symmetric: "" and "R1" are
    // accepted, "R1" and "" are not.
    QCOMPARE(table::IsForRoom(eventRoom, currentRoom), accepted);
}

// The rule for events kept as raw JSON. Here an absent key can be told from an empty one: without
// the key there is no room check, but a key that is present must hold exactly the current room as
// a text.
void TableRecordsTest::looseObjectRule_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<bool>("accepted");
    // The table on screen is "R1".
    QTest::newRow("no roomId key: no room check") << R"({"playerId":"p1"})" << true;
    QTest::newRow("empty object") << "{}" << true;
    QTest::newRow("same room") << R"({"roomId":"R1","playerId":"p1"})" << true;
    QTest::newRow("another room") << R"({"roomId":"R2","playerId":"p1"})" << false;
    // The opposite of the record rule, which accepts an empty roomId. Sending both kinds of event
    // through one common check would change the result for this row.
    QTest::newRow("empty roomId differs") << R"({"roomId":"","gameId":"g"})" << false;
    QTest::newRow("null roomId differs") << R"({"roomId":null})" << false;
    QTest::newRow("number roomId differs") << R"({"roomId":1})" << false;
    QTest::newRow("object roomId differs") << R"({"roomId":{"id":"R1"}})" << false;
    // "RoomId" is not the key the rule looks for, so the object counts as having no room and is
    // accepted, although the value names another table.
    QTest::newRow("key is case-sensitive") << R"({"RoomId":"R2"})" << true;
    // Anything but an object is refused, even a list that contains the right room name.
    QTest::newRow("not an object") << R"(["R1"])" << false;
}

void TableRecordsTest::looseObjectRule()
{
    QFETCH(QString, object);
    QFETCH(bool, accepted);
    QCOMPARE(table::IsLooseObjectForRoom(parsed(object), QStringLiteral("R1")), accepted);
}

// Rows pass through the whole reader: take the last element of the packet, decode it and then
// apply the room rule. The expected roomId is given for OtherRoom too, because the decoded record
// is still returned in that case.
void TableRecordsTest::readTableEvent_data()
{
    using O = table::EventOutcome;
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("packet");
    // Qt stores column values in type-erased form, so the enumeration must be a type that Qt's
    // meta-type system knows.
    QTest::addColumn<table::EventOutcome>("outcome");
    QTest::addColumn<QString>("roomId"); // of the decoded record, when decoded
    // The table on screen is "R1".
    QTest::newRow("same room") << "ResetGame" << R"([{"roomId":"R1"}])" << O::Accepted << "R1";
    // OtherRoom is a normal outcome and not an error. The record is filled in, so its room "R2"
    // can be checked.
    QTest::newRow("another room") << "ResetGame" << R"([{"roomId":"R2"}])" << O::OtherRoom << "R2";
    QTest::newRow("empty roomId") << "ResetGame" << R"([{"roomId":""}])" << O::Accepted << "";
    QTest::newRow("missing roomId") << "ResetGame" << R"([{}])" << O::Accepted << "";
    QTest::newRow("null roomId") << "ResetGame" << R"([{"roomId":null}])" << O::Accepted << "";
    // The first element would be accepted, so only a reader that takes the last one reports
    // OtherRoom with "R2".
    QTest::newRow("last element counts") << "ResetGame" << R"([{"roomId":"R1"},{"roomId":"R2"}])" << O::OtherRoom
                                         << "R2";
    // An element may be a string that itself contains JSON. It is parsed a second time and then
    // handled like a plain object.
    QTest::newRow("last element as JSON text") << "ResetGame" << R"(["{\"roomId\":\"R1\"}"])" << O::Accepted << "R1";
    QTest::newRow("revert point of another room")
        << "PokerGameWinner.Wnr" << R"([{"roomId":"R9","playerId":"p1","amount":10}])" << O::OtherRoom << "R9";
    QTest::newRow("turn tick of this room")
        << "OnTurnTimer" << R"([{"roomId":"R1","playerId":"p1","timer":5,"maxTimer":20}])" << O::Accepted << "R1";
    QTest::newRow("seats of another room") << "PlayerInfoList" << R"([{"roomId":"R3","playerInfo":[{"id":"p"}]}])"
                                           << O::OtherRoom << "R3";
    // The event is judged by its roomId like the others, so a packet naming "R2" is filtered out
    // while "R1" is shown.
    QTest::newRow("move to another room is filtered too")
        << "RegularTournament" << R"([{"roomId":"R2"}])" << O::OtherRoom << "R2";
    QTest::newRow("roomId of the wrong type") << "ResetGame" << R"([{"roomId":5}])" << O::Undecodable << "";
    // Fixes the order of the two steps: decoding comes first. The timer "5" is a text, so the
    // result is Undecodable even though the room would have been refused as well.
    QTest::newRow("another room but undecodable")
        << "OnTurnTimer" << R"([{"roomId":"R2","timer":"5"}])" << O::Undecodable << "";
    QTest::newRow("empty array") << "ResetGame" << "[]" << O::Undecodable << "";
    QTest::newRow("not an array") << "ResetGame" << R"({"roomId":"R1"})" << O::Undecodable << "";
    QTest::newRow("last element a number") << "ResetGame" << R"([{"roomId":"R1"},3])" << O::Undecodable << "";
    QTest::newRow("last element invalid JSON text") << "ResetGame" << R"(["{\"roomId\":"])" << O::Undecodable << "";
    // A null element is not treated as an empty record here, unlike a null inside a record's list.
    QTest::newRow("last element null") << "ResetGame" << "[null]" << O::Undecodable << "";
}

namespace {

// Returns the room beside the event, so the caller can handle results of different record types in
// the same way. The RoomRecord constraint limits T to types the reader accepts.
template <table::RoomRecord T>
std::pair<table::TableEvent<T>, QString> readAs(const Json &packet)
{
    table::TableEvent<T> event = table::ReadTableEvent<T>(packet, QStringLiteral("R1"));
    // The event is copied into the pair, not moved. The braces are evaluated from left to right,
    // so moving the event first could leave its roomId empty by the time it is read.
    return {event, event.record.roomId};
}

} // namespace

void TableRecordsTest::readTableEvent()
{
    QFETCH(QString, kind);
    QFETCH(QString, packet);
    QFETCH(table::EventOutcome, outcome);
    QFETCH(QString, roomId);

    const Json args = parsed(packet);
    // Holds a value before any branch has run. For a kind without a branch the final QFAIL ends
    // the test, so this value is not compared.
    table::EventOutcome got = table::EventOutcome::Undecodable;
    QString gotRoom;
    QString error;
    // A generic lambda, because each branch passes a different TableEvent type. It copies the
    // parts without a record type into the locals, so the comparisons at the end are written once.
    auto take = [&](const auto &result) {
        got = result.first.outcome;
        gotRoom = result.second;
        error = result.first.error;
        // The event converts to true only when it was accepted, so a caller can test it directly
        // before using the record. A failure here leaves only the lambda; the test goes on but is
        // still reported as failed.
        QCOMPARE(bool(result.first), got == table::EventOutcome::Accepted);
    };
    // The template argument has to be known at compile time, so the name is matched by hand. A new
    // kind in the data function needs a branch here as well, otherwise the row ends in QFAIL.
    if (kind == "ResetGame")
        take(readAs<ResetGame>(args));
    else if (kind == "PokerGameWinner.Wnr")
        take(readAs<PokerGameWinner::Wnr>(args));
    else if (kind == "OnTurnTimer")
        take(readAs<OnTurnTimer>(args));
    else if (kind == "PlayerInfoList")
        take(readAs<PlayerInfoList>(args));
    else if (kind == "RegularTournament")
        take(readAs<RegularTournament>(args));
    else
        QFAIL("unknown kind");

    QCOMPARE(got, outcome);
    // An error text is present exactly when the packet is undecodable. An event of another room
    // leaves it empty.
    QCOMPARE(error.isEmpty(), outcome != table::EventOutcome::Undecodable);
    // Undecodable rows have no meaningful record, so the empty roomId in their column is only a
    // filler and is not compared.
    if (outcome != table::EventOutcome::Undecodable)
        QCOMPARE(gotRoom, roomId);
}

// These packets stay raw JSON. The reader unwraps them like readTableEvent but applies the loose
// room rule, so the outcomes differ for an empty or null roomId.
void TableRecordsTest::readLooseTableEvent_data()
{
    using O = table::EventOutcome;
    QTest::addColumn<QString>("packet");
    QTest::addColumn<table::EventOutcome>("outcome");
    // The table on screen is "R1".
    QTest::newRow("PlayerLeft without roomId") << R"([{"playerId":"p1"}])" << O::Accepted;
    QTest::newRow("PlayerLeft of this room") << R"([{"roomId":"R1","playerId":"p1"}])" << O::Accepted;
    QTest::newRow("PlayerLeft of another room") << R"([{"roomId":"R2","playerId":"p1"}])" << O::OtherRoom;
    // The key is present and its empty text is not "R1", so the event is refused. The same object
    // read as a record would have been accepted.
    QTest::newRow("GameStarted with an empty roomId")
        << R"([{"roomId":"","gameId":"g","gameNumber":"7","previousGameId":"","previousGameNumber":""}])"
        << O::OtherRoom;
    QTest::newRow("GameStarted as JSON text") << R"(["{\"roomId\":\"R1\",\"gameId\":\"g\"}"])" << O::Accepted;
    QTest::newRow("TableCards without roomId") << R"([{"cards":{"tableCards":{"cards":["AS"]}}}])" << O::Accepted;
    QTest::newRow("TableCards with a null roomId") << R"([{"roomId":null,"cards":{}}])" << O::OtherRoom;
    QTest::newRow("last element counts") << R"([{"roomId":"R1"},{"roomId":"R2"}])" << O::OtherRoom;
    QTest::newRow("empty array") << "[]" << O::Undecodable;
    // A text element is taken as JSON text, and the bare letters R1 are not valid JSON, so the
    // packet cannot be decoded.
    QTest::newRow("last element a text") << R"(["R1"])" << O::Undecodable;
    // The inner list is not unwrapped a second time; the last element must itself give an object.
    QTest::newRow("last element a list") << R"([[{"roomId":"R1"}]])" << O::Undecodable;
}

void TableRecordsTest::readLooseTableEvent()
{
    QFETCH(QString, packet);
    QFETCH(table::EventOutcome, outcome);
    const Json args = parsed(packet);
    const table::TableEvent<Json> event = table::ReadLooseTableEvent(args, QStringLiteral("R1"));
    QCOMPARE(event.outcome, outcome);
    QCOMPARE(event.error.isEmpty(), outcome != table::EventOutcome::Undecodable);
    if (outcome != table::EventOutcome::Undecodable) {
        // The record must be an object for OtherRoom too, not only for accepted events.
        QVERIFY(event.record.is_object());
        // Compares the room with that of the object net::PacketObject takes from the same packet,
        // which shows that both pick the same element. LooseText gives an empty text for an absent
        // or null room, so those rows can be compared as well.
        QCOMPARE(table::LooseText(event.record, "roomId"),
                 table::LooseText(net::PacketObject(args).value(), "roomId"));
    }
    // Reached by the row "TableCards without roomId". The row with a null roomId also has a
    // "cards" key, but its outcome is OtherRoom.
    if (outcome == table::EventOutcome::Accepted && event.record.contains("cards")) {
        // The outer "cards" key holds a complete PokerTableCards record, so the path to the card
        // list is cards, tableCards, cards. A new accepted row with a "cards" key must also
        // contain just "AS" or this check fails.
        const auto cards = net::DecodeRecord<PokerTableCards>(event.record.at("cards"));
        QVERIFY(cards.ok());
        QCOMPARE(cards->tableCards.cards, std::vector<QString>{"AS"});
    }
}

// LooseText reads a text from raw JSON without failing: an absent key, a null, a value of another
// type and even a list in place of the object all give an empty text.
void TableRecordsTest::looseText_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("text");
    QTest::newRow("text") << R"({"gameNumber":"1001"})" << "1001";
    QTest::newRow("absent") << R"({"gameId":"g"})" << "";
    QTest::newRow("null") << R"({"gameNumber":null})" << "";
    // The number is not turned into "1001". A caller therefore cannot tell a wrong type from an
    // absent key.
    QTest::newRow("number") << R"({"gameNumber":1001})" << "";
    QTest::newRow("not an object") << R"(["1001"])" << "";
}

void TableRecordsTest::looseText()
{
    QFETCH(QString, object);
    QFETCH(QString, text);
    // The key is fixed here, so each row has to use "gameNumber" or deliberately leave it out.
    QCOMPARE(table::LooseText(parsed(object), "gameNumber"), text);
}

// Checks the exact names and their order. The names have to match letter for letter, including the
// lower-case start of "playerInfoList" and "onIdealPlayer", since a subscription under another
// spelling would be a different event.
void TableRecordsTest::tableScreenEventsInOrder()
{
    const QStringList expected = {
        "playerInfoList", "TableCards", "PlayerAction", "PlayerLeft", "NewRoundStarted", "GameStarted",
        "PlayerCards", "RoundComplete", "GameFinished", "ResetGame", "OnTurnTimer", "RevertPoint",
        "RevertPointFolded", "OnGameStartWait", "SngTournamentFinished", "OnSwitchRoom",
        "RegularTournamentFinished", "OnBreak", "OnBlindLevelsRaised", "OnBlindLevels", "Chat", "onIdealPlayer",
        "OnGameBoot", "OnPlayerCards", "OnPlayersCardsDistribution", "GameFinishedPlayersCards",
        "OnSubscibePlayersCards", "OnOpenBuyInPanel", "DisplayShowCardButton", "ShowCardResult",
    };
    const auto &events = table::TableScreenEvents();
    // Copied into a QStringList so that both sides have the same type and QCOMPARE can report the
    // first index that differs.
    QStringList actual(events.begin(), events.end());
    QCOMPARE(actual, expected);
    // Putting the names into a set removes duplicates, so a size of 30 shows that no event is
    // listed twice. When an event is added, both this number and the list above have to change.
    QCOMPARE(QSet<QString>(actual.begin(), actual.end()).size(), 30);
    // For these constants the C++ name and the name sent over the connection differ, so the texts
    // are checked directly: IAmBack stands for "onIdealPlayer".
    QCOMPARE(Constants::PokerEvents::IAmBack, QStringLiteral("onIdealPlayer"));
    QCOMPARE(Constants::PokerEvents::RoundStarted, QStringLiteral("NewRoundStarted"));
    QCOMPARE(Constants::PokerEvents::OnSngTournamentFinished, QStringLiteral("SngTournamentFinished"));
}

// Runs the tests with a core application and no display, which is enough because they use no
// widgets. The .moc file is included below because the Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_GUILESS_MAIN(TableRecordsTest)
#include "tst_table_records.moc"
