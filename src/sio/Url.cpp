/*
 * Builds the WebSocket address of an Engine.IO connection from a server address, a path and extra
 * query parameters. The parts are checked or percent-encoded before they are joined, and bad input
 * comes back as a readable failure.
 */
#include "sio/Url.h"

#include <array>

namespace sio {

Result<QUrl> engineUrl(const std::string &base, const std::string &path, Protocol protocol,
                       const QueryParameters &query)
{
    using R = Result<QUrl>;
    // An address without a scheme, such as "localhost:3000", parses with "localhost" as the scheme
    // and no host, so it fails here.
    const QUrl url(QString::fromStdString(base), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return R::failure("invalid server address");
    QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http"))
        scheme = QStringLiteral("ws");
    else if (scheme == QLatin1String("https"))
        scheme = QStringLiteral("wss");
    if (scheme != QLatin1String("ws") && scheme != QLatin1String("wss"))
        return R::failure("unsupported scheme in the server address");

    std::string p = path.empty() ? std::string("/socket.io/") : path;
    if (p.front() != '/')
        p.insert(p.begin(), '/');
    // Without the trailing slash the server never completes the upgrade.
    if (p.back() != '/')
        p.push_back('/');

    QByteArray q = "EIO=" + QByteArray::number(int(protocol)) + "&transport=websocket";
    static const std::array<const char *, 6> reserved = {"EIO", "transport", "sid", "t", "b64", "j"};
    for (const auto &[key, value] : query) {
        for (const char *r : reserved)
            if (key == r)
                return R::failure("reserved query parameter: " + key);
        if (key.empty())
            return R::failure("empty query parameter name");
        // Encoding keeps a value such as "a&b" inside one parameter, as "a%26b".
        q += '&' + QUrl::toPercentEncoding(QString::fromStdString(key)) + '='
             + QUrl::toPercentEncoding(QString::fromStdString(value));
    }

    // Only the authority of the base address is kept; its own path and query are dropped. Slashes
    // in the path stay unencoded: "my app" becomes "/my%20app/".
    QByteArray text = scheme.toLatin1() + "://" + url.authority(QUrl::FullyEncoded).toLatin1()
                      + QUrl::toPercentEncoding(QString::fromStdString(p), "/") + '?' + q;
    QUrl out = QUrl::fromEncoded(text, QUrl::StrictMode);
    if (!out.isValid())
        return R::failure("cannot build the connection address");
    return out;
}

} // namespace sio
