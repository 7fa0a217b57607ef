#include "net/Packet.h"

#include "net/RecordCodec.h"

namespace net {
namespace {

const sio::Json *element(const sio::Json &args, bool last)
{
    if (!args.is_array() || args.empty())
        return nullptr;
    return last ? &args.back() : &args.front();
}

QString elementText(const sio::Json *value)
{
    if (!value)
        return {};
    if (const auto *text = value->get_ptr<const sio::Json::string_t *>())
        return QString::fromStdString(*text);
    return QString::fromStdString(DumpJson(*value));
}

Decoded<sio::Json> elementObject(const sio::Json &args, bool last)
{
    if (!args.is_array())
        return Decoded<sio::Json>::failure(QStringLiteral("packet is not an array"));
    const sio::Json *value = element(args, last);
    if (!value)
        return Decoded<sio::Json>::failure(QStringLiteral("packet is empty"));
    if (value->is_object())
        return *value;
    if (const auto *text = value->get_ptr<const sio::Json::string_t *>()) {
        Decoded<sio::Json> parsed = ParseJsonText(std::string_view(*text));
        if (!parsed)
            return parsed;
        if (!parsed->is_object())
            return Decoded<sio::Json>::failure(QStringLiteral("packet text does not hold an object"));
        return parsed;
    }
    return Decoded<sio::Json>::failure(QStringLiteral("packet element is %1, not an object")
                                           .arg(QLatin1String(record_detail::jsonTypeName(*value))));
}

} // namespace

QString GetPacketString(const sio::Json &args)
{
    return elementText(element(args, true));
}

QString GetFirstPacketString(const sio::Json &args)
{
    return elementText(element(args, false));
}

Decoded<sio::Json> PacketObject(const sio::Json &args)
{
    return elementObject(args, true);
}

Decoded<sio::Json> FirstPacketObject(const sio::Json &args)
{
    return elementObject(args, false);
}

std::string DumpJson(const sio::Json &json)
{
    try {
        return json.dump(-1, ' ', false, sio::Json::error_handler_t::replace);
    } catch (const std::exception &) {
        return {};
    }
}

} // namespace net
