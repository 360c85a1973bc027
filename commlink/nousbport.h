#ifndef COMMLINK_NOUSBPORT_H
#define COMMLINK_NOUSBPORT_H

// The USB port until the libusb transport exists: it finds no device, writes nothing and
// says so in the log. MakeUsbPort() is the one place that chooses the production port.

#include <memory>

#include "transport.h"

class NoUsbPort : public UsbPortInterface
{
    Q_OBJECT
public:
    using UsbPortInterface::UsbPortInterface;
    bool Open(WORD vendorId, WORD productId) override;
    bool Write(const BYTE *data, int length) override;
    void Close() override {}
};

std::unique_ptr<UsbPortInterface> MakeUsbPort();

#endif // COMMLINK_NOUSBPORT_H
