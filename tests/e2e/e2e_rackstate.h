#pragma once

// A processor's state as its plug-in holds it, field by field, for the rack's check that no
// processor's replies reach another's state. The R9555 and the LED records share names, so
// each family is read in a file of its own.

#include <QStringList>

class MachineData;

namespace rackstate {

// The state of an R9555 record.
QStringList r9555State(const MachineData *record);
// The state of an LED record.
QStringList ledState(const MachineData *record);
// Version word `index` of an LED record.
int ledVersion(const MachineData *record, int index);

} // namespace rackstate
