// Fuzz target for the LED reply parser of every LED profile. An input is one byte choosing the
// device (its value modulo 7: 0 the eight-input LED_281, 1 the nine-input one, 2 an LED_152s,
// 3 a G481, 4 an LED_285 of id 21, 5 one of id 36, 6 an LED_256), then a sequence of records,
// each a command word (2 bytes, little-endian) and 32 parameter bytes, handed in order to a
// fresh device's analyzer. A record with the word 0x0408 starts a caption transfer instead
// (see startTransfer), so later 0x1F replies drive it; the transfer's record is freed and its
// plane withdrawn at once, as a caption page may do. A trailing partial record is handed over with its
// real length, in a 32-byte buffer (the parser's contract) holding only those bytes.
// Built for libFuzzer by scripts/fuzz.sh (clang) and replayed over the committed seeds by
// every test run (gcc, through tests/support/fuzzreplay_main.cpp).

#include <QLoggingCategory>
#include <QObject>

#include <sanitizer/asan_interface.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "analyze_led_mdata.h"
#include "led_152s_mdata.h"
#include "led_256_mdata.h"
#include "led_285_mdata.h"
#include "led_GX81_mdata.h"
#include "led_g281_mdata.h"
#include "led_g481_mdata.h"

namespace {

constexpr std::size_t kParams = 32;
constexpr std::size_t kRecord = 2 + kParams;
constexpr unsigned kStartTransfer = 0x0408;
constexpr int kLongParams = 1344;
constexpr int kLargestPlane = 255 * 4096;

volatile unsigned sink = 0;

std::unique_ptr<LED_MData> makeDevice(std::uint8_t family)
{
    const BYTE mac[6] = {1, 2, 3, 4, 5, 6};
    const QString ip = QStringLiteral("10.77.0.50");
    std::unique_ptr<LED_MData> dev;
    switch (family % 7) {
    case 0: dev = std::make_unique<LED_G281_MData>(ip, mac, 10, 23); break;
    case 1: dev = std::make_unique<LED_GX81_MData>(ip, mac, 10, 34); break;
    case 2: dev = std::make_unique<LED_152s_MData>(ip, mac, 10, 6); break;
    case 3: dev = std::make_unique<LED_G481_MData>(ip, mac, 10, 16); break;
    case 4: dev = std::make_unique<LED_285_MData>(ip, mac, 10, 21); break;
    case 5: dev = std::make_unique<LED_285_MData>(ip, mac, 10, 36); break;
    default: dev = std::make_unique<LED_256_MData>(ip, mac, 10, 30); break;
    }
    Analyze_LED_Mdata *a = dev->analyzer();
    // Every byte a receiver may read is touched; only the echoes and chunks may leave.
    QObject::connect(a, &Analyze_LED_Mdata::SigFreshViewData,
                     [](unsigned int type, unsigned int sub, void *data, QString ip) {
                         if (!data)
                             std::abort();
                         sink = sink + type + sub + unsigned(ip.size())
                                + *static_cast<const volatile BYTE *>(data);
                     });
    QObject::connect(a, &Analyze_LED_Mdata::SigSendCmd, [](QString, WORD cmd, BYTE *data) {
        if (cmd != LedCode::CmdPingEcho && cmd != LedCode::CmdOutputWords)
            std::abort();
        for (std::size_t i = 0; i < kParams; ++i)
            sink = sink + data[i];
    });
    QObject::connect(a, &Analyze_LED_Mdata::SigSendUdpLongCmd,
                     [](WORD cmd, BYTE *data, BYTE index, QString) {
                         const int count = data[5] | data[6] << 8;
                         if (cmd != LedCode::CmdCaptionChunk || index != 0 || count > 1024
                             || data[3] > 3)
                             std::abort();
                         for (int i = 0; i < kLongParams; ++i)
                             sink = sink + data[i];
                     });
    return dev;
}

// The caption page's plane, filled once. While a start runs, its bytes are readable; the rest
// of the buffer, and all of it once the start is over (a page may free its plane at once), are
// poisoned, so the sanitizer reports a read past the plane or after the start as it would an
// overrun or freed allocation, without fresh memory to fill for every start.
class Plane
{
public:
    static constexpr int kCapacity = 0x10000;
    Plane() : m_bytes(std::size_t(kCapacity), BYTE(0xA5)) { Withdraw(); }
    // A plane of `length` bytes; one longer than the buffer gets the buffer, which an
    // analyzer that takes it would overrun.
    const BYTE *Lend(int length)
    {
        ASAN_UNPOISON_MEMORY_REGION(m_bytes.data(), std::size_t(qMin(length, kCapacity)));
        return m_bytes.data();
    }
    void Withdraw() { ASAN_POISON_MEMORY_REGION(m_bytes.data(), m_bytes.size()); }

private:
    std::vector<BYTE> m_bytes;
};

// Record fields from the parameter bytes: slot, plane length, and whether a plane is given at
// all. Bytes 1 and 2 give the length (up to 64 KB); with byte 3 at 0xFF they count up from one
// byte past the largest plane a one-byte block count carries, lengths the analyzer must refuse
// before reading the plane. (The largest plane itself is a case of the unit tests: a megabyte
// copied for every start would take nearly all of the fuzzer's time.) The record is freed and
// the plane withdrawn at once.
void startTransfer(LED_MData &dev, const std::uint8_t *p)
{
    static Plane plane;
    const int given = p[1] | p[2] << 8;
    const int length = p[3] == 0xFF ? kLargestPlane + 1 + given : given;
    auto record = std::make_unique<CaptionTransfer_ST>();
    record->slot = static_cast<std::int8_t>(p[0]);
    record->bitmap = (p[4] & 1) && length > 0 ? plane.Lend(length) : nullptr;
    record->length = (p[4] & 2) ? -length : length;
    dev.analyzer()->FreshUI(LedCode::ReqCaption, LedCode::ReqCaptionTransfer, record.get());
    plane.Withdraw();
}

void check(const LED_MData &dev)
{
    const LedState_ST &s = dev.state();
    if (s.curCaption < 0 || s.curCaption >= Led::kMaxCaptions)
        std::abort();
    for (const InputData_ST &in : s.inputs) {
        if (in.id < 0 || in.id >= Led::kMaxInputs)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    QLoggingCategory::setFilterRules(QStringLiteral("kav.led.debug=false\nkav.led.warning=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    std::unique_ptr<LED_MData> dev = makeDevice(data[0]);
    std::size_t at = 1;
    for (; at + kRecord <= size; at += kRecord) {
        const unsigned cmd = unsigned(data[at]) | unsigned(data[at + 1]) << 8;
        std::vector<BYTE> params(data + at + 2, data + at + kRecord);
        if (cmd == kStartTransfer)
            startTransfer(*dev, params.data());
        else
            dev->analyzer()->SetAnalyzeMachineData(params.data(), static_cast<unsigned short>(cmd),
                                                   int(params.size()), QStringLiteral("10.77.0.50"));
        check(*dev);
    }
    if (size - at > 2) {
        const unsigned cmd = unsigned(data[at]) | unsigned(data[at + 1]) << 8;
        std::vector<BYTE> tail(data + at + 2, data + size);
        tail.resize(kParams, 0);
        dev->analyzer()->SetAnalyzeMachineData(tail.data(), static_cast<unsigned short>(cmd),
                                               int(size - at - 2), QStringLiteral("10.77.0.50"));
        check(*dev);
    }
    return 0;
}
