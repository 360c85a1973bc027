/*
 * Reads an LED_MData record's state as LedStateDump lines or as one version word; the cast is
 * unchecked, so pass only LED records.
 */
#include "e2e_rackstate.h"

#include "led_mdata.h"
#include "ledstatedump.h"

namespace rackstate {

QStringList ledState(const MachineData *record)
{
    return LedStateDump::dumpState(static_cast<const LED_MData *>(record)->state());
}

int ledVersion(const MachineData *record, int index)
{
    return static_cast<const LED_MData *>(record)->state().versions[index];
}

} // namespace rackstate
