/*
 * Checks the saved-login codec from both sides, comparing it with streams built by the nrbfbytes
 * helpers and with stored files. The writer is held to an exact byte layout and to leaving the
 * password out, so whatever is passed in, an encoded record decodes with an empty one. The reader
 * is held to a table of stream variants it takes, a table of malformed ones with the reason it
 * reports, and every possible cut of several good streams. A decode ends either with a record and
 * no error or with an error text and no record.
 */
#include "NrbfBytes.h"
#include "NrbfCodec.h"

#include <QFile>
#include <QTest>
#include <climits>
#include <vector>

using namespace nrbfbytes;
using OptString = std::optional<QString>;

namespace {

// A missing file aborts the run. Returning empty bytes instead would look like a decoder failure,
// since empty input is reported as truncated.
QByteArray fixture(const char *name)
{
    QFile file(QStringLiteral(HOLDEM_TEST_DATA_DIR "/persistence/") + QLatin1StringView(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", name);
    return file.readAll();
}

// Header, library 2 and the class record 1 that every stream below starts with.
QByteArray prefix()
{
    // Takes library id 2 and object id 1, so strings appended to it need other ids. Two string
    // members and then one bare Boolean byte are due next.
    return header() + library(2, otherLibrary) + classWithMembersAndTypes(1, 2);
}

// Decodes from a buffer of exactly the given size, so the sanitizers see any
// read past the end.
nrbf::DecodeResult decodeExact(const QByteArray &bytes, qsizetype n)
{
    // A view into the QByteArray would leave the bytes after n readable, and an overrun would go
    // unseen. The heap copy ends at n.
    std::vector<char> buffer(bytes.constData(), bytes.constData() + n);
    return nrbf::decode(QByteArrayView(buffer.data(), n));
}

} // namespace

class TestNrbf : public QObject {
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void writerLayout();
    void writerNeverWritesPassword();
    void accepts_data();
    void accepts();
    void rejects_data();
    void rejects();
    void everyTruncation_data();
    void everyTruncation();
};

void TestNrbf::roundTrip_data()
{
    QTest::addColumn<OptString>("user");
    QTest::addColumn<bool>("remember");
    QTest::addColumn<int>("lengthBytes"); // bytes of the user name's length prefix

    // QString() inside the optional is a name that is present but empty. The "null" row at the end
    // has no name at all, and the two must stay distinct after decoding.
    QTest::newRow("empty") << OptString(QString()) << false << 1;
    QTest::newRow("ascii") << OptString(QStringLiteral("alice")) << true << 1;
    QTest::newRow("non-ascii") << OptString(QStringLiteral("Jürgen ♠ 名前 🂡")) << true << 1;
    // A length byte carries 7 bits, so 127 is the last length that fits one byte and 16383, or
    // 2^14 - 1, the last that fits two. The rows sit on both sides of each step.
    QTest::newRow("127 bytes") << OptString(QString(127, QLatin1Char('a'))) << false << 1;
    QTest::newRow("128 bytes") << OptString(QString(128, QLatin1Char('b'))) << true << 2;
    QTest::newRow("16383 bytes") << OptString(QString(16383, QLatin1Char('c'))) << true << 2;
    QTest::newRow("16384 bytes") << OptString(QString(16384, QLatin1Char('d'))) << false << 3;
    // 64 characters of two UTF-8 bytes each make 128 bytes and need two length bytes. A prefix
    // that counted characters would write 64 in one.
    QTest::newRow("128 bytes of two-byte characters") << OptString(QString(64, QChar(0xE9))) << true << 2;
    // The 0 is not used: roundTrip leaves out the size check when there is no name.
    QTest::newRow("null") << OptString() << true << 0;
}

void TestNrbf::roundTrip()
{
    QFETCH(OptString, user);
    QFETCH(bool, remember);
    QFETCH(int, lengthBytes);

    const QByteArray bytes = nrbf::encode({user, QString(), remember});
    const nrbf::DecodeResult decoded = nrbf::decode(bytes);
    QVERIFY2(decoded.ok(), qPrintable(decoded.error));
    QCOMPARE(decoded.record->Username, user);
    // Present but empty, not null: the writer still emits a string record for the password.
    QCOMPARE(decoded.record->password, OptString(QString()));
    QVERIFY(decoded.record->password->isEmpty());
    QCOMPARE(decoded.record->isRememberMe, remember);

    if (user) {
        // An empty name takes one length byte; the difference is text plus extra length bytes.
        const QByteArray empty = nrbf::encode({QString(), QString(), remember});
        // For the 128-byte name this is 128 + 2 - 1 = 129; the 1 is the length byte that the empty
        // name already has.
        QCOMPARE(bytes.size() - empty.size(), user->toUtf8().size() + lengthBytes - 1);
    }
}

void TestNrbf::writerLayout()
{
    // Fixes the ids as well: root object 1, library 2, strings 3 and 4. The password given to
    // encode differs from the expected empty one on purpose, and hex text makes a mismatch
    // readable.
    const QByteArray expected = file(QStringLiteral("bob"), QString(), true, QLatin1StringView(nrbf::writerLibraryName));
    QCOMPARE(nrbf::encode({QStringLiteral("bob"), QStringLiteral("ignored"), true}).toHex(' '), expected.toHex(' '));
}

void TestNrbf::writerNeverWritesPassword()
{
    const QString secret = QStringLiteral("s3cret-Pässword");
    const QByteArray bytes = nrbf::encode({QStringLiteral("alice"), secret, true});
    QVERIFY(!bytes.contains(secret.toUtf8()));
    // The ASCII part is searched for separately, because a password written in another encoding
    // would differ at the ä and slip past the check above.
    QVERIFY(!bytes.contains(QByteArrayView("s3cret")));
    QCOMPARE(nrbf::decode(bytes).record->password, OptString(QString()));
}

void TestNrbf::accepts_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<OptString>("user");
    QTest::addColumn<OptString>("password");
    QTest::addColumn<bool>("remember");

    const OptString none;
    const auto s = [](const char *t) { return OptString(QString::fromUtf8(t)); };
    // Values for class records that carry no member types. The Boolean then needs its own tagged
    // record: 8 for a typed primitive, 1 for Boolean, 1 for true. With types it is a single bare
    // byte.
    const QByteArray untypedValues = string(3, QStringLiteral("ulf")) + null() + QByteArray("\x08\x01\x01", 3) + end();

    QTest::newRow("old file with a password (file)") << fixture("old_with_password.dat") << s("alice") << s("s3cret") << true;
    // The second member is a reference to the first one's string, so both come out as carol.
    QTest::newRow("password refers to the user name (file)") << fixture("member_reference.dat") << s("carol") << s("carol") << true;
    QTest::newRow("other library, trailing bytes (file)") << fixture("other_library.dat") << s("Jürgen") << s("") << false;
    QTest::newRow("any library name") << file(s("bob"), s(""), false, QStringLiteral("x")) << s("bob") << s("") << false;
    // Reading stops at MessageEnd. If it went on, the 0 byte that follows would be taken for a
    // second header, which is an error.
    QTest::newRow("trailing bytes after MessageEnd")
        << file(s("bob"), s(""), true) + QByteArray("\x00\xff\x0b garbage", 11) << s("bob") << s("") << true;
    QTest::newRow("empty texts") << file(s(""), s(""), true) << s("") << s("") << true;
    // A null record stays an empty optional and does not turn into an empty text as in the row
    // above.
    QTest::newRow("null members") << file(none, none, false) << none << none << false;
    // A run record fills several members at once: 0D holds its count in one byte, 0E in four. A
    // count of 2 covers both strings and leaves the Boolean.
    QTest::newRow("run of two nulls (256)") << prefix() + QByteArray("\x0D\x02", 2) + boolean(true) + end() << none << none << true;
    QTest::newRow("run of two nulls") << prefix() + QByteArray(1, '\x0E') + i32(2) + boolean(false) + end() << none << none << false;
    // String 7 comes after the class record that refers to it, so a reference cannot be settled
    // when it is met, only once the later records have been read.
    QTest::newRow("reference to a later string")
        << prefix() + string(3, QStringLiteral("dave")) + reference(7) + boolean(true) + string(7, QStringLiteral("later")) + end()
        << s("dave") << s("later") << true;
    // 85 gives 5 and the remaining bytes add zeros, so a longer form than necessary is still read
    // as 5. The literal is split because the e of erin5 is a hex digit and would join the \x00
    // escape.
    QTest::newRow("length in five bytes")
        << prefix() + QByteArray(1, '\x06') + i32(3) + QByteArray("\x85\x80\x80\x80\x00" "erin5", 10) + null() + boolean(false) + end()
        << s("erin5") << none << false;
    // The system class records name no library, so the stream has neither a library record nor a
    // library id after the types.
    QTest::newRow("SystemClassWithMembersAndTypes")
        << header() + QByteArray(1, '\x04') + classInfo(1) + memberTypes() + string(3, QStringLiteral("sys")) + null() + boolean(true) + end()
        << s("sys") << none << true;
    QTest::newRow("ClassWithMembers")
        << header() + library(2, otherLibrary) + QByteArray(1, '\x03') + classInfo(1) + i32(2) + untypedValues
        << s("ulf") << none << true;
    QTest::newRow("SystemClassWithMembers") << header() + QByteArray(1, '\x02') + classInfo(1) + untypedValues << s("ulf") << none << true;
    // The header names object 5 as the root. Object 1 serves only to describe the class, which the
    // ClassWithId record reuses through its second number, and its own values must not be
    // returned.
    QTest::newRow("ClassWithId as the root")
        << header(5) + library(2, otherLibrary) + classWithMembersAndTypes(1, 2) + string(3, QStringLiteral("first")) + null()
               + boolean(false) + QByteArray(1, '\x01') + i32(5) + i32(1) + string(6, QStringLiteral("second"))
               + string(8, QStringLiteral("pw2")) + boolean(true) + end()
        << s("second") << s("pw2") << true;
    // The explicit size of 7 is needed: built as a plain C string, the text would end at the NUL
    // after the first letter.
    QTest::newRow("NUL and emoji kept")
        << file(OptString(QString::fromUtf8("a\0b\xF0\x9F\x82\xA1", 7)), s(""), false) << OptString(QString::fromUtf8("a\0b\xF0\x9F\x82\xA1", 7))
        << s("") << false;
}

void TestNrbf::accepts()
{
    QFETCH(QByteArray, bytes);
    QFETCH(OptString, user);
    QFETCH(OptString, password);
    QFETCH(bool, remember);

    const nrbf::DecodeResult decoded = nrbf::decode(bytes);
    QVERIFY2(decoded.ok(), qPrintable(decoded.error));
    QVERIFY(decoded.error.isEmpty());
    QCOMPARE(decoded.record->Username, user);
    QCOMPARE(decoded.record->password, password);
    QCOMPARE(decoded.record->isRememberMe, remember);
}

void TestNrbf::rejects_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");

    // Each of the four helpers below swaps one part of an otherwise acceptable stream, which ties
    // the expected reason to that part. The rest has to stay valid, or an earlier check would
    // answer first.
    const auto withName = [](const QByteArray &nameBytes) {
        return header() + library(2, otherLibrary) + classWithMembersAndTypes(1, 2) + QByteArray(1, '\x06') + i32(3)
               + lpsRaw(nameBytes) + null() + boolean(false) + end();
    };
    const auto withTypes = [](const QByteArray &types) {
        return header() + library(2, otherLibrary) + QByteArray(1, '\x05') + classInfo(1) + types + i32(2) + null() + null()
               + boolean(false) + end();
    };
    const auto withClassInfo = [](const QByteArray &info) {
        return header() + library(2, otherLibrary) + QByteArray(1, '\x05') + info + memberTypes() + i32(2) + null() + null()
               + boolean(false) + end();
    };
    const auto withUserValue = [](const QByteArray &value) { return prefix() + value + null() + boolean(false) + end(); };
    const QByteArray lib = library(2, otherLibrary);

    QTest::newRow("empty input") << QByteArray() << "truncated";
    QTest::newRow("no header first") << lib + end() << "does not start with a header";
    QTest::newRow("version 2.0") << header(1, 2, 0) + lib + end() << "unsupported format version 2.0";
    QTest::newRow("second header") << header() + header() << "unexpected record type 0";
    QTest::newRow("MessageEnd without object") << header() + lib + end() << "root object 1";
    // A header is 1 + 4 * 4 = 17 bytes. Cutting it off and putting another in front makes string
    // 3, the user name, the root.
    QTest::newRow("root is a string") << header(3) + file(QStringLiteral("a"), QString(), false).mid(17) << "root object 3";
    QTest::newRow("wrong member order")
        << withClassInfo(classInfo(1, QStringLiteral("LocalSaveData"),
                                   {QStringLiteral("password"), QStringLiteral("Username"), QStringLiteral("isRememberMe")}))
        << "member is 'password', expected 'Username'";
    QTest::newRow("wrong member name")
        << withClassInfo(classInfo(1, QStringLiteral("LocalSaveData"),
                                   {QStringLiteral("Username"), QStringLiteral("password"), QStringLiteral("isRemembered")}))
        << "member is 'isRemembered'";
    QTest::newRow("wrong class name") << withClassInfo(classInfo(1, QStringLiteral("LocalSaveDatum"))) << "class is 'LocalSaveDatum'";
    // The class name has to match in full; a namespace in front of it is refused.
    QTest::newRow("qualified class name") << withClassInfo(classInfo(1, QStringLiteral("Game.LocalSaveData"))) << "class is";
    QTest::newRow("four members")
        << withClassInfo(classInfo(1, QStringLiteral("LocalSaveData"),
                                   {QStringLiteral("Username"), QStringLiteral("password"), QStringLiteral("isRememberMe"),
                                    QStringLiteral("extra")}))
        << "class has 4 members";
    // No member names follow the count, so getting this message rather than "truncated" shows that
    // the count is checked before any name is read or room is made for it.
    QTest::newRow("absurd member count") << withClassInfo(i32(1) + lps(QStringLiteral("LocalSaveData")) + i32(INT_MAX))
                                         << "class has 2147483647 members";
    QTest::newRow("negative member count") << withClassInfo(i32(1) + lps(QStringLiteral("LocalSaveData")) + i32(-1))
                                           << "class has -1 members";
    // Only primitive members have an extra type byte, so the list changes length with the types:
    // five bytes with two primitives, three in the all-String row below.
    QTest::newRow("user name typed Primitive") << withTypes(QByteArray("\x00\x01\x00\x08\x01", 5))
                                               << "member 'Username' has binary type 0";
    QTest::newRow("password typed Object") << withTypes(QByteArray("\x01\x02\x00\x01", 4)) << "member 'password' has binary type 2";
    QTest::newRow("isRememberMe typed String") << withTypes(QByteArray("\x01\x01\x01", 3))
                                               << "member 'isRememberMe' has binary type 1";
    QTest::newRow("isRememberMe typed Int32") << withTypes(QByteArray("\x01\x01\x00\x08", 4)) << "primitive type 8";
    QTest::newRow("unknown library") << header() + lib + classWithMembersAndTypes(1, 9) + null() + null() + boolean(false) + end()
                                     << "library 9";
    QTest::newRow("library defined twice") << header() + lib + lib << "library id 2 is defined twice";
    // The fifth byte still has its continuation bit set, and a length may take five bytes at most.
    QTest::newRow("length of six bytes") << withUserValue(QByteArray(1, '\x06') + i32(3) + QByteArray("\x80\x80\x80\x80\x80\x01", 6))
                                         << "too long";
    // The fifth byte adds 15 * 2^28, which makes 2^32 - 1. With 07 in its place, as in the next
    // row, the length is 2^31 - 1: in range, but far more than the bytes left.
    QTest::newRow("length above 2^31-1") << withUserValue(QByteArray(1, '\x06') + i32(3) + QByteArray("\xFF\xFF\xFF\xFF\x0F", 5))
                                         << "too long";
    QTest::newRow("length past the end") << withUserValue(QByteArray(1, '\x06') + i32(3) + QByteArray("\xFF\xFF\xFF\xFF\x07" "abc", 8))
                                         << "more than remain";
    // Announces four bytes with three left, the smallest possible overrun.
    QTest::newRow("length one past the end") << header() + QByteArray(1, '\x0C') + i32(2) + QByteArray("\x04" "abc", 4)
                                             << "more than remain";
    QTest::newRow("invalid UTF-8") << withName(QByteArray("\xC3\x28", 2)) << "not valid UTF-8";
    // C0 AF is a slash spelled in two bytes instead of one. The next two rows would decode to
    // U+D800, a surrogate, and to U+110000, one past the last code point.
    QTest::newRow("overlong UTF-8") << withName(QByteArray("\xC0\xAF", 2)) << "not valid UTF-8";
    QTest::newRow("surrogate in UTF-8") << withName(QByteArray("\xED\xA0\x80", 3)) << "not valid UTF-8";
    QTest::newRow("above U+10FFFF") << withName(QByteArray("\xF4\x90\x80\x80", 4)) << "not valid UTF-8";
    // E2 82 lacks its third byte. The string ends there by its length, so the decoder may not
    // borrow the null record's byte that follows.
    QTest::newRow("cut multi-byte character") << withName(QByteArray("ab\xE2\x82", 4)) << "not valid UTF-8";
    QTest::newRow("stray continuation byte") << withName(QByteArray("\x80", 1)) << "not valid UTF-8";
    QTest::newRow("invalid UTF-8 in library name") << header() + QByteArray(1, '\x0C') + i32(2) + lpsRaw(QByteArray("\xFF", 1))
                                                   << "library name is not valid UTF-8";
    QTest::newRow("reference to nothing") << prefix() + string(3, QStringLiteral("a")) + reference(42) + boolean(true) + end()
                                          << "object 42, which does not exist";
    // Object 1 does exist, so finding the id is not enough; the kind of object has to be checked
    // as well.
    QTest::newRow("reference to the class") << prefix() + reference(1) + null() + boolean(true) + end()
                                            << "object 1, which is not a string";
    QTest::newRow("reference to zero") << withUserValue(reference(0)) << "not positive";
    QTest::newRow("negative string id") << withUserValue(string(-3, QStringLiteral("x"))) << "not positive";
    // The class record already holds id 1: strings and classes share one set of ids.
    QTest::newRow("duplicate object id") << withUserValue(string(1, QStringLiteral("x"))) << "object id 1 is used twice";
    QTest::newRow("Boolean out of range") << prefix() + null() + null() + QByteArray(1, '\x02') + end() << "not a Boolean";
    QTest::newRow("array where a string belongs") << withUserValue(QByteArray("\x11\x03\x00\x00\x00\x00\x00\x00\x00", 9))
                                                  << "holds record type 17";
    QTest::newRow("primitive where a string belongs") << withUserValue(QByteArray("\x08\x01\x01", 3)) << "holds record type 8";
    // Two nulls fill the strings, and the third would land on the Boolean, which cannot be null.
    // In the next row a count of 0 would fill no member at all.
    QTest::newRow("run of nulls over the Boolean") << prefix() + QByteArray("\x0D\x03", 2) + boolean(false) + end() << "does not fit";
    QTest::newRow("empty run of nulls") << prefix() + QByteArray("\x0D\x00", 2) + null() + boolean(false) + end() << "does not fit";
    // The count is compared with the members still open, so a value this large is refused at once
    // and not worked through.
    QTest::newRow("huge run of nulls") << prefix() + QByteArray(1, '\x0E') + i32(INT_MAX) + boolean(false) + end() << "does not fit";
    QTest::newRow("ClassWithId without metadata") << header() + QByteArray(1, '\x01') + i32(1) + i32(9) << "metadata of object 9";
    // Without types the value needs a tag, so the bare byte 1 is read as a record type and not as
    // true.
    QTest::newRow("untagged Boolean without types")
        << header() + QByteArray(1, '\x02') + classInfo(1) + null() + null() + boolean(true) + end() << "expected a primitive";
    QTest::newRow("typed primitive not Boolean")
        << header() + QByteArray(1, '\x02') + classInfo(1) + null() + null() + QByteArray("\x08\x08\x01", 3) + end() << "primitive type 8";
    // chopped(1) drops the MessageEnd byte, so the added record is met after a complete object and
    // still makes the stream invalid.
    QTest::newRow("unsupported record after the object") << file(QStringLiteral("a"), QString(), true).chopped(1) + QByteArray(1, '\x07')
                                                         << "unexpected record type 7";
    QTest::newRow("no MessageEnd") << file(QStringLiteral("a"), QString(), true).chopped(1) << "truncated";
}

void TestNrbf::rejects()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);

    const nrbf::DecodeResult decoded = nrbf::decode(bytes);
    QVERIFY(!decoded.ok());
    // The reason is only part of the message, which leaves the decoder free to add details such as
    // a position around it.
    QVERIFY2(decoded.error.contains(reason), qPrintable(decoded.error));
}

void TestNrbf::everyTruncation_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("old file with a password") << fixture("old_with_password.dat");
    QTest::newRow("member reference") << fixture("member_reference.dat");
    // 200 characters of three UTF-8 bytes each give a 600-byte name, so cuts also fall between its
    // two length bytes and inside characters.
    QTest::newRow("our writer, long name") << nrbf::encode({QString(200, QChar(0x4E2D)), QString(), true});
    QTest::newRow("ClassWithMembers")
        << header() + library(2, otherLibrary) + QByteArray(1, '\x03') + classInfo(1) + i32(2) + string(3, QStringLiteral("ulf"))
               + QByteArray("\x0D\x01", 2) + QByteArray("\x08\x01\x01", 3) + end();
}

void TestNrbf::everyTruncation()
{
    QFETCH(QByteArray, bytes);
    // The whole stream has to decode first; otherwise the failures below would say nothing about
    // the cuts.
    QVERIFY(decodeExact(bytes, bytes.size()).ok());
    // Starts at no bytes and stops one short of the full size. A row therefore must not have bytes
    // after MessageEnd: a cut among those would rightly be accepted and fail the test.
    for (qsizetype n = 0; n < bytes.size(); ++n) {
        const nrbf::DecodeResult decoded = decodeExact(bytes, n);
        QVERIFY2(!decoded.ok(), qPrintable(QStringLiteral("accepted the first %1 bytes").arg(n)));
        QVERIFY(!decoded.error.isEmpty());
    }
}

QTEST_GUILESS_MAIN(TestNrbf)
#include "tst_nrbf.moc"
