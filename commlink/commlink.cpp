/*
 * Routes ConnectSS to the hub of the MiddleHandler instance; CommLink holds no state, so its
 * assignments only return itself.
 */
#include "commlink.h"

#include "hubwiring.h"
#include "middlehandler.h"

void ConnectSS(unsigned int selector, const QObject *object, const char *signature)
{
    ConnectHub(MiddleHandler::instance(), selector, object, signature);
}

CommLink::CommLink() = default;

CommLink &CommLink::operator=(const CommLink &)
{
    return *this;
}

CommLink &CommLink::operator=(CommLink &&)
{
    return *this;
}
