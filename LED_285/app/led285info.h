#ifndef LED285INFO_H
#define LED285INFO_H

#include "ledplugininfo.h"

namespace Led285 {

// The descriptor of the build these sources are compiled into: each build of the LED_285
// sources brings its own (variants/<build>/led285info.cpp), with the ids it serves, its
// routing, folder tags and translation.
const LedPluginInfo &Info();

// Where every build of these sources differs from the LED family (its message route, title
// bar, the LAYER, INPUT and PICTURE pages), filled into `info` for a build of `layers` layers
// whose devices report their messages by the codes of `messages`. The build then gives its ids,
// names, folders and version lines.
void FillSharedRules(LedPluginInfo &info, const LedProfile &messages, int layers);

} // namespace Led285

#endif // LED285INFO_H
