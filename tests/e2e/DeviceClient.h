#pragma once

#include <QTemporaryDir>

#include <memory>

#include "FakeDevice.h"
#include "UIManager.h"
#include "UtilityMessagePanel.h"
#include "account/LoginPanel.h"
#include "account/LoginRegisterPanel.h"
#include "account/RegisterPanel.h"
#include "net/SioConnection.h"
#include "shell/platform/DevelopmentStore.h"
#include "shell/persistence/MemoryCredentialStore.h"
#include "shell/persistence/MemoryPreferenceStore.h"
#include "timing/Scheduler.h"

// One client on the real Socket.IO stack pointed at the development server
// on `port`, with its own data folder, credential store, preferences and
// device (named `deviceId`), so two can run side by side and one can be
// restarted on the same stores. Its store is the development store of that
// server.
struct DeviceClient {
    DeviceClient(timing::Scheduler &clock, int port, const QString &deviceId) : clock_(clock)
    {
        device.deviceId = deviceId;
        const QString base = QStringLiteral("http://127.0.0.1:%1").arg(port);
        store = std::make_unique<DevelopmentStore>([base] { return base; });
        preferences.setString(PreferenceKeys::CUSTOM_URL, QStringLiteral("http://127.0.0.1:%1").arg(port));
        start();
    }
    ~DeviceClient() { ui.reset(); } // the shell goes before the stores it uses

    // (Re)starts the client on the same data folder and stores.
    void start()
    {
        ui.reset();
        ui = std::make_unique<UIManager>(
            ShellServices{.scheduler = &clock_, .dataFolder = dir.path(), .credentials = &credentials,
                          .preferences = &preferences, .device = &device, .connections = &connections,
                          .store = store.get()});
        ui->server = SERVER::Custom;
        ui->Start();
    }

    LoginPanel &login() const { return *ui->LoginRegisterScreen()->LoginScreen(); }
    RegisterPanel &registration() const { return *ui->LoginRegisterScreen()->RegisterScreen(); }
    bool messageShown() const { return ui->messagePanel()->activeInHierarchy(); }
    QString message() const { return ui->messagePanel()->txtTitle()->text(); }

    timing::Scheduler &clock_;
    QTemporaryDir dir;
    MemoryCredentialStore credentials;
    MemoryPreferenceStore preferences;
    fakes::FakeDevice device;
    net::SioConnectionFactory connections;
    std::unique_ptr<DevelopmentStore> store;
    std::unique_ptr<UIManager> ui;
};
