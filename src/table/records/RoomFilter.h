#pragma once

#include <QString>

#include <concepts>
#include <string_view>
#include <utility>

#include "net/Decoded.h"
#include "net/Packet.h"
#include "net/RecordCodec.h"
#include "sio/Json.h"

// Which pushed table events belong to the table on screen, and the reading of
// a pushed event in one call. Pure functions: no screen, no socket, no throw.
namespace table {

// A record's room rule: an event naming another room (a non-empty `roomId`
// that differs from the table's own) is dropped; an empty `roomId` means
// "this table".
bool IsForRoom(const QString &eventRoomId, const QString &currentRoomId);

// The rule of the events whose payload is read as a loose JSON object
// ("PlayerLeft", "GameStarted", "TableCards"): without a "roomId" key the
// event is accepted; with one, anything but exactly the current room's text
// drops it (an empty text, a null or a number included).
bool IsLooseObjectForRoom(const sio::Json &object, const QString &currentRoomId);

// A text member of a loose object, or the empty text when it is absent or
// not a text.
QString LooseText(const sio::Json &object, std::string_view key);

enum class EventOutcome {
    Accepted,    // for this table; `record` holds the event
    OtherRoom,   // decoded, but names another room: drop without a word
    Undecodable, // `error` says why; log it and skip the event
};

template <typename T>
struct TableEvent {
    EventOutcome outcome = EventOutcome::Undecodable;
    T record{};
    QString error;

    bool accepted() const { return outcome == EventOutcome::Accepted; }
    explicit operator bool() const { return accepted(); }
};

template <typename T>
concept RoomRecord = net::Record<T> && requires(const T &record) {
    { record.roomId } -> std::convertible_to<QString>;
};

// A pushed event read in one step: the last element of the packet's array
// (an object, or JSON text holding one), decoded into T, then the room rule.
//
//     if (auto event = table::ReadTableEvent<ResetGame>(args, currentRoomId()))
//         OnPokerResetGame(event.record);
template <RoomRecord T>
TableEvent<T> ReadTableEvent(const sio::Json &args, const QString &currentRoomId)
{
    TableEvent<T> event;
    // Every listener of an event reads it: the object is read where it lies.
    sio::Json parsed;
    const sio::Json *object = net::PacketObjectIn(args, parsed, event.error);
    if (!object)
        return event;
    net::record_detail::DecodeError error;
    if (!net::record_detail::decodeRecordInto(*object, event.record, error)) {
        event.record = T{};
        event.error = error.text();
        return event;
    }
    event.outcome = IsForRoom(event.record.roomId, currentRoomId) ? EventOutcome::Accepted : EventOutcome::OtherRoom;
    return event;
}

// The same for a loose-object event: `record` is the object itself.
TableEvent<sio::Json> ReadLooseTableEvent(const sio::Json &args, const QString &currentRoomId);

} // namespace table
