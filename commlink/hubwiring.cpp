/*
 * Maps a numeric selector to one end of the hub and makes a string-based Qt connection in the
 * direction the table gives. Entries flagged objectSignalToHubSlot connect the caller's signal to
 * a hub slot; the others connect a hub signal to the caller's slot. Null entries keep their
 * selector numbers taken but connect nothing.
 */
#include "hubwiring.h"

#include <QObject>

#include "middlehandler.h"

namespace {

struct HubEnd {
    // True means `object` emits and the hub receives; false means the hub emits.
    bool objectSignalToHubSlot;
    const char *text; // as SIGNAL()/SLOT() would spell it: leading 2 or 1
};

// Spelled as the plug-ins' wiring expects; Qt normalises the spacing before matching.
const HubEnd kEnds[] = {
    {true, "1On_SendUdpLongCmd(WORD ,BYTE* ,BYTE ,QString )"},
    {true, "1On_SendUdpCmd(QString ,WORD ,BYTE* )"},
    {true, "1On_SendUdpCmd(QString ,WORD ,BYTE*,int )"},
    {true, nullptr},
    {true, nullptr},
    {false, "2SigMachineIPEvent(QString,BYTE*,unsigned int,unsigned int)"},
    {false, "2SigHpsEvent(QString)"},
    {false, "2SigMachineData(QString,DWORD ,BYTE* )"},
    {true, "1On_SigSetBroadcastLocalIpPort(const QString , const quint16)"},
    {true, "1On_SigSetUsbBroadcastLocalIpPort(WORD , WORD ,bool *)"},
    {true, "1On_SigSendBroadcastCmd(WORD , BYTE *, QString )"},
    {true, "1On_SigSend_USB_BroadcastCmd(WORD , BYTE *, BYTE )"},
    {false, "2SigUIRefreshRequstCmdEnd(QString)"},
    {false, "2SigCmdDiscarded(QString,DWORD ,BYTE* )"},
    {false, "2SigAddressConflict(QString,BYTE*,QString)"},
    {false, "2SigCmdAcknowledged(QString,DWORD ,BYTE* )"},
    {false, "2SigAddressClaimed(QString,BYTE*)"},
    {false, "2SigListFull(int)"},
};

} // namespace

bool ConnectHub(MiddleHandler *hub, unsigned int selector, const QObject *object, const char *signature)
{
    // The size check limits `selector` to the table, so 18 and above return false before any
    // indexing.
    if (!hub || !object || !signature || selector >= sizeof kEnds / sizeof kEnds[0])
        return false;
    const HubEnd &end = kEnds[selector];
    if (!end.text)
        return false;
    const QMetaObject::Connection c = end.objectSignalToHubSlot
        ? QObject::connect(object, signature, hub, end.text, Qt::AutoConnection)
        : QObject::connect(hub, end.text, object, signature, Qt::AutoConnection);
    // A failed connection, such as one with an unknown or mismatched signature, converts to false.
    return bool(c);
}
