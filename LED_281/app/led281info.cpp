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
    info.factoryIds = {22, 23, 26, 27, 33, 34, 39, 40, 41, 44};
    // The model factory has never listed 39, 40 and 44; it is only asked for 23.
    info.modelFactoryIds = {22, 23, 26, 27, 33, 34, 41};
    info.defaultId = 23;
    info.records = {{&Led::GX81Profile(), MakeLedRecord<LED_GX81_MData>},
                    {&Led::G281Profile(), MakeLedRecord<LED_G281_MData>}};

    // The 3D report reaches the MSIC. page and the title bar's badge.
    info.routes << LedRoute{Fresh3D, any, {T::Misc, T::TitleBar}}
                << Led::MessageRoute(Led::G281Profile());

    info.title.productTitle = QStringLiteral("LED_281");
    info.title.subtitleHiddenIds = {26, 41};
    // As on the LED_152S pages, SUBTITLE is unusable while id 16 is selected, though this
    // plug-in makes no record for that id.
    info.title.subtitleDisabledIds = {16};
    info.title.badge3D = true;

    // The settings panel has a crop section under the EDID section; inputs 6 to 8 have no EDID
    // to show.
    info.inputPage.cropSection = true;
    info.inputPage.edidHiddenAbove = 5;
    // "No kind" of the eight-input devices; the nine-input one's (15) is as editable.
    info.inputPage.unansweredKind = 13;

    info.modelTags += {{22, QStringLiteral("LEDPanel_G286")},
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

    // The four layers on a panel 320 wide; the first output report lets layers reach past the
    // output; the zoom section shows the input's full size; the test pattern is offered and
    // goes down to the device; the mosaic section is offered for no device of this plug-in.
    info.layerPage.panelWidth = 320;
    info.layerPage.outputSetsOverArea = true;
    info.layerPage.testPatternSection = true;
    info.layerPage.zoomRangeRows = true;
    info.layerTestPatternWired = true;
    // As on the LED_152S pages, the G481 devices' layers move unconfined (no record of this
    // plug-in has their ids).
    info.layerPage.emptyAreaIds = Led::G481Profile().machineIds;

    // MSIC.: folding genlock and system sections, 3D for id 23; six version words, a second
    // FPGA line for ids 32, 33 and 44.
    info.misc.genlockShown = true;
    info.misc.set3DIds = {23};
    info.misc.sectionsFold = true;
    info.misc.versionWords = 6;
    info.misc.secondFpgaLine = {{{32, 33, 44}, QStringLiteral("F_%1_%2"), {4, 5}}};

    // All twenty presets for every model.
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
