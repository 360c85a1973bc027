// Fuzz target for the R9555 reply parser. An input is a sequence of records, each a command
// word (2 bytes, little-endian) and 32 parameter bytes, handed in order to one analyzer over
// one state block that starts from plausible contents. A record with the word 0x030B starts a
// caption transfer instead (see startTransfer), so later 0x911 replies drive it. A trailing
// partial record is handed over with its real length, in a buffer of exactly that size.
// Built for libFuzzer by scripts/fuzz.sh (clang) and replayed over the committed seeds by
// every test run (gcc, through tests/support/fuzzreplay_main.cpp).

#include <QLoggingCategory>
#include <QObject>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "analyze_r9555_mdata.h"

namespace {

constexpr std::size_t kRecord = 2 + Wire::kParamLen;
constexpr unsigned kStartTransfer = 0x030B;

R9555_MData_ST plausibleState()
{
    R9555_MData_ST s;
    const int ports[R9555::kInputCount] = {4, 5, 0, 8, 10, 1};
    for (int i = 0; i < R9555::kInputCount; ++i) {
        s.inputs[i].head.portCode = ports[i];
        s.inputs[i].head.refreshRate = 6000;
        s.inputs[i].crop.sourceWidth = 1920;
        s.inputs[i].crop.sourceHeight = 1080;
    }
    for (int i = 0; i < R9555::kLayerCount; ++i) {
        s.mosaic.layers[i].input = ports[i % R9555::kInputCount];
        s.multiLayer.layers[i].input = ports[(i + 1) % R9555::kInputCount];
        s.mosaic.layers[i].on = s.multiLayer.layers[i].on = i < 2;
    }
    for (int k = 0; k < R9555::kMosaicOutputCount; ++k)
        s.mosaic.outputs[k] = {1, k * 1920, 0, 1920, 1080, 1920, 1080};
    s.mosaic.resolution = 6;
    s.mosaic.timing = {1920, 1080, 6000, 2200, 44, 148, 1125, 5, 36, 0, 1, 1, 0};
    s.multiLayer.resolution = 20;
    s.multiLayer.timing = {1000, 700, 6000, 1200, 32, 64, 730, 6, 12, 0, 1, 1, 0};
    s.GlobeSystemData.genlockMode = 1;
    s.GlobeSystemData.genlockSource = 5;
    s.loadedFunction = 0;
    return s;
}

std::int32_t i32(const std::uint8_t *p)
{
    return std::int32_t(std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16
                        | std::uint32_t(p[3]) << 24);
}

struct Fixture {
    const R9555_MData_ST start = plausibleState();
    R9555_MData_ST state;
    Analyze_R9555_MData analyzer{QStringLiteral("10.77.0.50"), &state};
    // The caption page's side of a transfer: the record and a bitmap of exactly the size
    // the record claims, so a block read past it is an overread the sanitizer sees.
    CaptionTransfer transfer;
    std::vector<BYTE> bitmap;
    // The page's own flag: from its start request until the end of the transfer or its cancel.
    // While it is set the page leaves its record alone.
    bool sending = false;
    volatile unsigned sink = 0;

    Fixture()
    {
        // Every byte a receiver may read is touched.
        QObject::connect(&analyzer, &Analyze_R9555_MData::SigFreshViewData,
                         [this](unsigned int type, unsigned int sub, void *data, QString ip) {
                             if (!data)
                                 std::abort();   // every refresh carries a record
                             if (type == R9555Code::FreshCaption && sub == R9555Code::FreshCaptionDone)
                                 sending = false;
                             sink = sink + type + sub + unsigned(ip.size())
                                    + *static_cast<const volatile BYTE *>(data);
                         });
        QObject::connect(&analyzer, &Analyze_R9555_MData::SigSendCmd,
                         [this](QString, WORD cmd, BYTE *data) {
                             if (cmd != R9555Code::CmdInquiry)
                                 std::abort();   // the only command a reply sends
                             for (int i = 0; i < Wire::kParamLen; ++i)
                                 sink = sink + data[i];
                         });
        QObject::connect(&analyzer, &Analyze_R9555_MData::SigSendUdpLongCmd,
                         [this](WORD cmd, BYTE *data, BYTE, QString) {
                             if (cmd != R9555Code::CmdLongData)
                                 std::abort();
                             for (int i = 0; i < Wire::kLongPayloadLen; ++i)
                                 sink = sink + data[i];
                         });
    }

    // A new caption from the page, its record's fields from the parameter bytes: width and
    // height 0 to 4095 (a bitmap of at most 2 MB), then a length and an offset that may lie
    // anywhere. The page fills its record again only once no transfer runs on it: while one
    // does, its send is taken as the operator cancelling that one and sending again.
    void startTransfer(const std::uint8_t *p)
    {
        if (sending)
            analyzer.FreshUI(R9555Code::ReqCaption, R9555Code::SubCaptionCancel, &transfer);
        const int width = (p[0] | p[1] << 8) & 0x0FFF;
        const int height = (p[2] | p[3] << 8) & 0x0FFF;
        bitmap.assign(std::size_t(width) * std::size_t(height) / 8, BYTE(0xA5));
        transfer.captionId = p[4];
        transfer.bitmap = (p[5] & 1) && !bitmap.empty() ? bitmap.data() : nullptr;
        transfer.width = width;
        transfer.height = height;
        transfer.totalLength = i32(p + 6);
        transfer.offset = i32(p + 10);
        transfer.outputMask = p[14];
        const int before = transfer.offset;
        sending = true;
        analyzer.FreshUI(R9555Code::ReqCaption, R9555Code::SubCaptionSend, &transfer);
        check(before);
    }

    // What no reply may break. The analyzer moves a transfer's offset only forward, by one
    // block at most, and never past the length.
    void check(int offsetBefore) const
    {
        const int f = state.GlobeSystemData.FPGA_FUNC_POS_INFO.CurrentFpgaFuncPos;
        if ((f != 0 && f != 1) || (state.loadedFunction != 0 && state.loadedFunction != 1))
            std::abort();
        if (state.mosaic.resolution > R9555::kCustomResolution
            || state.multiLayer.resolution > R9555::kCustomResolution)
            std::abort();
        if (state.transfer && state.transfer != &transfer)
            std::abort();
        const qint64 moved = qint64(transfer.offset) - offsetBefore;
        if (moved != 0
            && (moved < 0 || moved > R9555::kCaptionBlockBytes || transfer.offset > transfer.totalLength))
            std::abort();
    }

    void reply(unsigned cmd, std::vector<BYTE> &params)
    {
        const int before = transfer.offset;
        analyzer.SetAnalyzeMachineData(params.data(), static_cast<unsigned short>(cmd),
                                       int(params.size()), QStringLiteral("10.77.0.50"));
        check(before);
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    QLoggingCategory::setFilterRules(QStringLiteral("kav.r9555.debug=false\nkav.r9555.warning=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Fixture &f = fixture();
    f.state = f.start;   // also forgets the last input's transfer
    f.sending = false;
    std::size_t at = 0;
    for (; at + kRecord <= size; at += kRecord) {
        const unsigned cmd = unsigned(data[at]) | unsigned(data[at + 1]) << 8;
        // The parser takes a writable buffer: a copy of exactly 32 bytes.
        std::vector<BYTE> params(data + at + 2, data + at + kRecord);
        if (cmd == kStartTransfer) {
            f.startTransfer(params.data());
        } else {
            f.reply(cmd, params);
        }
    }
    if (size - at > 2) {
        const unsigned cmd = unsigned(data[at]) | unsigned(data[at + 1]) << 8;
        std::vector<BYTE> tail(data + at + 2, data + size);
        f.reply(cmd, tail);
    }
    return 0;
}
