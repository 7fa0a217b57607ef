#pragma once

#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include "ui/Node.h"

// The on-screen log viewer: the last lines of the client's diagnostic log,
// shown over everything while diagnostic logging is on.
class LogReporter : public ui::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by UIManager")
    Q_PROPERTY(QStringList lines READ lines NOTIFY linesChanged)

public:
    static constexpr int kMaxLines = 200;

    LogReporter();

    QStringList lines() const { return lines_; }
    // Keeps the newest kMaxLines lines. Must be called on the UI thread.
    void append(const QString &line);

    // Installs a message handler that feeds every log line to `reporter`
    // (lines from other threads are queued to it) and still writes them where
    // they went before. Returns false when one is installed already.
    static bool captureLog(LogReporter *reporter);
    static void releaseLog();

signals:
    void linesChanged();

private:
    QStringList lines_;
};
