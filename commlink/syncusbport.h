#ifndef COMMLINK_SYNCUSBPORT_H
#define COMMLINK_SYNCUSBPORT_H

// A processor on USB, over libusb-1.0: opened by vendor and product id, interface 0 claimed,
// 64-byte bulk transfers out on endpoint 0x01 and in on 0x81.
//
// Two threads run while the port is open. The reader makes one IN transfer at a time (at most
// 10 ms each) into a ring of 200 chunks; the delivery thread hands every chunk, in order, to
// the hub as sigUsbReadData. A full ring stops the reader until a chunk is delivered, so
// nothing received is dropped on the console's side. Both threads sleep on a condition
// variable instead of polling. When the device goes away the reader closes the port and both
// threads end; the next Open (the next search) opens it afresh.

#include <QByteArray>
#include <QObject>

#include <array>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "kavtypes.h"
#include "transport.h"
#include "usbapi.h"

class SyncUSBport : public UsbPortInterface
{
    Q_OBJECT
public:
    static constexpr int kInterface = 0;
    static constexpr unsigned char kEndpointOut = 0x01;
    static constexpr unsigned char kEndpointIn = 0x81;
    static constexpr int kChunk = 64;
    static constexpr int kRingSlots = 200;
    static constexpr unsigned kTransferTimeoutMs = 10;

    // `api` is not owned and must outlive the port; null means libusb itself.
    explicit SyncUSBport(UsbApi *api = nullptr, QObject *parent = nullptr);
    ~SyncUSBport() override;

    // Finds the first device with these ids, opens it, claims interface 0 and starts the
    // threads. While that device is open and its threads run, a second call keeps it and
    // returns true. A failure is logged and frees everything the attempt took.
    bool Open(WORD vendorId, WORD productId) override;
    // Sends the first `length` bytes of `data` (at most 64) as one 64-byte transfer, the rest
    // zero. False without an open device or when the transfer failed or timed out.
    bool Write(const BYTE *data, int length) override;
    // Stops both threads, gives the interface back and closes the device.
    void Close() override;

    bool IsOpen() const;
    bool ThreadsRunning() const { return m_readerRunning || m_deliveryRunning; }

private:
    // What one successful open holds, released in reverse order by Release.
    struct Device {
        libusb_context *ctx = nullptr;
        libusb_device_handle *handle = nullptr;
        bool claimed = false;
        bool driverDetached = false;
        void Release(UsbApi &api);
    };
    struct Slot {
        std::array<BYTE, kChunk> data{};
        int length = 0;
        std::atomic<bool> ready{false}; // set by the reader once data and length are stored
    };

    bool OpenDevice(WORD vendorId, WORD productId, Device *out);
    void StartThreads();
    void StopThreads();
    void ReadLoop();
    // One IN transfer into the slot at the reader index; false when the device is gone.
    bool ReadStep(int *lastError);
    void DeliverLoop();
    void DeviceGone();
    // Wakes whichever thread waits for a change of the ring or of the running flags.
    void NotifyRing();

    UsbApi &m_api;

    mutable std::mutex m_deviceMutex; // the device, around every OUT transfer and the close
    Device m_device;
    WORD m_vendorId = 0;
    WORD m_productId = 0;

    std::mutex m_ringMutex; // only for the two threads' waits
    std::condition_variable m_ringChanged;
    std::atomic<bool> m_readerRunning{false};
    std::atomic<bool> m_deliveryRunning{false};
    std::thread m_reader;
    std::thread m_delivery;

    std::array<Slot, kRingSlots> m_ring;
    int m_deliverIdx = 0; // delivery thread only
    int m_readIdx = 0;    // reader thread only
    std::array<BYTE, kChunk> m_transfer{};
};

// The hub's production USB port.
std::unique_ptr<UsbPortInterface> MakeUsbPort();

#endif // COMMLINK_SYNCUSBPORT_H
