#ifndef LEDPROFILE_H
#define LEDPROFILE_H

// What distinguishes one LED model from another, as plain data: the device record, the
// analyzer and the file stream read it instead of branching on the model. Every family's
// profile is made here, in the core each LED plug-in links: families are built from one
// another (G481 and LED_285 from LED_152s, GX81 from G281) and share their kind rows and push
// steps, and a plug-in's build then carries no profile code of its own.

#include <QString>
#include <QVector>

#include "ledrecords.h"

namespace Led {

// One input kind: its name, icons and the largest EDID timing an input of the kind takes.
struct KindRow {
    QString name;          // empty: the input is not shown
    QString icon;          // empty: no icon
    QString selectedIcon;
    int edidMaxHact = 0;
    int edidMaxVact = 0;
    int edidMaxClockMHz = 0;
    // The EDID reset (8, 11) sets the active size and rate too, not the blanking alone.
    bool edidResetsActive = true;
    // The EDID field limits (11, 12 to 14) fit the field to the row's maxima; without them
    // the field stays as the page gave it (the blanking limits hold for every kind).
    bool hasEdidLimits = true;
    // Whether the input pages let the operator edit this kind's EDID timing and crop window;
    // the kind query (2, 17) hands both to the pages with the kind.
    bool edidEditable = true;
    bool cropEditable = true;
};

// The items of a project or preset file, in stream order, and the file's exact size.
struct FileRecord {
    int layers = 0;
    int presets = 0;
    int outputWords = 0;
    int inputs = 0;
    int captions = 0;
    // The version words stored, by index into the state's words, in stream order; a word
    // not listed keeps its value when a file is read.
    QVector<int> versions;
    bool genlock = false;  // the four genlock words after the sync lock
    int size = 0;          // bytes of a complete file
    // Where pictures and windows go by input: each layer is its switches, input and ten
    // window and zoom words alone, and each input is followed by its window and its picture
    // block.
    bool inputPictures = false;
};

// The commands of a push of a whole state block to the device, as a list of steps; each step
// repeats its commands over the layers, caption slots or inputs of the model, or sends them
// once. A command with `below` set goes only to the indices under it.
enum class PushCmd {
    LayerWindow, LayerZoom, LayerInput, LayerPicture, Mosaic,
    Caption, CaptionSwitch, Edid, GenLock, OutputWords,
    // Where pictures and windows go by input: an input's picture (0x104) and window (0x101).
    InputPicture, InputWindow
};
enum class PushOver { Once, Layers, Captions, Inputs };
struct PushCommand {
    PushCmd cmd = PushCmd::GenLock;
    int below = -1;        // -1: every index
};
struct PushStep {
    PushOver over = PushOver::Once;
    QVector<PushCommand> commands;
};

// The refreshes of a push of a whole state block to the pages, as steps like the device
// push's. PresetInfo is the SigPresetInfo signal, AskPresetFlags the command 0x604.
enum class PageFresh {
    LayerInfo, LayerPicture, LayerMosaic, PresetFlags, PresetInfo, Output, InputSource,
    InputEdid, Caption, Brightness, Versions, SyncLock, GenLock, AskPresetFlags,
    // Where pictures and windows go by input: an input's window and picture refreshes.
    InputWindow, InputPicture
};
struct PageFreshStep {
    PushOver over = PushOver::Once;
    QVector<PageFresh> items;
};

// The form in which the output words go back to the device (command 0x10C), on request 15,
// on the echo of an output report and in the push of a whole state.
enum class OutputWordsForm {
    None,        // never: request 15 is ignored, the push has no 0x10C
    Nine,        // all nine words; the push sends words 0 to 2, two zero words and words 0
                 // and 1 of the device's own state
    FirstThree   // words 0 to 2 and a 1 after them, in the push from the pushed block
};

// Where an input report (0x613) takes the input's kind from.
enum class KindSource {
    ReplyByte,   // byte 8
    Slot         // the slot itself; byte 8 is the input's group
};

// The order in which the EDID rate limit (11, 14) is formed, in single precision; the two
// truncate to different rates for some timings.
enum class RateLimitOrder {
    ClockTimes100First,  // clock x 100 / (Htotal x Vtotal)
    DivideFirst          // clock / (Htotal x Vtotal) x 100
};

// How a layer window request (7, 1) is taken.
enum class WindowFit {
    ZeroMeansOutput,  // as given; an all-zero window asks for the whole output
    ToOutput,         // fitted into the output
    AsGiven
};

} // namespace Led

struct LedProfile {
    QString name;                    // for log lines
    unsigned int machineType = 0;
    QVector<unsigned int> machineIds;
    int layers = 0;
    int inputs = 0;
    int presets = 0;
    int captions = 0;
    int versions = 0;
    // The byte of reply 0x109 at which each version word starts (little-endian); empty: the
    // words follow each other from byte 0.
    QVector<int> versionAt;
    // The version words of the version refresh (6, 0), in the record's order, by index into
    // the state's words; empty: words 0 up to `versions`, in order. The record's other
    // entries are 0.
    QVector<int> versionShown;
    // Kind table of one device: its initial entries (the table's size) and the kind that
    // means "no input".
    QVector<int> kindStart;
    int noInputKind = 0;
    QVector<Led::KindRow> kinds;     // indexed by kind
    // A reported kind outside `kinds` is kept as the "no input" kind (hidden, no refresh);
    // otherwise it is kept as reported and shown without a name.
    bool unknownKindIsNoInput = false;
    // Layer positions travel to and from the device with 0x2000 added.
    bool posOffset = false;
    // Debug lines of the input report (0x613, "PC2_USR_REQUEST_INPUT_SIGNAL" and the input)
    // and of the layer window report (0x661, "PC2_USR_REQUEST_LAYER_PARAMETERS_ALL" and the
    // layer's input).
    bool logInputReport = false;
    bool logLayerWindowReport = false;
    // The order of the mosaic words in files and on the wire.
    Led::MosaicOrder mosaicOrder = Led::kMosaicPositionFirst;
    // Crop (request 23, reply 0x632 and the crop refresh of the input query), genlock
    // (request 14, reply 0x111) and 3D (request 17, reply 0x29D).
    bool crop = false;
    bool genlock = false;
    bool has3D = false;
    bool testPattern = true;                 // request 16
    bool layerReportTestPattern = false;     // byte 25 of the layer report 0x661
    Led::OutputWordsForm outputWordsForm = Led::OutputWordsForm::None;
    bool echoOutputWords = false;            // an output report 0x631 is answered with 0x10C
    bool echoPing = false;                   // a ping 0x500 is answered with 0x500
    bool presetLoadReport = true;            // reply 0x286 reports a failed preset load
    bool presetFlagsAfterPreset = false;     // a preset command 0x105 is followed by 0x604
    // The input query (2, 0) names an input slot; otherwise it names the records' id.
    bool inputQueryBySlot = true;
    Led::KindSource kindFromReply = Led::KindSource::ReplyByte;
    Led::WindowFit windowFit = Led::WindowFit::ZeroMeansOutput;
    // A zoom request (7, 3) with an all-zero layer window also makes the layer full-output.
    bool zoomZeroMeansFull = false;
    // Inputs of one group share a signal path: putting a layer on one (7, 6) moves every layer
    // showing another input of its group to it.
    bool groupRule = false;
    // Putting a layer on the input it already shows (7, 6) changes, refreshes and sends nothing;
    // otherwise the request runs in full.
    bool sameInputIgnored = true;
    // Only layer 0 shows an input wider than this (0: no limit). Putting another layer on one
    // (7, 6) moves layer 0 to it and switches that layer off; an input report (0x613) of one
    // switches off the other layers showing it. Neither sends a command for the layers moved.
    int wideInputLimit = 0;
    // Layers other than layer 0 are at most this wide once their window is fitted to the
    // output (7, 1) (0: no cap).
    int layerWidthCap = 0;
    // How the EDID rate limit is formed from the input's clock and frame.
    Led::RateLimitOrder edidRateOrder = Led::RateLimitOrder::ClockTimes100First;
    // The largest caption image, width times height, in pixels.
    int captionMaxPixels = 1048576;
    // A new project (3, 10) switches layers and captions off in the device's own state, after
    // sending the old state when asked; otherwise only the new file and the pages get them off.
    bool newProjectLive = false;
    // A preset saved while its file cannot be written still goes to the device (the processor
    // keeps its own copy), after the message; otherwise the save stops at the failed file.
    bool presetSavedOnFileError = false;
    // The page requests (Types) and device replies (codes) the family takes at all; empty
    // takes every one the switches above allow.
    QVector<unsigned int> requestTypes;
    QVector<unsigned int> replyCodes;
    Led::FileRecord file;
    // Refreshes of the project and preset operations: a message text (QString) and the
    // progress of a push (ProgressInfo_ST).
    unsigned int messageType = LedCode::FreshNotice;
    unsigned int messageSub = LedCode::FreshMessage;
    unsigned int progressSub = LedCode::FreshProgress;
    // What UpdateData sends, in order.
    QVector<Led::PushStep> push;
    // What RefreshAllUI tells the pages, in order.
    QVector<Led::PageFreshStep> refreshAll;
    // The entries of the version record RefreshAllUI gives the pages; the entries after
    // them go as 0.
    int refreshAllVersions = Led::kMaxVersions;

    // Whether the counts fit the shared state block.
    bool FitsState() const;
    // The byte of reply 0x109 at which version word `k` starts.
    int VersionByte(int k) const;
    // The version record of the refresh (6, 0) from a state's words: entry j is the word
    // versionShown names at j, the entries after `entries` of them 0.
    void VersionRecord(const WORD *words, WORD (&record)[Led::kMaxVersions],
                       int entries = Led::kMaxVersions) const;
    bool Serves(unsigned int type, unsigned int id) const;
    // Whether the family takes a page request of this Type, and a device reply of this code;
    // one it does not take changes, refreshes and sends nothing.
    bool HandlesRequest(unsigned int type) const;
    bool HandlesReply(unsigned int command) const;
};

namespace Led {

// The eight-input LED_281 devices (machine ids 22, 23, 26, 27, 33, 39, 40, 41, 44).
const LedProfile &G281Profile();
// The nine-input device (machine id 34).
const LedProfile &GX81Profile();
// The six-input LED_152s devices (machine ids 5 to 12 and 15).
const LedProfile &Led152sProfile();
// The nine-input G481 devices (machine ids 13 and 16 to 18).
const LedProfile &G481Profile();
// The six-layer, five-input LED_285 devices (machine ids 29, 36 and 37).
const LedProfile &Led285Profile();
// The same devices under machine ids 19 to 21, whose layers but layer 0 are at most 2048 wide.
const LedProfile &Led285CappedProfile();
// The four-layer, six-input devices of the LED_285 code built as LED_335plus_B (machine ids
// 25, 32 and 38), with seven version words.
const LedProfile &Led335plusBProfile();
// The one-layer, five-input LED_256 devices (machine ids 30 and 31), whose layer window and
// picture go with the input the layer shows.
const LedProfile &Led256Profile();

constexpr unsigned int kLedMachineType = 10;

// The family's display name of a device; empty for any other machine type or unknown id.
QString DisplayName(unsigned int machineType, unsigned int machineId);

} // namespace Led

#endif // LEDPROFILE_H
