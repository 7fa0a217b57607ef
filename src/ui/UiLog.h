/*
 * Declares the logging category `lcUi`, which UiLog.cpp defines with its threshold.
 */
#pragma once

#include <QLoggingCategory>

namespace ui {
Q_DECLARE_LOGGING_CATEGORY(lcUi)
}
