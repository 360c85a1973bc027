#ifndef KAVTEST_FAKE_LEDMODEL_H
#define KAVTEST_FAKE_LEDMODEL_H

// The fake processor's LED engine: one consistent configuration (an output of 1920 x 1080,
// four layers, eight or nine inputs with kinds and signals, three caption slots, presets,
// versions, genlock, 3D), reported in full on the inquiry 0x8082 and changed by the commands
// the console sends; caption chunks (0x1E) are acknowledged with 0x1F. Later LED models are
// further rows over the same engine with their own counts. Written from the wire's point of
// view with its own records, apart from the console's plug-in. Everything that arrives is
// checked before it is used.

#include <array>
#include <cstdint>

#include "models.h"

namespace fakemodel {

namespace led {

constexpr int kLayers = 4;
constexpr int kMaxInputs = 9;
constexpr int kCaptions = 3;
constexpr int kPresets = 20;
constexpr int kVersions = 6;
constexpr int kOutputWords = 9;
// Positions travel with this added.
constexpr int kPosOffset = 0x2000;

struct Layer {
    std::uint8_t on = 0, input = 0, zoomOn = 0, testPattern = 0;
    std::uint16_t x = 0, y = 0, width = 0, height = 0;
    std::uint16_t zoomX = 0, zoomY = 0, zoomWidth = 0, zoomHeight = 0, zoomOrgW = 0, zoomOrgH = 0;
    std::array<std::uint8_t, 9> picture{};   // brightness, contrast, R, G, B gain, unshown,
                                             // range, colour temperature, saturation
    std::uint8_t mosaicOn = 0;
    std::array<std::uint16_t, 6> mosaic{};
};

struct Input {
    std::uint8_t kind = 0;
    std::uint8_t signal = 0;
    std::uint16_t width = 0, height = 0, rate = 0;
    std::array<std::uint16_t, 5> edid{};     // Hact, Vact, rate, Hblank, Vblank
    std::uint8_t cropOn = 0;
    std::array<std::uint16_t, 6> crop{};
};

struct Caption {
    std::uint8_t on = 0, direction = 0, speed = 0;
    std::array<std::uint8_t, 8> colours{};   // fg R G B alpha, bg R G B alpha
    std::array<std::uint16_t, 6> area{};     // HS, VS, Width, Height, W, H
};

struct Config {
    int inputs = 8;
    std::array<Layer, kLayers> layers{};
    std::array<std::uint16_t, kOutputWords> output{};
    std::array<Input, kMaxInputs> input{};
    std::array<Caption, kCaptions> captions{};
    std::array<std::uint8_t, kPresets> presets{};
    std::uint16_t brightness = 0;
    std::array<std::uint16_t, kVersions> versions{};
    std::uint8_t syncLock = 0;
    std::uint8_t genlockMode = 0, freqDouble = 0, genlockStatus = 0;
    std::uint16_t genlockRate = 0;
    std::uint8_t on3D = 0, mode3D = 0, present3D = 0;
    std::uint16_t level3D = 0;
};

// The configuration of a new fake LED processor with `inputs` inputs (8 or 9).
Config defaultConfig(int inputs);

class Device : public Behaviour
{
public:
    explicit Device(int inputs = 8);

    QVector<Reply> repliesTo(std::uint16_t command, const QByteArray &params) override;
    QVector<Reply> repliesToLong(std::uint16_t command, const QByteArray &payload) override;
    // "ping 1" adds a 0x500 ping to the next inquiry answer; "bad-values all" adds replies
    // naming a slot, an input and a layer outside the counts to it.
    bool control(const QByteArray &word, const QByteArray &value) override;

    const Config &config() const { return m_config; }
    Config &config() { return m_config; }
    // Caption chunks received: (slot, block, chunk, count) each.
    const QVector<std::array<int, 4>> &chunks() const { return m_chunks; }

    // Everything the processor reports, in the order of an inquiry answer, without the end.
    QVector<Reply> report() const;

private:
    void apply(std::uint16_t command, const QByteArray &p);

    Config m_config;
    bool m_pingNext = false;
    bool m_badNext = false;
    QVector<std::array<int, 4>> m_chunks;
};

} // namespace led

} // namespace fakemodel

#endif // KAVTEST_FAKE_LEDMODEL_H
