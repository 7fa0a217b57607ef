#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "sio/JsonAllocator.h"

namespace sio {

// The one JSON type of the library, for what arrives and what leaves: keys keep
// the order in which they were inserted, so a payload built by the app leaves
// exactly as written. Binary attachments are values of binary type.
//
// nlohmann's ordered JSON with one change: its strings, arrays and objects
// take their storage through JsonAllocator, which reuses the small blocks of
// values already gone instead of asking malloc for each one.
using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t, std::uint64_t,
                                  double, detail::JsonAllocator>;

// An argument list of one value (what a handler or an acknowledgement gets).
inline Json singleArg(Json value)
{
    Json args = Json::array();
    args.push_back(std::move(value));
    return args;
}

} // namespace sio
