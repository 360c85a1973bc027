#ifndef KAVTEST_FAKE_LEDMODEL_H
#define KAVTEST_FAKE_LEDMODEL_H

// The fake processor's LED engine: one consistent configuration (an output of 1920 x 1080 or
// 3840 x 2160, four or six layers, inputs with kinds or groups and signals, three caption slots, presets,
// versions, and genlock and 3D where the family has them), reported in full on the inquiry
// 0x8082 and changed by the commands the console sends; caption chunks (0x1E) are
// acknowledged with 0x1F. Each LED family is a row (Family) over the same engine: its counts
// and the encodings in which it differs. Written from the wire's point of view with its own
// records, apart from the console's plug-in. Everything that arrives is checked before it is
// used.

#include <QVector>

#include <array>
#include <cstdint>

#include "models.h"

namespace fakemodel {

namespace led {

constexpr int kMaxLayers = 6;
constexpr int kMaxInputs = 9;
constexpr int kCaptions = 3;
constexpr int kMaxPresets = 20;
constexpr int kMaxVersions = 7;
constexpr int kOutputWords = 9;
using OutputWords = std::array<std::uint16_t, kOutputWords>;
// Positions travel with this added on the families that say so.
constexpr int kPosOffset = 0x2000;

// What the output command 0x10C carries to a family.
enum class OutputForm {
    Nine,        // all nine output words
    FirstThree,  // words 0 to 2 (then a 1)
    None         // the family takes no 0x10C
};

// One LED family as the wire sees it.
struct Family {
    int layers = 4;
    int inputs = 8;
    int presets = 20;
    QVector<int> versionAt;          // the byte of each version word in 0x109
    bool posOffset = true;           // layer positions (0x101, 0x661) with kPosOffset added
    bool inputGroups = false;        // byte 8 of 0x613 is the input's group, not its kind
    bool crop = true;                // reports 0x632, takes 0x10D
    bool genlock = true;             // reports 0x111, takes 0x110
    bool has3D = true;               // reports 0x29D, takes 0x359
    bool testPatternInReport = true; // byte 25 of the layer report 0x661
    OutputForm outputForm = OutputForm::Nine;
    bool mosaicSizeFirst = false;    // 0x10B and 0x637: Hact, Vact, Hpos, Vpos, Horg, Vorg
    std::array<std::uint8_t, kMaxInputs> kinds{};   // each input's connector kind
    std::array<std::uint8_t, kMaxInputs> groups{};  // each input's group (0xFF: none)
    OutputWords output{1920, 1080, 6000, 2200, 44, 148, 1125, 5, 36};
    int wideInput = -1;              // an input with a 3840 x 2160 signal (-1: none)
    // One layer whose window and picture go with the input it shows: the inquiry reports each
    // input (0x613, 0x619 with an EDID-info byte, 0x661 with its window and picture), the
    // layer's input last; 0x101 and 0x104 name an input, 0x100 moves the layer.
    bool inputPictures = false;
};

// The eight-input LED_281 (machine id 23) and the nine-input one (34).
const Family &led281();
const Family &led281Nine();
// The six-input LED_152s (machine id 6): inputs 2 and 3 share a group.
const Family &led152s();
// The nine-input G481 (machine id 16).
const Family &ledG481();
// The six-layer, five-input LED_285 (machine id 21) with a 3840 x 2160 output; input 2
// carries a 3840 x 2160 signal.
const Family &led285();
// The LED_285 encodings on four layers and six inputs, with seven version words at bytes 0
// to 13 (the LED_335plus_B models, machine id 25).
const Family &led335plusB();
// The one-layer, five-input LED_256 (machine id 30); the layer shows input 1.
const Family &led256();

struct Layer {
    std::uint8_t on = 0, input = 0, zoomOn = 0, testPattern = 0;
    std::uint16_t x = 0, y = 0, width = 0, height = 0;
    std::uint16_t zoomX = 0, zoomY = 0, zoomWidth = 0, zoomHeight = 0, zoomOrgW = 0, zoomOrgH = 0;
    std::array<std::uint8_t, 9> picture{};   // brightness, contrast, R, G, B gain, unshown,
                                             // range, colour temperature, saturation
    std::uint8_t mosaicOn = 0;
    std::array<std::uint16_t, 6> mosaic{};   // Hpos, Vpos, Hact, Vact, Horg, Vorg
};

struct Input {
    std::uint8_t kind = 0;
    std::uint8_t group = 0xFF;
    std::uint8_t signal = 0;
    std::uint16_t width = 0, height = 0, rate = 0;
    std::array<std::uint16_t, 5> edid{};     // Hact, Vact, rate, Hblank, Vblank
    std::uint8_t cropOn = 0;
    std::array<std::uint16_t, 6> crop{};
    // Where windows and pictures go by input: the window (Hpos, Vpos, Hact, Vact, HRange,
    // VRange), the picture bytes (reported as 0x661 bytes 20 to 25: 9, contrast, saturation,
    // sharpness, hue, 17), byte 8 of 0x613 and byte 31 of 0x619.
    std::uint8_t windowOn = 0;
    std::array<std::uint16_t, 6> window{};
    std::array<std::uint8_t, 6> picture{};
    std::uint8_t signalInfo = 0;
    std::uint8_t edidInfo = 0;
};

struct Caption {
    std::uint8_t on = 0, direction = 0, speed = 0;
    std::array<std::uint8_t, 8> colours{};   // fg R G B alpha, bg R G B alpha
    std::array<std::uint16_t, 6> area{};     // HS, VS, Width, Height, W, H
};

struct Config {
    int layerCount = 4;
    int inputs = 8;
    std::array<Layer, kMaxLayers> layers{};
    OutputWords output{};
    std::array<Input, kMaxInputs> input{};
    std::array<Caption, kCaptions> captions{};
    std::array<std::uint8_t, kMaxPresets> presets{};
    std::uint16_t brightness = 0;
    std::array<std::uint16_t, kMaxVersions> versions{};
    std::uint8_t syncLock = 0;
    std::uint8_t genlockMode = 0, freqDouble = 0, genlockStatus = 0;
    std::uint16_t genlockRate = 0;
    std::uint8_t on3D = 0, mode3D = 0, present3D = 0;
    std::uint16_t level3D = 0;
};

// The configuration of a new fake processor of the family.
Config defaultConfig(const Family &family);

class Device : public Behaviour
{
public:
    explicit Device(const Family &family = led281());

    QVector<Reply> repliesTo(std::uint16_t command, const QByteArray &params) override;
    QVector<Reply> repliesToLong(std::uint16_t command, const QByteArray &payload) override;
    // "ping 1" adds a 0x500 ping to the next inquiry answer; "bad-values all" adds replies
    // naming a slot, an input and a layer outside the counts to it; "dump FILE" writes the
    // configuration as an inquiry reports it (dumpReplies).
    bool control(const QByteArray &word, const QByteArray &value) override;
    QVector<std::uint16_t> replyWords() const override
    {
        return {0x1F, 0x21, 0x108, 0x109, 0x111, 0x286, 0x29D, 0x500,
                0x604, 0x613, 0x619, 0x631, 0x632, 0x636, 0x637, 0x661};
    }

    const Family &family() const { return m_family; }
    const Config &config() const { return m_config; }
    Config &config() { return m_config; }
    // Caption chunks received: (slot, block, chunk, count) each.
    const QVector<std::array<int, 4>> &chunks() const { return m_chunks; }

    // Everything the processor reports, in the order of an inquiry answer, without the end.
    QVector<Reply> report() const;

private:
    void apply(std::uint16_t command, const QByteArray &p);
    // The preset command 0x105 {operation, slot}: 0 stores the configuration in the slot,
    // 2 clears it, 3 clears every slot; a load (1) changes no flag.
    void storePreset(int operation, int slot);
    // Inputs of one group share a signal path: a layer put on one of them moves every layer
    // showing another input of the group with it.
    void switchInput(int layer, int input);

    const Family &m_family;
    Config m_config;
    bool m_pingNext = false;
    bool m_badNext = false;
    QVector<std::array<int, 4>> m_chunks;
};

} // namespace led

} // namespace fakemodel

#endif // KAVTEST_FAKE_LEDMODEL_H
