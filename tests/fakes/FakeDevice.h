/*
 * Stands in for the device in tests: the overrides read or write the public fields below, so a
 * test sets up answers and checks effects without touching a real platform.
 */
#pragma once

#include <QStringList>

#include "shell/platform/Device.h"

namespace fakes {

// Device facilities a test controls and inspects; starts online.
class FakeDevice final : public Device {
public:
    QString uniqueDeviceId() override { return deviceId; }
    State reachability() const override { return state; }
    void setKeepScreenOn(bool on) override { keepScreenOn = on; }
    void setRunInBackground(bool on) override { runInBackground = on; }
    void quit() override { ++quits; }
    bool openUrl(const QUrl &url) override
    {
        // Records the text and reports success without opening anything.
        opened << url.toString();
        return true;
    }

    QString deviceId = QStringLiteral("device-1");
    State state = State::online;
    bool keepScreenOn = false;
    bool runInBackground = false;
    int quits = 0;
    QStringList opened;
};

} // namespace fakes
