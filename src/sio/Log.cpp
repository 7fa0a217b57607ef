#include "sio/Log.h"

// Debug lines (one per connection step) are off unless enabled by rules.
Q_LOGGING_CATEGORY(lcSio, "holdem.sio", QtInfoMsg)
