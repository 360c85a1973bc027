/*
 * Empty handler for the custom timing, advanced timing and EDID requests.
 */
#include "analyze_r9555_mdata.h"

#include "r9555timing.h"

void Analyze_R9555_MData::OnTimingRequest(unsigned int, unsigned int, void *) {}
