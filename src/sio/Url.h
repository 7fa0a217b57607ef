#pragma once

#include <QUrl>

#include <string>
#include <utility>
#include <vector>

#include "sio/Protocol.h"
#include "sio/Result.h"

namespace sio {

using QueryParameters = std::vector<std::pair<std::string, std::string>>;

// The WebSocket address of an Engine.IO session: `base` (ws, wss, http or
// https, with host and port) + `path` + "?EIO=<v>&transport=websocket" + the
// caller's parameters in order, percent-encoded. Parameters with a name the
// protocol reserves (EIO, transport, sid, t, b64, j) are refused.
Result<QUrl> engineUrl(const std::string &base, const std::string &path, Protocol protocol,
                       const QueryParameters &query);

} // namespace sio
