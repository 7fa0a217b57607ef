/*
 * Defines the log category that the login code writes its diagnostics through.
 */
#include "AccountLog.h"

Q_LOGGING_CATEGORY(lcAccount, "holdem.account")
