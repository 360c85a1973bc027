/*
 * Defines the host's "kav.host" logging category that qCDebug writes to.
 */
#include "hostlog.h"

Q_LOGGING_CATEGORY(lcHost, "kav.host")
