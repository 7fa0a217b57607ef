#pragma once

#include <QLoggingCategory>

// Diagnostics of the action bar: the actions sent and their answers.
Q_DECLARE_LOGGING_CATEGORY(lcBetting)
