#ifndef KAVTEST_LEDAPPRIG_H
#define KAVTEST_LEDAPPRIG_H

// An LED plug-in's model, view model and view wired as the application wires them, in
// process: the LED_281 named classes, another plug-in's set made by its factories, or the
// shared classes with a test descriptor that serves other ids and reports its messages under
// Type 17. Devices are announced, selected and answered through the model's and view model's
// slots; what the pages are given is kept as text in `pages`, the message boxes they show in
// `boxes`. The rig's program folder is a throw-away one.

#include <QAbstractButton>
#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QWidget>

#include <array>
#include <memory>

#include "analyze_led_mdata.h"
#include "cmdrecorder.h"
#include "custommsgbox.h"
#include "handsatrest.h"
#include "led281classes.h"
#include "led281info.h"
#include "led_mdata.h"
#include "ledcommands.h"
#include "ledtitlebar.h"
#include "ledview.h"
#include "pages/kav_subtitleform.h"
#include "tempprogramfolder.h"

namespace ledtest {

const QString kIpA = QStringLiteral("10.77.0.50");
const QString kIpB = QStringLiteral("10.77.0.51");

// A record of the test descriptor's devices: the eight-input profile under other ids, its
// messages under (17, 18) and progress under (17, 19).
inline const LedProfile &TestProfile()
{
    static const LedProfile profile = [] {
        LedProfile p = Led::G281Profile();
        p.name = QStringLiteral("LED_TEST");
        p.machineIds = {5, 6};
        p.messageType = 17;
        p.messageSub = 18;
        p.progressSub = 19;
        return p;
    }();
    return profile;
}

class TestRecord : public LED_MData
{
public:
    TestRecord(const QString &ip, const BYTE *mac, unsigned int type, unsigned int id)
        : LED_MData(TestProfile(), ip, mac, type, id)
    {
        Init(new Analyze_LED_Mdata(TestProfile(), ip, &state()));
    }
};

// Another plug-in declared with the shared classes: ids 5 and 6, Type 17 for the project
// page's messages, no 3D badge, SUBTITLE hidden for 6.
inline const LedPluginInfo &TestInfo()
{
    static const LedPluginInfo info = [] {
        LedPluginInfo i = Led281::Info();
        i.name = QStringLiteral("LED_TEST");
        i.factoryIds = {5, 6};
        i.modelFactoryIds = {5, 6};
        i.defaultId = 5;
        i.records = {{&TestProfile(), MakeLedRecord<TestRecord>}};
        QVector<LedRoute> routes;
        for (const LedRoute &r : i.routes) {
            if (r.type != LedCode::Fresh3D && r.type != LedCode::FreshNotice)
                routes << r;
        }
        routes << Led::MessageRoute(TestProfile());
        i.routes = routes;
        i.title.subtitleHiddenIds = {6};
        i.title.subtitleDisabledIds = {};
        i.title.set3DType = 99;
        i.modelTags = {{5, QStringLiteral("LEDPanel_T5")}};
        return i;
    }();
    return info;
}

inline std::array<BYTE, 6> Mac(BYTE last)
{
    return {0x00, 0x1c, 0x2a, 0x00, 0x01, last};
}

// A reply's 32 parameter bytes: zero, with these bytes put in.
inline QByteArray Reply(std::initializer_list<std::pair<int, int>> put)
{
    return TestBytes::With(put, 0);
}

// What a refresh carried, as text a test can compare: "Type,subType" and the values.
inline QString Digest(unsigned int t, unsigned int s, const void *d)
{
    using namespace LedCode;
    QString text = QStringLiteral("%1,%2").arg(t).arg(s);
    if (!d)
        return text;
    auto words = [](const WORD *w, int n) {
        QStringList out;
        for (int i = 0; i < n; ++i)
            out << QString::number(w[i]);
        return out.join(QLatin1Char(' '));
    };
    if (t == Led::kSelectionType)
        return text + QStringLiteral(" id %1").arg(*static_cast<const unsigned int *>(d));
    switch (t) {
    case FreshLayer:
        if (s == FreshLayerPicture) {
            const auto *p = static_cast<const LayerPicInfo *>(d);
            return text + QStringLiteral(" layer %1 %2/%3/%4").arg(p->layerId).arg(p->pic.Brightness)
                              .arg(p->pic.Contrast).arg(p->pic.Saturation);
        }
        if (s == FreshLayerInfo) {
            const auto *l = static_cast<const LayerInfo_ST *>(d);
            return text + QStringLiteral(" layer %1 at %2 %3").arg(l->layerId).arg(l->Hs).arg(l->inputStr);
        }
        return text;
    case FreshPresetFlags: {
        const auto *f = static_cast<const BYTE *>(d);
        QString flags;
        for (int i = 0; i < Led::kMaxPresets; ++i)
            flags += QString::number(f[i]);
        return text + QLatin1Char(' ') + flags;
    }
    case FreshBrightness:
        return text + QStringLiteral(" %1").arg(*static_cast<const DWORD *>(d));
    case FreshVersions:
        return text + QLatin1Char(' ') + words(static_cast<const WORD *>(d), Led::kMaxVersions);
    case FreshGenLock: {
        const auto *g = static_cast<const GenLock_ST *>(d);
        return text + QStringLiteral(" %1 %2 %3 %4").arg(g->B_FreDoubl).arg(g->B_GenLockMode)
                          .arg(g->B_GenlockAllStatus).arg(g->W_GenLockVfreq);
    }
    case FreshProject:
        if (s != FreshProjectName)
            return text;
        return text + QLatin1Char(' ') + static_cast<const ProjectInfo *>(d)->name;
    case Fresh3D: {
        if (s != FreshSub0)
            return text;
        const auto *r = static_cast<const Set3D_ST *>(d);
        return text + QStringLiteral(" %1 %2 %3 %4").arg(r->OnOff).arg(r->mode).arg(r->level).arg(r->present);
    }
    default:
        return text;
    }
}

// A plug-in's three named factories: the rig's set is made by them for (type, id), as the
// plug-in's application makes it.
template <class ViewFactory, class ViewModelFactory, class ModelFactory>
struct Factories {
    unsigned int machineType;
    unsigned int machineId;

    static ViewFactory viewFactory() { return ViewFactory(); }
    static ViewModelFactory viewModelFactory() { return ViewModelFactory(); }
    static ModelFactory modelFactory() { return ModelFactory(); }
};

// Which page (class name) was given which refresh, in order.
struct PageEntry {
    QString page;
    QString digest;
};

// Whether the rig shows the view's window, as the host shows the page in front (the view
// builds its start page then), or leaves it hidden.
enum class Shown { Yes, No };

struct Rig {
    // Selections choose a project in the program folder: a throw-away one.
    TempProgramFolder program;
    // The operator's hands rest between the test's steps: a notice comes at once.
    kavtest::HandsAtRest hands;
    QWidget parent;
    std::unique_ptr<LedModel> model;
    std::unique_ptr<LedViewModel> viewModel;
    std::unique_ptr<LedView> view;
    CmdRecorder sent;
    QVector<PageEntry> pages;
    QVector<int> announced;   // languages on point 14
    QStringList boxes;        // texts of the message boxes the pages showed

    // The LED_281 plug-in's named classes, or the shared ones with `info`.
    explicit Rig(const LedPluginInfo *info = nullptr, Shown shown = Shown::Yes)
    {
        if (info) {
            model = std::make_unique<LedModel>(*info);
            viewModel = std::make_unique<LedViewModel>();
            view = std::make_unique<LedView>(*info, info->machineType, info->defaultId, &parent);
        } else {
            model = std::make_unique<LED_281_Model>();
            viewModel = std::make_unique<LED_281_ViewModel>();
            view = std::make_unique<LED_281View>(10, 23, &parent);
        }
        wire(shown);
    }
    // The pair must be one every factory serves.
    template <class ViewFactory, class ViewModelFactory, class ModelFactory>
    explicit Rig(Factories<ViewFactory, ViewModelFactory, ModelFactory> made, Shown shown = Shown::Yes)
    {
        model.reset(static_cast<LedModel *>(ModelFactory().Create(made.machineType, made.machineId)));
        viewModel.reset(
            static_cast<LedViewModel *>(ViewModelFactory().Create(made.machineType, made.machineId)));
        view.reset(static_cast<LedView *>(
            ViewFactory().Create(made.machineType, made.machineId, &parent)));
        wire(shown);
    }
    ~Rig()
    {
        CustomMsgBox::SetResponder({});
        LedView::SetDeliveryObserver(nullptr);
    }

    void found(const QString &ip, BYTE macLast, unsigned int type = 10, unsigned int id = 23)
    {
        std::array<BYTE, 6> m = Mac(macLast);
        model->On_SigMachineIpInfo(ip, m.data(), type, id);
    }
    void select(const QString &ip) { model->On_SigSelectMachine(ip); }
    // The device at `ip` ended its answer to an inquiry: the console holds its state, and its
    // edits go from here on.
    void answered(const QString &ip) { viewModel->On_SigUIRefreshRequstCmdEnd(ip); }
    void reply(const QString &ip, DWORD command, QByteArray bytes)
    {
        viewModel->On_SigMachineData(ip, command, reinterpret_cast<BYTE *>(bytes.data()));
    }
    LED_MData *record(int i) const { return static_cast<LED_MData *>(model->Machines().at(i)); }
    // Builds every page, as if the operator had opened each menu once, and goes back to LAYER.
    void openEveryPage()
    {
        for (int menu : {0, 1, 4, 5, 6, 2})
            view->On_SwitchMenu(menu);
    }
    // The digests one page was given, in order.
    QStringList given(const QString &page) const
    {
        QStringList out;
        for (const PageEntry &e : pages) {
            if (e.page == page)
                out << e.digest;
        }
        return out;
    }
    // Every page built, the view is handed one refresh: the pages it reached, in order. The
    // record is as big as any of the codes carries; the stand-ins do not read it, the real
    // pages read the one of their code. The rig takes one refresh after another.
    QStringList pagesReachedBy(unsigned int type, unsigned int sub)
    {
        openEveryPage();
        // The record each code carries; where no page reads it, one as big as any.
        using namespace LedCode;
        ProjectInfo project;
        Set3D_ST set3D;
        QString message = QStringLiteral("Could not open file");
        ProgressInfo_ST progress{QStringLiteral("update data..."), 20, false};
        LayerInfo_ST layer;
        LayerPicInfo picture;
        // The caption page is no stand-in: a record naming slot 1 as the selected one moves its
        // slot buttons there, which tells that the record reached it.
        CaptionInfo caption;
        caption.second = 1;
        // The input refreshes carry their own records (the real input page reads them).
        InputSrcInfo_ST source;
        InputEdidInfo edid;
        InputCropInfo crop;
        const bool isMessage = (type == FreshNotice && sub == FreshMessage)
            || (type == FreshNotice152s && sub == FreshMessage152s);
        const bool isProgress = (type == FreshNotice && sub == FreshProgress)
            || (type == FreshNotice152s && sub == FreshProgress152s);
        // The LED_152s devices' notices share their Type with the LED_281 devices' 3D.
        void *data = isMessage ? static_cast<void *>(&message)
                   : isProgress ? static_cast<void *>(&progress)
                   : type == FreshProject ? static_cast<void *>(&project)
                   : type == Fresh3D ? static_cast<void *>(&set3D)
                   : type == FreshLayer && sub == FreshLayerPicture ? static_cast<void *>(&picture)
                   : type == FreshCaption ? static_cast<void *>(&caption)
                   : type == FreshInput && sub == FreshInputSource ? static_cast<void *>(&source)
                   : type == FreshInput && sub == FreshInputEdid ? static_cast<void *>(&edid)
                   : type == FreshInput && sub == FreshInputCrop ? static_cast<void *>(&crop)
                                          : static_cast<void *>(&layer);
        auto *captionPage = qobject_cast<KAV_SubtitleForm *>(view->Page(LedTitleBar::kSubtitleMenu));
        QWidget *slotBox = captionPage ? captionPage->findChild<QWidget *>(QStringLiteral("captionButtons")) : nullptr;
        auto *slot1 = slotBox ? slotBox->findChild<QAbstractButton *>(QStringLiteral("1")) : nullptr;
        const QString captionName = captionPage ? QString::fromLatin1(captionPage->metaObject()->className()) : QString();
        pages.clear();
        view->On_SigFreshViewData(type, sub, data);
        QStringList order = pageOrder();
        // The view tells of the pages it hands a refresh to; the moved slot buttons tell that the
        // caption page also took it in.
        if (slot1 && slot1->isChecked() && !order.contains(captionName))
            order << captionName;
        // Slot 0 again, as the page starts, told to the page alone.
        if (captionPage) {
            CaptionInfo first;
            captionPage->FreshUI(FreshCaption, FreshCaptionInfo, &first);
        }
        return order;
    }
    // The pages the view gave refreshes to, in order.
    QStringList pageOrder() const
    {
        QStringList out;
        for (const PageEntry &e : pages)
            out << e.page;
        return out;
    }
    // Copies the three <base>_*.qm files of `qmFolder` into the program folder's Language.
    bool installLanguageFiles(const QString &base, const QString &qmFolder) const
    {
        for (const char *name : {"English", "Chinese", "ChineseTrad"}) {
            const QString file = QStringLiteral("%1_%2.qm").arg(base, QLatin1String(name));
            QFile qm(qmFolder + QLatin1Char('/') + file);
            if (!qm.open(QIODevice::ReadOnly) || !program.write(QStringLiteral("Language/") + file, qm.readAll()))
                return false;
        }
        return true;
    }

private:
    void wire(Shown shown)
    {
        view->BuildUI();
        viewModel->Bind(model.get());
        view->Bind(viewModel.get());
        QObject::connect(viewModel.get(), &LedViewModel::SigSendCmd, &sent, &CmdRecorder::OnSendCmd);
        QObject::connect(viewModel.get(), &LedViewModel::SigSendUdpLongCmd, &sent,
                         &CmdRecorder::OnSendUdpLongCmd);
        QObject::connect(viewModel.get(), &LedViewModel::sigLanguageChange,
                         [this](LANGUAGE_TYPE l) { announced << int(l); });
        LedView::SetDeliveryObserver([this](const QWidget *page, unsigned int t, unsigned int s, void *d) {
            pages.append({QString::fromLatin1(page->metaObject()->className()), Digest(t, s, d)});
        });
        // The pages' message boxes are answered OK at once and kept.
        CustomMsgBox::SetResponder([this](const CustomMsgBox &box) {
            boxes << box.Text();
            return QDialogButtonBox::Ok;
        });
        if (shown == Shown::Yes)
            parent.show();
    }
};

} // namespace ledtest

#endif // KAVTEST_LEDAPPRIG_H
