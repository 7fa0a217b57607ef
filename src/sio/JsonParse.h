#pragma once

#include <optional>
#include <string_view>

#include "sio/Json.h"

namespace sio {

// Strict JSON (RFC 8259) into a Json value, for the receive path: one pass,
// no per-character virtual calls, nesting bounded by `maxDepth` (deeper input
// is refused, so nothing downstream recurses without bound). `text` must
// already be valid UTF-8. Gives the same values as nlohmann's parser (a
// duplicate key keeps its first place and its last value; integers that do not
// fit 64 bits become floating point), with one difference: an escaped
// surrogate half without its partner ("\ud800", "a\udc00b") is taken as
// U+FFFD instead of refusing the whole text, so a text cut in the middle of a
// pair by some server still arrives. nullopt on any other error.
std::optional<Json> parseJson(std::string_view text, int maxDepth);

// Destroys `value`'s contents leaves first, leaving null. Same effect as
// letting it go out of scope, without the extra allocation nlohmann's
// destructor makes for every non-empty array and object.
void releaseJson(Json &value);

} // namespace sio
