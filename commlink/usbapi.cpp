/*
 * Maps each UsbApi call one-to-one onto the libusb-1.0 function with the same role, passing
 * arguments and return codes through unchanged, so SyncUSBport runs the same code against libusb
 * or a test fake. SystemUsbApi hands out one function-local static instance; C++ builds it once on
 * first use, even from several threads, and every port made without its own api shares it.
 */
#include "usbapi.h"

namespace {

class LibUsb final : public UsbApi
{
public:
    int Init(libusb_context **ctx) override { return libusb_init(ctx); }
    void Exit(libusb_context *ctx) override { libusb_exit(ctx); }
    ssize_t GetDeviceList(libusb_context *ctx, libusb_device ***list) override
    {
        return libusb_get_device_list(ctx, list);
    }
    // A nonzero unrefDevices drops the list's reference to each device; OpenDevice passes 1.
    void FreeDeviceList(libusb_device **list, int unrefDevices) override
    {
        libusb_free_device_list(list, unrefDevices);
    }
    int GetDeviceDescriptor(libusb_device *dev, libusb_device_descriptor *desc) override
    {
        return libusb_get_device_descriptor(dev, desc);
    }
    int Open(libusb_device *dev, libusb_device_handle **handle) override { return libusb_open(dev, handle); }
    void Close(libusb_device_handle *handle) override { libusb_close(handle); }
    int KernelDriverActive(libusb_device_handle *handle, int iface) override
    {
        // Returns 1 when a kernel driver is active, 0 when none is, and a negative code on error;
        // OpenDevice acts only on 1.
        return libusb_kernel_driver_active(handle, iface);
    }
    int DetachKernelDriver(libusb_device_handle *handle, int iface) override
    {
        return libusb_detach_kernel_driver(handle, iface);
    }
    int AttachKernelDriver(libusb_device_handle *handle, int iface) override
    {
        return libusb_attach_kernel_driver(handle, iface);
    }
    int ClaimInterface(libusb_device_handle *handle, int iface) override
    {
        return libusb_claim_interface(handle, iface);
    }
    int ReleaseInterface(libusb_device_handle *handle, int iface) override
    {
        return libusb_release_interface(handle, iface);
    }
    int GetConfigDescriptor(libusb_device *dev, uint8_t index, libusb_config_descriptor **config) override
    {
        return libusb_get_config_descriptor(dev, index, config);
    }
    void FreeConfigDescriptor(libusb_config_descriptor *config) override { libusb_free_config_descriptor(config); }
    int BulkTransfer(libusb_device_handle *handle, unsigned char endpoint, unsigned char *data, int length,
                     int *transferred, unsigned int timeoutMs) override
    {
        // Returns LIBUSB_SUCCESS, LIBUSB_ERROR_TIMEOUT, LIBUSB_ERROR_NO_DEVICE or another negative
        // code, which ReadStep tells apart to wait, retry or close the port.
        return libusb_bulk_transfer(handle, endpoint, data, length, transferred, timeoutMs);
    }
};

} // namespace

UsbApi &SystemUsbApi()
{
    static LibUsb api;
    return api;
}
