#ifndef LED152SINFO_H
#define LED152SINFO_H

#include "ledplugininfo.h"

namespace Led152s {

// The LED_152S plug-in: machine type 10, ids 5 to 7 and 10 to 18, its set built for id 6; the
// LED_152s devices (ids 5 to 12 and 15) and the G481 devices (13 and 16 to 18) each with a
// record of their own; its translation "LED_152s".
const LedPluginInfo &Info();

} // namespace Led152s

#endif // LED152SINFO_H
