// Precompiled once per build for the app library, and reused by every target
// that links it (the client, the fakes, the tests, the reliability driver):
// the standard library, Qt and JSON headers nearly every translation unit of
// those targets parses, including the C++ that qmlcachegen and moc generate.
// Only headers from outside the project belong here, none from QtTest (its
// headers depend on per-directory definitions). Every source still includes
// what it uses; this list only makes the build faster.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QLoggingCategory>
#include <QMetaEnum>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QVariant>
#include <QVector3D>

#include <QtQml/qjsengine.h>
#include <QtQml/qjsprimitivevalue.h>
#include <QtQml/qjsvalue.h>
#include <QtQml/qqml.h>
#include <QtQml/qqmlengine.h>
#include <QtQml/qqmlprivate.h>
#include <QtQml/qqmlregistration.h>

#include <nlohmann/json.hpp>
