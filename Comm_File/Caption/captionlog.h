#ifndef CAPTIONLOG_H
#define CAPTIONLOG_H

#include <QLoggingCategory>

// Lines of the caption pages' shared parts.
Q_DECLARE_LOGGING_CATEGORY(lcCaption)

#endif // CAPTIONLOG_H
