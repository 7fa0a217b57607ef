#!/usr/bin/env python3
"""Writes the saved-login fixtures byte by byte from the MS-NRBF record layouts.

Run from this folder; the .dat files are checked in, this script documents them.
"""
import struct


def i32(v):
    return struct.pack('<i', v)


def lps(text):
    data = text.encode('utf-8')
    n, out = len(data), bytearray()
    while True:
        b = n & 0x7F
        n >>= 7
        out.append(b | (0x80 if n else 0))
        if not n:
            return bytes(out) + data


HEADER = b'\x00' + i32(1) + i32(-1) + i32(1) + i32(0)   # root 1, no headers, version 1.0


def library(lib_id, name):
    return b'\x0c' + i32(lib_id) + lps(name)


def local_save_data(object_id, lib_id):
    # ClassWithMembersAndTypes: ClassInfo, types String String Primitive(Boolean), LibraryId
    return (b'\x05' + i32(object_id) + lps('LocalSaveData') + i32(3)
            + lps('Username') + lps('password') + lps('isRememberMe')
            + b'\x01\x01\x00' + b'\x01' + i32(lib_id))


def string(object_id, text):
    return b'\x06' + i32(object_id) + lps(text)


END = b'\x0b'
GAME = 'EarlierClient, Version=2.3.0.0, Culture=neutral, PublicKeyToken=null'

fixtures = {
    # written before passwords moved to the protected store
    'old_with_password.dat': HEADER + library(2, GAME) + local_save_data(1, 2)
    + string(3, 'alice') + string(4, 's3cret') + b'\x01' + END,
    # the password member refers back to the user-name string object
    'member_reference.dat': HEADER + library(2, GAME) + local_save_data(1, 2)
    + string(3, 'carol') + b'\x09' + i32(3) + b'\x01' + END,
    # another library name and bytes after MessageEnd
    'other_library.dat': HEADER + library(7, 'SomeOtherLibrary') + local_save_data(1, 7)
    + string(3, 'Jürgen') + string(4, '') + b'\x00' + END + b'\xde\xad\xbe\xef',
}

for name, data in fixtures.items():
    with open(name, 'wb') as f:
        f.write(data)
