/*
 * A scripted libusb bus for tests. Every call takes the one mutex and first returns any failure
 * code set for its step. It hands out addresses of its own tag members as context, device and
 * handle pointers, and counts each acquisition in m_held, so a test can check that all were given
 * back. Setters script the devices, failures, driver state and IN results. BulkTransfer takes
 * those IN results in order, waiting on m_inArrived until one is pushed, the device is unplugged
 * or the time-out passes. Calls made without what they need raise m_misuses rather than aborting.
 */
#include "fakeusbapi.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace kavtest {

void FakeUsbApi::setDevices(const QVector<QPair<quint16, quint16>> &ids)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Each device pointer is the address of one byte of m_deviceTags, so only as many ids as tags
    // are kept: with 16 tags, 20 ids keep the first 16.
    m_ids = ids.mid(0, int(m_deviceTags.size()));
}

void FakeUsbApi::failAt(Step step, int code)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_fail[step] = code;
}

int FakeUsbApi::failure(Step step) const
{
    // Read without locking: every caller already holds m_mutex. A stored 0 lets the step succeed.
    return m_fail[step];
}

void FakeUsbApi::setKernelDriverActive(bool active)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_driverActive = active;
}

void FakeUsbApi::pushChunk(const QByteArray &bytes)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_in.push_back({LIBUSB_SUCCESS, bytes});
    }
    // Notified after the lock is released, so a BulkTransfer woken here can take the mutex at
    // once.
    m_inArrived.notify_all();
}

void FakeUsbApi::pushResult(int code)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_in.push_back({code, QByteArray()});
    }
    m_inArrived.notify_all();
}

void FakeUsbApi::unplug()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_unplugged = true;
    }
    m_inArrived.notify_all();
}

void FakeUsbApi::replug()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_unplugged = false;
    // Scripted IN results not yet read are dropped with the unplug.
    m_in.clear();
}

void FakeUsbApi::setOutResult(int code)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_outResult = code;
}

FakeUsbApi::Held FakeUsbApi::held() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_held;
}

int FakeUsbApi::inits() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_inits;
}

int FakeUsbApi::inCalls() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_inCalls;
}

int FakeUsbApi::inChunks() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_inChunks;
}

int FakeUsbApi::misuses() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_misuses;
}

QVector<FakeUsbApi::Out> FakeUsbApi::outs() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_outs;
}

int FakeUsbApi::Init(libusb_context **ctx)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_inits;
    // Counted before the failure check, so failed attempts count as inits too.
    if (const int f = failure(InitStep))
        return f;
    *ctx = reinterpret_cast<libusb_context *>(&m_contextTag);
    ++m_held.contexts;
    return LIBUSB_SUCCESS;
}

void FakeUsbApi::Exit(libusb_context *ctx)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A pointer other than the context tag, or an Exit with no context held, is a misuse and
    // leaves the count alone.
    if (ctx != reinterpret_cast<libusb_context *>(&m_contextTag) || m_held.contexts == 0)
        ++m_misuses;
    else
        --m_held.contexts;
}

ssize_t FakeUsbApi::GetDeviceList(libusb_context *, libusb_device ***list)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (const int f = failure(ListStep))
        return f;
    // An unplugged bus lists no devices. The array holds n+1 slots, ending in nullptr, and
    // FreeDeviceList deletes it.
    const int n = m_unplugged ? 0 : m_ids.size();
    auto *l = new libusb_device *[std::size_t(n) + 1];
    for (int i = 0; i < n; ++i)
        l[i] = reinterpret_cast<libusb_device *>(&m_deviceTags[std::size_t(i)]);
    l[n] = nullptr;
    *list = l;
    ++m_held.lists;
    return n;
}

void FakeUsbApi::FreeDeviceList(libusb_device **list, int)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    delete[] list;
    --m_held.lists;
}

int FakeUsbApi::GetDeviceDescriptor(libusb_device *dev, libusb_device_descriptor *desc)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (const int f = failure(DescriptorStep))
        return f;
    // The index is the pointer's distance into m_deviceTags. A pointer before the array or past
    // the listed ids is a misuse.
    const auto i = reinterpret_cast<char *>(dev) - m_deviceTags.data();
    if (i < 0 || i >= m_ids.size()) {
        ++m_misuses;
        return LIBUSB_ERROR_INVALID_PARAM;
    }
    std::memset(desc, 0, sizeof *desc);
    desc->idVendor = m_ids[int(i)].first;
    desc->idProduct = m_ids[int(i)].second;
    return LIBUSB_SUCCESS;
}

int FakeUsbApi::Open(libusb_device *, libusb_device_handle **handle)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (const int f = failure(OpenStep))
        return f;
    *handle = reinterpret_cast<libusb_device_handle *>(&m_handleTag);
    ++m_held.handles;
    return LIBUSB_SUCCESS;
}

void FakeUsbApi::Close(libusb_device_handle *)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_held.handles == 0)
        ++m_misuses;
    else
        --m_held.handles;
}

int FakeUsbApi::KernelDriverActive(libusb_device_handle *, int)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_driverActive ? 1 : 0;
}

int FakeUsbApi::DetachKernelDriver(libusb_device_handle *, int)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_driverActive = false;
    ++m_held.detached;
    return LIBUSB_SUCCESS;
}

int FakeUsbApi::AttachKernelDriver(libusb_device_handle *, int)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_driverActive = true;
    // The detached count is detaches minus attaches, so one reattach per detach brings it back to
    // zero.
    --m_held.detached;
    return LIBUSB_SUCCESS;
}

int FakeUsbApi::ClaimInterface(libusb_device_handle *, int iface)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (const int f = failure(ClaimStep))
        return f;
    // Only interface 0 can be claimed, and only while a handle is open.
    if (iface != 0 || m_held.handles == 0) {
        ++m_misuses;
        return LIBUSB_ERROR_NOT_FOUND;
    }
    ++m_held.claims;
    return LIBUSB_SUCCESS;
}

int FakeUsbApi::ReleaseInterface(libusb_device_handle *, int)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_held.claims == 0)
        ++m_misuses;
    else
        --m_held.claims;
    // The claim is still given back when unplugged, but the call then reports no device.
    return m_unplugged ? LIBUSB_ERROR_NO_DEVICE : LIBUSB_SUCCESS;
}

int FakeUsbApi::GetConfigDescriptor(libusb_device *, uint8_t, libusb_config_descriptor **config)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (const int f = failure(ConfigStep))
        return f;
    *config = &m_config;
    ++m_held.configs;
    return LIBUSB_SUCCESS;
}

void FakeUsbApi::FreeConfigDescriptor(libusb_config_descriptor *)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    --m_held.configs;
}

int FakeUsbApi::BulkTransfer(libusb_device_handle *, unsigned char endpoint, unsigned char *data, int length,
                             int *transferred, unsigned int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    *transferred = 0;
    // The misuse check comes before the unplug check, so a transfer without handle and claim
    // counts as a misuse even after unplug.
    if (m_held.handles == 0 || m_held.claims == 0) {
        ++m_misuses;
        return LIBUSB_ERROR_INVALID_PARAM;
    }
    if (m_unplugged)
        return LIBUSB_ERROR_NO_DEVICE;
    if (!(endpoint & LIBUSB_ENDPOINT_IN)) {
        m_outs.push_back({endpoint, QByteArray(reinterpret_cast<const char *>(data), length), timeoutMs});
        // OUT transfers are recorded whatever result is set; only success reports the full length
        // as sent.
        if (m_outResult == LIBUSB_SUCCESS)
            *transferred = length;
        return m_outResult;
    }
    ++m_inCalls;
    // The predicate ends the wait early. With a time-out of 0 it checks once and returns.
    m_inArrived.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                         [this] { return !m_in.empty() || m_unplugged; });
    // Unplugging wins over results still queued.
    if (m_unplugged)
        return LIBUSB_ERROR_NO_DEVICE;
    if (m_in.empty())
        return LIBUSB_ERROR_TIMEOUT;
    const InResult r = m_in.front();
    m_in.pop_front();
    if (r.code != LIBUSB_SUCCESS)
        return r.code;
    // A chunk longer than the buffer is cut: 100 bytes into 64 gives 64, and the other 36 are lost
    // because the entry is already popped. An empty chunk succeeds with 0 bytes and is not counted
    // in m_inChunks.
    const int n = std::min(length, r.bytes.size());
    std::memcpy(data, r.bytes.constData(), std::size_t(n));
    *transferred = n;
    if (n > 0)
        ++m_inChunks;
    return LIBUSB_SUCCESS;
}

} // namespace kavtest
