#ifndef LED285INFO_H
#define LED285INFO_H

#include "ledplugininfo.h"

namespace Led285 {

// The descriptor of the build these sources are compiled into: each build of the LED_285
// sources brings its own (variants/<build>/led285info.cpp), with the ids it serves, its
// routing, folder tags and translation.
const LedPluginInfo &Info();

} // namespace Led285

#endif // LED285INFO_H
