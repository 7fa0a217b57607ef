#pragma once

#include <string>
#include <utility>

#include "net/SocketRouter.h"

// Routes requests over one connection the way the connection manager does,
// for tests that do not build the manager: the root "/", the two tournament
// namespaces, and a game namespace the test selects (as the table screen and
// the selected game type would). With `connected(false)` every accessor
// returns null, as before the first connect.
namespace fakes {

class FakeRouter final : public net::SocketRouter {
public:
    explicit FakeRouter(net::ConnectionLink &link) : link_(link) {}

    net::SocketLink *root() override { return pick("/"); }
    net::SocketLink *CashSocket() override { return pick(cashNamespace_); }
    net::SocketLink *RegTournamentSocket() override { return pick("/cash_regular_texas"); }
    net::SocketLink *SNGTournamentSocket() override { return pick("/cash_sng_texas"); }

    // The game namespace CashSocket returns, e.g. "/cash_sng_texas" or "/" + a room's namespace text.
    void setCashNamespace(std::string nsp) { cashNamespace_ = std::move(nsp); }
    const std::string &cashNamespace() const { return cashNamespace_; }
    void setConnected(bool available) { available_ = available; }

private:
    net::SocketLink *pick(const std::string &nsp) { return available_ ? &link_.socket(nsp) : nullptr; }

    net::ConnectionLink &link_;
    std::string cashNamespace_ = "/";
    bool available_ = true;
};

} // namespace fakes
