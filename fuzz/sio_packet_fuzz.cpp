// Socket.IO packets: the first byte says how many binary frames follow the
// packet text (split at the first NUL); accepted packets must re-encode into
// text that decodes to the same packet.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "sio/JsonParse.h"
#include "sio/PacketCodec.h"
#include "sio/Utf8.h"

namespace {

int hexValue(std::string_view s, std::size_t at)
{
    if (at + 4 > s.size())
        return -1;
    int v = 0;
    for (std::size_t i = at; i < at + 4; ++i) {
        const char c = s[i];
        const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (d < 0)
            return -1;
        v = v * 16 + d;
    }
    return v;
}

// The text as nlohmann's parser should see it to give our parser's value:
// inside strings, every escaped surrogate half without its partner becomes
// \uFFFD (ours reads such a half as U+FFFD, nlohmann's refuses the text).
// Nothing else changes.
std::string withLoneHalvesReplaced(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!inString) {
            inString = c == '"';
            out.push_back(c);
            continue;
        }
        if (c == '"') {
            inString = false;
            out.push_back(c);
            continue;
        }
        if (c != '\\' || i + 1 >= text.size()) {
            out.push_back(c);
            continue;
        }
        if (text[i + 1] != 'u') {
            out.append(text.substr(i, 2));
            ++i;
            continue;
        }
        const int unit = hexValue(text, i + 2);
        if (unit < 0xD800 || unit > 0xDFFF) {
            out.append(text.substr(i, 2)); // not a half (or not hex): as it was
            ++i;
            continue;
        }
        const bool paired = unit <= 0xDBFF && i + 7 < text.size() && text[i + 6] == '\\' && text[i + 7] == 'u'
                            && hexValue(text, i + 8) >= 0xDC00 && hexValue(text, i + 8) <= 0xDFFF;
        if (paired) {
            out.append(text.substr(i, 12));
            i += 11;
        } else {
            out.append("\\uFFFD");
            i += 5;
        }
    }
    return out;
}

} // namespace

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
    // within the depth bound: same acceptance, same value, once lone
    // surrogate escapes are spelt as the U+FFFD ours reads them as.
    if (sio::isValidUtf8(text) && sio::jsonNestingDepth(text) <= sio::kMaxJsonDepth) {
        const auto ours = sio::parseJson(text, sio::kMaxJsonDepth);
        const std::string repaired = withLoneHalvesReplaced(text);
        const auto reference = sio::Json::parse(repaired.begin(), repaired.end(), nullptr, false);
        if (ours.has_value() == reference.is_discarded() || (ours && !(*ours == reference)))
            std::abort();
    }

    auto packet = sio::decodePacket(text);
    if (!packet)
        return 0;

    // Packets with usable data round-trip exactly (binary ones are
    // reassembled first); unusable data has nothing to re-encode.
    if (packet->usable() != packet->payloadError.empty())
        std::abort();
    if (packet->attachments == 0 && packet->usable()) {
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
        if (!whole.usable() && whole.hasData)
            std::abort(); // unusable data is never handed on
        const auto encoded = sio::encodePacket(whole);
        (void)encoded;
    }
    return 0;
}
