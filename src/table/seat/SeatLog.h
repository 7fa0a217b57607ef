#pragma once

#include <QLoggingCategory>

// Diagnostics of the seat views: events they skip, requests they send.
Q_DECLARE_LOGGING_CATEGORY(lcSeat)
