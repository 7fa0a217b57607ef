/*
 * Checks the shared poker vocabulary: enumeration numbers and sizes, card codes, text conversion,
 * labels, table context strings, constants and default image keys. Most tests are table driven: a
 * slot ending in _data adds typed columns and rows, and Qt Test runs the slot of the same name
 * once per row, which fetches the columns by name. Enumerations are looked up by text, either in
 * the meta-object of Vocab or through a chain of type names that selects a ToEnum instantiation.
 * The table context strings are global and writable, so the slot that expects them empty is
 * declared before the one that fills them.
 */
#include <QMetaEnum>
#include <QTest>

#include <climits>

#include "shell/format/Utility.h"
#include "shell/vocab/AssetOfGame.h"
#include "shell/vocab/CardCode.h"
#include "shell/vocab/Constants.h"
#include "shell/vocab/ToEnum.h"
#include "shell/vocab/Vocab.h"

#include "OutsideFunctions.h"

namespace {

// indexOfEnumerator gives -1 for an unknown name, which becomes a default QMetaEnum. That one
// reports isValid() as false, so callers check validity before they trust any other answer.
QMetaEnum metaEnumNamed(const char *name)
{
    const int index = Vocab::staticMetaObject.indexOfEnumerator(name);
    return index >= 0 ? Vocab::staticMetaObject.enumerator(index) : QMetaEnum();
}

// ToEnum for the enumeration named `type`, as a plain number.
std::optional<int> toEnumByName(const QString &type, const QString &text)
{
    // Each ToEnum instantiation returns an optional of its own type. This generic lambda brings
    // them all to optional<int> and keeps "no value" apart from the number 0, which is a real
    // member.
    auto asInt = [](auto v) -> std::optional<int> {
        if (!v)
            return std::nullopt;
        return static_cast<int>(*v);
    };
    // The template argument must be known at compile time, so each type name needs its own branch.
    // GameSpeed, PokerGameType and CurrencyType have none; a toEnum row for one of them needs a
    // branch here first.
    if (type == u"PlayerStatus")
        return asInt(ToEnum<PlayerStatus>(text));
    if (type == u"PokerCardSuit")
        return asInt(ToEnum<PokerCardSuit>(text));
    if (type == u"PokerCardRank")
        return asInt(ToEnum<PokerCardRank>(text));
    if (type == u"PokerGameRound")
        return asInt(ToEnum<PokerGameRound>(text));
    if (type == u"PokerPlayerAction")
        return asInt(ToEnum<PokerPlayerAction>(text));
    if (type == u"GameType")
        return asInt(ToEnum<GameType>(text));
    if (type == u"LimitType")
        return asInt(ToEnum<LimitType>(text));
    if (type == u"SERVER")
        return asInt(ToEnum<SERVER>(text));
    // A mistyped type name in a row ends the program here. Returning nullopt instead would let
    // rows that expect invalid text pass for the wrong reason.
    qFatal("no such enumeration in the test table");
}

} // namespace

class TestVocab : public QObject {
    Q_OBJECT

private slots:
    void enumerationNumbers_data();
    void enumerationNumbers();
    void enumerationSizes_data();
    void enumerationSizes();
    void x11NoneMacro();

    void cardCodes_data();
    void cardCodes();
    void cardCodeRoundTrip();

    void toEnum_data();
    void toEnum();

    void actionNames_data();
    void actionNames();
    void gameFormat_data();
    void gameFormat();

    // Qt Test runs slots in declaration order. Keep this one ahead of clearTableContext, so that
    // it sees the initial values and not strings another test has written and emptied.
    void tableContextStartsEmpty();
    void clearTableContext();
    void namedConstants();

    void defaultImageSets();
};

void TestVocab::enumerationNumbers_data()
{
    QTest::addColumn<QString>("enumeration");
    QTest::addColumn<QString>("member");
    QTest::addColumn<int>("number");

    struct Row { const char *e; const char *m; int n; };
    // The numbers are written out by hand instead of taken from the enumerators, so renumbering a
    // member fails here. The same name can carry different numbers: Fold is 6 in PokerPlayerAction
    // but 4 in PlayerStatus. PokerPlayerAction leaves 5 unused, going from Call at 4 to Fold at 6.
    const Row rows[] = {
        {"PokerCardSuit", "S", 0}, {"PokerCardSuit", "D", 1}, {"PokerCardSuit", "C", 2}, {"PokerCardSuit", "H", 3},
        {"PokerCardRank", "two", 0}, {"PokerCardRank", "three", 1}, {"PokerCardRank", "four", 2},
        {"PokerCardRank", "five", 3}, {"PokerCardRank", "six", 4}, {"PokerCardRank", "seven", 5},
        {"PokerCardRank", "eight", 6}, {"PokerCardRank", "nine", 7}, {"PokerCardRank", "ten", 8},
        {"PokerCardRank", "jack", 9}, {"PokerCardRank", "queen", 10}, {"PokerCardRank", "king", 11},
        {"PokerCardRank", "ace", 12},
        {"PokerGameRound", "Preflop", 0}, {"PokerGameRound", "Flop", 1}, {"PokerGameRound", "Turn", 2},
        {"PokerGameRound", "River", 3}, {"PokerGameRound", "Showdown", 4},
        {"PokerPlayerAction", "SmallBlind", 0}, {"PokerPlayerAction", "BigBlind", 1},
        {"PokerPlayerAction", "Check", 2}, {"PokerPlayerAction", "Bet", 3}, {"PokerPlayerAction", "Call", 4},
        {"PokerPlayerAction", "Fold", 6}, {"PokerPlayerAction", "Timeout", 7}, {"PokerPlayerAction", "Allin", 8},
        {"PlayerStatus", "None", 0}, {"PlayerStatus", "Subscribed", 1}, {"PlayerStatus", "Waiting", 2},
        {"PlayerStatus", "Playing", 3}, {"PlayerStatus", "Fold", 4}, {"PlayerStatus", "Allin", 5},
        {"PlayerStatus", "Ideal", 6},
        {"GameType", "cash", 0}, {"GameType", "sng", 1}, {"GameType", "Touranment", 2},
        {"GameSpeed", "regular", 0}, {"GameSpeed", "turbo", 1}, {"GameSpeed", "hyper_turbo", 2},
        {"LimitType", "All", 0}, {"LimitType", "Limit", 1}, {"LimitType", "No_Limit", 2}, {"LimitType", "Pot_Limit", 3},
        {"PokerGameType", "texas", 0}, {"PokerGameType", "omaha", 1},
        {"CurrencyType", "cash", 0}, {"CurrencyType", "coin", 1}, {"CurrencyType", "count", 2},
        {"SERVER", "CLIENTLIVE", 0}, {"SERVER", "LIVE", 1}, {"SERVER", "DevLocal1", 2}, {"SERVER", "DevLocal2", 3},
        {"SERVER", "DevLocal3", 4}, {"SERVER", "DevLocal4", 5}, {"SERVER", "Custom", 6},
    };
    // The type name is part of the row name because members repeat across types: GameType.cash and
    // CurrencyType.cash stay distinct in the test output.
    for (const Row &r : rows)
        QTest::addRow("%s.%s", r.e, r.m) << QString::fromLatin1(r.e) << QString::fromLatin1(r.m) << r.n;
}

void TestVocab::enumerationNumbers()
{
    QFETCH(QString, enumeration);
    QFETCH(QString, member);
    QFETCH(int, number);
    const QMetaEnum e = metaEnumNamed(enumeration.toLatin1().constData());
    QVERIFY2(e.isValid(), "the enumeration is not visible to the meta-object system");
    // True only for an enum class, so changing one to a plain enum fails even if its numbers stay
    // the same.
    QVERIFY(e.isScoped());
    // keyToValue returns -1 for an unknown key, which could also be a member's number; only the
    // flag tells the two apart.
    bool ok = false;
    QCOMPARE(e.keyToValue(member.toLatin1().constData(), &ok), number);
    QVERIFY(ok);
    // The way back also catches two members sharing a number, since valueToKey can return just one
    // name for it.
    QCOMPARE(QString::fromLatin1(e.valueToKey(number)), member);
}

// Complements the number table, which notices a missing or renumbered member but not an added one.
// A new member needs a row there and a higher count here. PokerPlayerAction counts 8 members
// although its highest number is also 8, because of the gap at 5.
void TestVocab::enumerationSizes_data()
{
    QTest::addColumn<QString>("enumeration");
    QTest::addColumn<int>("members");
    QTest::newRow("PokerCardSuit") << "PokerCardSuit" << 4;
    QTest::newRow("PokerCardRank") << "PokerCardRank" << 13;
    QTest::newRow("PokerGameRound") << "PokerGameRound" << 5;
    QTest::newRow("PokerPlayerAction") << "PokerPlayerAction" << 8;
    QTest::newRow("PlayerStatus") << "PlayerStatus" << 7;
    QTest::newRow("GameType") << "GameType" << 3;
    QTest::newRow("GameSpeed") << "GameSpeed" << 3;
    QTest::newRow("LimitType") << "LimitType" << 4;
    QTest::newRow("PokerGameType") << "PokerGameType" << 2;
    QTest::newRow("CurrencyType") << "CurrencyType" << 3;
    QTest::newRow("SERVER") << "SERVER" << 7;
}

void TestVocab::enumerationSizes()
{
    QFETCH(QString, enumeration);
    QFETCH(int, members);
    const QMetaEnum e = metaEnumNamed(enumeration.toLatin1().constData());
    QVERIFY(e.isValid());
    QCOMPARE(e.keyCount(), members);
}

void TestVocab::x11NoneMacro()
{
    // The called function is compiled in a source file where None is a macro; the next line uses
    // the member by name, which works only where that macro is absent.
    QVERIFY(x11NoneMacroSurvives());
    QCOMPARE(static_cast<int>(PlayerStatus::None), 0);
    // A changed underlying size stops the build instead of failing a test.
    static_assert(sizeof(PlayerStatus) == 4 && sizeof(PokerPlayerAction) == 4 && sizeof(SERVER) == 4);
}

// A code is a rank character followed by a suit character. The expected numbers are positions in
// 23456789TJQKA and SDCH, so TD is rank 8, suit 1. In the rows for the back and for invalid codes,
// the zeros for rank and suit are fillers that cardCodes does not compare.
void TestVocab::cardCodes_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("back");
    QTest::addColumn<int>("rank");
    QTest::addColumn<int>("suit");

    QTest::newRow("back") << "BC" << true << true << 0 << 0;
    QTest::newRow("back lower case") << "bc" << true << true << 0 << 0;
    QTest::newRow("ten of diamonds") << "TD" << true << false << 8 << 1;
    QTest::newRow("two of hearts") << "2H" << true << false << 0 << 3;
    QTest::newRow("ace of spades") << "AS" << true << false << 12 << 0;
    QTest::newRow("king of clubs") << "KC" << true << false << 11 << 2;
    QTest::newRow("queen of hearts") << "QH" << true << false << 10 << 3;
    QTest::newRow("jack of diamonds") << "JD" << true << false << 9 << 1;
    QTest::newRow("nine of clubs") << "9C" << true << false << 7 << 2;
    QTest::newRow("lower case") << "th" << true << false << 8 << 3;
    QTest::newRow("empty") << "" << false << false << 0 << 0;
    QTest::newRow("one character") << "A" << false << false << 0 << 0;
    QTest::newRow("three characters") << "ASX" << false << false << 0 << 0;
    // A ten is written T; the two-digit form makes the code three characters long.
    QTest::newRow("ten as 10") << "10S" << false << false << 0 << 0;
    QTest::newRow("one is no rank") << "1S" << false << false << 0 << 0;
    QTest::newRow("unknown suit") << "AX" << false << false << 0 << 0;
    QTest::newRow("unknown rank") << "XZ" << false << false << 0 << 0;
    QTest::newRow("suit first") << "SA" << false << false << 0 << 0;
    QTest::newRow("white space") << " A" << false << false << 0 << 0;
    // B is accepted in the back code BC, but does not combine with other suits as a rank would.
    QTest::newRow("B is no rank") << "BS" << false << false << 0 << 0;
    // Decodes to two characters, so the length is right and the rejection has to come from the
    // characters themselves.
    QTest::newRow("full-width letters") << QString::fromUtf8("\xef\xbc\xa1\xef\xbc\xb3") << false << false << 0 << 0;
}

void TestVocab::cardCodes()
{
    QFETCH(QString, code);
    QFETCH(bool, valid);
    QFETCH(bool, back);
    QFETCH(int, rank);
    QFETCH(int, suit);
    const auto card = CardCode::Parse(code);
    QCOMPARE(card.has_value(), valid);
    // An invalid code leaves the optional empty, so the test must stop before dereferencing it.
    if (!valid)
        return;
    QCOMPARE(card->back, back);
    if (back)
        return;
    QCOMPARE(static_cast<int>(card->rank), rank);
    QCOMPARE(static_cast<int>(card->suit), suit);
}

void TestVocab::cardCodeRoundTrip()
{
    // Every one of the 52 codes and the back parse to themselves.
    int faces = 0;
    for (QChar r : QStringLiteral("23456789TJQKA")) {
        for (QChar s : QStringLiteral("SDCH")) {
            // Starting from a QString makes the plus a string concatenation, not arithmetic on two
            // characters.
            const QString code = QString(r) + s;
            const auto card = CardCode::Parse(code);
            // The macro returns from the test on failure, so the dereference below is reached only
            // with a parsed card. The code is the message, which names the failing card.
            QVERIFY2(card && !card->back, qPrintable(code));
            QCOMPARE(card->ToString(), code);
            ++faces;
        }
    }
    // 13 ranks times 4 suits. The count fails if a character is dropped from either loop string,
    // which would otherwise just test fewer cards.
    QCOMPARE(faces, 52);
    // Lower case is accepted on input, but ToString writes upper case, so the round trip is exact
    // only for upper-case codes.
    QCOMPARE(CardCode::Parse(u"bc")->ToString(), QStringLiteral("BC"));
}

// Text may be a member name in any ASCII case or a decimal number, with surrounding white space
// ignored. The number must belong to a member. Invalid rows carry 0 as a filler, which toEnum does
// not compare.
void TestVocab::toEnum_data()
{
    QTest::addColumn<QString>("enumeration");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("number");

    QTest::newRow("exact name") << "PlayerStatus" << "Playing" << true << 3;
    QTest::newRow("lower case") << "PlayerStatus" << "playing" << true << 3;
    QTest::newRow("upper case") << "PlayerStatus" << "PLAYING" << true << 3;
    QTest::newRow("mixed case") << "PlayerStatus" << "pLaYiNg" << true << 3;
    QTest::newRow("None") << "PlayerStatus" << "none" << true << 0;
    QTest::newRow("Ideal") << "PlayerStatus" << "Ideal" << true << 6;
    QTest::newRow("number") << "PlayerStatus" << "4" << true << 4;
    QTest::newRow("number with plus") << "PlayerStatus" << "+5" << true << 5;
    QTest::newRow("leading zeros") << "PlayerStatus" << "003" << true << 3;
    QTest::newRow("spaces around name") << "PlayerStatus" << "  Fold\t" << true << 4;
    QTest::newRow("spaces around number") << "PlayerStatus" << " 2 " << true << 2;
    // PlayerStatus ends at Ideal, 6, so 7 is the first number past it.
    QTest::newRow("number out of range") << "PlayerStatus" << "7" << false << 0;
    QTest::newRow("negative number") << "PlayerStatus" << "-1" << false << 0;
    QTest::newRow("huge number") << "PlayerStatus" << "99999999999999999999" << false << 0;
    // This is 2 to the power of 32. Cut to 32 bits it would become 0 and pass as None, so the
    // range has to be checked before narrowing.
    QTest::newRow("number past 32 bits naming 0") << "PlayerStatus" << "4294967296" << false << 0;
    QTest::newRow("unknown text") << "PlayerStatus" << "Sitting" << false << 0;
    QTest::newRow("empty") << "PlayerStatus" << "" << false << 0;
    QTest::newRow("only spaces") << "PlayerStatus" << "   " << false << 0;
    // Names match as a whole: neither a shortened nor a lengthened member name counts.
    QTest::newRow("prefix of a name") << "PlayerStatus" << "Play" << false << 0;
    QTest::newRow("name with suffix") << "PlayerStatus" << "Playings" << false << 0;
    QTest::newRow("inner space") << "PlayerStatus" << "Play ing" << false << 0;
    QTest::newRow("hex number") << "PlayerStatus" << "0x3" << false << 0;
    QTest::newRow("decimal point") << "PlayerStatus" << "3.0" << false << 0;
    QTest::newRow("sign alone") << "PlayerStatus" << "-" << false << 0;
    QTest::newRow("name and number") << "PlayerStatus" << "Playing,3" << false << 0;
    // Unicode case folding would map the Kelvin sign to "k" and the long s to
    // "s"; member names are ASCII, so only ASCII letters fold.
    QTest::newRow("Kelvin sign is no k") << "PokerCardRank" << QString::fromUtf8("\xe2\x84\xaaing") << false << 0;
    QTest::newRow("long s is no S") << "PokerCardSuit" << QString::fromUtf8("\xc5\xbf") << false << 0;
    QTest::newRow("rank upper case") << "PokerCardRank" << "KING" << true << 11;
    QTest::newRow("suit letter") << "PokerCardSuit" << "h" << true << 3;
    QTest::newRow("suit C") << "PokerCardSuit" << "C" << true << 2;
    QTest::newRow("round") << "PokerGameRound" << "river" << true << 3;
    QTest::newRow("round number") << "PokerGameRound" << "4" << true << 4;
    // 5 lies between the lowest and highest action but names no member, so a check against the two
    // ends would not be enough.
    QTest::newRow("action gap 5") << "PokerPlayerAction" << "5" << false << 0;
    QTest::newRow("action 6") << "PokerPlayerAction" << "6" << true << 6;
    // The member is spelt Touranment in the code, and conversion follows that spelling; the usual
    // one is rejected in the next row.
    QTest::newRow("misspelt family") << "GameType" << "touranment" << true << 2;
    QTest::newRow("correct spelling is no member") << "GameType" << "Tournament" << false << 0;
    QTest::newRow("underscore name") << "LimitType" << "no_limit" << true << 2;
    QTest::newRow("server") << "SERVER" << "custom" << true << 6;
}

void TestVocab::toEnum()
{
    QFETCH(QString, enumeration);
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, number);
    const auto value = toEnumByName(enumeration, text);
    QCOMPARE(value.has_value(), valid);
    // Dereferencing is allowed only here, where the comparison above has shown that a value is
    // present.
    if (valid)
        QCOMPARE(*value, number);
}

// GetActionName takes a plain int, so it must cope with numbers outside the enumeration: the gap
// at 5, both neighbours of the range and the int limits all give an empty string. Labels are
// display text and can differ from member names, as "All-in" does from Allin.
void TestVocab::actionNames_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("label");
    QTest::newRow("0") << 0 << "Small Blind";
    QTest::newRow("1") << 1 << "Big Blind";
    QTest::newRow("2") << 2 << "Check";
    QTest::newRow("3") << 3 << "Bet";
    QTest::newRow("4") << 4 << "Call";
    QTest::newRow("5 has no name") << 5 << "";
    QTest::newRow("6") << 6 << "Fold";
    QTest::newRow("7") << 7 << "Timeout";
    QTest::newRow("8") << 8 << "All-in";
    QTest::newRow("9") << 9 << "";
    QTest::newRow("-1") << -1 << "";
    QTest::newRow("min") << INT_MIN << "";
    QTest::newRow("max") << INT_MAX << "";
}

void TestVocab::actionNames()
{
    QFETCH(int, action);
    QFETCH(QString, label);
    QCOMPARE(Utility::GetActionName(action), label);
}

// Unlike ToEnum, this lookup is case sensitive and has a fallback: unrecognised or empty text
// gives 0, the same as "cash", so callers cannot tell the two apart. It also knows "tournament" as
// 2 and treats the member's own spelling as unknown.
void TestVocab::gameFormat_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("family");
    QTest::newRow("tournament") << "tournament" << 2;
    QTest::newRow("sng") << "sng" << 1;
    QTest::newRow("cash") << "cash" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("other") << "holdem" << 0;
    QTest::newRow("capitalised is other") << "Tournament" << 0;
    QTest::newRow("misspelt member name is other") << "Touranment" << 0;
}

void TestVocab::gameFormat()
{
    QFETCH(QString, text);
    QFETCH(int, family);
    QCOMPARE(static_cast<int>(Utility::GetGameFormatFromString(text)), family);
}

void TestVocab::tableContextStartsEmpty()
{
    QVERIFY(Constants::Poker::TableId.isEmpty());
    QVERIFY(Constants::Poker::roomId.isEmpty());
    QVERIFY(Constants::Poker::TableNumber.isEmpty());
    QVERIFY(Constants::Poker::GameId.isEmpty());
    QVERIFY(Constants::Poker::GameNumber.isEmpty());
    QVERIFY(Constants::Poker::TournamentId.isEmpty());
}

void TestVocab::clearTableContext()
{
    // All six strings are filled first, so each check below shows what ClearTableContext did and
    // not a value that was empty anyway. TableId and roomId hold equal text, yet only TableId may
    // be emptied.
    Constants::Poker::TableId = QStringLiteral("room-1");
    Constants::Poker::roomId = QStringLiteral("room-1");
    Constants::Poker::TableNumber = QStringLiteral("7");
    Constants::Poker::GameId = QStringLiteral("hand-9");
    Constants::Poker::GameNumber = QStringLiteral("1234");
    Constants::Poker::TournamentId = QStringLiteral("t-5");

    Constants::Poker::ClearTableContext();

    QVERIFY(Constants::Poker::TableId.isEmpty());
    QVERIFY(Constants::Poker::TableNumber.isEmpty());
    QVERIFY(Constants::Poker::GameId.isEmpty());
    QVERIFY(Constants::Poker::GameNumber.isEmpty());
    // The tournament and the room outlive a change of table context; clearing them too would fail
    // here.
    QCOMPARE(Constants::Poker::TournamentId, QStringLiteral("t-5"));
    QCOMPARE(Constants::Poker::roomId, QStringLiteral("room-1"));

    // ClearTableContext keeps these two, so they are emptied by hand to leave no global state
    // behind. A failed check above returns early and skips this.
    Constants::Poker::roomId.clear();
    Constants::Poker::TournamentId.clear();
}

void TestVocab::namedConstants()
{
    // QCOMPARE compares floating-point values with a small relative tolerance, so these need not
    // match bit for bit.
    QCOMPARE(Constants::Poker::FoldCanvasAlpha, 0.4);
    QCOMPARE(Constants::Poker::PlayeractionDisplayTime, 1.5);
    QCOMPARE(Constants::Poker::RefreshTableInterval, 15.0);
    QCOMPARE(Constants::Poker::RefreshRegistredTableInterval, 2.0);
    QCOMPARE(Constants::MessageTitle::DefaultAffirmativeButtonTitle, QStringLiteral("Yes"));
    QCOMPARE(Constants::MessageTitle::DefaultNegativeButtonTitle, QStringLiteral("No"));
    QCOMPARE(Constants::MessageTitle::DefaultOkButtonTitle, QStringLiteral("OK"));
}

void TestVocab::defaultImageSets()
{
    const AssetOfGame assets;
    const Cards &cards = assets.PokerCards;
    QCOMPARE(cards.BackCard, QStringLiteral("card/back"));
    // The index into a suit list is the PokerCardRank number: 12 is ace, giving card/AS, and 8 is
    // ten, giving card/TD below.
    QCOMPARE(cards.spadesCardsList[12], QStringLiteral("card/AS"));
    QCOMPARE(cards.diamondsCardsList[8], QStringLiteral("card/TD"));
    QCOMPARE(cards.heartsCardsList[0], QStringLiteral("card/2H"));
    QCOMPARE(cards.clubsCardsList[11], QStringLiteral("card/KC"));
    // Compares addresses: ListOf must return a pointer to the member list itself, not to a copy.
    QCOMPARE(cards.ListOf(PokerCardSuit::C), &cards.clubsCardsList);
    // H is the last suit at 3, so 4 is the first value without a list, and the result is null.
    // Callers with an unchecked suit must test for that.
    QCOMPARE(cards.ListOf(static_cast<PokerCardSuit>(4)), nullptr);

    // 52 distinct faces, none equal to the back.
    QSet<QString> keys;
    // Iterating over pointers avoids copying the four lists.
    for (const Cards::Suit *suit : {&cards.spadesCardsList, &cards.diamondsCardsList, &cards.heartsCardsList,
                                    &cards.clubsCardsList}) {
        for (const QString &key : *suit)
            keys.insert(key);
    }
    // A set drops duplicates, so a key repeated among the 52 faces would leave at most 51.
    QCOMPARE(keys.size(), 52);
    QVERIFY(!keys.contains(cards.BackCard));

    const ProfileAvatarList &avatars = assets.profileAvatarList;
    // The cast gives both sides the type int, since QCOMPARE expects matching types.
    QCOMPARE(int(avatars.profileAvatarSprite.size()), ProfileAvatarList::DefaultAvatarCount);
    QCOMPARE(avatars.At(3), QStringLiteral("avatar/3"));
    // -1 and DefaultAvatarCount are the nearest indexes outside the valid range; both give an
    // empty string instead of reading past the list.
    QVERIFY(avatars.At(-1).isEmpty());
    QVERIFY(avatars.At(ProfileAvatarList::DefaultAvatarCount).isEmpty());

    QVERIFY(assets.SavedLoginData.Username.isEmpty());
    QVERIFY(assets.SavedGamePlayData.TableId.isEmpty());
}

// Runs the tests with a core application and no GUI. The moc file is included because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestVocab)
#include "tst_vocab.moc"
