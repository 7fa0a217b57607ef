#pragma once

#include "Device.h"

// Device facilities on a desktop: the machine's id (or a generated one kept
// in the data folder), Qt's network information, the system browser. A
// desktop has no screen lock or background policy to change: those are logged.
class DesktopDevice final : public Device {
public:
    explicit DesktopDevice(QString dataFolder);

    QString uniqueDeviceId() override;
    State reachability() const override;
    void setKeepScreenOn(bool on) override;
    void setRunInBackground(bool on) override;
    void quit() override;
    bool openUrl(const QUrl &url) override;

    // The scheme rule of openUrl, for callers that only need to check.
    static bool isWebAddress(const QUrl &url);

private:
    QString dataFolder_;
    QString deviceId_;
};
