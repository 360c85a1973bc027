/*
 * Defines the lcFramework logging category under the name kav.framework.
 */
#include "frameworklog.h"

Q_LOGGING_CATEGORY(lcFramework, "kav.framework")
