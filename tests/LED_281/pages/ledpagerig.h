#ifndef LEDPAGERIG_H
#define LEDPAGERIG_H

// An LED page (or one section of a page) fed as the LED view feeds it and wired to a real
// device side: its requests reach the device's analyzer inside the emission, the analyzer's
// refreshes of the Types the view gives this page come straight back (only with Data, as the
// view passes them), and every command the analyzer sends is recorded. The device side's
// project question is answered from `project` and `modelTag`, as the plug-in's project session
// answers it, or by a real project session once `useSession` made one (it then also makes the
// selection's choice of project before the page hears of it, as the view does); message boxes
// are answered by `answer` and recorded. The program folder is a throw-away one, so projects
// and presets never land in the build tree. A page built with the plug-in's descriptor gets
// LED_281's unless the rig is given another.

#include <QByteArray>
#include <QDialogButtonBox>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <initializer_list>
#include <memory>
#include <type_traits>
#include <utility>

#include "analyze_led_mdata.h"
#include "cmdrecorder.h"
#include "custommsgbox.h"
#include "editgate.h"
#include "handsatrest.h"
#include "led281info.h"
#include "ledplugininfo.h"
#include "ledprojectsession.h"
#include "ledrecords.h"
#include "ledtestdevices.h"
#include "tempprogramfolder.h"

// The record a plug-in's model makes for a device of machine id `id`, by the descriptor's own
// factory and as the model makes it. An id the descriptor makes no record for stops the
// program: a table would otherwise run on no device of that plug-in.
inline std::unique_ptr<LED_MData> MakePluginRecord(const LedPluginInfo &info, unsigned int id)
{
    const LedRecordKind *kind = info.RecordFor(info.machineType, id);
    if (!kind)
        qFatal("ledpagerig.h: %s makes no record for machine id %u", qPrintable(info.name), id);
    const BYTE mac[6] = {0x00, 0x1c, 0x2a, 0x00, 0x03, BYTE(id)};
    std::unique_ptr<LED_MData> record(
        kind->make(QStringLiteral("10.0.0.%1").arg(id), mac, info.machineType, id));
    record->ClearInputTiming();
    return record;
}

template <typename Page>
class LedPageRig
{
public:
    enum class Show { No, AtPageSize };

    // `profile`: a name `MakeLedDevice` knows ("G281", "GX81", "152s", "G481", ...); `id` 0
    // takes one the profile serves. `types`: the refresh Types the view hands this page; none
    // named: every Type.
    LedPageRig(const QString &profile, unsigned int id, std::initializer_list<unsigned int> types,
               Show show = Show::No)
        : LedPageRig(Led281::Info(), profile, id, types, show)
    {
    }
    // The same with the page built for another plug-in's descriptor (kept by reference).
    LedPageRig(const LedPluginInfo &info, const QString &profile, unsigned int id,
               std::initializer_list<unsigned int> types, Show show = Show::No)
        : device(MakeLedDevice(profile, 10, id))
        , page(MakePage(info))
        , m_types(types)
    {
        Wire(show);
    }
    // The same for a page built from more than its parent (a descriptor's entries): `pageArgs`
    // come before the parent, which is none.
    template <typename... PageArgs>
    LedPageRig(const QString &profile, unsigned int id, std::initializer_list<unsigned int> types,
               Show show, PageArgs &&...pageArgs)
        : device(MakeLedDevice(profile, 10, id))
        , page(std::forward<PageArgs>(pageArgs)..., nullptr)
        , m_types(types)
    {
        Wire(show);
    }
    // The same on a device made elsewhere (by a plug-in's descriptor, MakePluginRecord, or by
    // the test itself).
    template <typename... PageArgs>
    LedPageRig(std::unique_ptr<LED_MData> made, std::initializer_list<unsigned int> types,
               Show show, PageArgs &&...pageArgs)
        : device(std::move(made))
        , page(std::forward<PageArgs>(pageArgs)..., nullptr)
        , m_types(types)
    {
        Wire(show);
    }
    ~LedPageRig() { CustomMsgBox::SetResponder({}); }
    LedPageRig(const LedPageRig &) = delete;
    LedPageRig &operator=(const LedPageRig &) = delete;

    // The processor's reply `command` with these parameters (short ones filled up with zeros).
    void reply(WORD command, QByteArray params)
    {
        if (params.size() < 32)
            params = params.leftJustified(32, '\0');
        device->analyzer()->SetAnalyzeMachineData(reinterpret_cast<BYTE *>(params.data()), command,
                                                  params.size(), device->GetIp());
    }
    // Requests of a part of the page the view wires itself (such as the system settings section
    // of the misc page) reach the device side as the page's own do.
    template <typename Sender>
    void relayRequestsOf(Sender *sender)
    {
        QObject::connect(sender, &Sender::SigFreshUI, &page,
                         [this](unsigned int t, unsigned int s, void *d) { PassRequest(t, s, d); },
                         Qt::DirectConnection);
    }
    // The selection as the view tells it to a page: (8, 0) with the machine id.
    void select(unsigned int machineId)
    {
        if (session)
            session->Select(machineId);
        unsigned int id = machineId;
        page.FreshUI(Led::kSelectionType, 0, &id);
    }
    // A project session of this descriptor, as the view keeps one; the caller hands it to a
    // page that works with it.
    LedProjectSession &useSession(const LedPluginInfo &info)
    {
        session = std::make_unique<LedProjectSession>(info);
        return *session;
    }
    LedState_ST &state() { return device->state(); }
    // The page shown the state block as the device side pushes a whole state to the pages; the
    // preset inquiry that push sends the device is forgotten.
    void showState()
    {
        device->analyzer()->RefreshAllUI(state());
        cmds.clear();
    }

    // The operator's hands rest between the test's steps: a run's message comes at once.
    kavtest::HandsAtRest hands;
    TempProgramFolder folder;
    std::unique_ptr<LED_MData> device;
    std::unique_ptr<LedProjectSession> session;
    Page page;
    CmdRecorder cmds;

    // The model's part: whether a device is selected. The model answers the pages' question
    // (3, 14) itself and passes no request on while none is.
    bool deviceSelected = true;
    // The project session's part: the current project and the model's folder tag.
    QString project;
    QString modelTag = QStringLiteral("LEDPanel_G281");
    // Sees every request before the device side does, with the record as the page built it.
    std::function<void(unsigned int, unsigned int, void *)> onRequest;
    // Sees every refresh the page was given, after the page.
    std::function<void(unsigned int, unsigned int, void *)> onRefresh;

    // Every message box as "title|text", and its text alone, in order.
    QStringList asked;
    QStringList messages;
    QDialogButtonBox::StandardButton answer = QDialogButtonBox::Ok;

private:
    void Wire(Show show)
    {
        Analyze_LED_Mdata *analyzer = device->analyzer();
        QObject::connect(&page, &Page::SigFreshUI, &page,
                         [this](unsigned int t, unsigned int s, void *d) { PassRequest(t, s, d); },
                         Qt::DirectConnection);
        QObject::connect(analyzer, &Analyze_LED_Mdata::SigFreshViewData, &page,
                         [this](unsigned int t, unsigned int s, void *d, const QString &) {
                             PassRefresh(t, s, d);
                         },
                         Qt::DirectConnection);
        QObject::connect(analyzer, &Analyze_LED_Mdata::SigSendCmd, &cmds, &CmdRecorder::OnSendCmd,
                         Qt::DirectConnection);
        QObject::connect(analyzer, &Analyze_LED_Mdata::SigSendUdpLongCmd, &cmds,
                         &CmdRecorder::OnSendUdpLongCmd, Qt::DirectConnection);
        CustomMsgBox::SetResponder([this](const CustomMsgBox &box) {
            asked << box.Title() + QLatin1Char('|') + box.Text();
            messages << box.Text();
            return answer;
        });
        if (show == Show::AtPageSize) {
            page.resize(1400, 900);
            page.show();
        }
    }

    static Page MakePage(const LedPluginInfo &info)
    {
        if constexpr (std::is_constructible_v<Page, const LedPluginInfo &, QWidget *>) {
            return Page(info, nullptr);
        } else {
            Q_UNUSED(info);
            return Page(nullptr);
        }
    }
    void PassRequest(unsigned int t, unsigned int s, void *d)
    {
        if (t == LedCode::ReqProject && s == LedCode::ReqProjectDeviceKnown && d) {
            *static_cast<bool *>(d) = deviceSelected;
            return;
        }
        // An edit's question whether the processor may be changed is no request: a device
        // side on its own (no model's rule on changes) lets every edit go.
        if (t == EditGate::kType)
            return;
        if (onRequest)
            onRequest(t, s, d);
        if (deviceSelected)
            device->analyzer()->FreshUI(t, s, d);
    }
    void PassRefresh(unsigned int t, unsigned int s, void *d)
    {
        if (!d)
            return;
        if (t == LedCode::FreshProject && s == LedCode::FreshProjectAsk) {
            auto *info = static_cast<ProjectInfo *>(d);
            if (session) {
                session->Answer(*info);
                return;
            }
            info->name = project;
            info->folder = modelTag;
            return;
        }
        if (!(m_types.isEmpty() || m_types.contains(t)))
            return;
        page.FreshUI(t, s, d);
        if (onRefresh)
            onRefresh(t, s, d);
    }

    QVector<unsigned int> m_types;
};

#endif // LEDPAGERIG_H
