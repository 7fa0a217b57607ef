// The composition root: the only place that creates the real platform
// services and hands them to the shell.
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QBuffer>
#include <QImage>
#include <QTimer>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QPointer>
#include <QScopeGuard>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>

#include <unistd.h>

#include "account/profile/AccountSamples.h"
#include "account/store/StoreSamples.h"
#include "SelfTest.h"
#include "app/inspect/InspectAccess.h"
#include "app/inspect/InspectChannel.h"
#include "UIManager.h"
#include "lobby/LobbySamples.h"
#include "table/history/HistorySamples.h"
#include "table/multi/MultiTableSamples.h"
#include "table/screen/TableSamples.h"
#include "account/LoginPanel.h"
#include "account/LoginRegisterPanel.h"
#include "net/SioConnection.h"
#include "shell/format/MyExtension.h"
#include "shell/format/Utility.h"
#include "net/Lobby.h"
#include "shell/platform/DesktopDevice.h"
#include "shell/platform/ResumeWatcher.h"
#include "shell/push/DesktopPushService.h"
#include "shell/platform/DevelopmentStore.h"
#include "shell/sound/DesktopVibrator.h"
#include "shell/sound/DeferredAudioOutput.h"
#include "shell/sound/SettingsPanel.h"
#include "shell/sound/SoundModule.h"
#include "shell/persistence/PreferenceStore.h"
#include "shell/persistence/KeychainCredentialStore.h"
#include "shell/persistence/SettingsPreferenceStore.h"
#include "timing/RealScheduler.h"
#include "ui/NodeDump.h"

Q_IMPORT_QML_PLUGIN(HoldemPlugin)
Q_IMPORT_QML_PLUGIN(Holdem_UiPlugin)

namespace {
// How long the app must have been away for its return to check the
// connection at once (the development and production heartbeats give up on a
// silent link after 45 s; a shorter pause is cheap to check).
constexpr double kResumeAfterPauseSeconds = 20.0;

// The process's resident memory in kB (0 where the platform does not say).
long residentKb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

// HOLDEM_STARTUP_TRACE=1 prints how long each start-up step took, and the
// resident memory at its end.
void trace(const char *step)
{
    static const bool on = qEnvironmentVariableIsSet("HOLDEM_STARTUP_TRACE");
    static QElapsedTimer clock;
    if (!on)
        return;
    if (!clock.isValid())
        clock.start();
    std::fprintf(stderr, "startup %7.2f ms %7ld kB  %s\n", double(clock.nsecsElapsed()) / 1e6, residentKb(), step);
}
// How long the views' own short start-up work (the login screen reopens
// itself after half a second) may run before the model is dumped; the same
// pause the screenshot waits.
constexpr int kDumpSettleMs = 600;

// Writes the dump of the shell's node tree to `file` once the first frame is
// on screen and the start-up has settled; 0 when written.
template <typename AfterFirstFrame>
int writeModelDump(UIManager &ui, AfterFirstFrame &afterFirstFrame, const QString &file)
{
    int code = 1;
    afterFirstFrame([&ui, &code, file] {
        QTimer::singleShot(kDumpSettleMs, QCoreApplication::instance(), [&ui, &code, file] {
            const QByteArray dump = ui::DumpNodeText(ui.mainNode());
            QFile out(file);
            if (out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(dump) == dump.size()) {
                std::printf("model dump: %s (%lld bytes)\n", qPrintable(file), static_cast<long long>(dump.size()));
                code = 0;
            } else {
                std::fprintf(stderr, "model dump: could not write %s: %s\n", qPrintable(file),
                             qPrintable(out.errorString()));
            }
            QCoreApplication::quit();
        });
    });
    QCoreApplication::exec();
    return code;
}

// The window's current frame as PNG bytes (empty when it cannot be taken).
QByteArray windowPng(QQuickWindow *window)
{
    if (!window)
        return {};
    const QImage image = window->grabWindow();
    QByteArray png;
    QBuffer buffer(&png);
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return {};
    return png;
}

// Opens the inspection channel of --inspect, writes its token file and
// prints where it listens; false (with the reason printed) when it cannot.
bool openInspectChannel(inspect::InspectChannel &channel, const QString &address, const QString &tokenFile,
                        const QByteArray &token)
{
    QString error;
    if (!channel.listen(address, &error)) {
        std::fprintf(stderr, "inspect: %s\n", qPrintable(error));
        return false;
    }
    if (error = inspect::WriteTokenFile(tokenFile, token); !error.isEmpty()) {
        std::fprintf(stderr, "inspect: %s\n", qPrintable(error));
        return false;
    }
    // Printed once, for the person who started the client; nothing logs it.
    std::fprintf(stderr, "inspect: listening on ws://127.0.0.1:%u/ token %s (also in %s)\n", unsigned(channel.port()),
                 token.constData(), qPrintable(tokenFile));
    std::fflush(stderr);
    return true;
}
} // namespace

int main(int argc, char *argv[])
{
    trace("main");
    // Screenshots are drawn by the software renderer: grabbing an offscreen GL
    // window while an animator runs is not reliable.
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], "--screenshot") == 0 && !qEnvironmentVariableIsSet("QT_QUICK_BACKEND"))
            qputenv("QT_QUICK_BACKEND", "software");
    // The views import QtQuick.Controls.Basic by name; Basic is also the style
    // of any plain QtQuick.Controls import. Set here rather than through
    // QQuickStyle, so the executable does not load the Controls libraries
    // before a view asks for them (none of the first screen does).
    if (!qEnvironmentVariableIsSet("QT_QUICK_CONTROLS_STYLE"))
        qputenv("QT_QUICK_CONTROLS_STYLE", "Basic");
    QGuiApplication app(argc, argv);
    trace("application");
    QGuiApplication::setOrganizationName(QStringLiteral("Holdem"));
    QGuiApplication::setApplicationName(QStringLiteral("holdem"));
    QGuiApplication::setApplicationVersion(QStringLiteral(HOLDEM_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Texas Hold'em player client"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption selfTest(QStringLiteral("self-test"),
        QStringLiteral("Load every view on the current platform and exit; any QML warning fails."));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
        QStringLiteral("Save the first rendered frame to <file> and exit."), QStringLiteral("file"));
    const QCommandLineOption dataDir(QStringLiteral("data-dir"),
        QStringLiteral("Keep the saved login and preferences in <dir>."), QStringLiteral("dir"));
    const QCommandLineOption quitAfterFirstFrame(QStringLiteral("quit-after-first-frame"),
        QStringLiteral("Exit as soon as the first frame is on screen (start-up measurement)."));
    const QCommandLineOption serverUrl(QStringLiteral("server-url"),
        QStringLiteral("Connect to the game server at <url> (stored as the custom server address)."),
        QStringLiteral("url"));
    const QCommandLineOption offline(QStringLiteral("offline"),
        QStringLiteral("Do not connect to any server (views and start-up checks)."));
    const QCommandLineOption show(QStringLiteral("show"),
        QStringLiteral("Open a panel over the first screen, to look at it: message, confirm, info, loader, "
                       "home, login, register, recovery, or several separated by commas."),
        QStringLiteral("panels"));
    const QCommandLineOption dumpModel(QStringLiteral("dump-model"),
        QStringLiteral("Write the JSON dump of the screens' models to <file> once the first frame is on screen "
                       "(after the --show panels) and exit."),
        QStringLiteral("file"));
    const QCommandLineOption inspectOption(QStringLiteral("inspect"),
        QStringLiteral("Open the inspection channel (a WebSocket for scripts that read the screens' models and act "
                       "on them) on <port> of 127.0.0.1, or on [::1]:<port>; its token is printed and written to "
                       "inspect-token in the data folder."),
        QStringLiteral("port"));
    parser.addOptions({selfTest, screenshot, dataDir, quitAfterFirstFrame, serverUrl, offline, show, dumpModel,
                       inspectOption});
    parser.process(app);

    const QString dataFolder = parser.isSet(dataDir)
        ? QDir(parser.value(dataDir)).absolutePath()
        : QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);

    trace("options");
    timing::RealScheduler scheduler;
    KeychainCredentialStore credentials;
    std::unique_ptr<SettingsPreferenceStore> preferences = parser.isSet(dataDir)
        ? std::make_unique<SettingsPreferenceStore>(dataFolder + QStringLiteral("/preferences.ini"))
        : std::make_unique<SettingsPreferenceStore>();
    DesktopDevice device(dataFolder);
    net::SioConnectionFactory connections;
    // The sound module (Qt Multimedia) loads after the first frame; the
    // sound manager's sources wait for it.
    DeferredAudioOutput audio;
    DesktopVibrator vibrator;
    // With --inspect, every event the server pushes also reaches the channel;
    // without it nothing is observed and nothing listens.
    const bool inspecting = parser.isSet(inspectOption);
    if (inspecting) {
        if (const inspect::ListenAddress address = inspect::ParseListenAddress(parser.value(inspectOption));
            !address.error.isEmpty()) {
            std::fprintf(stderr, "inspect: %s\n", qPrintable(address.error));
            return 2;
        }
    }
    std::unique_ptr<inspect::InspectChannel> inspectChannel;
    inspect::ObservedConnectionFactory observedConnections(
        connections, [&inspectChannel](const std::string &nsp, const std::string &event, const net::Json &args) {
            if (inspectChannel)
                inspectChannel->protocol().socketEvent(nsp, event, args);
        });
    net::ConnectionFactory &connectionsInUse = inspecting ? static_cast<net::ConnectionFactory &>(observedConnections)
                                                          : connections;
    const bool stayOffline = parser.isSet(offline) || parser.isSet(selfTest);

    QPointer<QQuickWindow> mainWindow; // set once the views are loaded
    // Work that waits for the first frame runs from the event loop once that
    // frame is on screen, not inside the frame's own signal: the frame is
    // finished first, and a --quit-after-first-frame run quits before it.
    auto afterFirstFrame = [&mainWindow](std::function<void()> work) {
        QQuickWindow *window = mainWindow.data();
        if (!window) {
            work();
            return;
        }
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [window, work = std::move(work)] {
            // A timer, not a posted call: posted calls of the same pass (a
            // quit among them) are all delivered before any timer fires.
            auto *next = new QTimer(window);
            next->setSingleShot(true);
            QObject::connect(next, &QTimer::timeout, window, [next, work] {
                next->deleteLater();
                work();
            });
            next->start(0);
        }, Qt::SingleShotConnection);
    };
    DesktopPushService push(dataFolder, &scheduler);
    // A desktop has no platform store: the development servers' sandbox
    // store stands in (none for the live servers).
    const UIManager *shell = nullptr;
    DevelopmentStore store([&shell, &preferences]() -> QString {
        if (!shell || shell->server == SERVER::LIVE || shell->server == SERVER::CLIENTLIVE)
            return {};
        return Lobby::BaseUrl(shell->server, preferences.get()).value_or(QString());
    });
    UIManager ui({.scheduler = &scheduler,
                  .dataFolder = dataFolder,
                  .credentials = &credentials,
                  .preferences = preferences.get(),
                  .device = &device,
                  .connections = stayOffline ? nullptr : &connectionsInUse,
                  .audio = &audio,
                  .vibrator = &vibrator,
                  .afterFirstFrame = afterFirstFrame,
                  .push = &push,
                  .store = &store,
                  .testPush = [&push](const PushMessage &message) { push.deliver(message); }});
    shell = &ui;
    Utility utility(&ui.assetOfGame);
    trace("shell");
    if (parser.isSet(serverUrl)) {
        preferences->setString(PreferenceKeys::CUSTOM_URL, parser.value(serverUrl));
        ui.server = SERVER::Custom;
    }

    // Declared after the shell, so the views go first at exit.
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    SelfTest check(engine);
    if (parser.isSet(selfTest)) {
        // The self-test checks views: the sound platform's own lines (no
        // sound server on a CI machine) come before it listens.
        ProvideSoundModule(audio);
        check.watchWarnings();
    }
    engine.setInitialProperties({{QStringLiteral("ui"), QVariant::fromValue(&ui)}});
    engine.load(QUrl(QStringLiteral("qrc:/Holdem/qml/shell/Main.qml")));
    trace("views");
    if (engine.rootObjects().isEmpty())
        return 1;
    mainWindow = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (mainWindow) {
        QObject::connect(mainWindow, &QQuickWindow::beforeRendering, mainWindow, [] { trace("render"); },
                         Qt::SingleShotConnection);
        QObject::connect(mainWindow, &QQuickWindow::frameSwapped, mainWindow, [] { trace("first frame"); },
                         Qt::SingleShotConnection);
    }
    // Before the shell starts, so the time of the first frame is taken before
    // the work that waits for that frame (the connection) runs.
    if (parser.isSet(quitAfterFirstFrame))
        check.quitAfterFirstFrame();
    ui.Start();
    trace("started");
    // A phone that slept or changed networks reconnects at once when it is
    // back, not after the back-off; the platform's network backend loads after
    // the first frame.
    ResumeWatcher resumeWatcher(scheduler, kResumeAfterPauseSeconds, [&ui] {
        if (ui.lobby)
            ui.lobby->ResumeNow();
    });
    afterFirstFrame([&resumeWatcher] { resumeWatcher.watchPlatform(); });
    if (!audio.provided())
        afterFirstFrame([&audio] { ProvideSoundModule(audio); });
    // The self-test draws every panel once, so each view is built and checked.
    const QString panels = parser.isSet(selfTest)
        ? QStringLiteral("login,register,recovery,gameselection,lobby-cash,lobby-sng,lobby-tournament,"
                         "running-game,private-password,settings,table-seated,table-buyin,table-bigcards,table-winner,"
                         "table-turn,table-chat,hand-detail,multi-tables,account-avatar,account-password,account-username,"
                         "account-transfer,account-history-cash,account-history-coin,deposit,withdraw,store,store-dialog,"
                         "home,loader,"
                         "info,message")
        : parser.value(show);
    for (const QString &panel : panels.split(u',', Qt::SkipEmptyParts)) {
        if (panel == u"home")
            ui.OpenHomePanel();
        else if (panel == u"loader")
            ui.DisplayLoader(QStringLiteral("Reconnecting..."));
        else if (panel == u"info")
            ui.DisplayMessagePanelOnly(QStringLiteral("Waiting for the server..."));
        else if (panel == u"message")
            ui.DisplayMessagePanel(QStringLiteral("Internet Connection is Low Or Server TimerOut"));
        else if (panel == u"settings")
            MyExtension::Open(ui.settingsPanel());
        else if (panel == u"confirm")
            ui.DisplayConfirmationPanel(QStringLiteral("Do you want to leave the table?"), [] {});
        else if (panel == u"login")
            ui.LoginRegisterScreen()->OnCommonCancelButtonTap();
        else if (panel == u"register")
            ui.LoginRegisterScreen()->LoginScreen()->OnRegisterButtonTap();
        else if (panel == u"recovery")
            ui.LoginRegisterScreen()->LoginScreen()->OnForgotpasswordButtonTap();
        else if (LobbySamples::Show(ui, panel)) // gameselection, lobby-cash, lobby-sng, ...
            continue;
        else if (AccountSamples::Show(ui, panel)) // account-profile, account-history-cash, deposit, ...
            continue;
        else if (StoreSamples::Show(ui, panel)) // store, store-dialog
            continue;
        else if (TableSamples::Show(ui, panel)) // table-watch, table-seated, table-buyin, table-bigcards
            continue;
        else if (HistorySamples::Show(ui, panel)) // table-chat, table-previous-hand, hand-history, hand-detail
            continue;
        else if (MultiTableSamples::Show(ui, panel)) // multi-tables, multi-tables-3 (after a lobby or table)
            continue;
    }

    const QString tokenFile = dataFolder + QStringLiteral("/inspect-token");
    if (inspecting) {
        const QByteArray token = inspect::NewToken();
        inspectChannel = std::make_unique<inspect::InspectChannel>(inspect::InspectProtocol::Host{
            .scheduler = &scheduler,
            .token = token,
            .root = [&ui] { return ui.mainNode(); },
            .back = [&ui] { ui.BackKeyPressed(); },
            .screenshotPng = [&mainWindow] { return windowPng(mainWindow.data()); },
            .quit = [&inspectChannel] {
                inspectChannel->flush();
                QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
            },
        });
        if (!openInspectChannel(*inspectChannel, parser.value(inspectOption), tokenFile, token))
            return 2;
    }
    // The token is good for this run only.
    const auto removeToken = qScopeGuard([inspecting, tokenFile] {
        if (inspecting)
            QFile::remove(tokenFile);
    });

    if (parser.isSet(selfTest))
        return check.run();
    if (parser.isSet(dumpModel))
        return writeModelDump(ui, afterFirstFrame, parser.value(dumpModel));
    if (parser.isSet(screenshot))
        return check.saveFirstFrame(parser.value(screenshot));
    return app.exec();
}
