/*
 * A USB port that opens no device and sends nothing: each call logs what was asked and returns
 * false, and MakeUsbPort hands this port out.
 */
#include "nousbport.h"

#include "commlinklog.h"

bool NoUsbPort::Open(WORD vendorId, WORD productId)
{
    qCDebug(lcCommLink).noquote()
        << QString::asprintf("USB port %04x:%04x not opened: this build has no USB transport",
                             vendorId, productId);
    return false;
}

bool NoUsbPort::Write(const BYTE *, int length)
{
    qCDebug(lcCommLink).noquote()
        << QString::asprintf("USB write of %d bytes dropped: this build has no USB transport", length);
    return false;
}

std::unique_ptr<UsbPortInterface> MakeUsbPort()
{
    return std::make_unique<NoUsbPort>();
}
