/*
 * Defines the caption logging category under the name kav.caption.
 */
#include "captionlog.h"

Q_LOGGING_CATEGORY(lcCaption, "kav.caption")
