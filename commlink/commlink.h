#ifndef COMMLINK_H
#define COMMLINK_H

// The exported surface of libCommLink.so: the host wires plug-in objects to the process-wide
// communication hub with ConnectSS; nothing else is public.

#include <QtGlobal>

#if defined(COMMLINK_LIBRARY)
#define COMMLINK_EXPORT Q_DECL_EXPORT
#else
#define COMMLINK_EXPORT Q_DECL_IMPORT
#endif

class QObject;

// Connects `object`'s signal or slot (`signature`, as made by SIGNAL() or SLOT()) to the
// hub end named by `selector` (0 to 17). The first call creates the hub and its sender thread.
COMMLINK_EXPORT void ConnectSS(unsigned int selector, const QObject *object, const char *signature);

class COMMLINK_EXPORT CommLink
{
public:
    CommLink();
    CommLink(const CommLink &) = default;
    CommLink &operator=(const CommLink &);
    CommLink &operator=(CommLink &&);
};

#endif // COMMLINK_H
