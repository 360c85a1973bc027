/*
 * Opens a device through the UsbApi seam and runs two threads over a fixed ring of slots. ReadLoop
 * fills the slot at m_readIdx and sets its ready flag; DeliverLoop emits the slot at m_deliverIdx
 * and clears the flag, so each index belongs to one thread and the flag passes each slot between
 * them. OpenDevice must finish before StartThreads, and Close stops the threads before releasing,
 * because the reader uses m_device.handle without the device mutex. When the device vanishes, the
 * reader releases it itself and the delivery thread drains what is left.
 */
#include "syncusbport.h"

#include <QString>

#include <algorithm>
#include <chrono>

#include "commlinklog.h"

namespace {

void logLine(const QString &text)
{
    qCDebug(lcCommLink).noquote() << text;
}

// Runs a clean-up when the scope ends, unless dismissed.
template <typename F>
class OnExit
{
public:
    explicit OnExit(F f) : m_f(std::move(f)) {}
    ~OnExit()
    {
        // A dismissed guard does nothing, which is how OpenDevice keeps what it acquired on
        // success.
        if (m_armed)
            m_f();
    }
    void dismiss() { m_armed = false; }
    OnExit(const OnExit &) = delete;
    OnExit &operator=(const OnExit &) = delete;

private:
    F m_f;
    bool m_armed = true;
};

} // namespace

// Undoes OpenDevice's steps in reverse order, skipping any that never happened. Resetting to a
// fresh Device makes a second Release a no-op, which Close relies on after DeviceGone has already
// released.
void SyncUSBport::Device::Release(UsbApi &api)
{
    if (handle) {
        if (claimed)
            api.ReleaseInterface(handle, kInterface);
        if (driverDetached)
            api.AttachKernelDriver(handle, kInterface);
        api.Close(handle);
    }
    if (ctx)
        api.Exit(ctx);
    *this = Device();
}

// Without an api the process-wide LibUsb from SystemUsbApi is bound, so every call goes through
// the same seam either way.
SyncUSBport::SyncUSBport(UsbApi *api, QObject *parent)
    : UsbPortInterface(parent), m_api(api ? *api : SystemUsbApi())
{
}

SyncUSBport::~SyncUSBport()
{
    Close();
}

bool SyncUSBport::IsOpen() const
{
    std::lock_guard<std::mutex> lock(m_deviceMutex);
    return m_device.handle != nullptr;
}

bool SyncUSBport::Open(WORD vendorId, WORD productId)
{
    // Every search probes again; a device that is open and read keeps its link.
    if (m_readerRunning && IsOpen() && vendorId == m_vendorId && productId == m_productId)
        return true;
    Close(); // what a vanished device or another id left behind
    Device d;
    // OpenDevice builds a local Device, so m_device is replaced only after a complete success, and
    // under the mutex so Write never sees a half-built one.
    if (!OpenDevice(vendorId, productId, &d))
        return false;
    {
        std::lock_guard<std::mutex> lock(m_deviceMutex);
        m_device = d;
        m_vendorId = vendorId;
        m_productId = productId;
    }
    StartThreads();
    return true;
}

bool SyncUSBport::OpenDevice(WORD vendorId, WORD productId, Device *out)
{
    Device d;
    // Until dismissed, every early return below frees whatever d holds so far.
    OnExit releaseDevice([this, &d] { d.Release(m_api); });

    int r = m_api.Init(&d.ctx);
    if (r < 0) {
        // A failed init leaves no context for Release to end.
        d.ctx = nullptr;
        logLine(QString::asprintf("init error:%d", r));
        return false;
    }
    libusb_device **list = nullptr;
    const ssize_t count = m_api.GetDeviceList(d.ctx, &list);
    if (count < 0) {
        logLine(QString::asprintf("get device list error:%lld", static_cast<long long>(count)));
        return false;
    }
    // Declared after the device, so the list goes before the context ends.
    OnExit freeList([this, list] { m_api.FreeDeviceList(list, 1); });

    libusb_device *found = nullptr;
    // The list libusb returns ends with a null entry; count bounds the loop as well.
    for (ssize_t i = 0; i < count && list[i]; ++i) {
        libusb_device_descriptor desc{};
        r = m_api.GetDeviceDescriptor(list[i], &desc);
        // One unreadable descriptor ends the whole search rather than skipping that device.
        if (r < 0) {
            logLine(QString::asprintf("get device descriptor error:%d", r));
            return false;
        }
        if (desc.idVendor == vendorId && desc.idProduct == productId) {
            found = list[i];
            break;
        }
    }
    if (!found) {
        logLine(QStringLiteral("find dev error"));
        return false;
    }
    r = m_api.Open(found, &d.handle);
    if (r < 0 || !d.handle) {
        d.handle = nullptr;
        logLine(QString::asprintf("open device error:%d", r));
        return false;
    }
    // Only 1 means a kernel driver holds the interface. The detach result is kept so Release
    // reattaches only a driver that really was detached.
    if (m_api.KernelDriverActive(d.handle, kInterface) == 1) {
        d.driverDetached = m_api.DetachKernelDriver(d.handle, kInterface) == LIBUSB_SUCCESS;
        logLine(QStringLiteral("driver error"));
    }
    r = m_api.ClaimInterface(d.handle, kInterface);
    if (r < 0) {
        logLine(QString::asprintf("claim interface error:%d", r));
        return false;
    }
    // Set only after the claim succeeded, so Release never releases an interface it does not hold.
    d.claimed = true;
    // A device without its first configuration cannot be talked to.
    libusb_config_descriptor *config = nullptr;
    r = m_api.GetConfigDescriptor(found, 0, &config);
    if (r < 0 || !config) {
        logLine(QString::asprintf("get config descriptor error:%d", r));
        return false;
    }
    m_api.FreeConfigDescriptor(config);

    *out = d;
    releaseDevice.dismiss();
    return true;
}

void SyncUSBport::Close()
{
    // Threads first: the reader transfers on the handle without the device mutex, so releasing
    // before the join could close the handle under a running transfer.
    StopThreads();
    std::lock_guard<std::mutex> lock(m_deviceMutex);
    m_device.Release(m_api);
}

bool SyncUSBport::Write(const BYTE *data, int length)
{
    // Always a whole transfer, never read past the caller's frame.
    std::array<BYTE, kChunk> out{};
    // A 39-byte frame copies 39 bytes and leaves 25 zeros; a length of 100 copies only 64; null
    // data or a length of 0 or less sends 64 zeros.
    if (data && length > 0)
        std::copy_n(data, std::min(length, kChunk), out.begin());
    std::lock_guard<std::mutex> lock(m_deviceMutex);
    if (!m_device.handle)
        return false;
    int sent = 0;
    // The lock is held through the transfer, so Close or DeviceGone cannot release the handle
    // mid-write.
    return m_api.BulkTransfer(m_device.handle, kEndpointOut, out.data(), kChunk, &sent, kTransferTimeoutMs)
        == LIBUSB_SUCCESS;
}

void SyncUSBport::NotifyRing()
{
    { std::lock_guard<std::mutex> lock(m_ringMutex); }
    m_ringChanged.notify_all();
}

void SyncUSBport::StartThreads()
{
    // A previous run may end with chunks still marked ready; clearing them keeps them from being
    // delivered on the new link.
    for (Slot &s : m_ring)
        s.ready = false;
    m_readIdx = 0;
    m_deliverIdx = 0;
    m_readerRunning = true;
    m_deliveryRunning = true;
    m_reader = std::thread(&SyncUSBport::ReadLoop, this);
    m_delivery = std::thread(&SyncUSBport::DeliverLoop, this);
}

void SyncUSBport::StopThreads()
{
    // The reader stops first, so once it is joined nothing new enters the ring.
    m_readerRunning = false;
    NotifyRing();
    if (m_reader.joinable())
        m_reader.join();
    m_deliveryRunning = false;
    NotifyRing();
    if (m_delivery.joinable())
        m_delivery.join();
}

void SyncUSBport::ReadLoop()
{
    // Kept across steps so a repeating error is logged once. For example, -1, -1, -1 logs once,
    // and after a success the next -1 logs again.
    int lastError = LIBUSB_SUCCESS;
    while (m_readerRunning) {
        if (!ReadStep(&lastError)) {
            // The thread then ends by itself but stays joinable; the next StopThreads joins it.
            DeviceGone();
            return;
        }
    }
}

bool SyncUSBport::ReadStep(int *lastError)
{
    Slot &slot = m_ring[std::size_t(m_readIdx)];
    // The acquire load pairs with the delivery thread's release store that freed the slot.
    if (slot.ready.load(std::memory_order_acquire)) {
        // The ring is full: wait until the delivery thread frees this slot.
        std::unique_lock<std::mutex> lock(m_ringMutex);
        m_ringChanged.wait(lock, [this, &slot] {
            return !m_readerRunning || !slot.ready.load(std::memory_order_acquire);
        });
        // Nothing is read here; the next step checks the slot again, including after a wake caused
        // by stopping.
        return true;
    }

    m_transfer.fill(0);
    int got = 0;
    const int r = m_api.BulkTransfer(m_device.handle, kEndpointIn, m_transfer.data(), kChunk, &got,
                                     kTransferTimeoutMs);
    if (r == LIBUSB_SUCCESS) {
        *lastError = LIBUSB_SUCCESS;
        // Keeps the copy inside the 64-byte slot whatever count the transfer reports.
        got = std::clamp(got, 0, kChunk);
        if (got > 0) {
            std::copy_n(m_transfer.begin(), got, slot.data.begin());
            slot.length = got;
            // The release store publishes data and length before the delivery thread can see
            // ready.
            slot.ready.store(true, std::memory_order_release);
            // Wraps at the ring size: slot 199 is followed by slot 0.
            m_readIdx = (m_readIdx + 1) % kRingSlots;
            NotifyRing();
        }
        return true;
    }
    if (r == LIBUSB_ERROR_TIMEOUT) // nothing arrived: the transfer itself was the wait
        return true;
    if (r == LIBUSB_ERROR_NO_DEVICE)
        return false;
    if (r != *lastError) {
        logLine(QString::asprintf("USB read error:%d", r));
        *lastError = r;
    }
    // A failing endpoint answers at once; pause as long as a transfer may last so the reader
    // never spins.
    std::unique_lock<std::mutex> lock(m_ringMutex);
    m_ringChanged.wait_for(lock, std::chrono::milliseconds(kTransferTimeoutMs), [this] { return !m_readerRunning; });
    return true;
}

void SyncUSBport::DeviceGone()
{
    logLine(QStringLiteral("USB device gone: port closed"));
    // Cleared before releasing, so Open's fast path no longer keeps this link and the delivery
    // thread's wait ends.
    m_readerRunning = false;
    {
        std::lock_guard<std::mutex> lock(m_deviceMutex);
        m_device.Release(m_api);
    }
    NotifyRing(); // the delivery thread hands on what is left, then ends
}

void SyncUSBport::DeliverLoop()
{
    while (m_deliveryRunning) {
        Slot &slot = m_ring[std::size_t(m_deliverIdx)];
        if (slot.ready.load(std::memory_order_acquire)) {
            emit sigUsbReadData(QByteArray(reinterpret_cast<const char *>(slot.data.data()), slot.length));
            // The QByteArray already copied the bytes, so the reader may now reuse the slot.
            slot.ready.store(false, std::memory_order_release);
            m_deliverIdx = (m_deliverIdx + 1) % kRingSlots;
            NotifyRing();
            continue;
        }
        // Reached only when the current slot is empty, so every chunk stored before the reader
        // stopped has been handed on in order.
        if (!m_readerRunning) // nothing more can arrive
            break;
        std::unique_lock<std::mutex> lock(m_ringMutex);
        m_ringChanged.wait(lock, [this, &slot] {
            return !m_deliveryRunning || !m_readerRunning || slot.ready.load(std::memory_order_acquire);
        });
    }
    // Cleared here too, so ThreadsRunning turns false once the loop has ended on its own.
    m_deliveryRunning = false;
}

std::unique_ptr<UsbPortInterface> MakeUsbPort()
{
    // No api is passed, so the port runs on real libusb through SystemUsbApi.
    return std::make_unique<SyncUSBport>();
}
