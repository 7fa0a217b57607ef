/*
 * Turns a recorded table session, a JSON text, into a ReplayStream, or into a failure that names
 * the first field found wrong. The file reader only loads the bytes and hands them to the parser,
 * which checks the header, the room, the subscribe answer and then the events in order. Each field
 * is checked before it is read, and the stream is returned only when everything has passed, so a
 * caller does not get a half-filled one.
 */
#include "ReplayStream.h"

#include <QFile>

#include "net/RecordCodec.h"

namespace {

using Result = net::Decoded<ReplayStream>;

// Joins place and problem, as in "events[3].t: is earlier than the event before it".
QString at(const std::string &where, const char *problem)
{
    return QString::fromStdString(where) + QStringLiteral(": ") + QString::fromLatin1(problem);
}

// The key is looked up first, because operator[] on a constant JSON object must not be used with a
// missing key.
bool isText(const net::Json &object, const char *key)
{
    return object.contains(key) && object[key].is_string() && !object[key].get_ref<const std::string &>().empty();
}

} // namespace

Result ParseReplayStream(const std::string &text)
{
    // With exceptions turned off, a syntax error comes back as a discarded value, tested next.
    const net::Json json = net::Json::parse(text, nullptr, false);
    if (json.is_discarded())
        return Result::failure(QStringLiteral("not a JSON text"));
    if (!json.is_object())
        return Result::failure(QStringLiteral("not a JSON object"));
    if (json.value("format", std::string()) != "holdem-table-stream")
        return Result::failure(at("format", "must be \"holdem-table-stream\""));
    // Only the integer 1 passes; 1.0 is a floating-point number in JSON and is refused.
    if (!json.contains("version") || !json["version"].is_number_integer() || json["version"].get<int>() != 1)
        return Result::failure(at("version", "must be 1"));
    if (!isText(json, "playerId"))
        return Result::failure(at("playerId", "must be a non-empty text"));
    if (!isText(json, "namespace"))
        return Result::failure(at("namespace", "must be a non-empty text"));
    if (!json.contains("room") || !json["room"].is_object())
        return Result::failure(at("room", "must be an object"));

    ReplayStream stream;
    stream.playerId = json["playerId"].get<std::string>();
    stream.nsp = json["namespace"].get<std::string>();
    auto room = net::DecodeRecord<RoomsListing::Room>(json["room"]);
    if (!room)
        return Result::failure(QStringLiteral("room: ") + room.error());
    stream.room = std::move(room).value();
    if (stream.room.roomId.isEmpty())
        return Result::failure(at("room.roomId", "must be a non-empty text"));
    // The room holds its namespace without the leading slash: "abc" in the room has to match
    // "/abc" in the stream.
    if ("/" + stream.room.namespaceString.toStdString() != stream.nsp)
        return Result::failure(at("room.namespaceString", "is not the stream's namespace"));

    // A pointer avoids copying the object and lets one condition cover both a missing and a
    // malformed entry.
    const net::Json *subscribe = json.contains("subscribe") ? &json["subscribe"] : nullptr;
    if (!subscribe || !subscribe->is_object() || !subscribe->contains("answer") || !(*subscribe)["answer"].is_array() ||
        (*subscribe)["answer"].empty())
        return Result::failure(at("subscribe.answer", "must be a non-empty argument list"));
    stream.answer = (*subscribe)["answer"];

    if (!json.contains("events") || !json["events"].is_array() || json["events"].empty())
        return Result::failure(at("events", "must be a non-empty list"));
    const net::Json &events = json["events"];
    stream.events.reserve(events.size());
    // Starts at 0, the lowest time allowed, so the first event passes the order check.
    double last = 0;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const std::string where = "events[" + std::to_string(i) + "]";
        const net::Json &e = events[i];
        if (!e.is_object())
            return Result::failure(at(where, "must be an object"));
        if (!e.contains("t") || !e["t"].is_number() || e["t"].get<double>() < 0)
            return Result::failure(at(where + ".t", "must be a number of milliseconds, not negative"));
        if (!isText(e, "name"))
            return Result::failure(at(where + ".name", "must be a non-empty text"));
        if (!e.contains("args") || !e["args"].is_array())
            return Result::failure(at(where + ".args", "must be an argument list"));
        const double ms = e["t"].get<double>();
        // Equal times are allowed: 10, 10, 25 passes, while 10, 5 fails at events[1].t.
        if (ms < last)
            return Result::failure(at(where + ".t", "is earlier than the event before it"));
        last = ms;
        stream.events.push_back({ms, e["name"].get<std::string>(), e["args"]});
    }
    return stream;
}

Result ReadReplayStream(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result::failure(QStringLiteral("cannot be read: ") + file.errorString());
    const QByteArray bytes = file.readAll();
    // A read can fail after a successful open, and readAll() would then return only part of the
    // text, so the error is checked separately.
    if (file.error() != QFileDevice::NoError)
        return Result::failure(QStringLiteral("cannot be read: ") + file.errorString());
    return ParseReplayStream(bytes.toStdString());
}
