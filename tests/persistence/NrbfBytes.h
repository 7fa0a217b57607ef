#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtEndian>
#include <optional>

// Builds saved-login streams byte by byte, independently of the codec under
// test, so fixtures follow the published record layouts rather than our writer.
namespace nrbfbytes {

inline QByteArray i32(qint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    return QByteArray(b, 4);
}

inline QByteArray length(quint32 n)
{
    QByteArray out;
    do {
        char b = char(n & 0x7F);
        n >>= 7;
        if (n)
            b = char(b | 0x80);
        out.append(b);
    } while (n);
    return out;
}

// LengthPrefixedString over raw bytes (lets a test put broken UTF-8 in).
inline QByteArray lpsRaw(const QByteArray &bytes)
{
    return length(quint32(bytes.size())) + bytes;
}

inline QByteArray lps(const QString &s)
{
    return lpsRaw(s.toUtf8());
}

inline QByteArray header(qint32 rootId = 1, qint32 major = 1, qint32 minor = 0)
{
    return QByteArray(1, '\x00') + i32(rootId) + i32(-1) + i32(major) + i32(minor);
}

inline QByteArray library(qint32 id, const QString &name)
{
    return QByteArray(1, '\x0C') + i32(id) + lps(name);
}

inline QByteArray classInfo(qint32 objectId, const QString &name = QStringLiteral("LocalSaveData"),
                            const QStringList &members = {QStringLiteral("Username"), QStringLiteral("password"),
                                                          QStringLiteral("isRememberMe")})
{
    QByteArray out = i32(objectId) + lps(name) + i32(qint32(members.size()));
    for (const QString &m : members)
        out += lps(m);
    return out;
}

// BinaryTypeEnums String, String, Primitive and AdditionalInfo Boolean.
inline QByteArray memberTypes()
{
    return QByteArray("\x01\x01\x00\x01", 4);
}

inline QByteArray classWithMembersAndTypes(qint32 objectId, qint32 libraryId)
{
    return QByteArray(1, '\x05') + classInfo(objectId) + memberTypes() + i32(libraryId);
}

inline QByteArray string(qint32 id, const QString &text)
{
    return QByteArray(1, '\x06') + i32(id) + lps(text);
}

inline QByteArray null()
{
    return QByteArray(1, '\x0A');
}

inline QByteArray reference(qint32 id)
{
    return QByteArray(1, '\x09') + i32(id);
}

inline QByteArray boolean(bool v)
{
    return QByteArray(1, v ? '\x01' : '\x00');
}

inline QByteArray end()
{
    return QByteArray(1, '\x0B');
}

inline const QString otherLibrary = QStringLiteral("EarlierClient, Version=2.3.0.0, Culture=neutral, PublicKeyToken=null");

// A whole file as a typical writer of the format lays it out.
inline QByteArray file(const std::optional<QString> &user, const std::optional<QString> &password, bool remember,
                       const QString &libraryName = otherLibrary)
{
    QByteArray out = header() + library(2, libraryName) + classWithMembersAndTypes(1, 2);
    out += user ? string(3, *user) : null();
    out += password ? string(4, *password) : null();
    return out + boolean(remember) + end();
}

} // namespace nrbfbytes
