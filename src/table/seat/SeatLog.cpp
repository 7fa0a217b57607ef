/*
 * Defines the logging category that the seat sources write to.
 */
#include "SeatLog.h"

Q_LOGGING_CATEGORY(lcSeat, "holdem.table.seat")
