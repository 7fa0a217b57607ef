// Codecs, back-off and addresses: pure functions, tested with tables.
#include <QTest>

#include <malloc.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include "sio/Backoff.h"
#include "sio/EngineCodec.h"
#include "sio/JsonAllocator.h"
#include "sio/HandshakeRefusal.h"
#include "sio/JsonParse.h"
#include "sio/PacketCodec.h"
#include "sio/Url.h"
#include "sio/Utf8.h"

using namespace sio;

namespace {
// Takes the length from the view, so bytes after an embedded NUL are kept. Comparing as QByteArray
// also makes a failed QCOMPARE print the content.
QByteArray bytes(std::string_view s)
{
    return QByteArray(s.data(), qsizetype(s.size()));
}
// The way back, again by length: binary frames in the tables may hold or begin with a NUL, where a
// plain C string would end.
std::string str(const QByteArray &b)
{
    return std::string(b.constData(), std::size_t(b.size()));
}
} // namespace

// Qt Test calls each private slot as a test, once per row added by the slot of the same name
// ending in _data, or once if there is none. QFETCH finds a column by its name, and its type must
// match the one given to addColumn. A new test therefore needs its declaration here and, if it has
// a table, that of its _data slot too.
class TestSioCodec : public QObject {
    Q_OBJECT

private slots:
    void engineText_data();
    void engineText();
    void engineBinary_data();
    void engineBinary();
    void engineEncode_data();
    void engineEncode();
    void handshake_data();
    void handshake();
    void decode_data();
    void decode();
    void decodeUnusable_data();
    void decodeUnusable();
    void encode_data();
    void encode();
    void roundTrip_data();
    void roundTrip();
    void encodeRefusesInvalidUtf8();
    void binaryAssembly_data();
    void binaryAssembly();
    void binaryEncode();
    void json_data();
    void json();
    void jsonLoneSurrogates_data();
    void jsonLoneSurrogates();
    void jsonBlocks_data();
    void jsonBlocks();
    void jsonBlockCacheBounded();
    void jsonAcrossThreads();
    void utf8_data();
    void utf8();
    void backoff_data();
    void backoff();
    void url_data();
    void url();
    void refusedHandshake_data();
    void refusedHandshake();
};

// The first character is the packet type, 0 to 6, and the rest is the data, handed on unread. A
// limit of 0 means no limit.
void TestSioCodec::engineText_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<char>("type");
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("open") << QByteArray("0{\"sid\":\"x\"}") << 0 << true << '0' << QByteArray("{\"sid\":\"x\"}");
    QTest::newRow("ping") << QByteArray("2") << 0 << true << '2' << QByteArray();
    QTest::newRow("pong with probe") << QByteArray("3probe") << 0 << true << '3' << QByteArray("probe");
    QTest::newRow("message") << QByteArray("42[\"a\"]") << 0 << true << '4' << QByteArray("2[\"a\"]");
    QTest::newRow("noop") << QByteArray("6") << 0 << true << '6' << QByteArray();
    QTest::newRow("unicode") << QByteArray("42[\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\"]") << 0 << true << '4'
                             << QByteArray("2[\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\"]");
    QTest::newRow("empty") << QByteArray() << 0 << false << '\0' << QByteArray();
    QTest::newRow("type 7") << QByteArray("7") << 0 << false << '\0' << QByteArray();
    QTest::newRow("type letter") << QByteArray("b4AAA") << 0 << false << '\0' << QByteArray();
    // The limit counts the type character too: "4abcd" is 5 bytes and passes a limit of 5,
    // "4abcde" is 6 and does not.
    QTest::newRow("at limit") << QByteArray("4abcd") << 5 << true << '4' << QByteArray("abcd");
    QTest::newRow("over limit") << QByteArray("4abcde") << 5 << false << '\0' << QByteArray();
    // For types other than message, the text is checked for valid UTF-8 at this level, since no
    // later decoder does it.
    QTest::newRow("invalid utf-8") << QByteArray("3\xff") << 0 << false << '\0' << QByteArray();
    QTest::newRow("truncated utf-8") << QByteArray("0{\"sid\":\"\xe2\x82") << 0 << false << '\0' << QByteArray();
    // The packet decoder checks message data (once, see decode()).
    QTest::newRow("message left to the packet decoder") << QByteArray("42[\"\xff\"]") << 0 << true << '4'
                                                        << QByteArray("2[\"\xff\"]");
}

void TestSioCodec::engineText()
{
    QFETCH(QByteArray, frame);
    QFETCH(int, limit);
    QFETCH(bool, ok);
    const auto r = decodeEngineText(std::string_view(frame.constData(), std::size_t(frame.size())), std::size_t(limit));
    QCOMPARE(r.ok(), ok);
    // Refused rows hold filler in the type and data columns, so those are fetched further down,
    // once the frame is known to be accepted.
    if (!ok) {
        QVERIFY(!r.error().empty());
        return;
    }
    QFETCH(char, type);
    QFETCH(QByteArray, data);
    QCOMPARE(char(r->type), type);
    QCOMPARE(bytes(r->data), data);
}

// With Eio4 a binary frame is the payload itself. With Eio3 a type byte of value 4 comes first and
// is taken off, so 04 01 02 gives 01 02, while 01 02 and an empty frame are refused for lack of
// that byte. The same 04 05 under Eio4 keeps both bytes.
void TestSioCodec::engineBinary_data()
{
    QTest::addColumn<sio::Protocol>("protocol");
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("payload");
    QTest::newRow("v4 raw") << Protocol::Eio4 << QByteArray("\x01\x02\x03", 3) << true << QByteArray("\x01\x02\x03", 3);
    QTest::newRow("v4 empty") << Protocol::Eio4 << QByteArray() << true << QByteArray();
    QTest::newRow("v4 starting with 4") << Protocol::Eio4 << QByteArray("\x04\x05", 2) << true << QByteArray("\x04\x05", 2);
    QTest::newRow("v3 typed") << Protocol::Eio3 << QByteArray("\x04\x01\x02", 3) << true << QByteArray("\x01\x02", 2);
    QTest::newRow("v3 untyped") << Protocol::Eio3 << QByteArray("\x01\x02", 2) << false << QByteArray();
    QTest::newRow("v3 empty") << Protocol::Eio3 << QByteArray() << false << QByteArray();
}

void TestSioCodec::engineBinary()
{
    QFETCH(sio::Protocol, protocol);
    QFETCH(QByteArray, frame);
    QFETCH(bool, ok);
    const auto r = decodeEngineBinary(std::string_view(frame.constData(), std::size_t(frame.size())), protocol, 0);
    QCOMPARE(r.ok(), ok);
    // Encoding the decoded payload must give the frame again, which for Eio3 shows that the type
    // byte is put back.
    if (ok) {
        QFETCH(QByteArray, payload);
        QCOMPARE(bytes(r.value()), payload);
        // and back
        QCOMPARE(bytes(encodeEngineBinary(r.value(), protocol)), frame);
    }
}

// The frame is the type character followed by the data, with nothing between: type 4 with data "0"
// gives "40", and empty data leaves a single character.
void TestSioCodec::engineEncode_data()
{
    QTest::addColumn<char>("type");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("frame");
    QTest::newRow("pong") << '3' << QByteArray() << QByteArray("3");
    QTest::newRow("ping") << '2' << QByteArray() << QByteArray("2");
    QTest::newRow("message") << '4' << QByteArray("0") << QByteArray("40");
    QTest::newRow("pong probe") << '3' << QByteArray("probe") << QByteArray("3probe");
}

void TestSioCodec::engineEncode()
{
    QFETCH(char, type);
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, frame);
    QCOMPARE(bytes(encodeEngineText(EngineType(type), str(data))), frame);
}

// An accepted handshake has a sid that is a non-empty string, and an interval and a timeout that
// are whole, non-negative numbers. A missing maxPayload is not an error and reads as 0. Numbers
// written as text and fractions such as 1.5 are refused rather than converted.
void TestSioCodec::handshake_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("sid");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("timeout");
    QTest::addColumn<int>("maxPayload");
    QTest::newRow("4.8 server")
        << QByteArray(R"({"sid":"lv_VI97HAXpY6yYWAAAC","upgrades":[],"pingInterval":25000,"pingTimeout":20000,"maxPayload":1000000})")
        << true << QByteArray("lv_VI97HAXpY6yYWAAAC") << 25000 << 20000 << 1000000;
    QTest::newRow("2.x server without maxPayload")
        << QByteArray(R"({"sid":"abc","upgrades":["websocket"],"pingInterval":300,"pingTimeout":200})") << true
        << QByteArray("abc") << 300 << 200 << 0;
    QTest::newRow("no sid") << QByteArray(R"({"pingInterval":1,"pingTimeout":1})") << false << QByteArray() << 0 << 0 << 0;
    QTest::newRow("empty sid") << QByteArray(R"({"sid":"","pingInterval":1,"pingTimeout":1})") << false << QByteArray() << 0
                               << 0 << 0;
    QTest::newRow("sid number") << QByteArray(R"({"sid":5,"pingInterval":1,"pingTimeout":1})") << false << QByteArray() << 0
                                << 0 << 0;
    QTest::newRow("no interval") << QByteArray(R"({"sid":"a","pingTimeout":1})") << false << QByteArray() << 0 << 0 << 0;
    QTest::newRow("interval text") << QByteArray(R"({"sid":"a","pingInterval":"1","pingTimeout":1})") << false
                                   << QByteArray() << 0 << 0 << 0;
    QTest::newRow("negative timeout") << QByteArray(R"({"sid":"a","pingInterval":1,"pingTimeout":-1})") << false
                                      << QByteArray() << 0 << 0 << 0;
    QTest::newRow("fractional") << QByteArray(R"({"sid":"a","pingInterval":1.5,"pingTimeout":1})") << false
                                << QByteArray() << 0 << 0 << 0;
    QTest::newRow("not an object") << QByteArray(R"(["sid"])") << false << QByteArray() << 0 << 0 << 0;
    QTest::newRow("invalid json") << QByteArray(R"({"sid":)") << false << QByteArray() << 0 << 0 << 0;
}

void TestSioCodec::handshake()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, ok);
    const auto r = decodeHandshake(str(data));
    QCOMPARE(r.ok(), ok);
    // There is no value to look at after a refusal, and the remaining columns hold filler.
    if (!ok)
        return;
    QFETCH(QByteArray, sid);
    QFETCH(int, interval);
    QFETCH(int, timeout);
    QFETCH(int, maxPayload);
    QCOMPARE(bytes(r->sid), sid);
    QCOMPARE(r->pingInterval, interval);
    QCOMPARE(r->pingTimeout, timeout);
    QCOMPARE(r->maxPayload, maxPayload);
}

// The text is read from left to right: the type digit, for types 5 and 6 an attachment count and a
// dash, a namespace from "/" to a comma, the digits of an ack id, then JSON. So "61-/admin,7[...]"
// is type 6 with 1 attachment, namespace /admin and id 7. Without a namespace the result is "/".
void TestSioCodec::decode_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("nsp");
    QTest::addColumn<qlonglong>("id"); // -1: none
    QTest::addColumn<QByteArray>("data"); // dump, empty: none
    QTest::addColumn<int>("attachments");

    QTest::newRow("connect root") << QByteArray("0") << true << 0 << QByteArray("/") << -1LL << QByteArray() << 0;
    QTest::newRow("connect reply v5") << QByteArray(R"(0{"sid":"abc"})") << true << 0 << QByteArray("/") << -1LL
                                      << QByteArray(R"({"sid":"abc"})") << 0;
    QTest::newRow("connect nsp v5") << QByteArray(R"(0/admin,{"sid":"x"})") << true << 0 << QByteArray("/admin") << -1LL
                                    << QByteArray(R"({"sid":"x"})") << 0;
    // The comma closes the namespace even when nothing follows it; the same text without it is
    // among the refused rows below.
    QTest::newRow("connect nsp v4") << QByteArray("0/admin,") << true << 0 << QByteArray("/admin") << -1LL << QByteArray()
                                    << 0;
    QTest::newRow("disconnect") << QByteArray("1/admin,") << true << 1 << QByteArray("/admin") << -1LL << QByteArray() << 0;
    QTest::newRow("event") << QByteArray(R"(2["chat","hi"])") << true << 2 << QByteArray("/") << -1LL
                           << QByteArray(R"(["chat","hi"])") << 0;
    // The digit right after the type is the id: "25[" is type 2 with id 5, not type 25.
    QTest::newRow("event with id") << QByteArray("25[\"echo\",\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\",1]") << true << 2
                                   << QByteArray("/") << 5LL
                                   << QByteArray("[\"echo\",\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\",1]") << 0;
    QTest::newRow("event nsp id") << QByteArray(R"(2/admin,7["bin"])") << true << 2 << QByteArray("/admin") << 7LL
                                  << QByteArray(R"(["bin"])") << 0;
    // An event may be named by a number as well as by a string; null and objects are turned down
    // in decodeUnusable_data().
    QTest::newRow("event numeric name") << QByteArray("2[42]") << true << 2 << QByteArray("/") << -1LL << QByteArray("[42]")
                                        << 0;
    QTest::newRow("keys keep their order") << QByteArray(R"(2["e",{"z":1,"a":2}])") << true << 2 << QByteArray("/")
                                           << -1LL << QByteArray(R"(["e",{"z":1,"a":2}])") << 0;
    QTest::newRow("ack") << QByteArray("35[\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\",1]") << true << 3 << QByteArray("/")
                         << 5LL << QByteArray("[\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\",1]") << 0;
    // Id 0 is a real id, which is why the table marks a missing one with -1. The data is an array
    // holding null, which is not the same as no data.
    QTest::newRow("ack null") << QByteArray("30[null]") << true << 3 << QByteArray("/") << 0LL << QByteArray("[null]") << 0;
    QTest::newRow("ack empty") << QByteArray("3/echo,12[]") << true << 3 << QByteArray("/echo") << 12LL << QByteArray("[]")
                               << 0;
    QTest::newRow("connect error object") << QByteArray(R"(4/nope,{"message":"Invalid namespace"})") << true << 4
                                          << QByteArray("/nope") << -1LL << QByteArray(R"({"message":"Invalid namespace"})")
                                          << 0;
    // Type 4 takes its data as an object or as a bare string.
    QTest::newRow("error string") << QByteArray(R"(4/nope,"Invalid namespace")") << true << 4 << QByteArray("/nope") << -1LL
                                  << QByteArray(R"("Invalid namespace")") << 0;
    // The decoder leaves the placeholder objects as they are and reports the count; putting the
    // bytes in their place is the work of BinaryAssembler.
    QTest::newRow("binary event") << QByteArray(R"(51-["bin",{"_placeholder":true,"num":0}])") << true << 5
                                  << QByteArray("/") << -1LL << QByteArray(R"(["bin",{"_placeholder":true,"num":0}])")
                                  << 1;
    QTest::newRow("binary ack nsp") << QByteArray(R"(61-/admin,7[{"_placeholder":true,"num":0}])") << true << 6
                                    << QByteArray("/admin") << 7LL << QByteArray(R"([{"_placeholder":true,"num":0}])")
                                    << 1;
    // This is 2 to the 53rd less 1, the last value up to which a double holds each whole number
    // exactly. One more is refused below.
    QTest::newRow("largest ack id") << QByteArray("39007199254740991[]") << true << 3 << QByteArray("/")
                                    << 9007199254740991LL << QByteArray("[]") << 0;

    // Adds a row whose packet must be refused outright. The columns after ok are filler, since
    // decode() returns before it fetches them. A text belongs here when its header cannot be
    // trusted to say what the packet is; bad JSON behind a good header belongs in
    // decodeUnusable_data().
    auto bad = [](const char *name, const QByteArray &text) {
        QTest::newRow(name) << text << false << 0 << QByteArray() << -1LL << QByteArray() << 0;
    };
    bad("empty", "");
    bad("type 7", "7[\"a\"]");
    bad("type letter", "x");
    // Without the comma nothing tells where the namespace ends and the data begins, so the whole
    // packet is refused.
    bad("unterminated namespace", "2/admin[\"a\"]");
    bad("unterminated namespace at end", "0/admin");
    bad("ack id too large", "39007199254740992[]");
    // An id with more digits than 64 bits can hold must be refused, not wrapped round to some
    // smaller id.
    bad("ack id overflow", "3999999999999999999999999[]");
    bad("binary no count", "5[\"a\"]");
    bad("binary no dash", "51[\"a\"]");
    // A binary packet has to announce at least one attachment, and a count of 1000 is already too
    // many.
    bad("binary zero", "50-[\"a\"]");
    bad("binary too many", "51000-[\"a\"]");
    bad("invalid utf-8 in namespace", "2/\xff,[\"a\"]");
    // Invalid UTF-8 refuses the whole packet even when it stands in the data, unlike JSON that
    // merely fails to parse. C0 AF is an overlong spelling of "/", and ED A0 80 in the next row
    // spells the surrogate U+D800.
    bad("invalid utf-8 in string", "2[\"\xc0\xaf\"]");
    bad("surrogate in utf-8", "2[\"\xed\xa0\x80\"]");
    // Both the count and the JSON are bad here. The header fault decides, so the result is a
    // refusal and not an unusable packet.
    bad("bad attachment count before bad data", "5x-[");
}

void TestSioCodec::decodeUnusable_data()
{
    // The header is intact, the data is not: the packet comes back with what
    // its header says and no data, so only this packet is lost.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("nsp");
    QTest::addColumn<qlonglong>("id"); // -1: none
    QTest::addColumn<int>("attachments");
    // The first rows break the JSON or the shape an event needs: a non-empty array whose first
    // element is a string or a number.
    QTest::newRow("invalid json") << QByteArray("2[\"a\"") << 2 << QByteArray("/") << -1LL << 0;
    QTest::newRow("trailing garbage") << QByteArray("2[\"a\"]x") << 2 << QByteArray("/") << -1LL << 0;
    QTest::newRow("event not array") << QByteArray("2{\"a\":1}") << 2 << QByteArray("/") << -1LL << 0;
    QTest::newRow("event empty array") << QByteArray("2[]") << 2 << QByteArray("/") << -1LL << 0;
    QTest::newRow("event name object") << QByteArray("2[{}]") << 2 << QByteArray("/") << -1LL << 0;
    QTest::newRow("event name null") << QByteArray("2/chat,4[null]") << 2 << QByteArray("/chat") << 4LL << 0;
    // An ack needs an array as its data. The id is still reported, so the packet can be matched to
    // its request.
    QTest::newRow("ack not array") << QByteArray("30{}") << 3 << QByteArray("/") << 0LL << 0;
    QTest::newRow("ack without data") << QByteArray("3/echo,7") << 3 << QByteArray("/echo") << 7LL << 0;
    // Connect data, if there is any, must be an object; an array or a string makes the packet
    // unusable.
    QTest::newRow("connect array") << QByteArray("0[1]") << 0 << QByteArray("/") << -1LL << 0;
    QTest::newRow("connect string") << QByteArray("0\"x\"") << 0 << QByteArray("/") << -1LL << 0;
    // A disconnect carries no data, so even an empty object is too much.
    QTest::newRow("disconnect with data") << QByteArray("1{}") << 1 << QByteArray("/") << -1LL << 0;
    QTest::newRow("connect error number") << QByteArray("4/nope,5") << 4 << QByteArray("/nope") << 5LL << 0; // read as an id
    QTest::newRow("connect error none") << QByteArray("4/nope,") << 4 << QByteArray("/nope") << -1LL << 0;
    // The 128 brackets stand inside the event's own array, which makes 129 levels where 128 are
    // allowed.
    QTest::newRow("nested one level too deep")
        << QByteArray("2[\"a\"," + QByteArray(128, '[') + QByteArray(128, ']') + "]") << 2 << QByteArray("/") << -1LL << 0;
    QTest::newRow("deep nesting") << QByteArray("2[\"a\"," + QByteArray(200, '[') + QByteArray(200, ']') + "]") << 2
                                  << QByteArray("/") << -1LL << 0;
    // The count 2 is reported although the JSON is cut, so that the two binary frames that follow
    // can be taken off the stream.
    QTest::newRow("binary event invalid json") << QByteArray("52-/t,[\"bin\",{") << 5 << QByteArray("/t") << -1LL << 2;
    // Reads as type 6, one attachment and id 9, followed by 130 levels of array, which is over the
    // limit of 128.
    QTest::newRow("binary ack too deep") << QByteArray("61-9" + QByteArray(130, '[') + QByteArray(130, ']')) << 6
                                         << QByteArray("/") << 9LL << 1;
}

// Tells the two kinds of failure apart: the result is ok, since the header was read, but the
// packet is not usable. It carries an error text and no data, and its header fields must still be
// right.
void TestSioCodec::decodeUnusable()
{
    QFETCH(QByteArray, text);
    QFETCH(int, type);
    QFETCH(QByteArray, nsp);
    QFETCH(qlonglong, id);
    QFETCH(int, attachments);
    const auto r = decodePacket(str(text));
    // The error is asked for only when there is one; a successful result has none to give.
    QVERIFY2(r.ok(), r.ok() ? "" : r.error().c_str());
    QVERIFY(!r->usable());
    QVERIFY(!r->payloadError.empty());
    QVERIFY(!r->hasData);
    QCOMPARE(int(r->type), type);
    QCOMPARE(bytes(r->nsp), nsp);
    // First whether there is an id at all, then its value: reading an absent optional would be
    // undefined.
    QCOMPARE(r->id.has_value(), id >= 0);
    if (id >= 0)
        QCOMPARE(qlonglong(*r->id), id);
    QCOMPARE(int(r->attachments), attachments);
}

void TestSioCodec::decode()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, ok);
    // A refused row must come with an error text. An accepted one must be usable as well, since a
    // packet with broken data also counts as ok here.
    const auto r = decodePacket(str(text));
    QCOMPARE(r.ok(), ok);
    if (!ok) {
        QVERIFY(!r.error().empty());
        return;
    }
    QFETCH(int, type);
    QFETCH(QByteArray, nsp);
    QFETCH(qlonglong, id);
    QFETCH(QByteArray, data);
    QFETCH(int, attachments);
    QVERIFY(r->usable());
    QCOMPARE(int(r->type), type);
    QCOMPARE(bytes(r->nsp), nsp);
    QCOMPARE(r->id.has_value(), id >= 0);
    if (id >= 0)
        QCOMPARE(qlonglong(*r->id), id);
    // hasData tells "no data" from data that happens to be null. The text is compared with dump(),
    // so the table has to write JSON in its compact form, without spaces and with keys in their
    // original order.
    QCOMPARE(r->hasData, !data.isEmpty());
    if (r->hasData)
        QCOMPARE(bytes(r->data.dump()), data);
    QCOMPARE(int(r->attachments), attachments);
}

// The reverse of decode_data() for packets without binary values. The root namespace is left out
// of the text; another one is written with its comma even if nothing follows. Type 2 with /admin,
// id 7 and ["bin"] gives 2/admin,7["bin"].
void TestSioCodec::encode_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("nsp");
    QTest::addColumn<qlonglong>("id");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("connect root") << 0 << QByteArray("/") << -1LL << QByteArray() << QByteArray("0");
    QTest::newRow("connect nsp") << 0 << QByteArray("/admin") << -1LL << QByteArray() << QByteArray("0/admin,");
    QTest::newRow("disconnect nsp") << 1 << QByteArray("/admin") << -1LL << QByteArray() << QByteArray("1/admin,");
    QTest::newRow("event") << 2 << QByteArray("/") << -1LL << QByteArray(R"(["chat","hi"])")
                           << QByteArray(R"(2["chat","hi"])");
    QTest::newRow("event ack unicode") << 2 << QByteArray("/") << 5LL
                                       << QByteArray("[\"echo\",\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\",1]")
                                       << QByteArray("25[\"echo\",\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\",1]");
    QTest::newRow("event nsp ack") << 2 << QByteArray("/admin") << 7LL << QByteArray(R"(["bin"])")
                                   << QByteArray(R"(2/admin,7["bin"])");
    QTest::newRow("key order kept") << 2 << QByteArray("/") << -1LL << QByteArray(R"(["e",{"zeta":1,"alpha":2}])")
                                    << QByteArray(R"(2["e",{"zeta":1,"alpha":2}])");
    QTest::newRow("ack") << 3 << QByteArray("/echo") << 0LL << QByteArray("[null]") << QByteArray("3/echo,0[null]");
}

void TestSioCodec::encode()
{
    QFETCH(int, type);
    QFETCH(QByteArray, nsp);
    QFETCH(qlonglong, id);
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, text);
    // Sets a field only where the row has something for it: -1 leaves the id unset, and empty data
    // leaves hasData as it was, so the encoder writes nothing after the header.
    Packet p;
    p.type = PacketType(type);
    p.nsp = str(nsp);
    if (id >= 0)
        p.id = std::uint64_t(id);
    if (!data.isEmpty()) {
        p.hasData = true;
        // Json::parse throws on bad input, so the data in each row must be valid JSON.
        p.data = Json::parse(str(data));
    }
    const auto r = encodePacket(p);
    QVERIFY(r.ok());
    QCOMPARE(bytes(r->text), text);
    // Data without binary values must not produce attachments, and the type digit stays as it was
    // given.
    QVERIFY(r->attachments.empty());
}

// Rows must already be in the form the encoder writes: compact JSON, no root namespace. The object
// with "b" before "a" would come back changed if keys were sorted on the way.
void TestSioCodec::roundTrip_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("event") << QByteArray(R"(2/chat,17["say",{"b":[1,2.5,true,null],"a":"x"}])");
    QTest::newRow("ack") << QByteArray("3/echo,3[\"\xc3\xa9\"]");
    QTest::newRow("connect v5") << QByteArray(R"(0/x,{"token":"t"})");
    QTest::newRow("error") << QByteArray(R"(4"nope")");
}

void TestSioCodec::roundTrip()
{
    // Compares text with text, so a mistake made in the same way by decoder and encoder can slip
    // through here; the separate decode and encode tables guard against that.
    QFETCH(QByteArray, text);
    auto decoded = decodePacket(str(text));
    QVERIFY(decoded.ok());
    const auto encoded = encodePacket(decoded.value());
    QVERIFY(encoded.ok());
    QCOMPARE(bytes(encoded->text), text);
}

// The bytes FF and FE do not occur in UTF-8, so this string cannot be sent as text. The failure
// has to come back as a result with an error; an exception leaving encodePacket() would end the
// test.
void TestSioCodec::encodeRefusesInvalidUtf8()
{
    Packet p;
    p.hasData = true;
    p.data = Json::array({"e", std::string("\xff\xfe")});
    const auto r = encodePacket(p);
    QVERIFY(!r.ok());
    QVERIFY(!r.error().empty());
}

// A packet that announces attachments is held until that many binary frames have come. In each row
// completeAfter equals the number of frames. Whether the finished packet is usable is a separate
// question, answered by the usable column.
void TestSioCodec::binaryAssembly_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QList<QByteArray>>("frames");
    QTest::addColumn<bool>("usable");
    QTest::addColumn<int>("completeAfter"); // frames needed
    // The length is given because the attachment starts with a NUL byte, which would otherwise
    // make it empty.
    QTest::newRow("one attachment") << QByteArray(R"(51-["bin",{"_placeholder":true,"num":0}])")
                                    << QList<QByteArray>{QByteArray("\x00\x01", 2)} << true << 1;
    // The placeholders name their attachments in reverse: the first element asks for number 1. The
    // result must therefore begin with "b", the second frame, which shows that num is followed and
    // not the order of appearance.
    QTest::newRow("two, in order") << QByteArray(
        R"(62-/admin,3[{"_placeholder":true,"num":1},{"_placeholder":true,"num":0}])")
                                   << QList<QByteArray>{QByteArray("a"), QByteArray("b")} << true << 2;
    // Number 3 does not exist when one attachment is announced. The packet still completes after
    // its frame, but comes out unusable.
    QTest::newRow("placeholder out of range") << QByteArray(R"(51-["bin",{"_placeholder":true,"num":3}])")
                                              << QList<QByteArray>{QByteArray("a")} << false << 1;
    // Unusable data still takes its attachments, so the next packet is read
    // in step.
    QTest::newRow("invalid json takes its two") << QByteArray(R"(52-["bin",{"_placeholder":)")
                                                << QList<QByteArray>{QByteArray("a"), QByteArray("b")} << false << 2;
    QTest::newRow("wrong shape takes its one") << QByteArray(R"(61-3{"_placeholder":true,"num":0})")
                                               << QList<QByteArray>{QByteArray("a")} << false << 1;
}

void TestSioCodec::binaryAssembly()
{
    QFETCH(QByteArray, text);
    QFETCH(QList<QByteArray>, frames);
    QFETCH(bool, usable);
    QFETCH(int, completeAfter);
    auto decoded = decodePacket(str(text));
    QVERIFY(decoded.ok());
    // One assembler serves the whole test, so each later step also checks that the one before left
    // it in a good state.
    BinaryAssembler assembler;
    auto status = assembler.onPacket(decoded.value());
    QVERIFY(status.ok());
    QCOMPARE(status.value(), BinaryAssembler::Status::Waiting);
    // busy() stays true from the announcement until the last frame is in.
    QVERIFY(assembler.busy());
    // A text packet in the middle is a protocol error.
    QVERIFY(!assembler.onPacket(decodePacket("2[\"x\"]").value()).ok());
    // The refused text packet above must not disturb the wait: the frames are still counted from
    // the first one. The status after the last frame is checked behind the loop.
    for (int i = 0; i < frames.size(); ++i) {
        status = assembler.onBinary(str(frames[i]));
        if (i + 1 < completeAfter) {
            QVERIFY(status.ok());
            QCOMPARE(status.value(), BinaryAssembler::Status::Waiting);
        }
    }
    QVERIFY(status.ok());
    QCOMPARE(status.value(), BinaryAssembler::Status::Complete);
    QVERIFY(!assembler.busy());
    // takePacket() comes after Complete has been reported, and hands over the packet with its
    // attachments in place.
    const Packet p = assembler.takePacket();
    QCOMPARE(p.usable(), usable);
    // The next packet is a fresh start.
    QCOMPARE(assembler.onPacket(decodePacket("2[\"x\"]").value()).value(), BinaryAssembler::Status::Complete);
    // A packet without attachments completes at once. Taking it here also leaves the assembler
    // empty for the unannounced frame at the end.
    QVERIFY(assembler.takePacket().usable());
    // An unusable packet has no data to search for attachments, so the test ends here for those
    // rows.
    if (!usable) {
        QVERIFY(!p.hasData);
        return;
    }
    // Every placeholder became the bytes of its attachment.
    std::vector<std::string> found;
    // Looks at the outermost elements alone, which is enough because the usable rows have their
    // placeholders there. Strings such as "bin" are passed over.
    for (const auto &v : p.data) {
        if (v.is_binary())
            found.emplace_back(v.get_binary().begin(), v.get_binary().end());
    }
    QCOMPARE(int(found.size()), frames.size());
    // The row with two frames is the reversed one, so the first value found is the second frame
    // and the other way round.
    if (frames.size() == 2) {
        QCOMPARE(bytes(found[0]), frames[1]);
        QCOMPARE(bytes(found[1]), frames[0]);
    } else {
        QCOMPARE(bytes(found[0]), frames[0]);
    }
    // A binary frame nobody announced.
    QVERIFY(!assembler.onBinary("x").ok());
}

// The type is left at its default and the text begins with 5, so binary values turn a plain event
// into a binary one. The 2 after it is the number of attachments, followed by the namespace and id
// 7.
void TestSioCodec::binaryEncode()
{
    Packet p;
    p.nsp = "/admin";
    p.id = 7;
    p.hasData = true;
    // The inner list of a string and a value becomes an object with one key. That puts the second
    // binary value a level deeper, so the encoder has to search nested containers too.
    p.data = Json::array({"upload", Json::binary({1, 2, 3}), {{"inner", Json::binary({9})}}});
    const auto r = encodePacket(p);
    QVERIFY(r.ok());
    QCOMPARE(bytes(r->text),
             QByteArray(R"(52-/admin,7["upload",{"_placeholder":true,"num":0},{"inner":{"_placeholder":true,"num":1}}])"));
    QCOMPARE(int(r->attachments.size()), 2);
    // Attachments are in the order the values were met: bytes 1, 2, 3 are number 0, and the nested
    // byte 9 is number 1. They must be sent in this order, since the numbers in the text refer to
    // it.
    QCOMPARE(bytes(r->attachments[0]), QByteArray("\x01\x02\x03", 3));
    QCOMPARE(bytes(r->attachments[1]), QByteArray("\x09", 1));

    // Decoding our own output gives the original data back.
    BinaryAssembler assembler;
    QVERIFY(assembler.onPacket(decodePacket(r->text).value()).ok());
    QVERIFY(assembler.onBinary(r->attachments[0]).ok());
    // Two attachments were announced, so the second frame completes the packet.
    const auto done = assembler.onBinary(r->attachments[1]);
    QVERIFY(done.ok());
    QCOMPARE(done.value(), BinaryAssembler::Status::Complete);
    // Compares whole values, including that the binary ones are binary again and not placeholder
    // objects.
    QVERIFY(assembler.takePacket().data == p.data);
}

void TestSioCodec::json_data()
{
    // Every row is checked against nlohmann's own parser: same acceptance,
    // same value (type, number kind, key order).
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("ok");
    // Two number rows need care. 18446744073709551615 is the largest unsigned 64-bit value and one
    // more becomes a floating-point number, as does one below the smallest signed value. 1e-400 is
    // too small for a double and is accepted as 0, while 1e400 is too large and is refused.
    const QList<QPair<const char *, bool>> rows = {
        {R"({"z":1,"a":[true,false,null],"m":{"k":"v"}})", true},
        {R"(  [ 1 , -2 , 3.5 , -0 , 0.25e2 , 1E-3 , 2e+2 ]  )", true},
        {"[18446744073709551615,18446744073709551616,-9223372036854775808,-9223372036854775809]", true},
        {"[1e-400,5e-324]", true},
        {"[1e400]", false},
        {R"(["\"\\\/\b\f\n\r\t","\u00e9\u20ac\ud83d\ude00","\u0000"])", true},
        {"[\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\"]", true},
        {R"({"a":1,"b":2,"a":3})", true},
        {R"({})", true},
        {R"([])", true},
        {R"("plain")", true},
        {R"(["\x"])", false},
        {R"(["\u12g4"])", false},
        {R"(["\ud83d\u12g4"])", false},
        {R"(["\ud83d\u"])", false},
        {"[\"tab\tinside\"]", false},
        {"[01]", false},
        {"[1.]", false},
        {"[.5]", false},
        {"[1e]", false},
        {"[-]", false},
        {"[+1]", false},
        {"[1,]", false},
        {"[,1]", false},
        {R"({"a" 1})", false},
        {R"({"a":1,})", false},
        {R"({1:2})", false},
        {"[tru]", false},
        {"[nul]", false},
        {"[1] [2]", false},
        {"", false},
        {"[", false},
        {R"(["open)", false},
        {"NaN", false},
    };
    // The text serves as the row's name too, so a failure shows the input itself.
    for (const auto &[text, ok] : rows)
        QTest::newRow(text) << QByteArray(text) << ok;
    // Exactly at the depth limit. json() adds one more level to this row and expects a refusal.
    QTest::newRow("depth 128") << QByteArray(128, '[') + QByteArray(128, ']') << true;

    // Repeated keys: the first place, the last value, whatever the spelling.
    const QList<QPair<const char *, const char *>> repeats = {
        {"repeat spelt with an escape", R"({"a":1,"\u0061":2})"},
        {"repeat of an escaped key", R"({"a\nb":1,"x":0,"a\nb":[2]})"},
        {"repeat replaces a container", R"({"a":{"x":[1,{"y":2}]},"b":1,"a":[3],"a":"s"})"},
        {"repeat inside a repeat", R"({"o":{"k":1,"k":2},"o":{"k":3,"j":4,"k":5}})"},
        {"empty key repeated", R"({"":1,"a":2,"":3})"},
    };
    // Results worked out: a container replaced twice gives {"a":"s","b":1}, and the repeat inside
    // a repeat gives {"o":{"k":5,"j":4}}, because the second "o" replaces the first instead of
    // merging with it.
    for (const auto &[name, text] : repeats)
        QTest::newRow(name) << QByteArray(text) << true;
    // Enough keys that every one of the 64 markers of keys seen is taken.
    QByteArray many = "{";
    // Each member ends in a comma, so the repeated keys can be appended directly. Key k7 keeps its
    // eighth place but becomes "again", k149 becomes "last" and k0 an empty object.
    for (int i = 0; i < 150; ++i)
        many += "\"k" + QByteArray::number(i) + "\":" + QByteArray::number(i) + ",";
    QTest::newRow("150 keys, then repeats") << many + R"("k7":"again","k149":"last","k0":{}})" << true;

    // Cut anywhere, a document with values built at several depths is
    // refused (and what was built of it is released).
    const QByteArray nested = R"({"players":[{"seat":1,"name":"a name longer than sixteen","cards":["Ah","Kd"]},)"
                              R"({"seat":2,"n\u00e4me":"x","cards":[[1,2.5,{"deep":[true,null,"s"]}]]}],"pot":10})";
    for (qsizetype cut = 1; cut < nested.size(); ++cut)
        QTest::newRow(qPrintable(QStringLiteral("cut at %1").arg(cut))) << nested.left(cut) << false;
    QTest::newRow("not cut") << nested << true;

    // Whole numbers around the length read without a library call.
    for (const char *n : {"999999999999999999", "-999999999999999999", "1000000000000000000", "-1000000000000000000",
                          "9223372036854775807", "9223372036854775808", "12345678901234567890",
                          "-9223372036854775807", "000", "-01", "-", "1-"}) {
        // Eighteen nines have 18 digits and the next power of ten has 19. 9223372036854775807 is
        // the largest signed 64-bit value; the one after it, and the 20-digit number, still fit
        // unsigned.
        const QByteArray number(n);
        // Good enough for this list and not a general rule: a plain -0 is valid JSON, but the test
        // for a leading "-0" would call it invalid. Work the rule out again before adding numbers.
        const bool valid = !number.startsWith("00") && !number.startsWith("-0") && number != "-" && number != "1-";
        QTest::newRow(("number " + number).constData()) << "[" + number + "]" << valid;
    }

    // Characters of strings are read eight at a time: what ends the plain run
    // (the closing quote, an escape, a control character) at every place in
    // and around one block of eight, and bytes that must not end it.
    const QList<QPair<const char *, QByteArray>> stops = {
        {"quote", "\""}, {"escape", "\\n"}, {"escaped quote", "\\\"z"}, {"control", "\x01"},
        {"unit separator", "\x1f"}, {"delete", "\x7f"}, {"two-byte letter", "\xc3\xa9"},
        {"byte 0xa2", "\xe2\x82\xa2"}, {"byte 0xdc", "\xdc\x80"},
    };
    // Runs of 0 to 17 letters put the stop at each place of a first and a second block of eight
    // and at the start of a third. Bytes A2 and DC are the quote (22) and the backslash (5C) with
    // the top bit set, so a block test that loses that bit would stop at them wrongly. The delete
    // character 7F is allowed as it is.
    for (int before = 0; before <= 17; ++before) {
        for (const auto &[name, stop] : stops) {
            const QByteArray run(before, 'x');
            // Characters below 20 hex may not stand unescaped in a JSON string; these two are the
            // ones in the list, and their rows must be refused.
            const bool control = stop == "\x01" || stop == "\x1f";
            // The string ends at the quote: what follows it becomes the next
            // element or member.
            QByteArray inArray = stop, inKey = stop;
            // With two letters before the quote, the array becomes ["xx","yz","xx"] and the object
            // {"xx":0,"":1,"xx":2}. The object then also has a repeated key, and with no letters
            // before it all three keys are empty.
            if (QByteArray(name) == "quote") {
                inArray = "\",\"";
                inKey = "\":0,\"";
            }
            // The run is written a second time, without the stop, so the parser must also be in
            // step for the string that follows.
            QTest::newRow(qPrintable(QStringLiteral("%1 after %2").arg(name).arg(before)))
                << "[\"" + run + inArray + "yz\",\"" + run + "\"]" << !control;
            QTest::newRow(qPrintable(QStringLiteral("%1 after %2, in a key").arg(name).arg(before)))
                << "{\"" + run + inKey + "\":1,\"" + run + "\":2}" << !control;
        }
    }
}

void TestSioCodec::json()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, ok);
    // The second argument is the number of nested levels allowed.
    const auto ours = parseJson(str(text), 128);
    // The last argument turns exceptions off: for bad input the reference parser returns a
    // discarded value, which is checked below.
    const auto reference = Json::parse(text.constData(), text.constData() + text.size(), nullptr, false);
    QCOMPARE(ours.has_value(), ok);
    // Checks the table as well as the parser: a row with the wrong expectation fails here, against
    // the reference.
    QCOMPARE(!reference.is_discarded(), ok);
    if (!ok)
        return;
    QVERIFY(*ours == reference);
    // Equality alone is not enough, since the library treats 1 and 1.0 as equal. The dumps differ
    // there, and also show a difference in key order.
    QCOMPARE(QString::fromStdString(ours->dump()), QString::fromStdString(reference.dump()));
    // A level deeper than allowed is refused, not parsed.
    if (text.startsWith("[[[["))
        QVERIFY(!parseJson("[" + str(text) + "]", 128).has_value());
}

void TestSioCodec::jsonLoneSurrogates_data()
{
    // An escaped surrogate half without its partner is read as U+FFFD (the
    // one place where the parser gives a value nlohmann's refuses); a
    // proper pair is still one character.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected"); // dump of the value
    // U+FFFD in UTF-8.
    const QByteArray fffd("\xef\xbf\xbd");
    QTest::newRow("lone high") << QByteArray(R"(["\ud800"])") << "[\"" + fffd + "\"]";
    QTest::newRow("lone low inside") << QByteArray(R"(["a\udc00b"])") << "[\"a" + fffd + "b\"]";
    // The escape after the high half is not a low half, so it must still be read for itself and
    // give "A"; it must not be swallowed with the broken pair.
    QTest::newRow("high then letter") << QByteArray(R"(["\ud83d\u0041"])") << "[\"" + fffd + "A\"]";
    QTest::newRow("high at the end") << QByteArray(R"(["x\uD83D"])") << "[\"x" + fffd + "\"]";
    // The first high half finds another high half after it and is replaced. The second one has its
    // partner and gives U+1F600, so the search for a pair starts afresh after each replacement.
    QTest::newRow("two highs then a low") << QByteArray(R"(["\ud83d\ud83d\ude00"])")
                                          << "[\"" + fffd + "\xf0\x9f\x98\x80\"]";
    // In the wrong order the halves do not combine: each is replaced on its own, giving two
    // characters.
    QTest::newRow("low then high") << QByteArray(R"(["\ude00\ud83d"])") << "[\"" + fffd + fffd + "\"]";
    QTest::newRow("high then escape") << QByteArray(R"(["\ud800\n"])") << "[\"" + fffd + "\\n\"]";
    // Keys go by the same rule as values.
    QTest::newRow("in a key") << QByteArray(R"({"\udfff":1})") << "{\"" + fffd + "\":1}";
    QTest::newRow("pair still one") << QByteArray(R"(["\ud83d\ude00"])") << QByteArray("[\"\xf0\x9f\x98\x80\"]");
}

void TestSioCodec::jsonLoneSurrogates()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);
    const auto ours = parseJson(str(text), 128);
    QVERIFY(ours.has_value());
    QCOMPARE(bytes(ours->dump()), expected);
    // A surrogate half copied into the string as three bytes would be invalid UTF-8, and such a
    // value could not be encoded into a packet again.
    QVERIFY(isValidUtf8(ours->dump()));
    // In a packet, the event arrives whole.
    const auto packet = decodePacket("2[\"chat\"," + str(text) + "]");
    // Both checks are needed: a packet whose data failed to parse is ok too, but not usable, and
    // the event would be lost.
    QVERIFY(packet.ok());
    QVERIFY(packet->usable());
}

void TestSioCodec::jsonBlocks_data()
{
    // A block given back serves the next request of its size class (16-byte
    // steps up to 512 bytes) and is large enough for any request of it.
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<bool>("reused");
    // Classes reach from one past a multiple of 16 up to the next: 33 to 48 share one, as do 17 to
    // 32 and 497 to 512. So 48 and 33 use the same block, while 32 and 33 stand on either side of
    // a border.
    QTest::newRow("same size") << 48 << 48 << true;
    QTest::newRow("smaller of the class") << 48 << 33 << true;
    // The important case: a block first asked for with 17 bytes is reused for 32, so it must have
    // been allocated at the full size of its class.
    QTest::newRow("larger of the class") << 17 << 32 << true;
    QTest::newRow("largest class") << 500 << 512 << true;
    QTest::newRow("next class") << 32 << 33 << false;
}

void TestSioCodec::jsonBlocks()
{
    if (!detail::kCacheBlocks)
        QSKIP("blocks go straight to malloc in this build");
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(bool, reused);
    // For char the count passed to allocate() is a number of bytes.
    detail::JsonAllocator<char> alloc;
    char *a = alloc.allocate(std::size_t(first));
    // malloc_usable_size() asks the C library how large the block really is, so a block that is
    // too small is found without writing past its end.
    QVERIFY(malloc_usable_size(a) >= std::size_t(first));
    alloc.deallocate(a, std::size_t(first));
    char *b = alloc.allocate(std::size_t(second));
    // When the classes differ, the first block is still held in its own list. malloc() cannot hand
    // it out again, so a different address is certain and not a matter of luck.
    QCOMPARE(b == a, reused);
    QVERIFY(malloc_usable_size(b) >= std::size_t(second));
    // Writing the whole block also makes a memory checker notice if it is shorter than was asked
    // for.
    std::memset(b, 0x5a, std::size_t(second)); // all of it is ours
    // The size given back must be the one asked for, because the class is worked out from it.
    alloc.deallocate(b, std::size_t(second));
}

void TestSioCodec::jsonBlockCacheBounded()
{
    if (!detail::kCacheBlocks)
        QSKIP("blocks go straight to malloc in this build");
    // However many blocks come back at once, a class keeps at most its limit;
    // the rest is freed.
    using Cache = detail::BlockCache;
    detail::JsonAllocator<char> alloc;
    // The smallest class, one in the middle and the largest. 100 bytes fall in class 6, which
    // covers 97 to 112.
    for (const std::size_t bytes : {std::size_t(16), std::size_t(100), std::size_t(512)}) {
        const std::size_t cls = detail::blockClass(bytes);
        const unsigned limit = Cache::limit(cls);
        std::vector<char *> blocks;
        // The blocks are all taken before any is returned. Earlier tests may have left some in the
        // list, and these are used up first, so more than the limit come back in one go below.
        for (unsigned i = 0; i < limit + 50; ++i)
            blocks.push_back(alloc.allocate(bytes));
        for (char *block : blocks)
            alloc.deallocate(block, bytes);
        // Exactly the limit, not merely at most: a cache that keeps too few blocks fails as well.
        // The vector uses the ordinary allocator, so its growth does not change this count.
        QCOMPARE(detail::tlsBlockCache.counts[cls], limit);
        // A block of class cls has (cls + 1) times kStep bytes, so a full list stays within
        // kCacheBytes; for class 6 that is the limit times 7 steps.
        QVERIFY(std::size_t(limit) * (cls + 1) * Cache::kStep <= Cache::kCacheBytes);
    }
}

void TestSioCodec::jsonAcrossThreads()
{
    // Values built on one thread and destroyed on another (their blocks join
    // the other thread's lists) stay whole, and threads that end take their
    // lists with them.
    constexpr int kValues = 3000;
    // Guards the queue and producersDone together, since the consumers decide on both at once.
    std::mutex lock;
    std::condition_variable ready;
    std::deque<Json> queue;
    bool producersDone = false;
    // The worker threads count instead of using QCOMPARE, which on failure would return from the
    // lambda and not from the test. The counts are checked on the test's thread after the joins.
    std::atomic<int> wrong{0};
    std::atomic<int> seen{0};
    // The value depends on i alone, so a consumer can build it again and compare. The last string
    // is 0 to 39 characters long, which varies the sizes asked for.
    auto make = [](int i) {
        Json v = Json::object();
        v["seat"] = i;
        v["name"] = "player name long enough for the heap " + std::to_string(i);
        v["cards"] = Json::array({"Ah", "Kd", std::string(std::size_t(i % 40), 'c')});
        return v;
    };
    auto consumer = [&] {
        for (;;) {
            Json v;
            {
                std::unique_lock guard(lock);
                // The condition is checked before sleeping and after each wake-up, so a
                // notification sent too early or a wake-up without cause does no harm.
                ready.wait(guard, [&] { return !queue.empty() || producersDone; });
                // After the wait an empty queue means that the producers are done. Values still
                // queued at that time are taken first, so none is left over.
                if (queue.empty())
                    return;
                // Moving hands over the blocks made by the producer without copying them, so it is
                // this thread that frees them. The lock is released before the comparison, which
                // lets the other consumers go on.
                v = std::move(queue.front());
                queue.pop_front();
            }
            const int i = v["seat"].get<int>();
            // A block given out twice or overwritten on its way between the threads would show up
            // as a difference here.
            if (v != make(i))
                ++wrong;
            ++seen;
            // Build and drop some of this thread's own, mixing the lists.
            Json local = Json::array({v, make(i + 1)});
            releaseJson(local);
        }
    };
    std::vector<std::thread> consumers;
    for (int c = 0; c < 3; ++c)
        consumers.emplace_back(consumer);
    std::vector<std::thread> producers;
    // Producer 0 makes the even numbers and producer 1 the odd ones, 1500 each, so together they
    // cover 0 to 2999 once.
    for (int p = 0; p < 2; ++p) {
        producers.emplace_back([&, p] {
            for (int i = p; i < kValues; i += 2) {
                // Built before the lock is taken, so that both producers really allocate at the
                // same time; the lock covers just the push.
                Json v = make(i);
                std::lock_guard guard(lock);
                queue.push_back(std::move(v));
                ready.notify_one();
            }
        });
    }
    // The producers have to end before producersDone is set, or consumers could leave while values
    // are still to come.
    for (auto &t : producers)
        t.join();
    {
        // Set under the lock. Otherwise a consumer that had just found the flag false, but was not
        // yet asleep, could miss the notification below and wait for ever.
        std::lock_guard guard(lock);
        producersDone = true;
    }
    // All the consumers may be asleep by now, and each has to wake up to see that the work is
    // over.
    ready.notify_all();
    for (auto &t : consumers)
        t.join();
    // A lost value makes this too small and a value delivered twice makes it too large.
    QCOMPARE(seen.load(), kValues);
    QCOMPARE(wrong.load(), 0);
}

void TestSioCodec::utf8_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("valid");
    // More than eight plain characters, with the remainder shorter than a block.
    QTest::newRow("ascii") << QByteArray("hello world, long enough for the fast path") << true;
    QTest::newRow("two three four bytes") << QByteArray("\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80") << true;
    // F4 8F BF BF is U+10FFFF, the last code point; the next row is U+110000, one past it.
    QTest::newRow("max code point") << QByteArray("\xf4\x8f\xbf\xbf") << true;
    QTest::newRow("above max") << QByteArray("\xf4\x90\x80\x80") << false;
    // The character "/" spelt in two bytes, and in the next row in three. UTF-8 allows the
    // shortest form only, so the same text cannot have two spellings.
    QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << false;
    QTest::newRow("overlong three") << QByteArray("\xe0\x80\xaf") << false;
    QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << false;
    // Eight plain characters fill a block exactly, and the stray byte comes right behind it. A
    // check that goes block by block must not forget the remainder.
    QTest::newRow("lone continuation") << QByteArray("abcdefgh\x80") << false;
    // E2 announces three bytes and only two are there; reading on would go past the end of the
    // text.
    QTest::newRow("truncated at end") << QByteArray("abc\xe2\x82") << false;
    QTest::newRow("five byte lead") << QByteArray("\xf8\x88\x80\x80\x80") << false;
}

void TestSioCodec::utf8()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, valid);
    QCOMPARE(isValidUtf8(str(text)), valid);
}

// The delay doubles with each attempt, starting at 0: delay times 2 to the power of attempt. The
// deviation is floor(random * factor * that), taken off if floor(random * 10) is even and added if
// it is odd. The result is held to the maximum. Passing the random number in makes each result
// exact.
void TestSioCodec::backoff_data()
{
    QTest::addColumn<int>("attempt");
    QTest::addColumn<double>("delay");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("random");
    QTest::addColumn<qlonglong>("expected");
    // No randomisation: doubling up to the maximum.
    QTest::newRow("first") << 0 << 1000.0 << 5000.0 << 0.0 << 0.3 << 1000LL;
    QTest::newRow("second") << 1 << 1000.0 << 5000.0 << 0.0 << 0.3 << 2000LL;
    QTest::newRow("third") << 2 << 1000.0 << 5000.0 << 0.0 << 0.3 << 4000LL;
    QTest::newRow("capped") << 3 << 1000.0 << 5000.0 << 0.0 << 0.3 << 5000LL;
    // 2 to the 5000th is beyond the range of a double, and the result must still be the maximum
    // and not a failed conversion.
    QTest::newRow("huge attempt") << 5000 << 1000.0 << 5000.0 << 0.5 << 0.3 << 5000LL;
    // r = 0.25: floor(2.5) = 2 is even, so the deviation is taken off.
    QTest::newRow("jitter down") << 0 << 1000.0 << 5000.0 << 0.5 << 0.25 << 875LL;   // dev = 125
    // r = 0.375: floor(3.75) = 3 is odd, so the deviation is added.
    QTest::newRow("jitter up") << 1 << 1000.0 << 5000.0 << 0.5 << 0.375 << 2375LL;   // dev = 375
    // 4000 * 0.5 * 0.375 = 750, and the sum stays under 5000. In the next row 8000 + 1500 = 9500
    // is cut back to it.
    QTest::newRow("jitter up below max") << 2 << 1000.0 << 5000.0 << 0.5 << 0.375 << 4750LL; // 4000 + 750
    QTest::newRow("jitter up capped") << 3 << 1000.0 << 5000.0 << 0.5 << 0.375 << 5000LL;    // 8000 + 1500
    QTest::newRow("jitter floors") << 0 << 1000.0 << 5000.0 << 0.5 << 0.0013 << 1000LL; // dev = floor(0.65) = 0
    // floor(0.9375 * 10) = 9 is odd, and 1000 * 0.5 * 0.9375 = 468.75 is rounded down before it is
    // added.
    QTest::newRow("jitter r near one") << 0 << 1000.0 << 5000.0 << 0.5 << 0.9375 << 1468LL; // 9 odd, dev 468
    // A delay above the maximum always waits the maximum.
    QTest::newRow("delay above max") << 0 << 60000.0 << 5000.0 << 0.5 << 0.25 << 5000LL;
    // 60000 doubled four times is 960000, far over the maximum. The row before has its deviation
    // taken off; cutting to 5000 first would give 5000 - 625 = 4375 there, so the cut has to come
    // last.
    QTest::newRow("delay above max later") << 4 << 60000.0 << 5000.0 << 0.5 << 0.375 << 5000LL;
    // A factor above 1 switches the deviation off instead of being cut to 1, so the plain 2000
    // remains; applied as given it would have added 1125.
    QTest::newRow("factor above one ignored") << 1 << 1000.0 << 5000.0 << 1.5 << 0.375 << 2000LL;
    // Doubling zero gives zero, and so does the deviation: the next attempt follows at once.
    QTest::newRow("zero delay") << 3 << 0.0 << 5000.0 << 0.5 << 0.375 << 0LL;
}

void TestSioCodec::backoff()
{
    QFETCH(int, attempt);
    QFETCH(double, delay);
    QFETCH(double, max);
    QFETCH(double, factor);
    QFETCH(double, random);
    QFETCH(qlonglong, expected);
    QCOMPARE(backoffDelayMs(attempt, delay, max, factor, random), expected);
}

// EIO and transport come first in the query, followed by the caller's parameters in their given
// order. The path may be empty or lack its final slash, and still ends up as /socket.io/.
void TestSioCodec::url_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("path");
    QTest::addColumn<sio::Protocol>("protocol");
    QTest::addColumn<QStringList>("query"); // key, value, key, value...
    QTest::addColumn<QString>("expected"); // empty: refused
    QTest::newRow("v4 plain") << "ws://127.0.0.1:3000" << "/socket.io/" << Protocol::Eio4 << QStringList{}
                              << "ws://127.0.0.1:3000/socket.io/?EIO=4&transport=websocket";
    // The number after EIO follows the protocol, 3 for Eio3 and 4 for Eio4. http turns into ws and
    // https into wss.
    QTest::newRow("v3 http becomes ws") << "http://localhost:8080/" << "/socket.io" << Protocol::Eio3 << QStringList{}
                                        << "ws://localhost:8080/socket.io/?EIO=3&transport=websocket";
    QTest::newRow("https becomes wss") << "https://example.test" << "" << Protocol::Eio4 << QStringList{}
                                       << "wss://example.test/socket.io/?EIO=4&transport=websocket";
    // Characters with a meaning in a query are encoded, so "&" and "=" inside a value cannot start
    // a new parameter. The letter é becomes its two UTF-8 bytes, %C3%A9. An empty value keeps its
    // equals sign.
    QTest::newRow("query in order, encoded")
        << "ws://h:1" << "/socket.io/" << Protocol::Eio4
        << QStringList{"zeta", "1", "name", QString::fromUtf8("é & = ?"), "alpha", ""}
        << "ws://h:1/socket.io/?EIO=4&transport=websocket&zeta=1&name=%C3%A9%20%26%20%3D%20%3F&alpha=";
    // sid and EIO belong to the protocol. A caller's parameter of that name is refused, not
    // overwritten or sent a second time.
    QTest::newRow("reserved sid") << "ws://h:1" << "/socket.io/" << Protocol::Eio4 << QStringList{"sid", "old"}
                                  << QString();
    QTest::newRow("reserved EIO") << "ws://h:1" << "/socket.io/" << Protocol::Eio4 << QStringList{"EIO", "3"}
                                  << QString();
    // An unsupported scheme and a missing host are refused here, before a connection is tried.
    QTest::newRow("bad scheme") << "ftp://h:1" << "/socket.io/" << Protocol::Eio4 << QStringList{} << QString();
    QTest::newRow("no host") << "ws://" << "/socket.io/" << Protocol::Eio4 << QStringList{} << QString();
}

void TestSioCodec::url()
{
    QFETCH(QString, base);
    QFETCH(QString, path);
    QFETCH(sio::Protocol, protocol);
    QFETCH(QStringList, query);
    QFETCH(QString, expected);
    QueryParameters params;
    // Takes the list two by two; stopping at i + 1 keeps a key without a value from reading past
    // the end.
    for (int i = 0; i + 1 < query.size(); i += 2)
        params.emplace_back(query[i].toStdString(), query[i + 1].toStdString());
    const auto r = engineUrl(base.toStdString(), path.toStdString(), protocol, params);
    QCOMPARE(r.ok(), !expected.isEmpty());
    // The encoded form is compared because it shows the percent signs as they go over the wire; a
    // display form may decode some of them.
    if (r.ok())
        QCOMPARE(QString::fromLatin1(r->toEncoded()), expected);
}

void TestSioCodec::refusedHandshake_data()
{
    QTest::addColumn<QByteArray>("socketError");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("described"); // empty: not a refused upgrade
    const QByteArray unknown = "QWebSocketPrivate::processHandshake: Unknown error condition encountered. Aborting connection.";
    // The socket's text names no status in this case, and the expected description is 400. The
    // reason is taken from the message field of the JSON body.
    QTest::newRow("400 with a JSON message") << unknown << QByteArray(R"({"code":5,"message":"Unsupported protocol version"})")
                                             << QByteArray("HTTP 400 Bad Request: Unsupported protocol version");
    QTest::newRow("400 without a body") << unknown << QByteArray() << QByteArray("HTTP 400 Bad Request");
    // The line ending is trimmed, so the text fits into a one-line message.
    QTest::newRow("400 with a text line") << unknown << QByteArray("Bad request\r\n")
                                          << QByteArray("HTTP 400 Bad Request: Bad request");
    // JSON without a usable message adds nothing, and neither does JSON cut short in the next row:
    // raw JSON is not shown to the reader.
    QTest::newRow("400 with JSON lacking a message") << unknown << QByteArray(R"({"code":5})")
                                                     << QByteArray("HTTP 400 Bad Request");
    QTest::newRow("400 with a cut JSON body") << unknown << QByteArray(R"({"code":5,"mess)")
                                              << QByteArray("HTTP 400 Bad Request");
    // Control characters and invalid UTF-8 must not reach a log or a message, so such a body is
    // left out.
    QTest::newRow("400 with binary junk") << unknown << QByteArray("\x01\x02\xff", 3) << QByteArray("HTTP 400 Bad Request");
    // Here the status and its name are read out of the socket's text: "403 (Forbidden)" becomes
    // "HTTP 403 Forbidden".
    QTest::newRow("403") << QByteArray("QWebSocketPrivate::processHandshake: Unhandled http status code: 403 (Forbidden).")
                         << QByteArray() << QByteArray("HTTP 403 Forbidden");
    // An HTML page is left out as well; the status line says enough.
    QTest::newRow("502 with html") << QByteArray("QWebSocketPrivate::processHandshake: Unhandled http status code: 502 (Bad Gateway).")
                                   << QByteArray("<html>\n<body>no</body></html>") << QByteArray("HTTP 502 Bad Gateway");
    // No HTTP answer was received in this case or in the next, so the description is empty and the
    // caller can tell them from a refused upgrade.
    QTest::newRow("refused connection") << QByteArray("Connection refused") << QByteArray() << QByteArray();
    QTest::newRow("TLS") << QByteArray("The host name did not match any of the valid hosts for this certificate")
                         << QByteArray() << QByteArray();
}

void TestSioCodec::refusedHandshake()
{
    QFETCH(QByteArray, socketError);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, described);
    // An empty expectation is compared like the others, so inventing a description for a plain
    // connection error fails too.
    QCOMPARE(bytes(describeRefusedHandshake(str(socketError), str(body))), described);
}

// Runs the tests with a QCoreApplication, so no display is needed. The class with Q_OBJECT is
// defined in this source file, which is why its moc output is included below.
QTEST_GUILESS_MAIN(TestSioCodec)
#include "tst_sio_codec.moc"
