/*
 * Takes the first or last element of a packet and gives it out as text or as a JSON object. The
 * public readers only choose the end; the helpers above them do the work and turn malformed
 * packets into empty text or an error string. Object reads share one path that avoids copying, and
 * the forms returning a Decoded copy from it.
 */
#include "net/Packet.h"

#include "net/RecordCodec.h"

namespace net {
namespace {

const sio::Json *element(const sio::Json &args, bool last)
{
    // This check must come first, since front and back are undefined on an empty array. With one
    // element both ends are the same.
    if (!args.is_array() || args.empty())
        return nullptr;
    return last ? &args.back() : &args.front();
}

QString elementText(const sio::Json *value)
{
    if (!value)
        return {};
    // String text is taken directly because dumping it would add quotes and escapes: ["a", 5]
    // gives a for the first element and 5 for the last.
    if (const auto *text = value->get_ptr<const sio::Json::string_t *>())
        return QString::fromStdString(*text);
    return QString::fromStdString(DumpJson(*value));
}

// The result points into args or at parsed, and callers can tell which by its address. parsed is
// written only when text held an object.
const sio::Json *elementObjectIn(const sio::Json &args, bool last, sio::Json &parsed, QString &error)
{
    if (!args.is_array()) {
        error = QStringLiteral("packet is not an array");
        return nullptr;
    }
    const sio::Json *value = element(args, last);
    if (!value) {
        error = QStringLiteral("packet is empty");
        return nullptr;
    }
    if (value->is_object())
        return value;
    if (const auto *text = value->get_ptr<const sio::Json::string_t *>()) {
        Decoded<sio::Json> read = ParseJsonText(std::string_view(*text));
        if (!read) {
            error = read.error();
            return nullptr;
        }
        if (!read->is_object()) {
            error = QStringLiteral("packet text does not hold an object");
            return nullptr;
        }
        // Moved into the caller's storage because read ends with this block.
        parsed = std::move(read).value();
        return &parsed;
    }
    error = QStringLiteral("packet element is %1, not an object")
                .arg(QLatin1String(record_detail::jsonTypeName(*value)));
    return nullptr;
}

Decoded<sio::Json> elementObject(const sio::Json &args, bool last)
{
    sio::Json parsed;
    QString error;
    const sio::Json *object = elementObjectIn(args, last, parsed, error);
    if (!object)
        return Decoded<sio::Json>::failure(error);
    if (object == &parsed)
        return parsed;
    return *object;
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

const sio::Json *PacketObjectIn(const sio::Json &args, sio::Json &parsed, QString &error)
{
    return elementObjectIn(args, true, parsed, error);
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
