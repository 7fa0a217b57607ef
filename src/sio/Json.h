#pragma once

#include <nlohmann/json.hpp>

namespace sio {

// The one JSON type of the library, for what arrives and what leaves: keys keep
// the order in which they were inserted, so a payload built by the app leaves
// exactly as written. Binary attachments are values of binary type.
using Json = nlohmann::ordered_json;

} // namespace sio
