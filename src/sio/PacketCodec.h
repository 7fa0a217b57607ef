#pragma once

// Socket.IO packets (the payload of Engine.IO message packets):
//     <type>[<attachments>-][<namespace>,][<ack id>][JSON]
// Pure functions and a small state machine for binary attachments, no Qt: the
// fuzzers compile this file alone.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sio/Json.h"
#include "sio/Protocol.h"
#include "sio/Result.h"

namespace sio {

enum class PacketType : std::uint8_t {
    Connect = 0,
    Disconnect = 1,
    Event = 2,
    Ack = 3,
    ConnectError = 4, // ERROR in Socket.IO v4
    BinaryEvent = 5,
    BinaryAck = 6,
};

struct Packet {
    PacketType type = PacketType::Event;
    std::string nsp = "/";
    std::optional<std::uint64_t> id;
    bool hasData = false;
    Json data;                 // meaningful when hasData
    std::uint32_t attachments = 0; // binary frames that follow (binary types)
    // Why the data cannot be used (invalid JSON, nested too deep, the wrong
    // shape for the type, a placeholder without an attachment); empty when it
    // can. Such a packet has no data; its header is intact.
    std::string payloadError;
    bool usable() const { return payloadError.empty(); }
};

// Largest ack id accepted: the biggest integer a JavaScript peer holds exactly.
inline constexpr std::uint64_t kMaxAckId = (std::uint64_t(1) << 53) - 1;
inline constexpr std::uint32_t kMaxAttachments = 256;
inline constexpr int kMaxJsonDepth = 128;

// Decodes and validates one packet. A broken frame fails: not UTF-8, a bad
// type digit, attachment count, namespace or ack id. A frame whose header is
// intact but whose data is unusable comes back with payloadError set: invalid
// JSON, nesting deeper than kMaxJsonDepth, or not the shape its type requires
// (EVENT: an array starting with a string or number; ACK: an array; CONNECT:
// none or an object; CONNECT_ERROR: an object or a string; DISCONNECT: none).
// Binary packets come back with placeholders in place.
Result<Packet> decodePacket(std::string_view text);

// The event name of a decoded EVENT packet (a number is given as its digits).
std::string eventName(const Json &eventData);

struct EncodedPacket {
    std::string text;                     // the Socket.IO text, without the Engine.IO type
    std::vector<std::string> attachments; // binary frames to send after it
};

// Encodes `packet`; binary values inside the data are sent as attachments
// (the type becomes BINARY_EVENT or BINARY_ACK). Fails on strings that are not
// UTF-8 and on absurd nesting.
Result<EncodedPacket> encodePacket(Packet packet);

// Collects the attachments of binary packets: a binary packet with N
// attachments is complete after the next N binary frames, whether its data is
// usable or not (so the stream stays in step). A placeholder that names no
// attachment makes the completed packet unusable.
class BinaryAssembler {
public:
    enum class Status {
        Complete, // packet() holds a whole packet
        Waiting,  // more binary frames are expected
    };

    // A decoded text packet. Fails when a packet is still being assembled.
    Result<Status> onPacket(Packet packet);
    // A binary frame's payload. Fails when no packet expects one.
    Result<Status> onBinary(std::string_view bytes);

    bool busy() const { return pending_.has_value(); }
    Packet takePacket();
    void reset();

private:
    Result<Status> finish();
    void releaseBuffers();

    std::optional<Packet> pending_;
    std::vector<std::string> buffers_;
    std::optional<Packet> complete_;
};

} // namespace sio
