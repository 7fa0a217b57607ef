#pragma once

#include <QLoggingCategory>

// Diagnostics of the account screens. Never carries a password.
Q_DECLARE_LOGGING_CATEGORY(lcAccount)
