// Precompiled once per build for the app library (and for holdem_ui), and
// reused by every target that links it (the client, the fakes, the tests, the
// reliability driver): the standard library, Qt Core and QML headers nearly
// every translation unit of those targets parses, including the C++ that
// qmlcachegen generates for each view. Only headers from outside the project
// belong here, none from QtTest (its headers depend on per-directory
// definitions). Every source still includes what it uses; this list only
// makes the build faster.
//
// Keep it lean: each translation unit loads the whole precompiled header
// (with debug information, over 100 MB), so a header only a few sources use
// (nlohmann/json.hpp, QtQuick) costs every other source more than it saves.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QList>
#include <QLoggingCategory>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <QtQml/qjsengine.h>
#include <QtQml/qqmlprivate.h>
#include <QtQml/qqmlregistration.h>
