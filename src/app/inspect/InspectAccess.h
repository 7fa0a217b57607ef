#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QString>

#include <cstdint>

namespace inspect {

// Where the channel listens: a loopback address and a port.
struct ListenAddress {
    QHostAddress address;
    quint16 port = 0;
    QString error; // why the text was refused; empty when usable
};

// "PORT", "127.0.0.1:PORT", "localhost:PORT" or "[::1]:PORT". Any address that
// is not loopback is refused, as is a port above 65535; port 0 takes any
// free port.
ListenAddress ParseListenAddress(const QString &text);
// True for 127.0.0.0/8 and ::1 (also as an IPv4-mapped IPv6 address).
bool IsLoopbackPeer(const QHostAddress &peer);

// 32 random bytes from the system's generator, as 64 hex digits.
QByteArray NewToken();
// Compares in a time that does not depend on where the texts differ.
bool TokenMatches(const QByteArray &given, const QByteArray &token);

// Writes the token to `file`, readable and writable by the owner only: the
// text goes to a new file created with those permissions in the same folder,
// which then replaces `file` in one step, so no reader ever sees it with
// wider permissions or half written. Empty when written, else why not.
QString WriteTokenFile(const QString &file, const QByteArray &token);

} // namespace inspect
