#pragma once

#include <QString>
#include <QStringList>

#include <memory>

#include "FakeReachability.h"
#include "FakeRouter.h"
#include "FakeServer.h"
#include "RequestCatalogue.h"
#include "net/SocketGamemanager.h"
#include "shell/persistence/LoginSaved.h"
#include "shell/vocab/Constants.h"

// A request emitter on the fake server, logged in as the catalogue's player
// at its table, with the messages it shows collected.
struct RequestFixture {
    fakes::FakeServer server;
    std::unique_ptr<net::ConnectionLink> link = server.connect({});
    fakes::FakeRouter router{*link};
    fakes::FakeReachability reachability;
    LoginSaved login;
    QStringList shown;
    bool logAll = false;
    net::SocketGamemanager gm{router, login,
                              {.deviceId = [] { return QString::fromLatin1(catalogue::DeviceId); },
                               .reachability = &reachability,
                               .showMessage = [this](const QString &m) { shown << m; },
                               .isLogAllEnabled = [this] { return logAll; }}};

    RequestFixture()
    {
        login.PlayerId = QString::fromLatin1(catalogue::PlayerId);
        login.fcmRegistrationToken = QString::fromLatin1(catalogue::PushToken);
        Constants::Poker::TableId = QString::fromLatin1(catalogue::TableId);
        router.setCashNamespace(catalogue::GameNamespace);
    }
    ~RequestFixture() { Constants::Poker::ClearTableContext(); }
};
