#ifndef TARGETPLUGINLOG_H
#define TARGETPLUGINLOG_H

#include <QLoggingCategory>

// Debug lines of the discovery plug-in (search, device list, rows).
Q_DECLARE_LOGGING_CATEGORY(lcTargetPlugin)

#endif // TARGETPLUGINLOG_H
