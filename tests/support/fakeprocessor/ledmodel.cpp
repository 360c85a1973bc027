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
    Params &u8(int v)
    {
        m_b.append(char(v & 0xFF));
        return *this;
    }
    Params &u16(int v) { return u8(v).u8(v >> 8); }
    QByteArray bytes() const { return m_b; }

private:
    QByteArray m_b;
};

int u8At(const QByteArray &p, int i)
{
    return i < p.size() ? std::uint8_t(p[i]) : 0;
}

int u16At(const QByteArray &p, int i)
{
    return u8At(p, i) | (u8At(p, i + 1) << 8);
}

Reply layerWindow(int l, const Layer &e, int layerOverride = -1)
{
    Params p;
    p.u8(layerOverride >= 0 ? layerOverride : l).u8(0).u8(e.on).u8(e.input);
    p.u16(e.x + kPosOffset).u16(e.y + kPosOffset).u16(e.width).u16(e.height);
    p.u8(e.zoomOn).u16(e.zoomX).u16(e.zoomY).u16(e.zoomWidth).u16(e.zoomHeight);
    p.u16(e.zoomOrgW).u16(e.zoomOrgH).u8(e.testPattern);
    return {0x661, p.bytes()};
}

Reply layerPicture(int l, const Layer &e)
{
    QByteArray b(11, '\0');
    b[0] = char(l);
    b[1] = 1;
    for (std::uint8_t v : e.picture)
        b.append(char(v));
    return {0x661, b};
}

Reply mosaic(int l, const Layer &e)
{
    Params p;
    p.u8(l).u8(e.mosaicOn);
    for (std::uint16_t w : e.mosaic)
        p.u16(w);
    return {0x637, p.bytes()};
}

Reply inputSignal(int i, const Input &e)
{
    Params p;
    p.u8(i).u8(e.signal).u16(e.width).u16(e.height).u16(e.rate).u8(e.kind);
    return {0x613, p.bytes()};
}

Reply inputEdid(int i, const Input &e)
{
    Params p;
    p.u8(i);
    for (std::uint16_t w : e.edid)
        p.u16(w);
    return {0x619, p.bytes()};
}

Reply inputCrop(int i, const Input &e)
{
    Params p;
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
    p.u8(s);
    return {0x21, p.bytes()};
}

Reply presetFlags(const Config &c)
{
    Params p;
    for (std::uint8_t v : c.presets)
        p.u8(v);
    return {0x604, p.bytes()};
}

} // namespace

Config defaultConfig(int inputs)
{
    Config c;
    c.inputs = inputs == 9 ? 9 : 8;
    c.output = {1920, 1080, 6000, 2200, 44, 148, 1125, 5, 36};
    for (int l = 0; l < kLayers; ++l) {
        Layer &e = c.layers[std::size_t(l)];
        e.on = l < 2 ? 1 : 0;
        e.input = std::uint8_t(l);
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
        e.testPattern = std::uint8_t(l == 3 ? 2 : 0);
        e.picture = {50, 50, 128, 128, 128, 7, 1, std::uint8_t(l), 60};
        e.mosaicOn = l == 0 ? 1 : 0;
        e.mosaic = {0, 0, 1920, 1080, 3840, 2160};
    }
    // DVI-1, DVI-2, HDMI-1, HDMI-2, DP-1, DP-2, SDI-1 and (nine inputs) HDMI-4; the eighth
    // port of the eight-input device is hidden.
    const std::array<std::uint8_t, kMaxInputs> kinds8{0, 1, 4, 5, 7, 8, 10, 13, 13};
    const std::array<std::uint8_t, kMaxInputs> kinds9{0, 1, 4, 5, 8, 9, 12, 7, 15};
    for (int i = 0; i < c.inputs; ++i) {
        Input &in = c.input[std::size_t(i)];
        in.kind = c.inputs == 9 ? kinds9[std::size_t(i)] : kinds8[std::size_t(i)];
        in.signal = i % 3 != 2 ? 1 : 0;
        in.width = in.signal ? 1920 : 0;
        in.height = in.signal ? 1080 : 0;
        in.rate = in.signal ? 6000 : 0;
        in.edid = {1920, 1080, 6000, 280, 45};
        in.cropOn = i == 1 ? 1 : 0;
        in.crop = {std::uint16_t(i), 4, 1280, 720, 1920, 1080};
    }
    for (int s = 0; s < kCaptions; ++s) {
        Caption &cap = c.captions[std::size_t(s)];
        cap.on = s == 0 ? 1 : 0;
        cap.direction = std::uint8_t(s);
        cap.speed = 3;
        cap.colours = {255, 255, 255, 0, 0, 0, std::uint8_t(40 * s), 128};
        cap.area = {0, std::uint16_t(900 + s * 20), 1920, 64, 1920, 64};
    }
    c.presets[0] = c.presets[3] = c.presets[19] = 1;
    c.brightness = 80;
    c.versions = {0x101, 0x203, 0x305, 0x407, 0x509, 0x60B};
    c.syncLock = 1;
    c.genlockMode = 2;
    c.freqDouble = 1;
    c.genlockStatus = 1;
    c.genlockRate = 5994;
    c.on3D = 0;
    c.mode3D = 1;
    c.level3D = 3;
    c.present3D = 1;
    return c;
}

Device::Device(int inputs) : m_config(defaultConfig(inputs)) {}

QVector<Reply> Device::report() const
{
    const Config &c = m_config;
    QVector<Reply> out;
    for (int l = 0; l < kLayers; ++l) {
        const Layer &e = c.layers[std::size_t(l)];
        out << layerWindow(l, e) << layerPicture(l, e) << mosaic(l, e);
    }
    Params words;
    for (std::uint16_t w : c.output)
        words.u16(w);
    out << Reply{0x631, words.bytes()};
    for (int i = 0; i < c.inputs; ++i) {
        const Input &in = c.input[std::size_t(i)];
        out << inputSignal(i, in) << inputEdid(i, in) << inputCrop(i, in);
    }
    out << presetFlags(c);
    for (int s = 0; s < kCaptions; ++s)
        out << caption(s, c.captions[std::size_t(s)]);
    out << Reply{0x108, Params().u16(c.brightness).bytes()};
    Params v;
    for (int k = 0; k < kVersions; ++k) {
        if (k == 4)
            v.u16(0xEEEE);   // bytes 8 and 9 carry no version word
        v.u16(c.versions[std::size_t(k)]);
    }
    out << Reply{0x109, v.bytes()};
    out << Reply{0x636, Params().u8(c.syncLock).bytes()};
    out << Reply{0x111, Params().u8(c.genlockMode).u8(c.freqDouble).u8(c.genlockStatus)
                            .u16(c.genlockRate).bytes()};
    out << Reply{0x29D, Params().u8(c.on3D).u8(c.mode3D).u16(c.level3D).u8(c.present3D).bytes()};
    return out;
}

QVector<Reply> Device::repliesTo(std::uint16_t command, const QByteArray &params)
{
    if (command == kInquire) {
        QVector<Reply> out = report();
        if (m_badNext) {
            Layer junk;
            junk.on = 1;
            Input in;
            in.kind = 4;
            in.signal = 1;
            out << layerWindow(0, junk, kLayers) << mosaic(kLayers, junk)
                << inputSignal(m_config.inputs, in) << inputCrop(m_config.inputs, in)
                << caption(kCaptions, Caption());
            m_badNext = false;
        }
        if (m_pingNext) {
            out << Reply{0x500, QByteArray(32, char(0x55))};
            m_pingNext = false;
        }
        out << Reply{kInquiryEnd, QByteArray()};
        return out;
    }
    if (command == 0x105 || command == 0x604)
        return {presetFlags(m_config)};
    apply(command, params);
    return {};
}

void Device::apply(std::uint16_t command, const QByteArray &p)
{
    Config &c = m_config;
    const int a = u8At(p, 0);
    switch (command) {
    case 0x100:   // layer input
        if (a < kLayers && u8At(p, 1) < c.inputs)
            c.layers[std::size_t(a)].input = std::uint8_t(u8At(p, 1));
        break;
    case 0x101:   // layer window, positions with the offset
        if (a < kLayers) {
            Layer &e = c.layers[std::size_t(a)];
            e.on = std::uint8_t(u8At(p, 1));
            e.x = std::uint16_t(u16At(p, 2) - kPosOffset);
            e.y = std::uint16_t(u16At(p, 4) - kPosOffset);
            e.width = std::uint16_t(u16At(p, 6));
            e.height = std::uint16_t(u16At(p, 8));
        }
        break;
    case 0x102:   // layer zoom
        if (a < kLayers) {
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
        if (a < kLayers) {
            std::array<std::uint8_t, 9> &pic = c.layers[std::size_t(a)].picture;
            for (int k = 0; k < 5; ++k)
                pic[std::size_t(k)] = std::uint8_t(u8At(p, 2 + k));
            pic[7] = std::uint8_t(u8At(p, 9));
            pic[8] = std::uint8_t(u8At(p, 10));
        }
        break;
    case 0x10D:   // crop, naming the input by its kind
        for (int i = 0; i < c.inputs; ++i) {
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
    case 0x10B:   // mosaic
        if (a < kLayers) {
            Layer &e = c.layers[std::size_t(a)];
            e.mosaicOn = std::uint8_t(u8At(p, 1));
            for (int k = 0; k < 6; ++k)
                e.mosaic[std::size_t(k)] = std::uint16_t(u16At(p, 2 + 2 * k));
        }
        break;
    case 0x10C:   // the console's echo of the output words; never answered
        for (int k = 0; k < kOutputWords; ++k)
            c.output[std::size_t(k)] = std::uint16_t(u16At(p, 2 * k));
        break;
    case 0x110:
        c.genlockMode = std::uint8_t(a);
        c.freqDouble = std::uint8_t(u8At(p, 1));
        break;
    case 0x22:    // caption on or off
        if (u8At(p, 1) < kCaptions)
            c.captions[std::size_t(u8At(p, 1))].on = std::uint8_t(a);
        break;
    case 0x359:
        c.on3D = std::uint8_t(a);
        c.mode3D = std::uint8_t(u8At(p, 1));
        c.level3D = std::uint16_t(u16At(p, 2));
        c.present3D = std::uint8_t(u8At(p, 4));
        break;
    default:
        break;
    }
}

QVector<Reply> Device::repliesToLong(std::uint16_t command, const QByteArray &payload)
{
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
    if (word == "bad-values") {
        if (value != "all") {
            std::fprintf(stderr, "fake processor: the LED model takes --bad-values all\n");
            return true;
        }
        m_badNext = true;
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
