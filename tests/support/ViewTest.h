#pragma once

#include <QColor>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSize>

#include <memory>

#include "support/QmlWarnings.h"

// What view tests share: a QML engine that finds the app's modules, a window
// to put views in, and the warning collector. Call startViews() in
// initTestCase, compare takeWarnings() with an empty list in cleanup, and
// stopViews() in cleanupTestCase.
class ViewTest {
protected:
    void startViews(QSize windowSize, QColor background = QColor())
    {
        warnings_ = std::make_unique<QmlWarnings>();
        engine_ = std::make_unique<QQmlEngine>();
        engine_->addImportPath(QStringLiteral("qrc:/"));
        window_ = std::make_unique<QQuickWindow>();
        window_->resize(windowSize);
        if (background.isValid())
            window_->setColor(background);
    }

    static QStringList takeWarnings() { return std::exchange(QmlWarnings::list(), {}); }

    void stopViews()
    {
        window_.reset();
        engine_.reset();
        warnings_.reset();
    }

    std::unique_ptr<QmlWarnings> warnings_;
    std::unique_ptr<QQmlEngine> engine_;
    std::unique_ptr<QQuickWindow> window_;
};
