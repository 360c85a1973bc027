/*
 * Dumps an R9555 record's state through R9555StateDump; the record must be a KAV_R9555_MData.
 */
#include "e2e_rackstate.h"

#include "kav_r9555_mdata.h"
#include "r9555statedump.h"

namespace rackstate {

QStringList r9555State(const MachineData *record)
{
    return R9555StateDump::dumpState(static_cast<const KAV_R9555_MData *>(record)->state());
}

} // namespace rackstate
