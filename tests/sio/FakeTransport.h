/*
 * Records what the client asks of its transport and turns the test's calls into listener
 * callbacks. Code under test makes transports through the hub's factory; each one lists itself in
 * the hub while it lives, and the test finds the newest with last(). The hub must outlive the
 * factory and its transports, since both point back to it.
 */
#pragma once

// An in-process transport for Manager tests: the test plays the server,
// delivering frames and closes when it chooses, and reads what the client sent.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "sio/Transport.h"

class FakeTransport;

struct FakeHub {
    std::vector<FakeTransport *> live;
    int created = 0;
    FakeTransport *last() const { return live.empty() ? nullptr : live.back(); }
    sio::TransportFactory factory();
};

class FakeTransport final : public sio::Transport {
public:
    explicit FakeTransport(FakeHub &hub) : hub_(hub) { hub_.live.push_back(this); }
    // Takes its own address off the list, so last() cannot return a destroyed transport. The
    // others keep their order of creation.
    ~FakeTransport() override { hub_.live.erase(std::remove(hub_.live.begin(), hub_.live.end(), this), hub_.live.end()); }

    void setListener(sio::TransportListener *listener) override { listener_ = listener; }
    void open(const QUrl &u, const sio::TransportOptions &options) override
    {
        url = u;
        caCount = int(options.caCertificatesPem.size());
        urgentTexts = options.urgentTexts;
        opened = true;
    }
    void sendText(std::string_view utf8) override { sent.emplace_back(utf8); }
    void sendBinary(std::string_view bytes) override { sent.push_back("<bin>" + std::string(bytes)); }
    // Sets a flag and tells the listener nothing; a test that wants the close reported calls
    // drop().
    void close() override { closedByClient = true; }

    // The server's side.
    void accept()
    {
        if (listener_)
            listener_->transportOpened();
    }
    void text(const std::string &frame)
    {
        if (listener_)
            listener_->transportText(frame);
    }
    void binary(const std::string &frame)
    {
        if (listener_)
            listener_->transportBinary(frame);
    }
    void drop(bool error = false, const std::string &detail = "gone")
    {
        // A plain drop() reports no error, code 1000 and "gone"; drop(true) reports an error with
        // code 0.
        if (listener_)
            listener_->transportClosed({error, error ? 0 : 1000, detail});
    }
    // What the client sent since the last call.
    std::vector<std::string> take()
    {
        std::vector<std::string> out;
        out.swap(sent);
        return out;
    }

    QUrl url;
    int caCount = 0;
    std::vector<std::string> urgentTexts;
    bool opened = false;
    bool closedByClient = false;
    std::vector<std::string> sent;

private:
    FakeHub &hub_;
    sio::TransportListener *listener_ = nullptr;
};

inline sio::TransportFactory FakeHub::factory()
{
    return [this] {
        ++created;
        return std::make_unique<FakeTransport>(*this);
    };
}
