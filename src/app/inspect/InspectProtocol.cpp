/*
 * Runs a request and answer protocol in JSON over a tree of UI nodes, for clients known by number.
 * A message goes from receive() to handle(), which parses it and demands the token, and then to
 * answer(), which performs the verb or parks a wait. Waits and listening clients share one
 * repeating look at the tree: updateLooking() starts or stops it, and look() reports differences
 * from the previous snapshot and ends waits whose condition holds. Sending can re-enter closed()
 * and drop a client, so entries are taken out or ids copied before anything is sent.
 */
#include "app/inspect/InspectProtocol.h"

#include <QSet>

#include <cmath>

#include "app/inspect/InspectAccess.h"
#include "app/inspect/InspectActions.h"
#include "app/inspect/InspectLog.h"
#include "app/inspect/InspectPath.h"
#include "ui/Node.h"

namespace inspect {
namespace {

// The common start of a successful answer; callers add the result, such as "node" or "png", to it.
OrderedJson ok(const OrderedJson &id)
{
    OrderedJson out = OrderedJson::object();
    out["id"] = id;
    out["ok"] = true;
    return out;
}

OrderedJson failure(const OrderedJson &id, const QString &error)
{
    OrderedJson out = OrderedJson::object();
    out["id"] = id;
    out["ok"] = false;
    out["error"] = error.toStdString();
    return out;
}

// A string member, or nothing when absent or of another type.
std::optional<QString> stringField(const OrderedJson &request, const char *key)
{
    const auto it = request.find(key);
    if (it == request.end() || !it->is_string())
        return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

// "main/content" gives "main"; a path without a slash, such as the root's, gives an empty text.
// Cutting at the last slash works because slashes inside names are escaped.
QString parentPath(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? QString() : path.left(slash);
}

// The shown text of a node's state: a text's or field's text, a button's caption.
std::optional<std::string> shownText(const OrderedJson &state)
{
    // "text" wins over "caption" when a state has both; a value that is not a string is passed
    // over.
    for (const char *key : {"text", "caption"})
        if (const auto it = state.find(key); it != state.end() && it->is_string())
            return it->get<std::string>();
    return std::nullopt;
}

} // namespace

InspectProtocol::InspectProtocol(Host host) : host_(std::move(host)) {}

InspectProtocol::~InspectProtocol()
{
    // The scheduled callbacks capture `this`, so none may stay pending after destruction. Waits
    // still open end without an answer.
    if (host_.scheduler) {
        if (lookTimer_)
            host_.scheduler->cancel(lookTimer_);
        for (const auto &[key, wait] : waits_)
            host_.scheduler->cancel(wait.timer);
    }
}

int InspectProtocol::open(Client client)
{
    // Ids count up and are not handed out again, so a late closed() for an old client cannot hit a
    // newer one.
    const int id = nextClient_++;
    clients_[id].io = std::move(client);
    return id;
}

void InspectProtocol::closed(int client)
{
    clients_.erase(client);
    for (auto it = waits_.begin(); it != waits_.end();) {
        if (it->second.client == client) {
            if (host_.scheduler)
                host_.scheduler->cancel(it->second.timer);
            it = waits_.erase(it);
        } else {
            ++it;
        }
    }
    // The departed client may have been the last one waiting or listening, in which case the timer
    // stops here.
    updateLooking();
}

void InspectProtocol::receive(int client, const QByteArray &message)
{
    // One request per message, or several separated by newlines.
    for (const QByteArray &line : message.split('\n')) {
        // A trailing newline or a blank line between requests is no error.
        if (line.trimmed().isEmpty())
            continue;
        if (!clients_.contains(client))
            return; // closed by an earlier line
        handle(client, line.toStdString());
    }
}

void InspectProtocol::handle(int client, const std::string &line)
{
    // Exceptions are switched off, so bad JSON comes back as a discarded value instead of
    // throwing.
    const OrderedJson request = OrderedJson::parse(line, nullptr, false);
    if (request.is_discarded() || !request.is_object()) {
        qCInfo(lcInspect) << "malformed request dropped (" << line.size() << "bytes)";
        refuse(client, nullptr, QStringLiteral("malformed request: expected one JSON object per message or line"));
        return;
    }
    // An id that is missing, or neither a string nor a number, is answered as null.
    OrderedJson id = nullptr;
    if (const auto it = request.find("id"); it != request.end() && (it->is_string() || it->is_number()))
        id = *it;
    const std::optional<QString> verb = stringField(request, "verb");
    ClientState &state = clients_[client];
    if (!state.authenticated) {
        const std::optional<QString> token = stringField(request, "token");
        // An absent verb also compares unequal to "auth", so it ends up here.
        if (verb != u"auth" || !token) {
            qCInfo(lcInspect) << "request without the token refused; client closed";
            send(client, failure(id, QStringLiteral("not authenticated: send {\"verb\":\"auth\",\"token\":...} first")));
        } else if (!TokenMatches(token->toUtf8(), host_.token)) {
            qCInfo(lcInspect) << "wrong token refused; client closed";
            send(client, failure(id, QStringLiteral("wrong token")));
        } else {
            state.authenticated = true;
            send(client, ok(id));
            return;
        }
        // Forgotten first: closing the socket may report its end at once.
        const std::function<void()> close = clients_[client].io.close;
        closed(client);
        if (close)
            close();
        return;
    }
    if (!verb) {
        refuse(client, id, QStringLiteral("malformed request: no \"verb\""));
        return;
    }
    // No value means that nothing is to be sent now: a wait goes on, or quit has already been
    // answered.
    if (std::optional<OrderedJson> reply = answer(client, id, request))
        send(client, *reply);
}

std::optional<OrderedJson> InspectProtocol::answer(int client, const OrderedJson &id, const OrderedJson &request)
{
    // Dereferenced without a check because handle() has already refused requests whose verb is not
    // a string.
    const QString verb = *stringField(request, "verb");
    // Asked for anew on each request, so a tree that was replaced is not used through an old
    // pointer. ResolvePath turns a null root into an error.
    ui::Node *root = host_.root ? host_.root() : nullptr;
    // The node a request names by "path"; for a dump, the root when none is given.
    auto target = [&](bool rootWhenAbsent) -> Resolved {
        const std::optional<QString> path = stringField(request, "path");
        if (!path) {
            // A "path" that is present but not a string is an error even for a dump, rather than a
            // silent dump of the root.
            if (rootWhenAbsent && !request.contains("path"))
                return {root, root ? QString() : QStringLiteral("there is no screen tree")};
            return {nullptr, QStringLiteral("\"path\" must be a text")};
        }
        return ResolvePath(root, *path);
    };
    // Actions return an empty text on success, which becomes an ok answer; other texts become the
    // error.
    auto acted = [&](const QString &error) -> OrderedJson { return error.isEmpty() ? ok(id) : failure(id, error); };

    if (verb == u"dump") {
        const Resolved found = target(true);
        if (!found.node)
            return failure(id, found.error);
        int depth = -1;
        if (const auto it = request.find("depth"); it != request.end()) {
            if (!it->is_number_integer())
                return failure(id, QStringLiteral("\"depth\" must be a whole number"));
            // Clamped while still a long long, so the narrowing to int cannot overflow: 99999
            // becomes 10000 and -7 becomes -1, the same as no depth at all.
            depth = int(std::clamp<long long>(it->get<long long>(), -1, 10000));
        }
        OrderedJson out = ok(id);
        out["node"] = DumpTree(found.node, depth);
        return out;
    }
    if (verb == u"tap" || verb == u"type" || verb == u"set") {
        // The node is resolved first, so a bad path is reported ahead of a bad "text" or "value".
        const Resolved found = target(false);
        if (!found.node)
            return failure(id, found.error);
        if (verb == u"tap")
            return acted(Tap(found.node));
        if (verb == u"type") {
            const std::optional<QString> text = stringField(request, "text");
            if (!text)
                return failure(id, QStringLiteral("\"text\" must be a text"));
            return acted(Type(found.node, *text));
        }
        const auto value = request.find("value");
        if (value == request.end())
            return failure(id, QStringLiteral("\"value\" is missing"));
        return acted(Set(found.node, *value));
    }
    if (verb == u"back") {
        if (host_.back)
            host_.back();
        return ok(id);
    }
    if (verb == u"wait")
        return startWait(client, id, request);
    if (verb == u"events") {
        const auto on = request.find("on");
        if (on != request.end() && !on->is_boolean())
            return failure(id, QStringLiteral("\"on\" must be true or false"));
        // Leaving "on" out switches events on.
        clients_[client].listening = on == request.end() || on->get<bool>();
        // While another client still listens the snapshot is kept, and a newcomer shares it: it
        // hears of changes since the last look, not of the tree as it stands.
        haveLastLook_ = haveLastLook_ && anyListening();
        updateLooking();
        return ok(id);
    }
    if (verb == u"screenshot") {
        const QByteArray png = host_.screenshotPng ? host_.screenshotPng() : QByteArray();
        if (png.isEmpty())
            return failure(id, QStringLiteral("no frame to take: the window is not on screen"));
        OrderedJson out = ok(id);
        out["png"] = png.toBase64().toStdString();
        return out;
    }
    if (verb == u"quit") {
        // Answered before the host is told to quit, since that may take the connection down.
        // Returning nothing keeps handle() from answering twice.
        send(client, ok(id));
        if (host_.quit)
            host_.quit();
        return std::nullopt;
    }
    // This client has authenticated already, so a repeated auth succeeds without its token being
    // compared.
    if (verb == u"auth")
        return ok(id);
    return failure(id, QStringLiteral("unknown verb \"%1\" (dump, tap, type, set, back, wait, events, screenshot, quit)")
                           .arg(verb));
}

std::optional<OrderedJson> InspectProtocol::startWait(int client, const OrderedJson &id, const OrderedJson &request)
{
    Wait wait;
    wait.client = client;
    wait.id = id;
    const std::optional<QString> path = stringField(request, "path");
    if (!path)
        return failure(id, QStringLiteral("\"path\" must be a text"));
    wait.path = *path;
    // A missing "until", or one that is not a string, means "shown".
    const QString until = stringField(request, "until").value_or(QStringLiteral("shown"));
    if (until == u"shown") {
        wait.until = Until::Shown;
    } else if (until == u"hidden") {
        wait.until = Until::Hidden;
    } else if (until.startsWith(u"text=")) {
        wait.until = Until::Text;
        // Skips the five characters of "text=": "text=Ready" waits for "Ready", and a bare "text="
        // for an empty text.
        wait.text = until.mid(5);
    } else {
        return failure(id, QStringLiteral("\"until\" must be shown, hidden or text=..."));
    }
    const auto timeout = request.find("timeout");
    if (timeout == request.end() || !timeout->is_number() || !std::isfinite(timeout->get<double>())
        || timeout->get<double>() < 0 || timeout->get<double>() > kMaxWaitSeconds)
        return failure(id, QStringLiteral("\"timeout\" must be a number of seconds from 0 to %1").arg(kMaxWaitSeconds));
    wait.timeout = timeout->get<double>();
    if (!host_.scheduler)
        return failure(id, QStringLiteral("waiting is not available"));
    // Refused at the start, because satisfied() never accepts a masked node and the client would
    // just run into its timeout. The test is repeated there, since the path may name a different
    // node later.
    if (wait.until == Until::Text) {
        ui::Node *root = host_.root ? host_.root() : nullptr;
        if (const Resolved found = ResolvePath(root, wait.path); found.node && IsMaskedNode(found.node))
            return failure(id, QStringLiteral("the text of %1 is not shown on this channel").arg(PathOf(found.node)));
    }
    // A condition that already holds is answered at once, without a timer or an entry in waits_.
    if (satisfied(wait)) {
        OrderedJson out = ok(id);
        out["node"] = NodeState(ResolvePath(host_.root ? host_.root() : nullptr, wait.path).node);
        return out;
    }
    const std::uint64_t key = nextWait_++;
    // The callback holds the key, not a pointer to the wait, so finishWait() can tell when the
    // wait is already gone.
    wait.timer = host_.scheduler->after(wait.timeout, [this, key] { finishWait(key, true); });
    waits_.emplace(key, std::move(wait));
    updateLooking();
    return std::nullopt;
}

bool InspectProtocol::satisfied(const Wait &wait) const
{
    ui::Node *root = host_.root ? host_.root() : nullptr;
    // The path is resolved again at each check, so the node may be destroyed and rebuilt while the
    // wait goes on.
    const ui::Node *node = ResolvePath(root, wait.path).node;
    switch (wait.until) {
    case Until::Shown:
        return node && node->activeInHierarchy();
    case Until::Hidden:
        // A node that does not exist counts as hidden, and so does a missing tree.
        return !node || !node->activeInHierarchy();
    case Until::Text:
        // A state with neither text nor caption yields no value, which equals no string; even a
        // wait for an empty text is not met by it.
        return node && !IsMaskedNode(node) && shownText(NodeState(node)) == wait.text.toStdString();
    }
    return false;
}

void InspectProtocol::finishWait(std::uint64_t key, bool timedOut)
{
    const auto it = waits_.find(key);
    // The key can be gone when an earlier answer in the same look made its client disappear,
    // taking its other waits along.
    if (it == waits_.end())
        return;
    const Wait wait = std::move(it->second);
    // Removed before the answer is sent, since sending may call closed(), which walks and erases
    // waits_ itself.
    waits_.erase(it);
    // After a timeout the timer has already fired, so there is nothing to cancel.
    if (!timedOut && host_.scheduler)
        host_.scheduler->cancel(wait.timer);
    ui::Node *root = host_.root ? host_.root() : nullptr;
    const ui::Node *node = ResolvePath(root, wait.path).node;
    OrderedJson out = timedOut ? failure(wait.id, QStringLiteral("timed out after %1 s waiting for %2")
                                                      .arg(wait.timeout)
                                                      .arg(wait.path))
                               : ok(wait.id);
    // A timed-out wait carries the node's present state as well, or null when the path finds
    // nothing.
    out["node"] = node ? NodeState(node) : OrderedJson(nullptr);
    send(wait.client, out);
    updateLooking();
}

void InspectProtocol::socketEvent(const std::string &nsp, const std::string &event, const OrderedJson &args)
{
    if (!anyListening())
        return;
    OrderedJson out = OrderedJson::object();
    out["event"] = "socket";
    out["nsp"] = nsp;
    out["name"] = event;
    out["args"] = MaskPayload(args);
    // Walks a copy of the ids; send() ignores one whose client has gone in the meantime.
    for (const int id : listeners())
        send(id, out);
}

void InspectProtocol::send(int client, const OrderedJson &message)
{
    const auto it = clients_.find(client);
    if (it == clients_.end() || !it->second.io.send)
        return;
    // A copy: a failing socket may report its end, and so remove the client,
    // while this runs.
    const std::function<void(const QByteArray &)> deliver = it->second.io.send;
    // Invalid UTF-8 inside a string is replaced instead of making dump() throw, and the indent of
    // -1 keeps the message on one line.
    deliver(QByteArray::fromStdString(message.dump(-1, ' ', false, OrderedJson::error_handler_t::replace)));
}

void InspectProtocol::refuse(int client, const OrderedJson &id, const QString &error)
{
    send(client, failure(id, error));
}

std::vector<int> InspectProtocol::listeners() const
{
    std::vector<int> out;
    for (const auto &[id, client] : clients_)
        if (client.listening)
            out.push_back(id);
    return out;
}

bool InspectProtocol::anyListening() const
{
    return std::any_of(clients_.begin(), clients_.end(), [](const auto &entry) { return entry.second.listening; });
}

// Brings the timer in line with what is needed now, so it must follow changes to waits_ or to who
// listens. Calling it again without a change does nothing: a pending timer is neither restarted
// nor postponed.
void InspectProtocol::updateLooking()
{
    const bool wanted = host_.scheduler && (!waits_.empty() || anyListening());
    if (!anyListening()) {
        // With no listener left the snapshot would go stale, and a later listener would be told of
        // old changes as if they were new.
        lastLook_.clear();
        haveLastLook_ = false;
    }
    if (wanted && !lookTimer_) {
        if (anyListening() && !haveLastLook_) {
            // The starting point for the first comparison, so nodes already present are not
            // reported as added.
            lastLook_ = FlattenTree(host_.root ? host_.root() : nullptr);
            haveLastLook_ = true;
        }
        lookTimer_ = host_.scheduler->after(kLookSeconds, [this] { look(); });
    } else if (!wanted && lookTimer_) {
        host_.scheduler->cancel(lookTimer_);
        lookTimer_ = 0;
    }
}

void InspectProtocol::look()
{
    // The timer fires once. Its id is cleared first, or updateLooking() would take it for pending
    // and not schedule the next look.
    lookTimer_ = 0;
    if (anyListening())
        reportNodeChanges();
    // Keys are gathered before any wait is finished, because finishWait() erases from the map
    // being walked.
    std::vector<std::uint64_t> done;
    for (const auto &[key, wait] : waits_)
        if (satisfied(wait))
            done.push_back(key);
    for (const std::uint64_t key : done)
        finishWait(key, false);
    updateLooking();
}

void InspectProtocol::reportNodeChanges()
{
    std::map<QString, OrderedJson> now = FlattenTree(host_.root ? host_.root() : nullptr);
    // Happens when a client starts listening while a wait already keeps the timer running:
    // updateLooking() takes no snapshot then, so this look becomes the starting point and reports
    // nothing.
    if (!haveLastLook_) {
        lastLook_ = std::move(now);
        haveLastLook_ = true;
        return;
    }
    // A subtree that comes or goes is told once, by its top node; a node whose
    // only change is being shown or hidden along with its parent is not told.
    QSet<QString> added;
    QSet<QString> removed;
    QSet<QString> shownFlipped;
    for (const auto &[path, state] : now)
        if (!lastLook_.contains(path))
            added.insert(path);
    for (const auto &[path, state] : lastLook_)
        if (!now.contains(path))
            removed.insert(path);
    std::vector<OrderedJson> events;
    auto event = [](const char *change, const QString &path, const OrderedJson *state) {
        OrderedJson out = OrderedJson::object();
        out["event"] = "node";
        out["change"] = change;
        out["path"] = path.toStdString();
        if (state)
            out["state"] = *state;
        return out;
    };
    for (const auto &[path, state] : now) {
        if (added.contains(path)) {
            // With "main/A" and "main/A/B" both new, only "main/A" is told, because the parent of
            // the second is itself in the set.
            if (!added.contains(parentPath(path)))
                events.push_back(event("added", path, &state));
            continue;
        }
        const OrderedJson &before = lastLook_.at(path);
        if (before == state)
            continue;
        if (before.value("shown", false) != state.value("shown", false)) {
            // Recorded even when the event is then left out, so the silence carries on to deeper
            // levels. It relies on the map's order, in which a parent's path comes before the
            // longer paths that begin with it.
            shownFlipped.insert(path);
            // Copies the old state with the new "shown" value; if that equals the new state,
            // nothing else changed. When a panel is hidden, its button stays silent, but is told
            // if its caption changed as well.
            OrderedJson beforeShown = before;
            beforeShown["shown"] = state.value("shown", false);
            if (beforeShown == state && shownFlipped.contains(parentPath(path)))
                continue;
        }
        events.push_back(event("changed", path, &state));
    }
    // Removals follow additions and changes, and carry no state because the node is gone.
    for (const auto &[path, state] : lastLook_)
        if (removed.contains(path) && !removed.contains(parentPath(path)))
            events.push_back(event("removed", path, nullptr));
    // The snapshot is replaced before sending, since a send may end in closed() and
    // updateLooking(), which can clear lastLook_. The events hold their own copies of the states,
    // so they outlast it.
    lastLook_ = std::move(now);
    const std::vector<int> ids = listeners();
    for (const OrderedJson &out : events)
        for (const int id : ids)
            send(id, out);
}

} // namespace inspect
