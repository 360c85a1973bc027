#ifndef LED256INFO_H
#define LED256INFO_H

#include "ledplugininfo.h"

namespace Led256 {

// The LED_256 plug-in: machine type 10, ids 30 and 31, its set built for id 30; one record
// kind (LED_256_MData); the one-layer page whose input list also shows what the layer and
// picture refreshes name; PICTURE, SAVE/LOAD and SUBTITLE not offered; its translation
// "LED_256".
const LedPluginInfo &Info();

} // namespace Led256

#endif // LED256INFO_H
