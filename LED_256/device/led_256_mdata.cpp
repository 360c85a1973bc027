#include "led_256_mdata.h"

namespace Led {

namespace {

KindRow Port(const char *name, const char *icon = nullptr, const char *selectedIcon = nullptr,
             int maxClockMHz = 0)
{
    KindRow r;
    r.name = QString::fromLatin1(name);
    r.icon = QString::fromLatin1(icon);
    r.selectedIcon = QString::fromLatin1(selectedIcon);
    if (maxClockMHz > 0) {
        r.edidMaxHact = r.edidMaxVact = 3840;
        r.edidMaxClockMHz = maxClockMHz;
    } else {
        // A port without EDID limits keeps its active size on an EDID reset.
        r.edidResetsActive = false;
        r.hasEdidLimits = false;
    }
    return r;
}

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
    p.kinds = {Port("DVI-1", ":/res/Image/DVI.png", ":/res/Image/DVI_Select.png", 297),
               Port("HDMI-1", ":/res/Image/HDMI.png", ":/res/Image/HDMI_Select.png", 594),
               Port("VGA"), Port("CVBS"), Port("USB"), Port("NET")};
    p.testPattern = false;
    p.kindFromReply = KindSource::Slot;
    p.file = {1, 10, kOutputWords, 5, 3, {0, 1, 2, 3}, false, 660, true};
    p.messageType = LedCode::FreshNotice152s;
    p.messageSub = LedCode::FreshMessage152s;
    p.progressSub = LedCode::FreshProgress152s;
    // A loaded state goes to the device input by input; the pages hear the presets, the
    // output, each input and the settings.
    p.push = {{PushOver::Inputs, {{PushCmd::Edid}}}};
    p.refreshAll = {{PushOver::Once, {PageFresh::PresetFlags, PageFresh::PresetInfo,
                                      PageFresh::Output}},
                    {PushOver::Inputs, {PageFresh::InputSource, PageFresh::InputEdid}},
                    {PushOver::Once, {PageFresh::Brightness, PageFresh::Versions,
                                      PageFresh::SyncLock}}};
    return p;
}

} // namespace

const LedProfile &Led256Profile()
{
    static const LedProfile p = MakeLed256();
    return p;
}

} // namespace Led

Analyze_LED_256_Mdata::Analyze_LED_256_Mdata(const QString &ip, LED256Data_ST *state,
                                             QObject *parent)
    : Analyze_LED_Mdata(Led::Led256Profile(), ip, state, parent)
{
}

Analyze_LED_256_Mdata::~Analyze_LED_256_Mdata() = default;

void Analyze_LED_256_Mdata::ResetInputCells()
{
    for (int i = 0; i < profile().inputs; ++i) {
        InputData_ST &in = m_state->inputs[i];
        in.id = i;
        in.signal = 0;
        SetInputKind(i, i);
        InputSrcInfo_ST cell = InputSrcInfoOf(i, in, i);
        Fresh(LedCode::FreshInput, LedCode::FreshInputSource, &cell);
    }
}

LED_256_MData::LED_256_MData(QString ip, const BYTE *mac, unsigned int machineType,
                             unsigned int machineId)
    : LED_MData(Led::Led256Profile(), ip, mac, machineType, machineId)
{
    Init(new Analyze_LED_256_Mdata(ip, &state()));
}

LED_256_MData::~LED_256_MData() = default;

void LED_256_MData::ClearInputTiming()
{
    LED_MData::ClearInputTiming();
    if (Analyze_LED_256_Mdata *a = analyzer())
        a->ResetInputCells();
}

Analyze_LED_256_Mdata *LED_256_MData::analyzer() const
{
    return static_cast<Analyze_LED_256_Mdata *>(LED_MData::analyzer());
}
