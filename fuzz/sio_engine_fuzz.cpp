// Engine.IO frames from the network: text frames, binary frames of both
// versions, and the open packet.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "sio/EngineCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view frame(reinterpret_cast<const char *>(data), size);
    const auto text = sio::decodeEngineText(frame, 1 << 20);
    if (text && text->type == sio::EngineType::Open) {
        const auto handshake = sio::decodeHandshake(text->data);
        if (handshake && (handshake->sid.empty() || handshake->pingInterval <= 0 || handshake->pingTimeout <= 0))
            std::abort(); // an accepted handshake is always usable
    }
    for (const auto protocol : {sio::Protocol::Eio4, sio::Protocol::Eio3}) {
        const auto binary = sio::decodeEngineBinary(frame, protocol, 1 << 20);
        if (binary && sio::encodeEngineBinary(binary.value(), protocol) != frame)
            std::abort(); // binary framing round-trips
    }
    return 0;
}
