// The LED_285 build: machine type 10, ids 19, 20, 21, 22, 29, 36 and 37 (no record for 22),
// its set built for id 21, its translation "LED_285".

#include "led285info.h"

#include "led_285_mdata.h"

namespace Led285 {

namespace {

LedPluginInfo Make()
{
    LedPluginInfo info;
    FillSharedRules(info, Led::Led285Profile(), 6);
    info.name = QStringLiteral("LED_285");
    info.factoryIds = {19, 20, 21, 22, 29, 36, 37};
    info.modelFactoryIds = info.factoryIds;
    info.defaultId = 21;
    // Id 22 passes the factories but no profile serves it: it gets no record.
    info.records = {{&Led::Led285CappedProfile(), MakeLedRecord<LED_285_MData>},
                    {&Led::Led285Profile(), MakeLedRecord<LED_285_MData>}};

    info.title.productTitle = QStringLiteral("LED_285");

    info.modelTags += {{19, QStringLiteral("LEDPanel_G251")},
                       {20, QStringLiteral("LEDPanel_G252")},
                       {21, QStringLiteral("LEDPanel_G285")},
                       {22, QStringLiteral("LED-G286")},
                       {23, QStringLiteral("LED-G281")},
                       {29, QStringLiteral("LED-GX85")},
                       {32, QStringLiteral("LED-PN75")},
                       {36, QStringLiteral("LED-G056")},
                       {37, QStringLiteral("LED-G059")}};
    info.translationBase = QStringLiteral("LED_285");

    // Six version words: the family's ARM and FPGA lines for every device; only ids 32 and 33
    // have a second FPGA, and this build serves neither, so that line never shows, not even
    // before the first version report.
    info.misc.versionWords = 6;
    return info;
}

} // namespace

const LedPluginInfo &Info()
{
    static const LedPluginInfo info = Make();
    return info;
}

} // namespace Led285
