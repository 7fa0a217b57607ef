#pragma once

#include <QLoggingCategory>

// Request payloads, written only while the shell's isLogAllEnabled is set;
// requests that carry a password never reach this category.
Q_DECLARE_LOGGING_CATEGORY(lcNetRequests)
// Answers that could not be decoded (field paths and types, never values).
Q_DECLARE_LOGGING_CATEGORY(lcNetAnswers)
