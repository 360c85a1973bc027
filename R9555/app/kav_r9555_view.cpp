#include "kav_r9555_view.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFontDatabase>
#include <QLayout>
#include <QMetaObject>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>

#include <cstring>

#include "connectionpoints.h"
#include "kav_r9555titlebar.h"
#include "kavui.h"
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
#include "viewmodel.h"

namespace {

// The plug-in's translation, one translator for the whole plug-in.
TranslatorHolder &Translation()
{
    return TranslatorHolder::Of(QStringLiteral("LED_R9555"));
}

const char kProductTitle[] = "R9555";
const char kProductIcon[] = ":/res/Image/Logo_icon@2x.png";
constexpr int kProjectPage = 0;
constexpr int kOutputPage = 1;
constexpr int kPresetPage = 4;
constexpr int kSubtitlePage = 5;
constexpr int kMiscPage = 6;
constexpr int kLayerMenu = 2;
constexpr int kInputMenu = 3;
constexpr int kSubtitleMenu = 5;
constexpr int kReannounceLanguage = 3;

} // namespace

KAV_R9555_View::KAV_R9555_View(unsigned int machineType, unsigned int machineId, QWidget *parent)
    : CustomView(machineType, machineId, parent)
    , m_language(KAV_SysSettingDlg::kBuiltLanguage)
{
}

void KAV_R9555_View::BuildUI()
{
    if (!m_pRootWidget || m_menuBar)
        return;
    KavUi::init();
    m_pRootWidget->setObjectName(QStringLiteral("KAV_R9555_View"));

    // Every index holds its place until its page is built.
    for (int i = 0; i < kPageCount; ++i)
        m_pStackedWidget->addWidget(new QWidget(m_pStackedWidget));
    m_pStackedWidget->setCurrentIndex(kStartPage);
    // The start page too waits until the view is shown: of the device plug-ins' pages only the
    // one of the plug-in in front is seen at start, and a page built before the host moves the
    // view into its window is restyled whole by that move.
    m_pStackedWidget->installEventFilter(this);

    m_menuBar = new KAV_R9555TitleBar(m_pRootWidget, true);
    PlaceTitleBar(m_menuBar, QString::fromLatin1(kProductIcon), QString::fromLatin1(kProductTitle));
    connect(m_menuBar, &KAV_R9555TitleBar::Sig_SwitchMenu, this, &KAV_R9555_View::On_SwitchMenu);
}

bool KAV_R9555_View::eventFilter(QObject *watched, QEvent *event)
{
    // The stack hears of its showing after its children: the place of the start page may go.
    if (event->type() == QEvent::Show && watched == m_pStackedWidget) {
        watched->removeEventFilter(this);
        if (m_pStackedWidget->currentIndex() == kStartPage && !m_splitter)
            EnsurePage(kStartPage);
    }
    return CustomView::eventFilter(watched, event);
}

bool KAV_R9555_View::IsMatch(unsigned int machineType, unsigned int machineId)
{
    return machineType == m_machineType && machineId == kMachineId;
}

QWidget *KAV_R9555_View::Page(int index) const
{
    if (!m_pRootWidget)
        return nullptr;
    switch (index) {
    case kProjectPage: return m_project;
    case kOutputPage: return m_output;
    case kStartPage: return m_splitter;
    case kPresetPage: return m_preset;
    case kSubtitlePage: return m_subtitle;
    case kMiscPage: return m_misc;
    default: return nullptr;
    }
}

// ---- building pages ----------------------------------------------------------------------

bool KAV_R9555_View::EnsurePage(int index)
{
    if (!m_pRootWidget || index < 0 || index >= kPageCount || index == kSparePage)
        return false;
    if (Page(index))
        return true;
    // Built on its own, then put in its place: a page built inside the styled window would keep
    // the window's looks for the parts it styles itself while it is built (its scroll bars).
    // The start page is built in its place: it is in front at start, where restyling it whole
    // on the move would cost most, and it styles its scroll areas before they join it.
    QWidget *page = nullptr;
    switch (index) {
    case kProjectPage: page = m_project = new pojectform(nullptr); break;
    case kOutputPage:
        // The OUTPUT canvas keeps the LAYER canvas's zoom.
        EnsurePage(kStartPage);
        page = m_output = new KAV_OutputForm(nullptr);
        break;
    case kStartPage: BuildSplitter(); page = m_splitter; break;
    case kPresetPage: page = m_preset = new KAV_PresetDlg(nullptr); break;
    case kSubtitlePage: page = m_subtitle = new KAV_SubtitleForm(nullptr); break;
    case kMiscPage: page = m_misc = new kav_miscDlg(nullptr); break;
    default: return false;
    }
    // The page takes its place's index; the page shown stays in front.
    QWidget *place = m_pStackedWidget->widget(index);
    const bool inFront = m_pStackedWidget->currentWidget() == place;
    m_pStackedWidget->insertWidget(index, page);
    if (inFront) {
        // Shown at once: laid out before it is shown, not from the event queue after the first
        // paint of its place, and then repainted in pieces.
        const bool visible = m_pStackedWidget->isVisible();
        if (visible)
            m_pStackedWidget->layout()->activate();
        m_pStackedWidget->setCurrentWidget(page);
        if (visible)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
    m_pStackedWidget->removeWidget(place);
    delete place;
    WirePage(index);
    CatchUp(index);
    return true;
}

void KAV_R9555_View::BuildSplitter()
{
    // Styled before its parts exist: styling it afterwards would restyle them whole.
    m_splitter = new QSplitter(Qt::Horizontal, m_pStackedWidget);
    m_splitter->setStyleSheet(QStringLiteral("QSplitter::handle { background-color: #0d0d0d }"));
    m_inputList = new KAV_InputSrcDlg(m_splitter);
    m_layer = new KAV_LayerDlg(m_splitter);
    m_splitter->addWidget(m_inputList);
    m_splitter->addWidget(m_layer);
    m_inputList->setMinimumWidth(kInputListWidth);
    m_inputList->setMaximumWidth(kInputListWidth);
    m_splitter->setHandleWidth(1);
    m_splitter->setChildrenCollapsible(false);
}

void KAV_R9555_View::WirePage(int index)
{
    switch (index) {
    case kProjectPage:
        m_project->SetProjectSession(&m_projectSession);
        connect(m_project, &pojectform::SigFreshUI, this, &KAV_R9555_View::SigFreshUI);
        break;
    case kOutputPage:
        connect(m_output, &KAV_OutputForm::SigFreshUI, this, &KAV_R9555_View::SigFreshUI);
        // The two canvases keep one zoom value: the new canvas takes the one in force.
        connect(m_layer, &KAV_LayerDlg::SigCanveData, m_output, &KAV_OutputForm::On_SigCanveData);
        connect(m_output, &KAV_OutputForm::SigCanveData, m_layer, &KAV_LayerDlg::On_SigCanveData);
        m_output->On_SigCanveData(m_layer->GetLayerOperateForm()->CanvasSpinBox()->value());
        break;
    case kStartPage:
        connect(m_layer, &KAV_LayerDlg::SigFreshUI, this, &KAV_R9555_View::SigFreshUI);
        connect(m_inputList, &KAV_InputSrcDlg::SigFreshUI, this, &KAV_R9555_View::SigFreshUI);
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
        m_misc->GetSysSettingDlg()->SetLanguage(m_language);
        connect(m_misc, &kav_miscDlg::sigLanguageChange, this, &KAV_R9555_View::On_sigLanguageChange);
        connect(m_misc, &kav_miscDlg::SigFreshUI, this, &KAV_R9555_View::SigFreshUI);
        break;
    default:
        break;
    }
}

QVector<KAV_R9555_View::Target> KAV_R9555_View::TargetsOfPage(int index)
{
    switch (index) {
    case kProjectPage: return {Target::Project};
    case kOutputPage: return {Target::Output};
    case kStartPage: return {Target::InputList, Target::Layer};
    case kPresetPage: return {Target::Preset};
    case kSubtitlePage: return {Target::Subtitle};
    case kMiscPage: return {Target::Misc};
    default: return {};
    }
}

void KAV_R9555_View::CatchUp(int index)
{
    if (!m_viewModel)
        return;
    // The view model is the plug-in's own, out of this library's reach: it is asked by name.
    // Without a selected processor that has reported its state it tells nothing.
    const QMetaObject *meta = m_viewModel->metaObject();
    if (meta->indexOfMethod("ReplayState()") < 0)
        return;
    // A page may be built while a refresh is being handed out (the project page for a
    // progress report).
    const QVector<Target> handingOut = m_catchingUp;
    m_catchingUp = TargetsOfPage(index);
    QMetaObject::invokeMethod(m_viewModel.data(), "ReplayState", Qt::DirectConnection);
    m_catchingUp = handingOut;
}

// ---- wiring --------------------------------------------------------------------------------

void KAV_R9555_View::Bind(ViewModel *viewModel)
{
    if (!viewModel || !Alive() || m_viewModel)
        return;
    m_viewModel = viewModel;
    using namespace ConnectionPoint;
    ConnectPoint(viewModel, FreshViewData, this,
                 SLOT(On_SigFreshViewData(unsigned int, unsigned int, void *)), true);
    ConnectPoint(viewModel, SelectMachineTitle, this, SLOT(On_SigSelectMachineTitle(QString)), true);
    ConnectPoint(viewModel, FreshUIRequest, this,
                 SIGNAL(SigFreshUI(unsigned int, unsigned int, void *)), false);
    ConnectPoint(viewModel, LanguageChangeInternal, this, SIGNAL(sigLanguageChange(LANGUAGE_TYPE)),
                 false);
    ConnectPoint(viewModel, HideCheckedInternal, m_menuBar, SIGNAL(sigHideChecked(bool)), false);
}

// ---- language ----------------------------------------------------------------------------

void KAV_R9555_View::SetLanguage(int lanType)
{
    // The number comes unchecked from config.ini; the pages know 0 to 3 only.
    if (lanType < 0 || lanType > kReannounceLanguage) {
        qCDebug(lcR9555) << "language" << lanType << "unknown, English taken";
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

QString KAV_R9555_View::LanguageFile(int language)
{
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

void KAV_R9555_View::On_sigLanguageChange(LANGUAGE_TYPE LanguageType)
{
    int language = int(LanguageType);
    // Only the three languages go on to the host and TargetPlugin.
    if (language < LANGUAGE_ENGLISH || language > LANGUAGE_CHINESE_TRAD)
        language = LANGUAGE_ENGLISH;
    m_language = language;
    // The system page announces the language it shows through this slot too (SetLanguage
    // (3), and once more after every change): the texts loaded stay as they are.
    if (!Translation().Ensure(language))
        qCDebug(lcR9555) << "no translation file" << LanguageFile(language);
    qCDebug(lcR9555) << "KAV_R9555_View::On_sigLanguageChange" << language;
    emit sigLanguageChange(static_cast<LANGUAGE_TYPE>(language));
}

// ---- menu, selection, refreshes ------------------------------------------------------------

void KAV_R9555_View::On_SwitchMenu(int menuId)
{
    if (!Alive())
        return;
    switch (menuId) {
    case kLayerMenu:
        EnsurePage(kStartPage);
        m_inputList->setMinimumWidth(kInputListWidth);
        m_inputList->setMaximumWidth(kInputListWidth);
        m_layer->show();
        m_inputList->SetDisplayMode(1);
        m_pStackedWidget->setCurrentIndex(kStartPage);
        break;
    case kInputMenu:
        EnsurePage(kStartPage);
        m_inputList->setMaximumWidth(9999);
        m_layer->hide();
        m_inputList->SetDisplayMode(0);
        m_pStackedWidget->setCurrentIndex(kStartPage);
        break;
    default:
        // Any other number shows nothing new.
        if (EnsurePage(menuId))
            m_pStackedWidget->setCurrentIndex(menuId);
        break;
    }
}

void KAV_R9555_View::On_SigSelectMachineTitle(QString titleStr)
{
    if (Alive())
        m_menuBar->SetTitleName(0, titleStr);
}

void KAV_R9555_View::On_SigSelectMachineUI(unsigned int machineId)
{
    Q_UNUSED(machineId);
}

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
    case FreshFunction: return {Target::Misc, Target::Output};
    case FreshMessage: return {Target::Misc, Target::Subtitle, Target::Project};
    case FreshProject: return {Target::Preset, Target::Project};
    default: return {};
    }
}

void KAV_R9555_View::On_SigFreshViewData(unsigned int Type, unsigned int subType, void *Data)
{
    using namespace R9555Code;
    if (!Data || !Alive())
        return;
    // The device side's questions are answered whether or not the project page exists.
    if (Type == FreshProject && subType == FreshProjectCurrent)
        m_projectSession.ChooseFirstProject();
    else if (Type == FreshProject && subType == FreshProjectAsk)
        m_projectSession.Answer(*static_cast<ProjectInfo *>(Data));
    if (Type == FreshFunction && m_catchingUp.isEmpty()) {
        // Captions exist only in the function with four outputs.
        qint32 function = 0;
        std::memcpy(&function, Data, sizeof function);
        m_pTitleBar->SetMenuEnabled(kSubtitleMenu, function == 1);
    }
    const QVector<Target> targets = TargetsOf(Type);
    for (Target target : targets) {
        if (m_catchingUp.isEmpty() || m_catchingUp.contains(target))
            Deliver(target, Type, subType, Data);
    }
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
    if (machineType != KAV_R9555_View::kMachineType || machineId != KAV_R9555_View::kMachineId)
        return nullptr;
    auto *view = new KAV_R9555_View(machineType, machineId, parent);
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
    const int id = QFontDatabase::addApplicationFontFromData(file.readAll());
    return QFontDatabase::applicationFontFamilies(id).value(0);
}
