#include "ui/UiLog.h"

namespace ui {
// Off unless diagnostic logging is switched on for the process.
Q_LOGGING_CATEGORY(lcUi, "holdem.ui", QtWarningMsg)
}
