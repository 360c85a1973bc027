/*
 * Defines the lcLed logging category, under the name kav.led, for the LED code's log lines.
 */
#include "ledlog.h"

Q_LOGGING_CATEGORY(lcLed, "kav.led")
