#ifndef KAVTEST_FAKE_R9555MODEL_H
#define KAVTEST_FAKE_R9555MODEL_H

// The fake processor's R9555: one consistent configuration (two system functions, each with
// its outputs, layers and output timing; six inputs with signals; global settings, versions,
// preset flags, captions), reported in full on the inquiry 0x8082 and changed by the commands
// the console sends. Written from the wire's point of view with its own records and byte
// packing, apart from the console's plug-in, so a fault on one side is not mirrored by the
// other. Everything that arrives is checked before it is used.

#include <array>
#include <cstdint>

#include "models.h"

namespace fakemodel {

namespace r9555 {

constexpr int kFunctions = 2;
constexpr int kLayers = 8;
constexpr int kInputs = 6;
constexpr int kCaptions = 4;
constexpr int kPresets = 20;
constexpr int kMaxOutputs = 8;

// Outputs of function 0 and 1; 0 for anything else.
constexpr int outputsOf(int function) { return function == 0 ? 8 : function == 1 ? 4 : 0; }

struct Output {
    std::uint8_t on = 0;
    int x = 0, y = 0;               // 3-byte on the wire
    std::uint16_t spliceWidth = 0, spliceHeight = 0;
    std::uint16_t windowWidth = 0, windowHeight = 0;
};

struct Picture {
    std::uint8_t brightness = 0, contrast = 0;
    std::array<std::uint8_t, 4> reserved{};
    std::uint8_t red = 0, green = 0, blue = 0;
};

struct Layer {
    std::uint8_t on = 0, zoomOn = 0;
    std::uint8_t port = 0;          // port code of the source
    std::uint8_t priority = 0;      // stacking rank, 7 on top
    std::uint16_t zoomX = 0, zoomY = 0, zoomWidth = 0, zoomHeight = 0;
    std::uint16_t sourceWidth = 0, sourceHeight = 0;
    int x = 0, y = 0, width = 0, height = 0; // 3-byte on the wire
    Picture picture;
};

// Resolution code and the nine timing words W, H, F, HT, HSW, HBP, VT, VSW, VBP.
struct Timing {
    std::uint8_t code = 0;
    std::array<std::uint16_t, 9> words{};
};

struct FunctionSet {
    std::array<Output, kMaxOutputs> outputs{};  // the first outputsOf(function) are used
    std::array<Layer, kLayers> layers{};
    Timing timing;
};

struct Signal {
    std::uint8_t status = 0;
    std::uint8_t port = 0;
    std::uint16_t timingA = 0, width = 0, timingB = 0, height = 0;
    std::uint8_t interlaced = 0;
    std::array<std::uint8_t, 5> moreStatus{};
    std::uint16_t rate = 0;         // hundredths of a hertz
};

struct Input {
    Signal signal;
    std::uint8_t colourRange = 0;   // 0 to 2
    std::uint8_t cropOn = 0;
    std::uint16_t cropX = 0, cropY = 0, cropWidth = 0, cropHeight = 0;
    std::uint16_t cropSourceWidth = 0, cropSourceHeight = 0;
    std::uint8_t edidStatus = 0;
    std::uint16_t edidWidth = 0, edidHeight = 0, edidRate = 0, edidHblank = 0, edidVblank = 0;
};

struct Caption {
    std::uint8_t flag = 0, direction = 0, speed = 0;
    std::array<std::uint8_t, 4> foreground{};   // alpha, red, green, blue
    std::array<std::uint8_t, 4> background{};
    std::uint16_t areaWidth = 0;
    int areaStart = 0, verticalPosition = 0;    // 3-byte on the wire
    std::array<std::uint8_t, 4> outputFlags{};
    std::uint16_t sizeWidth = 0, sizeHeight = 0;
};

struct Preset {
    std::uint8_t saved = 0, second = 0;         // 2 bits each on the wire
};

struct Config {
    int function = 0;
    std::array<FunctionSet, kFunctions> sets{};
    std::array<Input, kInputs> inputs{};
    std::array<Caption, kCaptions> captions{};  // function 1 only
    std::uint8_t brightness = 0, outputFormat = 0, colourRange = 0;
    std::uint8_t genlockMode = 0, genlockPort = 0, genlockStatus = 0;
    std::uint16_t genlockRate = 0;
    std::array<std::uint8_t, 2> panelStatus{};
    std::uint8_t previewMode = 0;
    std::uint16_t previewX = 0, previewY = 0, previewWidth = 0, previewHeight = 0;
    std::uint16_t versionM = 0, versionU = 0, versionF1 = 0, versionF2 = 0, versionC = 0;
    std::array<Preset, kPresets> presets{};
};

// The configuration a new (or factory-reset) fake R9555 holds: function 0; every output of
// both functions on, 1920 x 1080 at 60 Hz (code 6), side by side; layer 0 on and covering
// output 0, the others off; inputs on HDMI-1..4, DP-1 and DVI-1 with 1920 x 1080 at 60 Hz;
// caption 0 of function 1 shown on output 0.
Config defaultConfig();

// Values out of range that the next inquiry answer carries besides the true ones, as
// further replies after the regular ones of each kind.
enum BadValue : unsigned {
    BadLayer = 1u << 0,         // 0x905 and 0x906 for layer 9
    BadInput = 1u << 1,         // 0x907 and 0x90A for input index 7
    BadOutput = 1u << 2,        // 0x903 for output 9
    BadResolution = 1u << 3,    // 0x904 with resolution code 25
    BadFunction = 1u << 4,      // 0x903, 0x904, 0x905 and 0x906 for system function 5
    BadCaption = 1u << 5,       // 0x90D for caption 4
    BadAll = (1u << 6) - 1
};
// "layer,input,..." or "all" to a mask; false on a word it does not know.
bool parseBadValues(const QByteArray &text, unsigned *mask);

class Device : public Behaviour
{
public:
    Device();

    QVector<Reply> repliesTo(std::uint16_t command, const QByteArray &params) override;
    QVector<Reply> repliesToLong(std::uint16_t command, const QByteArray &payload) override;
    // "function N" switches to function 0 or 1 quietly (the next inquiry reports it);
    // "bad-values KINDS" (parseBadValues) marks the next inquiry answer; "dump FILE" writes
    // the configuration as dump() does.
    bool control(const QByteArray &word, const QByteArray &value) override;
    QVector<std::uint16_t> replyWords() const override
    {
        QVector<std::uint16_t> words;
        for (std::uint16_t w = 0x901; w <= 0x911; ++w)
            words << w;
        return words << 0xFEDC;
    }
    // Writes what an inquiry would report, one reply a line ("0905 <params in hex>"), so two
    // moments of one run can be compared; false when the file cannot be written.
    bool dump(const QString &path) const;

    const Config &config() const { return m_config; }
    Config &config() { return m_config; }

    // Everything the processor reports of its configuration, in the order of an inquiry
    // answer, without the end of data.
    QVector<Reply> report(unsigned badValues = 0) const;

private:
    QVector<Reply> apply(std::uint16_t command, const QByteArray &p);
    void moveLayer(int layer, bool toTop);

    Config m_config;
    std::array<Config, kPresets> m_presetSlots{};
    unsigned m_badNext = 0;
};

} // namespace r9555

} // namespace fakemodel

#endif // KAVTEST_FAKE_R9555MODEL_H
