/*
 * Defines the logging category that warnings about card pictures go through.
 */
#include "CardsLog.h"

Q_LOGGING_CATEGORY(lcCards, "holdem.table.cards")
