#include "led285info.h"

#include <QRect>

namespace Led285 {

void FillSharedRules(LedPluginInfo &info, const LedProfile &messages, int layers,
                     int pictureBarWidth)
{
    using T = LedTarget;
    info.machineType = Led::kLedMachineType;

    // The messages and progress under Type 17 go to the project page; there is no 3D.
    info.routes = Led::PageRoutes();
    info.routes << Led::MessageRoute(messages);
    info.selectionTargets = {T::Layer, T::InputList, T::Preset, T::Misc, T::Project};
    // The layer page offers no test pattern here; the pattern of a layer report is shown only.
    info.layerTestPatternWired = false;

    info.title.productIcon = QStringLiteral(":/res/Image/Logo_icon@2x.png");
    info.title.badge3D = false;

    // The LED_152S layer and input pages carried over to the build's layers: a panel 220
    // wide, layers placed across the output shown as its centred half, no test pattern; nine
    // input tiles in rows of three with the EDID section only, for every input.
    info.layerPage = LedLayerPageRules::Compact(layers);
    // The device keeps a mosaic for each of its layers.
    info.layerPage.mosaicRefreshLayers.clear();
    for (int layer = 0; layer < layers; ++layer)
        info.layerPage.mosaicRefreshLayers << layer;
    info.inputPage.tiles = 9;
    info.inputPage.gridColumns = 3;
    info.inputPage.panelWidth = 220;
    info.inputPage.cropSection = false;
    info.inputPage.edidHiddenAbove = -1;
    info.inputPage.unansweredKind = 6;

    info.picture.layers = layers;
    info.picture.barWidth = pictureBarWidth;

    // SUBTITLE is the LED caption page as LED_281 has it: three captions up to 128 pixels
    // high, sixteen scroll speeds. Left empty, the page offered one caption one pixel high.
    info.caption.slotCount = 3;
    info.caption.maxHeight = 128;
    info.caption.speeds = 16;

    // MSIC.: the system section alone, its header's toggle folding nothing; the genlock section
    // is built but never shown. The FPGA line is the same for every device; the ARM and second
    // FPGA lines are the build's.
    info.misc.genlockShown = false;
    info.misc.set3DIds = {};
    info.misc.sectionsFold = false;
    info.misc.fpgaLine = LedMiscRules::FamilyFpgaLine();

    // Every selection makes the model's newest project current; ten presets for every model.
    info.projectChoice = LedProjectChoice::NewestOnSelection;
    info.presetCards = 10;
}

} // namespace Led285
