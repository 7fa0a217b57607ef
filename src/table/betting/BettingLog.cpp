/*
 * Defines the logging category that filter rules address as "holdem.table.betting".
 */
#include "BettingLog.h"

Q_LOGGING_CATEGORY(lcBetting, "holdem.table.betting")
