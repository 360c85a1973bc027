#include "led152sinfo.h"

#include "led_152s_mdata.h"
#include "led_g481_mdata.h"

namespace Led152s {

namespace {

LedPluginInfo Make()
{
    LedPluginInfo info;
    info.name = QStringLiteral("LED_152S");
    // 8 and 9 get a record (the LED_152s profile serves them) though no factory takes them,
    // so the host never shows this page for them; 14 passes the factories though neither
    // family serves it.
    info.factoryIds = {5, 6, 7, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    info.modelFactoryIds = info.factoryIds;
    info.defaultId = 6;
    info.records = {{&Led::Led152sProfile(), MakeLedRecord<LED_152s_MData>},
                    {&Led::G481Profile(), MakeLedRecord<LED_G481_MData>}};

    // Type 17 carries both families' messages and progress, for the project page alone.
    info.routes << Led::MessageRoute(Led::Led152sProfile());

    info.title.productTitle = QStringLiteral("LED_152S");
    // SUBTITLE is shown but not usable while a device of id 16 is selected.
    info.title.subtitleDisabledIds = {16};

    // The G481 devices' layers move unconfined. The mosaic section is offered for id 15, which
    // is also the id the pages hold until the first selection.
    info.layerPage.emptyAreaIds = Led::G481Profile().machineIds;
    info.layerPage.mosaicIds = {15};

    info.modelTags += {{1, QStringLiteral("LEDPanel_G156")},
                       {2, QStringLiteral("LEDPanel_G157")},
                       {3, QStringLiteral("LEDPanel_G156s")},
                       {4, QStringLiteral("LEDPanel_G157s")},
                       {5, QStringLiteral("LEDPanel_G151s")},
                       {6, QStringLiteral("LEDPanel_G152s")},
                       {7, QStringLiteral("LEDPanel_G185s")},
                       {8, QStringLiteral("LEDPanel_G181s")},
                       {9, QStringLiteral("LEDPanel_G196s")},
                       {10, QStringLiteral("LEDPanel_G451")},
                       {11, QStringLiteral("LEDPanel_G452")},
                       {12, QStringLiteral("LEDPanel_G485")},
                       {13, QStringLiteral("LEDPanel_G481")},
                       {14, QStringLiteral("LEDPanel_G496")},
                       {15, QStringLiteral("LEDPanel_G335DPlus")},
                       {16, QStringLiteral("LEDPanel_G305Plus")},
                       {17, QStringLiteral("LEDPanel_GX81")},
                       {18, QStringLiteral("LEDPanel_G486")}};
    info.translationBase = QStringLiteral("LED_152s");

    // MSIC.: the genlock section (of the G481 devices) beside the system section, neither
    // folding; the ARM line written by the device family (G481 devices: "U M").
    info.misc.genlockShown = true;

    // The project current before stays current whatever device is selected next; ten preset
    // cards, twenty for the G481 devices.
    info.projectChoice = LedProjectChoice::KeepCurrent;
    info.presetCardsById = {{13, 20}, {16, 20}, {17, 20}, {18, 20}};
    return info;
}

} // namespace

const LedPluginInfo &Info()
{
    static const LedPluginInfo info = Make();
    return info;
}

} // namespace Led152s
