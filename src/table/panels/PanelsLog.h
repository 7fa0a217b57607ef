#pragma once

#include <QLoggingCategory>

// Diagnostics of the pre-action choices and the buy-in panel: bounds of an
// opening and the acknowledgements of their requests.
Q_DECLARE_LOGGING_CATEGORY(lcTablePanels)
