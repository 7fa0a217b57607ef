// The reliability run's client: the real shell on the real Socket.IO stack,
// with in-memory stores and a fake device, optionally drawing the real views
// in an offscreen window. It logs in as the demo player (remember-me on),
// opens one room, sits with the minimum buy-in and checks or calls at every
// turn. One JSON line on stdout per thing that happens; commands on stdin.
//
//   reliability_driver --url http://127.0.0.1:PORT --room ROOMID [--no-views]
//
// Lines: ready, connected, disconnected {reason}, login_tap, seated,
// table_rebuilt (the first player list at the table after a disconnect), hand_end
// {gameId, screen, seated, seats:[{view, playerId, stack}]}, stall {ms, at},
// rss {kb, at}, sync {n}, state {...}, resumed {resumeNow}, error {what}.
// Commands: state, quit, network-down, network-up, recover (log in and sit
// again if the client is not there by itself).
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <unistd.h>

#include <cstdio>
#include <memory>

#include "FakeDevice.h"
#include "GamePanel.h"
#include "LobbyPanel.h"
#include "PokerPlayer.h"
#include "TableData.h"
#include "UIManager.h"
#include "account/LoginPanel.h"
#include "account/LoginRegisterPanel.h"
#include "lobby/GameSelectionPanel.h"
#include "net/Lobby.h"
#include "net/SioConnection.h"
#include "shell/persistence/MemoryCredentialStore.h"
#include "shell/persistence/MemoryPreferenceStore.h"
#include "shell/persistence/PreferenceStore.h"
#include "table/betting/BetPanel.h"
#include "table/panels/BuyinPanel.h"
#include "timing/RealScheduler.h"

// The plugins are linked statically, so each one needs a reference from the executable; without it
// the linker may drop the plugin and the engine would not find its QML module.
Q_IMPORT_QML_PLUGIN(HoldemPlugin)
Q_IMPORT_QML_PLUGIN(Holdem_UiPlugin)

namespace {

// The tick period is subtracted from each measured gap and the remainder is held against the
// report limit: a gap of 111 ms is 101 ms late and is reported, one of 110 ms is exactly 100 ms
// late and is not.
constexpr int kStallTickMs = 10;
constexpr qint64 kStallReportMs = 100;

// Takes the object by value so that it can add the time stamp "t", in milliseconds since the first
// line was emitted rather than since the process began.
void emitLine(QJsonObject line)
{
    static QElapsedTimer since = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    line.insert(QStringLiteral("t"), double(since.elapsed()));
    // Compact JSON holds no line breaks, which keeps the rule of one object per line for the
    // reader.
    const QByteArray text = QJsonDocument(line).toJson(QJsonDocument::Compact);
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    std::fputc('\n', stdout);
    // Stdout to a pipe is fully buffered; without the flush the reader would see events late and
    // in bursts.
    std::fflush(stdout);
}

// Takes the second field of statm, the resident pages, and scales it by the page size: 2560 pages
// of 4096 bytes give 10240 kB. An unreadable file or too few fields gives -1.
qint64 residentKb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> parts = statm.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toLongLong() * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

// "The network is back": reconnect at once. Called only when the connection
// manager offers it; false when this build's Lobby has no such call.
template <typename L> bool resumeNow(L *lobby)
{
    // The test depends on L, so where the call does not exist this branch is discarded without
    // being compiled and the function just reports false.
    if constexpr (requires { lobby->ResumeNow(); }) {
        lobby->ResumeNow();
        return true;
    } else {
        return false;
    }
}

// Keeps no stored stage of the journey: every tick looks at which screen is active and takes at
// most one step from there, so the same code works after a drop or a "recover". Sockets, timers
// and commands share one event loop, hence no locks.
class Driver : public QObject {
public:
    Driver(const QString &url, const QString &roomId) : roomId_(roomId)
    {
        // The address goes into the preferences before the shell that receives them is built, and
        // the custom server is chosen below before start() starts the shell.
        preferences_.setString(PreferenceKeys::CUSTOM_URL, url);
        // The shell gets plain pointers to members of this object, so they have to outlive it.
        ui_ = std::make_unique<UIManager>(ShellServices{.scheduler = &clock_, .dataFolder = dir_.path(),
                                                        .credentials = &credentials_, .preferences = &preferences_,
                                                        .device = &device_, .connections = &connections_});
        ui_->server = SERVER::Custom;
    }
    // Destroys the shell while every field is still alive. The socket handlers capture this
    // driver, and the fields declared after ui_ would otherwise be gone before it.
    ~Driver() override { ui_.reset(); }

    UIManager *ui() const { return ui_.get(); }

    // Run once, after the views have loaded. The "ready" line comes last, when the timers and the
    // command reader are already in place.
    void start()
    {
        ui_->Start();
        // Started after the shell, so that the time spent in its Start() is not counted as a
        // stall.
        stallClock_.start();
        connect(&stallTimer_, &QTimer::timeout, this, [this] { checkStall(); });
        // A coarse timer may shift its own timeouts; a precise one keeps that slack out of the
        // measured lateness.
        stallTimer_.setTimerType(Qt::PreciseTimer);
        stallTimer_.start(kStallTickMs);
        connect(&tickTimer_, &QTimer::timeout, this, [this] { tick(); });
        tickTimer_.start(100);
        connect(&rssTimer_, &QTimer::timeout, this,
                [] { emitLine({{"event", "rss"}, {"kb", double(residentKb())}}); });
        rssTimer_.start(1000);
        // Commands arrive through the event loop too, so a "state" answer is taken between two
        // handlers, and a blocked loop delays it.
        stdin_ = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
        connect(stdin_, &QSocketNotifier::activated, this, [this] { readCommands(); });
        emitLine({{"event", "ready"}, {"roomId", roomId_}, {"resumeNow", resumeAvailable()}});
    }

private:
    static bool resumeAvailable()
    {
        if constexpr (requires(Lobby *l) { l->ResumeNow(); })
            return true;
        return false;
    }

    GamePanel &table() const { return *ui_->GameScreeen; }

    // The first match wins, with the table ahead of the others. The room list and the game
    // selection both count as "lobby".
    QString screen() const
    {
        if (ui_->GameScreeen->activeInHierarchy())
            return QStringLiteral("table");
        if (ui_->LoginRegisterScreen()->activeInHierarchy())
            return QStringLiteral("login");
        if (ui_->LobbyScreeen->activeInHierarchy() || ui_->GameSelectionScreen->activeInHierarchy())
            return QStringLiteral("lobby");
        return QStringLiteral("other");
    }

    // Hidden seats and seats without a player are left out, but "view" keeps the index in the
    // table's list: players at 0 and 4 give two entries with views 0 and 4.
    QJsonArray seats() const
    {
        QJsonArray list;
        const std::vector<PokerPlayer *> &players = table().GamePlayers();
        for (size_t i = 0; i < players.size(); ++i) {
            PokerPlayer *seat = players[i];
            if (!seat->activeSelf() || seat->PlayerId().isEmpty())
                continue;
            list.append(QJsonObject{{"view", int(i)}, {"playerId", seat->PlayerId()}, {"stack", seat->BuyInAmount()}});
        }
        return list;
    }

    // The snapshot behind the "state" answer and several events. "connected" is asked of the
    // socket itself, so it can be ahead of connected_ until the next tick. "gameId" is the hand in
    // play, or the table's previous one when none is noted.
    QJsonObject state(const char *event) const
    {
        const bool connected = ui_->lobby->root() && ui_->lobby->root()->isConnected();
        return {{"event", event},
                {"screen", screen()},
                {"connected", connected},
                {"seated", ui_->GameScreeen->activeInHierarchy() && table().HasJoinedRoom()},
                {"roomId", table().currentRoom().roomId},
                {"gameId", handInPlay_.isEmpty() ? table().PreviousGameId() : handInPlay_},
                {"seats", seats()}};
    }

    void checkStall()
    {
        // restart() returns the gap and begins the next one in a single step, so no time is lost
        // between them. A loop blocked for 500 ms shows up as one line of about 490 ms.
        const qint64 elapsed = stallClock_.restart();
        const qint64 late = elapsed - kStallTickMs;
        if (late > kStallReportMs)
            emitLine({{"event", "stall"}, {"ms", double(late)}, {"at", double(QDateTime::currentMSecsSinceEpoch())}});
    }

    // Follows the sockets the connection manager hands out: a new connection
    // (or a new table socket) gets the driver's handlers again.
    void watchSockets()
    {
        net::SocketLink *root = ui_->lobby->root();
        // Handlers are registered only when the pointer has changed, not at each 100 ms tick.
        if (root != root_) {
            root_ = root;
            if (root) {
                root->on("connect", [this](const net::Json &) { reportConnection(true, {}); });
                root->on("disconnect", [this](const net::Json &args) {
                    QString reason;
                    // A text as first argument is the reason as it stands; otherwise the whole
                    // argument list is dumped, so an empty one reads "[]".
                    if (args.is_array() && !args.empty() && args.front().is_string())
                        reason = QString::fromStdString(args.front().get<std::string>());
                    else
                        reason = QString::fromStdString(args.dump());
                    reportConnection(false, reason);
                });
            }
        }
        net::SocketLink *cash = ui_->lobby->CashSocket();
        if (cash != cash_) {
            cash_ = cash;
            if (cash) {
                // The id is read one turn of the loop later, once the table has handled the same
                // event and its GameId() can be that of the new hand.
                cash->on("GameStarted", [this](const net::Json &) {
                    QTimer::singleShot(0, this, [this] { handInPlay_ = table().GameId(); });
                });
                cash->on("ResetGame", [this](const net::Json &) {
                    // After every handler of the event, the table's included.
                    QTimer::singleShot(0, this, [this] {
                        emitLine(state("hand_end"));
                        handInPlay_.clear();
                    });
                });
                // Player lists that do not follow a disconnect are ignored here.
                cash->on("playerInfoList", [this](const net::Json &) {
                    if (!awaitingRebuild_)
                        return;
                    QTimer::singleShot(0, this, [this] {
                        // The flag is tested again because two lists in one turn queue two
                        // callbacks, and the first clears it. If the table is not showing, the
                        // flag stays set and a later list can still report the rebuild.
                        if (!awaitingRebuild_ || !ui_->GameScreeen->activeInHierarchy())
                            return;
                        awaitingRebuild_ = false;
                        // The hand the rebuilt table shows (none between two
                        // hands or once a hand has finished): while the link
                        // was down the hand seen starting may have ended and
                        // the next one begun, whose "GameStarted" never came.
                        handInPlay_ = table().GameId();
                        emitLine(state("table_rebuilt"));
                    });
                });
                // A missing or non-numeric count is reported as -1.
                cash->on("relSync", [](const net::Json &args) {
                    emitLine({{"event", "sync"}, {"n", args.is_array() && !args.empty() && args.front().is_number()
                                                           ? args.front().get<double>()
                                                           : -1.0}});
                });
            }
        }
        // Catches a change whose event the handlers missed, such as a socket that was already
        // connected when they were attached. root_ was refreshed above, so it is the lobby's
        // current socket.
        const bool connected = root_ && root_->isConnected();
        if (connected != connected_)
            reportConnection(connected, connected ? QString() : QStringLiteral("(seen by polling)"));
    }

    // Both the socket events and the polling end up here, and a repeat of the known state is
    // dropped, so each change gives one line. connected_ starts false, so nothing is reported
    // before the first connection.
    void reportConnection(bool connected, const QString &reason)
    {
        if (connected == connected_)
            return;
        connected_ = connected;
        if (connected)
            emitLine({{"event", "connected"}});
        else {
            // Arms the "playerInfoList" handler, so that the next list at the table is reported as
            // a rebuild.
            awaitingRebuild_ = true;
            emitLine({{"event", "disconnected"}, {"reason", reason}});
        }
    }

    // Walks from wherever the client is to a seat at the room, while asked to.
    void tick()
    {
        // Must come first: the steps below depend on connected_, which this brings up to date.
        watchSockets();
        // The first tick starts the clock and yields 0 through the comma expression; later ticks
        // read it.
        const qint64 now = sinceStart_.isValid() ? sinceStart_.elapsed() : (sinceStart_.start(), 0);
        if (ui_->GameScreeen->activeInHierarchy() && table().HasJoinedRoom()) {
            if (!seatedReported_) {
                seatedReported_ = true;
                emitLine(state("seated"));
            }
            // Once seated, the driver stops steering. After a later drop the client has to find
            // its own way back, until "recover" turns both flags on again.
            autoLogin_ = autoNav_ = false;
            play(now);
            return;
        }
        // Cleared whenever the client is not in a seat, so that sitting down again gives a new
        // "seated" line.
        seatedReported_ = false;
        // Each step sets a pause for the screens to change: a login tap at 400 ms holds the next
        // step back until 1900 ms.
        if (!connected_ || now < nextStep_)
            return;
        LoginPanel *login = ui_->LoginRegisterScreen()->LoginScreen();
        if (autoLogin_ && login->activeInHierarchy()) {
            login->LoginUsername()->setText(QStringLiteral("demo"));
            login->LoginPassword()->setText(QStringLiteral("demo123"));
            login->RememberMe()->setIsOn(true);
            login->LoginButtonTap(false);
            // One tap per request: if the login screen is still there after the pause, it is not
            // tapped again.
            autoLogin_ = false;
            emitLine({{"event", "login_tap"}});
            nextStep_ = now + 1500;
            return;
        }
        if (!autoNav_)
            return;
        if (ui_->GameSelectionScreen->activeInHierarchy()) {
            ui_->GameSelectionScreen->btnCashGame()->click();
            nextStep_ = now + 2000;
            return;
        }
        if (ui_->LobbyScreeen->activeInHierarchy()) {
            // If the wanted room is not listed yet, no pause is set and the next tick looks again.
            for (TableData *row : ui_->LobbyScreeen->TableDataObjectList()->rows())
                if (row->data().roomId == roomId_) {
                    ui_->LobbyScreeen->JoinTable(row);
                    nextStep_ = now + 3000;
                    return;
                }
            return;
        }
        if (ui_->GameScreeen->activeInHierarchy() && table().txtGameName()->activeSelf()) {
            // Takes the first seat button that is visible. The buy-in panel is looked for right
            // after the click; if it is not showing, nothing is bought and a new try is possible
            // after 3000 ms.
            for (ui::Button *free : table().Seats())
                if (free->activeSelf()) {
                    free->click();
                    BuyinPanel *buyin = table().BuyInAmountPanel();
                    if (buyin->activeInHierarchy()) {
                        // Sets the lowest value the slider allows, then confirms it, so the stack
                        // at the start is the minimum buy-in.
                        buyin->buyinSlider()->userSetValue(buyin->buyinSlider()->minValue());
                        buyin->btnSelectBuyin()->click();
                    }
                    nextStep_ = now + 3000;
                    return;
                }
        }
    }

    // Check, or call, or fold: whichever the action bar offers first.
    void play(qint64 now)
    {
        BetPanel *bar = table().Bet();
        // The pause keeps the following ticks from pressing again while the bar still shows the
        // same turn: a click at 5000 ms blocks the next until 5300 ms.
        if (!bar->activeInHierarchy() || now < nextAction_)
            return;
        // The order is the policy: check if possible, else call, and fold only when neither can be
        // pressed. A button counts only if it is both visible and enabled.
        for (ui::Button *button : {bar->btnCheck(), bar->btnCall(), bar->btnFold()})
            if (button->activeInHierarchy() && button->interactable()) {
                button->click();
                nextAction_ = now + 300;
                return;
            }
    }

    // One read may bring part of a line or several lines. "sta" followed by "te\nquit\n" runs
    // "state" and then "quit"; an unfinished tail waits in pending_.
    void readCommands()
    {
        char buffer[4096];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) { // the orchestrator went away
            // At end of input the descriptor stays readable, so the notifier would keep firing
            // until the loop ends.
            stdin_->setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        pending_.append(buffer, int(n));
        for (int nl = pending_.indexOf('\n'); nl >= 0; nl = pending_.indexOf('\n')) {
            const QByteArray command = pending_.left(nl).trimmed();
            pending_.remove(0, nl + 1);
            run(command);
        }
    }

    void run(const QByteArray &command)
    {
        if (command == "state") {
            emitLine(state("state"));
        } else if (command == "quit") {
            QCoreApplication::quit();
        } else if (command == "network-down") {
            // Changes only what the fake device reports; no socket is closed here.
            device_.state = fakes::FakeDevice::State::disconnected;
            emitLine({{"event", "network"}, {"up", false}});
        } else if (command == "network-up") {
            // Set before the resume call, so that the device already reports online if it is asked
            // during the reconnect.
            device_.state = fakes::FakeDevice::State::online;
            const bool resumed = resumeNow(ui_->lobby.get());
            emitLine({{"event", "network"}, {"up", true}, {"resumeNow", resumed}});
        } else if (command == "recover") {
            autoLogin_ = autoNav_ = true;
            // Drops any pause left from an earlier step, so the next tick may act at once if the
            // client is connected. If it is already seated, that tick just clears both flags
            // again.
            nextStep_ = 0;
            emitLine(state("recovering"));
        } else if (!command.isEmpty()) {
            emitLine({{"event", "error"}, {"what", QStringLiteral("unknown command %1").arg(QString::fromUtf8(command))}});
        }
    }

    QString roomId_;
    QTemporaryDir dir_;
    timing::RealScheduler clock_;
    MemoryCredentialStore credentials_;
    MemoryPreferenceStore preferences_;
    fakes::FakeDevice device_;
    net::SioConnectionFactory connections_;
    // Declared after the services it points to.
    std::unique_ptr<UIManager> ui_;

    QTimer stallTimer_;
    QTimer tickTimer_;
    QTimer rssTimer_;
    QElapsedTimer stallClock_;
    QElapsedTimer sinceStart_;
    QSocketNotifier *stdin_ = nullptr;
    QByteArray pending_;
    net::SocketLink *root_ = nullptr;
    net::SocketLink *cash_ = nullptr;
    bool connected_ = false;
    bool autoLogin_ = true;
    bool autoNav_ = true;
    bool seatedReported_ = false;
    bool awaitingRebuild_ = false; // since the last disconnect, until the table's player list arrives
    // This and nextAction_ are times on the sinceStart_ clock in milliseconds; 0 means no pause.
    qint64 nextStep_ = 0;
    qint64 nextAction_ = 0;
    QString handInPlay_; // the hand a "ResetGame" ends: from "GameStarted" or the rebuild
};

} // namespace

// Returns 2 for missing arguments, 1 if the views do not load, and otherwise the event loop's
// code.
int main(int argc, char *argv[])
{
    // Has to happen before the application object, which picks its platform plugin when
    // constructed. A value already in the environment is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Reliability run client"));
    parser.addHelpOption();
    const QCommandLineOption url(QStringLiteral("url"), QStringLiteral("Server base URL."), QStringLiteral("url"));
    const QCommandLineOption room(QStringLiteral("room"), QStringLiteral("Room id to sit at."), QStringLiteral("id"));
    const QCommandLineOption noViews(QStringLiteral("no-views"), QStringLiteral("Do not load the views."));
    parser.addOptions({url, room, noViews});
    parser.process(app);
    if (!parser.isSet(url) || !parser.isSet(room)) {
        std::fprintf(stderr, "usage: reliability_driver --url URL --room ROOMID [--no-views]\n");
        return 2;
    }
    // The controls style must be chosen before any QML that uses the controls is loaded.
    QQuickStyle::setStyle(QStringLiteral("Basic"));

    Driver driver(parser.value(url), parser.value(room));
    // Declared after the driver, so the views go first at exit.
    QQmlApplicationEngine engine;
    if (!parser.isSet(noViews)) {
        engine.addImportPath(QStringLiteral("qrc:/"));
        // Initial properties are applied while the root object is being created, so the views have
        // the shell from the beginning.
        engine.setInitialProperties({{QStringLiteral("ui"), QVariant::fromValue(driver.ui())}});
        engine.load(QUrl(QStringLiteral("qrc:/Holdem/qml/shell/Main.qml")));
        // load() returns no result; an empty list of root objects is the sign of failure.
        if (engine.rootObjects().isEmpty()) {
            emitLine({{"event", "error"}, {"what", "the views did not load"}});
            return 1;
        }
    }
    // Called after the views are loaded, so they are there from the shell's first screen on and
    // their loading is not measured as a stall.
    driver.start();
    const int code = app.exec();
    emitLine({{"event", "exit"}, {"code", code}});
    return code;
}
