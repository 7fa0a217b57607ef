#pragma once

#include <QByteArray>
#include <QList>

#include <functional>
#include <limits>
#include <string>

#include "sio/Protocol.h"
#include "sio/Transport.h"
#include "sio/Url.h"

namespace sio {

// Options of a Manager, named and defaulted as in the official JavaScript
// client. Times are in milliseconds.
struct ManagerOptions {
    bool reconnection = true;
    int reconnectionAttempts = std::numeric_limits<int>::max(); // "Infinity"
    double reconnectionDelay = 1000;
    double reconnectionDelayMax = 5000;
    double randomizationFactor = 0.5;
    // The first attempt after a lost connection starts at once instead of
    // after the back-off (later attempts wait as usual). Off by default, as
    // in the official client.
    bool reconnectFirstAttemptAtOnce = false;
    double timeout = 20000; // for the Engine.IO open only
    bool autoConnect = true;
    QueryParameters query; // sent in order
    Protocol protocol = Protocol::Eio4;
    std::string path = "/socket.io/";

    // Extra trusted CA certificates (PEM) for wss://; verification stays on.
    QList<QByteArray> caCertificatesPem;
    std::size_t maxIncomingBytes = 16 * 1024 * 1024;

    // For tests: the transport of each attempt (default: QWebSocket) and the
    // source of randomisation in [0, 1) (default: a seeded generator).
    TransportFactory transportFactory;
    std::function<double()> random;
};

} // namespace sio
