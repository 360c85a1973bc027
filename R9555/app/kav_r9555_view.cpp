/*
 * Builds the R9555 page on top of PageView: BuildUI makes the stack and title bar, then BuildPage
 * makes each page on demand by stack index and WirePage connects it, with every page's SigFreshUI
 * forwarded as the view's own. Device refreshes enter On_SigFreshViewData. TargetsOf maps each
 * refresh type to receivers, PageOf maps each receiver to its stack page, and Deliver hands the
 * refresh to those that are built. Project questions are answered through m_projectSession whether
 * or not the project page exists. What reaches the preset page is also noted in m_saveLoad, so a
 * preset page built later is caught up in TellAfterReplay.
 */
#include "kav_r9555_view.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>

#include <cstring>

#include "kav_r9555titlebar.h"
#include "pages/kav_inputsrcdlg.h"
#include "pages/kav_layerdlg.h"
#include "pages/layeroperateform.h"
#include "pages/kav_miscdlg.h"
#include "pages/kav_outputform.h"
#include "pages/kav_presetdlg.h"
#include "pages/kav_subtitleform.h"
#include "pages/kav_syssettingdlg.h"
#include "pages/pojectform.h"
#include "r9555log.h"
#include "r9555records.h"
#include "translatorholder.h"

namespace {

// The plug-in's translation, one translator for the whole plug-in.
TranslatorHolder &Translation()
{
    // The constructor hands this holder to PageView, and the static translator helpers reach the
    // same holder, so ReleaseTranslator acts on the translator the view uses.
    return TranslatorHolder::Of(QStringLiteral("LED_R9555"));
}

const char kProductTitle[] = "R9555";
const char kProductIcon[] = ":/res/Image/Logo_icon@2x.png";
// Stack indices of the pages built here; the start page uses PageView's kStartPage.
constexpr int kProjectPage = 0;
constexpr int kOutputPage = 1;
constexpr int kPresetPage = 4;
constexpr int kSubtitlePage = 5;
constexpr int kMiscPage = 6;
// Index of the title bar's caption menu button, switched on or off by the function refresh.
constexpr int kSubtitleMenu = 5;

} // namespace

// Nothing is built here; the factory calls BuildUI right after construction.
KAV_R9555_View::KAV_R9555_View(unsigned int machineType, unsigned int machineId, QWidget *parent)
    : PageView(machineType, machineId, parent, Placing::ReplacesPlace, Translation(),
               KAV_SysSettingDlg::kBuiltLanguage, lcR9555, "KAV_R9555_View::On_sigLanguageChange")
{
}

void KAV_R9555_View::BuildUI()
{
    // Without the stack there is nowhere to put pages, so the title bar is neither made nor
    // connected.
    if (!BuildStack())
        return;
    auto *menuBar = new KAV_R9555TitleBar(m_pRootWidget, true);
    PlaceMenuBar(menuBar, QString::fromLatin1(kProductIcon), QString::fromLatin1(kProductTitle));
    connect(menuBar, &KAV_R9555TitleBar::Sig_SwitchMenu, this, &KAV_R9555_View::On_SwitchMenu);
}

// The type is checked against the one the view was made with, but the id only against kMachineId:
// with m_machineType 2, (2, 15) matches and (2, 14) does not.
bool KAV_R9555_View::IsMatch(unsigned int machineType, unsigned int machineId)
{
    return machineType == m_machineType && machineId == kMachineId;
}

// ---- building pages ----------------------------------------------------------------------

QWidget *KAV_R9555_View::BuildPage(int index)
{
    // Built on its own, then put in its place: a page built inside the styled window would keep
    // the window's looks for the parts it styles itself while it is built (its scroll bars).
    // The start page is built in its place: it is in front at start, where restyling it whole
    // on the move would cost most, and it styles its scroll areas before they join it.
    switch (index) {
    case kProjectPage: return m_project = new pojectform(nullptr);
    // The start page is made first because WirePage for the output page connects to m_layer and
    // reads its zoom spin box.
    case kOutputPage:
        // The OUTPUT canvas keeps the LAYER canvas's zoom.
        EnsurePage(kStartPage);
        return m_output = new KAV_OutputForm(nullptr);
    // The splitter is parented to the stack directly, so the start page is built in its place.
    case kStartPage: BuildSplitter(); return m_splitter;
    case kPresetPage: return m_preset = new KAV_PresetDlg(nullptr);
    case kSubtitlePage: return m_subtitle = new KAV_SubtitleForm(nullptr);
    case kMiscPage: return m_misc = new kav_miscDlg(nullptr);
    // An index with no page here gives no page.
    default: return nullptr;
    }
}

void KAV_R9555_View::BuildSplitter()
{
    // Styled before its parts exist: styling it afterwards would restyle them whole.
    m_splitter = new QSplitter(Qt::Horizontal, m_pStackedWidget);
    m_splitter->setStyleSheet(QStringLiteral("QSplitter::handle { background-color: #0d0d0d }"));
    // Both parts are children of the splitter. The input list's minimum and maximum widths are
    // equal, so only the layer side grows or shrinks with the window.
    m_inputList = new KAV_InputSrcDlg(m_splitter);
    m_layer = new KAV_LayerDlg(m_splitter);
    m_splitter->addWidget(m_inputList);
    m_splitter->addWidget(m_layer);
    m_inputList->setMinimumWidth(kInputListWidth);
    m_inputList->setMaximumWidth(kInputListWidth);
    m_splitter->setHandleWidth(1);
    // Neither part can be dragged down to zero width.
    m_splitter->setChildrenCollapsible(false);
}

void KAV_R9555_View::WirePage(int index)
{
    switch (index) {
    case kProjectPage:
        // The session is owned by the view, so the page only borrows it and it outlives the page.
        m_project->SetProjectSession(&m_projectSession);
        connect(m_project, &pojectform::SigFreshUI, this, &KAV_R9555_View::SigFreshUI);
        break;
    case kOutputPage:
        connect(m_output, &KAV_OutputForm::SigFreshUI, this, &KAV_R9555_View::SigFreshUI);
        // The two canvases keep one zoom value: the new canvas takes the one in force.
        connect(m_layer, &KAV_LayerDlg::SigCanveData, m_output, &KAV_OutputForm::On_SigCanveData);
        connect(m_output, &KAV_OutputForm::SigCanveData, m_layer, &KAV_LayerDlg::On_SigCanveData);
        // The connections only carry later changes, so the new canvas is given the layer canvas's
        // current value once: a layer zoom of 150 starts the output canvas at 150.
        m_output->On_SigCanveData(m_layer->GetLayerOperateForm()->CanvasSpinBox()->value());
        break;
    case kStartPage:
        connect(m_layer, &KAV_LayerDlg::SigFreshUI, this, &KAV_R9555_View::SigFreshUI);
        connect(m_inputList, &KAV_InputSrcDlg::SigFreshUI, this, &KAV_R9555_View::SigFreshUI);
        // Clicking an input source in the list is told to the layer dialog.
        connect(m_inputList, &KAV_InputSrcDlg::SigClickInputSrc, m_layer,
                &KAV_LayerDlg::On_SigClickInputSrc);
        break;
    case kPresetPage:
        connect(m_preset, &KAV_PresetDlg::SigFreshUI, this, &KAV_R9555_View::SigFreshUI);
        break;
    case kSubtitlePage:
        connect(m_subtitle, &KAV_SubtitleForm::SigFreshUI, this, &KAV_R9555_View::SigFreshUI);
        break;
    case kMiscPage:
        // The section shows the language in force before it tells of its changes.
        m_misc->GetSysSettingDlg()->SetLanguage(Language());
        connect(m_misc, &kav_miscDlg::sigLanguageChange, this, &KAV_R9555_View::On_sigLanguageChange);
        connect(m_misc, &kav_miscDlg::SigFreshUI, this, &KAV_R9555_View::SigFreshUI);
        break;
    default:
        break;
    }
}

void KAV_R9555_View::ArrangeStartPage(bool forLayer)
{
    ArrangeSplit(m_inputList, m_layer, forLayer);
    // Display mode 1 goes with the layer arrangement and 0 with any other.
    m_inputList->SetDisplayMode(forLayer ? 1 : 0);
}

// ---- language ----------------------------------------------------------------------------

bool KAV_R9555_View::ShowLanguage(int lanType)
{
    // False tells the caller the language could not be shown, because the page holding the setting
    // is not built.
    if (!m_misc)
        return false;
    m_misc->GetSysSettingDlg()->SetLanguage(lanType);
    return true;
}

QString KAV_R9555_View::LanguageFile(int language)
{
    // Out-of-range values fall back to English: 7 or -1 gives the English file.
    if (language < LANGUAGE_ENGLISH || language > LANGUAGE_CHINESE_TRAD)
        language = LANGUAGE_ENGLISH;
    return Translation().File(language);
}

const QTranslator *KAV_R9555_View::InstalledTranslator()
{
    return Translation().Installed();
}

void KAV_R9555_View::ReleaseTranslator()
{
    Translation().Release();
}

// ---- selection, refreshes ------------------------------------------------------------------

void KAV_R9555_View::On_SigSelectMachineUI(unsigned int machineId)
{
    // The id is ignored, and a selection changes nothing through this slot.
    Q_UNUSED(machineId);
}

// One refresh can reach several receivers in the listed order: FreshOutput goes to the output
// page, then the layer, then misc. An unknown type reaches no receiver.
QVector<KAV_R9555_View::Target> KAV_R9555_View::TargetsOf(unsigned int Type)
{
    using namespace R9555Code;
    switch (Type) {
    case FreshLayer: return {Target::Layer, Target::InputList};
    case FreshPreset: return {Target::Preset};
    case FreshOutput: return {Target::Output, Target::Layer, Target::Misc};
    case FreshInput: return {Target::InputList};
    case FreshCaption: return {Target::Subtitle};
    case FreshBrightness:
    case FreshVersion:
    case FreshGenLock:
    case FreshFunctionDone: return {Target::Misc};
    case FreshFunction: return {Target::Misc, Target::Output, Target::Preset};
    case FreshMessage: return {Target::Misc, Target::Subtitle, Target::Project};
    case FreshProject: return {Target::Preset, Target::Project};
    default: return {};
    }
}

// The input list and the layer share the start page, so both are skipped together when that page
// does not receive.
int KAV_R9555_View::PageOf(Target target)
{
    switch (target) {
    case Target::Project: return kProjectPage;
    case Target::Output: return kOutputPage;
    case Target::InputList:
    case Target::Layer: return kStartPage;
    case Target::Preset: return kPresetPage;
    case Target::Subtitle: return kSubtitlePage;
    case Target::Misc: return kMiscPage;
    }
    // Reached only for a value outside the enum's seven receivers.
    return -1;
}

void KAV_R9555_View::On_SigFreshViewData(unsigned int Type, unsigned int subType, void *Data)
{
    using namespace R9555Code;
    // A refresh without data, or one arriving after the view is no longer alive, is dropped whole.
    if (!Data || !Alive())
        return;
    // The device side's questions are answered whether or not the project page exists.
    if (Type == FreshProject && subType == FreshProjectCurrent)
        m_projectSession.ChooseFirstProject();
    else if (Type == FreshProject && subType == FreshProjectAsk)
        m_projectSession.Answer(*static_cast<ProjectInfo *>(Data));
    if (Type == FreshFunction && !CatchingUp()) {
        // Captions exist only in the function with four outputs.
        qint32 function = 0;
        // The first four bytes are copied rather than cast, which reads the value without needing
        // the buffer to be aligned. A function of 1 enables the caption menu; any other value, 0
        // for instance, disables it.
        std::memcpy(&function, Data, sizeof function);
        m_pTitleBar->SetMenuEnabled(kSubtitleMenu, function == 1);
    }
    const QVector<Target> targets = TargetsOf(Type);
    for (Target target : targets) {
        // Receivers whose page is not receiving get neither the refresh nor a save/load note.
        if (!Receives(PageOf(target)))
            continue;
        if (target == Target::Preset)
            NoteForSaveLoad(Type, subType, Data);
        Deliver(target, Type, subType, Data);
    }
}

void KAV_R9555_View::NoteForSaveLoad(unsigned int Type, unsigned int subType, const void *Data)
{
    using namespace R9555Code;
    // Marks are recorded under their own presetId, so each preset keeps its latest mark.
    if (Type == FreshPreset && subType == FreshPresetMark) {
        const auto &mark = *static_cast<const PresetMarkInfo *>(Data);
        m_saveLoad.NoteFlags(CatchingUp(), Type, subType, mark.presetId, mark);
    } else if (Type == FreshPreset) {
        // The page reads any other preset refresh as the twenty flag pairs.
        m_saveLoad.NoteFlags(CatchingUp(), Type, subType, 0,
                             ToldRefreshes::ArrayOf<KAV_PresetDlg::kPresetCount>(
                                 static_cast<const PresetFlag_ST *>(Data)));
    } else if (Type == FreshProject && subType == FreshProjectName) {
        // Only the project's function is recorded from a name refresh.
        m_saveLoad.NoteProject(CatchingUp(), static_cast<const ProjectInfo *>(Data)->function);
    } else if (Type == FreshFunction && subType == FreshSub100) {
        qint32 function = 0;
        std::memcpy(&function, Data, sizeof function);
        // Any refresh that matches none of these four cases is not recorded.
        m_saveLoad.NoteFunction(CatchingUp(), function);
    }
}

void KAV_R9555_View::TellAfterReplay(int index)
{
    // Only the preset page is told anything after the replay.
    if (index != kPresetPage)
        return;
    m_saveLoad.TellWhatTheReplayLeftOut(
        [this](unsigned int Type, unsigned int subType, void *Data) {
            Deliver(Target::Preset, Type, subType, Data);
        },
        [this](int function) {
            // The recorded function is turned back into a project: the session fills in the rest
            // through Answer, and the name refresh goes to the preset page only if that fills in a
            // name.
            ProjectInfo project;
            project.function = function;
            m_projectSession.Answer(project);
            if (!project.name.isEmpty())
                Deliver(Target::Preset, R9555Code::FreshProject, R9555Code::FreshProjectName, &project);
        });
}

void KAV_R9555_View::Deliver(Target target, unsigned int Type, unsigned int subType, void *Data)
{
    using namespace R9555Code;
    // A page not built yet learns the state when it is built. A message or a progress report
    // comes once: the page that shows it is built for it.
    if (Type == FreshMessage) {
        if (target == Target::Project && subType == FreshProgress)
            EnsurePage(kProjectPage);
        else if (target == Target::Subtitle && (subType == FreshMessageText || subType == FreshCaptionStill))
            EnsurePage(kSubtitlePage);
    }
    // Each receiver is checked for null, so a page that is still unbuilt after the steps above
    // gets nothing.
    switch (target) {
    case Target::Project:
        if (m_project)
            m_project->FreshUI(Type, subType, Data);
        break;
    case Target::Output:
        if (m_output)
            m_output->FreshUI(Type, subType, Data);
        break;
    case Target::InputList:
        if (m_inputList)
            m_inputList->FreshUI(Type, subType, Data);
        break;
    case Target::Layer:
        if (m_layer)
            m_layer->FreshUI(Type, subType, Data);
        break;
    case Target::Preset:
        if (m_preset)
            m_preset->FreshUI(Type, subType, Data);
        break;
    case Target::Subtitle:
        if (m_subtitle)
            m_subtitle->FreshUI(Type, subType, Data);
        break;
    case Target::Misc:
        if (m_misc)
            m_misc->FreshUI(Type, subType, Data);
        break;
    }
}

CustomView *KAV_R9555ViewCreateFactor::Create(unsigned int machineType, unsigned int machineId,
                                              QWidget *parent)
{
    // Any pair but (2, 15) gets no view, so the host can try other factories.
    if (machineType != KAV_R9555_View::kMachineType || machineId != KAV_R9555_View::kMachineId)
        return nullptr;
    auto *view = new KAV_R9555_View(machineType, machineId, parent);
    // Built before it is returned, so the caller never holds a view without its stack and title
    // bar.
    view->BuildUI();
    return view;
}

QString loadFontFamilyFromFiles(const QString &fontFileName)
{
    QFile file(QCoreApplication::applicationDirPath() + fontFileName);
    if (!file.open(QIODevice::ReadOnly)) {
        qCDebug(lcR9555) << "Open font file error";
        return QString();
    }
    // If the data is not a usable font, Qt returns -1, the family list for -1 is empty, and
    // value(0) yields an empty string.
    const int id = QFontDatabase::addApplicationFontFromData(file.readAll());
    return QFontDatabase::applicationFontFamilies(id).value(0);
}
