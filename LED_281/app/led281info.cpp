#include "led281info.h"

#include "led_GX81_mdata.h"
#include "led_g281_mdata.h"

namespace Led281 {

namespace {

LedPluginInfo Make()
{
    using namespace LedCode;
    using T = LedTarget;
    constexpr unsigned int any = LedRoute::kAnySub;
    LedPluginInfo info;
    info.name = QStringLiteral("LED_281");
    info.machineType = Led::kLedMachineType;
    info.factoryIds = {22, 23, 26, 27, 33, 34, 39, 40, 41, 44};
    // The model factory has never listed 39, 40 and 44; it is only asked for 23.
    info.modelFactoryIds = {22, 23, 26, 27, 33, 34, 41};
    info.defaultId = 23;
    info.records = {{&Led::GX81Profile(), MakeLedRecord<LED_GX81_MData>},
                    {&Led::G281Profile(), MakeLedRecord<LED_G281_MData>}};

    info.routes = Led::PageRoutes();
    info.routes << LedRoute{Fresh3D, any, {T::Misc, T::TitleBar}}
                << Led::MessageRoute(Led::G281Profile());
    info.selectionTargets = {T::Layer, T::InputList, T::Preset, T::Misc, T::Project};

    info.title.productTitle = QStringLiteral("LED_281");
    info.title.productIcon = QStringLiteral(":/res/Image/Logo_icon@2x.png");
    info.title.subtitleHiddenIds = {26, 41};
    info.title.subtitleDisabledIds = {16};
    info.title.set3DType = Fresh3D;

    // Nine input tiles in rows of three; the settings panel 220 wide with EDID and crop
    // sections; inputs 6 to 8 have no EDID to show.
    info.inputPage.tiles = 9;
    info.inputPage.gridColumns = 3;
    info.inputPage.panelWidth = 220;
    info.inputPage.cropSection = true;
    info.inputPage.edidHiddenAbove = 5;
    // "No kind" of the eight-input devices; the nine-input one's (15) is as editable.
    info.inputPage.unansweredKind = 13;

    info.modelTags = {{0, QStringLiteral("LEDPanel_UNKNOWN")},
                      {22, QStringLiteral("LEDPanel_G286")},
                      {23, QStringLiteral("LEDPanel_G281")},
                      {26, QStringLiteral("LEDPanel_G305PS_B")},
                      {27, QStringLiteral("LEDPanel_GX81_B")},
                      {33, QStringLiteral("LEDPanel_PN25")},
                      {34, QStringLiteral("LEDPanel_GX81_C")},
                      {39, QStringLiteral("LEDPanel_G051")},
                      {40, QStringLiteral("LEDPanel_G052")},
                      {41, QStringLiteral("LEDPanel_G305PS_C")},
                      {44, QStringLiteral("LEDPanel_PN25")}};
    info.translationBase = QStringLiteral("LED_281");

    // Four layers on a panel 320 wide; the first output report lets layers reach past the
    // output; the mosaic section is offered for no device of this plug-in.
    info.layerPage.layers = 4;
    info.layerPage.initialCell = QRect(0, 0, 3840, 2160);
    info.layerPage.panelWidth = 320;
    info.layerPage.outputSetsOverArea = true;
    info.layerPage.emptyAreaIds = {13, 16, 17, 18};
    info.layerPage.zoomSection = true;
    info.layerPage.testPatternSection = true;
    info.layerPage.zoomRangeRows = true;
    info.layerPage.mosaicRefreshLayers = {0, 1};

    info.picture.layers = 4;
    info.picture.barWidth = 132;
    info.caption.slotCount = 3;
    info.caption.maxHeight = 128;
    info.caption.speeds = 16;
    info.misc.genlockShown = true;
    info.misc.set3DIds = {23};
    info.misc.sectionsFold = true;
    info.misc.versionWords = 6;
    info.misc.armLine = LedMiscRules::FamilyArmLine();
    info.misc.fpgaLine = LedMiscRules::FamilyFpgaLine();
    info.misc.secondFpgaLine = {{{32, 33, 44}, QStringLiteral("F_%1_%2"), {4, 5}}};

    // Every selection makes the model's newest project current; all twenty presets for every
    // model.
    info.projectChoice = LedProjectChoice::NewestOnSelection;
    info.presetCards = Led::kMaxPresets;
    return info;
}

} // namespace

const LedPluginInfo &Info()
{
    static const LedPluginInfo info = Make();
    return info;
}

} // namespace Led281
