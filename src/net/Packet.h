#pragma once

#include <QString>

#include "net/Decoded.h"
#include "sio/Json.h"

// Reading a packet: the data of an acknowledgement or a pushed event arrives
// as a JSON array, and the record a handler wants is its last element.
namespace net {

// The text of the packet's last element: a string element as its text, any
// other element (an object, a number...) as its JSON text. Empty when the
// packet is not an array or holds nothing.
QString GetPacketString(const sio::Json &args);
// The same for the first element.
QString GetFirstPacketString(const sio::Json &args);

// The last element as a JSON object: an object element as it is, a string
// element parsed as JSON text that must hold an object. Anything else (not an
// array, empty, a number, invalid text) is an error.
Decoded<sio::Json> PacketObject(const sio::Json &args);
// The same for the first element.
Decoded<sio::Json> FirstPacketObject(const sio::Json &args);

// PacketObject without the copy: the last element itself when it is an
// object, otherwise the object parsed from its text into `parsed`. Null on
// the errors PacketObject gives, with the same text in `error`. The result
// lives as long as `args` and `parsed`.
const sio::Json *PacketObjectIn(const sio::Json &args, sio::Json &parsed, QString &error);

// JSON text that never throws: invalid UTF-8 in strings is replaced.
std::string DumpJson(const sio::Json &json);

} // namespace net
