#ifndef KAVTEST_LEDHARNESS_H
#define KAVTEST_LEDHARNESS_H

// An LED device under test with everything that leaves it recorded.

#include <QObject>
#include <QStringList>
#include <QVector>

#include <initializer_list>
#include <memory>

#include "bytes.h"
#include "cmdrecorder.h"
#include "ledtestdevices.h"

// One device recording its commands (bytes copied during the emission), the input and layer
// refreshes it sends, and the order of everything that leaves it: FreshText for refreshes,
// "c 0x..." for commands, "s presets" for SigPresetInfo.
struct LedDeviceHarness {
    std::unique_ptr<LED_MData> dev;
    Analyze_LED_Mdata *a = nullptr;
    CmdRecorder cmds;
    QStringList order;
    QVector<InputSrcInfo_ST> sources;
    QVector<LayerInfo_ST> layers;
    QVector<InputEdidInfo> edids;

    // A device of the named profile (ledtestdevices.h); id 0 takes one the profile serves.
    explicit LedDeviceHarness(const QString &profile, unsigned int id = 0)
        : dev(MakeLedDevice(profile, 10, id)), a(dev->analyzer())
    {
        using namespace LedCode;
        QObject::connect(a, &Analyze_LED_Mdata::SigSendCmd, &cmds, &CmdRecorder::OnSendCmd,
                         Qt::DirectConnection);
        QObject::connect(a, &Analyze_LED_Mdata::SigSendCmd, &cmds,
                         [this](QString, WORD cmd, BYTE *) {
                             order << QStringLiteral("c 0x%1").arg(cmd, 0, 16);
                         }, Qt::DirectConnection);
        QObject::connect(a, &Analyze_LED_Mdata::SigPresetInfo, &cmds,
                         [this](bool *, QString) { order << QStringLiteral("s presets"); },
                         Qt::DirectConnection);
        QObject::connect(a, &Analyze_LED_Mdata::SigFreshViewData, &cmds,
                         [this](unsigned int t, unsigned int s, void *d, QString) {
                             order << FreshText(t, s);
                             if (t == FreshInput && s == FreshInputSource)
                                 sources << *static_cast<InputSrcInfo_ST *>(d);
                             if (t == FreshInput && s == FreshInputEdid)
                                 edids << *static_cast<InputEdidInfo *>(d);
                             if (t == FreshLayer && s == FreshLayerInfo)
                                 layers << *static_cast<LayerInfo_ST *>(d);
                         }, Qt::DirectConnection);
    }
    LedState_ST &st() { return dev->state(); }
    void clear()
    {
        cmds.clear();
        order.clear();
        sources.clear();
        layers.clear();
        edids.clear();
    }

    // A device reply: `head`, then zeros up to the 32 parameter bytes.
    void Reply(WORD cmd, std::initializer_list<int> head)
    {
        QByteArray bytes = TestBytes::Head(head, 0);
        a->SetAnalyzeMachineData(reinterpret_cast<BYTE *>(bytes.data()), cmd, bytes.size(),
                                 dev->GetIp());
    }
};

#endif // KAVTEST_LEDHARNESS_H
