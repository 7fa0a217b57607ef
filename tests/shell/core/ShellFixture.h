/*
 * Builds a complete shell for a test and starts it in the constructor, so a test can act on it at
 * once. UIManager receives pointers to the virtual clock and the fakes, which the fixture owns and
 * leaves public so that tests can drive and inspect them. The short accessors read the current
 * message and loader state from the running shell.
 */
#pragma once

#include <QTemporaryDir>

#include <memory>

#include "FakeDevice.h"
#include "FakeServer.h"
#include "HomePanel.h"
#include "Loader.h"
#include "UIManager.h"
#include "UtilityMessagePanel.h"
#include "account/LoginRegisterPanel.h"
#include "shell/persistence/MemoryCredentialStore.h"
#include "shell/persistence/MemoryPreferenceStore.h"
#include "shell/sound/RecordingAudioOutput.h"
#include "shell/sound/RecordingVibrator.h"
#include "timing/VirtualScheduler.h"

// A started shell on virtual time, the fake server and fake platform.
struct ShellFixture {
    // `adjust` may change the services before the shell is made.
    explicit ShellFixture(SERVER server = SERVER::LIVE, QString customUrl = {},
                          const std::function<void(ShellServices &)> &adjust = {})
    {
        // Stored before the shell exists, so it is already there for whatever reads it during
        // Start().
        if (!customUrl.isEmpty())
            preferences.setString(PreferenceKeys::CUSTOM_URL, customUrl);
        ShellServices services{.scheduler = &clock, .dataFolder = dir.path(), .credentials = &credentials,
                               .preferences = &preferences, .device = &device, .connections = &server_,
                               .audio = &audio, .vibrator = &vibrator};
        if (adjust)
            adjust(services);
        ui = std::make_unique<UIManager>(std::move(services));
        // The server has to be chosen between construction and Start().
        ui->server = server;
        ui->Start();
    }
    ~ShellFixture() { ui.reset(); } // the shell goes before the clock and the fakes

    fakes::FakeServer &server() { return server_; }
    UtilityMessagePanel &panel() { return *ui->messagePanel(); }
    bool messageShown() const { return ui->messagePanel()->activeInHierarchy(); }
    QString message() const { return ui->messagePanel()->txtTitle()->text(); }
    bool loaderShown() const { return ui->loader()->activeInHierarchy(); }

    // Everything the services point to is declared before ui and so outlives it.
    timing::VirtualScheduler clock;
    QTemporaryDir dir;
    MemoryCredentialStore credentials;
    MemoryPreferenceStore preferences;
    fakes::FakeDevice device;
    RecordingAudioOutput audio;
    RecordingVibrator vibrator;
    fakes::FakeServer server_;
    std::unique_ptr<UIManager> ui;
};
