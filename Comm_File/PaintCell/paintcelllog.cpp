/*
 * Defines the lcPaintCell logging category that the header declares.
 */
#include "paintcelllog.h"

Q_LOGGING_CATEGORY(lcPaintCell, "kav.paintcell")
