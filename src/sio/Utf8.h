#pragma once

#include <string_view>

namespace sio {

// True when `text` is well-formed UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF).
bool isValidUtf8(std::string_view text);

// Deepest nesting of JSON arrays and objects in `text`, brackets inside
// strings ignored. Lets a decoder refuse absurd nesting before parsing it.
int jsonNestingDepth(std::string_view text);
// jsonNestingDepth(text) <= limit, cheaply for the usual payload.
bool jsonNestingWithin(std::string_view text, int limit);

} // namespace sio
