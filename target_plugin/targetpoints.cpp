/*
 * Answers the host's two questions about a connection point: the SIGNAL()/SLOT() text to connect
 * by, and the object that carries it. Object asks Signature first, so a number without text never
 * gets an object.
 */
#include "targetpoints.h"

#include "destinationform.h"
#include "machinepagedlg.h"

namespace TargetPoints {

namespace {
constexpr unsigned int kListPoint = 12;
}

// Spelled exactly as the host and the hub expect; Qt normalises the blanks when it connects.
const char *Signature(unsigned int point)
{
    // The leading 1 or 2 is the code that Qt's SLOT() and SIGNAL() macros put before a member: 1
    // marks a slot the host connects into, and 2 a signal it connects from.
    switch (point) {
    case 1: return "2SigSendCmd(QString ,WORD ,BYTE* )";
    case 2: return "2SigSendCmd(QString ,WORD ,BYTE* ,int )";
    case 4: return "2sig_HideCheck(bool)";
    case 5: return "1On_SigMachineIpInfo(QString , BYTE *, unsigned int , unsigned int )";
    case 6: return "1On_sigHpsEvent(QString)";
    case 8: return "2SigSetBroadcastLocalIpPort(const QString , const quint16 )";
    case 9: return "2SigSetUsbBroadcastLocalIpPort(WORD , WORD ,bool * )";
    case 10: return "2SigSendBroadcastCmd(WORD , BYTE *, QString )";
    case 11: return "2SigSend_USB_BroadcastCmd(WORD , BYTE * , BYTE )";
    case kListPoint: return "1On_SigUIRefreshRequstCmdEnd(QString)";
    case AddressConflictPoint: return "1On_SigAddressConflict(QString,BYTE*,QString)";
    case AddressClaimedPoint: return "1On_SigAddressClaimed(QString,BYTE*)";
    case ListFullPoint: return "1On_SigListFull(int)";
    case CommandAcknowledgedPoint: return "1On_SigCmdAcknowledged(QString,DWORD,BYTE*)";
    case MachineNamedPoint: return "2sigMachineNamed(QString,QString)";
    case 14: return "1On_sigLanguageChange(LANGUAGE_TYPE)";
    case 16: return "2SigSelectMachine(QString )";
    case 27: return "2SigSearchMachine( )";
    default: return nullptr;
    }
}

QObject *Object(DestinationForm *panel, unsigned int point)
{
    if (!panel || !Signature(point))
        return nullptr;
    // Points 12 and 30 to 33 are members of the device list; every other known point, 37 included,
    // is the panel's own.
    if (point == kListPoint || point == AddressConflictPoint || point == AddressClaimedPoint
        || point == ListFullPoint || point == MachineNamedPoint)
        return panel->MachineList();
    return panel;
}

} // namespace TargetPoints
