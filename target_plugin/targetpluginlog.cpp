/*
 * Defines the logging category that the discovery plug-in's debug lines are written under.
 */
#include "targetpluginlog.h"

Q_LOGGING_CATEGORY(lcTargetPlugin, "kav.targetplugin")
