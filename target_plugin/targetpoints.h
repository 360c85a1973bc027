#ifndef TARGETPOINTS_H
#define TARGETPOINTS_H

class DestinationForm;
class QObject;

// The discovery plug-in's connection points: for each number the object that owns it and the
// SIGNAL()/SLOT() text the host connects by. Point n of this plug-in meets hub selector n
// (1, 2, 5, 6, 8 to 12) or the device plug-ins' point n (14, 16, 27); point 4 the host's
// window. The hub's later signals meet points of their own, their selector numbers being the
// device plug-ins' points of other meanings: point 30 hub selector 14 (address conflicts), 31
// selector 16 (a processor held by claims), 32 selector 17 (a full list), and 37 selector 15
// (frames acknowledged, as in every device plug-in); point 33 the device plug-ins' point 6 (the
// name of a processor's row). Every other number has no object and no text.
namespace TargetPoints {

constexpr unsigned int AddressConflictPoint = 30;
constexpr unsigned int AddressClaimedPoint = 31;
constexpr unsigned int ListFullPoint = 32;
constexpr unsigned int MachineNamedPoint = 33;
constexpr unsigned int CommandAcknowledgedPoint = 37;

const char *Signature(unsigned int point);
// The panel, its device list (point 12), or null.
QObject *Object(DestinationForm *panel, unsigned int point);

} // namespace TargetPoints

#endif // TARGETPOINTS_H
