// The R9555's record, in a unit of its own: its record types share their names with the LED
// records' (CaptionInfo, ProjectInfo), so the two sets of headers never meet in one unit. Only
// the record's constants are read; its code is not linked beside the LED records'.
#include "kav_r9555_mdata.h"

bool R9555Records(unsigned int type, unsigned int id)
{
    return type == KAV_R9555_MData::kMachineType && id == KAV_R9555_MData::kMachineId;
}
