/*
 * Checks the QML views inside the running client and captures their first frame. watchWarnings
 * gathers messages in a list shared by the whole file, so it has to be called before the views
 * load or their warnings are missed. run compiles the views, waits for a frame and turns failures
 * and gathered warnings into an exit code. saveFirstFrame and quitAfterFirstFrame work on the same
 * main window, the engine's first root object.
 */
#include "SelfTest.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QTimer>

#include <chrono>
#include <cstdio>

namespace {

// Kept outside the class because a Qt message handler is a plain function and receives no object
// to store into.
QStringList warnings;
QtMessageHandler previousHandler = nullptr;

void collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The client's own diagnostics (holdem.*) are not view warnings: an
    // offline self-test logs the requests it cannot send.
    const bool ownDiagnostic = context.category && qstrncmp(context.category, "holdem.", 7) == 0;
    // Debug and info messages are not gathered, since each gathered message counts as a failure in
    // run.
    if ((type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg) && !ownDiagnostic)
        warnings << message;
    // Passed on whether gathered or not, so normal logging continues while warnings are watched.
    if (previousHandler)
        previousHandler(type, context, message);
}

QStringList viewFiles()
{
    QStringList files;
    // The app module and the toolkit module below it (qrc:/Holdem/Ui).
    QDirIterator it(QStringLiteral(":/Holdem"), {QStringLiteral("*.qml")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    // Sorted so that failures are reported in the same order on each run.
    files.sort();
    return files;
}

} // namespace

SelfTest::~SelfTest()
{
    // Restored only if watchWarnings installed the handler; otherwise this would reset one that
    // was set elsewhere.
    if (watching_)
        qInstallMessageHandler(previousHandler);
}

void SelfTest::watchWarnings()
{
    watching_ = true;
    previousHandler = qInstallMessageHandler(collect);
    QObject::connect(&engine_, &QQmlEngine::warnings, [](const QList<QQmlError> &list) {
        for (const QQmlError &e : list)
            warnings << e.toString();
    });
}

QQuickWindow *SelfTest::window() const
{
    const auto roots = engine_.rootObjects();
    // Null when the engine loaded no root object, and also when the first one is not a window.
    return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.first());
}

bool SelfTest::waitForFirstFrame(int timeoutMs)
{
    QQuickWindow *w = window();
    if (!w)
        return false;
    bool swapped = false;
    // Disconnected before returning: later frames must not reach this stack frame.
    const QMetaObject::Connection watch =
        QObject::connect(w, &QQuickWindow::frameSwapped, w, [&swapped] { swapped = true; });
    // An idle window draws nothing by itself, so a frame is requested; otherwise the wait could
    // run to its deadline.
    w->requestUpdate();
    QDeadlineTimer deadline(timeoutMs);
    while (!swapped && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    QObject::disconnect(watch);
    return swapped;
}

int SelfTest::run()
{
    int failures = 0;
    const QStringList files = viewFiles();
    for (const QString &file : files) {
        // Files in the resources load synchronously, so the error state is final here. The view is
        // only compiled, not created.
        QQmlComponent component(&engine_, QUrl(QStringLiteral("qrc") + file));
        if (component.isError()) {
            std::fprintf(stderr, "self-test: %s does not compile:\n%s\n", qPrintable(file),
                         qPrintable(component.errorString()));
            ++failures;
        }
    }
    if (!waitForFirstFrame(10000)) {
        std::fprintf(stderr, "self-test: the main window rendered no frame\n");
        ++failures;
    }
    // Counted after the frame, so warnings raised while rendering are included. One broken view
    // and two warnings give three failures.
    for (const QString &w : std::as_const(warnings)) {
        std::fprintf(stderr, "self-test: QML warning: %s\n", qPrintable(w));
        ++failures;
    }
    std::printf("self-test: %lld views compiled, %lld warnings, %s\n", qlonglong(files.size()),
                qlonglong(warnings.size()), failures ? "FAILED" : "passed");
    // Reduced to 0 or 1, because Unix keeps only the low 8 bits of an exit code and 256 failures
    // would read as success.
    return failures ? 1 : 0;
}

int SelfTest::saveFirstFrame(const QString &file)
{
    if (!waitForFirstFrame(10000))
        return 1;
    // Let the views' own short animations (switches, fades) settle first.
    QDeadlineTimer settle(600);
    // Events have to be processed during the wait, since a plain sleep would also stop the
    // animations.
    while (!settle.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QQuickWindow *w = window();
    const QImage image = w->grabWindow();
    if (image.isNull() || !image.save(file)) {
        std::fprintf(stderr, "screenshot: could not save %s\n", qPrintable(file));
        return 1;
    }
    std::printf("screenshot: %s (%dx%d)\n", qPrintable(file), image.width(), image.height());
    return 0;
}

void SelfTest::quitAfterFirstFrame()
{
    QQuickWindow *w = window();
    if (!w)
        return;
    // Returns at once; the work happens on the next swapped frame. With w as context the lambda
    // runs in the window's thread, although a threaded render loop emits this signal from its
    // render thread.
    QObject::connect(w, &QQuickWindow::frameSwapped, w, [] {
        // Wall-clock time since the Unix epoch, which can be compared with a start time taken by
        // another process.
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
            std::chrono::system_clock::now().time_since_epoch()).count();
        std::printf("first-frame-ns: %lld\n", static_cast<long long>(ns));
        std::fflush(stdout);
        // At once: the work that waits for the first frame (the connection,
        // the sound module) starts from the next pass of the event loop,
        // which this run does not reach.
        QCoreApplication::exit(0);
    }, Qt::SingleShotConnection);
}
