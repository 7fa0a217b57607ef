// Decoding answers into records, the envelope's success rule, packet reading,
// the acknowledgement helper and the decimal text of amounts.
#include <QLocale>
#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <limits>

#include "FakeServer.h"
#include "net/Answer.h"
#include "net/ConnectionRecords.h"
#include "net/DecimalText.h"
#include "net/Packet.h"
#include "net/PokerEventResponse.h"
#include "net/RecordCodec.h"
#include "shell/vocab/Vocab.h"

namespace {

struct Seat {
    QString name = QStringLiteral("---");
    double chips = -1;
    std::int32_t seatIndex = -1;
    HOLDEM_RECORD(name, chips, seatIndex)
};

// Field names as the server writes them, snake case and capitals included.
struct Table {
    QString roomId = QStringLiteral("none");
    std::int32_t maxPlayers = 9;
    std::int64_t handNumber = 0;
    double smallBlind = 0.5;
    bool isPasswordProtected = false;
    QString fb_avatar;
    PlayerStatus status = PlayerStatus::None;
    std::vector<Seat> seats;
    std::vector<QString> cards;
    std::vector<std::int32_t> pots;
    Seat dealer;
    std::optional<QString> note;
    net::Json extra;
    HOLDEM_RECORD(roomId, maxPlayers, handNumber, smallBlind, isPasswordProtected, fb_avatar, status, seats, cards,
                  pots, dealer, note, extra)
};

using Typed = PokerEventResponse<Table>;
using Plain = PokerEventResponse<>;
using List = PokerEventListResponse<Seat>;

net::Json parsePacket(const QString &text)
{
    return net::Json::parse(text.toStdString());
}

QString encoded(const Table &t)
{
    return QString::fromStdString(net::EncodeRecord(t).dump());
}

// The initial table, encoded, with some fields replaced.
QString initialWith(const std::function<void(Table &)> &change)
{
    Table t;
    change(t);
    return encoded(t);
}

} // namespace

class RecordsTest : public QObject {
    Q_OBJECT

private slots:
    void fieldNamesFromTheDeclaration();
    void typedAnswer_data();
    void typedAnswer();
    void errorNamesThePath_data();
    void errorNamesThePath();
    void plainAnswer_data();
    void plainAnswer();
    void listAnswer_data();
    void listAnswer();
    void connectionRecords();
    void recordText_data();
    void recordText();
    void packetString_data();
    void packetString();
    void onAnswerCallsExactlyOne_data();
    void onAnswerCallsExactlyOne();
    void decimalText_data();
    void decimalText();
    void decimalTextIgnoresLocale();
};

void RecordsTest::fieldNamesFromTheDeclaration()
{
    constexpr auto names = net::fieldNames<Table>();
    static_assert(names.size() == 13);
    static_assert(names[0] == "roomId" && names[5] == "fb_avatar" && names[12] == "extra");
    constexpr auto envelope = net::fieldNames<Typed>();
    static_assert(envelope[0] == "status" && envelope[3] == "statusCode");
    QCOMPARE(net::fieldNames<Plain>().size(), std::size_t(3));
}

void RecordsTest::typedAnswer_data()
{
    using O = net::AnswerOutcome;
    QTest::addColumn<QString>("packet");
    QTest::addColumn<net::AnswerOutcome>("outcome");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("result"); // the decoded result, encoded; empty when undecodable

    const QString initial = encoded(Table{});
    QTest::newRow("two elements: the second counts")
        << R"([{"status":"failed","message":"first"},{"status":"success","message":"second"}])" << O::Success
        << "second" << initial;
    QTest::newRow("capital Success fails") << R"([{"status":"Success","message":"m"}])" << O::Failure << "m" << initial;
    QTest::newRow("failure without message") << R"([{"status":"failed"}])" << O::Failure << "" << initial;
    QTest::newRow("no status fails") << R"([{"message":"m"}])" << O::Failure << "m" << initial;
    QTest::newRow("status with space fails") << R"([{"status":"success "}])" << O::Failure << "" << initial;
    QTest::newRow("statusCode carried, not tested") << R"([{"status":"failed","statusCode":"200"}])" << O::Failure << ""
                                                    << initial;
    QTest::newRow("absent and null keep initial values")
        << R"([{"status":"success","result":{"roomId":null,"maxPlayers":null,"dealer":null,"seats":null,"handNumber":7}}])"
        << O::Success << "" << initialWith([](Table &t) { t.handNumber = 7; });
    QTest::newRow("unknown keys ignored") << R"([{"status":"success","result":{"zzz":[1,{}],"roomId":"R1"},"other":1}])"
                                          << O::Success << "" << initialWith([](Table &t) { t.roomId = "R1"; });
    QTest::newRow("names are case-sensitive") << R"([{"status":"success","result":{"RoomId":"R1","roomid":"R2"}}])"
                                              << O::Success << "" << initial;
    QTest::newRow("every field filled")
        << R"([{"status":"success","statusCode":"200","message":"ok","result":{"roomId":"R1","maxPlayers":6,"handNumber":9007199254740993,"smallBlind":1,"isPasswordProtected":true,"fb_avatar":"a.png","status":"Playing","seats":[{"name":"Ann","chips":12.5,"seatIndex":0},{"seatIndex":1}],"cards":["AS","KD"],"pots":[10,20],"dealer":{"name":"Bob"},"note":"n","extra":{"any":[1]}}}])"
        << O::Success << "ok"
        << initialWith([](Table &t) {
               t.roomId = "R1";
               t.maxPlayers = 6;
               t.handNumber = 9007199254740993LL;
               t.smallBlind = 1;
               t.isPasswordProtected = true;
               t.fb_avatar = "a.png";
               t.status = PlayerStatus::Playing;
               t.seats = {Seat{"Ann", 12.5, 0}, Seat{"---", -1, 1}};
               t.cards = {"AS", "KD"};
               t.pots = {10, 20};
               t.dealer.name = "Bob";
               t.note = "n";
               t.extra = net::Json::parse(R"({"any":[1]})");
           });
    QTest::newRow("nested record keeps its own initial values")
        << R"([{"status":"success","result":{"dealer":{"chips":3}}}])" << O::Success << ""
        << initialWith([](Table &t) { t.dealer.chips = 3; });
    QTest::newRow("null list element is a default element")
        << R"([{"status":"success","result":{"seats":[null,{"name":"C"}]}}])" << O::Success << ""
        << initialWith([](Table &t) { t.seats = {Seat{}, Seat{"C", -1, -1}}; });
    QTest::newRow("whole number written with a fraction fills an integer")
        << R"([{"status":"success","result":{"maxPlayers":6.0}}])" << O::Success << ""
        << initialWith([](Table &t) { t.maxPlayers = 6; });
    QTest::newRow("integer fills a floating field") << R"([{"status":"success","result":{"smallBlind":2}}])" << O::Success
                                                    << "" << initialWith([](Table &t) { t.smallBlind = 2; });
    QTest::newRow("enumeration text in lower case") << R"([{"status":"success","result":{"status":"fold"}}])" << O::Success
                                                    << "" << initialWith([](Table &t) { t.status = PlayerStatus::Fold; });
    QTest::newRow("enumeration text in capitals") << R"([{"status":"success","result":{"status":"ALLIN"}}])" << O::Success
                                                  << "" << initialWith([](Table &t) { t.status = PlayerStatus::Allin; });
    QTest::newRow("enumeration as a number") << R"([{"status":"success","result":{"status":3}}])" << O::Success << ""
                                             << initialWith([](Table &t) { t.status = PlayerStatus::Playing; });
    QTest::newRow("enumeration number as text") << R"([{"status":"success","result":{"status":"6"}}])" << O::Success << ""
                                                << initialWith([](Table &t) { t.status = PlayerStatus::Ideal; });
    QTest::newRow("last element as JSON text") << R"(["{\"status\":\"success\",\"result\":{\"roomId\":\"R5\"}}"])"
                                               << O::Success << "" << initialWith([](Table &t) { t.roomId = "R5"; });

    const QString none;
    QTest::newRow("string where a number is") << R"([{"status":"success","result":{"maxPlayers":"9"}}])" << O::Undecodable
                                              << "" << none;
    QTest::newRow("number where a string is") << R"([{"status":"success","result":{"roomId":5}}])" << O::Undecodable << ""
                                              << none;
    QTest::newRow("object where a list is") << R"([{"status":"success","result":{"seats":{}}}])" << O::Undecodable << ""
                                            << none;
    QTest::newRow("list where an object is") << R"([{"status":"success","result":{"dealer":[]}}])" << O::Undecodable << ""
                                             << none;
    QTest::newRow("fraction into an integer") << R"([{"status":"success","result":{"maxPlayers":6.5}}])" << O::Undecodable
                                              << "" << none;
    QTest::newRow("integer out of 32 bits") << R"([{"status":"success","result":{"maxPlayers":2147483648}}])"
                                            << O::Undecodable << "" << none;
    QTest::newRow("unsigned beyond 64 bits") << R"([{"status":"success","result":{"handNumber":18446744073709551615}}])"
                                             << O::Undecodable << "" << none;
    QTest::newRow("boolean where a number is") << R"([{"status":"success","result":{"maxPlayers":true}}])"
                                               << O::Undecodable << "" << none;
    QTest::newRow("number where a boolean is") << R"([{"status":"success","result":{"isPasswordProtected":1}}])"
                                               << O::Undecodable << "" << none;
    QTest::newRow("wrong type deep in a list") << R"([{"status":"success","result":{"seats":[{},{"chips":"x"}]}}])"
                                               << O::Undecodable << "" << none;
    QTest::newRow("wrong element type in a list of texts") << R"([{"status":"success","result":{"cards":["AS",7]}}])"
                                                           << O::Undecodable << "" << none;
    QTest::newRow("unknown enumeration text") << R"([{"status":"success","result":{"status":"sleeping"}}])"
                                              << O::Undecodable << "" << none;
    QTest::newRow("enumeration number naming no member") << R"([{"status":"success","result":{"status":42}}])"
                                                         << O::Undecodable << "" << none;
    QTest::newRow("enumeration number with a fraction") << R"([{"status":"success","result":{"status":3.5}}])"
                                                        << O::Undecodable << "" << none;
    QTest::newRow("wrong envelope field type") << R"([{"status":true}])" << O::Undecodable << "" << none;
    QTest::newRow("result a text in the typed form") << R"([{"status":"success","result":"R1"}])" << O::Undecodable << ""
                                                     << none;
    QTest::newRow("empty array") << "[]" << O::Undecodable << "" << none;
    QTest::newRow("not an array") << R"({"status":"success"})" << O::Undecodable << "" << none;
    QTest::newRow("last element a number") << R"([{"status":"success"},1])" << O::Undecodable << "" << none;
    QTest::newRow("last element null") << R"([null])" << O::Undecodable << "" << none;
    QTest::newRow("last element a list") << R"([[{"status":"success"}]])" << O::Undecodable << "" << none;
    QTest::newRow("last element invalid JSON text") << R"(["{\"status\":"])" << O::Undecodable << "" << none;
    QTest::newRow("last element plain text") << R"(["success"])" << O::Undecodable << "" << none;
    QTest::newRow("last element JSON text of a list") << R"(["[1,2]"])" << O::Undecodable << "" << none;
}

void RecordsTest::typedAnswer()
{
    QFETCH(QString, packet);
    QFETCH(net::AnswerOutcome, outcome);
    QFETCH(QString, message);
    QFETCH(QString, result);

    const net::Answer<Typed> answer = net::ReadAnswer<Typed>(parsePacket(packet));
    QCOMPARE(answer.outcome, outcome);
    if (outcome == net::AnswerOutcome::Undecodable) {
        QVERIFY(!answer.error.isEmpty());
        return;
    }
    QVERIFY(answer.error.isEmpty());
    QCOMPARE(answer.envelope.message, message);
    QCOMPARE(encoded(answer.envelope.result), result);
    QCOMPARE(answer.envelope.IsSuccess(), outcome == net::AnswerOutcome::Success);
}

void RecordsTest::errorNamesThePath_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("error");
    QTest::newRow("top field") << R"({"status":1})" << "status: expected string, got number";
    QTest::newRow("nested field") << R"({"result":{"dealer":{"seatIndex":"x"}}})"
                                  << "result.dealer.seatIndex: expected integer, got string";
    QTest::newRow("list element field") << R"({"result":{"seats":[{},{},{"chips":{}}]}})"
                                        << "result.seats[2].chips: expected number, got object";
    QTest::newRow("list element") << R"({"result":{"pots":[1,"2"]}})" << "result.pots[1]: expected integer, got string";
    QTest::newRow("not an object") << R"([])" << "expected object, got array";
}

void RecordsTest::errorNamesThePath()
{
    QFETCH(QString, json);
    QFETCH(QString, error);
    const net::Decoded<Typed> decoded = net::DecodeRecordText<Typed>(json);
    QVERIFY(!decoded);
    QCOMPARE(decoded.error(), error);
}

void RecordsTest::plainAnswer_data()
{
    QTest::addColumn<QString>("packet");
    QTest::addColumn<net::AnswerOutcome>("outcome");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("message");
    QTest::newRow("success with a text result") << R"([{"status":"success","result":"done","message":"Joined"}])"
                                                << net::AnswerOutcome::Success << "done" << "Joined";
    QTest::newRow("failure") << R"([{"status":"fail","message":"Room is full"}])" << net::AnswerOutcome::Failure << ""
                             << "Room is full";
    QTest::newRow("statusCode is not part of the plain form") << R"([{"status":"success","statusCode":200}])"
                                                              << net::AnswerOutcome::Success << "" << "";
    QTest::newRow("object result is a wrong type") << R"([{"status":"success","result":{}}])"
                                                   << net::AnswerOutcome::Undecodable << "" << "";
}

void RecordsTest::plainAnswer()
{
    QFETCH(QString, packet);
    QFETCH(net::AnswerOutcome, outcome);
    QFETCH(QString, result);
    QFETCH(QString, message);
    const net::Answer<Plain> answer = net::ReadAnswer<Plain>(parsePacket(packet));
    QCOMPARE(answer.outcome, outcome);
    QCOMPARE(answer.envelope.result, result);
    QCOMPARE(answer.envelope.message, message);
}

void RecordsTest::listAnswer_data()
{
    QTest::addColumn<QString>("packet");
    QTest::addColumn<bool>("decodes");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("list of records") << R"([{"status":"success","result":[{"name":"A"},{"name":"B","chips":2}]}])" << true
                                     << QStringList{"A", "B"};
    QTest::newRow("absent result is empty") << R"([{"status":"success"}])" << true << QStringList{};
    QTest::newRow("empty list") << R"([{"status":"success","result":[]}])" << true << QStringList{};
    QTest::newRow("object where the list is") << R"([{"status":"success","result":{"name":"A"}}])" << false
                                              << QStringList{};
    QTest::newRow("element of the wrong type") << R"([{"status":"success","result":[{"name":"A"},"B"]}])" << false
                                               << QStringList{};
}

void RecordsTest::listAnswer()
{
    QFETCH(QString, packet);
    QFETCH(bool, decodes);
    QFETCH(QStringList, names);
    const net::Answer<List> answer = net::ReadAnswer<List>(parsePacket(packet));
    QCOMPARE(answer.outcome != net::AnswerOutcome::Undecodable, decodes);
    QStringList got;
    for (const Seat &s : answer.envelope.result)
        got << s.name;
    QCOMPARE(got, names);
}

void RecordsTest::connectionRecords()
{
    const auto maintenance = net::DecodeRecord<MaintenaceResponse>(
        net::PacketObject(parsePacket(R"([{"message":"Back at 5","until":5}])")).value());
    QVERIFY(maintenance);
    QCOMPARE(maintenance->message, QStringLiteral("Back at 5"));

    const auto withMessage = net::DecodeRecord<ForceLogOutResponse>(parsePacket(R"({"message":"Logged in elsewhere","playerId":7})"));
    QVERIFY(withMessage);
    QCOMPARE(withMessage->message, std::optional<QString>(QStringLiteral("Logged in elsewhere")));
    const auto silent = net::DecodeRecord<ForceLogOutResponse>(parsePacket(R"({"playerId":"p-1"})"));
    QVERIFY(silent);
    QVERIFY(!silent->message.has_value());
}

void RecordsTest::recordText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("decodes");
    QTest::newRow("object") << R"({"name":"A"})" << true;
    QTest::newRow("surrounding white space") << "  {\"name\":\"A\"}\n" << true;
    QTest::newRow("empty text") << "" << false;
    QTest::newRow("truncated") << R"({"name":"A")" << false;
    QTest::newRow("trailing garbage") << R"({"name":"A"} x)" << false;
    QTest::newRow("single quotes") << R"({'name':'A'})" << false;
    QTest::newRow("a number") << "12" << false;
    QTest::newRow("very deep nesting") << QString(100000, u'[') << false;
}

void RecordsTest::recordText()
{
    QFETCH(QString, text);
    QFETCH(bool, decodes);
    const net::Decoded<Seat> seat = net::DecodeRecordText<Seat>(text);
    QCOMPARE(seat.ok(), decodes);
    if (decodes)
        QCOMPARE(seat->name, QStringLiteral("A"));
    else
        QVERIFY(!seat.error().isEmpty());
}

void RecordsTest::packetString_data()
{
    QTest::addColumn<QString>("packet");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("first");
    QTest::newRow("object elements") << R"([{"a":1},{"b":[2,"x"]}])" << R"({"b":[2,"x"]})" << R"({"a":1})";
    QTest::newRow("text elements are unquoted") << R"(["one","tw\"o"])" << R"(tw"o)" << "one";
    QTest::newRow("single element") << R"([{"k":"v"}])" << R"({"k":"v"})" << R"({"k":"v"})";
    QTest::newRow("number and boolean") << R"([true,12.5])" << "12.5" << "true";
    QTest::newRow("keys keep their order") << R"([{"z":1,"a":2}])" << R"({"z":1,"a":2})" << R"({"z":1,"a":2})";
    QTest::newRow("empty array") << "[]" << "" << "";
    QTest::newRow("not an array") << R"({"a":1})" << "" << "";
}

void RecordsTest::packetString()
{
    QFETCH(QString, packet);
    QFETCH(QString, last);
    QFETCH(QString, first);
    QCOMPARE(net::GetPacketString(parsePacket(packet)), last);
    QCOMPARE(net::GetFirstPacketString(parsePacket(packet)), first);
}

void RecordsTest::onAnswerCallsExactlyOne_data()
{
    QTest::addColumn<QString>("packet");
    QTest::addColumn<QString>("calls");
    QTest::newRow("success") << R"([{"status":"success","message":"hi","result":{"roomId":"R1"}}])" << "always,success:R1";
    QTest::newRow("failure shows the message") << R"([{"status":"failed","message":"No seat"}])" << "always,failure:No seat";
    QTest::newRow("failure without message") << R"([{"status":"failed"}])" << "always,failure:";
    QTest::newRow("undecodable") << R"([{"status":"success","result":{"roomId":1}}])" << "always,undecodable";
    QTest::newRow("empty packet") << "[]" << "always,undecodable";
}

void RecordsTest::onAnswerCallsExactlyOne()
{
    QFETCH(QString, packet);
    QFETCH(QString, calls);

    if (calls.contains(QStringLiteral("undecodable"))) {
        // Both forms below log why the answer was dropped.
        const QRegularExpression line(QStringLiteral("^answer could not be decoded: "));
        QTest::ignoreMessage(QtWarningMsg, line);
        QTest::ignoreMessage(QtWarningMsg, line);
    }
    QStringList log;
    const net::AnswerFallbacks fallbacks{
        [&] { log << "always"; },
        [&](const QString &message) { log << "failure:" + message; },
        [&] { log << "undecodable"; },
    };
    fakes::FakeServer server;
    auto link = server.connect({});
    link->socket("/").emitEvent("Probe", net::Json::object(),
                                net::OnAnswer<Typed>(fallbacks, [&](const Typed &answer) { log << "success:" + answer.result.roomId; }));
    QVERIFY(server.answerLast(parsePacket(packet)));
    QCOMPARE(log.join(','), calls);

    // The three-callback form behaves the same, without the `always` step.
    log.clear();
    const net::PacketHandler handler = net::OnAnswer<Typed>(
        [&](const Typed &answer) { log << "success:" + answer.result.roomId; },
        [&](const QString &message) { log << "failure:" + message; }, [&] { log << "undecodable"; });
    handler(parsePacket(packet));
    QCOMPARE(log.join(','), calls.mid(QStringLiteral("always,").size()));
}

void RecordsTest::decimalText_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 150.0 << "150";
    QTest::newRow("half") << 0.5 << "0.5";
    QTest::newRow("quarter, no separators") << 1234.25 << "1234.25";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("negative") << -12.5 << "-12.5";
    QTest::newRow("arithmetic noise") << 0.1 + 0.2 << "0.3";
    QTest::newRow("many digits") << 1234567.891 << "1234567.891";
    QTest::newRow("millions, no exponent") << 25000000.0 << "25000000";
    QTest::newRow("huge, no exponent") << 1e20 << "100000000000000000000";
    QTest::newRow("tiny, no exponent") << 1e-7 << "0.0000001";
    QTest::newRow("not a number") << std::nan("") << "0";
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "0";
}

void RecordsTest::decimalText()
{
    QFETCH(double, amount);
    QFETCH(QString, text);
    QCOMPARE(net::DecimalText(amount), text);
}

void RecordsTest::decimalTextIgnoresLocale()
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString text = net::DecimalText(1234.5);
    QLocale::setDefault(previous);
    QCOMPARE(text, QStringLiteral("1234.5"));
}

QTEST_GUILESS_MAIN(RecordsTest)
#include "tst_records.moc"
