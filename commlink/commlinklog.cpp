#include "commlinklog.h"

Q_LOGGING_CATEGORY(lcCommLink, "kav.commlink")
