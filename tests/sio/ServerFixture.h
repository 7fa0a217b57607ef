#pragma once

// Starts the development server (node) on free loopback ports and talks to its
// test-control channel. Waits are bounded.

#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QString>
#include <QStringList>

class ServerFixture {
public:
    ServerFixture();
    ~ServerFixture();

    // Empty when node and the server's modules are present, else why not.
    static QString unavailableReason();
    // Starts the server with the test heartbeat (300 / 200 ms) plus `extra`
    // arguments; false with `error` set when it does not come up.
    bool start(const QStringList &extra, QString *error);
    void stop();

    QString url() const;
    int port() const { return port_; }

    // One control request; {"ok":false,"error":...} when it fails or times out.
    QJsonObject control(const QByteArray &method, const QString &path, const QJsonObject &body = {});

private:
    QProcess process_;
    QNetworkAccessManager network_;
    int port_ = 0;
    int controlPort_ = 0;
    QString token_;
    bool tls_ = false;
};
