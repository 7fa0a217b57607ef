/*
 * Defines the channel's logging category, which Qt's filter rules address as holdem.inspect.
 */
#include "app/inspect/InspectLog.h"

Q_LOGGING_CATEGORY(lcInspect, "holdem.inspect")
