#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

#include "net/SocketLink.h"
#include "net/SocketRouter.h"
#include "shell/vocab/Vocab.h"

class Device;
class SessionRecovery;
class PreferenceStore;
class UIManager;

namespace timing {
class Scheduler;
}

// The base URLs of the servers, fixed when the client is built.
namespace ServerEndpoints {
QString ClientProductionBaseUrl();
QString ProductionBaseUrl();
QString DevLocalBaseUrl(int n); // n from 1 to 4
} // namespace ServerEndpoints

// The connection manager: the one Socket.IO connection of the process, the
// sockets of the game namespaces, the connection-state handling and the
// re-attachment of the player after a reconnection.
class Lobby : public QObject, public net::SocketRouter {
    Q_OBJECT

public:
    static inline const std::string SOCKET_EVENT_CONNECT = "connect";
    static inline const std::string SOCKET_EVENT_RECONNECT = "reconnect";
    static inline const std::string SOCKET_EVENT_RECONNECTING = "reconnecting";
    static inline const std::string SOCKET_EVENT_RECONNECT_ATTEMPT = "reconnect_attempt";
    static inline const std::string SOCKET_EVENT_RECONNECT_FAILED = "reconnect_failed";
    static inline const std::string SOCKET_EVENT_DISCONNECT = "disconnect";
    static inline const std::string SOCKET_EVENT_ForceLogout = "forceLogOut";
    static inline const std::string SOCKET_EVENT_Maintenance = "maintenanceServer";
    static inline const std::string RegularTournamentNamespace = "/cash_regular_texas";
    static inline const std::string SngTournamentNamespace = "/cash_sng_texas";

    static inline const QString ReconnectingText = QStringLiteral("Reconnecting...");
    static inline const QString TimeoutText = QStringLiteral("Internet Connection is Low Or Server TimerOut");
    static inline const QString SessionEndedText =
        QStringLiteral("Your session could not be restored. Please log in again.");
    // Repeats of "ReconnectPlayer" after answers that are not final, before
    // the player is asked to log in again (1 + 2 + 4 + 8 + 16 + 30 s of pauses).
    static constexpr int MaxReconnectRetries = 6;

    // The pause before the reconnect request is repeated: 1 s, doubling, at most 30 s.
    static double ReconnectRetryDelay(int retry);

    Lobby(UIManager &shell, net::ConnectionFactory *factory, Device *device, PreferenceStore *preferences,
          timing::Scheduler *scheduler);
    ~Lobby() override;

    static Lobby *Instance();

    // The base URL of a server choice; nullopt for Custom without a stored
    // address. A number naming no member is LIVE.
    static std::optional<QString> BaseUrl(SERVER server, const PreferenceStore *preferences);
    // The connection request for a base URL and device id.
    static net::ConnectionRequest MakeRequest(const QString &baseUrl, const QString &deviceId);

    void ConnectToSocket();
    // RejoinUser: close the manager, and open it again.
    void CloseManager();
    void OpenManager();
    // A logout: the connection is closed, opened again and then replaced by a
    // new one from ConnectToSocket (a new manager, the device id read again),
    // so no namespace socket of the ended session's connection survives.
    void LogOutConnection();
    // The shell is going away: close the connection for good.
    void Shutdown();

    net::ConnectionLink *socketManager() const { return socketManager_.get(); }
    bool IsConnected() const;

    // SocketRouter
    net::SocketLink *root() override;
    net::SocketLink *CashSocket() override;
    net::SocketLink *RegTournamentSocket() override { return regTournamentSocket_; }
    net::SocketLink *SNGTournamentSocket() override { return sngTournamentSocket_; }

    void SetCashSocket(net::SocketLink *socket) { cashSocket_ = socket; }
    // Expires when the current connection (and every socket of it) ends.
    std::weak_ptr<void> connectionAlive() const { return generation_; }
    void SetSocketNamespace(const QString &nsp);
    QString SocketNamespace() const;
    // The socket of a room's namespace ("/" followed by its namespace text)
    // on the current connection, made on first use; null without one.
    net::SocketLink *NamespaceSocket(const QString &nsp);

    void ReconnectPlayerCall();
    void GetReconnectGameCall();
    void OnLoginScreenTap();
    // The network is back or the app woke from a pause: reconnect now instead
    // of after the back-off (an open link is checked at once).
    void ResumeNow();
    // Seconds until the next reconnection attempt; negative when none waits.
    double SecondsUntilReconnect() const;

    QString deviceUniqueID;

private:
    void subscribeConnectionEvents(net::SocketLink &root);
    void onConnect();
    void onReconnect();
    void onReconnecting();
    void onReconnectAttempt();
    void onDisconnect(const net::Json &args);
    void onSessionLost();
    void endSession();
    void showReconnecting();
    void rejoinTournamentNamespaces();
    void hideReconnecting();
    void onReconnectFailed();
    void onForceLogOut(const net::Json &args);
    void onMaintenance(const net::Json &args);
    void sendReconnectPlayer();
    void retryReconnectLater();
    void cancelRetry();

    UIManager &shell_;
    net::ConnectionFactory *factory_;
    Device *device_;
    PreferenceStore *preferences_;
    timing::Scheduler *scheduler_;
    std::unique_ptr<net::ConnectionLink> socketManager_;
    net::SocketLink *regTournamentSocket_ = nullptr;
    net::SocketLink *sngTournamentSocket_ = nullptr;
    net::SocketLink *cashSocket_ = nullptr;
    std::unique_ptr<SessionRecovery> recovery_;
    int reconnectRetries_ = 0;
    double reconnectingSince_ = -1; // scheduler time the connection dropped; negative while connected
    bool rootRejoinPending_ = false; // the server ended the root namespace; re-attach once it is joined again
    std::uint64_t retryTimer_ = 0;
    std::shared_ptr<int> generation_ = std::make_shared<int>(0); // answers of an old connection are ignored
};
