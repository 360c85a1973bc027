// The LED_335plus_B build of the LED_285 sources: machine type 10; the factories take ids 19,
// 20, 21, 22, 25, 29, 32 and 38, records are made for 25, 32 and 38 only (the host routes the
// others to LED_285 and LED_281); its set built for id 25; the LED_285 translation.

#include "led285info.h"

#include "led_285_mdata.h"

namespace Led285 {

namespace {

LedPluginInfo Make()
{
    LedPluginInfo info;
    // Four layers. The SDI and OPT inputs keep their EDID locked by their kind rows.
    FillSharedRules(info, Led::Led335plusBProfile(), 4);
    info.name = QStringLiteral("LED_335plus_B");
    info.factoryIds = {19, 20, 21, 22, 25, 29, 32, 38};
    info.modelFactoryIds = info.factoryIds;
    info.defaultId = 25;
    info.records = {{&Led::Led335plusBProfile(), MakeLedRecord<LED_285_MData>}};

    // SUBTITLE is hidden while a device of id 25 or 32 is selected and shown again for any
    // other.
    info.title.productTitle = QStringLiteral("LED_335plus_B");
    info.title.subtitleHiddenIds = {25, 32};

    info.modelTags += {{19, QStringLiteral("LEDPanel_G251")},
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

    // The version record carries seven words (ARM 0-1, FPGA 2-3, second FPGA 4-5, the second
    // ARM word of id 25 last): id 25 writes its ARM line from words 1 and 6, only id 32 shows
    // the second FPGA line.
    info.misc.versionWords = 7;
    info.misc.armLine = {{{25}, QStringLiteral("A_%1 C_%2"), {1, 6}},
                         {{}, QStringLiteral("B%1 A%2"), {0, 1}}};
    info.misc.secondFpgaLine = {{{32}, QStringLiteral("F_%1_%2"), {4, 5}}};
    return info;
}

} // namespace

const LedPluginInfo &Info()
{
    static const LedPluginInfo info = Make();
    return info;
}

} // namespace Led285
