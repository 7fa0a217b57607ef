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
    const auto *text = found->get_ptr<const sio::Json::string_t *>();
    return text && QString::fromStdString(*text) == currentRoomId;
}

QString LooseText(const sio::Json &object, std::string_view key)
{
    if (!object.is_object())
        return {};
    const auto found = object.find(std::string(key));
    if (found == object.end())
        return {};
    const auto *text = found->get_ptr<const sio::Json::string_t *>();
    return text ? QString::fromStdString(*text) : QString();
}

TableEvent<sio::Json> ReadLooseTableEvent(const sio::Json &args, const QString &currentRoomId)
{
    TableEvent<sio::Json> event;
    net::Decoded<sio::Json> object = net::PacketObject(args);
    if (!object) {
        event.error = object.error();
        return event;
    }
    event.record = std::move(object).value();
    event.outcome = IsLooseObjectForRoom(event.record, currentRoomId) ? EventOutcome::Accepted : EventOutcome::OtherRoom;
    return event;
}

} // namespace table
