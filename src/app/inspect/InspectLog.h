#pragma once

#include <QLoggingCategory>

// The inspection channel's own lines: connections, refusals, malformed
// requests. Never a request's text (a typed password travels in one).
Q_DECLARE_LOGGING_CATEGORY(lcInspect)
