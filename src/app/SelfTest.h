#pragma once

#include <QString>
#include <QStringList>

class QQmlApplicationEngine;
class QQuickWindow;

// The client's own checks of its views: every view of the app and toolkit
// modules compiles, the main window renders a frame, and no QML warning is
// printed on the way. Also saves the first frame for screenshots.
class SelfTest {
public:
    explicit SelfTest(QQmlApplicationEngine &engine) : engine_(engine) {}
    ~SelfTest();

    void watchWarnings();
    int run();
    int saveFirstFrame(const QString &file);
    void quitAfterFirstFrame();

private:
    QQuickWindow *window() const;
    bool waitForFirstFrame(int timeoutMs);

    QQmlApplicationEngine &engine_;
    bool watching_ = false;
};
