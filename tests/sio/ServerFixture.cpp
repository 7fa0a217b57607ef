/*
 * Runs the server as a child process and drives it over HTTP. start() reads one JSON line from the
 * child's standard output and takes the ports, the token and the TLS flag from it. url() and
 * control() build on those values, so they mean something after a successful start(). stop() ends
 * the child, and start() runs it first so that no earlier child is left behind.
 */
#include "ServerFixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStandardPaths>
#include <QTest>

namespace {
QString serverDir()
{
    return QStringLiteral(HOLDEM_SOURCE_DIR "/server");
}
} // namespace

ServerFixture::ServerFixture() = default;

ServerFixture::~ServerFixture()
{
    stop();
}

QString ServerFixture::unavailableReason()
{
    if (QStandardPaths::findExecutable("node").isEmpty())
        return "node is not on PATH";
    if (!QFileInfo::exists(serverDir() + "/node_modules/socket.io"))
        return "server/node_modules is missing (run npm ci in server/)";
    return {};
}

bool ServerFixture::start(const QStringList &extra, QString *error)
{
    stop();
    // Port 0 lets the system choose a free port; the real number comes back in the listening line.
    QStringList args{serverDir() + "/src/main.js", "--port", "0", "--ping-interval", "300", "--ping-timeout", "200",
                     "--log-level", "warn"};
    args += extra;
    // Standard error stays apart, so output there cannot mix with the JSON line and can be quoted
    // when the start fails.
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    process_.setReadChannel(QProcess::StandardOutput);
    process_.start(QStandardPaths::findExecutable("node"), args);
    if (!process_.waitForStarted(5000)) {
        *error = "node did not start: " + process_.errorString();
        return false;
    }
    QElapsedTimer waited;
    waited.start();
    // Waits in slices of 200 ms, so a child that exits early ends the wait long before the 10
    // seconds are up.
    while (!process_.canReadLine() && waited.elapsed() < 10000 && process_.state() == QProcess::Running)
        process_.waitForReadyRead(200);
    if (!process_.canReadLine()) {
        *error = "the server printed no listening line: " + QString::fromUtf8(process_.readAllStandardError());
        stop();
        return false;
    }
    const auto line = QJsonDocument::fromJson(process_.readLine()).object();
    if (line.value("event").toString() != "listening") {
        *error = "unexpected first line from the server";
        stop();
        return false;
    }
    port_ = line.value("port").toInt();
    controlPort_ = line.value("controlPort").toInt();
    token_ = line.value("controlToken").toString();
    tls_ = line.value("tls").toBool();
    return true;
}

void ServerFixture::stop()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.closeWriteChannel(); // the server exits when its stdin closes
    // Up to 3 seconds for a normal exit, then a kill and up to 2 more for the process to go.
    if (!process_.waitForFinished(3000)) {
        process_.kill();
        process_.waitForFinished(2000);
    }
}

QString ServerFixture::url() const
{
    return QStringLiteral("%1://127.0.0.1:%2").arg(tls_ ? "wss" : "ws").arg(port_);
}

QJsonObject ServerFixture::control(const QByteArray &method, const QString &path, const QJsonObject &body)
{
    QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(controlPort_).arg(path)));
    request.setRawHeader("Authorization", "Bearer " + token_.toUtf8());
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    QNetworkReply *reply = method == "GET"
                               ? network_.get(request)
                               : network_.sendCustomRequest(request, method, QJsonDocument(body).toJson(QJsonDocument::Compact));
    // qWaitFor runs the event loop, which the reply needs to make progress.
    const bool finished = QTest::qWaitFor([reply] { return reply->isFinished(); }, 5000);
    QJsonObject answer;
    if (!finished) {
        reply->abort();
        answer = {{"ok", false}, {"error", "control request timed out"}};
    } else {
        answer = QJsonDocument::fromJson(reply->readAll()).object();
        // A body that is not a JSON object parses to an empty one, so the reply's own error text
        // is used. A JSON error body is passed on unchanged.
        if (answer.isEmpty())
            answer = {{"ok", false}, {"error", reply->errorString()}};
    }
    reply->deleteLater();
    return answer;
}
