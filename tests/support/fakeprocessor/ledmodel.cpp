/*
 * Simulates a family of LED processors for tests. Each `Family` built here is a set of flags and
 * tables that choose wire encodings. `defaultConfig` fills a `Config` from it. `Device` holds
 * both: `apply` changes the config from set commands, and `report` encodes the whole config into
 * the replies an inquiry gets. Layers, inputs, mosaic, captions, presets and versions are packed
 * by the file's helpers, and each encoder and its matching branch in `apply` use the same byte
 * layout. The `control` words arm one-shot extras for the next inquiry or dump the current report.
 */
#include "ledmodel.h"

#include <cstdio>

namespace fakemodel {
namespace led {
namespace {

constexpr std::uint16_t kInquire = 0x8082;
constexpr std::uint16_t kInquiryEnd = 0x0600;

// Little-endian packing of reply parameters.
class Params
{
public:
    // Only the low byte is kept, so 0x1FF appends 0xFF.
    Params &u8(int v)
    {
        m_b.append(char(v & 0xFF));
        return *this;
    }
    // Little-endian: 0x1234 appends 0x34 then 0x12.
    Params &u16(int v) { return u8(v).u8(v >> 8); }
    QByteArray bytes() const { return m_b; }

private:
    QByteArray m_b;
};

int u8At(const QByteArray &p, int i)
{
    // Reads past the end give 0, so a short parameter array sets the missing fields to zero.
    return i < p.size() ? std::uint8_t(p[i]) : 0;
}

int u16At(const QByteArray &p, int i)
{
    return u8At(p, i) | (u8At(p, i + 1) << 8);
}

// The mosaic words (Hpos, Vpos, Hact, Vact, Horg, Vorg) in the family's wire order.
std::array<int, 6> mosaicOrder(const Family &f)
{
    // Report and `apply` (0x10B) use the same table, so wire slot k always holds word order[k].
    // For size-first families slot 0 carries Hact and slot 2 carries Hpos.
    if (f.mosaicSizeFirst)
        return {2, 3, 0, 1, 4, 5};
    return {0, 1, 2, 3, 4, 5};
}

int offset(const Family &f)
{
    // Added to positions in reports and subtracted in `apply` 0x101, so a position round-trips
    // unchanged.
    return f.posOffset ? kPosOffset : 0;
}

Reply layerWindow(const Family &f, int l, const Layer &e, int layerOverride = -1)
{
    Params p;
    // `layerOverride` lets the bad-values reply name a layer past the last one. Byte 1 is 0 here
    // and 1 in `layerPicture`; that is how the two 0x661 replies differ.
    p.u8(layerOverride >= 0 ? layerOverride : l).u8(0).u8(e.on).u8(e.input);
    p.u16(e.x + offset(f)).u16(e.y + offset(f)).u16(e.width).u16(e.height);
    p.u8(e.zoomOn).u16(e.zoomX).u16(e.zoomY).u16(e.zoomWidth).u16(e.zoomHeight);
    p.u16(e.zoomOrgW).u16(e.zoomOrgH);
    if (f.testPatternInReport)
        p.u8(e.testPattern);
    return {0x661, p.bytes()};
}

Reply layerPicture(int l, const Layer &e)
{
    // Eleven zero bytes hold the layer and the marker 1; the nine picture bytes follow at offset
    // 11.
    QByteArray b(11, '\0');
    b[0] = char(l);
    b[1] = 1;
    for (std::uint8_t v : e.picture)
        b.append(char(v));
    return {0x661, b};
}

Reply mosaic(const Family &f, int l, const Layer &e)
{
    Params p;
    p.u8(l).u8(e.mosaicOn);
    for (int k : mosaicOrder(f))
        p.u16(e.mosaic[std::size_t(k)]);
    return {0x637, p.bytes()};
}

Reply inputSignal(const Family &f, int i, const Input &e)
{
    Params p;
    p.u8(i).u8(e.signal).u16(e.width).u16(e.height).u16(e.rate);
    // Only one of the three fields fills the last byte, chosen in this order of precedence.
    p.u8(f.inputPictures ? e.signalInfo : f.inputGroups ? e.group : e.kind);
    return {0x613, p.bytes()};
}

Reply inputEdid(const Family &f, int i, const Input &e)
{
    Params p;
    p.u8(i);
    for (std::uint16_t w : e.edid)
        p.u16(w);
    if (!f.inputPictures)
        return {0x619, p.bytes()};
    QByteArray b = p.bytes();
    // One index byte and five words make 11 bytes; zeros pad to 31, so the info byte lands at
    // offset 31.
    b.append(QByteArray(31 - b.size(), '\0')).append(char(e.edidInfo));
    return {0x619, b};
}

// The window and picture of input i (byte 1: 0).
Reply inputWindow(int i, const Input &e)
{
    Params p;
    p.u8(i).u8(0).u8(e.windowOn);
    for (std::uint16_t w : e.window)
        p.u16(w);
    QByteArray b = p.bytes();
    // Three bytes and six words make 15; padding to 20 puts the picture at offset 20, where
    // `layerPicture` puts it too.
    b.append(QByteArray(20 - b.size(), '\0'));
    for (std::uint8_t v : e.picture)
        b.append(char(v));
    return {0x661, b};
}

Reply inputCrop(int i, const Input &e)
{
    Params p;
    // The input's kind comes before its index here, unlike the other input replies.
    p.u8(e.kind).u8(i).u8(e.cropOn);
    for (std::uint16_t w : e.crop)
        p.u16(w);
    return {0x632, p.bytes()};
}

Reply caption(int s, const Caption &c)
{
    Params p;
    p.u8(c.on).u8(s).u8(c.direction).u8(c.speed);
    for (std::uint8_t v : c.colours)
        p.u8(v);
    for (std::uint16_t w : c.area)
        p.u16(w);
    // The slot is sent twice, at byte 1 and again after the area words.
    p.u8(s);
    return {0x21, p.bytes()};
}

Reply presetFlags(const Family &f, const Config &c)
{
    Params p;
    // One flag byte per preset slot, capped at `kMaxPresets`.
    for (int k = 0; k < f.presets && k < kMaxPresets; ++k)
        p.u8(c.presets[std::size_t(k)]);
    return {0x604, p.bytes()};
}

Family makeLed281(int inputs)
{
    Family f;
    f.inputs = inputs;
    f.versionAt = {0, 2, 4, 6, 10, 12};   // bytes 8 and 9 carry no version word
    // DVI-1, DVI-2, HDMI-1, HDMI-2, DP-1, DP-2, SDI-1 and, with nine inputs, HDMI-4; the
    // eighth port of the eight-input device is hidden.
    f.kinds = inputs == 9 ? std::array<std::uint8_t, kMaxInputs>{0, 1, 4, 5, 8, 9, 12, 7, 15}
                          : std::array<std::uint8_t, kMaxInputs>{0, 1, 4, 5, 7, 8, 10, 13, 13};
    // 0xFF means no group; `switchInput` never links inputs of that group.
    f.groups.fill(0xFF);
    return f;
}

// Inputs numbered by slot, 4 and 5 in one group; no crop, genlock or 3D; positions as they
// are, the mosaic words size first, the output size back as three words.
Family makeLed152s()
{
    Family f;
    f.inputs = 6;
    f.presets = 10;
    f.versionAt = {0, 2, 4, 6};
    f.posOffset = false;
    f.inputGroups = true;
    f.crop = f.genlock = f.has3D = f.testPatternInReport = false;
    f.outputForm = OutputForm::FirstThree;
    f.mosaicSizeFirst = true;
    // Slots 6 to 8 are past the six inputs and are not read by `defaultConfig`.
    f.kinds = {0, 1, 2, 3, 4, 5, 0, 0, 0};
    f.groups = {0xFF, 0xFF, 0xFF, 0xFF, 1, 1, 0xFF, 0xFF, 0xFF};
    return f;
}

// Nine inputs with the LED_281 kind codes up to SDI-2, the last port hidden; genlock but no
// crop or 3D; no output command.
Family makeLedG481()
{
    // Built on LED_152s, so its version offsets, positions without offset and size-first mosaic
    // carry over.
    Family f = makeLed152s();
    f.inputs = 9;
    f.presets = 20;
    f.inputGroups = false;
    f.genlock = true;
    f.outputForm = OutputForm::None;
    f.kinds = {0, 1, 4, 5, 7, 8, 10, 11, 12};
    f.groups.fill(0xFF);
    return f;
}

// The LED_152s encodings with six layers, five inputs of no group, six version words (bytes
// 8 and 9 carry none) and the test pattern in the layer report; a 3840 x 2160 output at
// 30 Hz, and input 2 as wide.
Family makeLed285()
{
    Family f = makeLed152s();
    f.layers = 6;
    f.inputs = 5;
    f.versionAt = {0, 2, 4, 6, 10, 12};
    f.testPatternInReport = true;
    f.groups.fill(0xFF);
    f.output = {3840, 2160, 3000, 4400, 88, 296, 2250, 10, 72};
    f.wideInput = 2;
    return f;
}

// One layer and five inputs (DVI-1, HDMI-1, VGA, CVBS, USB), each with its window and
// picture; no crop, genlock, 3D, mosaic or output command.
Family makeLed256()
{
    Family f = makeLed152s();
    f.layers = 1;
    f.inputs = 5;
    f.inputGroups = false;
    f.mosaicSizeFirst = false;
    f.outputForm = OutputForm::None;
    f.kinds = {0, 1, 2, 3, 4, 0, 0, 0, 0};
    f.groups.fill(0xFF);
    f.inputPictures = true;
    return f;
}

} // namespace

const Family &led281()
{
    // Built once on first call; the reference stays valid for the whole run.
    static const Family f = makeLed281(8);
    return f;
}

const Family &led281Nine()
{
    static const Family f = makeLed281(9);
    return f;
}

const Family &led152s()
{
    static const Family f = makeLed152s();
    return f;
}

const Family &ledG481()
{
    static const Family f = makeLedG481();
    return f;
}

const Family &led285()
{
    static const Family f = makeLed285();
    return f;
}

const Family &led256()
{
    static const Family f = makeLed256();
    return f;
}

Config defaultConfig(const Family &family)
{
    Config c;
    // The counts are clamped so that the loops below stay inside the fixed arrays.
    c.layerCount = qBound(0, family.layers, kMaxLayers);
    c.inputs = qBound(0, family.inputs, kMaxInputs);
    c.output = family.output;
    for (int l = 0; l < c.layerCount; ++l) {
        Layer &e = c.layers[std::size_t(l)];
        e.on = l < 2 ? 1 : 0;
        e.input = std::uint8_t(c.inputs > 0 ? l % c.inputs : 0);
        // Layers are laid out in a grid two wide of 960 x 540 tiles: layer 3 sits at (960, 540).
        e.x = std::uint16_t((l % 2) * 960);
        e.y = std::uint16_t((l / 2) * 540);
        e.width = 960;
        e.height = 540;
        e.zoomOn = l == 1 ? 1 : 0;
        e.zoomX = 10;
        e.zoomY = 20;
        e.zoomWidth = 800;
        e.zoomHeight = 450;
        e.zoomOrgW = 1920;
        e.zoomOrgH = 1080;
        e.testPattern = std::uint8_t(l == 3 && family.testPatternInReport ? 2 : 0);
        e.picture = {50, 50, 128, 128, 128, 7, 1, std::uint8_t(l), 60};
        e.mosaicOn = l == 0 ? 1 : 0;
        e.mosaic = {0, 0, 1920, 1080, 3840, 2160};
    }
    for (int i = 0; i < c.inputs; ++i) {
        Input &in = c.input[std::size_t(i)];
        in.kind = family.kinds[std::size_t(i)];
        in.group = family.groups[std::size_t(i)];
        // Every third input (2, 5, 8) has no signal and reports a zero size and rate.
        in.signal = i % 3 != 2 ? 1 : 0;
        in.width = in.signal ? 1920 : 0;
        in.height = in.signal ? 1080 : 0;
        in.rate = in.signal ? 6000 : 0;
        in.edid = {1920, 1080, 6000, 280, 45};
        if (i == family.wideInput) {
            in.signal = 1;
            in.width = 3840;
            in.height = 2160;
            in.rate = 3000;
        }
        if (family.inputPictures) {
            in.windowOn = std::uint8_t(i % 2);
            in.window = {std::uint16_t(8 * i), std::uint16_t(4 * i), 1920, 1080, 1920, 1080};
            in.picture = {50, std::uint8_t(40 + i), std::uint8_t(50 + i), std::uint8_t(10 + i),
                          std::uint8_t(60 + i), 2};
            in.signalInfo = std::uint8_t(i + 1);
            in.edidInfo = i < 2 ? 1 : 0;
        }
        if (family.crop) {
            in.cropOn = i == 1 ? 1 : 0;
            in.crop = {std::uint16_t(i), 4, 1280, 720, 1920, 1080};
        }
    }
    for (int s = 0; s < kCaptions; ++s) {
        Caption &cap = c.captions[std::size_t(s)];
        cap.on = s == 0 ? 1 : 0;
        cap.direction = std::uint8_t(s);
        cap.speed = 3;
        cap.colours = {255, 255, 255, 0, 0, 0, std::uint8_t(40 * s), 128};
        cap.area = {0, std::uint16_t(900 + s * 20), 1920, 64, 1920, 64};
    }
    if (family.inputPictures && c.layerCount > 0) {
        // The layer fills the output and shows input 1.
        Layer &e = c.layers[0];
        e.on = 1;
        e.input = 1;
        e.x = e.y = 0;
        e.width = c.output[0];
        e.height = c.output[1];
    }
    const int presets = qBound(1, family.presets, kMaxPresets);
    // Slots 0, 3 and the last are stored; with ten presets that is 0, 3 and 9. The clamp to at
    // least 1 keeps the last index from going below zero.
    c.presets[0] = c.presets[3] = c.presets[std::size_t(presets - 1)] = 1;
    c.brightness = 80;
    const std::array<std::uint16_t, kMaxVersions> versions{0x101, 0x203, 0x305,
                                                           0x407, 0x509, 0x60B};
    // One version per offset in `versionAt`; the rest keep their defaults.
    for (int k = 0; k < family.versionAt.size() && k < kMaxVersions; ++k)
        c.versions[std::size_t(k)] = versions[std::size_t(k)];
    c.syncLock = 1;
    if (family.genlock) {
        c.genlockMode = 2;
        c.freqDouble = 1;
        c.genlockStatus = 1;
        c.genlockRate = 5994;
    }
    if (family.has3D) {
        c.on3D = 0;
        c.mode3D = 1;
        c.level3D = 3;
        c.present3D = 1;
    }
    return c;
}

Device::Device(const Family &family) : m_family(family), m_config(defaultConfig(family)) {}

// Two layouts: families with input pictures send per-input replies and no layer, mosaic, crop,
// genlock or 3D replies; the others send the full layer and input set.
QVector<Reply> Device::report() const
{
    const Family &f = m_family;
    const Config &c = m_config;
    QVector<Reply> out;
    if (f.inputPictures) {
        // Every input report moves the layer: the layer's input goes last.
        const int shown = c.layerCount > 0 ? c.layers[0].input : -1;
        // The loop runs one step past the inputs. Each input except the shown one is sent in
        // order, then the shown one on the extra step. With five inputs showing input 1, the order
        // is 0, 2, 3, 4, 1. A shown index out of range is skipped.
        for (int k = 0; k <= c.inputs; ++k) {
            const int i = k < c.inputs ? k : shown;
            if (i < 0 || i >= c.inputs || (k < c.inputs && i == shown))
                continue;
            const Input &in = c.input[std::size_t(i)];
            out << inputSignal(f, i, in) << inputEdid(f, i, in) << inputWindow(i, in);
        }
        Params words;
        for (std::uint16_t w : c.output)
            words.u16(w);
        out << Reply{0x631, words.bytes()} << presetFlags(f, c);
        for (int s = 0; s < kCaptions; ++s)
            out << caption(s, c.captions[std::size_t(s)]);
        QByteArray v;
        for (int k = 0; k < f.versionAt.size() && k < kMaxVersions; ++k)
            v += Params().u16(c.versions[std::size_t(k)]).bytes();
        out << Reply{0x108, Params().u16(c.brightness).bytes()} << Reply{0x109, v}
            << Reply{0x636, Params().u8(c.syncLock).bytes()};
        return out;
    }
    for (int l = 0; l < c.layerCount; ++l) {
        const Layer &e = c.layers[std::size_t(l)];
        out << layerWindow(f, l, e) << layerPicture(l, e) << mosaic(f, l, e);
    }
    Params words;
    for (std::uint16_t w : c.output)
        words.u16(w);
    out << Reply{0x631, words.bytes()};
    for (int i = 0; i < c.inputs; ++i) {
        const Input &in = c.input[std::size_t(i)];
        out << inputSignal(f, i, in) << inputEdid(f, i, in);
        if (f.crop)
            out << inputCrop(i, in);
    }
    out << presetFlags(f, c);
    for (int s = 0; s < kCaptions; ++s)
        out << caption(s, c.captions[std::size_t(s)]);
    out << Reply{0x108, Params().u16(c.brightness).bytes()};
    // Bytes between the version words carry none (0xEE).
    QByteArray v(32, char(0xEE));
    // With LED_281's offsets {0, 2, 4, 6, 10, 12} the words fill bytes 0–7 and 10–13. Bytes 8 and
    // 9 keep 0xEE.
    for (int k = 0; k < f.versionAt.size() && k < kMaxVersions; ++k) {
        const int at = f.versionAt[k];
        if (at >= 0 && at + 1 < v.size()) {
            v[at] = char(c.versions[std::size_t(k)] & 0xFF);
            v[at + 1] = char(c.versions[std::size_t(k)] >> 8);
        }
    }
    // The reply is cut just after the last offset's word, 14 bytes for LED_281; this relies on the
    // last offset being the largest.
    out << Reply{0x109, v.left(f.versionAt.isEmpty() ? 0 : f.versionAt.last() + 2)};
    out << Reply{0x636, Params().u8(c.syncLock).bytes()};
    if (f.genlock)
        out << Reply{0x111, Params().u8(c.genlockMode).u8(c.freqDouble).u8(c.genlockStatus)
                                .u16(c.genlockRate).bytes()};
    if (f.has3D)
        out << Reply{0x29D, Params().u8(c.on3D).u8(c.mode3D).u16(c.level3D).u8(c.present3D).bytes()};
    return out;
}

QVector<Reply> Device::repliesTo(std::uint16_t command, const QByteArray &params)
{
    if (command == kInquire) {
        QVector<Reply> out = report();
        // Each bad reply names an index equal to the count, one past the last valid layer, input
        // or caption slot. The flag clears so only one inquiry carries them.
        if (m_badNext) {
            Layer junk;
            junk.on = 1;
            Input in;
            in.kind = 4;
            in.signal = 1;
            out << layerWindow(m_family, 0, junk, m_config.layerCount)
                << mosaic(m_family, m_config.layerCount, junk)
                << inputSignal(m_family, m_config.inputs, in) << inputCrop(m_config.inputs, in)
                << caption(kCaptions, Caption());
            m_badNext = false;
        }
        if (m_pingNext) {
            out << Reply{0x500, QByteArray(32, char(0x55))};
            m_pingNext = false;
        }
        // The end of inquiry always comes last, after any bad replies or ping, so a console that
        // sees it has had the whole report.
        out << Reply{kInquiryEnd, QByteArray()};
        return out;
    }
    // 0x105 changes the stored presets before the flags are sent back. 0x604 only reads them.
    // Every other command is applied and gets no reply.
    if (command == 0x105)
        storePreset(u8At(params, 0), u8At(params, 1));
    if (command == 0x105 || command == 0x604)
        return {presetFlags(m_family, m_config)};
    apply(command, params);
    return {};
}

void Device::apply(std::uint16_t command, const QByteArray &p)
{
    Config &c = m_config;
    const int a = u8At(p, 0);
    // In families with input pictures these three words address inputs, not layers. 0x102 is
    // accepted and ignored, and an index out of range drops the command.
    if (m_family.inputPictures && (command == 0x101 || command == 0x104 || command == 0x102)) {
        if (a >= c.inputs || command == 0x102)
            return;
        Input &in = c.input[std::size_t(a)];
        if (command == 0x101) {
            in.windowOn = std::uint8_t(u8At(p, 1));
            for (int k = 0; k < 6; ++k)
                in.window[std::size_t(k)] = std::uint16_t(u16At(p, 2 + 2 * k));
        } else {
            in.picture[1] = std::uint8_t(u8At(p, 3));   // contrast
            in.picture[3] = std::uint8_t(u8At(p, 4));   // sharpness
            in.picture[4] = std::uint8_t(u8At(p, 5));   // hue
            in.picture[2] = std::uint8_t(u8At(p, 10));  // saturation
        }
        return;
    }
    switch (command) {
    case 0x100:   // layer input
        // Both the layer and the input must be in range, or nothing changes.
        if (a < c.layerCount && u8At(p, 1) < c.inputs)
            switchInput(a, u8At(p, 1));
        break;
    case 0x101:   // layer window, positions with the family's offset
        if (a < c.layerCount) {
            Layer &e = c.layers[std::size_t(a)];
            e.on = std::uint8_t(u8At(p, 1));
            // The cast wraps a position below the offset rather than clamping it.
            e.x = std::uint16_t(u16At(p, 2) - offset(m_family));
            e.y = std::uint16_t(u16At(p, 4) - offset(m_family));
            e.width = std::uint16_t(u16At(p, 6));
            e.height = std::uint16_t(u16At(p, 8));
        }
        break;
    case 0x102:   // layer zoom
        if (a < c.layerCount) {
            Layer &e = c.layers[std::size_t(a)];
            e.zoomOn = std::uint8_t(u8At(p, 1));
            e.zoomX = std::uint16_t(u16At(p, 2));
            e.zoomY = std::uint16_t(u16At(p, 4));
            e.zoomWidth = std::uint16_t(u16At(p, 6));
            e.zoomHeight = std::uint16_t(u16At(p, 8));
            e.zoomOrgW = std::uint16_t(u16At(p, 10));
            e.zoomOrgH = std::uint16_t(u16At(p, 12));
        }
        break;
    case 0x104:   // layer picture: the seven values a page sets
        if (a < c.layerCount) {
            std::array<std::uint8_t, 9> &pic = c.layers[std::size_t(a)].picture;
            // Picture bytes 5 and 6 are left as they are; the page sets bytes 0–4, 7 and 8 from
            // parameter bytes 2–6, 9 and 10.
            for (int k = 0; k < 5; ++k)
                pic[std::size_t(k)] = std::uint8_t(u8At(p, 2 + k));
            pic[7] = std::uint8_t(u8At(p, 9));
            pic[8] = std::uint8_t(u8At(p, 10));
        }
        break;
    case 0x10D:   // crop, naming the input by its kind
        // The input is named by its kind code, and only the first input with that kind is changed;
        // families without crop ignore the command.
        for (int i = 0; i < c.inputs && m_family.crop; ++i) {
            Input &in = c.input[std::size_t(i)];
            if (in.kind != a)
                continue;
            in.cropOn = std::uint8_t(u8At(p, 2));
            for (int k = 0; k < 6; ++k)
                in.crop[std::size_t(k)] = std::uint16_t(u16At(p, 3 + 2 * k));
            break;
        }
        break;
    case 0x20:    // caption settings of a slot
        // Byte 0 is the on flag and byte 1 the slot; a slot out of range drops the command.
        if (u8At(p, 1) < kCaptions) {
            Caption &cap = c.captions[std::size_t(u8At(p, 1))];
            cap.on = std::uint8_t(a);
            cap.direction = std::uint8_t(u8At(p, 2));
            cap.speed = std::uint8_t(u8At(p, 3));
            for (int k = 0; k < 8; ++k)
                cap.colours[std::size_t(k)] = std::uint8_t(u8At(p, 4 + k));
            for (int k = 0; k < 6; ++k)
                cap.area[std::size_t(k)] = std::uint16_t(u16At(p, 12 + 2 * k));
        }
        break;
    case 0x106:   // EDID of an input
        if (a < c.inputs) {
            for (int k = 0; k < 5; ++k)
                c.input[std::size_t(a)].edid[std::size_t(k)] = std::uint16_t(u16At(p, 2 + 2 * k));
        }
        break;
    case 0x107:
        c.brightness = std::uint16_t(u16At(p, 0));
        break;
    case 0x10A:
        c.syncLock = std::uint8_t(a);
        break;
    case 0x10B:   // mosaic, in the family's word order
        if (a < c.layerCount) {
            Layer &e = c.layers[std::size_t(a)];
            e.mosaicOn = std::uint8_t(u8At(p, 1));
            const std::array<int, 6> order = mosaicOrder(m_family);
            for (int k = 0; k < 6; ++k)
                e.mosaic[std::size_t(order[std::size_t(k)])] = std::uint16_t(u16At(p, 2 + 2 * k));
        }
        break;
    case 0x10C:   // the output words in the family's form; never answered
        // LED_152s-style families take only the first three words; families with no output command
        // ignore it.
        switch (m_family.outputForm) {
        case OutputForm::Nine:
            for (int k = 0; k < kOutputWords; ++k)
                c.output[std::size_t(k)] = std::uint16_t(u16At(p, 2 * k));
            break;
        case OutputForm::FirstThree:
            for (int k = 0; k < 3; ++k)
                c.output[std::size_t(k)] = std::uint16_t(u16At(p, 2 * k));
            break;
        case OutputForm::None:
            break;
        }
        break;
    case 0x110:
        if (m_family.genlock) {
            c.genlockMode = std::uint8_t(a);
            c.freqDouble = std::uint8_t(u8At(p, 1));
        }
        break;
    case 0x22:    // caption on or off
        if (u8At(p, 1) < kCaptions)
            c.captions[std::size_t(u8At(p, 1))].on = std::uint8_t(a);
        break;
    case 0x359:
        if (m_family.has3D) {
            c.on3D = std::uint8_t(a);
            c.mode3D = std::uint8_t(u8At(p, 1));
            c.level3D = std::uint16_t(u16At(p, 2));
            c.present3D = std::uint8_t(u8At(p, 4));
        }
        break;
    default:
        break;
    }
}

// Operation 3 clears every slot whatever `slot` is; 0 sets a slot and 2 clears it. Other
// operations and slots past the family's count change nothing.
void Device::storePreset(int operation, int slot)
{
    const int presets = qBound(0, m_family.presets, kMaxPresets);
    if (operation == 3) {
        m_config.presets.fill(0);
        return;
    }
    if (slot >= presets)
        return;
    if (operation == 0)
        m_config.presets[std::size_t(slot)] = 1;
    else if (operation == 2)
        m_config.presets[std::size_t(slot)] = 0;
}

void Device::switchInput(int layer, int input)
{
    Config &c = m_config;
    const std::uint8_t group = c.input[std::size_t(input)].group;
    int members = 0;
    // Members counts every input sharing the new input's group, the new input included.
    for (int i = 0; i < c.inputs; ++i)
        members += c.input[std::size_t(i)].group == group ? 1 : 0;
    // In grouped families, choosing an input of a group with two or more members moves every layer
    // showing any member of that group to the chosen input. On LED_152s, with layer 0 on input 4,
    // switching layer 2 to input 5 moves layer 0 to 5 as well.
    if (m_family.inputGroups && group != 0xFF && members >= 2) {
        for (int l = 0; l < c.layerCount; ++l) {
            Layer &e = c.layers[std::size_t(l)];
            if (e.input < c.inputs && c.input[e.input].group == group)
                e.input = std::uint8_t(input);
        }
    }
    c.layers[std::size_t(layer)].input = std::uint8_t(input);
}

QVector<Reply> Device::repliesToLong(std::uint16_t command, const QByteArray &payload)
{
    // Only 0x1E with at least seven payload bytes is taken; bytes 1 and 4 are not read. Each chunk
    // is logged and acknowledged with 0x1F echoing slot, block and chunk.
    if (command != 0x1E || payload.size() < 7)
        return {};
    const int slot = u8At(payload, 0);
    const int block = u8At(payload, 2);
    const int chunk = u8At(payload, 3);
    m_chunks.append({slot, block, chunk, u16At(payload, 5)});
    return {Reply{0x1F, Params().u8(slot).u8(block).u8(chunk).bytes()}};
}

bool Device::control(const QByteArray &word, const QByteArray &value)
{
    // Returns true for every known word, even when its value is refused and only a message is
    // printed; false tells the caller the word is not this model's.
    if (word == "bad-values") {
        if (value != "all") {
            std::fprintf(stderr, "fake processor: the LED model takes --bad-values all\n");
            return true;
        }
        m_badNext = true;
        return true;
    }
    if (word == "dump") {
        dumpReplies(report(), QString::fromLocal8Bit(value));
        return true;
    }
    if (word == "ping") {
        if (value != "0" && value != "1") {
            std::fprintf(stderr, "fake processor: ping takes 0 or 1\n");
            return true;
        }
        m_pingNext = value == "1";
        return true;
    }
    return false;
}

} // namespace led
} // namespace fakemodel
