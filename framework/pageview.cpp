#include "pageview.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLayout>
#include <QLoggingCategory>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWidget>

#include "connectionpoints.h"
#include "custommsgbox.h"
#include "kavui.h"
#include "machinedata.h"
#include "model.h"
#include "processornotice.h"
#include "titlebar.h"
#include "translatorholder.h"
#include "viewmodel.h"

namespace {

constexpr int kLayerMenu = 2;
constexpr int kInputMenu = 3;
constexpr int kReannounceLanguage = 3;

} // namespace

PageView::PageView(unsigned int machineType, unsigned int machineId, QWidget *parent,
                   Placing placing, TranslatorHolder &translation, int startLanguage,
                   LogCategory log, const char *languageLog)
    : CustomView(machineType, machineId, parent)
    , m_placing(placing)
    , m_translation(translation)
    , m_log(log)
    , m_languageLog(languageLog)
    , m_language(startLanguage)
{
}

PageView::~PageView() = default;

bool PageView::BuildStack()
{
    if (!m_pRootWidget || m_built)
        return false;
    m_built = true;
    KavUi::init();
    m_pRootWidget->setObjectName(QString::fromLatin1(metaObject()->className()));

    for (int i = 0; i < kPageCount; ++i) {
        m_places[i] = new QWidget(m_pStackedWidget);
        if (m_placing == Placing::InsidePlace) {
            auto *layout = new QVBoxLayout(m_places[i]);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(0);
        }
        m_pStackedWidget->addWidget(m_places[i]);
    }
    // The start page too waits until it is shown: of the device plug-ins' pages only the one
    // of the plug-in in front is seen at start, and a page built before the host moves the
    // view into its window is restyled whole by that move. A place that a page replaces goes
    // while the stack shows its children: the stack itself is watched then, and it hears of
    // its showing after them.
    m_startWatch = m_placing == Placing::InsidePlace ? static_cast<QObject *>(m_places[kStartPage])
                                                     : m_pStackedWidget;
    m_startWatch->installEventFilter(this);
    m_pStackedWidget->setCurrentIndex(kStartPage);
    return true;
}

void PageView::PlaceMenuBar(TitleBar *bar, const QString &icon, const QString &title)
{
    PlaceTitleBar(bar, icon, title);
    if (m_viewModel)
        ConnectPoint(m_viewModel, ConnectionPoint::HideCheckedInternal, bar,
                     SIGNAL(sigHideChecked(bool)), false);
    if (m_titleNamed)
        bar->SetTitleName(0, m_titleName);
}

bool PageView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched == m_startWatch) {
        watched->removeEventFilter(this);
        // LAYER or INPUT may have built it before.
        if (!Page(kStartPage) && m_pStackedWidget->currentIndex() == kStartPage
            && EnsurePage(kStartPage)) {
            // A page laid out inside a place that is visible already would otherwise be laid
            // out and shown only from the event queue, after the place's first paint, and be
            // repainted in pieces then. A page that replaced its place was shown at once.
            QWidget *place = Place(kStartPage);
            if (place && place->isVisible()) {
                place->layout()->activate();
                Page(kStartPage)->show();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            }
        }
    }
    return CustomView::eventFilter(watched, event);
}

bool PageView::Alive() const
{
    return m_pRootWidget && m_built;
}

QWidget *PageView::Page(int index) const
{
    if (!m_pRootWidget || index < 0 || index >= kPageCount)
        return nullptr;
    return m_pages[index];
}

QWidget *PageView::Place(int index) const
{
    if (!m_pRootWidget || index < 0 || index >= kPageCount)
        return nullptr;
    return m_places[index];
}

// ---- building pages ----------------------------------------------------------------------

bool PageView::EnsurePage(int index)
{
    if (!Alive() || index < 0 || index >= kPageCount || index == kSparePage)
        return false;
    if (m_pages[index])
        return true;
    QWidget *page = BuildPage(index);
    if (!page)
        return false;
    m_pages[index] = page;
    PutInPlace(index, page);
    WirePage(index);
    CatchUp(index);
    return true;
}

void PageView::PutInPlace(int index, QWidget *page)
{
    QWidget *place = m_places[index];
    if (m_placing == Placing::InsidePlace) {
        place->layout()->addWidget(page);
        return;
    }
    // The page takes its place's index; the page shown stays in front.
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
    m_places[index] = nullptr;
    delete place;
}

bool PageView::TellBeforeReplay(int)
{
    return true;
}

void PageView::TellAfterReplay(int)
{
}

void PageView::CatchUp(int index)
{
    if (!TellBeforeReplay(index) || !m_viewModel)
        return;
    // A page may be built while a refresh is being handed out (the project page for a message
    // or a progress report).
    const int handingOut = m_catchingUp;
    m_catchingUp = index;
    m_viewModel->ReplayState();
    m_catchingUp = handingOut;
    TellAfterReplay(index);
}

void PageView::TellNotice(unsigned int notice, QString processor)
{
    if (!Alive() || NoticeSentence(notice).isEmpty())
        return;
    const QPointer<PageView> view(this);
    CustomMsgBox::Notice told;
    // A burst of one notice of one processor shows one box.
    told.key = QStringLiteral("%1 %2").arg(processor).arg(notice);
    // Written as it opens, over whatever page is in front, in the language of the plug-in in
    // front (every device plug-in translates it). A search may have dropped the processor's
    // record by then: it is named as it was when told.
    const Named named = NameOf(processor);
    told.compose = [view, notice, processor, named] {
        if (!view)
            return QString();
        const Named now = view->NameOf(processor);
        return view->NoticeText(notice, now.name.isEmpty() ? named : now);
    };
    CustomMsgBox::TellLater(m_pRootWidget, std::move(told));
}

QString PageView::NoticeSentence(unsigned int notice)
{
    switch (notice) {
    case ProcessorNotice::ChangeNotConfirmed:
        return QCoreApplication::translate("PageView", "The processor did not confirm the change.");
    case ProcessorNotice::StateNotHeld:
        return QCoreApplication::translate(
            "PageView",
            "The processor has not reported its settings yet: the change was not sent.");
    default:
        return QString();
    }
}

PageView::Named PageView::NameOf(const QString &processor) const
{
    const Model *model = m_viewModel ? m_viewModel->GetModel() : nullptr;
    const MachineData *record = model ? model->FindByMac(processor) : nullptr;
    if (!record)
        return {QString(), processor};
    // As the device list names it: its row's name, and where it is (its MAC while the hub
    // lists it at no address).
    const QString name = record->ListedName();
    return {name.isEmpty() ? processor : name,
            record->GetIp().isEmpty() ? processor : record->GetIp()};
}

QString PageView::NoticeText(unsigned int notice, const Named &named)
{
    const QString who = QCoreApplication::translate("PageView", "%1 (%2)")
                            .arg(named.name.isEmpty() ? named.where : named.name, named.where);
    return who + QLatin1Char('\n') + NoticeSentence(notice);
}

void PageView::ArrangeSplit(QWidget *inputList, QWidget *layerPage, bool forLayer)
{
    if (forLayer) {
        inputList->setMinimumWidth(kInputListWidth);
        inputList->setMaximumWidth(kInputListWidth);
        layerPage->show();
    } else {
        inputList->setMaximumWidth(kWideInputList);
        layerPage->hide();
    }
}

// ---- wiring --------------------------------------------------------------------------------

void PageView::Bind(ViewModel *viewModel)
{
    if (!viewModel || !Alive() || m_viewModel)
        return;
    m_viewModel = viewModel;
    using namespace ConnectionPoint;
    ConnectPoint(viewModel, FreshViewData, this,
                 SLOT(On_SigFreshViewData(unsigned int, unsigned int, void *)), true);
    ConnectPoint(viewModel, FreshUIRequest, this,
                 SIGNAL(SigFreshUI(unsigned int, unsigned int, void *)), false);
    ConnectPoint(viewModel, SelectMachineTitle, this, SLOT(On_SigSelectMachineTitle(QString)),
                 true);
    // The notices have a road of their own: every family's view hears them.
    connect(viewModel, &ViewModel::SigProcessorNotice, this, &PageView::TellNotice);
    ConnectPoint(viewModel, LanguageChangeInternal, this, SIGNAL(sigLanguageChange(LANGUAGE_TYPE)),
                 false);
    if (m_pTitleBar)
        ConnectPoint(viewModel, HideCheckedInternal, m_pTitleBar, SIGNAL(sigHideChecked(bool)),
                     false);
    BindMore(viewModel);
}

void PageView::BindMore(ViewModel *)
{
}

// ---- language ----------------------------------------------------------------------------

void PageView::SetLanguage(int lanType)
{
    // The number comes unchecked from config.ini; the pages know 0 to 3 only.
    if (lanType < 0 || lanType > kReannounceLanguage) {
        qCDebug(m_log) << "language" << lanType << "unknown, English taken";
        lanType = LANGUAGE_ENGLISH;
    }
    if (lanType != kReannounceLanguage)
        On_sigLanguageChange(static_cast<LANGUAGE_TYPE>(lanType));
    if (!Alive())
        return;
    if (!ShowLanguage(lanType) && lanType == kReannounceLanguage)
        On_sigLanguageChange(static_cast<LANGUAGE_TYPE>(m_language)); // as the section would
}

void PageView::On_sigLanguageChange(LANGUAGE_TYPE LanguageType)
{
    int language = int(LanguageType);
    // Only the three languages go on to the host and TargetPlugin.
    if (language < LANGUAGE_ENGLISH || language > LANGUAGE_CHINESE_TRAD)
        language = LANGUAGE_ENGLISH;
    m_language = language;
    // The system section announces the language it shows through this slot too (SetLanguage
    // (3), and once more after every change): the translation loaded for it is not read again,
    // only put in front of the other plug-ins', whose pages share this plug-in's texts. The
    // host shows a plug-in's page after its announcement, so the page in front, and every page
    // built while it is, answers in its own plug-in's language.
    if (!m_translation.Ensure(language))
        qCDebug(m_log) << "no translation file" << m_translation.File(language);
    if (m_languageLog)
        qCDebug(m_log) << m_languageLog << language;
    emit sigLanguageChange(static_cast<LANGUAGE_TYPE>(language));
}

// ---- menu, selection -------------------------------------------------------------------------

void PageView::On_SwitchMenu(int menuId)
{
    if (!Alive())
        return;
    if (menuId == kLayerMenu || menuId == kInputMenu) {
        EnsurePage(kStartPage);
        ArrangeStartPage(menuId == kLayerMenu);
        m_pStackedWidget->setCurrentIndex(kStartPage);
    } else if (EnsurePage(menuId)) {
        m_pStackedWidget->setCurrentIndex(menuId);
    }
}

void PageView::On_SigSelectMachineTitle(QString titleStr)
{
    if (!Alive())
        return;
    m_titleName = titleStr;
    m_titleNamed = true;
    if (m_pTitleBar)
        m_pTitleBar->SetTitleName(0, titleStr);
}
