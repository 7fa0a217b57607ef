#pragma once

namespace sio {

// The Engine.IO version on the wire; it fixes the Socket.IO version too:
// EIO=4 carries Socket.IO v5 (servers 3.x and later), EIO=3 carries Socket.IO
// v4 (servers 2.x, and later servers with allowEIO3).
enum class Protocol {
    Eio4 = 4,
    Eio3 = 3,
};

} // namespace sio
