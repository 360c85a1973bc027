#ifndef TARGETPOINTS_H
#define TARGETPOINTS_H

class DestinationForm;
class QObject;

// The discovery plug-in's connection points: for each number the object that owns it and the
// SIGNAL()/SLOT() text the host connects by. Point n of this plug-in meets hub selector n
// (1, 2, 5, 6, 8 to 12) or the device plug-ins' point n (14, 16, 27); point 4 the host's
// window; point 30 hub selector 14 (address conflicts: the device plug-ins' point 14 is the
// language); point 31 the device plug-ins' point 6 (the name of a processor's row). Every
// other number has no object and no text.
namespace TargetPoints {

constexpr unsigned int AddressConflictPoint = 30;
constexpr unsigned int MachineNamedPoint = 31;

const char *Signature(unsigned int point);
// The panel, its device list (point 12), or null.
QObject *Object(DestinationForm *panel, unsigned int point);

} // namespace TargetPoints

#endif // TARGETPOINTS_H
