#ifndef LED281INFO_H
#define LED281INFO_H

#include "ledplugininfo.h"

namespace Led281 {

// The LED_281 plug-in: machine type 10, ids 22, 23, 26, 27, 33, 34, 39, 40, 41 and 44 (34
// the nine-input device), its set built for id 23, its translation "LED_281".
const LedPluginInfo &Info();

} // namespace Led281

#endif // LED281INFO_H
