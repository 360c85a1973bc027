/*
 * Defines the lcPages logging category, shown under the name "kav.pages".
 */
#include "pageslog.h"

Q_LOGGING_CATEGORY(lcPages, "kav.pages")
