#ifndef MACTEXT_H
#define MACTEXT_H

#include <QString>

#include "kavtypes.h"

// A processor's MAC as the device list keeps it and the logs write it: six bytes of two hex
// digits joined by '-'. The rows match one another by this text, so it is written in one place.
inline QString MacText(const BYTE *m)
{
    return QString::asprintf("%02X-%02X-%02X-%02X-%02X-%02X", m[0], m[1], m[2], m[3], m[4], m[5]);
}

#endif // MACTEXT_H
