#include "r9555log.h"

// Defines lcR9555, logging under the category name kav.r9555.
Q_LOGGING_CATEGORY(lcR9555, "kav.r9555")
