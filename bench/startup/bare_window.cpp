// A bare Qt Quick window that shows one text, prints the wall-clock time of
// its first rendered frame and exits: the yardstick for the client's start-up.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>

#include <chrono>
#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData(R"(
        import QtQuick
        import QtQuick.Window
        Window { width: 450; height: 800; visible: true; color: "#06130d"
                 Text { anchors.centerIn: parent; text: "v0.1.0a"; color: "white"; font.pixelSize: 22 } }
    )");
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    if (!window)
        return 1;
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [] {
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
            std::chrono::system_clock::now().time_since_epoch()).count();
        std::printf("first-frame-ns: %lld\n", static_cast<long long>(ns));
        std::fflush(stdout);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }, Qt::SingleShotConnection);
    return app.exec();
}
