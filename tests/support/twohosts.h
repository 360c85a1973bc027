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
// bound to $KAV_CONSOLE_IP (10.77.0.1) port 41213. Its device check after a discovery request
// is left to discover().
std::unique_ptr<MiddleHandler> makeConsoleHub(int resendMs = 3000);

// Sends the discovery broadcast the search panel sends: 0xFF, the console's address, 0x55 fill.
// The sender is ready from then on.
void sendDiscovery(MiddleHandler *hub);

// sendDiscovery(), then, once the hub has taken in the answers of `processors` processors, its
// device check, which lists and announces them, and the wait until each may be reached (it
// answered the request the hub sends to its address alone). The console checks a fixed while
// after its request, and a processor on a loaded machine may answer later than any such while.
// False when the answers never came, or they were never reached.
bool discover(MiddleHandler *hub, int processors = 1);

} // namespace kavtest

#endif // KAVTEST_TWOHOSTS_H
