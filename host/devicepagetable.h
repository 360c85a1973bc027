#ifndef DEVICEPAGETABLE_H
#define DEVICEPAGETABLE_H

#include <QString>

// Which device plug-in (by metadata name) serves a machine type and id.
namespace DevicePageTable {

// Empty when no plug-in serves the pair. Type 2 is the R9555, type 10 the LED processors
// told apart by id, type 11 the mosaic processor (a plug-in this console does not ship).
QString PluginNameFor(unsigned int machineType, unsigned int machineId);

// Whether the page switch stops at the first plug-in of that name (LED processors) or
// activates every plug-in bearing it (the plug-in manager lists one per name).
bool StopsAtFirstMatch(unsigned int machineType);

} // namespace DevicePageTable

#endif // DEVICEPAGETABLE_H
