#ifndef R9555TIMING_H
#define R9555TIMING_H

// Corrections that keep a custom output timing or an input EDID within what the
// processor's ports carry. Pure functions over the named records.

#include "r9555records.h"

namespace R9555Timing {

// Basic custom timing (request 0x204); `subType` names the field just edited (0x31F W,
// 0x320 H, 0x321 F; others only clamp the size and reset the blanking).
void CalcCustomTiming(OutputTiming_ST &timing, unsigned int subType);
// Advance custom timing (request 0x205); `subType` 0x31F to 0x327 names the field edited.
void CalcAdvanceTiming(OutputTiming_ST &timing, unsigned int subType);
// Standard blanking for the sizes and rates that have one.
void ApplyStandardTiming(OutputTiming_ST &timing);

// EDID correction (request 0x20B) of an input on port `portCode`; `subType` 0x311 to 0x315.
void LimitEdid(InputEdid_ST &edid, int portCode, bool advance, unsigned int subType);
void DefaultEdidBlanking(InputEdid_ST &edid);

} // namespace R9555Timing

#endif // R9555TIMING_H
