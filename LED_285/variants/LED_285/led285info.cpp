// The LED_285 build: machine type 10, ids 19, 20, 21, 22, 29, 36 and 37 (no record for 22),
// its set built for id 21, its translation "LED_285".

#include "led285info.h"

#include <QRect>

#include "led_285_mdata.h"

namespace Led285 {

namespace {

LedPluginInfo Make()
{
    using T = LedTarget;
    LedPluginInfo info;
    info.name = QStringLiteral("LED_285");
    info.machineType = Led::kLedMachineType;
    info.factoryIds = {19, 20, 21, 22, 29, 36, 37};
    info.modelFactoryIds = info.factoryIds;
    info.defaultId = 21;
    // Id 22 passes the factories but no profile serves it: it gets no record.
    info.records = {{&Led::Led285CappedProfile(), MakeLedRecord<LED_285_MData>},
                    {&Led::Led285Profile(), MakeLedRecord<LED_285_MData>}};

    // The messages and progress under Type 17 go to the project page; there is no 3D.
    info.routes = Led::PageRoutes();
    info.routes << Led::MessageRoute(Led::Led285Profile());
    info.selectionTargets = {T::Layer, T::InputList, T::Preset, T::Misc, T::Project};
    // The layer page offers no test pattern here; the pattern of a layer report is shown only.
    info.layerTestPatternWired = false;

    // SUBTITLE is shown and usable for every device; there is no 3D.
    info.title.productTitle = QStringLiteral("LED_285");
    info.title.productIcon = QStringLiteral(":/res/Image/Logo_icon@2x.png");
    info.title.badge3D = false;

    info.modelTags = {{0, QStringLiteral("LEDPanel_UNKNOWN")},
                      {19, QStringLiteral("LEDPanel_G251")},
                      {20, QStringLiteral("LEDPanel_G252")},
                      {21, QStringLiteral("LEDPanel_G285")},
                      {22, QStringLiteral("LED-G286")},
                      {23, QStringLiteral("LED-G281")},
                      {29, QStringLiteral("LED-GX85")},
                      {32, QStringLiteral("LED-PN75")},
                      {36, QStringLiteral("LED-G056")},
                      {37, QStringLiteral("LED-G059")}};
    info.translationBase = QStringLiteral("LED_285");

    // The LED_152S layer and input pages carried over to six layers: a panel 220 wide, layers
    // placed across the output shown as its centred half, no test pattern; nine input tiles in
    // rows of three with the EDID section only, for every input.
    info.layerPage.layers = 6;
    info.layerPage.initialCell = QRect(0, 0, 3840, 2160);
    info.layerPage.panelWidth = 220;
    info.layerPage.outputSetsOverArea = false;
    info.layerPage.emptyAreaIds = {13, 16, 17, 18};
    info.layerPage.zoomSection = true;
    info.layerPage.testPatternSection = false;
    info.layerPage.mosaicIds = {15};
    info.layerPage.mosaicLayers = {0, 1};
    // The zoom section without range rows; the device keeps a mosaic for each of its six
    // layers.
    info.layerPage.zoomRangeRows = false;
    info.layerPage.mosaicRefreshLayers = {0, 1, 2, 3, 4, 5};
    info.inputPage.tiles = 9;
    info.inputPage.gridColumns = 3;
    info.inputPage.panelWidth = 220;
    info.inputPage.cropSection = false;
    info.inputPage.edidHiddenAbove = -1;
    info.inputPage.unansweredKind = 6;

    info.picture.layers = 6;
    info.picture.barWidth = 198;

    // MSIC.: the system section alone, its header's toggle folding nothing; the genlock section
    // is built but never shown. Six version words: ARM and FPGA lines for every device; only
    // ids 32 and 33 have a second FPGA, and this build serves neither, so that line never
    // shows, not even before the first version report.
    info.misc.genlockShown = false;
    info.misc.set3DIds = {};
    info.misc.sectionsFold = false;
    info.misc.versionWords = 6;
    info.misc.armLine = {{{13, 16, 17, 18}, QStringLiteral("U%1 M%2"), {0, 1}},
                         {{}, QStringLiteral("B%1 A%2"), {0, 1}}};
    info.misc.fpgaLine = {{{}, QStringLiteral("F_%1_%2"), {2, 3}}};
    info.misc.secondFpgaLine = {};

    // Every selection makes the model's newest project current; ten presets for every model.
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
