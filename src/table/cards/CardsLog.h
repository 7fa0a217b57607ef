#pragma once

#include <QLoggingCategory>

// Diagnostics of the card pictures, the big-cards view and the turning parts.
Q_DECLARE_LOGGING_CATEGORY(lcCards)
