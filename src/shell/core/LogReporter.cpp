/*
 * Keeps a bounded list of log lines and can hook Qt's process-wide message handler to fill it. The
 * hook passes each message to the earlier handler first, then to the reporter on the reporter's
 * own thread.
 */
#include "LogReporter.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

namespace {
// Becomes null by itself when the reporter is destroyed.
QPointer<LogReporter> capturing;
QtMessageHandler previous = nullptr;
bool installed = false;

void feed(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (previous)
        previous(type, context, message);
    LogReporter *reporter = capturing.data();
    if (!reporter)
        return;
    const QString line = context.category && qstrcmp(context.category, "default") != 0
        ? QString::fromLatin1(context.category) + QStringLiteral(": ") + message
        : message;
    if (QThread::currentThread() == reporter->thread())
        reporter->append(line);
    else
        QMetaObject::invokeMethod(reporter, [reporter = QPointer<LogReporter>(reporter), line] {
            // The reporter may have gone while the call was queued.
            if (reporter)
                reporter->append(line);
        }, Qt::QueuedConnection);
}
} // namespace

LogReporter::LogReporter()
    : ui::Node(QStringLiteral("reporter"), nullptr, false)
{
}

void LogReporter::append(const QString &line)
{
    lines_.append(line);
    // Drops the oldest lines: at 201 lines, one goes.
    if (lines_.size() > kMaxLines)
        lines_.remove(0, lines_.size() - kMaxLines);
    emit linesChanged();
}

bool LogReporter::captureLog(LogReporter *reporter)
{
    if (installed)
        return false;
    installed = true;
    capturing = reporter;
    previous = qInstallMessageHandler(feed);
    return true;
}

void LogReporter::releaseLog()
{
    if (!installed)
        return;
    // Restored before previous is cleared, because feed reads it.
    qInstallMessageHandler(previous);
    previous = nullptr;
    capturing = nullptr;
    installed = false;
}
