#pragma once

#include <string>
#include <string_view>

namespace sio {

// The readable cause of a WebSocket upgrade the server answered with an HTTP
// status other than 101, for connect_error: "HTTP 400 Bad Request", followed
// by the server's own words when its body carries them (a JSON "message", or
// a short line of text): "HTTP 400 Bad Request: Unsupported protocol version".
// `socketError` is the error text QWebSocket gave; `body` the start of the
// answer's body, if any arrived. Empty when `socketError` is not a refused
// upgrade.
std::string describeRefusedHandshake(std::string_view socketError, std::string_view body);

} // namespace sio
