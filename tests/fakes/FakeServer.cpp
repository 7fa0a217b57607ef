/*
 * Carries traffic both ways between the app and a test. Emits go from a socket through record()
 * into one log, where the test finds and answers them; pushes and state events go to the newest
 * live connection, whose sockets run the matching handlers. Sockets read their connection's
 * connected flag through a pointer. The server keeps unowned pointers to connections, so a dying
 * connection calls forget() and a dying server calls detach(), which lets either go first.
 */
#include "FakeServer.h"

#include <algorithm>
#include <utility>

#include "net/Packet.h"

#pragma push_macro("emit")
#undef emit

namespace fakes {

// FakeSocket

FakeSocket::FakeSocket(FakeServer *server, std::string nsp, const bool *connected)
    : server_(server), nsp_(std::move(nsp)), connected_(connected)
{
}

net::SocketLink::HandlerId FakeSocket::on(const std::string &event, net::PacketHandler handler)
{
    // Ids grow and are not reused within a socket, so deliver() can tell a removed handler from a
    // later one.
    const HandlerId id = nextId_++;
    subscriptions_.push_back({id, event, std::move(handler)});
    return id;
}

void FakeSocket::off(const std::string &event)
{
    std::erase_if(subscriptions_, [&](const Subscription &s) { return s.event == event; });
}

void FakeSocket::off(const std::string &event, HandlerId id)
{
    std::erase_if(subscriptions_, [&](const Subscription &s) { return s.event == event && s.id == id; });
}

void FakeSocket::emit(const std::string &event, const Json &argument, net::PacketHandler ack)
{
    // The connected state is sampled now, and an emit made while disconnected is still recorded.
    // After detach() the emit is dropped.
    if (server_)
        server_->record(nsp_, event, argument, std::move(ack), *connected_);
}

int FakeSocket::deliver(const std::string &event, const Json &args)
{
    // Ids first: handlers may subscribe or unsubscribe while this runs.
    std::vector<HandlerId> ids;
    for (const Subscription &s : subscriptions_) {
        if (s.event == event)
            ids.push_back(s.id);
    }
    int ran = 0;
    // Each id is looked up afresh because a handler may have changed the vector. If handler 1 of
    // 1, 2, 3 removes 2, then 1 and 3 run and the result is 2.
    for (HandlerId id : ids) {
        const auto found = std::find_if(subscriptions_.begin(), subscriptions_.end(),
                                        [&](const Subscription &s) { return s.id == id; });
        if (found == subscriptions_.end() || !found->handler)
            continue;
        const net::PacketHandler handler = found->handler; // survives its own off()
        handler(args);
        ++ran;
    }
    return ran;
}

std::size_t FakeSocket::handlerCount(const std::string &event) const
{
    return std::size_t(std::count_if(subscriptions_.begin(), subscriptions_.end(),
                                     [&](const Subscription &s) { return s.event == event; }));
}

// FakeConnection

FakeConnection::FakeConnection(FakeServer *server, net::ConnectionRequest request)
    : server_(server), request_(std::move(request))
{
}

FakeConnection::~FakeConnection()
{
    if (server_)
        server_->forget(this);
}

net::SocketLink &FakeConnection::socket(const std::string &nsp)
{
    if (FakeSocket *existing = findSocket(nsp))
        return *existing;
    // Each socket has its own allocation, so references handed out earlier survive growth of this
    // vector.
    sockets_.push_back(std::make_unique<FakeSocket>(server_, nsp, &connected_));
    return *sockets_.back();
}

void FakeConnection::open()
{
    ++opens_;
}

void FakeConnection::close()
{
    ++closes_;
    // Clears the flag without raising "disconnect"; a test that wants the event calls
    // raiseDisconnect().
    connected_ = false;
}

std::vector<FakeSocket *> FakeConnection::sockets() const
{
    // The copied list lets raise() keep iterating when a handler asks for a new namespace and
    // sockets_ grows.
    std::vector<FakeSocket *> result;
    for (const auto &socket : sockets_)
        result.push_back(socket.get());
    return result;
}

FakeSocket *FakeConnection::findSocket(const std::string &nsp) const
{
    for (const auto &socket : sockets_) {
        if (socket->nsp() == nsp)
            return socket.get();
    }
    return nullptr;
}

void FakeConnection::detach()
{
    // Sockets hold their own server pointer, so both levels must be cleared.
    server_ = nullptr;
    for (const auto &socket : sockets_)
        socket->detach();
}

// FakeServer

FakeServer::FakeServer() = default;

FakeServer::~FakeServer()
{
    // Connections the app still holds go quiet instead of calling back.
    for (FakeConnection *connection : live_)
        connection->detach();
}

std::unique_ptr<net::ConnectionLink> FakeServer::connect(const net::ConnectionRequest &request)
{
    requests_.push_back(request);
    auto connection = std::make_unique<FakeConnection>(this, request);
    // The root namespace exists from the start, as with the real client.
    connection->socket("/");
    live_.push_back(connection.get());
    return connection;
}

FakeConnection *FakeServer::connection() const
{
    // If A and then B connect, B is current; once B is destroyed, A is current again.
    return live_.empty() ? nullptr : live_.back();
}

void FakeServer::forget(FakeConnection *connection)
{
    std::erase(live_, connection);
}

void FakeServer::record(const std::string &nsp, const std::string &event, const Json &argument,
                        net::PacketHandler ack, bool connected)
{
    Emitted emitted;
    emitted.nsp = nsp;
    emitted.event = event;
    emitted.json = net::DumpJson(argument);
    emitted.argument = argument;
    emitted.ack = std::move(ack);
    emitted.connected = connected;
    emits_.push_back(std::move(emitted));
}

const Emitted *FakeServer::emitAt(std::size_t n) const
{
    // The pointer survives later emits, since appending to a deque keeps its elements in place,
    // but not clearEmits().
    return n < emits_.size() ? &emits_[n] : nullptr;
}

const Emitted *FakeServer::lastEmit() const
{
    return emits_.empty() ? nullptr : &emits_.back();
}

const Emitted *FakeServer::lastEmit(std::string_view event) const
{
    for (auto it = emits_.rbegin(); it != emits_.rend(); ++it) {
        if (it->event == event)
            return &*it;
    }
    return nullptr;
}

std::size_t FakeServer::countOf(std::string_view event) const
{
    return std::size_t(std::count_if(emits_.begin(), emits_.end(), [&](const Emitted &e) { return e.event == event; }));
}

bool FakeServer::answer(std::size_t n, const Json &args)
{
    if (n >= emits_.size() || !emits_[n].ack || emits_[n].answered)
        return false;
    // Marked before the handler runs, so a nested answer to the same emit is refused.
    emits_[n].answered = true;
    // A copy: the handler may emit (growing the record) or clear it.
    const net::PacketHandler ack = emits_[n].ack;
    ack(args);
    return true;
}

bool FakeServer::answerLast(const Json &args)
{
    // The empty check comes first because size() - 1 would wrap around at zero.
    return !emits_.empty() && answer(emits_.size() - 1, args);
}

bool FakeServer::answerLast(std::string_view event, const Json &args)
{
    // n stays one above the index, so the unsigned loop can end at 0. Only the newest match is
    // tried: if it cannot be answered, older ones are left alone.
    for (std::size_t n = emits_.size(); n > 0; --n) {
        if (emits_[n - 1].event == event)
            return answer(n - 1, args);
    }
    return false;
}

int FakeServer::push(const std::string &nsp, const std::string &event, const Json &args)
{
    FakeConnection *current = connection();
    // Looks the namespace up without creating it, so a push to one the app has not asked for runs
    // nothing.
    FakeSocket *socket = current ? current->findSocket(nsp) : nullptr;
    return socket ? socket->deliver(event, args) : 0;
}

int FakeServer::raise(const std::string &event, const Json &args)
{
    FakeConnection *current = connection();
    if (!current)
        return 0;
    int ran = 0;
    for (FakeSocket *socket : current->sockets())
        ran += socket->deliver(event, args);
    return ran;
}

void FakeServer::setConnected(bool connected)
{
    if (FakeConnection *current = connection())
        current->setConnected(connected);
}

int FakeServer::raiseConnect()
{
    // The flag changes before the event, so handlers already see isConnected() as true.
    setConnected(true);
    return raise("connect");
}

int FakeServer::raiseDisconnect(const std::string &reason)
{
    // Handlers of "disconnect" likewise see the socket as down already.
    setConnected(false);
    return raise("disconnect", Json::array({reason}));
}

std::size_t FakeServer::handlerCount(const std::string &nsp, const std::string &event) const
{
    FakeConnection *current = connection();
    FakeSocket *socket = current ? current->findSocket(nsp) : nullptr;
    return socket ? socket->handlerCount(event) : 0;
}

Json Ack(const Json &last)
{
    return Json::array({last});
}

} // namespace fakes

#pragma pop_macro("emit")
