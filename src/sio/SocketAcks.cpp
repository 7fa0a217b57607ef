// The acknowledgements of a namespace socket: the answer a handler gives the
// server, and the answers to the socket's own emits (on time, late, or
// released when the connection goes).

#include "sio/Socket.h"

#include <algorithm>

#include "sio/Log.h"
#include "sio/Manager.h"

namespace sio {

void AckResponder::operator()(Json args) const
{
    if (!state_ || state_->answered)
        return;
    state_->answered = true;
    const auto socket = state_->socket.lock();
    if (!socket || !*socket)
        return;
    if (!args.is_array())
        args = singleArg(std::move(args));
    (*socket)->sendAck(state_->id, state_->generation, std::move(args));
}

void Socket::ackTimedOut(std::uint64_t id)
{
    const auto it = acks_.find(id);
    if (it == acks_.end())
        return;
    auto pending = std::move(it->second);
    acks_.erase(it);
    // A packet still waiting to leave is not sent any more.
    sendBuffer_.erase(std::remove_if(sendBuffer_.begin(), sendBuffer_.end(),
                                     [id](const Outgoing &o) { return o.ackId == id; }),
                      sendBuffer_.end());
    AckReply reply;
    reply.error = "timeout";
    pending.callback(reply);
}

void Socket::releaseAcks(bool sentOnly, const char *error)
{
    std::vector<AckCallback> released;
    for (auto it = acks_.begin(); it != acks_.end();) {
        if (sentOnly && !it->second.sent) {
            ++it;
            continue;
        }
        if (it->second.timer)
            manager_.scheduler().cancel(it->second.timer);
        released.push_back(std::move(it->second.callback));
        it = acks_.erase(it);
    }
    // Called after the table is consistent: a callback may emit again.
    for (auto &cb : released) {
        AckReply reply;
        reply.error = error;
        cb(reply);
    }
}

void Socket::onAck(Packet &&packet)
{
    if (!packet.id) {
        qCWarning(lcSio) << "ACK without an id, dropped";
        return;
    }
    const auto it = acks_.find(*packet.id);
    if (it == acks_.end() || !it->second.sent) {
        qCWarning(lcSio) << "ACK for an unknown id, dropped:" << *packet.id;
        return;
    }
    auto pending = std::move(it->second);
    acks_.erase(it);
    if (pending.timer)
        manager_.scheduler().cancel(pending.timer);
    AckReply reply;
    if (packet.usable())
        reply.args = std::move(packet.data);
    else
        reply.error = "invalid payload"; // the caller is answered all the same
    pending.callback(reply);
}

void Socket::sendAck(std::uint64_t id, std::uint64_t generation, Json args)
{
    if (!connected_ || generation != manager_.generation()) {
        qCInfo(lcSio) << "acknowledgement for a previous connection, dropped";
        return;
    }
    Packet p;
    p.type = PacketType::Ack;
    p.nsp = nsp_;
    p.id = id;
    p.hasData = true;
    p.data = std::move(args);
    auto encoded = encodePacket(std::move(p));
    if (!encoded) {
        qCWarning(lcSio) << "cannot encode acknowledgement:" << encoded.error().c_str();
        return;
    }
    manager_.send(encoded.value());
}

} // namespace sio
