#pragma once

// Engine.IO packets over the WebSocket transport: one packet per frame.
// Pure functions, no Qt: the fuzzers compile this file alone.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "sio/Protocol.h"
#include "sio/Result.h"

namespace sio {

enum class EngineType : char {
    Open = '0',
    Close = '1',
    Ping = '2',
    Pong = '3',
    Message = '4',
    Upgrade = '5',
    Noop = '6',
};

// A decoded text frame; `data` points into the frame it came from.
struct EngineFrame {
    EngineType type = EngineType::Noop;
    std::string_view data;
};

// The open packet's contents. Times in milliseconds; maxPayload 0 when the
// server did not announce one (older servers).
struct Handshake {
    std::string sid;
    std::int64_t pingInterval = 0;
    std::int64_t pingTimeout = 0;
    std::int64_t maxPayload = 0;
};

// `maxBytes` bounds the frame (0: no bound). The frame must be UTF-8; the
// data of a message packet is left to decodePacket, which checks it.
Result<EngineFrame> decodeEngineText(std::string_view frame, std::size_t maxBytes);
// The payload of a binary frame: v3 frames start with the message type byte
// 0x04, v4 frames are the raw bytes.
Result<std::string_view> decodeEngineBinary(std::string_view frame, Protocol protocol, std::size_t maxBytes);
Result<Handshake> decodeHandshake(std::string_view data);

std::string encodeEngineText(EngineType type, std::string_view data = {});
std::string encodeEngineBinary(std::string_view payload, Protocol protocol);

} // namespace sio
