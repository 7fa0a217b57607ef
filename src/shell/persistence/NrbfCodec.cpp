/*
 * Reads and writes one saved-login record as a .NET binary serialization stream. decode runs a
 * Reader that checks the header, then walks the records one by one and collects libraries, strings
 * and classes by id until the end record, where the root object's members are resolved into a
 * SavedLogin. A reading step that fails stores a message through fail and returns false, which its
 * callers pass straight up. encode appends one fixed layout to a byte array, in the order the
 * Reader expects.
 */
#include "NrbfCodec.h"

#include <QHash>
#include <QtEndian>
#include <array>
#include <cstdint>

namespace nrbf {
namespace {

// Record type numbers ([MS-NRBF] RecordTypeEnumeration).
enum Record : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
};

enum BinaryType : std::uint8_t { BinaryTypePrimitive = 0, BinaryTypeString = 1 };
constexpr std::uint8_t primitiveBoolean = 1;

constexpr char className[] = "LocalSaveData";
constexpr std::array<const char *, 3> memberNames = {"Username", "password", "isRememberMe"};
// The strings are the first two of memberNames and the Boolean is the last; the reading by
// position below depends on that order.
constexpr int stringMemberCount = 2;

// A string member as read: the text itself, null, or a reference to a string
// object that may appear anywhere in the stream.
struct StringValue {
    enum Kind { Null, Inline, Reference } kind = Null;
    QString text;
    // Meaningful only when kind is Reference.
    qint32 idRef = 0;
};

// Members of one class record, kept by object id: a later ClassWithId record borrows the typed
// flag, and the root is looked up only at the end record.
struct ClassObject {
    bool typed = false; // member types were given, so the Boolean is untagged
    std::array<StringValue, stringMemberCount> strings;
    bool isRememberMe = false;
};

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra = 0;
        char32_t cp = 0;
        // Smallest code point that needs this many bytes; a smaller result is an overlong form. C0
        // 80 gives 0, below 0x80, and is refused, while E2 82 AC gives 0x20AC, above 0x800, and
        // passes.
        char32_t min = 0;
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
            min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
            min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
            min = 0x10000;
        } else {
            return false;
        }
        // n - i counts the lead byte too, so it must exceed extra for all continuation bytes to be
        // present.
        if (n - i <= extra)
            return false;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char cc = p[i + k];
            if ((cc & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

// Cursor over the input plus the tables filled on the way. It holds only a view, so the bytes must
// outlive it. pos_ is the next unread byte and moves only after a length check, so it never passes
// the end.
class Reader {
public:
    explicit Reader(QByteArrayView data) : data_(data) {}

    DecodeResult run();

private:
    // Keeps the first message only, and returns false so that a caller can report and leave in one
    // statement.
    bool fail(const QString &why)
    {
        if (error_.isEmpty())
            error_ = QStringLiteral("%1 (at byte %2)").arg(why).arg(start_);
        return false;
    }
    bool need(qsizetype n, const char *what)
    {
        // Compares with what remains instead of adding n to pos_, which leaves no sum to overflow.
        if (data_.size() - pos_ < n)
            return fail(QStringLiteral("truncated while reading %1").arg(QLatin1StringView(what)));
        return true;
    }
    bool byte(std::uint8_t &out, const char *what)
    {
        if (!need(1, what))
            return false;
        out = static_cast<std::uint8_t>(data_[pos_++]);
        return true;
    }
    bool int32(qint32 &out, const char *what)
    {
        if (!need(4, what))
            return false;
        out = qFromLittleEndian<qint32>(data_.data() + pos_);
        pos_ += 4;
        return true;
    }
    bool string(QString &out, const char *what);
    bool addObjectId(qint32 id);

    bool header();
    bool library();
    bool stringObject(QString *text, qint32 *id);
    bool classRecord(std::uint8_t type);
    bool classInfo(qint32 &objectId);
    bool memberTypes();
    bool libraryRef();
    bool values(ClassObject &object);
    bool stringMember(StringValue &out, int index, int &pendingNulls);
    bool booleanMember(bool typed, bool &out);
    bool resolve(const StringValue &value, int index, std::optional<QString> &out);

    QByteArrayView data_;
    qsizetype pos_ = 0;
    qsizetype start_ = 0; // where the record being read began, for messages
    QString error_;
    qint32 rootId_ = 0;
    // Both bool hashes serve as sets; the stored value is never read. Object ids are shared by
    // strings and classes, while library ids are counted apart.
    QHash<qint32, bool> libraries_;
    QHash<qint32, bool> objectIds_;
    QHash<qint32, QString> strings_;
    QHash<qint32, ClassObject> classes_;
};

bool Reader::string(QString &out, const char *what)
{
    // Length: 7 bits a byte, low bits first, at most five bytes, 31 bits.
    quint32 length = 0;
    for (int i = 0;; ++i) {
        std::uint8_t b = 0;
        if (!byte(b, what))
            return false;
        // The fifth byte supplies bits 28 to 30, so only its low three bits may be set. The mask
        // also refuses a continuation bit, which ends the loop here at the latest. A shorter case:
        // AC 02 gives 44 + (2 << 7) = 300.
        if (i == 4) {
            if (b & 0xF8)
                return fail(QStringLiteral("length of %1 is too long").arg(QLatin1StringView(what)));
            length |= quint32(b) << 28;
            break;
        }
        length |= quint32(b & 0x7F) << (7 * i);
        if (!(b & 0x80))
            break;
    }
    // Must come before the slice, which requires a range inside the data; a forged length is
    // refused before any text is built.
    if (quint64(length) > quint64(data_.size() - pos_))
        return fail(QStringLiteral("%1 claims %2 bytes, more than remain").arg(QLatin1StringView(what)).arg(length));
    const QByteArrayView bytes = data_.sliced(pos_, qsizetype(length));
    // QString::fromUtf8 would quietly put replacement characters in place of bad bytes, so they
    // are refused beforehand.
    if (!isValidUtf8(bytes))
        return fail(QStringLiteral("%1 is not valid UTF-8").arg(QLatin1StringView(what)));
    out = QString::fromUtf8(bytes);
    pos_ += qsizetype(length);
    return true;
}

bool Reader::addObjectId(qint32 id)
{
    if (objectIds_.contains(id))
        return fail(QStringLiteral("object id %1 is used twice").arg(id));
    objectIds_.insert(id, true);
    return true;
}

bool Reader::header()
{
    std::uint8_t type = 0;
    if (!byte(type, "the header"))
        return false;
    if (type != SerializedStreamHeader)
        return fail(QStringLiteral("the stream does not start with a header record (record type %1)").arg(type));
    qint32 headerId = 0;
    qint32 major = 0;
    qint32 minor = 0;
    // The root id is kept for the lookup at the end record; headerId is read only to move past it.
    if (!int32(rootId_, "the header") || !int32(headerId, "the header") || !int32(major, "the header")
        || !int32(minor, "the header"))
        return false;
    if (major != 1 || minor != 0)
        return fail(QStringLiteral("unsupported format version %1.%2").arg(major).arg(minor));
    return true;
}

bool Reader::library()
{
    qint32 id = 0;
    QString name;
    if (!int32(id, "a library id") || !string(name, "a library name"))
        return false;
    if (libraries_.contains(id))
        return fail(QStringLiteral("library id %1 is defined twice").arg(id));
    libraries_.insert(id, true);
    return true;
}

// Reads a string object and registers it under its id, so that a MemberReference can find it
// whether it stood alone or inside a class. Either output pointer may be null when the caller does
// not need that part.
bool Reader::stringObject(QString *text, qint32 *id)
{
    qint32 objectId = 0;
    QString value;
    if (!int32(objectId, "a string object id") || !string(value, "a string object"))
        return false;
    if (objectId <= 0)
        return fail(QStringLiteral("string object id %1 is not positive").arg(objectId));
    if (!addObjectId(objectId))
        return false;
    strings_.insert(objectId, value);
    if (text)
        *text = value;
    if (id)
        *id = objectId;
    return true;
}

// Accepts exactly one class shape: the name, the member count and the member names in their order
// must all match. That is what lets values read the members by position.
bool Reader::classInfo(qint32 &objectId)
{
    QString name;
    qint32 count = 0;
    if (!int32(objectId, "a class object id") || !string(name, "a class name"))
        return false;
    if (name != QLatin1StringView(className))
        return fail(QStringLiteral("class is '%1', expected '%2'").arg(name, QLatin1StringView(className)));
    if (!int32(count, "the member count"))
        return false;
    if (count != qint32(memberNames.size()))
        return fail(QStringLiteral("class has %1 members, expected %2").arg(count).arg(memberNames.size()));
    for (const char *expected : memberNames) {
        QString member;
        if (!string(member, "a member name"))
            return false;
        if (member != QLatin1StringView(expected))
            return fail(QStringLiteral("member is '%1', expected '%2'").arg(member, QLatin1StringView(expected)));
    }
    return true;
}

// The binary types of all three members come first, followed by the extra byte for the Boolean, so
// the two parts cannot be read member by member.
bool Reader::memberTypes()
{
    constexpr std::array<std::uint8_t, 3> expected = {BinaryTypeString, BinaryTypeString, BinaryTypePrimitive};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        std::uint8_t type = 0;
        if (!byte(type, "a member type"))
            return false;
        if (type != expected[i])
            return fail(QStringLiteral("member '%1' has binary type %2, expected %3")
                            .arg(QLatin1StringView(memberNames[i]))
                            .arg(type)
                            .arg(expected[i]));
    }
    // Only the primitive member carries additional information.
    std::uint8_t primitive = 0;
    if (!byte(primitive, "a primitive type"))
        return false;
    if (primitive != primitiveBoolean)
        return fail(QStringLiteral("member 'isRememberMe' has primitive type %1, expected Boolean").arg(primitive));
    return true;
}

bool Reader::libraryRef()
{
    qint32 id = 0;
    if (!int32(id, "a library reference"))
        return false;
    if (!libraries_.contains(id))
        return fail(QStringLiteral("class refers to library %1, which was not defined before").arg(id));
    return true;
}

bool Reader::classRecord(std::uint8_t type)
{
    qint32 objectId = 0;
    ClassObject object;
    // This form repeats neither names nor types. It points to an earlier class object, whose shape
    // classInfo has already checked, so only the typed flag has to be taken over.
    if (type == ClassWithId) {
        qint32 metadataId = 0;
        if (!int32(objectId, "a class object id") || !int32(metadataId, "a metadata id"))
            return false;
        const auto it = classes_.constFind(metadataId);
        if (it == classes_.constEnd())
            return fail(QStringLiteral("class refers to metadata of object %1, which was not defined before").arg(metadataId));
        object.typed = it->typed;
    } else {
        if (!classInfo(objectId))
            return false;
        object.typed = type == ClassWithMembersAndTypes || type == SystemClassWithMembersAndTypes;
        if (object.typed && !memberTypes())
            return false;
        // The two System forms carry no library id; reading one for them would swallow the first
        // bytes of the member values.
        if ((type == ClassWithMembersAndTypes || type == ClassWithMembers) && !libraryRef())
            return false;
    }
    // The id is claimed before the members are read, so a string member that reuses it is refused.
    // The object enters classes_ only when complete, so a record cannot borrow metadata from
    // itself.
    if (!addObjectId(objectId) || !values(object))
        return false;
    classes_.insert(objectId, object);
    return true;
}

bool Reader::values(ClassObject &object)
{
    // Nulls still owed by a run read earlier. A run of 2 at Username makes it null and leaves 1,
    // which password uses up without reading a byte.
    int pendingNulls = 0;
    for (int i = 0; i < stringMemberCount; ++i) {
        if (!stringMember(object.strings[std::size_t(i)], i, pendingNulls))
            return false;
    }
    // stringMember already limits a run to the string members left; this check keeps the Boolean
    // from being covered should that limit change.
    if (pendingNulls > 0)
        return fail(QStringLiteral("a run of nulls covers member 'isRememberMe'"));
    return booleanMember(object.typed, object.isRememberMe);
}

bool Reader::stringMember(StringValue &out, int index, int &pendingNulls)
{
    if (pendingNulls > 0) {
        --pendingNulls;
        out.kind = StringValue::Null;
        return true;
    }
    // Moves the error position from the class record to this member's own record.
    start_ = pos_;
    std::uint8_t type = 0;
    if (!byte(type, memberNames[std::size_t(index)]))
        return false;
    switch (type) {
    case BinaryObjectString:
        out.kind = StringValue::Inline;
        return stringObject(&out.text, nullptr);
    case ObjectNull:
        out.kind = StringValue::Null;
        return true;
    case ObjectNullMultiple256:
    case ObjectNullMultiple: {
        qint32 count = 0;
        if (type == ObjectNullMultiple256) {
            std::uint8_t small = 0;
            if (!byte(small, "a null count"))
                return false;
            count = small;
        } else if (!int32(count, "a null count")) {
            return false;
        }
        // With two string members, a run at index 0 may count 1 or 2 and one at index 1 only 1.
        if (count < 1 || count > stringMemberCount - index)
            return fail(QStringLiteral("a run of %1 nulls does not fit the string members").arg(count));
        out.kind = StringValue::Null;
        pendingNulls = count - 1;
        return true;
    }
    case MemberReference:
        // The target may come later in the stream, so only the id is kept here; resolve looks it
        // up at the end record.
        if (!int32(out.idRef, "a member reference"))
            return false;
        if (out.idRef <= 0)
            return fail(QStringLiteral("member reference %1 is not positive").arg(out.idRef));
        out.kind = StringValue::Reference;
        return true;
    default:
        return fail(QStringLiteral("member '%1' holds record type %2, expected a string")
                        .arg(QLatin1StringView(memberNames[std::size_t(index)]))
                        .arg(type));
    }
}

// With member types given, the value is a single byte. Without them it takes three: record type 8,
// primitive type 1, then the value.
bool Reader::booleanMember(bool typed, bool &out)
{
    start_ = pos_;
    if (!typed) {
        // Without member types the value names its own type.
        std::uint8_t type = 0;
        std::uint8_t primitive = 0;
        if (!byte(type, "isRememberMe"))
            return false;
        if (type != MemberPrimitiveTyped)
            return fail(QStringLiteral("member 'isRememberMe' holds record type %1, expected a primitive").arg(type));
        if (!byte(primitive, "isRememberMe"))
            return false;
        if (primitive != primitiveBoolean)
            return fail(QStringLiteral("member 'isRememberMe' has primitive type %1, expected Boolean").arg(primitive));
    }
    std::uint8_t value = 0;
    if (!byte(value, "isRememberMe"))
        return false;
    if (value > 1)
        return fail(QStringLiteral("member 'isRememberMe' holds %1, not a Boolean").arg(value));
    out = value == 1;
    return true;
}

// Turns a member as read into its final text, with an empty optional for null. It must run after
// all records are in, since references may point forward.
bool Reader::resolve(const StringValue &value, int index, std::optional<QString> &out)
{
    switch (value.kind) {
    case StringValue::Null:
        out.reset();
        return true;
    case StringValue::Inline:
        out = value.text;
        return true;
    case StringValue::Reference:
        break;
    }
    const auto it = strings_.constFind(value.idRef);
    if (it != strings_.constEnd()) {
        out = *it;
        return true;
    }
    const QString what = QLatin1StringView(memberNames[std::size_t(index)]);
    // Not a string, but a known id: that separates a reference to a class object from one to
    // nothing, each with its own message.
    if (objectIds_.contains(value.idRef))
        return fail(QStringLiteral("member '%1' refers to object %2, which is not a string").arg(what).arg(value.idRef));
    return fail(QStringLiteral("member '%1' refers to object %2, which does not exist").arg(what).arg(value.idRef));
}

// Succeeds only through an end record; input that stops earlier fails as truncated at the next
// record type. Bytes after the end record are not looked at.
DecodeResult Reader::run()
{
    DecodeResult result;
    auto failed = [&] {
        result.error = error_;
        return result;
    };
    if (!header())
        return failed();
    for (;;) {
        start_ = pos_;
        std::uint8_t type = 0;
        if (!byte(type, "a record type"))
            return failed();
        bool ok = true;
        switch (type) {
        case BinaryLibrary:
            ok = library();
            break;
        case ClassWithId:
        case SystemClassWithMembers:
        case ClassWithMembers:
        case SystemClassWithMembersAndTypes:
        case ClassWithMembersAndTypes:
            ok = classRecord(type);
            break;
        case BinaryObjectString:
            ok = stringObject(nullptr, nullptr);
            break;
        case MessageEnd: {
            const auto root = classes_.constFind(rootId_);
            if (root == classes_.constEnd()) {
                // The root id stands in the header, so the message points to byte 0 instead of the
                // end record.
                start_ = 0;
                fail(QStringLiteral("the root object %1 is not a %2 record").arg(rootId_).arg(QLatin1StringView(className)));
                return failed();
            }
            start_ = pos_;
            SavedLogin record;
            if (!resolve(root->strings[0], 0, record.Username) || !resolve(root->strings[1], 1, record.password))
                return failed();
            record.isRememberMe = root->isRememberMe;
            result.record = record;
            return result;
        }
        default:
            ok = fail(QStringLiteral("unexpected record type %1").arg(type));
            break;
        }
        if (!ok)
            return failed();
    }
}

void putInt32(QByteArray &out, qint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

// Counterpart of Reader::string: 300 is written as AC 02. The loop runs at least once, so an empty
// text still gets its length byte 0.
void putString(QByteArray &out, QByteArrayView utf8)
{
    auto length = quint32(utf8.size());
    do {
        auto b = static_cast<char>(length & 0x7F);
        length >>= 7;
        if (length)
            b = static_cast<char>(b | 0x80);
        out.append(b);
    } while (length);
    out.append(utf8.data(), utf8.size());
}

void putStringMember(QByteArray &out, const std::optional<QString> &value, qint32 id)
{
    // Null is a record of its own without an id, which keeps it distinct from an empty text when
    // read back.
    if (!value) {
        out.append(char(ObjectNull));
        return;
    }
    out.append(char(BinaryObjectString));
    putInt32(out, id);
    putString(out, value->toUtf8());
}

} // namespace

DecodeResult decode(QByteArrayView bytes)
{
    return Reader(bytes).run();
}

QByteArray encode(const SavedLogin &record)
{
    constexpr qint32 rootId = 1;
    constexpr qint32 libraryId = 2;
    QByteArray out;
    out.append(char(SerializedStreamHeader));
    putInt32(out, rootId);
    putInt32(out, -1); // no header objects
    putInt32(out, 1);
    putInt32(out, 0);

    // The library has to precede the class, because libraryRef accepts only ids already defined.
    out.append(char(BinaryLibrary));
    putInt32(out, libraryId);
    putString(out, writerLibraryName);

    out.append(char(ClassWithMembersAndTypes));
    putInt32(out, rootId);
    putString(out, className);
    putInt32(out, qint32(memberNames.size()));
    for (const char *name : memberNames)
        putString(out, name);
    // Same order as memberNames, followed by the one extra byte that memberTypes expects.
    out.append(char(BinaryTypeString));
    out.append(char(BinaryTypeString));
    out.append(char(BinaryTypePrimitive));
    out.append(char(primitiveBoolean));
    putInt32(out, libraryId);

    // Ids 3 and 4 must differ from each other and from rootId, or addObjectId would refuse the
    // stream on reading.
    putStringMember(out, record.Username, 3);
    putStringMember(out, QString(QLatin1StringView("")), 4);
    // A bare byte is enough here, since the member types above already declare it a Boolean.
    out.append(char(record.isRememberMe ? 1 : 0));
    out.append(char(MessageEnd));
    return out;
}

} // namespace nrbf
