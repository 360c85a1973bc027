// The LED_335plus_B build of the LED_285 sources: machine type 10; the factories take ids 19,
// 20, 21, 22, 25, 29, 32 and 38, records are made for 25, 32 and 38 only (the host routes the
// others to LED_285 and LED_281); its set built for id 25; the LED_285 translation.

#include "led285info.h"

#include <QRect>

#include "led_285_mdata.h"

namespace Led285 {

namespace {

LedPluginInfo Make()
{
    using T = LedTarget;
    LedPluginInfo info;
    info.name = QStringLiteral("LED_335plus_B");
    info.machineType = Led::kLedMachineType;
    info.factoryIds = {19, 20, 21, 22, 25, 29, 32, 38};
    info.modelFactoryIds = info.factoryIds;
    info.defaultId = 25;
    info.records = {{&Led::Led335plusBProfile(), MakeLedRecord<LED_285_MData>}};

    info.routes = Led::PageRoutes();
    info.routes << Led::MessageRoute(Led::Led335plusBProfile());
    info.selectionTargets = {T::Layer, T::InputList, T::Preset, T::Misc, T::Project};
    info.layerTestPatternWired = false;

    // SUBTITLE is hidden while a device of id 25 or 32 is selected and shown again for any
    // other; there is no 3D.
    info.title.productTitle = QStringLiteral("LED_335plus_B");
    info.title.productIcon = QStringLiteral(":/res/Image/Logo_icon@2x.png");
    info.title.subtitleHiddenIds = {25, 32};
    info.title.badge3D = false;

    info.modelTags = {{0, QStringLiteral("LEDPanel_UNKNOWN")},
                      {19, QStringLiteral("LEDPanel_G251")},
                      {20, QStringLiteral("LEDPanel_G252")},
                      {21, QStringLiteral("LEDPanel_G285")},
                      {22, QStringLiteral("LED-G286")},
                      {23, QStringLiteral("LED-G281")},
                      {25, QStringLiteral("LED-G335PS_B")},
                      {29, QStringLiteral("LED-GX85")},
                      {32, QStringLiteral("LED-PN75")},
                      {38, QStringLiteral("LEDPanel_G057")}};
    // One set of texts, built once by the LED_285 build.
    info.translationBase = QStringLiteral("LED_285");

    // The LED_285 pages on four layers and six inputs: a panel 220 wide, layers placed
    // across the output shown as its centred half, no test pattern; nine input tiles in rows
    // of three with the EDID section only (locked for SDI and OPT by their kind rows).
    info.layerPage.layers = 4;
    info.layerPage.initialCell = QRect(0, 0, 3840, 2160);
    info.layerPage.panelWidth = 220;
    info.layerPage.outputSetsOverArea = false;
    info.layerPage.emptyAreaIds = {13, 16, 17, 18};
    info.layerPage.zoomSection = true;
    info.layerPage.testPatternSection = false;
    info.layerPage.mosaicIds = {15};
    info.layerPage.mosaicLayers = {0, 1};
    info.inputPage.tiles = 9;
    info.inputPage.gridColumns = 3;
    info.inputPage.panelWidth = 220;
    info.inputPage.cropSection = false;
    info.inputPage.edidHiddenAbove = -1;
    info.inputPage.unansweredKind = 6;

    info.picture.layers = 4;
    info.picture.barWidth = 132;

    // MSIC.: the system section alone, its header's toggle folding nothing; the genlock section
    // is built but never shown. The version record carries seven words (ARM 0-1, FPGA 2-3,
    // second FPGA 4-5, the second ARM word of id 25 last): id 25 writes its ARM line from
    // words 1 and 6, only id 32 shows the second FPGA line.
    info.misc.genlockShown = false;
    info.misc.set3DIds = {};
    info.misc.sectionsFold = false;
    info.misc.versionWords = 7;
    info.misc.armLine = {{{25}, QStringLiteral("A_%1 C_%2"), {1, 6}},
                         {{}, QStringLiteral("B%1 A%2"), {0, 1}}};
    info.misc.fpgaLine = {{{}, QStringLiteral("F_%1_%2"), {2, 3}}};
    info.misc.secondFpgaLine = {{{32}, QStringLiteral("F_%1_%2"), {4, 5}}};

    // Ten presets for every device; every selection makes the model's newest project current.
    info.projectChoice = LedProjectChoice::NewestOnSelection;
    info.presetCards = 10;
    return info;
}

} // namespace

const LedPluginInfo &Info()
{
    static const LedPluginInfo info = Make();
    return info;
}

} // namespace Led285
