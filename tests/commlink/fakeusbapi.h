#ifndef KAVTEST_FAKEUSBAPI_H
#define KAVTEST_FAKEUSBAPI_H

// A scripted USB bus behind the port's libusb seam: devices with chosen ids, a failure at
// any step of the open sequence, IN transfers from a script, OUT transfers recorded, and a
// count of everything the port holds (contexts, lists, handles, claims, detached drivers,
// configuration descriptors) so a test can see that each was given back.

#include <QByteArray>
#include <QPair>
#include <QVector>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

#include "usbapi.h"

namespace kavtest {

class FakeUsbApi : public UsbApi
{
public:
    enum Step { InitStep, ListStep, DescriptorStep, OpenStep, ClaimStep, ConfigStep };

    struct Held {
        int contexts = 0, lists = 0, handles = 0, claims = 0, detached = 0, configs = 0;
        bool none() const { return !contexts && !lists && !handles && !claims && !detached && !configs; }
    };

    // The bus: devices by (vendor, product), in list order.
    void setDevices(const QVector<QPair<quint16, quint16>> &ids);
    // The given step fails with a libusb error code (0: it succeeds).
    void failAt(Step step, int code);
    void setKernelDriverActive(bool active);

    // IN transfers take the scripted results in order; with none left they wait out their
    // time-out (as a quiet device does) and report LIBUSB_ERROR_TIMEOUT.
    void pushChunk(const QByteArray &bytes);
    void pushResult(int code);
    // From now on every transfer reports LIBUSB_ERROR_NO_DEVICE (the cable is pulled);
    // replug() brings the device back.
    void unplug();
    void replug();
    // Result of the next OUT transfers.
    void setOutResult(int code);

    Held held() const;
    int inits() const;
    int inCalls() const;     // IN transfers made, whatever their result
    int inChunks() const;    // IN transfers that brought data
    int misuses() const;     // calls on a handle that is not open
    struct Out {
        unsigned char endpoint;
        QByteArray bytes;
        unsigned timeoutMs;
    };
    QVector<Out> outs() const;

    int Init(libusb_context **ctx) override;
    void Exit(libusb_context *ctx) override;
    ssize_t GetDeviceList(libusb_context *ctx, libusb_device ***list) override;
    void FreeDeviceList(libusb_device **list, int unrefDevices) override;
    int GetDeviceDescriptor(libusb_device *dev, libusb_device_descriptor *desc) override;
    int Open(libusb_device *dev, libusb_device_handle **handle) override;
    void Close(libusb_device_handle *handle) override;
    int KernelDriverActive(libusb_device_handle *handle, int iface) override;
    int DetachKernelDriver(libusb_device_handle *handle, int iface) override;
    int AttachKernelDriver(libusb_device_handle *handle, int iface) override;
    int ClaimInterface(libusb_device_handle *handle, int iface) override;
    int ReleaseInterface(libusb_device_handle *handle, int iface) override;
    int GetConfigDescriptor(libusb_device *dev, uint8_t index, libusb_config_descriptor **config) override;
    void FreeConfigDescriptor(libusb_config_descriptor *config) override;
    int BulkTransfer(libusb_device_handle *handle, unsigned char endpoint, unsigned char *data, int length,
                     int *transferred, unsigned int timeoutMs) override;

private:
    struct InResult {
        int code;
        QByteArray bytes;
    };
    int failure(Step step) const;

    mutable std::mutex m_mutex;
    std::condition_variable m_inArrived;
    QVector<QPair<quint16, quint16>> m_ids;
    std::vector<char> m_deviceTags = std::vector<char>(16);
    char m_contextTag = 0;
    char m_handleTag = 0;
    libusb_config_descriptor m_config{};
    int m_fail[ConfigStep + 1] = {};
    bool m_driverActive = false;
    bool m_unplugged = false;
    int m_outResult = LIBUSB_SUCCESS;
    Held m_held;
    int m_inits = 0;
    int m_inCalls = 0;
    int m_inChunks = 0;
    int m_misuses = 0;
    std::deque<InResult> m_in;
    QVector<Out> m_outs;
};

} // namespace kavtest

#endif // KAVTEST_FAKEUSBAPI_H
