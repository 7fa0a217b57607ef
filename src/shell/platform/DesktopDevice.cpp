/*
 * Answers device questions through Qt: an id for this machine, the network state, and opening web
 * pages. The id is found once and then held in memory, with a file in the data folder as the
 * backup for machines that report none. Network states are translated into the client's own
 * enumeration, and addresses pass a scheme check before they reach the system browser.
 */
#include "DesktopDevice.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QNetworkInformation>
#include <QSaveFile>
#include <QSysInfo>
#include <QUuid>

Q_LOGGING_CATEGORY(lcDevice, "holdem.device")

DesktopDevice::DesktopDevice(QString dataFolder)
    : dataFolder_(std::move(dataFolder))
{
}

// Tries the sources from cheapest to last resort: the id in memory, the machine's id, the saved
// file, a new random id.
QString DesktopDevice::uniqueDeviceId()
{
    if (!deviceId_.isEmpty())
        return deviceId_;
    const QByteArray machine = QSysInfo::machineUniqueId();
    if (!machine.isEmpty()) {
        deviceId_ = QString::fromLatin1(machine);
        return deviceId_;
    }
    // No machine id: one generated id, kept with the app's data.
    const QString path = dataFolder_ + QStringLiteral("/device-id");
    QFile in(path);
    if (in.open(QIODevice::ReadOnly)) {
        // Surrounding white space is dropped and at most 64 characters are kept. A file with
        // nothing but white space gives an empty id and falls through to a new one.
        deviceId_ = QString::fromLatin1(in.readAll().trimmed().left(64));
        if (!deviceId_.isEmpty())
            return deviceId_;
    }
    deviceId_ = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QDir().mkpath(dataFolder_);
    QSaveFile out(path);
    // A failed write is not reported to the caller; the id stays in deviceId_ and serves for the
    // rest of this run.
    if (out.open(QIODevice::WriteOnly)) {
        out.write(deviceId_.toLatin1());
        out.commit();
    }
    return deviceId_;
}

net::Reachability::State DesktopDevice::reachability() const
{
    // The backend loads on first use, not at start-up; until it knows, the
    // state is unknown, which counts as reachable.
    static const bool loaded = QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    // Without a loaded backend there is no instance to ask, and the answer is unknown.
    const QNetworkInformation *info = loaded ? QNetworkInformation::instance() : nullptr;
    if (!info)
        return State::unknown;
    switch (info->reachability()) {
    case QNetworkInformation::Reachability::Disconnected: return State::disconnected;
    case QNetworkInformation::Reachability::Local: return State::local;
    case QNetworkInformation::Reachability::Site: return State::site;
    case QNetworkInformation::Reachability::Online: return State::online;
    case QNetworkInformation::Reachability::Unknown: break;
    }
    return State::unknown;
}

void DesktopDevice::setKeepScreenOn(bool on)
{
    qCDebug(lcDevice) << "keep the screen on:" << on << "(a desktop does not sleep the app's screen)";
}

void DesktopDevice::setRunInBackground(bool on)
{
    qCDebug(lcDevice) << "run in the background:" << on << "(desktop apps always do)";
}

void DesktopDevice::quit()
{
    QCoreApplication::quit();
}

bool DesktopDevice::isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    // The host is required as well as the scheme, so an http address with only a path is refused,
    // as are file and mailto addresses.
    return url.isValid() && !url.host().isEmpty() && (scheme == u"http" || scheme == u"https");
}

bool DesktopDevice::openUrl(const QUrl &url)
{
    if (!isWebAddress(url)) {
        qCWarning(lcDevice) << "refused to open an address that is not a web page:" << url.toDisplayString();
        return false;
    }
    // The result tells whether the address was handed to the system, not whether the page loaded.
    return QDesktopServices::openUrl(url);
}
