#pragma once

#include <QTemporaryDir>
#include <QTest>

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include <functional>
#include <initializer_list>

#include <memory>

#include "FakeDevice.h"
#include "BuyinPanel.h"
#include "GamePanel.h"
#include "LobbyPanel.h"
#include "TableData.h"
#include "UIManager.h"
#include "net/Lobby.h"
#include "timing/RealScheduler.h"
#include "ServerFixture.h"
#include "account/LoginRegisterPanel.h"
#include "net/SocketGamemanager.h"
#include "shell/format/MyExtension.h"
#include "net/SioConnection.h"
#include "shell/persistence/MemoryCredentialStore.h"
#include "shell/persistence/MemoryPreferenceStore.h"

// Clicks the first of `buttons` that a finger could press now (shown and
// interactable); false when none could be.
inline bool ClickFirstOffered(std::initializer_list<ui::Button *> buttons)
{
    for (ui::Button *button : buttons)
        if (button && button->activeInHierarchy() && button->interactable()) {
            button->click();
            return true;
        }
    return false;
}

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

    // Logs the demo player in through the request emitter and keeps what the
    // login screen keeps of the answer. The player id, or empty when the
    // server refused or did not answer within `waitMs`. The user name may be
    // typed in any letter case.
    QString loginAsDemo(int waitMs, const QString &username = QStringLiteral("demo"))
    {
        return loginAs(username, QStringLiteral("demo123"), waitMs);
    }
    // The same for any account.
    QString loginAs(const QString &username, const QString &password, int waitMs)
    {
        bool done = false;
        ui->SocketGameManager->Login(username, password, true,
                                     [this, &done](const net::Json &args) {
                                         done = true;
                                         const net::Json &last = args.is_array() && !args.empty() ? args.back() : args;
                                         if (last.value("status", "") != "success" || !last.contains("result"))
                                             return;
                                         const net::Json &result = last["result"];
                                         LoginSaved &login = ui->assetOfGame.SavedLoginData;
                                         login.PlayerId = QString::fromStdString(result.value("playerId", ""));
                                         login.Username = QString::fromStdString(result.value("username", ""));
                                         login.chips = result.value("chips", 0.0);
                                         ui->IsMultipleTableAllowed = result.value("isMultipleTableAllowed", false);
                                     });
        if (!QTest::qWaitFor([&done] { return done; }, waitMs))
            return {};
        return ui->assetOfGame.SavedLoginData.PlayerId;
    }

    // The cash tab of the lobby, opened as the game selection does; true once
    // its list has rows.
    bool openCashLobby(int waitMs)
    {
        MyExtension::Close(ui->LoginRegisterScreen());
        ui->selectedGameType = GameType::cash;
        ui->LobbyScreeen->SelectedGames = 0;
        MyExtension::Open(ui->LobbyScreeen);
        return QTest::qWaitFor([this] { return ui->LobbyScreeen->TableDataObjectList()->count() > 0; }, waitMs);
    }

    QTemporaryDir dir;
    MemoryCredentialStore credentials;
    MemoryPreferenceStore preferences;
    fakes::FakeDevice device;
    net::SioConnectionFactory connections;
    std::unique_ptr<UIManager> ui;
};

// A development server, the real clock and one started client connected to
// it: what each end-to-end test starts in init and drops in cleanup.
struct LiveSession {
    // Empty when the client is connected within `waitMs`; otherwise why not.
    QString start(const QStringList &serverArgs, int waitMs)
    {
        QString error;
        if (!server.start(serverArgs, &error))
            return error;
        clock = std::make_unique<timing::RealScheduler>();
        shell = std::make_unique<LiveShell>(clock.get(), server.port());
        if (!QTest::qWaitFor([this] { return shell->ui->lobby->root()->isConnected(); }, waitMs))
            return QStringLiteral("the client did not connect to the development server");
        return {};
    }
    UIManager *ui() const { return shell ? shell->ui.get() : nullptr; }

    // The first public room of the lobby's list whose server record (an
    // entry of GET /tables) passes `wanted`; null when there is none.
    TableData *roomRow(const std::function<bool(const QJsonObject &)> &wanted)
    {
        QSet<QString> ids;
        const QJsonObject tables = server.control("GET", QStringLiteral("/tables"));
        for (const QJsonValue &t : tables.value(QStringLiteral("tables")).toArray())
            if (wanted(t.toObject()))
                ids.insert(t.toObject().value(QStringLiteral("roomId")).toString());
        for (TableData *row : ui()->LobbyScreeen->TableDataObjectList()->rows())
            if (ids.contains(row->data().roomId) && !row->data().isPasswordProtected)
                return row;
        return nullptr;
    }

    // Opens the room from the lobby; true once its subscription answer is in.
    bool openRoom(TableData *row, int waitMs)
    {
        ui()->LobbyScreeen->JoinTable(row);
        GamePanel &table = *ui()->GameScreeen;
        return QTest::qWaitFor([&table] { return table.activeInHierarchy() && table.txtGameName()->activeSelf(); },
                               waitMs);
    }

    // Takes a free seat of the open table through the buy-in panel with
    // `amount` (0: the panel's minimum); true once the player is seated.
    bool sitWithBuyIn(double amount, int waitMs)
    {
        GamePanel &table = *ui()->GameScreeen;
        ui::Button *free = nullptr;
        const bool found = QTest::qWaitFor(
            [&] {
                for (ui::Button *b : table.Seats())
                    if (b->activeSelf())
                        free = b;
                return free != nullptr;
            },
            waitMs);
        if (!found)
            return false;
        free->click();
        BuyinPanel *buyin = table.BuyInAmountPanel();
        if (!buyin->activeInHierarchy())
            return false;
        if (amount > 0)
            buyin->buyinSlider()->userSetValue(amount);
        buyin->btnSelectBuyin()->click();
        return QTest::qWaitFor([&table] { return table.HasJoinedRoom() && table.GetOwnPlayer(); }, waitMs);
    }

    // Declared in start-up order; they go in the reverse one.
    ServerFixture server;
    std::unique_ptr<timing::RealScheduler> clock;
    std::unique_ptr<LiveShell> shell;
};
