#pragma once

#include <QString>
#include <QUrl>

#include "net/Reachability.h"

// The device facilities the client uses, network reachability among them. The
// desktop implementation stands in for what a phone provides; tests use a fake.
class Device : public net::Reachability {
public:
    virtual QString uniqueDeviceId() = 0;
    virtual void setKeepScreenOn(bool on) = 0;
    virtual void setRunInBackground(bool on) = 0;
    virtual void quit() = 0;
    // Opens a web page in the system browser. Only http and https addresses
    // are opened; anything else is refused (false) and logged.
    virtual bool openUrl(const QUrl &url) = 0;
};
