/*
 * Each of the five corrections returns at once, leaving the timing or EDID record it is given
 * unchanged whatever the subType, port or flag.
 */
#include "r9555timing.h"

namespace R9555Timing {

void CalcCustomTiming(OutputTiming_ST &, unsigned int) {}
void CalcAdvanceTiming(OutputTiming_ST &, unsigned int) {}
void ApplyStandardTiming(OutputTiming_ST &) {}
void LimitEdid(InputEdid_ST &, int, bool, unsigned int) {}
void DefaultEdidBlanking(InputEdid_ST &) {}

} // namespace R9555Timing
