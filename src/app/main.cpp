// The composition root: the only place that creates the real platform
// services and hands them to the shell.
#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QStandardPaths>
#include <QtQml/qqmlextensionplugin.h>

#include "SelfTest.h"
#include "UIManager.h"
#include "net/SioConnection.h"
#include "shell/format/Utility.h"
#include "shell/platform/DesktopDevice.h"
#include "shell/persistence/PreferenceStore.h"
#include "shell/persistence/KeychainCredentialStore.h"
#include "shell/persistence/SettingsPreferenceStore.h"
#include "timing/RealScheduler.h"

Q_IMPORT_QML_PLUGIN(HoldemPlugin)
Q_IMPORT_QML_PLUGIN(Holdem_UiPlugin)

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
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
    parser.addOptions({selfTest, screenshot, dataDir, quitAfterFirstFrame, serverUrl, offline});
    parser.process(app);

    QQuickStyle::setStyle(QStringLiteral("Basic"));

    const QString dataFolder = parser.isSet(dataDir)
        ? QDir(parser.value(dataDir)).absolutePath()
        : QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);

    timing::RealScheduler scheduler;
    KeychainCredentialStore credentials;
    std::unique_ptr<SettingsPreferenceStore> preferences = parser.isSet(dataDir)
        ? std::make_unique<SettingsPreferenceStore>(dataFolder + QStringLiteral("/preferences.ini"))
        : std::make_unique<SettingsPreferenceStore>();
    DesktopDevice device(dataFolder);
    net::SioConnectionFactory connections;
    const bool stayOffline = parser.isSet(offline) || parser.isSet(selfTest);

    UIManager ui({&scheduler, dataFolder, &credentials, preferences.get(), &device,
                  stayOffline ? nullptr : &connections});
    Utility utility(&ui.assetOfGame);
    if (parser.isSet(serverUrl)) {
        preferences->setString(PreferenceKeys::CUSTOM_URL, parser.value(serverUrl));
        ui.server = SERVER::Custom;
    }

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    SelfTest check(engine);
    if (parser.isSet(selfTest))
        check.watchWarnings();
    engine.setInitialProperties({{QStringLiteral("ui"), QVariant::fromValue(&ui)}});
    engine.load(QUrl(QStringLiteral("qrc:/Holdem/qml/shell/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    ui.Start();

    if (parser.isSet(selfTest))
        return check.run();
    if (parser.isSet(screenshot))
        return check.saveFirstFrame(parser.value(screenshot));
    if (parser.isSet(quitAfterFirstFrame))
        check.quitAfterFirstFrame();
    return app.exec();
}
