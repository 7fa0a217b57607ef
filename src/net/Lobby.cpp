#include "Lobby.h"

#include <QLoggingCategory>

#include <algorithm>
#include <cmath>

#include "net/Answer.h"
#include "net/ConnectionRecords.h"
#include "net/PokerEventResponse.h"
#include "net/SocketGamemanager.h"
#include "account/SessionRecovery.h"
#include "shell/core/ReconnectBar.h"
#include "shell/core/UIManager.h"
#include "shell/core/Loader.h"
#include "shell/format/MyExtension.h"
#include "shell/persistence/PreferenceStore.h"
#include "shell/platform/Device.h"
#include "table/screen/GamePanel.h"
#include "timing/Scheduler.h"

Q_LOGGING_CATEGORY(lcLobby, "holdem.net.connection")

namespace ServerEndpoints {
QString ClientProductionBaseUrl() { return QStringLiteral(HOLDEM_URL_CLIENTLIVE); }
QString ProductionBaseUrl() { return QStringLiteral(HOLDEM_URL_LIVE); }
QString DevLocalBaseUrl(int n)
{
    switch (n) {
    case 1: return QStringLiteral(HOLDEM_URL_DEVLOCAL1);
    case 2: return QStringLiteral(HOLDEM_URL_DEVLOCAL2);
    case 3: return QStringLiteral(HOLDEM_URL_DEVLOCAL3);
    default: return QStringLiteral(HOLDEM_URL_DEVLOCAL4);
    }
}
} // namespace ServerEndpoints

namespace {
Lobby *liveLobby = nullptr;

const QString kNoServerAddress =
    QStringLiteral("No server address is set. Enter the address of the server to connect to.");

std::string namespaceFor(const QString &text)
{
    // The room's namespace text, with one leading slash.
    QString nsp = text.trimmed();
    while (nsp.startsWith(u'/'))
        nsp.remove(0, 1);
    // Appended rather than `"/" + text`, which optimised GCC 12 builds
    // wrongly warn about (-Wrestrict).
    std::string out = "/";
    out += nsp.toStdString();
    return out;
}
} // namespace

Lobby::Lobby(UIManager &shell, net::ConnectionFactory *factory, Device *device, PreferenceStore *preferences,
             timing::Scheduler *scheduler)
    : shell_(shell), factory_(factory), device_(device), preferences_(preferences), scheduler_(scheduler),
      recovery_(std::make_unique<SessionRecovery>(shell))
{
    liveLobby = this;
}

Lobby::~Lobby()
{
    cancelRetry();
    if (liveLobby == this)
        liveLobby = nullptr;
}

Lobby *Lobby::Instance()
{
    return liveLobby;
}

double Lobby::ReconnectRetryDelay(int retry)
{
    return std::min(30.0, std::ldexp(1.0, std::clamp(retry, 0, 30)));
}

std::optional<QString> Lobby::BaseUrl(SERVER server, const PreferenceStore *preferences)
{
    switch (server) {
    case SERVER::CLIENTLIVE: return ServerEndpoints::ClientProductionBaseUrl();
    case SERVER::LIVE: return ServerEndpoints::ProductionBaseUrl();
    case SERVER::DevLocal1: return ServerEndpoints::DevLocalBaseUrl(1);
    case SERVER::DevLocal2: return ServerEndpoints::DevLocalBaseUrl(2);
    case SERVER::DevLocal3: return ServerEndpoints::DevLocalBaseUrl(3);
    case SERVER::DevLocal4: return ServerEndpoints::DevLocalBaseUrl(4);
    case SERVER::Custom: {
        QString url = preferences ? preferences->getString(PreferenceKeys::CUSTOM_URL).trimmed() : QString();
        while (url.endsWith(u'/'))
            url.chop(1);
        if (url.isEmpty())
            return std::nullopt;
        return url;
    }
    }
    return ServerEndpoints::ProductionBaseUrl();
}

net::ConnectionRequest Lobby::MakeRequest(const QString &baseUrl, const QString &deviceId)
{
    net::ConnectionRequest request;
    request.url = (baseUrl + QStringLiteral("/socket.io/")).toStdString();
    request.query = {
        {"__sails_io_sdk_version", "0.12.13"},
        {"__sails_io_sdk_platform", "browser"},
        {"__sails_io_sdk_language", "javascript"},
        {"device_id", deviceId.toStdString()},
    };
    request.reconnection = true;
    request.reconnectionAttempts = 600;
    request.reconnectionDelaySeconds = 60;
    request.timeoutSeconds = 5;
    // A dropped connection is tried again at once (a server restart or a
    // network change usually heals within a second), then with the back-off.
    request.reconnectFirstAttemptAtOnce = true;
    request.autoConnect = true;
    return request;
}

void Lobby::ConnectToSocket()
{
    cancelRetry();
    deviceUniqueID = device_ ? device_->uniqueDeviceId() : QString();
    const std::optional<QString> base = BaseUrl(shell_.server, preferences_);
    if (!base) {
        qCWarning(lcLobby) << "no server address is stored for the custom server";
        // After the start-up Reset, which would hide it.
        if (scheduler_)
            scheduler_->after(0, [this] {
                shell_.DisplayMessagePanel(kNoServerAddress, [this] {
                    shell_.HidePopup();
                    shell_.OpenHomePanel();
                });
            });
        return;
    }
    if (!factory_) {
        qCInfo(lcLobby) << "no connection factory: the client stays offline";
        return;
    }
    if (socketManager_)
        socketManager_->close();
    cashSocket_ = regTournamentSocket_ = sngTournamentSocket_ = nullptr;
    generation_ = std::make_shared<int>(0);
    rootRejoinPending_ = false;
    reconnectRetries_ = 0;

    const net::ConnectionRequest request = MakeRequest(*base, deviceUniqueID);
    socketManager_ = factory_->connect(request);
    if (!socketManager_)
        return;
    regTournamentSocket_ = &socketManager_->socket(RegularTournamentNamespace);
    sngTournamentSocket_ = &socketManager_->socket(SngTournamentNamespace);
    subscribeConnectionEvents(socketManager_->socket("/"));
    qCInfo(lcLobby).noquote() << "URL: " + QString::fromStdString(request.url);
}

void Lobby::subscribeConnectionEvents(net::SocketLink &rootSocket)
{
    rootSocket.on(SOCKET_EVENT_CONNECT, [this](const net::Json &) { onConnect(); });
    rootSocket.on(SOCKET_EVENT_RECONNECT, [this](const net::Json &) { onReconnect(); });
    rootSocket.on(SOCKET_EVENT_RECONNECTING, [this](const net::Json &) { onReconnecting(); });
    rootSocket.on(SOCKET_EVENT_RECONNECT_ATTEMPT, [this](const net::Json &) { onReconnectAttempt(); });
    rootSocket.on(SOCKET_EVENT_RECONNECT_FAILED, [this](const net::Json &) { onReconnectFailed(); });
    rootSocket.on(SOCKET_EVENT_DISCONNECT, [this](const net::Json &args) { onDisconnect(args); });
    rootSocket.on(SOCKET_EVENT_ForceLogout, [this](const net::Json &args) { onForceLogOut(args); });
    rootSocket.on(SOCKET_EVENT_Maintenance, [this](const net::Json &args) { onMaintenance(args); });
}

void Lobby::CloseManager()
{
    cancelRetry();
    hideReconnecting();
    if (socketManager_)
        socketManager_->close();
}

void Lobby::OpenManager()
{
    if (socketManager_)
        socketManager_->open();
}

void Lobby::LogOutConnection()
{
    CloseManager();
    OpenManager();
    ConnectToSocket();
}

void Lobby::Shutdown()
{
    cancelRetry();
    hideReconnecting();
    if (socketManager_)
        socketManager_->close();
}

bool Lobby::IsConnected() const
{
    return socketManager_ && socketManager_->isOpen();
}

net::SocketLink *Lobby::root()
{
    return socketManager_ ? &socketManager_->socket("/") : nullptr;
}

net::SocketLink *Lobby::CashSocket()
{
    if (shell_.selectedGameType == GameType::Touranment)
        cashSocket_ = regTournamentSocket_;
    else if (shell_.selectedGameType == GameType::sng)
        cashSocket_ = sngTournamentSocket_;
    return cashSocket_;
}

void Lobby::SetSocketNamespace(const QString &nsp)
{
    if (!socketManager_) {
        qCWarning(lcLobby) << "no connection for the namespace" << nsp;
        return;
    }
    cashSocket_ = &socketManager_->socket(namespaceFor(nsp));
}

net::SocketLink *Lobby::NamespaceSocket(const QString &nsp)
{
    return socketManager_ ? &socketManager_->socket(namespaceFor(nsp)) : nullptr;
}

QString Lobby::SocketNamespace() const
{
    return cashSocket_ ? QString::fromStdString(cashSocket_->nsp()) : QString();
}

// --- connection state --------------------------------------------------------

void Lobby::onConnect()
{
    if (net::SocketLink *r = root())
        shell_.SocketOn(*r);
    shell_.HideLoader();
    shell_.HidePopup();
    hideReconnecting(); // the outage is over
    if (rootRejoinPending_) {
        // The server had ended the root namespace while the connection
        // stayed: joined again, the player is re-attached as after a
        // reconnection.
        rootRejoinPending_ = false;
        rejoinTournamentNamespaces();
        if (!shell_.assetOfGame.SavedLoginData.PlayerId.isEmpty()) {
            reconnectRetries_ = 0;
            ReconnectPlayerCall();
        }
    }
}

void Lobby::onReconnect()
{
    shell_.HideLoader();
    shell_.HidePopup();
    hideReconnecting(); // the outage is over
    if (rootRejoinPending_)
        rejoinTournamentNamespaces();
    rootRejoinPending_ = false; // re-attached here, not again at "connect"
    reconnectRetries_ = 0;
    ReconnectPlayerCall();
}

// While the connection is re-established the loader shows "Reconnecting..."
// with one watchdog from the moment the connection dropped: each attempt only
// keeps the text, so a server that never comes back ends in the watchdog's
// message instead of a spinner for ever.
void Lobby::onReconnecting()
{
    const double now = scheduler_ ? scheduler_->now() : 0;
    if (reconnectingSince_ < 0)
        reconnectingSince_ = now;
    if (shell_.loader()->activeInHierarchy())
        shell_.loader()->txtMessage()->setText(ReconnectingText);
    else if (now - reconnectingSince_ < UIManager::kWatchdogSeconds)
        shell_.DisplayLoader(ReconnectingText);
    // else: the watchdog has told the player already; the bar stays, the
    // loader no longer covers the message.
    showReconnecting();
}

void Lobby::onReconnectAttempt()
{
    onReconnecting();
}

void Lobby::onDisconnect(const net::Json &args)
{
    const std::string reason =
        args.is_array() && !args.empty() && args[0].is_string() ? args[0].get<std::string>() : std::string();
    onReconnecting();
    if (reason == "io server disconnect") {
        // The server ended the root namespace: it does not re-join by itself.
        // Joined again (now, or with the next connection), the player is
        // re-attached.
        rootRejoinPending_ = true;
        if (net::SocketLink *r = root())
            r->connect();
    }
}

void Lobby::rejoinTournamentNamespaces()
{
    // A server that ended the root namespace on purpose ended the others of
    // the connection too; the tournament namespaces must stay joined for
    // "JoinTournament" (joining a joined one does nothing).
    for (net::SocketLink *nsp : {regTournamentSocket_, sngTournamentSocket_})
        if (nsp)
            nsp->connect();
}

void Lobby::onReconnectFailed()
{
    const bool reachable = shell_.SocketGameManager->HasInternetConnection();
    shell_.HideLoader();
    hideReconnecting();
    shell_.DisplayMessagePanel(reachable ? TimeoutText : net::SocketGamemanager::NoInternetMessage,
                               [this] { OnLoginScreenTap(); });
}

void Lobby::ResumeNow()
{
    if (socketManager_)
        socketManager_->reconnectNow();
}

double Lobby::SecondsUntilReconnect() const
{
    return socketManager_ ? socketManager_->secondsUntilReconnect() : -1;
}

void Lobby::showReconnecting()
{
    shell_.reconnectBar()->Open([this] { return SecondsUntilReconnect(); }, [this] { ResumeNow(); });
}

void Lobby::hideReconnecting()
{
    reconnectingSince_ = -1;
    MyExtension::Close(shell_.reconnectBar());
}

void Lobby::onForceLogOut(const net::Json &args)
{
    // A forced logout always returns to the login screen, and ends the
    // session as a logout does; the message, when the payload has one, is
    // shown there.
    shell_.ClearSession();
    shell_.Reset();
    net::Decoded<net::Json> object = net::PacketObject(args);
    std::optional<QString> message;
    if (object) {
        if (auto decoded = net::DecodeRecord<ForceLogOutResponse>(object.value()))
            message = decoded.value().message;
        else
            qCWarning(lcLobby) << "forced logout with an unreadable payload:" << decoded.error();
    } else {
        qCWarning(lcLobby) << "forced logout without a payload object:" << object.error();
    }
    if (message)
        shell_.DisplayMessagePanel(*message, [this] { OnLoginScreenTap(); });
}

void Lobby::onMaintenance(const net::Json &args)
{
    net::Decoded<net::Json> object = net::PacketObject(args);
    if (!object) {
        qCWarning(lcLobby) << "maintenance notice without a payload object:" << object.error();
        return;
    }
    net::Decoded<MaintenaceResponse> notice = net::DecodeRecord<MaintenaceResponse>(object.value());
    if (!notice) {
        qCWarning(lcLobby) << "unreadable maintenance notice:" << notice.error();
        return;
    }
    shell_.DisplayMessagePanel(notice.value().message);
}

void Lobby::OnLoginScreenTap()
{
    shell_.HidePopup();
}
