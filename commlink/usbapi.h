#ifndef COMMLINK_USBAPI_H
#define COMMLINK_USBAPI_H

// The libusb calls the USB port makes, behind one small interface: production forwards each
// to libusb-1.0, tests put a scripted device behind it (no USB processor is ever attached to
// a build machine). Results and types are libusb's own.

#include <libusb.h>

#include <sys/types.h>

class UsbApi
{
public:
    virtual ~UsbApi() = default;

    virtual int Init(libusb_context **ctx) = 0;
    virtual void Exit(libusb_context *ctx) = 0;
    virtual ssize_t GetDeviceList(libusb_context *ctx, libusb_device ***list) = 0;
    virtual void FreeDeviceList(libusb_device **list, int unrefDevices) = 0;
    virtual int GetDeviceDescriptor(libusb_device *dev, libusb_device_descriptor *desc) = 0;
    virtual int Open(libusb_device *dev, libusb_device_handle **handle) = 0;
    virtual void Close(libusb_device_handle *handle) = 0;
    virtual int KernelDriverActive(libusb_device_handle *handle, int iface) = 0;
    virtual int DetachKernelDriver(libusb_device_handle *handle, int iface) = 0;
    virtual int AttachKernelDriver(libusb_device_handle *handle, int iface) = 0;
    virtual int ClaimInterface(libusb_device_handle *handle, int iface) = 0;
    virtual int ReleaseInterface(libusb_device_handle *handle, int iface) = 0;
    virtual int GetConfigDescriptor(libusb_device *dev, uint8_t index, libusb_config_descriptor **config) = 0;
    virtual void FreeConfigDescriptor(libusb_config_descriptor *config) = 0;
    // Blocks for at most timeoutMs; thread-safe (the reader and a writer call it at once).
    virtual int BulkTransfer(libusb_device_handle *handle, unsigned char endpoint, unsigned char *data,
                             int length, int *transferred, unsigned int timeoutMs) = 0;
};

// libusb-1.0 itself. Stateless: one instance serves every port.
UsbApi &SystemUsbApi();

#endif // COMMLINK_USBAPI_H
