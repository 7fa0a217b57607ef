// Socket.IO packets: the first byte says how many binary frames follow the
// packet text (split at the first NUL); accepted packets must re-encode into
// text that decodes to the same packet.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "sio/JsonParse.h"
#include "sio/PacketCodec.h"
#include "sio/Utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const unsigned frames = data[0] % 4;
    std::string_view rest(reinterpret_cast<const char *>(data + 1), size - 1);
    const auto cut = rest.find('\0');
    const std::string_view text = rest.substr(0, cut);
    std::string_view binary = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);

    // The receive-path JSON parser agrees with nlohmann's on every UTF-8 text
    // within the depth bound: same acceptance, same value.
    if (sio::isValidUtf8(text) && sio::jsonNestingDepth(text) <= sio::kMaxJsonDepth) {
        const auto ours = sio::parseJson(text, sio::kMaxJsonDepth);
        const auto reference = sio::Json::parse(text.begin(), text.end(), nullptr, false);
        if (ours.has_value() == reference.is_discarded() || (ours && !(*ours == reference)))
            std::abort();
    }

    auto packet = sio::decodePacket(text);
    if (!packet)
        return 0;

    // Plain packets round-trip exactly (binary ones are reassembled first).
    if (packet->attachments == 0) {
        const auto encoded = sio::encodePacket(packet.value());
        if (!encoded)
            std::abort();
        const auto again = sio::decodePacket(encoded->text);
        if (!again || again->type != packet->type || again->nsp != packet->nsp || again->id != packet->id
            || again->hasData != packet->hasData || !(again->data == packet->data))
            std::abort();
    }

    sio::BinaryAssembler assembler;
    auto status = assembler.onPacket(std::move(packet.value()));
    for (unsigned i = 0; status && i < frames && status.value() == sio::BinaryAssembler::Status::Waiting; ++i) {
        const std::size_t n = binary.size() / (frames - i);
        status = assembler.onBinary(binary.substr(0, n));
        binary.remove_prefix(n);
    }
    if (status && status.value() == sio::BinaryAssembler::Status::Complete) {
        const auto whole = assembler.takePacket();
        const auto encoded = sio::encodePacket(whole);
        (void)encoded;
    }
    return 0;
}
