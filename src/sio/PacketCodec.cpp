/*
 * Turns packet text into Packet values and back, and joins binary attachments to the packet that
 * announced them. Decoding reads type, attachment count, namespace, ack id and JSON from left to
 * right; a broken header fails the call, while bad data only sets payloadError on the packet
 * returned. BinaryAssembler expects onPacket() first, then onBinary() for each announced
 * attachment, and takePacket() once the status is Complete. Encoding swaps binary values for
 * numbered placeholders, which finish() turns back into bytes on the receiving side.
 */
#include "sio/PacketCodec.h"

#include <array>

#include "sio/JsonParse.h"
#include "sio/Utf8.h"

namespace sio {

namespace {

using PacketResult = Result<Packet>;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool validShape(const Packet &p)
{
    switch (p.type) {
    case PacketType::Connect:
        return !p.hasData || p.data.is_object();
    case PacketType::Disconnect:
        return !p.hasData;
    case PacketType::ConnectError:
        return p.hasData && (p.data.is_object() || p.data.is_string());
    case PacketType::Event:
    case PacketType::BinaryEvent:
        // The first element is the event's name, so ["chat",1] and [5] pass while [] and [true] do
        // not.
        return p.hasData && p.data.is_array() && !p.data.empty()
               && (p.data.front().is_string() || p.data.front().is_number());
    case PacketType::Ack:
    case PacketType::BinaryAck:
        return p.hasData && p.data.is_array();
    }
    return false;
}

bool isBinaryType(PacketType t)
{
    return t == PacketType::BinaryEvent || t == PacketType::BinaryAck;
}

// The match is strict so that ordinary data is left alone: an object with a third member, or with
// a num of -1 or 0.5, is not a placeholder.
bool isPlaceholder(const Json &j)
{
    if (!j.is_object() || j.size() != 2)
        return false;
    const auto flag = j.find("_placeholder");
    const auto num = j.find("num");
    return flag != j.end() && flag->is_boolean() && flag->get<bool>() && num != j.end()
           && num->is_number_unsigned();
}

// Replaces binary values by placeholders, collecting their bytes. Depth is
// bounded by the caller.
void deconstruct(Json &j, std::vector<std::string> &out, int depth)
{
    // The exception is caught in encodePacket(), which turns it into a failed result.
    if (depth > kMaxJsonDepth)
        throw std::length_error("nesting too deep");
    if (j.is_binary()) {
        const auto &bytes = j.get_binary();
        out.emplace_back(reinterpret_cast<const char *>(bytes.data()), bytes.size());
        Json placeholder = Json::object();
        placeholder["_placeholder"] = true;
        // The bytes were appended just before, so the first value found gets num 0, its index in
        // the list. bytes refers into j, which is why j is overwritten only after the copy.
        placeholder["num"] = out.size() - 1;
        j = std::move(placeholder);
    } else if (j.is_array() || j.is_object()) {
        for (auto &child : j)
            deconstruct(child, out, depth + 1);
    }
}

bool hasBinary(const Json &j, int depth)
{
    if (depth > kMaxJsonDepth)
        return false;
    if (j.is_binary())
        return true;
    if (j.is_array() || j.is_object()) {
        for (const auto &child : j)
            if (hasBinary(child, depth + 1))
                return true;
    }
    return false;
}

// Puts attachment bytes back in place of placeholders; false on a placeholder
// that names no attachment.
bool reconstruct(Json &j, std::vector<std::string> &buffers, int depth)
{
    if (depth > kMaxJsonDepth)
        return false;
    if (isPlaceholder(j)) {
        const auto num = j["num"].get<std::uint64_t>();
        // With two buffers the valid numbers are 0 and 1. The bytes are copied, not moved, so two
        // placeholders may name the same attachment.
        if (num >= buffers.size())
            return false;
        const auto &b = buffers[num];
        j = Json::binary(Json::binary_t::container_type(b.begin(), b.end()));
        return true;
    }
    if (j.is_array() || j.is_object()) {
        for (auto &child : j)
            if (!reconstruct(child, buffers, depth + 1))
                return false;
    }
    return true;
}

} // namespace

Result<Packet> decodePacket(std::string_view text)
{
    if (text.empty())
        return PacketResult::failure("empty packet");
    // Checked once for the whole text, so the namespace taken from the header is covered as well
    // as the JSON.
    if (!isValidUtf8(text))
        return PacketResult::failure("packet is not valid UTF-8");
    Packet p;
    const char t = text[0];
    if (t < '0' || t > '6')
        return PacketResult::failure("bad packet type");
    p.type = PacketType(t - '0');
    std::size_t i = 1;

    if (isBinaryType(p.type)) {
        const std::size_t start = i;
        std::uint64_t count = 0;
        while (i < text.size() && isDigit(text[i])) {
            count = count * 10 + std::uint64_t(text[i] - '0');
            // Tested after each digit, so a long run of digits is refused at the limit before
            // count can overflow.
            if (count > kMaxAttachments)
                return PacketResult::failure("too many attachments");
            ++i;
        }
        if (i == start || i >= text.size() || text[i] != '-')
            return PacketResult::failure("bad attachment count");
        ++i;
        p.attachments = std::uint32_t(count);
    }

    // A namespace must end in a comma: 2/chat,7["a"] gives the namespace "/chat", the id 7 and the
    // data ["a"]. Without a leading slash here, nsp keeps its default.
    if (i < text.size() && text[i] == '/') {
        const auto comma = text.find(',', i);
        if (comma == std::string_view::npos)
            return PacketResult::failure("unterminated namespace");
        p.nsp.assign(text.substr(i, comma - i));
        i = comma + 1;
    }

    // Digits at this point are taken as the ack id, not as JSON: 312 is type 3 with id 12 and no
    // data.
    if (i < text.size() && isDigit(text[i])) {
        std::uint64_t id = 0;
        while (i < text.size() && isDigit(text[i])) {
            id = id * 10 + std::uint64_t(text[i] - '0');
            if (id > kMaxAckId)
                return PacketResult::failure("bad ack id");
            ++i;
        }
        p.id = id;
    }

    if (isBinaryType(p.type) && p.attachments == 0)
        return PacketResult::failure("binary packet without attachments");
    // The header is intact from here on: what is wrong now costs this packet
    // only.
    if (i < text.size()) {
        auto parsed = parseJson(text.substr(i), kMaxJsonDepth);
        if (!parsed) {
            p.payloadError = "invalid JSON (or nested too deep)";
            return p;
        }
        p.data = std::move(*parsed);
        p.hasData = true;
    }
    // Refused data is cleared, but type, namespace and id stay, so the packet can still be routed
    // to its socket.
    if (!validShape(p)) {
        p.payloadError = "data of the wrong shape for the packet type";
        p.hasData = false;
        p.data = nullptr;
    }
    return p;
}

std::string eventName(const Json &eventData)
{
    if (!eventData.is_array() || eventData.empty())
        return {};
    const auto &first = eventData.front();
    if (first.is_string())
        return first.get<std::string>();
    // A numeric name is given as its JSON text, so [5,"x"] yields "5". Data that has no usable
    // name yields an empty string.
    if (first.is_number())
        return first.dump();
    return {};
}

// Takes its own copy because deconstruct() rewrites the data in place. An event for "/chat" with
// id 7 and data of "a" and some bytes becomes 51-/chat,7["a",{"_placeholder":true,"num":0}] plus
// one attachment.
Result<EncodedPacket> encodePacket(Packet packet)
{
    using R = Result<EncodedPacket>;
    EncodedPacket out;
    // Besides the depth check, dump() throws on strings that are not valid UTF-8; both end as a
    // failed result.
    try {
        if (packet.hasData && hasBinary(packet.data, 0)) {
            deconstruct(packet.data, out.attachments, 0);
            // The type must change along with the data, since only the binary types write an
            // attachment count into the header.
            if (packet.type == PacketType::Event)
                packet.type = PacketType::BinaryEvent;
            else if (packet.type == PacketType::Ack)
                packet.type = PacketType::BinaryAck;
            else
                return R::failure("binary data in a packet that cannot carry it");
        }
        std::string &s = out.text;
        s.push_back(char('0' + int(packet.type)));
        if (isBinaryType(packet.type)) {
            s += std::to_string(out.attachments.size());
            s.push_back('-');
        }
        // The root namespace is left out of the text; the decoder then keeps the default.
        if (!packet.nsp.empty() && packet.nsp != "/") {
            s += packet.nsp;
            s.push_back(',');
        }
        if (packet.id)
            s += std::to_string(*packet.id);
        if (packet.hasData)
            s += packet.data.dump();
    } catch (const std::exception &e) {
        return R::failure(std::string("cannot encode packet: ") + e.what());
    }
    return out;
}

Result<BinaryAssembler::Status> BinaryAssembler::onPacket(Packet packet)
{
    using R = Result<Status>;
    if (pending_)
        return R::failure("text packet while binary attachments were expected");
    complete_.reset();
    if (!isBinaryType(packet.type) || packet.attachments == 0) {
        complete_ = std::move(packet);
        return Status::Complete;
    }
    // A packet whose data was already refused waits here too: its announced frames still arrive
    // and must be consumed, or the next one would count as unannounced.
    pending_ = std::move(packet);
    buffers_.clear();
    buffers_.reserve(pending_->attachments);
    return Status::Waiting;
}

Result<BinaryAssembler::Status> BinaryAssembler::onBinary(std::string_view bytes)
{
    using R = Result<Status>;
    if (!pending_)
        return R::failure("binary frame that no packet announced");
    // Arrival order fixes the numbering: the first frame is the one placeholders call num 0.
    buffers_.emplace_back(bytes);
    if (buffers_.size() < pending_->attachments)
        return Status::Waiting;
    return finish();
}

Result<BinaryAssembler::Status> BinaryAssembler::finish()
{
    Packet p = std::move(*pending_);
    pending_.reset();
    // A placeholder with no matching attachment costs only this packet: it is still reported as
    // Complete, with payloadError set, and the connection goes on.
    if (p.usable() && !reconstruct(p.data, buffers_, 0)) {
        p.payloadError = "placeholder without an attachment";
        p.hasData = false;
        p.data = nullptr;
    }
    releaseBuffers();
    complete_ = std::move(p);
    return Status::Complete;
}

// Gives a default Packet when nothing is complete. The explicit reset is needed because an
// optional that was moved from still holds a value.
Packet BinaryAssembler::takePacket()
{
    Packet p = complete_ ? std::move(*complete_) : Packet{};
    complete_.reset();
    return p;
}

void BinaryAssembler::releaseBuffers()
{
    // Attachments may be large: their storage goes with them.
    std::vector<std::string>().swap(buffers_);
}

void BinaryAssembler::reset()
{
    pending_.reset();
    complete_.reset();
    releaseBuffers();
}

} // namespace sio
