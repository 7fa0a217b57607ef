/*
 * Scans text in place, with no allocation and no parser. isValidUtf8 stops at the first bad byte,
 * while the nesting functions look only at quotes, backslashes and brackets and do not check that
 * the JSON is well formed. jsonNestingWithin runs the full depth scan only when a plain bracket
 * count cannot settle the answer.
 */
#include "sio/Utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace sio {

bool isValidUtf8(std::string_view text)
{
    const auto *p = reinterpret_cast<const unsigned char *>(text.data());
    const auto *end = p + text.size();
    while (p < end) {
        // ASCII runs, eight bytes at a time.
        while (end - p >= 8) {
            std::uint64_t chunk;
            // memcpy because p may be unaligned. The mask tests the top bit of each byte, so byte
            // order does not matter.
            std::memcpy(&chunk, p, 8);
            if (chunk & 0x8080808080808080ULL)
                break;
            p += 8;
        }
        if (p == end)
            break;
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int extra;
        std::uint32_t cp;
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // The distance includes the lead byte: E2 82 at the end of the text leaves 2 with extra =
        // 2, so it is refused before p[2] is read.
        if (end - p <= extra)
            return false;
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        // Indexed by extra: the smallest code point that needs that many continuation bytes. C0 AF
        // decodes to 0x2F, below 0x80, and is refused as overlong.
        static constexpr std::uint32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        p += extra + 1;
    }
    return true;
}

int jsonNestingDepth(std::string_view text)
{
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            if (++depth > deepest)
                deepest = depth;
            break;
        case ']':
        case '}':
            --depth;
            break;
        default:
            break;
        }
    }
    return deepest;
}

bool jsonNestingWithin(std::string_view text, int limit)
{
    // Depth never exceeds the number of opening brackets: a vectorised count
    // settles the usual payload without the per-byte scan.
    const auto opening = std::count(text.begin(), text.end(), '[') + std::count(text.begin(), text.end(), '{');
    // With limit 2, [[],[]] has three opening brackets, so the scan runs, finds depth 2 and
    // accepts it.
    return opening <= limit || jsonNestingDepth(text) <= limit;
}

} // namespace sio
