#include "ledview.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QMetaMethod>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "connectionpoints.h"
#include "kavui.h"
#include "ledlog.h"
#include "ledpoints.h"
#include "ledtitlebar.h"
#include "ledviewmodel.h"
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

namespace {

constexpr int kProjectPage = 0;
constexpr int kPicturePage = 1;
constexpr int kPresetPage = 4;
constexpr int kCaptionPage = 5;
constexpr int kMiscPage = 6;
constexpr int kLayerMenu = 2;
constexpr int kInputMenu = 3;
constexpr int kListMode = 1;
constexpr int kGridMode = 0;
constexpr int kReannounceLanguage = 3;

// The typed requests of the pages' panels. They reach model slots that take no action (every
// request that acts travels as SigFreshUI); wherever a built page or panel declares one, it
// is connected to its point all the same.
const struct {
    const char *signal;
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

LedView::DeliveryObserver &TheDeliveryObserver()
{
    static LedView::DeliveryObserver observer;
    return observer;
}

TranslatorHolder &Translation(const LedPluginInfo &info)
{
    return TranslatorHolder::Of(info.translationBase);
}

} // namespace

LedView::LedView(const LedPluginInfo &info, unsigned int machineType, unsigned int machineId,
                 QWidget *parent)
    : CustomView(machineType, machineId, parent)
    , m_info(info)
    , m_session(info)
    , m_language(KAV_SysSettingDlg::kBuiltLanguage)
{
}

LedView::~LedView() = default;

LedTitleBar *LedView::NewTitleBar(QWidget *parent)
{
    return new LedTitleBar(parent, true, m_info.title);
}

void LedView::BuildUI()
{
    if (!m_pRootWidget || m_built)
        return;
    m_built = true;
    KavUi::init();
    m_pRootWidget->setObjectName(QString::fromLatin1(metaObject()->className()));

    for (int i = 0; i < kPageCount; ++i) {
        m_slots[i] = new QWidget(m_pStackedWidget);
        auto *layout = new QVBoxLayout(m_slots[i]);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        m_pStackedWidget->addWidget(m_slots[i]);
    }
    // The start page too waits until it is shown: of the device plug-ins' pages only the one
    // of the plug-in in front is seen at start.
    m_slots[kStartPage]->installEventFilter(this);
    m_pStackedWidget->setCurrentIndex(kStartPage);

    // So is the title bar: the window buttons act on the window the root widget is in now,
    // before the host moves it into its stack.
    LayOutRoot();
    m_barWindow = m_pRootWidget->parentWidget();
    m_pRootWidget->installEventFilter(this);
}

void LedView::EnsureTitleBar()
{
    if (m_menuBar || !Alive())
        return;
    m_pRootWidget->removeEventFilter(this);
    m_menuBar = NewTitleBar(m_pRootWidget);
    m_menuBar->SetGrandParentWidget(m_barWindow);
    PlaceTitleBar(m_menuBar, m_info.title.productIcon, m_info.title.productTitle);
    connect(m_menuBar, &LedTitleBar::Sig_SwitchMenu, this, &LedView::On_SwitchMenu);
    if (m_viewModel)
        ConnectPoint(m_viewModel, ConnectionPoint::HideCheckedInternal, m_menuBar,
                     SIGNAL(sigHideChecked(bool)), false);
    if (m_titleNamed)
        m_menuBar->SetTitleName(0, m_titleName);
    if (m_selected) {
        m_menuBar->SetMenuEnabled(LedTitleBar::kSubtitleMenu,
                                  !m_info.title.subtitleDisabledIds.contains(m_selectedId));
        unsigned int machineId = m_selectedId;
        m_menuBar->FreshUI(Led::kSelectionType, 0, &machineId);
    }
    if (QLabel *badge = m_menuBar->Badge3D())
        badge->setVisible(m_badge3DShown);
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
    if (event->type() == QEvent::Show && watched == m_slots[kStartPage]) {
        watched->removeEventFilter(this);
        // LAYER or INPUT may have built it before.
        if (!m_splitter && EnsurePage(kStartPage) && m_slots[kStartPage]->isVisible()) {
            // The slot is visible already: the page it was just given would otherwise be laid
            // out and shown only from the event queue, after the slot's first paint, and
            // repainted in pieces then.
            m_slots[kStartPage]->layout()->activate();
            m_splitter->show();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        }
    }
    return CustomView::eventFilter(watched, event);
}

bool LedView::IsMatch(unsigned int machineType, unsigned int machineId)
{
    return machineType == m_machineType && m_info.factoryIds.contains(machineId);
}

QWidget *LedView::Page(int index) const
{
    if (!m_pRootWidget)
        return nullptr;
    switch (index) {
    case kProjectPage: return m_project;
    case kPicturePage: return m_picture;
    case kStartPage: return m_splitter;
    case kPresetPage: return m_preset;
    case kCaptionPage: return m_caption;
    case kMiscPage: return m_misc;
    default: return nullptr;
    }
}

LedTitleBar *LedView::MenuBar() const
{
    return m_pRootWidget ? m_menuBar : nullptr;
}

// ---- building pages ----------------------------------------------------------------------

bool LedView::EnsurePage(int index)
{
    if (!m_pRootWidget || index < 0 || index >= kPageCount || index == kSparePage)
        return false;
    if (Page(index))
        return true;
    QWidget *slot = m_slots[index];
    QWidget *page = nullptr;
    switch (index) {
    case kProjectPage: page = m_project = new pojectform(slot); break;
    case kPicturePage: page = m_picture = new KAV_PicSetDlg(m_info.picture, slot); break;
    case kStartPage: BuildSplitter(); page = m_splitter; break;
    case kPresetPage: page = m_preset = new KAV_PresetDlg(slot); break;
    case kCaptionPage: page = m_caption = new KAV_SubtitleForm(slot, m_info.caption); break;
    case kMiscPage: page = m_misc = new kav_miscDlg(m_info, slot); break;
    default: return false;
    }
    slot->layout()->addWidget(page);
    WirePage(index);
    if (m_viewModel)
        WirePageToViewModel(page);
    CatchUp(index);
    return true;
}

void LedView::BuildSplitter()
{
    // Made outside the window and moved into its slot, as a page made with the view was: made
    // inside the window's style-sheet tree, its scroll bars would keep the plain look Qt
    // worked out for them before the layer page gave its scroll area a style sheet.
    m_splitter = new QSplitter(Qt::Horizontal);
    m_inputList = new KAV_InputSrcDlg(m_info.inputPage, m_splitter);
    m_layer = new KAV_LayerDlg(m_info.layerPage, m_splitter);
    m_splitter->addWidget(m_inputList);
    m_splitter->addWidget(m_layer);
    m_inputList->setMinimumWidth(kInputListWidth);
    m_inputList->setMaximumWidth(kInputListWidth);
    m_inputList->SetDisplayMode(kListMode);
    m_splitter->setHandleWidth(1);
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setStyleSheet(QStringLiteral("QSplitter::handle { background-color: #0d0d0d }"));
}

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
        system->SetLanguage(m_language);
        connect(system, &KAV_SysSettingDlg::SigFreshUI, this, &LedView::On_SigFreshUI);
        connect(system, &KAV_SysSettingDlg::sigLanguageChange, this, &LedView::On_sigLanguageChange);
        break;
    }
    default:
        break;
    }
}

void LedView::WirePageToViewModel(QObject *page)
{
    QList<QObject *> objects = page->findChildren<QObject *>();
    objects.prepend(page);
    for (QObject *object : qAsConst(objects)) {
        for (const auto &request : kTypedRequests) {
            if (object->metaObject()->indexOfSignal(request.signal) < 0)
                continue;
            const QByteArray signal = QByteArray::number(QSIGNAL_CODE) + request.signal;
            ConnectPoint(m_viewModel, request.point, object, signal.constData(), false);
        }
    }
}

QVector<LedTarget> LedView::TargetsOfPage(int index)
{
    switch (index) {
    case kProjectPage: return {LedTarget::Project};
    case kPicturePage: return {LedTarget::Picture};
    case kStartPage: return {LedTarget::InputList, LedTarget::Layer};
    case kPresetPage: return {LedTarget::Preset};
    case kCaptionPage: return {LedTarget::Caption};
    case kMiscPage: return {LedTarget::Misc};
    default: return {};
    }
}

void LedView::CatchUp(int index)
{
    if (!m_selected)
        return;
    const QVector<LedTarget> targets = TargetsOfPage(index);
    unsigned int machineId = m_selectedId;
    for (LedTarget target : m_info.selectionTargets) {
        if (targets.contains(target))
            Deliver(target, Led::kSelectionType, 0, &machineId);
    }
    auto *viewModel = qobject_cast<LedViewModel *>(m_viewModel.data());
    if (!viewModel)
        return;
    // A page may be built while a refresh is being handed out (the project page for a message).
    const QVector<LedTarget> handingOut = m_catchingUp;
    m_catchingUp = targets;
    viewModel->ReplayState();
    m_catchingUp = handingOut;
}

// ---- wiring --------------------------------------------------------------------------------

void LedView::Bind(ViewModel *viewModel)
{
    if (!viewModel || !Alive() || m_viewModel)
        return;
    m_viewModel = viewModel;
    using namespace ConnectionPoint;
    ConnectPoint(viewModel, FreshViewData, this,
                 SLOT(On_SigFreshViewData(unsigned int, unsigned int, void *)), true);
    ConnectPoint(viewModel, FreshUIRequest, this,
                 SIGNAL(SigFreshUI(unsigned int, unsigned int, void *)), false);
    ConnectPoint(viewModel, SelectMachineTitle, this, SLOT(On_SigSelectMachineTitle(QString)), true);
    ConnectPoint(viewModel, SelectMachineUI, this, SLOT(On_SigSelectMachineUI(unsigned int)), true);
    ConnectPoint(viewModel, LanguageChangeInternal, this, SIGNAL(sigLanguageChange(LANGUAGE_TYPE)),
                 false);
    if (m_menuBar)
        ConnectPoint(viewModel, HideCheckedInternal, m_menuBar, SIGNAL(sigHideChecked(bool)),
                     false);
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
    if (Type == LedCode::ReqTestPattern && !m_info.layerTestPatternWired)
        return;
    emit SigFreshUI(Type, subType, Data);
}

// ---- language ----------------------------------------------------------------------------

void LedView::SetLanguage(int lanType)
{
    // The number comes unchecked from config.ini.
    if (lanType < 0 || lanType > kReannounceLanguage) {
        qCDebug(lcLed) << "language" << lanType << "unknown, English taken";
        lanType = LANGUAGE_ENGLISH;
    }
    if (lanType != kReannounceLanguage)
        On_sigLanguageChange(static_cast<LANGUAGE_TYPE>(lanType));
    if (!Alive())
        return;
    if (m_misc)
        m_misc->GetSysSettingDlg()->SetLanguage(lanType);
    else if (lanType == kReannounceLanguage)
        On_sigLanguageChange(static_cast<LANGUAGE_TYPE>(m_language)); // as the section would
}

void LedView::On_sigLanguageChange(LANGUAGE_TYPE LanguageType)
{
    int language = int(LanguageType);
    // Only the three languages go on to the host and TargetPlugin.
    if (language < LANGUAGE_ENGLISH || language > LANGUAGE_CHINESE_TRAD)
        language = LANGUAGE_ENGLISH;
    m_language = language;
    // The system section announces the language it shows through this slot too: the texts
    // loaded for that language stay as they are.
    TranslatorHolder &translation = Translation(m_info);
    if (!translation.Ensure(language))
        qCDebug(lcLed) << "no translation file" << translation.File(language);
    emit sigLanguageChange(static_cast<LANGUAGE_TYPE>(language));
}

// ---- selection, refreshes, menu ------------------------------------------------------------

void LedView::On_SwitchMenu(int menuId)
{
    if (!Alive())
        return;
    switch (menuId) {
    case kLayerMenu:
        EnsurePage(kStartPage);
        m_inputList->setMinimumWidth(kInputListWidth);
        m_inputList->setMaximumWidth(kInputListWidth);
        m_layer->show();
        m_inputList->SetDisplayMode(kListMode);
        if (m_info.layerMenuReselectsInput)
            ReselectLayerInput();
        m_pStackedWidget->setCurrentIndex(kStartPage);
        break;
    case kInputMenu:
        EnsurePage(kStartPage);
        m_inputList->setMaximumWidth(kWideInputList);
        m_layer->hide();
        m_inputList->SetDisplayMode(kGridMode);
        m_pStackedWidget->setCurrentIndex(kStartPage);
        break;
    default:
        EnsurePage(menuId);
        m_pStackedWidget->setCurrentIndex(menuId);
        break;
    }
}

void LedView::ReselectLayerInput()
{
    // The layer page's configuration section keeps the input the device last named for the
    // layer (3, 0); the input list selects it again and asks the device about it.
    const int input = m_layer->GetLayerSetDlg()->GetLayerCfgDlg()->InputIndex();
    m_inputList->Refresh_InputSrcCell(input);
}

void LedView::On_SigSelectMachineTitle(QString titleStr)
{
    if (!Alive())
        return;
    m_titleName = titleStr;
    m_titleNamed = true;
    if (m_menuBar)
        m_menuBar->SetTitleName(0, titleStr);
}

void LedView::On_SigSelectMachineUI(unsigned int machineId)
{
    if (!Alive())
        return;
    m_selected = true;
    m_selectedId = machineId;
    m_session.Select(machineId);
    unsigned int data = machineId;
    for (LedTarget target : m_info.selectionTargets)
        Deliver(target, Led::kSelectionType, 0, &data);
    // The badge speaks of the selected device only, once it has reported.
    m_badge3DShown = false;
    if (!m_menuBar)
        return;
    m_menuBar->SetMenuEnabled(LedTitleBar::kSubtitleMenu,
                              !m_info.title.subtitleDisabledIds.contains(machineId));
    m_menuBar->FreshUI(Led::kSelectionType, 0, &data);
}

void LedView::On_SigFreshViewData(unsigned int Type, unsigned int subType, void *Data)
{
    if (!Data || !Alive())
        return;
    if (Type == m_info.projectAskType && subType == m_info.projectAskSub)
        m_session.Answer(*static_cast<ProjectInfo *>(Data));
    const QVector<LedTarget> targets = m_info.TargetsOf(Type, subType);
    for (LedTarget target : targets) {
        if (m_catchingUp.isEmpty() || m_catchingUp.contains(target))
            Deliver(target, Type, subType, Data);
    }
}

void LedView::SetDeliveryObserver(DeliveryObserver observer)
{
    TheDeliveryObserver() = std::move(observer);
}

void LedView::Deliver(LedTarget target, unsigned int Type, unsigned int subType, void *Data)
{
    // A page not built yet learns what it needs when it is built. The device side's messages
    // and push progress are shown by the project page, so it is built for them.
    if (target == LedTarget::Project && !m_project
        && (m_info.IsMessage(Type, subType) || m_info.IsProgress(Type, subType)))
        EnsurePage(kProjectPage);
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
    if (page && TheDeliveryObserver())
        TheDeliveryObserver()(page, Type, subType, Data);
}

CustomView *LedViewFactory::Create(unsigned int machineType, unsigned int machineId,
                                   QWidget *parent)
{
    if (!m_info.ServesFactory(machineType, machineId))
        return nullptr;
    LedView *view = NewView(machineType, machineId, parent);
    view->BuildUI();
    return view;
}
