#pragma once

#include <QColor>
#include <QDir>
#include <QCoreApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>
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

    // The view at `url` made with `panel` as its "panel" property, in the
    // window at `at` (an empty size keeps the view's own); null with the QML
    // errors recorded as warnings when it cannot be made.
    std::unique_ptr<QQuickItem> loadView(const QUrl &url, QObject *panel, QRectF at)
    {
        QQmlComponent component(engine_.get(), url);
        if (component.isError()) { // creating from a broken component crashes this Qt
            for (const QQmlError &e : component.errors()) {
                qWarning().noquote() << e.toString();
                QmlWarnings::list().append(e.toString());
            }
            return nullptr;
        }
        std::unique_ptr<QObject> obj(component.createWithInitialProperties({{"panel", QVariant::fromValue(panel)}}));
        for (const QQmlError &e : component.errors())
            QmlWarnings::list().append(e.toString());
        auto *item = qobject_cast<QQuickItem *>(obj.get());
        if (!item)
            return nullptr;
        obj.release();
        item->setParentItem(window_->contentItem());
        item->setPosition(at.topLeft());
        if (!at.size().isEmpty())
            item->setSize(at.size());
        QCoreApplication::processEvents();
        return std::unique_ptr<QQuickItem>(item);
    }

    // A mouse click at `at` inside the item (its centre by default), after a
    // frame so that positioners have laid the item out.
    void tap(QQuickItem *item, QPointF at = {-1, -1})
    {
        window_->grabWindow();
        const QPointF local = at.x() < 0 ? QPointF(item->width() / 2, item->height() / 2) : at;
        QTest::mouseClick(window_.get(), Qt::LeftButton, {}, item->mapToScene(local).toPoint());
    }

    // Keeps a picture of the window when HOLDEM_SCREENSHOT_DIR names a folder.
    static void save(const QImage &shot, const QString &name)
    {
        const QByteArray dir = qgetenv("HOLDEM_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            QVERIFY(shot.save(QDir(QString::fromLocal8Bit(dir)).filePath(name)));
    }

    std::unique_ptr<QmlWarnings> warnings_;
    std::unique_ptr<QQmlEngine> engine_;
    std::unique_ptr<QQuickWindow> window_;
};
