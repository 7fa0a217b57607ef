/*
 * Defines the two request and answer logging categories, matched by name.
 */
#include "net/NetLog.h"

Q_LOGGING_CATEGORY(lcNetRequests, "holdem.net.requests")
Q_LOGGING_CATEGORY(lcNetAnswers, "holdem.net.answers")
