#pragma once

#include <QFile>
#include <QTemporaryDir>

#include <memory>

#include "FakeDevice.h"
#include "FakeServer.h"
#include "FakeStore.h"
#include "Loader.h"
#include "UIManager.h"
#include "UtilityMessagePanel.h"
#include "account/LoginPanel.h"
#include "account/LoginRegisterPanel.h"
#include "account/RegisterPanel.h"
#include "account/forgetPasswordPanel.h"
#include "lobby/GameSelectionPanel.h"
#include "shell/persistence/MemoryCredentialStore.h"
#include "shell/persistence/MemoryPreferenceStore.h"
#include "shell/persistence/SaveLoad.h"
#include "shell/sound/RecordingAudioOutput.h"
#include "shell/sound/RecordingVibrator.h"
#include "timing/VirtualScheduler.h"

// A started client on virtual time with the fake server, on a data folder
// and credential store that outlive it, so a test can restart the client
// (a new UIManager on the same device) and see what survived.
struct AccountFixture {
    // `device` replaces the fake device (it must outlive the fixture).
    explicit AccountFixture(Device *device = nullptr, bool settle = true) : deviceOverride(device)
    {
        start(settle);
    }
    ~AccountFixture() { ui.reset(); } // the shell goes before the clock and the fakes

    // (Re)starts the client; `settle` lets the login screen's first start
    // (it reopens itself after 0.5 s) run, connects and forgets the emits.
    void start(bool settle = true)
    {
        ui.reset();
        ShellServices services{.scheduler = &clock, .dataFolder = dir.path(), .credentials = &credentials,
                               .preferences = &preferences,
                               .device = deviceOverride ? deviceOverride : &device, .connections = &server,
                               .audio = &audio, .vibrator = &vibrator, .store = &store};
        ui = std::make_unique<UIManager>(std::move(services));
        gameSelection = ui->GameSelectionScreen;
        ui->Start();
        if (!settle)
            return;
        server.raiseConnect();
        clock.advance(LoginRegisterPanel::kLoginReopenSeconds);
        server.clearEmits();
    }

    LoginRegisterPanel &container() const { return *ui->LoginRegisterScreen(); }
    LoginPanel &login() const { return *container().LoginScreen(); }
    RegisterPanel &registration() const { return *container().RegisterScreen(); }
    forgetPasswordPanel &recovery() const { return *container().Forgotpassword(); }
    LoginSaved &saved() const { return ui->assetOfGame.SavedLoginData; }

    UtilityMessagePanel &panel() const { return *ui->messagePanel(); }
    bool messageShown() const { return ui->messagePanel()->activeInHierarchy(); }
    QString message() const { return ui->messagePanel()->txtTitle()->text(); }
    bool loaderShown() const { return ui->loader()->activeInHierarchy(); }

    // What the saved-login file holds, read as the next start would.
    LoginSaved fileContent()
    {
        LoginSaved read;
        SaveLoad(dir.path(), credentials).LoadGame(read);
        return read;
    }
    QByteArray fileBytes() const
    {
        QFile file(dir.path() + QStringLiteral("/") + QLatin1String(SaveLoad::fileName));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    timing::VirtualScheduler clock;
    QTemporaryDir dir;
    MemoryCredentialStore credentials;
    MemoryPreferenceStore preferences;
    fakes::FakeDevice device;
    Device *deviceOverride = nullptr;
    RecordingAudioOutput audio;
    RecordingVibrator vibrator;
    fakes::FakeServer server;
    fakes::FakeStore store;
    std::unique_ptr<UIManager> ui;
    GameSelectionPanel *gameSelection = nullptr;
};
