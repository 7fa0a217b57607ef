/*
 * Defines the logging category that the buy-in and pre-bet panels write to.
 */
#include "PanelsLog.h"

Q_LOGGING_CATEGORY(lcTablePanels, "holdem.table.panels")
