#include "led256info.h"

#include "led_256_mdata.h"
#include "leyerimagestlg.h"

namespace Led256 {

namespace {

LedPluginInfo Make()
{
    using namespace LedCode;
    using T = LedTarget;
    constexpr unsigned int any = LedRoute::kAnySub;
    LedPluginInfo info;
    info.name = QStringLiteral("LED_256");
    info.factoryIds = {30, 31};
    info.modelFactoryIds = info.factoryIds;
    info.defaultId = 30;
    info.records = {{&Led::Led256Profile(), MakeLedRecord<LED_256_MData>}};
    info.refreshWhileNoneSelected = true;
    info.layerMenuReselectsInput = true;

    // The input list stands beside the single layer: it hears of the layer, its picture, the
    // input the device switched to (0, 21) and every input refresh before the layer page.
    info.routes = {{FreshLayer, FreshLayerInfo, {T::Layer, T::InputList}},
                   {FreshLayer, FreshLayerPicture, {T::Picture, T::InputList}},
                   {FreshLayer, FreshLayerMosaic, {T::Layer, T::InputList}},
                   {FreshLayer, FreshLayerSwitched, {T::InputList}},
                   {FreshPresetFlags, any, {T::Preset}},
                   {FreshOutput, any, {T::Layer}},
                   {FreshInput, any, {T::InputList, T::Layer}},
                   {FreshCaption, any, {T::Caption}},
                   {FreshBrightness, any, {T::Misc}},
                   {FreshVersions, any, {T::Misc}},
                   {FreshSyncLock, any, {T::Layer}},
                   {FreshGenLock, any, {T::Misc}},
                   {FreshProject, any, {T::Preset, T::Project}},
                   Led::MessageRoute(Led::Led256Profile())};

    info.title.productTitle = QStringLiteral("LED_256");
    info.title.hiddenMenus = {1, 4, 5};
    // SUBTITLE, never offered, would be unusable for id 16, as on the LED_152S pages.
    info.title.subtitleDisabledIds = {16};

    // The INPUT page: five tiles in rows of three beside a 310-wide panel whose EDID section
    // shows only for inputs 0 and 1 with a set EDID flag; the crop section's place holds the
    // input's window, and the input's picture section follows. The sections fold.
    info.inputPage.tiles = 5;
    info.inputPage.panelWidth = 310;
    info.inputPage.edidHiddenAbove = 1;
    info.inputPage.edidNeedsFlag = true;
    info.inputPage.windowSection = true;
    info.inputPage.sectionsFold = true;
    // A selection leaves the five tiles as they are: they show what the device told when it
    // was found, whether or not the inquiry that follows is answered.
    info.inputPage.selectionHidesTiles = false;
    info.inputPage.pictureSection = [](QWidget *parent) -> LedInputSection * {
        return new Leyerimagestlg(parent);
    };
    // The LAYER page's configuration section carries the input the layer shows with its moves.
    info.layerPage.cfgForm = LedCfgForm::InputWindow;
    // The single layer, which the processor keeps filling the output: one cell, a tool bar of
    // one button, the cell locked where each layer refresh puts it. Its first cell is one
    // pixel wider than 4K, as the processor's own console draws it. The settings panel is
    // built and wired but never shown, with no zoom and no test pattern; its splice section
    // would show only for id 15, which this plug-in does not serve. No device's layer moves
    // unconfined.
    info.SetLayers(1);
    info.layerPage.initialCell = QRect(0, 0, 3841, 2160);
    info.layerPage.mosaicIds = {15};
    info.layerPage.zoomSection = false;
    info.layerPage.settingsPanelShown = false;
    info.layerPage.dragLockOnRefresh = true;
    info.layerPage.testPatternInLayerRecord = false;

    info.modelTags += {{30, QStringLiteral("LEDPanel_G256")},
                       {31, QStringLiteral("LEDPanel_G257")}};
    info.translationBase = QStringLiteral("LED_256");

    // The pages the menus no longer offer are still built and refreshed: one layer's picture,
    // the LED core's three caption slots. The device side reads picture requests and
    // refreshes as an input's: the PICTURE page neither shows nor sends pictures.
    info.picture.layerRecords = false;
    info.picture.tab = LedPictureTab::FourLevels;
    return info;
}

} // namespace

const LedPluginInfo &Info()
{
    static const LedPluginInfo info = Make();
    return info;
}

} // namespace Led256
