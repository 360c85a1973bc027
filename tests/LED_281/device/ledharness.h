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

// One device recording its commands (bytes copied during the emission, long ones too), what
// its refreshes carry, and the order of everything that leaves it: FreshText for refreshes,
// "c 0x..." for short commands, "s presets" for SigPresetInfo.
struct LedDeviceHarness {
    std::unique_ptr<LED_MData> dev;
    Analyze_LED_Mdata *a = nullptr;
    CmdRecorder cmds;
    QStringList order;
    QVector<const void *> data;       // every refresh's Data pointer
    QVector<InputSrcInfo_ST> sources; // FreshInputSource
    QVector<InputEdidInfo> edids;     // FreshInputEdid
    QVector<LayerInfo_ST> layers;     // FreshLayerInfo
    QVector<CaptionInfo> captions;    // FreshCaptionInfo
    QStringList texts;                // the profile's message refresh
    QVector<WORD> outputs;            // FreshOutput: words 0 and 1
    int presetInfos = 0;

    // A device of the named profile (ledtestdevices.h); id 0 takes one the profile serves.
    explicit LedDeviceHarness(const QString &profile, unsigned int id = 0)
        : LedDeviceHarness(MakeLedDevice(profile, 10, id))
    {
    }
    // A device made by the test itself.
    explicit LedDeviceHarness(std::unique_ptr<LED_MData> device)
        : dev(std::move(device)), a(dev->analyzer())
    {
        using namespace LedCode;
        QObject::connect(a, &Analyze_LED_Mdata::SigSendCmd, &cmds, &CmdRecorder::OnSendCmd,
                         Qt::DirectConnection);
        QObject::connect(a, &Analyze_LED_Mdata::SigSendUdpLongCmd, &cmds,
                         &CmdRecorder::OnSendUdpLongCmd, Qt::DirectConnection);
        QObject::connect(a, &Analyze_LED_Mdata::SigSendCmd, &cmds,
                         [this](QString, WORD cmd, BYTE *) {
                             order << QStringLiteral("c 0x%1").arg(cmd, 0, 16);
                         }, Qt::DirectConnection);
        QObject::connect(a, &Analyze_LED_Mdata::SigPresetInfo, &cmds,
                         [this](bool *, QString) {
                             order << QStringLiteral("s presets");
                             ++presetInfos;
                         }, Qt::DirectConnection);
        QObject::connect(a, &Analyze_LED_Mdata::SigFreshViewData, &cmds,
                         [this](unsigned int t, unsigned int s, void *d, QString) {
                             order << FreshText(t, s);
                             data << d;
                             if (t == FreshInput && s == FreshInputSource)
                                 sources << *static_cast<InputSrcInfo_ST *>(d);
                             if (t == FreshInput && s == FreshInputEdid)
                                 edids << *static_cast<InputEdidInfo *>(d);
                             if (t == FreshLayer && s == FreshLayerInfo)
                                 layers << *static_cast<LayerInfo_ST *>(d);
                             if (t == FreshCaption && s == FreshCaptionInfo)
                                 captions << *static_cast<CaptionInfo *>(d);
                             if (t == a->profile().messageType
                                 && s == a->profile().messageSub)
                                 texts << *static_cast<QString *>(d);
                             if (t == FreshOutput && s == FreshSub0) {
                                 const WORD *w = static_cast<const WORD *>(d);
                                 outputs << w[0] << w[1];
                             }
                         }, Qt::DirectConnection);
    }
    LedState_ST &st() { return dev->state(); }
    // The parameters of the last command; empty when none left.
    QByteArray bytes() const { return cmds.count() ? cmds.last().bytes : QByteArray(); }
    // The refreshes alone, in order.
    QStringList refreshes() const { return order.filter(QStringLiteral("r ")); }
    void clear()
    {
        cmds.clear();
        order.clear();
        data.clear();
        sources.clear();
        edids.clear();
        layers.clear();
        captions.clear();
        texts.clear();
        outputs.clear();
        presetInfos = 0;
    }

    // A device reply of 32 parameter bytes.
    void reply(WORD cmd, QByteArray bytes)
    {
        a->SetAnalyzeMachineData(reinterpret_cast<BYTE *>(bytes.data()), cmd, bytes.size(),
                                 dev->GetIp());
    }
    // A device reply: `head`, then zeros up to the 32 parameter bytes.
    void reply(WORD cmd, std::initializer_list<int> head) { reply(cmd, TestBytes::Head(head, 0)); }
};

#endif // KAVTEST_LEDHARNESS_H
