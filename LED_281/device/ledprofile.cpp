#include "ledprofile.h"

#include <algorithm>
#include <iterator>

#include "ledcommands.h"
#include "ledrecords.h"

namespace Led {

namespace {

enum class Icon { None, Dvi, Hdmi, Dp, Sdi };

// Six version words in reply 0x109 whose bytes 8 and 9 carry none.
const QVector<int> kVersionsSkipBytes8And9 = {0, 2, 4, 6, 10, 12};

KindRow Row(const char *name, Icon icon, int maxHact = 0, int maxVact = 0, int clockMHz = 0)
{
    KindRow r{QString::fromLatin1(name), QString(), QString(), maxHact, maxVact, clockMHz};
    switch (icon) {
    case Icon::None:
        break;
    case Icon::Dvi:
        r.icon = QStringLiteral(":/res/Image/DVI.png");
        r.selectedIcon = QStringLiteral(":/res/Image/DVI_Select.png");
        break;
    case Icon::Hdmi:
        r.icon = QStringLiteral(":/res/Image/HDMI.png");
        r.selectedIcon = QStringLiteral(":/res/Image/HDMI_Select.png");
        break;
    case Icon::Dp:
        r.icon = QStringLiteral(":/res/Image/DP.png");
        r.selectedIcon = QStringLiteral(":/res/Image/DP_Select.png");
        break;
    case Icon::Sdi:
        r.icon = QStringLiteral(":/res/Image/SDI.png");
        r.selectedIcon = QStringLiteral(":/res/Image/SDI_Select.png");
        break;
    }
    return r;
}

// The EDID limits of the LED_281, GX81 and G481 devices.
KindRow Dvi(const char *name) { return Row(name, Icon::Dvi, 4094, 3840, 297); }

KindRow Hdmi(const char *name, bool edid)
{
    return edid ? Row(name, Icon::Hdmi, 4094, 3840, 594) : Row(name, Icon::Hdmi);
}

KindRow Dp(const char *name, bool edid)
{
    return edid ? Row(name, Icon::Dp, 7680, 3840, 594) : Row(name, Icon::Dp);
}

KindRow Sdi(const char *name) { return Row(name, Icon::Sdi); }

KindRow Plain(const char *name) { return Row(name, Icon::None); }

// A kind whose EDID keeps its active size on a reset and takes no field limits.
KindRow WithoutEdid(KindRow r)
{
    r.edidResetsActive = false;
    r.hasEdidLimits = false;
    return r;
}

// A kind whose EDID timing the input pages show but do not let be edited.
KindRow EdidLocked(KindRow r)
{
    r.edidEditable = false;
    return r;
}

// A kind whose EDID timing and crop window the input pages show but do not let be edited.
KindRow Locked(KindRow r)
{
    r = EdidLocked(r);
    r.cropEditable = false;
    return r;
}

// The push of a whole state: per layer its window, zoom, input and picture, the first two
// layers their mosaic too; per caption slot its settings and its switch; per input its
// EDID; then the commands `last` once.
QVector<PushStep> StatePush(const QVector<PushCommand> &last)
{
    QVector<PushStep> steps = {
        {PushOver::Layers,
         {{PushCmd::LayerWindow}, {PushCmd::LayerZoom}, {PushCmd::LayerInput},
          {PushCmd::LayerPicture}, {PushCmd::Mosaic, 2}}},
        {PushOver::Captions, {{PushCmd::Caption}, {PushCmd::CaptionSwitch}}},
        {PushOver::Inputs, {{PushCmd::Edid}}}};
    if (!last.isEmpty())
        steps.append({PushOver::Once, last});
    return steps;
}

// The push of a whole state to the pages: per layer its window, picture and mosaic; the
// preset flags and the output; per input `perInput`; the current caption slot and the
// settings, then `last`.
QVector<PageFreshStep> PagePush(const QVector<PageFresh> &flags, const QVector<PageFresh> &perInput,
                                const QVector<PageFresh> &last)
{
    QVector<PageFreshStep> steps = {
        {PushOver::Layers, {PageFresh::LayerInfo, PageFresh::LayerPicture, PageFresh::LayerMosaic}},
        {PushOver::Once, flags + QVector<PageFresh>{PageFresh::Output}},
        {PushOver::Inputs, perInput},
        {PushOver::Once, QVector<PageFresh>{PageFresh::Caption, PageFresh::Brightness,
                                            PageFresh::Versions, PageFresh::SyncLock}
                             + last}};
    return steps;
}

LedProfile MakeG281()
{
    LedProfile p;
    p.name = QStringLiteral("LED_281");
    p.machineType = kLedMachineType;
    p.machineIds = {22, 23, 26, 27, 33, 39, 40, 41, 44};
    p.layers = 4;
    p.inputs = 8;
    p.presets = 20;
    p.captions = 3;
    p.versions = 6;
    p.versionAt = kVersionsSkipBytes8And9;
    p.kindStart = {13, 13, 13, 13, 13, 13, 13, 13, 0};
    p.noInputKind = 13;
    p.kinds = {Dvi("DVI-1"), Dvi("DVI-2"), Dvi("DVI-3"), Dvi("DVI-4"),
               Hdmi("HDMI-1", true), Hdmi("HDMI-2", true), Hdmi("HDMI-3", true),
               Dp("DP-1", true), Dp("DP-2", true), Dp("DP-3", true),
               Locked(Sdi("SDI-1")), Plain("OPT-1"), Plain("OPT-2"), Plain("")};
    p.posOffset = p.crop = p.genlock = p.has3D = true;
    p.layerReportTestPattern = true;
    p.outputWordsForm = OutputWordsForm::Nine;
    p.echoOutputWords = p.echoPing = p.presetFlagsAfterPreset = true;
    p.file = {4, 20, kOutputWords, 8, 3, {0, 1, 2, 3, 4, 5}, true, 902};
    // Then genlock and the output words: 34 commands, 35 with nine inputs.
    p.push = StatePush({{PushCmd::GenLock}, {PushCmd::OutputWords}});
    // The inputs' EDID only; the pages then hear the genlock words, and the device is asked
    // for its preset flags.
    p.refreshAll = PagePush({PageFresh::PresetFlags}, {PageFresh::InputEdid},
                            {PageFresh::GenLock, PageFresh::AskPresetFlags});
    return p;
}

// Kinds are numbered differently: HDMI-4 and DP-4 exist but take no EDID limits.
LedProfile MakeGX81()
{
    LedProfile p = MakeG281();
    p.name = QStringLiteral("LED_GX81");
    p.machineIds = {34};
    p.inputs = 9;
    p.kindStart = QVector<int>(9, 15);
    p.noInputKind = 15;
    p.kinds = {Dvi("DVI-1"), Dvi("DVI-2"), Dvi("DVI-3"), Dvi("DVI-4"),
               Hdmi("HDMI-1", true), Hdmi("HDMI-2", true), Hdmi("HDMI-3", true),
               Hdmi("HDMI-4", false),
               Dp("DP-1", true), Dp("DP-2", true), Dp("DP-3", true), Dp("DP-4", false),
               Locked(Sdi("SDI-1")), Plain("OPT-1"), Plain("OPT-2"), Plain("")};
    p.file.inputs = 9;
    p.file.size = 939;
    return p;
}

// Four layers and six inputs; inputs are numbered by slot, so slot 4 shows neither name nor
// icon. Layer positions travel as they are and the mosaic words size first.
LedProfile MakeLed152s()
{
    LedProfile p;
    p.name = QStringLiteral("LED_152s");
    p.machineType = kLedMachineType;
    p.machineIds = {5, 6, 7, 8, 9, 10, 11, 12, 15};
    p.layers = 4;
    p.inputs = 6;
    p.presets = 10;
    p.captions = 3;
    p.versions = 4;
    p.versionAt = {0, 2, 4, 6};
    p.kindStart = QVector<int>(6, 6);
    p.noInputKind = 6;
    p.kinds = {Row("DVI-1", Icon::Dvi, 3840, 3840, 297), Row("DVI-2", Icon::Dvi, 3840, 3840, 297),
               Row("HDMI-1", Icon::Hdmi, 3840, 3840, 594), Row("DP", Icon::Dp, 4094, 3840, 297),
               WithoutEdid(Plain("")), WithoutEdid(Sdi("SDI")), WithoutEdid(Plain("")),
               Row("HDMI-2", Icon::Hdmi, 3840, 3840, 297)};
    p.mosaicOrder = kMosaicSizeFirst;
    p.outputWordsForm = OutputWordsForm::FirstThree;
    p.inputQueryBySlot = false;
    p.kindFromReply = KindSource::Slot;
    p.windowFit = WindowFit::ToOutput;
    p.zoomZeroMeansFull = true;
    p.groupRule = true;
    p.captionMaxPixels = 524288;
    p.edidRateOrder = RateLimitOrder::DivideFirst;
    p.logLayerWindowReport = true;
    p.newProjectLive = true;
    p.file = {4, 10, kOutputWords, 6, 3, {0, 1, 2, 3}, false, 794};
    p.messageType = LedCode::FreshNotice152s;
    p.messageSub = LedCode::FreshMessage152s;
    p.progressSub = LedCode::FreshProgress152s;
    // No genlock; the output size last: 31 commands.
    p.push = StatePush({{PushCmd::OutputWords}});
    // Each input's signal and EDID; no genlock and no preset inquiry.
    p.refreshAll = PagePush({PageFresh::PresetFlags, PageFresh::PresetInfo},
                            {PageFresh::InputSource, PageFresh::InputEdid}, {});
    return p;
}

// The LED_152s family with nine inputs, twenty presets and genlock; kinds numbered as the
// LED_281 devices' up to SDI-2, and a kind above 12 counts as no input.
LedProfile MakeG481()
{
    LedProfile p = MakeLed152s();
    p.name = QStringLiteral("LED_G481");
    p.machineIds = {13, 16, 17, 18};
    p.inputs = 9;
    p.presets = 20;
    p.kindStart = QVector<int>(9, 12);
    p.noInputKind = 12;
    p.kinds = {Dvi("DVI-1"), Dvi("DVI-2"), Dvi("DVI-3"), Dvi("DVI-4"),
               Hdmi("HDMI-1", true), Hdmi("HDMI-2", true), Hdmi("HDMI-3", true),
               Dp("DP-1", true), Dp("DP-2", true), Dp("DP-3", true),
               Locked(Sdi("SDI-1")), Locked(Sdi("SDI-2")), Plain("")};
    p.unknownKindIsNoInput = true;
    p.genlock = true;
    p.testPattern = false;
    p.outputWordsForm = OutputWordsForm::None;
    p.echoPing = true;
    p.presetLoadReport = false;
    p.inputQueryBySlot = true;
    p.kindFromReply = KindSource::ReplyByte;
    p.windowFit = WindowFit::AsGiven;
    p.zoomZeroMeansFull = false;
    p.groupRule = false;
    p.captionMaxPixels = 1048576;
    p.edidRateOrder = RateLimitOrder::ClockTimes100First;
    p.logLayerWindowReport = false;
    p.file = {4, 20, kOutputWords, 9, 3, {0, 1, 2, 3}, true, 931};
    // Genlock last, no output words: 34 commands.
    p.push = StatePush({{PushCmd::GenLock}});
    p.refreshAll = PagePush({PageFresh::PresetFlags, PageFresh::PresetInfo},
                            {PageFresh::InputSource, PageFresh::InputEdid}, {PageFresh::GenLock});
    return p;
}

// The LED_152s family with six layers and five inputs, numbered by slot; EDID rows of their
// own, and no EDID limits for SDI, OPT and no input; an SDI input's EDID is shown but not
// edited. Only layer 0 takes an input wider than 2048, and a layer put on the input it shows
// still goes to the device.
LedProfile MakeLed285()
{
    LedProfile p = MakeLed152s();
    p.name = QStringLiteral("LED_285");
    p.machineIds = {29, 36, 37};
    p.layers = 6;
    p.inputs = 5;
    p.versions = 6;
    p.versionAt = kVersionsSkipBytes8And9;
    p.kindStart = QVector<int>(6, 6);
    p.noInputKind = 6;
    p.kinds = {Row("DVI-1", Icon::Dvi, 3840, 3840, 297), Row("DVI-2", Icon::Dvi, 3840, 3840, 297),
               Row("HDMI-1", Icon::Hdmi, 4094, 3840, 594), Row("DP", Icon::Dp, 3840, 3840, 297),
               Locked(WithoutEdid(Sdi("SDI"))), WithoutEdid(Plain("OPT")),
               WithoutEdid(Plain(""))};
    p.layerReportTestPattern = true;
    p.logInputReport = true;
    p.sameInputIgnored = false;
    p.wideInputLimit = 2048;
    p.file = {6, 10, kOutputWords, 5, 3, {0, 1, 2, 3, 4, 5}, false, 959};
    // 38 commands: six layers, the first two with their mosaic, three caption slots, five
    // inputs and the output size.
    p.push = StatePush({{PushCmd::OutputWords}});
    // Each input's EDID alone, the first four version words, then the device is asked for its
    // preset flags.
    p.refreshAll = PagePush({PageFresh::PresetFlags, PageFresh::PresetInfo},
                            {PageFresh::InputEdid}, {PageFresh::AskPresetFlags});
    p.refreshAllVersions = 4;
    return p;
}

LedProfile MakeLed285Capped()
{
    LedProfile p = MakeLed285();
    p.name = QStringLiteral("LED_285 (2048)");
    p.machineIds = {19, 20, 21};
    p.layerWidthCap = 2048;
    return p;
}

// The LED_285 code on four layers and six inputs, without the width cap. HDMI-1 shows the SDI
// icons and OPT the SDI icon with no selected one; the EDID of SDI and OPT is locked. Seven
// version words at bytes 0 to 13, the second ARM word (word 4) refreshed last and not stored
// in files.
LedProfile MakeLed335plusB()
{
    LedProfile p = MakeLed285();
    p.name = QStringLiteral("LED_335plus_B");
    p.machineIds = {25, 32, 38};
    p.layers = 4;
    p.inputs = 6;
    p.versions = 7;
    p.versionAt = {0, 2, 4, 6, 8, 10, 12};
    p.versionShown = {0, 1, 2, 3, 5, 6, 4};
    KindRow opt = Sdi("OPT");
    opt.selectedIcon.clear();
    p.kinds = {Row("DVI-1", Icon::Dvi, 3840, 3840, 297), Row("DVI-2", Icon::Dvi, 3840, 3840, 297),
               Row("HDMI-1", Icon::Sdi, 4094, 3840, 594), Row("DP", Icon::Dp, 3840, 3840, 297),
               Locked(WithoutEdid(Sdi("SDI"))), Locked(WithoutEdid(opt)),
               WithoutEdid(Plain(""))};
    p.file = {4, 10, kOutputWords, 6, 3, {0, 1, 2, 3, 5, 6}, false, 802};
    // 31 commands: four layers, the first two with their mosaic, three caption slots, six
    // inputs and the output size.
    p.push = StatePush({{PushCmd::OutputWords}});
    p.refreshAllVersions = 7;
    return p;
}

// One layer and five inputs, numbered by slot, whose layer window and picture go with the
// input the layer shows. Ports without EDID limits keep their active size on an EDID reset; a
// network input's EDID is not the operator's to edit.
LedProfile MakeLed256()
{
    LedProfile p;
    p.name = QStringLiteral("LED_256");
    p.machineType = kLedMachineType;
    p.machineIds = {30, 31};
    p.layers = 1;
    p.inputs = 5;
    p.presets = 10;
    p.captions = 3;
    p.versions = 4;
    // Six entries, each "no input" (6) until the input is reset or reported.
    p.kindStart = QVector<int>(6, 6);
    p.noInputKind = 6;
    p.kinds = {Row("DVI-1", Icon::Dvi, 3840, 3840, 297), Row("HDMI-1", Icon::Hdmi, 3840, 3840, 594),
               WithoutEdid(Plain("VGA")), WithoutEdid(Plain("CVBS")), WithoutEdid(Plain("USB")),
               EdidLocked(WithoutEdid(Plain("NET")))};
    p.testPattern = false;
    p.kindFromReply = KindSource::Slot;
    p.inputQueryBySlot = false;
    p.captionMaxPixels = 524288;
    p.edidRateOrder = RateLimitOrder::DivideFirst;
    // A new project takes the layer and the captions off in the device's own state.
    p.newProjectLive = true;
    // The processor stores its own preset, whatever became of the PC's file.
    p.presetSavedOnFileError = true;
    // No layer query, genlock, output command, test pattern, 3D or crop; no preset-load,
    // ping, genlock, 3D, crop or mosaic report.
    p.requestTypes = {LedCode::ReqLayerPicture, LedCode::ReqInput, LedCode::ReqProject,
                      LedCode::ReqCaption, LedCode::ReqBrightness, LedCode::ReqFactoryReset,
                      LedCode::ReqLayer, LedCode::ReqEdid, LedCode::ReqPreset,
                      LedCode::ReqInquire, LedCode::ReqEdidLimit, LedCode::ReqMosaic,
                      LedCode::ReqSyncLock};
    p.replyCodes = {LedCode::RepCaptionAck, LedCode::RepCaptionSlot, LedCode::RepBrightness,
                    LedCode::RepVersions, LedCode::RepPresetFlags, LedCode::RepInputSignal,
                    LedCode::RepInputEdid, LedCode::RepOutputWords, LedCode::RepSyncLock,
                    LedCode::RepLayerAll};
    p.file = {1, 10, kOutputWords, 5, 3, {0, 1, 2, 3}, false, 660, true};
    p.messageType = LedCode::FreshNotice152s;
    p.messageSub = LedCode::FreshMessage152s;
    p.progressSub = LedCode::FreshProgress152s;
    // A loaded state goes to the device input by input (fifteen commands): no layer, captions,
    // brightness or sync lock, and no preset inquiry after it.
    p.push = {{PushOver::Inputs,
               {{PushCmd::Edid}, {PushCmd::InputPicture}, {PushCmd::InputWindow}}}};
    // The pages hear the presets, the output, each input with its window and picture, and the
    // settings; not the layer or the captions, and the device is not asked for its presets.
    p.refreshAll = {{PushOver::Once, {PageFresh::PresetFlags, PageFresh::PresetInfo,
                                      PageFresh::Output}},
                    {PushOver::Inputs, {PageFresh::InputSource, PageFresh::InputEdid,
                                        PageFresh::InputWindow, PageFresh::InputPicture}},
                    {PushOver::Once, {PageFresh::Brightness, PageFresh::Versions,
                                      PageFresh::SyncLock}}};
    return p;
}

} // namespace

const LedProfile &G281Profile()
{
    static const LedProfile p = MakeG281();
    return p;
}

const LedProfile &GX81Profile()
{
    static const LedProfile p = MakeGX81();
    return p;
}

const LedProfile &Led152sProfile()
{
    static const LedProfile p = MakeLed152s();
    return p;
}

const LedProfile &G481Profile()
{
    static const LedProfile p = MakeG481();
    return p;
}

const LedProfile &Led285Profile()
{
    static const LedProfile p = MakeLed285();
    return p;
}

const LedProfile &Led285CappedProfile()
{
    static const LedProfile p = MakeLed285Capped();
    return p;
}

const LedProfile &Led335plusBProfile()
{
    static const LedProfile p = MakeLed335plusB();
    return p;
}

const LedProfile &Led256Profile()
{
    static const LedProfile p = MakeLed256();
    return p;
}

QString DisplayName(unsigned int machineType, unsigned int machineId)
{
    if (machineType != kLedMachineType)
        return QString();
    switch (machineId) {
    case 5: return QStringLiteral("LED-G151");
    case 6: return QStringLiteral("LED-G152");
    case 7: return QStringLiteral("LED-G185");
    case 10: return QStringLiteral("LED-G451");
    case 11: return QStringLiteral("LED-G452");
    case 12: return QStringLiteral("LED-G485");
    case 13: return QStringLiteral("LED-G481");
    case 15: return QStringLiteral("LED-335DPlus");
    case 16: return QStringLiteral("LED-305HPlus");
    case 17: return QStringLiteral("LED-GX81");
    case 18: return QStringLiteral("LED-G486");
    case 19: return QStringLiteral("LED-G251");
    case 20: return QStringLiteral("LED-G252");
    case 21: return QStringLiteral("LED-G285");
    case 23: return QStringLiteral("LED-G281");
    case 25: return QStringLiteral("LED-G335PS_B");
    case 26: return QStringLiteral("LED-305HPlus-B");
    case 27: return QStringLiteral("LED-GX81_B");
    case 29: return QStringLiteral("LED-GX85");
    case 32: return QStringLiteral("LED-PN75");
    case 33: return QStringLiteral("LED-PN25");
    case 34: return QStringLiteral("LED-GX81_C");
    case 36: return QStringLiteral("LED-G056");
    case 37: return QStringLiteral("LED-G059");
    case 38: return QStringLiteral("LED-G057");
    case 39: return QStringLiteral("LED-G051");
    case 40: return QStringLiteral("LED-G052");
    case 41: return QStringLiteral("LED-305HPlus-C");
    case 44: return QStringLiteral("LED-PN25");
    case 30: return QStringLiteral("LED-G256");
    case 31: return QStringLiteral("LED-G257");
    default: return QString();  // 8, 9, 14 and 22 included
    }
}

} // namespace Led

bool LedProfile::FitsState() const
{
    auto within = [](int n, int max) { return n >= 0 && n <= max; };
    // Every index names one of the model's version words, and every word of the reply lies
    // in the 32 parameter bytes.
    auto words = [this](const QVector<int> &indexes) {
        for (int k : indexes) {
            if (k < 0 || k >= versions)
                return false;
        }
        return indexes.size() <= Led::kMaxVersions;
    };
    bool replyFits = versionAt.isEmpty() || versionAt.size() == versions;
    for (int k = 0; k < versions && replyFits; ++k)
        replyFits = VersionByte(k) >= 0 && VersionByte(k) + 1 < Wire::kParamLen;
    return within(layers, Led::kMaxLayers) && within(inputs, Led::kMaxInputs)
        && within(presets, Led::kMaxPresets) && within(captions, Led::kMaxCaptions)
        && within(versions, Led::kMaxVersions) && kindStart.size() <= Led::kMaxKindEntries
        && replyFits && words(versionShown)
        && within(file.layers, Led::kMaxLayers) && within(file.presets, Led::kMaxPresets)
        && within(file.outputWords, Led::kOutputWords) && within(file.inputs, Led::kMaxInputs)
        && within(file.captions, Led::kMaxCaptions) && words(file.versions)
        && file.size > 0;
}

int LedProfile::VersionByte(int k) const
{
    return versionAt.isEmpty() ? 2 * k : versionAt.value(k, -1);
}

void LedProfile::VersionRecord(const WORD *words, WORD (&record)[Led::kMaxVersions],
                               int entries) const
{
    std::fill(std::begin(record), std::end(record), WORD(0));
    const int n = qBound(0, qMin(entries, versionShown.isEmpty() ? versions
                                                                 : int(versionShown.size())),
                         Led::kMaxVersions);
    for (int j = 0; j < n; ++j) {
        const int k = versionShown.isEmpty() ? j : versionShown[j];
        if (k >= 0 && k < Led::kMaxVersions)
            record[j] = words[k];
    }
}

bool LedProfile::Serves(unsigned int type, unsigned int id) const
{
    return type == machineType && machineIds.contains(id);
}

bool LedProfile::HandlesRequest(unsigned int type) const
{
    if (!requestTypes.isEmpty() && !requestTypes.contains(type))
        return false;
    switch (type) {
    case LedCode::ReqGenLock: return genlock;
    case LedCode::Req3D: return has3D;
    case LedCode::ReqCrop: return crop;
    case LedCode::ReqTestPattern: return testPattern;
    case LedCode::ReqOutputWords: return outputWordsForm != Led::OutputWordsForm::None;
    default: return true;
    }
}

bool LedProfile::HandlesReply(unsigned int command) const
{
    if (!replyCodes.isEmpty() && !replyCodes.contains(command))
        return false;
    switch (command) {
    case LedCode::RepGenLock: return genlock;
    case LedCode::Rep3D: return has3D;
    case LedCode::RepInputCrop: return crop;
    case LedCode::RepPing: return echoPing;
    case LedCode::RepPresetLoad: return presetLoadReport;
    default: return true;
    }
}
