#ifndef KAVTEST_TWOHOSTS_H
#define KAVTEST_TWOHOSTS_H

// The console's side of a two-namespace run (netns2.sh): a hub on the real UDP socket bound to
// the console's address, and the fake processor's frame log.

#include <QByteArray>
#include <QString>
#include <QVector>

#include <memory>

#include "middlehandler.h"
#include "processorlog.h"

namespace kavtest {

// A hub on CoreBroadcastUdp (no USB), its sender thread running with the given resend period,
// bound to $KAV_CONSOLE_IP (10.77.0.1) port 41213.
std::unique_ptr<MiddleHandler> makeConsoleHub(int resendMs = 3000, int inquireDelayMs = 3000);

// Sends the discovery broadcast the search panel sends: 0xFF, the console's address, 0x55 fill.
void sendDiscovery(MiddleHandler *hub);

} // namespace kavtest

#endif // KAVTEST_TWOHOSTS_H
