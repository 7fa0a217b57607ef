/*
 * Decides from an event's room id whether it concerns the given table, for typed records and for
 * raw JSON. ReadLooseTableEvent finds the object, keeps it and then applies the room rule.
 */
#include "RoomFilter.h"

namespace table {

bool IsForRoom(const QString &eventRoomId, const QString &currentRoomId)
{
    return eventRoomId.isEmpty() || eventRoomId == currentRoomId;
}

bool IsLooseObjectForRoom(const sio::Json &object, const QString &currentRoomId)
{
    if (!object.is_object())
        return false;
    const auto found = object.find("roomId");
    if (found == object.end())
        return true;
    // get_ptr yields null for a value that is not a string, so a numeric id is refused without a
    // throw.
    const auto *text = found->get_ptr<const sio::Json::string_t *>();
    return text && QString::fromStdString(*text) == currentRoomId;
}

QString LooseText(const sio::Json &object, std::string_view key)
{
    if (!object.is_object())
        return {};
    const auto found = object.find(key);
    if (found == object.end())
        return {};
    const auto *text = found->get_ptr<const sio::Json::string_t *>();
    return text ? QString::fromStdString(*text) : QString();
}

TableEvent<sio::Json> ReadLooseTableEvent(const sio::Json &args, const QString &currentRoomId)
{
    TableEvent<sio::Json> event;
    sio::Json parsed;
    const sio::Json *object = net::PacketObjectIn(args, parsed, event.error);
    if (!object)
        return event;
    // An object parsed into the local is moved out; one lying inside args is copied, since args is
    // const.
    event.record = object == &parsed ? std::move(parsed) : *object;
    event.outcome = IsLooseObjectForRoom(event.record, currentRoomId) ? EventOutcome::Accepted : EventOutcome::OtherRoom;
    return event;
}

} // namespace table
