#pragma once

#include <QQuickItem>
#include <QStringList>
#include <QtGlobal>

// Collects every warning (and worse) printed while it is installed, for view
// tests that fail on any QML warning; messages still reach the usual output.
// One collector at a time.
class QmlWarnings {
public:
    QmlWarnings() { previous() = qInstallMessageHandler(&QmlWarnings::collect); }
    ~QmlWarnings() { qInstallMessageHandler(previous()); }
    QmlWarnings(const QmlWarnings &) = delete;
    QmlWarnings &operator=(const QmlWarnings &) = delete;

    static QStringList &list()
    {
        static QStringList collected;
        return collected;
    }
    static void clear() { list().clear(); }

    // The first item of the tree named `name` (objectName), or null.
    static QQuickItem *findItem(QQuickItem *root, const QString &name)
    {
        if (!root)
            return nullptr;
        if (root->objectName() == name)
            return root;
        for (QQuickItem *child : root->childItems())
            if (QQuickItem *found = findItem(child, name))
                return found;
        return nullptr;
    }

private:
    static QtMessageHandler &previous()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    static void collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (type != QtDebugMsg && type != QtInfoMsg)
            list().append(message);
        if (previous())
            previous()(type, context, message);
    }
};
