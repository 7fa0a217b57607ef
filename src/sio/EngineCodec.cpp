/*
 * Splits incoming Engine.IO frames into type and payload, reads the handshake from the open
 * packet's data, and builds outgoing frames. Text frames carry their type as a leading digit;
 * binary frames carry a type byte only when the protocol is not Eio4. Malformed input comes back
 * as a failed Result with a reason. decodeEngineBinary returns a view into the caller's buffer,
 * which must outlive it.
 */
#include "sio/EngineCodec.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "sio/Utf8.h"

namespace sio {

namespace {
// The raw value of the type, unlike the digit character that starts a text frame.
constexpr char kBinaryMessageByte = 0x04;
}

Result<EngineFrame> decodeEngineText(std::string_view frame, std::size_t maxBytes)
{
    using R = Result<EngineFrame>;
    if (frame.empty())
        return R::failure("empty frame");
    // A limit of 0 means no limit. The type character counts towards the size.
    if (maxBytes != 0 && frame.size() > maxBytes)
        return R::failure("frame of " + std::to_string(frame.size()) + " bytes exceeds the limit of "
                          + std::to_string(maxBytes));
    const char type = frame.front();
    // Checked before the cast below, so only characters '0' to '6' become an EngineType.
    if (type < '0' || type > '6')
        return R::failure("bad packet type");
    // Message payloads are checked by the packet decoder, once.
    if (type != char(EngineType::Message) && !isValidUtf8(frame))
        return R::failure("frame is not valid UTF-8");
    return EngineFrame{EngineType(type), frame.substr(1)};
}

Result<std::string_view> decodeEngineBinary(std::string_view frame, Protocol protocol, std::size_t maxBytes)
{
    using R = Result<std::string_view>;
    if (maxBytes != 0 && frame.size() > maxBytes)
        return R::failure("binary frame of " + std::to_string(frame.size()) + " bytes exceeds the limit of "
                          + std::to_string(maxBytes));
    // No type byte to strip here, so even an empty frame is a valid payload.
    if (protocol == Protocol::Eio4)
        return frame;
    if (frame.empty() || frame.front() != kBinaryMessageByte)
        return R::failure("binary frame without the message type byte");
    return frame.substr(1);
}

Result<Handshake> decodeHandshake(std::string_view data)
{
    using R = Result<Handshake>;
    // The false turns parse exceptions off; bad JSON yields a discarded value, which the next test
    // catches.
    const auto json = nlohmann::json::parse(data, nullptr, false);
    if (json.is_discarded() || !json.is_object())
        return R::failure("open packet is not a JSON object");
    Handshake h;
    const auto sid = json.find("sid");
    // The order matters: get_ref throws when the value is not a string, so the type is tested
    // first.
    if (sid == json.end() || !sid->is_string() || sid->get_ref<const std::string &>().empty())
        return R::failure("open packet without sid");
    h.sid = sid->get<std::string>();
    auto readTime = [&](const char *key, std::int64_t &out, bool required) {
        const auto it = json.find(key);
        // A missing optional key succeeds and leaves out untouched, so maxPayload keeps the value
        // Handshake starts with.
        if (it == json.end())
            return !required;
        if (!it->is_number_unsigned() && !it->is_number_integer())
            return false;
        // An unsigned number too large for 64 signed bits turns negative here and is refused by
        // the test for v <= 0.
        const auto v = it->get<std::int64_t>();
        // Times beyond a day are nonsense and would overflow deadline sums.
        if (v <= 0 || v > std::int64_t(86'400'000) * (required ? 1 : 1'000'000))
            return false;
        out = v;
        return true;
    };
    if (!readTime("pingInterval", h.pingInterval, true))
        return R::failure("open packet with a bad pingInterval");
    if (!readTime("pingTimeout", h.pingTimeout, true))
        return R::failure("open packet with a bad pingTimeout");
    if (!readTime("maxPayload", h.maxPayload, false))
        return R::failure("open packet with a bad maxPayload");
    return h;
}

std::string encodeEngineText(EngineType type, std::string_view data)
{
    std::string out;
    out.reserve(data.size() + 1);
    out.push_back(char(type));
    out.append(data);
    return out;
}

// Mirrors decodeEngineBinary: a payload of two bytes leaves as two under Eio4 and as three
// otherwise.
std::string encodeEngineBinary(std::string_view payload, Protocol protocol)
{
    if (protocol == Protocol::Eio4)
        return std::string(payload);
    std::string out;
    out.reserve(payload.size() + 1);
    out.push_back(kBinaryMessageByte);
    out.append(payload);
    return out;
}

} // namespace sio
