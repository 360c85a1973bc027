/*
 * Simulates the processor's side of the wire. Device holds a Config that apply() changes byte by
 * byte and report() sends back in full, packing each record into a 32-byte reply through the Out
 * writer while In reads requests in the same little-endian layout. repliesTo() drops any request
 * shorter than 32 bytes, answers the inquiry with report() plus an end-of-data reply, and hands
 * every other command to apply(). Preset slots keep whole copies of the configuration. control()
 * lets a test switch function, mark the next inquiry with out-of-range replies, or dump the report
 * to a file.
 */
#include "r9555model.h"


#include <cstdio>

namespace fakemodel {
namespace r9555 {

namespace {

// Requests.
constexpr std::uint16_t kPreset = 0x801;
constexpr std::uint16_t kResolution = 0x802;
constexpr std::uint16_t kOutputArea = 0x803;
constexpr std::uint16_t kLayer = 0x804;
constexpr std::uint16_t kLayerPicture = 0x805;
constexpr std::uint16_t kEdid = 0x806;
constexpr std::uint16_t kCrop = 0x807;
constexpr std::uint16_t kColourRanges = 0x808;
constexpr std::uint16_t kFactoryReset = 0x80A;
constexpr std::uint16_t kBrightness = 0x80B;
constexpr std::uint16_t kLayerOrder = 0x80C;
constexpr std::uint16_t kOutputFormat = 0x80F;
constexpr std::uint16_t kPreview = 0x811;
constexpr std::uint16_t kGenLock = 0x812;
constexpr std::uint16_t kCaptionSet = 0x813;
constexpr std::uint16_t kCaptionClear = 0x814;
constexpr std::uint16_t kFunction = 0x815;
constexpr std::uint16_t kInquire = 0x8082;
constexpr std::uint16_t kLongData = 0x403;

// Replies.
constexpr std::uint16_t kRepFunction = 0x901;
constexpr std::uint16_t kRepGlobal = 0x902;
constexpr std::uint16_t kRepOutput = 0x903;
constexpr std::uint16_t kRepResolution = 0x904;
constexpr std::uint16_t kRepLayer = 0x905;
constexpr std::uint16_t kRepPicture = 0x906;
constexpr std::uint16_t kRepInput = 0x907;
constexpr std::uint16_t kRepPresets = 0x908;
constexpr std::uint16_t kRepSignal = 0x90A;
constexpr std::uint16_t kRepGenLock = 0x90C;
constexpr std::uint16_t kRepCaption = 0x90D;
constexpr std::uint16_t kRepResetDone = 0x90E;
constexpr std::uint16_t kRepFunctionDone = 0x90F;
constexpr std::uint16_t kRepPriorities = 0x910;
constexpr std::uint16_t kRepLongAck = 0x911;
constexpr std::uint16_t kRepVersions = 0xFEDC;
constexpr std::uint16_t kInquiryEnd = 0x0600;

// Every request and reply carries exactly this many parameter bytes; repliesTo() drops shorter
// requests.
constexpr int kParamLen = 32;
// Port codes 0 to 11 are accepted for layer sources and genlock; the colour-range request packs
// two codes per byte up to this count.
constexpr int kPortCodes = 12;
// Largest bitmap byte count a single caption block may declare.
constexpr int kCaptionBlockMax = 1024;
// Offset in a long caption payload where the bitmap begins; the payload must hold this many head
// bytes plus the block's declared byte count.
constexpr int kCaptionBitmapAt = 114;

// Timing words in the Timing order, with the rate written as 6000 for 60 Hz.
constexpr std::array<std::uint16_t, 9> k1080p60{1920, 1080, 6000, 2200, 44, 148, 1125, 5, 36};
// The ports of inputs 0 to 5: HDMI-1..4, DP-1, DVI-1.
constexpr std::uint8_t kInputPorts[kInputs] = {4, 5, 6, 7, 0, 10};

// 32 parameter bytes of a reply, 0x55 where nothing is put.
class Out
{
public:
    // Writers overwrite by offset and never resize, so every offset must stay below 32.
    Out() : m_b(kParamLen, char(0x55)) {}
    Out &u8(int at, unsigned v)
    {
        m_b[at] = char(v & 0xFF);
        return *this;
    }
    // Little-endian, low byte first: u16(8, 1920) writes 0x80 at byte 8 and 0x07 at byte 9.
    Out &u16(int at, unsigned v) { return u8(at, v).u8(at + 1, v >> 8); }
    // Writes the low 24 bits, so 3840 becomes 00 0F 00; higher bits of a larger or negative value
    // are dropped.
    Out &u24(int at, int v) { return u16(at, unsigned(v)).u8(at + 2, unsigned(v) >> 16); }
    Reply to(std::uint16_t command) const { return Reply{command, m_b}; }

private:
    QByteArray m_b;
};

// Reads a checked buffer: callers test the size once, then read inside it.
struct In {
    const QByteArray &b;
    // Casting through uint8_t keeps a byte above 0x7F from sign-extending, since QByteArray yields
    // char.
    unsigned u8(int at) const { return std::uint8_t(b[at]); }
    unsigned u16(int at) const { return u8(at) | (u8(at + 1) << 8); }
    // Assembles 24 bits without sign extension, so FF FF FF reads as 16777215, never as -1.
    int u24(int at) const { return int(u16(at) | (u8(at + 2) << 16)); }
    unsigned u32(int at) const { return u16(at) | (u16(at + 2) << 16); }
};

// The output id goes at byte 31, after the window size; report() also calls this with out-of-range
// ids and functions for its extras.
Reply outputReply(int function, int id, const Output &o)
{
    return Out()
        .u8(0, unsigned(function))
        .u8(1, o.on)
        .u24(2, o.x)
        .u24(5, o.y)
        .u16(8, o.spliceWidth)
        .u16(10, o.spliceHeight)
        .u16(12, o.windowWidth)
        .u16(14, o.windowHeight)
        .u8(31, unsigned(id))
        .to(kRepOutput);
}

Reply resolutionReply(int function, const Timing &t)
{
    Out o;
    // Bytes 1 and 2 keep the filler; the nine timing words fill bytes 4 to 21.
    o.u8(0, unsigned(function)).u8(3, t.code);
    for (int i = 0; i < 9; ++i)
        o.u16(4 + 2 * i, t.words[std::size_t(i)]);
    return o.to(kRepResolution);
}

// Byte 1 packs on as bit 0 and zoom as bit 1, the same bits apply() splits again for the layer
// request.
Reply layerReply(int function, int id, const Layer &l)
{
    return Out()
        .u8(0, unsigned(function))
        .u8(1, (l.on ? 1u : 0u) | (l.zoomOn ? 2u : 0u))
        .u8(2, unsigned(id))
        .u8(3, l.port)
        .u8(4, l.priority)
        .u16(5, l.zoomX)
        .u16(7, l.zoomY)
        .u16(9, l.zoomWidth)
        .u16(11, l.zoomHeight)
        .u16(13, l.sourceWidth)
        .u16(15, l.sourceHeight)
        .u24(17, l.x)
        .u24(20, l.y)
        .u24(23, l.width)
        .u24(26, l.height)
        .to(kRepLayer);
}

Reply pictureReply(int function, int id, const Picture &p)
{
    Out o;
    o.u8(0, unsigned(function)).u8(2, unsigned(id)).u8(4, p.brightness).u8(5, p.contrast);
    // Bytes 1 and 3 stay filler; the four reserved bytes go back exactly as they were stored.
    for (int i = 0; i < 4; ++i)
        o.u8(6 + i, p.reserved[std::size_t(i)]);
    return o.u8(10, p.red).u8(11, p.green).u8(12, p.blue).to(kRepPicture);
}

// The input index goes at byte 31 and byte 0 is left as filler; the signal travels separately in
// signalReply().
Reply inputReply(int index, const Input &in)
{
    return Out()
        .u8(1, in.colourRange)
        .u8(2, in.cropOn)
        .u16(3, in.cropX)
        .u16(5, in.cropY)
        .u16(7, in.cropWidth)
        .u16(9, in.cropHeight)
        .u16(11, in.cropSourceWidth)
        .u16(13, in.cropSourceHeight)
        .u8(15, in.edidStatus)
        .u16(16, in.edidWidth)
        .u16(18, in.edidHeight)
        .u16(20, in.edidRate)
        .u16(22, in.edidHblank)
        .u16(24, in.edidVblank)
        .u8(31, unsigned(index))
        .to(kRepInput);
}

Reply signalReply(int index, const Signal &s)
{
    Out o;
    o.u8(0, s.port)
        .u8(1, unsigned(index))
        .u8(2, s.status)
        .u16(3, s.timingA)
        .u16(5, s.width)
        .u16(7, s.timingB)
        .u16(9, s.height)
        .u8(11, s.interlaced);
    // The five extra status bytes fill 12 to 16, leaving 17 and 18 for the rate.
    for (int i = 0; i < 5; ++i)
        o.u8(12 + i, s.moreStatus[std::size_t(i)]);
    return o.u16(17, s.rate).to(kRepSignal);
}

Reply captionReply(int index, const Caption &c)
{
    Out o;
    o.u8(0, unsigned(index)).u8(1, c.flag).u8(2, c.direction).u8(3, c.speed);
    // One loop places the three four-byte groups at 4, 8 and 20; the area and size fields fill the
    // gaps after it.
    for (int i = 0; i < 4; ++i) {
        o.u8(4 + i, c.foreground[std::size_t(i)]);
        o.u8(8 + i, c.background[std::size_t(i)]);
        o.u8(20 + i, c.outputFlags[std::size_t(i)]);
    }
    return o.u16(12, c.areaWidth)
        .u24(14, c.areaStart)
        .u24(17, c.verticalPosition)
        .u16(24, c.sizeWidth)
        .u16(26, c.sizeHeight)
        .to(kRepCaption);
}

// Byte k is layer k's stacking rank, so bytes 8 to 31 stay filler.
Reply prioritiesReply(const FunctionSet &set)
{
    Out o;
    for (int k = 0; k < kLayers; ++k)
        o.u8(k, set.layers[std::size_t(k)].priority);
    return o.to(kRepPriorities);
}

// Builds one function's defaults; defaultConfig() calls it only with 0 and 1, whose output counts
// are non-zero.
FunctionSet defaultSet(int function)
{
    FunctionSet s;
    s.timing.code = 6;
    s.timing.words = k1080p60;
    for (int k = 0; k < outputsOf(function); ++k) {
        Output &o = s.outputs[std::size_t(k)];
        o.on = 1;
        // Outputs sit side by side: output k starts at x = k * 1920, so output 3 begins at 5760.
        o.x = k * 1920;
        o.spliceWidth = o.windowWidth = 1920;
        o.spliceHeight = o.windowHeight = 1080;
    }
    for (int k = 0; k < kLayers; ++k) {
        Layer &l = s.layers[std::size_t(k)];
        l.on = k == 0;
        // Six ports for eight layers, so layers 6 and 7 reuse the ports of inputs 0 and 1.
        l.port = kInputPorts[k % kInputs];
        // Ranks start as the layer index, giving each of 0 to 7 exactly once, which moveLayer()
        // keeps that way.
        l.priority = std::uint8_t(k);
        l.zoomWidth = l.sourceWidth = 1920;
        l.zoomHeight = l.sourceHeight = 1080;
        // Each hidden layer waits over an output of its own.
        l.x = (k % outputsOf(function)) * 1920;
        // With function 1's four outputs, layer 5 lands at x = (5 % 4) * 1920 = 1920, over output
        // 1.
        l.width = 1920;
        l.height = 1080;
        l.picture.brightness = 50;
        l.picture.contrast = 50;
        l.picture.red = l.picture.green = l.picture.blue = 128;
    }
    return s;
}

} // namespace

Config defaultConfig()
{
    Config c;
    c.function = 0;
    for (int f = 0; f < kFunctions; ++f)
        c.sets[std::size_t(f)] = defaultSet(f);
    for (int i = 0; i < kInputs; ++i) {
        Input &in = c.inputs[std::size_t(i)];
        in.signal.status = 1;
        in.signal.port = kInputPorts[i];
        in.signal.timingA = 2200;
        in.signal.width = 1920;
        in.signal.timingB = 1125;
        in.signal.height = 1080;
        in.signal.rate = 6000;
        in.cropWidth = in.cropSourceWidth = 1920;
        in.cropHeight = in.cropSourceHeight = 1080;
        in.edidStatus = 1;
        in.edidWidth = 1920;
        in.edidHeight = 1080;
        in.edidRate = 6000;
        in.edidHblank = 280;
        in.edidVblank = 45;
    }
    // Only caption 0 gets content; the other three keep zeroed defaults.
    Caption &first = c.captions[0];
    first.flag = 1;
    first.speed = 2;
    first.foreground = {255, 255, 255, 255};
    first.background = {255, 0, 0, 0};
    first.areaWidth = 1920;
    first.verticalPosition = 1000;
    first.outputFlags = {1, 0, 0, 0};
    first.sizeWidth = 1920;
    first.sizeHeight = 80;
    c.brightness = 80;
    c.outputFormat = 1;
    c.genlockPort = 4;
    c.genlockStatus = 1;
    c.genlockRate = 6000;
    c.previewWidth = 1920;
    c.previewHeight = 1080;
    c.versionM = 0x0105;
    c.versionU = 0x0203;
    c.versionF1 = 0x2101;
    c.versionF2 = 0x2102;
    c.versionC = 0x0C03;
    // Presets 0 and 3 are flagged saved; the Device constructor fills their slots from this same
    // configuration so they can be recalled at once.
    c.presets[0].saved = 1;
    c.presets[3].saved = 1;
    c.presets[3].second = 2;
    return c;
}

// Splits on commas and matches each trimmed word exactly. The whole text fails on the first
// unknown word, including an empty one left by a stray comma, and *mask is then left untouched.
// Words combine by OR, so repeats are harmless and "none" adds nothing.
bool parseBadValues(const QByteArray &text, unsigned *mask)
{
    static const struct {
        const char *word;
        unsigned bit;
    } kinds[] = {{"layer", BadLayer},   {"input", BadInput},         {"output", BadOutput},
                 {"resolution", BadResolution}, {"function", BadFunction}, {"caption", BadCaption},
                 {"all", BadAll},       {"none", 0}};
    unsigned m = 0;
    for (const QByteArray &w : text.split(',')) {
        bool known = false;
        for (const auto &k : kinds) {
            if (w.trimmed() == k.word) {
                m |= k.bit;
                known = true;
            }
        }
        if (!known)
            return false;
    }
    *mask = m;
    return true;
}

// Slots of presets flagged saved in the defaults start as copies of the default configuration; the
// other slots stay default-constructed until a save.
Device::Device() : m_config(defaultConfig())
{
    for (int k = 0; k < kPresets; ++k) {
        if (m_config.presets[std::size_t(k)].saved)
            m_presetSlots[std::size_t(k)] = m_config;
    }
}

// Builds replies in a fixed order: function, globals, outputs, timing, layers, pictures, inputs,
// signals, preset flags, genlock, three version replies, captions, priorities. Each bad kind set
// in the mask adds its extras right after the regular replies of that kind.
QVector<Reply> Device::report(unsigned bad) const
{
    const Config &c = m_config;
    const int f = c.function;
    // A function outside 0 and 1 cannot be set; fall back rather than index out of range.
    const FunctionSet &set = c.sets[f == 1 ? 1 : 0];
    QVector<Reply> r;
    // Only byte 1 of the function reply carries data.
    r << Out().u8(1, unsigned(f)).to(kRepFunction);
    r << Out()
             .u8(4, c.brightness)
             .u8(7, c.outputFormat)
             .u8(8, c.colourRange)
             .u8(9, c.genlockMode)
             .u8(10, c.genlockPort)
             .u8(11, c.genlockStatus)
             .u16(12, c.genlockRate)
             .u8(14, c.panelStatus[0])
             .u8(15, c.panelStatus[1])
             .u8(16, c.previewMode)
             .u16(17, c.previewX)
             .u16(19, c.previewY)
             .u16(21, c.previewWidth)
             .u16(23, c.previewHeight)
             .to(kRepGlobal);
    // Only the function's used outputs are sent: 8 for function 0, 4 for function 1.
    for (int k = 0; k < outputsOf(f); ++k)
        r << outputReply(f, k, set.outputs[std::size_t(k)]);
    if (bad & BadOutput)
        r << outputReply(f, 9, Output{1, 77, 88, 640, 480, 640, 480});
    if (bad & BadFunction)
        r << outputReply(5, 0, Output{0, 12345, 23456, 640, 480, 640, 480});

    r << resolutionReply(f, set.timing);
    if (bad & BadResolution) {
        Timing t = set.timing;
        t.code = 25;
        r << resolutionReply(f, t);
    }
    if (bad & BadFunction)
        r << resolutionReply(5, Timing{0, {1024, 768, 6000, 1344, 136, 160, 806, 6, 29}});

    // One fixed layer record serves both the layer-9 and the function-5 extras, and its picture
    // serves the matching picture extras.
    const Layer odd{1, 1, 11, 3, 1, 2, 3, 4, 5, 6, 100, 200, 300, 400, Picture{9, 9, {9, 9, 9, 9}, 9, 9, 9}};
    for (int k = 0; k < kLayers; ++k)
        r << layerReply(f, k, set.layers[std::size_t(k)]);
    if (bad & BadLayer)
        r << layerReply(f, 9, odd);
    if (bad & BadFunction)
        r << layerReply(5, 0, odd);
    for (int k = 0; k < kLayers; ++k)
        r << pictureReply(f, k, set.layers[std::size_t(k)].picture);
    if (bad & BadLayer)
        r << pictureReply(f, 9, odd.picture);
    if (bad & BadFunction)
        r << pictureReply(5, 0, odd.picture);

    // The bad input starts as a copy of input 0, so only the fields changed below differ from it.
    Input oddInput = c.inputs[0];
    oddInput.colourRange = 2;
    oddInput.cropOn = 1;
    oddInput.edidWidth = 640;
    oddInput.signal.port = 11;
    oddInput.signal.width = 640;
    for (int i = 0; i < kInputs; ++i)
        r << inputReply(i, c.inputs[std::size_t(i)]);
    if (bad & BadInput)
        r << inputReply(7, oddInput);
    for (int i = 0; i < kInputs; ++i)
        r << signalReply(i, c.inputs[std::size_t(i)].signal);
    if (bad & BadInput)
        r << signalReply(7, oddInput.signal);

    // Each preset puts saved in bits 7-6 and second in bits 5-4 of byte k, so saved 1 and second 2
    // give 0x60; twenty presets fit in the 32 bytes.
    Out presets;
    for (int k = 0; k < kPresets; ++k) {
        const Preset &pr = c.presets[std::size_t(k)];
        presets.u8(k, unsigned((pr.saved & 3) << 6 | (pr.second & 3) << 4));
    }
    r << presets.to(kRepPresets);
    r << Out().u8(0, c.genlockStatus).u16(1, c.genlockRate).to(kRepGenLock);
    // The three version replies share a command and are told apart by byte 2 (0, 1, 2), each
    // carrying its own version words.
    r << Out().u8(2, 0).u16(3, c.versionM).to(kRepVersions);
    r << Out().u8(2, 1).u16(3, c.versionF1).u16(5, c.versionF2).u16(7, c.versionC).to(kRepVersions);
    r << Out().u8(2, 2).u16(3, c.versionU).to(kRepVersions);
    // Captions are reported only while function 1 is active, though the BadCaption extra is sent
    // in either function.
    if (f == 1) {
        for (int k = 0; k < kCaptions; ++k)
            r << captionReply(k, c.captions[std::size_t(k)]);
    }
    if (bad & BadCaption)
        r << captionReply(4, Caption{1, 1, 1, {1, 1, 1, 1}, {1, 1, 1, 1}, 99, 99, 99, {1, 1, 1, 1}, 99, 99});
    // Priorities come last; the layer-order command answers with the same packing.
    r << prioritiesReply(set);
    return r;
}

// A request shorter than 32 bytes gets no reply at all, the inquiry included.
QVector<Reply> Device::repliesTo(std::uint16_t command, const QByteArray &params)
{
    if (params.size() < kParamLen)
        return {};
    if (command == kInquire) {
        QVector<Reply> r = report(m_badNext);
        // The bad-values mark covers one inquiry only and is cleared even when it was empty.
        m_badNext = 0;
        // The end-of-data reply has empty parameters, unlike the 32-byte report replies.
        r << Reply{kInquiryEnd, QByteArray()};
        return r;
    }
    return apply(command, params);
}

// Relies on repliesTo() having checked that params holds at least 32 bytes, so every In read stays
// inside it. Most commands change m_config silently; only preset recall, layer order, factory
// reset and function switch answer.
QVector<Reply> Device::apply(std::uint16_t command, const QByteArray &params)
{
    const In p{params};
    Config &c = m_config;
    // Byte 0 is the function for the commands that test functionOk; other commands read byte 0
    // with their own meaning.
    const unsigned f = p.u8(0);
    const bool functionOk = f < unsigned(kFunctions);
    switch (command) {
    case kPreset: {
        const unsigned op = p.u8(0);
        const unsigned id = p.u8(1);
        // Op 3 clears every preset flag; the slots keep their copies but cannot be recalled until
        // saved again.
        if (op == 3) {
            for (Preset &pr : c.presets)
                pr = Preset();
            return {};
        }
        if (id >= unsigned(kPresets))
            return {};
        Preset &pr = c.presets[id];
        if (op == 0) {
            // Saving copies the whole current configuration, preset flags included; recall
            // restores all of it except those flags.
            m_presetSlots[id] = c;
            pr.saved = 1;
        } else if (op == 1 && pr.saved) {
            // The preset brings its configuration, not its own idea of which presets exist.
            const auto flags = c.presets;
            c = m_presetSlots[id];
            c.presets = flags;
            // Recall answers with a full report, without bad values or end-of-data reply;
            // recalling an unsaved preset does nothing.
            return report();
        } else if (op == 2) {
            // Deleting clears the flag only; the slot's copy stays until a save overwrites it.
            pr = Preset();
        }
        return {};
    }
    case kResolution:
        // A timing for a function outside 0 and 1 is ignored; the code byte is stored as given,
        // with no range check.
        if (functionOk) {
            Timing &t = c.sets[f].timing;
            t.code = std::uint8_t(p.u8(3));
            for (int i = 0; i < 9; ++i)
                t.words[std::size_t(i)] = std::uint16_t(p.u16(4 + 2 * i));
        }
        return {};
    case kOutputArea: {
        const unsigned id = p.u8(31);
        // The id must name a used output of that function, so function 1 accepts ids 0 to 3 only.
        if (!functionOk || id >= unsigned(outputsOf(int(f))))
            return {};
        Output &o = c.sets[f].outputs[id];
        o.on = std::uint8_t(p.u8(1));
        o.x = p.u24(2);
        o.y = p.u24(5);
        o.spliceWidth = std::uint16_t(p.u16(8));
        o.spliceHeight = std::uint16_t(p.u16(10));
        o.windowWidth = std::uint16_t(p.u16(12));
        o.windowHeight = std::uint16_t(p.u16(14));
        return {};
    }
    case kLayer: {
        const unsigned id = p.u8(2);
        // A rejected request changes nothing at all, not even the layer's on bit.
        if (!functionOk || id >= unsigned(kLayers) || p.u8(3) >= unsigned(kPortCodes))
            return {};
        // The stacking rank (byte 4) stays the processor's own: only 0x80C changes it.
        Layer &l = c.sets[f].layers[id];
        // Bit 0 is on and bit 1 is zoom, so byte 1 = 3 turns both on; higher bits are dropped.
        l.on = std::uint8_t(p.u8(1) & 1);
        l.zoomOn = std::uint8_t((p.u8(1) >> 1) & 1);
        l.port = std::uint8_t(p.u8(3));
        l.zoomX = std::uint16_t(p.u16(5));
        l.zoomY = std::uint16_t(p.u16(7));
        l.zoomWidth = std::uint16_t(p.u16(9));
        l.zoomHeight = std::uint16_t(p.u16(11));
        l.sourceWidth = std::uint16_t(p.u16(13));
        l.sourceHeight = std::uint16_t(p.u16(15));
        l.x = p.u24(17);
        l.y = p.u24(20);
        l.width = p.u24(23);
        l.height = p.u24(26);
        return {};
    }
    case kLayerPicture: {
        const unsigned id = p.u8(2);
        if (!functionOk || id >= unsigned(kLayers))
            return {};
        Picture &pic = c.sets[f].layers[id].picture;
        pic.brightness = std::uint8_t(p.u8(4));
        pic.contrast = std::uint8_t(p.u8(5));
        for (int i = 0; i < 4; ++i)
            pic.reserved[std::size_t(i)] = std::uint8_t(p.u8(6 + i));
        pic.red = std::uint8_t(p.u8(10));
        pic.green = std::uint8_t(p.u8(11));
        pic.blue = std::uint8_t(p.u8(12));
        return {};
    }
    case kEdid: {
        const unsigned index = p.u8(31);
        // The input at the index in byte 31 must also sit on the port named in byte 0, else the
        // EDID is ignored.
        if (index >= unsigned(kInputs) || c.inputs[index].signal.port != p.u8(0))
            return {};
        Input &in = c.inputs[index];
        in.edidWidth = std::uint16_t(p.u16(16));
        in.edidHeight = std::uint16_t(p.u16(18));
        in.edidRate = std::uint16_t(p.u16(20));
        in.edidHblank = std::uint16_t(p.u16(22));
        in.edidVblank = std::uint16_t(p.u16(24));
        return {};
    }
    case kCrop:
        // Crop goes only to the first input whose signal port matches byte 0; with no match
        // nothing changes.
        for (Input &in : c.inputs) {
            if (in.signal.port != p.u8(0))
                continue;
            in.cropOn = std::uint8_t(p.u8(2));
            in.cropX = std::uint16_t(p.u16(3));
            in.cropY = std::uint16_t(p.u16(5));
            in.cropWidth = std::uint16_t(p.u16(7));
            in.cropHeight = std::uint16_t(p.u16(9));
            in.cropSourceWidth = std::uint16_t(p.u16(11));
            in.cropSourceHeight = std::uint16_t(p.u16(13));
            break;
        }
        return {};
    case kColourRanges:
        for (Input &in : c.inputs) {
            const unsigned port = in.signal.port;
            if (port >= unsigned(kPortCodes))
                continue;
            // Two port codes share a byte starting at 19: even codes in the high nibble, odd in
            // the low, so port 4 reads byte 21's high nibble and port 5 its low one. A range above
            // 2 leaves that input unchanged.
            const unsigned byte = p.u8(19 + int(port / 2));
            const unsigned range = port % 2 == 0 ? byte >> 4 : byte & 0x0F;
            if (range <= 2)
                in.colourRange = std::uint8_t(range);
        }
        return {};
    case kFactoryReset:
        // Reset also empties every preset slot and clears the flags defaultConfig() sets, so no
        // preset survives; the function returns to 0.
        m_config = defaultConfig();
        m_presetSlots.fill(Config());
        for (Preset &pr : m_config.presets)
            pr = Preset();
        return {Reply{kRepResetDone, QByteArray()}};
    case kBrightness:
        c.brightness = std::uint8_t(p.u8(0));
        return {};
    case kLayerOrder:
        // Byte 1 = 1 sends the layer to the top and 0 to the bottom; any other value or a layer
        // index past 7 is refused without reply.
        if (p.u8(0) >= unsigned(kLayers) || p.u8(1) > 1)
            return {};
        moveLayer(int(p.u8(0)), p.u8(1) == 1);
        return {prioritiesReply(c.sets[c.function == 1 ? 1 : 0])};
    case kOutputFormat:
        // Byte 0 is not read for this command.
        c.outputFormat = std::uint8_t(p.u8(1));
        c.colourRange = std::uint8_t(p.u8(2));
        return {};
    case kPreview:
        c.previewMode = std::uint8_t(p.u8(0));
        c.previewX = std::uint16_t(p.u16(2));
        c.previewY = std::uint16_t(p.u16(4));
        c.previewWidth = std::uint16_t(p.u16(6));
        c.previewHeight = std::uint16_t(p.u16(8));
        return {};
    case kGenLock:
        c.genlockMode = std::uint8_t(p.u8(0));
        // An out-of-range genlock port is skipped, while the mode is still stored.
        if (p.u8(1) < unsigned(kPortCodes))
            c.genlockPort = std::uint8_t(p.u8(1));
        return {};
    case kCaptionSet: {
        const unsigned k = p.u8(0);
        if (k >= unsigned(kCaptions))
            return {};
        Caption &cap = c.captions[k];
        // Output flags and size are not set here; they arrive with the last caption bitmap block
        // in repliesToLong().
        cap.flag = std::uint8_t(p.u8(1));
        cap.direction = std::uint8_t(p.u8(2));
        cap.speed = std::uint8_t(p.u8(3));
        for (int i = 0; i < 4; ++i) {
            cap.foreground[std::size_t(i)] = std::uint8_t(p.u8(4 + i));
            cap.background[std::size_t(i)] = std::uint8_t(p.u8(8 + i));
        }
        cap.areaWidth = std::uint16_t(p.u16(12));
        cap.areaStart = p.u24(14);
        cap.verticalPosition = p.u24(17);
        return {};
    }
    case kCaptionClear: {
        const unsigned k = p.u8(0);
        if (k >= unsigned(kCaptions))
            return {};
        // Clearing hides the caption and drops its outputs but keeps its colours, area and size.
        c.captions[k].flag = 0;
        c.captions[k].outputFlags = {};
        return {};
    }
    case kFunction:
        // Byte 0 must be 2 and byte 1 a function 0 or 1; only then is the switch made and
        // confirmed.
        if (p.u8(0) != 2 || p.u8(1) >= unsigned(kFunctions))
            return {};
        c.function = int(p.u8(1));
        return {Reply{kRepFunctionDone, QByteArray()}};
    default:
        return {};
    }
}

// Ranks run 0 (bottom) to 7 (top); the layers between the old and the new place close up.
void Device::moveLayer(int layer, bool toTop)
{
    // Works on the active function's layers only. Moving the layer at rank 2 to the top lowers
    // ranks 3 to 7 to 2 to 6, then gives it 7; to the bottom, ranks 0 and 1 become 1 and 2 and it
    // takes 0. The ranks stay a permutation of 0 to 7 only if they were one before.
    auto &layers = m_config.sets[m_config.function == 1 ? 1 : 0].layers;
    const int from = layers[std::size_t(layer)].priority;
    for (Layer &l : layers) {
        if (toTop && l.priority > from)
            --l.priority;
        else if (!toTop && l.priority < from)
            ++l.priority;
    }
    layers[std::size_t(layer)].priority = std::uint8_t(toTop ? kLayers - 1 : 0);
}

// A caption bitmap block: the caption takes its size and outputs with its last block. Every
// block that arrives is answered with its head (its first 32 bytes), which names the block
// by its bit position and length; a block that arrives twice is answered twice.
QVector<Reply> Device::repliesToLong(std::uint16_t command, const QByteArray &payload)
{
    // Any other long command gets no reply.
    if (command != kLongData)
        return {};
    // The ack is the payload's first 32 bytes, or fewer if the payload is shorter.
    const Reply ack{kRepLongAck, payload.left(kParamLen)};
    if (payload.size() < kCaptionBitmapAt)
        return {ack};
    const In p{payload};
    const unsigned id = p.u8(0);
    const unsigned count = p.u16(9);
    // A caption past 3, a count over 1024 or a payload holding fewer bitmap bytes than declared is
    // acknowledged but changes nothing.
    if (id >= unsigned(kCaptions) || count > unsigned(kCaptionBlockMax)
        || kCaptionBitmapAt + int(count) > payload.size())
        return {ack};
    // Byte 11 set to 1 marks the last block; only then are the size and output flags taken, each
    // flag reduced to 0 or 1. The bitmap bytes themselves are not stored.
    if (p.u8(11) == 1) {
        Caption &cap = m_config.captions[id];
        cap.sizeWidth = std::uint16_t(p.u16(1));
        cap.sizeHeight = std::uint16_t(p.u16(3));
        for (int i = 0; i < 4; ++i)
            cap.outputFlags[std::size_t(i)] = p.u8(12 + i) ? 1 : 0;
    }
    return {ack};
}

// Returns true for each word it knows even when the value is rejected, which is then only reported
// on stderr; any other word gives false.
bool Device::control(const QByteArray &word, const QByteArray &value)
{
    if (word == "function") {
        bool ok = false;
        const int f = value.toInt(&ok);
        if (ok && f >= 0 && f < kFunctions)
            m_config.function = f;
        else
            std::fprintf(stderr, "fake processor: no system function %s\n", value.constData());
        return true;
    }
    if (word == "bad-values") {
        unsigned mask = 0;
        if (parseBadValues(value, &mask))
            m_badNext = mask;
        else
            std::fprintf(stderr, "fake processor: unknown bad-values %s\n", value.constData());
        return true;
    }
    if (word == "dump") {
        // The dump's result is not passed on; control() returns true regardless.
        dump(QString::fromLocal8Bit(value));
        return true;
    }
    return false;
}

bool Device::dump(const QString &path) const
{
    // Reports without bad values and leaves the mark set for the next inquiry untouched.
    return dumpReplies(report(), path);
}

} // namespace r9555
} // namespace fakemodel
