/*
 * Limits a listening channel to this machine and to callers that know a token. ParseListenAddress
 * settles where to listen and IsLoopbackPeer judges where a caller comes from. NewToken makes the
 * secret, WriteTokenFile puts it where the owner can read it, and TokenMatches compares it with
 * what a caller sends. The functions share no state and report failure through what they return.
 */
#include "app/inspect/InspectAccess.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <array>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QFile>
#include <QSaveFile>
#endif

namespace inspect {

ListenAddress ParseListenAddress(const QString &text)
{
    ListenAddress out;
    QString host;
    QString port = text.trimmed();
    if (port.startsWith(u'[')) {
        const qsizetype close = port.indexOf(QStringLiteral("]:"));
        if (close < 0) {
            out.error = QStringLiteral("expected [address]:port, got \"%1\"").arg(text);
            return out;
        }
        // For "[::1]:8080" close is 4, so the host is the 3 characters from index 1, "::1", and
        // the port starts at index 6.
        host = port.mid(1, close - 1);
        port = port.mid(close + 2);
    } else if (const qsizetype colon = port.lastIndexOf(u':'); colon >= 0) {
        host = port.left(colon);
        port = port.mid(colon + 1);
    }
    bool ok = false;
    const uint number = port.toUInt(&ok);
    // Checked while still a wide integer: 70000 cast straight to quint16 would become 4464.
    if (!ok || number > 65535) {
        out.error = QStringLiteral("not a port number: \"%1\"").arg(port);
        return out;
    }
    out.port = quint16(number);
    // The name is matched here because setAddress accepts numeric addresses only and looks nothing
    // up.
    if (host.isEmpty() || host == u"localhost") {
        out.address = QHostAddress(QHostAddress::LocalHost);
        return out;
    }
    if (!out.address.setAddress(host)) {
        out.error = QStringLiteral("not an address: \"%1\" (the channel listens on 127.0.0.1 or ::1 only)").arg(host);
        return out;
    }
    if (!out.address.isLoopback()) {
        out.error = QStringLiteral("%1 is not a loopback address: the channel listens on 127.0.0.1 or ::1 only").arg(host);
        // Cleared so that a caller who overlooks error is not left with the refused address.
        out.address.clear();
    }
    return out;
}

bool IsLoopbackPeer(const QHostAddress &peer)
{
    bool mapped = false;
    const quint32 v4 = peer.toIPv4Address(&mapped);
    if (mapped)
        return QHostAddress(v4).isLoopback();
    return peer.isLoopback();
}

QByteArray NewToken()
{
    std::array<quint32, 8> words{};
    QRandomGenerator::system()->fillRange(words.data(), qsizetype(words.size()));
    return QByteArray(reinterpret_cast<const char *>(words.data()), qsizetype(sizeof(words))).toHex();
}

bool TokenMatches(const QByteArray &given, const QByteArray &token)
{
    // Without this, an empty token would match an empty text, since the loop below would find no
    // difference.
    if (token.isEmpty())
        return false;
    // A different length already counts as a difference. The loop covers the whole token without
    // stopping early and reads missing characters as 0, so "ab" against "ab12" still takes four
    // steps.
    unsigned char diff = given.size() == token.size() ? 0 : 1;
    for (qsizetype i = 0; i < token.size(); ++i)
        diff |= static_cast<unsigned char>(token[i] ^ (i < given.size() ? given[i] : 0));
    return diff == 0;
}

QString WriteTokenFile(const QString &file, const QByteArray &token)
{
    const QFileInfo info(file);
    if (!QDir().mkpath(info.absolutePath()))
        return QStringLiteral("cannot create the folder %1").arg(info.absolutePath());
#ifdef Q_OS_UNIX
    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    // In the same folder because rename replaces in one step only within one file system. The
    // random ending avoids names left by an interrupted run.
    const QByteArray temporary = target + ".new-" + NewToken().left(12);
    // O_EXCL: never write into a file someone else placed there first.
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return QStringLiteral("cannot create %1: %2").arg(QFile::decodeName(temporary), QString::fromLocal8Bit(std::strerror(errno)));
    const QByteArray text = token + '\n';
    // The mode given to open is reduced by the umask; fchmod sets exactly owner read and write.
    bool written = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    for (qsizetype done = 0; written && done < text.size();) {
        const ssize_t n = ::write(fd, text.constData() + done, std::size_t(text.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        // write may take only part of the text, so the loop continues from done. A result of 0
        // counts as failure, otherwise the loop might never end.
        written = n > 0;
        done += n > 0 ? n : 0;
    }
    // The call stands before "&& written" so that it also runs after an earlier failure; for close
    // this releases the descriptor. Syncing before the rename keeps the final name from pointing
    // at unwritten data.
    written = ::fsync(fd) == 0 && written;
    written = ::close(fd) == 0 && written;
    if (!written || ::rename(temporary.constData(), target.constData()) != 0) {
        // Read before unlink, which may change errno.
        const QString why = QString::fromLocal8Bit(std::strerror(errno));
        ::unlink(temporary.constData());
        return QStringLiteral("cannot write %1: %2").arg(file, why);
    }
    return {};
#else
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot write %1: %2").arg(file, out.errorString());
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The result is not checked here because QSaveFile remembers a write error and commit then
    // fails.
    out.write(token + '\n');
    if (!out.commit())
        return QStringLiteral("cannot write %1: %2").arg(file, out.errorString());
    return {};
#endif
}

} // namespace inspect
