#include "sio/HandshakeRefusal.h"

#include <cctype>

#include "sio/JsonParse.h"
#include "sio/Utf8.h"

namespace sio {

namespace {

// QWebSocket (6.4) words a refused upgrade in two ways: any status but 400
// with the status and its reason phrase, a 400 (what a server sends for an
// Engine.IO version it does not speak) without either.
constexpr std::string_view kUnhandledStatus = "Unhandled http status code: ";
constexpr std::string_view kBadRequest[] = {"Unknown error condition encountered", "Unsupported version requested"};

std::string reasonPhrase(int status)
{
    switch (status) {
    case 400: return "Bad Request";
    default: return {};
    }
}

// "403 (Forbidden)." -> "403 Forbidden"
std::string statusFrom(std::string_view rest)
{
    std::size_t i = 0;
    while (i < rest.size() && std::isdigit(static_cast<unsigned char>(rest[i])))
        ++i;
    if (i == 0 || i > 3)
        return {};
    std::string out(rest.substr(0, i));
    const auto open = rest.find('(', i);
    const auto close = rest.rfind(')');
    if (open != std::string_view::npos && close != std::string_view::npos && close > open + 1)
        out += " " + std::string(rest.substr(open + 1, close - open - 1));
    return out;
}

// The server's explanation in the body: a JSON object's "message", or the
// text itself when it is one short printable line.
std::string bodyMessage(std::string_view body)
{
    constexpr std::size_t kLongest = 200;
    while (!body.empty() && std::isspace(static_cast<unsigned char>(body.back())))
        body.remove_suffix(1);
    if (body.empty() || !isValidUtf8(body))
        return {};
    if (body.front() == '{') {
        const auto json = parseJson(body, 8);
        if (json && json->is_object()) {
            const auto message = json->find("message");
            if (message != json->end() && message->is_string()) {
                const auto &text = message->get_ref<const std::string &>();
                return text.size() <= kLongest ? text : text.substr(0, kLongest);
            }
        }
        return {};
    }
    if (body.size() > kLongest)
        return {};
    for (const char c : body)
        if (static_cast<unsigned char>(c) < 0x20)
            return {};
    return std::string(body);
}

} // namespace

std::string describeRefusedHandshake(std::string_view socketError, std::string_view body)
{
    std::string status;
    if (const auto at = socketError.find(kUnhandledStatus); at != std::string_view::npos) {
        status = statusFrom(socketError.substr(at + kUnhandledStatus.size()));
    } else {
        for (const auto words : kBadRequest)
            if (socketError.find(words) != std::string_view::npos)
                status = "400 " + reasonPhrase(400);
    }
    if (status.empty())
        return {};
    std::string out = "HTTP " + status;
    const std::string message = bodyMessage(body);
    if (!message.empty())
        out += ": " + message;
    return out;
}

} // namespace sio
