/*
 * Presents an LED plug-in's pages. It builds each page by index and wires its requests out through
 * SigFreshUI. Once a view model is bound, it also connects any page or child that declares one of
 * the typed requests to that request's point. Device refreshes enter at On_SigFreshViewData, go to
 * the targets the descriptor names, and reach pages through Deliver. Deliver can build the project
 * page and reports page deliveries to one observer shared by every view. The view keeps the
 * selected id, the project session and the badge state. This lets the title bar, made at the root
 * widget's first Show, and pages built later catch up. The factory builds a view only for ids the
 * descriptor serves.
 */
#include "ledview.h"

#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QSplitter>

#include "connectionpoints.h"
#include "ledlog.h"
#include "ledpoints.h"
#include "ledtitlebar.h"
#include "pages/kav_inputsrcdlg.h"
#include "pages/kav_layerdlg.h"
#include "pages/layercfgdlg.h"
#include "pages/layersetdlg.h"
#include "pages/kav_miscdlg.h"
#include "pages/kav_picsetdlg.h"
#include "pages/kav_presetdlg.h"
#include "pages/kav_subtitleform.h"
#include "pages/kav_syssettingdlg.h"
#include "pages/pojectform.h"
#include "translatorholder.h"
#include "viewmodel.h"

namespace {

// Page indices follow the title bar's menu order: PROJECT 0, PICTURE 1, SAVE/LOAD 4, SUBTITLE 5,
// MSIC. 6.
constexpr int kProjectPage = 0;
constexpr int kPicturePage = 1;
constexpr int kPresetPage = 4;
constexpr int kCaptionPage = 5;
constexpr int kMiscPage = 6;
// Values passed to the input list's SetDisplayMode: the list look beside the layer page, the grid
// look otherwise.
constexpr int kListMode = 1;
constexpr int kGridMode = 0;

// The typed requests of the pages' panels. They reach model slots that take no action (every
// request that acts travels as SigFreshUI); wherever a built page or panel declares one, it
// is connected to its point all the same.
const struct {
    // Normalized form, as indexOfSignal needs: Qt writes unsigned int as uint there. The signal
    // code digit is added only when connecting.
    const char *signal;
    // Point number from LedPoints that the request is connected to.
    unsigned int point;
} kTypedRequests[] = {
    {"SigChangeLayerPos(int,QRect,bool)", LedPoints::ChangeLayerPos},
    {"SigOnOffLayer(int,bool)", LedPoints::OnOffLayer},
    {"SigChangeLayerZoom(int,QRect,uint,uint,bool)", LedPoints::ChangeLayerZoom},
    {"SigLayerZoomOnOff(int,bool)", LedPoints::LayerZoomOnOff},
    {"SigChangeLayerInputSrc(int,uint)", LedPoints::ChangeLayerInputSrc},
    {"SigChangeLayerPicColor(uint,uint,uint,uint,uint,uint,uint,uint)", LedPoints::ChangeLayerPicColor},
    {"SigChangeInputEdid(uint,uint,uint,uint,uint,uint)", LedPoints::ChangeInputEdid},
    {"SigSaveLoadPreset(int,int)", LedPoints::SaveLoadPreset},
    {"SigCalInputEdid(uint,uint,uint)", LedPoints::CalInputEdid},
};

// A function-local static, made on first use and shared by every LedView in the process.
LedView::DeliveryObserver &TheDeliveryObserver()
{
    static LedView::DeliveryObserver observer;
    return observer;
}

} // namespace

LedView::LedView(const LedPluginInfo &info, unsigned int machineType, unsigned int machineId,
                 QWidget *parent)
    : PageView(machineType, machineId, parent, Placing::InsidePlace,
               TranslatorHolder::Of(info.translationBase), KAV_SysSettingDlg::kBuiltLanguage, lcLed)
    , m_info(info)
    , m_session(info)
{
}

LedView::~LedView() = default;

// Parented to the given widget, with the descriptor's title rules held by reference.
LedTitleBar *LedView::NewTitleBar(QWidget *parent)
{
    return new LedTitleBar(parent, true, m_info.title);
}

// If the stack is not built, nothing is laid out and no filter is installed. The title bar is then
// never made.
void LedView::BuildUI()
{
    if (!BuildStack())
        return;
    // So is the title bar: the window buttons act on the window the root widget is in now,
    // before the host moves it into its stack.
    LayOutRoot();
    // Taken now because the host later moves the root widget, and the bar's window buttons must
    // act on this window.
    m_barWindow = m_pRootWidget->parentWidget();
    // The filter waits for the root widget's first Show, when EnsureTitleBar makes the bar.
    m_pRootWidget->installEventFilter(this);
}

void LedView::EnsureTitleBar()
{
    // Runs once: after the bar exists, or once the view is no longer alive, it does nothing.
    if (m_menuBar || !Alive())
        return;
    // Only the first Show was needed, so later Show events no longer reach this filter.
    m_pRootWidget->removeEventFilter(this);
    m_menuBar = NewTitleBar(m_pRootWidget);
    m_menuBar->SetGrandParentWidget(m_barWindow);
    PlaceMenuBar(m_menuBar, m_info.title.productIcon, m_info.title.productTitle);
    connect(m_menuBar, &LedTitleBar::Sig_SwitchMenu, this, &LedView::On_SwitchMenu);
    // Catches the new bar up on a selection made before it existed, as On_SigSelectMachineUI would
    // have done.
    if (m_selected) {
        m_menuBar->SetMenuEnabled(LedTitleBar::kSubtitleMenu,
                                  !m_info.title.subtitleDisabledIds.contains(m_selectedId));
        // A local copy, because FreshUI takes a non-const pointer and reads it only during the
        // call.
        unsigned int machineId = m_selectedId;
        m_menuBar->FreshUI(Led::kSelectionType, 0, &machineId);
    }
    // Takes the 3D state that Deliver recorded while there was no bar.
    if (QLabel *badge = m_menuBar->Badge3D())
        badge->setVisible(m_badge3DShown);
    // If the root is still hidden, the bar is shown along with it later.
    if (m_pRootWidget->isVisible()) {
        // Laid out and shown now, not from the event queue after the page's first paint; its
        // parts' sheets, given when it is polished, decide its height.
        m_menuBar->ensurePolished();
        m_pRootWidget->layout()->activate();
        m_menuBar->show();
    }
}

bool LedView::eventFilter(QObject *watched, QEvent *event)
{
    // After the start page: the root widget is told it is shown once its children are.
    if (event->type() == QEvent::Show && watched == m_pRootWidget)
        EnsureTitleBar();
    // Every event, including the Show, still goes on to PageView.
    return PageView::eventFilter(watched, event);
}

bool LedView::IsMatch(unsigned int machineType, unsigned int machineId)
{
    // Both checks must hold: the same machine type and an id on the descriptor's factory list.
    return machineType == m_machineType && m_info.factoryIds.contains(machineId);
}

LedTitleBar *LedView::MenuBar() const
{
    // Null before the root widget exists, even if a bar pointer was kept.
    return m_pRootWidget ? m_menuBar : nullptr;
}

// ---- building pages ----------------------------------------------------------------------

QWidget *LedView::BuildPage(int index)
{
    // The page is made inside its place in the stack.
    QWidget *place = Place(index);
    switch (index) {
    case kProjectPage: return m_project = new pojectform(place);
    case kPicturePage: return m_picture = new KAV_PicSetDlg(m_info.picture, place);
    // The start page is the splitter holding the input list and the layer page.
    case kStartPage: BuildSplitter(); return m_splitter;
    case kPresetPage: return m_preset = new KAV_PresetDlg(place);
    case kCaptionPage: return m_caption = new KAV_SubtitleForm(place, m_info.caption);
    case kMiscPage: return m_misc = new kav_miscDlg(m_info, place);
    // An index with no page here builds nothing.
    default: return nullptr;
    }
}

void LedView::BuildSplitter()
{
    // Made outside the window and moved into its place, as a page made with the view was: made
    // inside the window's style-sheet tree, its scroll bars would keep the plain look Qt
    // worked out for them before the layer page gave its scroll area a style sheet.
    m_splitter = new QSplitter(Qt::Horizontal);
    m_inputList = new KAV_InputSrcDlg(m_info.inputPage, m_splitter);
    m_layer = new KAV_LayerDlg(m_info.layerPage, m_splitter);
    m_splitter->addWidget(m_inputList);
    m_splitter->addWidget(m_layer);
    // Equal minimum and maximum fix the list's width.
    m_inputList->setMinimumWidth(kInputListWidth);
    m_inputList->setMaximumWidth(kInputListWidth);
    m_inputList->SetDisplayMode(kListMode);
    m_splitter->setHandleWidth(1);
    // Neither side can be dragged shut.
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setStyleSheet(QStringLiteral("QSplitter::handle { background-color: #0d0d0d }"));
}

// The project and misc pages pass requests straight on, signal to signal. The layer page goes
// through a filter. The others go through On_SigFreshUI, which re-emits them unchanged.
void LedView::WirePage(int index)
{
    switch (index) {
    case kProjectPage:
        m_project->SetProjectSession(&m_session);
        connect(m_project, &pojectform::SigFreshUI, this, &LedView::SigFreshUI);
        break;
    case kPicturePage:
        connect(m_picture, &KAV_PicSetDlg::SigFreshUI, this, &LedView::On_SigFreshUI);
        break;
    case kStartPage:
        connect(m_inputList, &KAV_InputSrcDlg::SigFreshUI, this, &LedView::On_SigFreshUI);
        connect(m_layer, &KAV_LayerDlg::SigFreshUI, this, &LedView::On_LayerPageRequest);
        // A click on an input in the list goes straight to the layer page, not through the view.
        connect(m_inputList, &KAV_InputSrcDlg::SigClickInputSrc, m_layer,
                &KAV_LayerDlg::On_SigClickInputSrc);
        break;
    case kPresetPage:
        m_preset->SetPluginInfo(&m_info);
        connect(m_preset, &KAV_PresetDlg::SigFreshUI, this, &LedView::On_SigFreshUI);
        break;
    case kCaptionPage:
        connect(m_caption, &KAV_SubtitleForm::SigFreshUI, this, &LedView::On_SigFreshUI);
        break;
    case kMiscPage: {
        connect(m_misc, &kav_miscDlg::SigFreshUI, this, &LedView::SigFreshUI);
        KAV_SysSettingDlg *system = m_misc->GetSysSettingDlg();
        // The section shows the language in force before it tells of its changes.
        system->SetLanguage(Language());
        connect(system, &KAV_SysSettingDlg::SigFreshUI, this, &LedView::On_SigFreshUI);
        connect(system, &KAV_SysSettingDlg::sigLanguageChange, this, &LedView::On_sigLanguageChange);
        break;
    }
    default:
        break;
    }
    // Without a view model yet, BindMore wires this page once one is bound.
    if (m_viewModel)
        WirePageToViewModel(Page(index));
}

void LedView::WirePageToViewModel(QObject *page)
{
    // The page itself goes first, then all its descendants, so a panel deep inside still gets its
    // typed requests connected.
    QList<QObject *> objects = page->findChildren<QObject *>();
    objects.prepend(page);
    for (QObject *object : qAsConst(objects)) {
        for (const auto &request : kTypedRequests) {
            // Skips objects that do not declare this signal.
            if (object->metaObject()->indexOfSignal(request.signal) < 0)
                continue;
            // Adds the code digit that SIGNAL() would add, e.g. "2SigOnOffLayer(int,bool)".
            const QByteArray signal = QByteArray::number(QSIGNAL_CODE) + request.signal;
            ConnectPoint(m_viewModel, request.point, object, signal.constData(), false);
        }
    }
}

// The input list and the layer share the start page. The title bar has no page, so it gives -1.
int LedView::PageOf(LedTarget target)
{
    switch (target) {
    case LedTarget::Project: return kProjectPage;
    case LedTarget::Picture: return kPicturePage;
    case LedTarget::InputList:
    case LedTarget::Layer: return kStartPage;
    case LedTarget::Preset: return kPresetPage;
    case LedTarget::Caption: return kCaptionPage;
    case LedTarget::Misc: return kMiscPage;
    case LedTarget::TitleBar: break;
    }
    return -1;
}

// Returns false when no device has been selected. Otherwise each selection target on this page
// gets the id; both start page targets are told for that index.
bool LedView::TellBeforeReplay(int index)
{
    if (!m_selected)
        return false;
    unsigned int machineId = m_selectedId;
    for (LedTarget target : m_info.selectionTargets) {
        if (PageOf(target) == index)
            Deliver(target, Led::kSelectionType, 0, &machineId);
    }
    return true;
}

// Only the preset page gets the extra step after the replay.
void LedView::TellAfterReplay(int index)
{
    if (index != kPresetPage)
        return;
    m_saveLoad.TellWhatTheReplayLeftOut(
        [this](unsigned int Type, unsigned int subType, void *Data) {
            // The first callback passes the left-out refreshes to the preset page unchanged.
            Deliver(LedTarget::Preset, Type, subType, Data);
        },
        [this](int mode) {
            ProjectInfo project;
            project.mode = mode;
            m_session.Answer(project);
            // An empty name means no current project, so nothing is delivered.
            if (!project.name.isEmpty())
                Deliver(LedTarget::Preset, LedCode::FreshProject, LedCode::FreshProjectName, &project);
        });
}

void LedView::NoteForSaveLoad(unsigned int Type, unsigned int subType, const void *Data)
{
    using namespace LedCode;
    // The flags are read as an array of Led::kMaxPresets bytes.
    if (Type == FreshPresetFlags) {
        m_saveLoad.NoteFlags(CatchingUp(), Type, subType, 0,
                             ToldRefreshes::ArrayOf<Led::kMaxPresets>(static_cast<const BYTE *>(Data)));
    } else if (Type == FreshProject && subType == FreshProjectName) {
        m_saveLoad.NoteProject(CatchingUp(), static_cast<const ProjectInfo *>(Data)->mode);
    }
}

// ---- wiring --------------------------------------------------------------------------------

void LedView::BindMore(ViewModel *viewModel)
{
    // Selections from the view model reach On_SigSelectMachineUI.
    ConnectPoint(viewModel, ConnectionPoint::SelectMachineUI, this,
                 SLOT(On_SigSelectMachineUI(unsigned int)), true);
    // Only pages built so far are wired here; later ones are wired in WirePage.
    for (int i = 0; i < kPageCount; ++i) {
        if (QWidget *page = Page(i))
            WirePageToViewModel(page);
    }
}

void LedView::On_SigFreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    emit SigFreshUI(Type, subType, Data);
}

void LedView::On_LayerPageRequest(unsigned int Type, unsigned int subType, void *Data)
{
    // The layer page's test pattern request is dropped unless the descriptor marks it wired.
    if (Type == LedCode::ReqTestPattern && !m_info.layerTestPatternWired)
        return;
    emit SigFreshUI(Type, subType, Data);
}

// ---- language ----------------------------------------------------------------------------

bool LedView::ShowLanguage(int lanType)
{
    // Returns false when the misc page is not built. It shows the language when WirePage builds
    // it.
    if (!m_misc)
        return false;
    m_misc->GetSysSettingDlg()->SetLanguage(lanType);
    return true;
}

// ---- selection, refreshes, menu ------------------------------------------------------------

void LedView::ArrangeStartPage(bool forLayer)
{
    ArrangeSplit(m_inputList, m_layer, forLayer);
    // List mode beside the layer page, grid mode otherwise.
    m_inputList->SetDisplayMode(forLayer ? kListMode : kGridMode);
    // Only when the descriptor asks for it, and only for the layer menu.
    if (forLayer && m_info.layerMenuReselectsInput)
        ReselectLayerInput();
}

void LedView::ReselectLayerInput()
{
    // The layer page's configuration section keeps the input the device last named for the
    // layer (3, 0); the input list selects it again and asks the device about it.
    const int input = m_layer->GetLayerSetDlg()->GetLayerCfgDlg()->InputIndex();
    // Selecting the cell again makes the input list ask the device about that input.
    m_inputList->Refresh_InputSrcCell(input);
}

void LedView::On_SigSelectMachineUI(unsigned int machineId)
{
    // Once the view is no longer alive, a selection changes nothing.
    if (!Alive())
        return;
    m_selected = true;
    m_selectedId = machineId;
    // The session is updated first, so targets asking for the project see the new model's folder.
    m_session.Select(machineId);
    unsigned int data = machineId;
    for (LedTarget target : m_info.selectionTargets)
        Deliver(target, Led::kSelectionType, 0, &data);
    // The badge speaks of the selected device only, once it has reported.
    m_badge3DShown = false;
    // Without a bar, the id stays in m_selectedId, and EnsureTitleBar applies it later.
    if (!m_menuBar)
        return;
    m_menuBar->SetMenuEnabled(LedTitleBar::kSubtitleMenu,
                              !m_info.title.subtitleDisabledIds.contains(machineId));
    m_menuBar->FreshUI(Led::kSelectionType, 0, &data);
}

void LedView::On_SigFreshViewData(unsigned int Type, unsigned int subType, void *Data)
{
    // A null Data is dropped for every Type.
    if (!Data || !Alive())
        return;
    // The question is filled before delivery, so every target receives the answered ProjectInfo.
    if (Type == m_info.projectAskType && subType == m_info.projectAskSub)
        m_session.Answer(*static_cast<ProjectInfo *>(Data));
    // Each target the descriptor names for this Type and subType is considered in turn.
    const QVector<LedTarget> targets = m_info.TargetsOf(Type, subType);
    for (LedTarget target : targets) {
        if (!Receives(PageOf(target)))
            continue;
        // The preset refresh is noted before delivery, whether or not the preset page is built.
        if (target == LedTarget::Preset)
            NoteForSaveLoad(Type, subType, Data);
        Deliver(target, Type, subType, Data);
    }
}

void LedView::SetDeliveryObserver(DeliveryObserver observer)
{
    // Replaces the observer for every view; an empty observer stops the reports.
    TheDeliveryObserver() = std::move(observer);
}

void LedView::Deliver(LedTarget target, unsigned int Type, unsigned int subType, void *Data)
{
    // A page not built yet learns what it needs when it is built. The device side's messages
    // and push progress are shown by the project page, so it is built for them.
    if (target == LedTarget::Project && !m_project
        && (m_info.IsMessage(Type, subType) || m_info.IsProgress(Type, subType)))
        EnsurePage(kProjectPage);
    // Stays null for the title bar, so title bar deliveries are never reported to the observer.
    QWidget *page = nullptr;
    switch (target) {
    case LedTarget::Project:
        if (m_project)
            m_project->FreshUI(Type, subType, Data);
        page = m_project;
        break;
    case LedTarget::Picture:
        if (m_picture)
            m_picture->FreshUI(Type, subType, Data);
        page = m_picture;
        break;
    case LedTarget::InputList:
        if (m_inputList)
            m_inputList->FreshUI(Type, subType, Data);
        page = m_inputList;
        break;
    case LedTarget::Layer:
        if (m_layer)
            m_layer->FreshUI(Type, subType, Data);
        page = m_layer;
        break;
    case LedTarget::Preset:
        if (m_preset)
            m_preset->FreshUI(Type, subType, Data);
        page = m_preset;
        break;
    case LedTarget::Caption:
        if (m_caption)
            m_caption->FreshUI(Type, subType, Data);
        page = m_caption;
        break;
    case LedTarget::Misc:
        if (m_misc)
            m_misc->FreshUI(Type, subType, Data);
        page = m_misc;
        break;
    case LedTarget::TitleBar:
        if (m_menuBar)
            m_menuBar->FreshUI(Type, subType, Data);
        else if (Data && m_info.title.badge3D && Type != Led::kSelectionType
                 && Type == m_info.title.set3DType)
            m_badge3DShown = static_cast<const Set3D_ST *>(Data)->present == 1;
        break;
    }
    // Reports only deliveries to a built page.
    if (page && TheDeliveryObserver())
        TheDeliveryObserver()(page, Type, subType, Data);
}

CustomView *LedViewFactory::Create(unsigned int machineType, unsigned int machineId,
                                   QWidget *parent)
{
    // Null when the descriptor does not serve this type and id.
    if (!m_info.ServesFactory(machineType, machineId))
        return nullptr;
    LedView *view = NewView(machineType, machineId, parent);
    // Built at once, so the root widget exists before the host places the view.
    view->BuildUI();
    return view;
}
