#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

// Reader and writer for the saved-login file: one `LocalSaveData` object in
// the MS-NRBF binary object format. Pure functions, no I/O, no Qt beyond Core,
// so the fuzzer can build this file alone.
namespace nrbf {

// The object as it appears in the stream. A string member may be null there,
// which is not the same as the empty text.
struct SavedLogin {
    std::optional<QString> Username;
    std::optional<QString> password;
    bool isRememberMe = false;

    friend bool operator==(const SavedLogin &, const SavedLogin &) = default;
};

// Either a record or a human-readable reason why the bytes are not one.
struct DecodeResult {
    std::optional<SavedLogin> record;
    QString error;

    bool ok() const { return record.has_value(); }
};

// The library name written into every file; any name is accepted on read.
inline constexpr char writerLibraryName[] = "Holdem, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// Accepts a header, any BinaryLibrary records, the `LocalSaveData` class
// record (ClassWithMembersAndTypes, SystemClassWithMembersAndTypes,
// ClassWithMembers, SystemClassWithMembers or ClassWithId) with the members
// `Username`, `password` (strings: inline, null or referenced) and
// `isRememberMe` (Boolean) in that order, further string records, MessageEnd.
// Bytes after MessageEnd are ignored. Never reads out of bounds and never
// allocates more than the input's size.
DecodeResult decode(QByteArrayView bytes);

// Writes the record as ClassWithMembersAndTypes in library writerLibraryName.
// The password member is always the empty text: a password never reaches the
// file through this writer, whatever the record holds.
QByteArray encode(const SavedLogin &record);

} // namespace nrbf
