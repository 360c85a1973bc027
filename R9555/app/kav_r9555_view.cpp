#include "kav_r9555_view.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>
#include <QSplitter>
#include <QStackedWidget>

#include <cstring>

#include "connectionpoints.h"
#include "kav_r9555titlebar.h"
#include "kavui.h"
#include "pages/kav_inputsrcdlg.h"
#include "pages/kav_layerdlg.h"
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
constexpr int kSubtitleMenu = 5;
constexpr int kReannounceLanguage = 3;

} // namespace

KAV_R9555_View::KAV_R9555_View(unsigned int machineType, unsigned int machineId, QWidget *parent)
    : CustomView(machineType, machineId, parent)
{
}

void KAV_R9555_View::BuildUI()
{
    if (!m_pRootWidget || m_project)
        return;
    KavUi::init();
    m_pRootWidget->setObjectName(QStringLiteral("KAV_R9555_View"));

    m_splitter = new QSplitter(Qt::Horizontal, m_pStackedWidget);
    m_inputList = new KAV_InputSrcDlg(m_splitter);
    m_layer = new KAV_LayerDlg(m_splitter);
    m_splitter->addWidget(m_inputList);
    m_splitter->addWidget(m_layer);
    m_inputList->setMinimumWidth(kInputListWidth);
    m_inputList->setMaximumWidth(kInputListWidth);
    m_splitter->setHandleWidth(1);
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setStyleSheet(QStringLiteral("QSplitter::handle { background-color: #0d0d0d }"));

    m_project = new pojectform(m_pStackedWidget);
    m_project->SetProjectSession(&m_projectSession);
    m_output = new KAV_OutputForm(m_pStackedWidget);
    m_spareInputList = new KAV_InputSrcDlg(m_pStackedWidget);
    m_preset = new KAV_PresetDlg(m_pStackedWidget);
    m_subtitle = new KAV_SubtitleForm(m_pStackedWidget);
    m_misc = new kav_miscDlg(m_pStackedWidget);
    m_pStackedWidget->addWidget(m_project);
    m_pStackedWidget->addWidget(m_output);
    m_pStackedWidget->addWidget(m_splitter);
    m_pStackedWidget->addWidget(m_spareInputList);
    m_pStackedWidget->addWidget(m_preset);
    m_pStackedWidget->addWidget(m_subtitle);
    m_pStackedWidget->addWidget(m_misc);
    m_pStackedWidget->setCurrentIndex(2);

    m_menuBar = new KAV_R9555TitleBar(m_pRootWidget, true);
    PlaceTitleBar(m_menuBar, QString::fromLatin1(kProductIcon), QString::fromLatin1(kProductTitle));
    connect(m_menuBar, &KAV_R9555TitleBar::Sig_SwitchMenu, this, &KAV_R9555_View::On_SwitchMenu);
}

bool KAV_R9555_View::IsMatch(unsigned int machineType, unsigned int machineId)
{
    return machineType == m_machineType && machineId == kMachineId;
}

void KAV_R9555_View::Bind(ViewModel *viewModel)
{
    if (!viewModel || !HasPages())
        return;
    using namespace ConnectionPoint;
    ConnectPoint(viewModel, FreshViewData, this,
                 SLOT(On_SigFreshViewData(unsigned int, unsigned int, void *)), true);
    ConnectPoint(viewModel, SelectMachineTitle, this, SLOT(On_SigSelectMachineTitle(QString)), true);
    ConnectPoint(viewModel, FreshUIRequest, this,
                 SIGNAL(SigFreshUI(unsigned int, unsigned int, void *)), false);
    ConnectPoint(viewModel, LanguageChangeInternal, this, SIGNAL(sigLanguageChange(LANGUAGE_TYPE)),
                 false);
    ConnectPoint(viewModel, HideCheckedInternal, m_menuBar, SIGNAL(sigHideChecked(bool)), false);

    connect(m_project, &pojectform::SigFreshUI, this, &KAV_R9555_View::SigFreshUI);
    connect(m_output, &KAV_OutputForm::SigFreshUI, this, &KAV_R9555_View::SigFreshUI);
    connect(m_layer, &KAV_LayerDlg::SigFreshUI, this, &KAV_R9555_View::SigFreshUI);
    connect(m_inputList, &KAV_InputSrcDlg::SigFreshUI, this, &KAV_R9555_View::SigFreshUI);
    connect(m_inputList, &KAV_InputSrcDlg::SigClickInputSrc, m_layer,
            &KAV_LayerDlg::On_SigClickInputSrc);
    // The two canvases keep one zoom value.
    connect(m_layer, &KAV_LayerDlg::SigCanveData, m_output, &KAV_OutputForm::On_SigCanveData);
    connect(m_output, &KAV_OutputForm::SigCanveData, m_layer, &KAV_LayerDlg::On_SigCanveData);
    connect(m_subtitle, &KAV_SubtitleForm::SigFreshUI, this, &KAV_R9555_View::SigFreshUI);
    connect(m_preset, &KAV_PresetDlg::SigFreshUI, this, &KAV_R9555_View::SigFreshUI);
    connect(m_misc, &kav_miscDlg::sigLanguageChange, this, &KAV_R9555_View::On_sigLanguageChange);
    connect(m_misc, &kav_miscDlg::SigFreshUI, this, &KAV_R9555_View::SigFreshUI);
}

void KAV_R9555_View::SetLanguage(int lanType)
{
    // The number comes unchecked from config.ini; the pages know 0 to 3 only.
    if (lanType < 0 || lanType > kReannounceLanguage) {
        qCDebug(lcR9555) << "language" << lanType << "unknown, English taken";
        lanType = LANGUAGE_ENGLISH;
    }
    if (lanType != kReannounceLanguage)
        On_sigLanguageChange(static_cast<LANGUAGE_TYPE>(lanType));
    if (HasPages())
        m_misc->GetSysSettingDlg()->SetLanguage(lanType);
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
    // The system page announces the language it shows through this slot too (SetLanguage
    // (3), and once more after every change): the texts loaded stay as they are.
    if (!Translation().Ensure(language))
        qCDebug(lcR9555) << "no translation file" << LanguageFile(language);
    qCDebug(lcR9555) << "KAV_R9555_View::On_sigLanguageChange" << language;
    emit sigLanguageChange(static_cast<LANGUAGE_TYPE>(language));
}

void KAV_R9555_View::On_SwitchMenu(int menuId)
{
    if (!HasPages())
        return;
    switch (menuId) {
    case 2:
        m_inputList->setMinimumWidth(kInputListWidth);
        m_inputList->setMaximumWidth(kInputListWidth);
        m_layer->show();
        m_inputList->SetDisplayMode(1);
        m_pStackedWidget->setCurrentIndex(2);
        break;
    case 3:
        m_inputList->setMaximumWidth(9999);
        m_layer->hide();
        m_inputList->SetDisplayMode(0);
        m_pStackedWidget->setCurrentIndex(2);
        break;
    default:
        m_pStackedWidget->setCurrentIndex(menuId);
        break;
    }
}

void KAV_R9555_View::On_SigSelectMachineTitle(QString titleStr)
{
    if (m_pRootWidget && m_menuBar)
        m_menuBar->SetTitleName(0, titleStr);
}

void KAV_R9555_View::On_SigSelectMachineUI(unsigned int machineId)
{
    Q_UNUSED(machineId);
}

void KAV_R9555_View::On_SigFreshViewData(unsigned int Type, unsigned int subType, void *Data)
{
    using namespace R9555Code;
    if (!Data)
        return;
    if (Type == FreshProject && subType == FreshProjectCurrent)
        m_projectSession.ChooseFirstProject();
    else if (Type == FreshProject && subType == FreshProjectAsk)
        m_projectSession.Answer(*static_cast<ProjectInfo *>(Data));
    if (!HasPages())
        return;
    switch (Type) {
    case FreshLayer:
        m_layer->FreshUI(Type, subType, Data);
        m_inputList->FreshUI(Type, subType, Data);
        break;
    case FreshPreset:
        m_preset->FreshUI(Type, subType, Data);
        break;
    case FreshOutput:
        m_output->FreshUI(Type, subType, Data);
        m_layer->FreshUI(Type, subType, Data);
        m_misc->FreshUI(Type, subType, Data);
        break;
    case FreshInput:
        m_inputList->FreshUI(Type, subType, Data);
        break;
    case FreshCaption:
        m_subtitle->FreshUI(Type, subType, Data);
        break;
    case FreshBrightness:
    case FreshVersion:
    case FreshGenLock:
    case FreshFunctionDone:
        m_misc->FreshUI(Type, subType, Data);
        break;
    case FreshFunction: {
        // Captions exist only in the function with four outputs.
        qint32 function = 0;
        std::memcpy(&function, Data, sizeof function);
        m_pTitleBar->SetMenuEnabled(kSubtitleMenu, function == 1);
        m_misc->FreshUI(Type, subType, Data);
        m_output->FreshUI(Type, subType, Data);
        break;
    }
    case FreshMessage:
        m_misc->FreshUI(Type, subType, Data);
        m_subtitle->FreshUI(Type, subType, Data);
        m_project->FreshUI(Type, subType, Data);
        break;
    case FreshProject:
        m_preset->FreshUI(Type, subType, Data);
        m_project->FreshUI(Type, subType, Data);
        break;
    default:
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
