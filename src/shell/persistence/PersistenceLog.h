#pragma once

#include <QLoggingCategory>

// Diagnostics of the saved-login file and the platform stores. Passwords are
// never part of a message in this category.
Q_DECLARE_LOGGING_CATEGORY(lcPersistence)
