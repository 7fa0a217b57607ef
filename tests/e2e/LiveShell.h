#pragma once

#include <QTemporaryDir>

#include <memory>

#include "FakeDevice.h"
#include "UIManager.h"
#include "net/SioConnection.h"
#include "shell/persistence/MemoryCredentialStore.h"
#include "shell/persistence/MemoryPreferenceStore.h"

// One client on the real Socket.IO stack, pointed at the development server
// on `port` as its custom server and started. It keeps its own data folder.
struct LiveShell {
    LiveShell(timing::Scheduler *clock, int port)
    {
        preferences.setString(PreferenceKeys::CUSTOM_URL, QStringLiteral("http://127.0.0.1:%1").arg(port));
        ui = std::make_unique<UIManager>(
            ShellServices{.scheduler = clock, .dataFolder = dir.path(), .credentials = &credentials,
                          .preferences = &preferences, .device = &device, .connections = &connections});
        ui->server = SERVER::Custom;
        ui->Start();
    }
    ~LiveShell() { ui.reset(); } // the shell goes before the stores it uses

    QTemporaryDir dir;
    MemoryCredentialStore credentials;
    MemoryPreferenceStore preferences;
    fakes::FakeDevice device;
    net::SioConnectionFactory connections;
    std::unique_ptr<UIManager> ui;
};
