// The R9555 page as the host gets it from the view factory: page stack, menu, refresh
// routing, the relays to the view model, and the plug-in's translation.
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QVBoxLayout>

#include <functional>
#include <memory>

#include "connectionpoints.h"
#include "custommsgbox.h"
#include "editgate.h"
#include "eventually.h"
#include "inputsrccomponent.h"
#include "kav_r9555_view.h"
#include "kav_r9555titlebar.h"
#include "pages/kav_inputsrcdlg.h"
#include "pages/kav_layerdlg.h"
#include "paintcellctrl.h"
#include "pages/genlockform.h"
#include "pages/kav_miscdlg.h"
#include "pages/kav_outputform.h"
#include "pages/outputoperateform.h"
#include "pages/outputresoform.h"
#include "pages/outputsetform.h"
#include "pages/kav_presetdlg.h"
#include "presetcell.h"
#include "pages/kav_subtitleform.h"
#include "pages/kav_syssettingdlg.h"
#include "pages/pojectform.h"
#include "r9555records.h"
#include "tempprogramfolder.h"
#include "testlanguage.h"
#include "viewmodel.h"
#include "widgetdump.h"

// Lets QSignalSpy hold LANGUAGE_TYPE arguments in QVariant; initTestCase also registers the name.
Q_DECLARE_METATYPE(LANGUAGE_TYPE)

// Answers the connection points the view binds to with the R9555 view model's texts. A page
// built late catches up from `replay`, which stands for the selected device side's replay.
class FakeViewModel : public ViewModel
{
    Q_OBJECT
public:
    // Keeps the model pointer in the base member only; nothing here reads it.
    void Bind(Model *model) override { m_pModel = model; }
    // Runs `replay` when set; tests without one get an empty replay.
    void ReplayState() override
    {
        if (replay)
            replay();
    }
    std::function<void()> replay;
    // Every point is this object; the text decides whether the view connects anything there.
    QObject *GetObject(unsigned int) override { return this; }
    const char *GetSignature(unsigned int point) override
    {
        using namespace ConnectionPoint;
        switch (point) {
        // The internal and public points name one signal, as the R9555 view model's texts for 3/4
        // and 13/14 do.
        case HideCheckedInternal:
        case HideChecked: return "2sigHideChecked(bool)";
        case LanguageChangeInternal:
        case LanguageChange: return "2sigLanguageChange(LANGUAGE_TYPE)";
        case FreshViewData: return "2SigFreshViewData(unsigned int ,unsigned int ,void* )";
        case SelectMachineTitle: return "2SigSelectMachineTitle(QString)";
        case FreshUIRequest: return "2SigFreshUI(unsigned int ,unsigned int ,void* )";
        // No text for any other point, so the view makes no connection there.
        default: return nullptr;
        }
    }

signals:
    void SigFreshViewData(unsigned int Type, unsigned int subType, void *Data);
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);
    void SigSelectMachineTitle(QString titleStr);
    void sigLanguageChange(LANGUAGE_TYPE LanguageType);
    void sigHideChecked(bool bchecked);
};

namespace {

using Ids = QVector<int>;

// A view built by the factory inside a host widget, bound to a fake view model.
struct Page {
    // The view is declared last, so it is destroyed before the view model and host it was bound to
    // and built in.
    QWidget host;
    FakeViewModel vm;
    std::unique_ptr<CustomView> view;

    Page()
    {
        KAV_R9555ViewCreateFactor factory;
        // 2/15 is the only pair the factory builds; a null view leaves the host empty and tests
        // fail on QVERIFY(page.view).
        view.reset(factory.Create(2, 15, &host));
        if (!view)
            return;
        // No margins, so the view fills the host and the geometry checks compare against the
        // host's size.
        auto *layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view->GetWidget());
        // Bound after the widget is in place, so refreshes reach a view already laid out.
        view->Bind(&vm);
    }

    KAV_R9555_View *r9555() const { return static_cast<KAV_R9555_View *>(view.get()); }
    // Direct children only, so a stacked widget inside a page is never taken for the view's stack.
    QStackedWidget *stack() const
    {
        return view->GetWidget()->findChild<QStackedWidget *>(QString(),
                                                              Qt::FindDirectChildrenOnly);
    }
    // The start page, built as LAYER builds it when the view was not shown yet.
    QSplitter *splitter() const { return at<QSplitter>(2); }
    // The splitter holds the input list at 0 and the layer page at 1.
    KAV_InputSrcDlg *inputList() const
    {
        return qobject_cast<KAV_InputSrcDlg *>(splitter()->widget(0));
    }
    KAV_LayerDlg *layer() const { return qobject_cast<KAV_LayerDlg *>(splitter()->widget(1)); }
    // The page at a stack index, opened first as its menu opens it (the page shown stays).
    template<class T>
    T *at(int index) const
    {
        // Only a page not yet built is opened, so at() on a built page changes nothing.
        if (!r9555()->Page(index)) {
            // The shown index is put back, so building a page for a check never changes what the
            // view shows; e.g. messageBuildsThePageThatShowsIt expects index 2 after pages 0 and 5
            // are built.
            const int shown = stack()->currentIndex();
            r9555()->On_SwitchMenu(index);
            stack()->setCurrentIndex(shown);
        }
        // Null when the widget at `index` is not a T.
        return qobject_cast<T *>(stack()->widget(index));
    }
    // The page a short name stands for, as the routing tables below name them.
    QWidget *named(const QString &name) const
    {
        if (name == QLatin1String("project")) return at<pojectform>(0);
        if (name == QLatin1String("output")) return at<KAV_OutputForm>(1);
        if (name == QLatin1String("input")) return inputList();
        if (name == QLatin1String("layer")) return layer();
        if (name == QLatin1String("preset")) return at<KAV_PresetDlg>(4);
        if (name == QLatin1String("subtitle")) return at<KAV_SubtitleForm>(5);
        if (name == QLatin1String("misc")) return at<kav_miscDlg>(6);
        // An unknown name gives null, which pageRequestsReachTheViewModel fails on.
        return nullptr;
    }
    KAV_R9555TitleBar *titleBar() const
    {
        return qobject_cast<KAV_R9555TitleBar *>(view->GetTitleBar());
    }
    // Menu buttons are named by their id, 0 to kMenuCount - 1.
    QPushButton *menu(int id) const
    {
        return titleBar()->findChild<QPushButton *>(QString::number(id),
                                                    Qt::FindDirectChildrenOnly);
    }
    // Builds the MSIC. page if needed, as the language buttons live in its system settings.
    QRadioButton *languageButton(int id) const
    {
        return at<kav_miscDlg>(6)->GetSysSettingDlg()->findChild<QRadioButton *>(
            QString::number(id));
    }
    QString title() const
    {
        // The title is the text of the label named TitleName inside the title box.
        return titleBar()->TitleBox()->findChild<QLabel *>(QStringLiteral("TitleName"))->text();
    }
};

// Indexed by menu id; menu 0 shows the logo checked or not. More paths than kMenuCount would not
// compile.
const char *const kNormalIcons[KAV_R9555TitleBar::kMenuCount] = {
    ":/res/Image/logo_icon.png", ":/res/Image/output_icon.png", ":/res/Image/layer_icon.png",
    ":/res/Image/input_icon.png", ":/res/Image/save Load_icon.png",
    ":/res/Image/subtitles_icon.png", ":/res/Image/msic_icon.png"};
const char *const kSelectedIcons[KAV_R9555TitleBar::kMenuCount] = {
    ":/res/Image/logo_icon.png", ":/res/Image/output_select.png", ":/res/Image/layer_select.png",
    ":/res/Image/Input_select.png", ":/res/Image/saveLoad_select.png",
    ":/res/Image/subtitles_select.png", ":/res/Image/msic_select.png"};

// Compared premultiplied, as a pixmap holds them: taking the alpha back out rounds differently
// on different processors, so a translucent pixel may not come back as the file has it.
bool showsIcon(const QPushButton *button, const char *path)
{
    const QImage expected = QImage(QString::fromLatin1(path)).convertToFormat(
        QImage::Format_ARGB32_Premultiplied);
    // Rendered at the file's own size, so the two images compare pixel for pixel.
    const QImage shown = button->icon().pixmap(expected.size()).toImage().convertToFormat(
        QImage::Format_ARGB32_Premultiplied);
    return !expected.isNull() && shown == expected;
}

// Turns each recorded language argument into its number, e.g. LANGUAGE_CHINESE becomes 1 in
// hideButtonAndLanguageReachTheViewModel.
QList<int> announced(const QSignalSpy &spy)
{
    QList<int> values;
    for (const QList<QVariant> &args : spy)
        values << int(args.at(0).value<LANGUAGE_TYPE>());
    return values;
}

// Installing a translator posts the language change to the windows; deliver it.
void deliverLanguageChange()
{
    // Delivers only LanguageChange events, to every receiver, so menu texts are retranslated
    // before they are read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

} // namespace

class TestR9555View : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qRegisterMetaType<LANGUAGE_TYPE>("LANGUAGE_TYPE");
    }

    // The shared page and folder are dropped when a new test function starts, so rows of one
    // function share them and no function inherits another's.
    void init()
    {
        const QByteArray function(QTest::currentTestFunction());
        if (function != m_sharedFor) {
            m_shared.reset();
            m_sharedFolder.reset();
            m_sharedFor = function;
        }
    }

    // After every row, so a translator installed by one row or function never stays in front for
    // the next.
    void cleanup() { KAV_R9555_View::ReleaseTranslator(); }

    // Frees what the last function shared once every function has run.
    void cleanupTestCase()
    {
        m_shared.reset();
        m_sharedFolder.reset();
    }

    void factoryServesOnlyTheR9555_data()
    {
        QTest::addColumn<unsigned int>("machineType");
        QTest::addColumn<unsigned int>("machineId");
        QTest::addColumn<bool>("built");
        QTest::newRow("R9555") << 2u << 15u << true;
        QTest::newRow("other id") << 2u << 14u << false;
        QTest::newRow("other type") << 10u << 15u << false;
    }

    void factoryServesOnlyTheR9555()
    {
        QFETCH(unsigned int, machineType);
        QFETCH(unsigned int, machineId);
        QFETCH(bool, built);
        QWidget host;
        KAV_R9555ViewCreateFactor factory;
        // The factory parents the view's widget to the host it is given.
        std::unique_ptr<CustomView> view(factory.Create(machineType, machineId, &host));
        QCOMPARE(view != nullptr, built);
        if (built) {
            QCOMPARE(view->GetWidget()->parentWidget(), &host);
            // IsMatch needs both the type and the id: 2/14 and 3/15 are each refused.
            QVERIFY(view->IsMatch(2, 15));
            QVERIFY(!view->IsMatch(2, 14));
            QVERIFY(!view->IsMatch(3, 15));
        }
    }

    void startsOnTheLayerPage()
    {
        Page page;
        QVERIFY(page.view);
        QStackedWidget *stack = page.stack();
        // Seven slots and index 2 current even before any page exists.
        QCOMPARE(stack->count(), 7);
        QCOMPARE(stack->currentIndex(), 2);
        // Built when the view is first shown, and shown with it.
        QVERIFY(!page.r9555()->Page(2));
        page.host.resize(1400, 900);
        page.host.show();
        QVERIFY(page.r9555()->Page(2));
        QCOMPARE(stack->widget(2), page.r9555()->Page(2));
        QCOMPARE(stack->currentIndex(), 2);
        QVERIFY(page.r9555()->Page(2)->isVisible());
        // The start page fills the stack.
        QCOMPARE(page.r9555()->Page(2)->geometry(), stack->rect());
        QVERIFY(page.inputList()->isVisible());
        QVERIFY(page.layer()->isVisible());
        QVERIFY(page.layer());
        // On the layer page the input list is fixed at 220 pixels wide.
        QCOMPARE(page.inputList()->minimumWidth(), 220);
        QCOMPARE(page.inputList()->maximumWidth(), 220);
        QVERIFY(page.menu(2)->isChecked());
        QVERIFY(showsIcon(page.menu(2), kSelectedIcons[2]));
        QCOMPARE(page.title(), QStringLiteral("R9555"));
        // The title bar sits above the stack.
        QVERIFY(page.titleBar()->geometry().bottom() < stack->geometry().top());
    }

    // No page is built with the view: the start page when the view is first shown, every
    // other page when its menu first shows it, in its place in the stack. The spare input
    // list is never shown, so never built.
    void pagesAreBuiltWhenFirstShown()
    {
        Page page;
        QVERIFY(page.view);
        // No page exists before the view is shown.
        for (int index = 0; index < KAV_R9555_View::kPageCount; ++index)
            QVERIFY2(!page.r9555()->Page(index), qPrintable(QString::number(index)));
        page.host.show();
        QVERIFY(page.r9555()->Page(2));
        for (int index : {0, 1, 3, 4, 5, 6})
            QVERIFY2(!page.r9555()->Page(index), qPrintable(QString::number(index)));
        // The click both builds the MSIC. page and shows it.
        page.menu(6)->click();
        QVERIFY(page.r9555()->Page(6));
        QCOMPARE(page.stack()->currentWidget(), page.r9555()->Page(6));
        QVERIFY(!page.r9555()->Page(0));

        // at() builds each remaining page without moving the view off MSIC., as the count and
        // index 6 below confirm.
        QVERIFY(page.at<pojectform>(0));
        QVERIFY(page.at<KAV_OutputForm>(1));
        QVERIFY(page.at<KAV_PresetDlg>(4));
        QVERIFY(page.at<KAV_SubtitleForm>(5));
        QVERIFY(page.at<kav_miscDlg>(6));
        QCOMPARE(page.stack()->count(), 7);
        QCOMPARE(page.stack()->currentIndex(), 6);
        // Slot 3 stays empty: the INPUT menu shows the input list on page 2, so the spare input
        // list is never built.
        QVERIFY(!page.stack()->findChild<KAV_InputSrcDlg *>(QString(), Qt::FindDirectChildrenOnly));
        QVERIFY(!page.r9555()->Page(3));
    }

    // A refresh for a page not built reaches nobody and harms nothing; the page learns the
    // state when it is built.
    void refreshesForPagesNotBuiltAreSafe_data()
    {
        QTest::addColumn<unsigned int>("type");
        QTest::addColumn<unsigned int>("subType");
        QTest::newRow("1 presets") << 1u << 0x100u;
        QTest::newRow("4 caption") << 4u << unsigned(R9555Code::FreshCaptionInfo);
        QTest::newRow("5 brightness") << 5u << 0x100u;
        QTest::newRow("6 versions") << 6u << unsigned(R9555Code::FreshVersionM);
        QTest::newRow("7 function") << 7u << 0x100u;
        QTest::newRow("8 reset done") << 8u << unsigned(R9555Code::FreshResetDone);
        QTest::newRow("11 genlock") << 11u << 0x100u;
        QTest::newRow("12 function done") << 12u << 0x100u;
        QTest::newRow("13 project name") << 13u << unsigned(R9555Code::FreshProjectName);
        QTest::newRow("13 question") << 13u << unsigned(R9555Code::FreshProjectAsk);
        QTest::newRow("13 preset function") << 13u << unsigned(R9555Code::FreshPresetFunction);
    }

    void refreshesForPagesNotBuiltAreSafe()
    {
        QFETCH(unsigned int, type);
        QFETCH(unsigned int, subType);
        // The page is never shown, so not even the start page is built for these rows.
        Page &page = sharedPage();
        PresetFlag_ST flags[R9555::kPresetCount];
        CaptionInfo caption;
        int value = 1;
        System_PanelData_ST panel;
        QString text = QStringLiteral("Reset Facctory OK,Please Restart the machine!");
        GenLockInfo genLock{3, 1, 0, 5994};
        ProjectInfo project{QStringLiteral("Hall"), 1, QStringLiteral("R9555")};
        // Each Type gets the record it carries: 1 the preset flags, 4 a caption, 6 the panel data,
        // 8 and 12 a text, 11 genlock, 13 a project unless it asks for the preset function, which
        // like every other Type takes an int.
        void *record = type == 1 ? static_cast<void *>(flags)
                     : type == 4 ? static_cast<void *>(&caption)
                     : type == 6 ? static_cast<void *>(&panel)
                     : type == 8 || type == 12 ? static_cast<void *>(&text)
                     : type == 11 ? static_cast<void *>(&genLock)
                     : type == 13 && subType != R9555Code::FreshPresetFunction ? static_cast<void *>(&project)
                                                                               : static_cast<void *>(&value);
        emit page.vm.SigFreshViewData(type, subType, record);
        // Page 2 is left out, as its building follows showing, not refreshes.
        for (int index : {0, 1, 3, 4, 5, 6})
            QVERIFY2(!page.r9555()->Page(index), qPrintable(QString::number(index)));
    }

    // A message or a progress report comes once: the page that shows it is built for it.
    void messageBuildsThePageThatShowsIt()
    {
        Page page;
        ProgressInfo progress{QStringLiteral("update data..."), 20, false};
        // A progress report of Type 8 builds the PROJECT page and starts its progress timer with
        // the report's text.
        emit page.vm.SigFreshViewData(8, R9555Code::FreshProgress, &progress);
        auto *project = qobject_cast<pojectform *>(page.r9555()->Page(0));
        QVERIFY(project);
        QVERIFY(project->ProgressTimer()->isActive());
        QCOMPARE(project->ProgressDialog()->labelText(), progress.text);
        // Building for a refresh leaves the shown page as it was.
        QCOMPARE(page.stack()->currentIndex(), 2);
        QVERIFY(!page.r9555()->Page(5));

        QStringList shown;
        // Answers each message box at once with Ok, so the test records its text instead of
        // waiting on a modal dialog.
        CustomMsgBox::SetResponder([&shown](const CustomMsgBox &box) {
            shown << box.Text();
            return QDialogButtonBox::Ok;
        });
        QString message = QStringLiteral("Could not open file");
        // A message text of Type 8 builds the SUBTITLE page, checked at 1098.
        emit page.vm.SigFreshViewData(8, R9555Code::FreshMessageText, &message);
        // Shown once the refresh has returned.
        QTRY_COMPARE_WITH_TIMEOUT(shown, QStringList{message}, kavtest::kEventuallyMs);
        // Reset before `shown` leaves scope, so no later box reaches a responder writing to a dead
        // list.
        CustomMsgBox::SetResponder({});
        QVERIFY(page.r9555()->Page(5));
        QCOMPARE(page.stack()->currentIndex(), 2);
        // MSIC. is not built for a message.
        QVERIFY(!page.r9555()->Page(6));
    }

    void inputListShowsItsRefreshes()
    {
        Page page;
        page.host.show(); // as the host shows the page in front: the start page is built
        InputSrcInfo signal;
        signal.inputIndex = 2;
        signal.head.portCode = 4;
        signal.head.activeWidth = 1920;
        signal.head.activeHeight = 1080;
        signal.portName = QStringLiteral("HDMI-1");
        // An input source refresh shows the tile at its inputIndex, 2 here, with its port name.
        emit page.vm.SigFreshViewData(3, R9555Code::FreshInputSrc, &signal);
        QVERIFY(!page.inputList()->Tile(2)->isHidden());
        QCOMPARE(page.inputList()->Tile(2)->NameLabel()->text(), signal.portName);

        LayerInfo layer;
        layer.inputIndex = 2;
        // A layer refresh selects the tile of the layer's input.
        emit page.vm.SigFreshViewData(0, R9555Code::FreshLayerInfo, &layer);
        QVERIFY(page.inputList()->Tile(2)->IsSelected());
    }

    void projectPageShowsItsRefreshes()
    {
        TempProgramFolder folder;
        // An empty Hall.dat is enough for the folder to hold a project named Hall.
        QVERIFY(folder.write(QStringLiteral("R9555/project/Hall.dat"), QByteArray()));
        Page page;
        pojectform *project = page.at<pojectform>(0);
        ProjectInfo info;
        // With a default record the current project comes from the folder, Hall here.
        emit page.vm.SigFreshViewData(13, R9555Code::FreshProjectCurrent, &info);
        QCOMPARE(project->CurrentProjectName(), QStringLiteral("Hall"));
        emit page.vm.SigFreshViewData(13, R9555Code::FreshProjectAsk, &info);
        // The question is answered by writing the current name into the record passed.
        QCOMPARE(info.name, QStringLiteral("Hall"));

        // Progress comes with Type 8 only.
        ProgressInfo progress{QStringLiteral("update data..."), 20, false};
        // A Type 2 progress report leaves the timer stopped.
        emit page.vm.SigFreshViewData(2, R9555Code::FreshProgress, &progress);
        QVERIFY(!project->ProgressTimer()->isActive());
        emit page.vm.SigFreshViewData(8, R9555Code::FreshProgress, &progress);
        QVERIFY(project->ProgressTimer()->isActive());
        QCOMPARE(project->ProgressDialog()->labelText(), progress.text);
    }

    void miscPageShowsItsRefreshes_data()
    {
        QTest::addColumn<unsigned int>("type");
        QTest::addColumn<unsigned int>("subType");
        QTest::newRow("2 output resolution") << 2u << unsigned(R9555Code::FreshOutputReso);
        QTest::newRow("5 brightness") << 5u << 0x100u;
        QTest::newRow("6 ARM version") << 6u << unsigned(R9555Code::FreshVersionM);
        QTest::newRow("7 function") << 7u << 0x100u;
        QTest::newRow("11 genlock") << 11u << 0x100u;
    }

    void miscPageShowsItsRefreshes()
    {
        QFETCH(unsigned int, type);
        QFETCH(unsigned int, subType);
        Page &page = sharedPage();
        kav_miscDlg *misc = page.at<kav_miscDlg>(6);
        OutputResoInfo reso;
        // The rate of 5994 is shown as a label ending in 59.94, as the Type 2 case checks.
        reso.timing.F = 5994;
        int value = 7;
        System_PanelData_ST panel;
        // versionM 0x12 shows as a version ending in M0012.
        panel.versionM = 0x12;
        GenLockInfo genLock{3, 1, 0, 5994};
        void *record = type == 2 ? static_cast<void *>(&reso)
                     : type == 6 ? static_cast<void *>(&panel)
                     : type == 11 ? static_cast<void *>(&genLock)
                                  : static_cast<void *>(&value);
        // Type 7 carries function 1, which checks the system page's button 1.
        if (type == 7)
            value = 1;
        emit page.vm.SigFreshViewData(type, subType, record);

        QWidget *genLockForm = misc->GetGenLockForm();
        QWidget *sys = misc->GetSysSettingDlg();
        switch (type) {
        case 2:
            QVERIFY(genLockForm->findChild<QLabel *>("OutRateLabel")->text().endsWith("59.94"));
            break;
        case 5:
            QCOMPARE(sys->findChild<QLineEdit *>()->text(), QStringLiteral("7"));
            break;
        case 6:
            QVERIFY(sys->findChild<QLabel *>("ArmVersionLabel")->text().endsWith("M0012"));
            break;
        case 7:
            QVERIFY(sys->findChild<QPushButton *>("1")->isChecked());
            break;
        default:
            // Type 11: the genlock record's first field, 3, checks the genlock button named 3.
            QVERIFY(genLockForm->findChild<QPushButton *>("3")->isChecked());
            break;
        }
    }

    void subtitlePageShowsItsRefreshes()
    {
        Page page;
        auto *subtitle = page.at<KAV_SubtitleForm>(5);
        // With output 0 checked, the preview has an output to ask about.
        subtitle->findChild<QWidget *>(QStringLiteral("outputButtons"))
            ->findChild<QPushButton *>(QStringLiteral("0"))->setChecked(true);
        QSignalSpy requests(&page.vm, &FakeViewModel::SigFreshUI);
        subtitle->on_pushButton_preview_clicked();
        // The preview asks about the outputs and then starts the transfer, two requests in that
        // order.
        QCOMPARE(requests.count(), 2);   // the outputs asked about, the transfer started
        QCOMPARE(requests.at(1).at(1).toUInt(), unsigned(R9555Code::SubCaptionSend));
        // The end of the caption transfer makes the page apply its settings (0x206/0x30C).
        QString ip = QStringLiteral("192.168.0.10");
        // The end of the transfer makes the page send a third request, ReqCaption with
        // SubCaptionSet.
        emit page.vm.SigFreshViewData(4, R9555Code::FreshCaptionDone, &ip);
        QCOMPARE(requests.count(), 3);
        QCOMPARE(requests.at(2).at(0).toUInt(), unsigned(R9555Code::ReqCaption));
        QCOMPARE(requests.at(2).at(1).toUInt(), unsigned(R9555Code::SubCaptionSet));
        // The still-caption warning of Type 8 is shown by the caption page alone.
        QStringList shown;
        CustomMsgBox::SetResponder([&shown](const CustomMsgBox &box) {
            shown << box.Text();
            return QDialogButtonBox::Ok;
        });
        QString warning = QStringLiteral("The caption will be still");
        emit page.vm.SigFreshViewData(8, R9555Code::FreshCaptionStill, &warning);
        QTRY_COMPARE_WITH_TIMEOUT(shown, QStringList{warning}, kavtest::kEventuallyMs);
        // Pending events run before the last check, so a second showing by another page would be
        // counted.
        QCoreApplication::processEvents();
        CustomMsgBox::SetResponder({});
        QCOMPARE(shown, QStringList{warning});
    }

    void presetPageShowsItsRefreshes()
    {
        TempProgramFolder folder;
        // Folder 4 belongs to function 1 and file 2 to cell 1, so with project Hall and function 1
        // cell 1 can be restored.
        QVERIFY(folder.write(QStringLiteral("R9555/project/Hall/4/2.dat"), QByteArray("x")));
        Page page;
        KAV_PresetDlg *presets = page.at<KAV_PresetDlg>(4);
        PresetFlag_ST flags[R9555::kPresetCount];
        flags[2].saved = 1;
        // Type 1 flags mark cell 2 saved.
        emit page.vm.SigFreshViewData(1, R9555Code::FreshSub100, flags);
        QVERIFY(presets->Cell(2)->IsSaved());
        // Flags of another Type are not the preset page's.
        PresetFlag_ST cleared[R9555::kPresetCount];
        // All-clear flags under Type 2 leave cell 2 saved.
        emit page.vm.SigFreshViewData(2, 0x1FF, cleared);
        QVERIFY(presets->Cell(2)->IsSaved());

        ProjectInfo info{QStringLiteral("Hall"), 1, QStringLiteral("R9555")};
        emit page.vm.SigFreshViewData(13, R9555Code::FreshProjectName, &info);
        // Project Hall with function 1 finds Hall/4/2.dat, so cell 1's restore button shows.
        QVERIFY(presets->Cell(1)->OperationButton(2)->isVisibleTo(presets));
        int mode = -1;
        emit page.vm.SigFreshViewData(13, R9555Code::FreshPresetFunction, &mode);
        // The page writes its function into the record, replacing the -1.
        QCOMPARE(mode, 1);

        // The function the selected processor runs names the folder of its presets.
        int function = 0;
        // Function 0 looks in folder 8, which holds nothing for Hall, so the restore button goes.
        emit page.vm.SigFreshViewData(7, 0x100, &function);
        QVERIFY(!presets->Cell(1)->OperationButton(2)->isVisibleTo(presets));
        emit page.vm.SigFreshViewData(13, R9555Code::FreshPresetFunction, &mode);
        QCOMPARE(mode, 0);
    }

    void lateSaveLoadPageTakesWhatTheReplayLeftOut_data()
    {
        QTest::addColumn<QString>("replayed");     // what the selected device side replays
        QTest::addColumn<bool>("projectTold");     // the pages were told a project before
        QTest::addColumn<Ids>("saved");
        QTest::addColumn<QString>("project");
        QTest::addColumn<int>("mode");
        QTest::addColumn<Ids>("restorable");
        // Told before: the flags of preset 1 and project Other of the eight-output function.
        QTest::newRow("nothing") << QString() << true << Ids{0} << "Other" << 0 << Ids{2};
        // Replayed flags mark cell 5 and replace the told ones.
        QTest::newRow("its own flags win") << "flags" << true << Ids{5} << "Other" << 0 << Ids{2};
        // The replayed project Show with function 1 finds Show/4/2.dat, cell 1.
        QTest::newRow("its own project, told once") << "project" << true << Ids{0} << "Show" << 1
                                                    << Ids{1};
        // Replayed function 1 with the told project Other finds Other/4/4.dat, cell 3.
        QTest::newRow("its own function names the folder") << "function" << true << Ids{0}
                                                           << "Other" << 1 << Ids{3};
        // With no project told, the page has no project, an unknown mode and nothing to restore,
        // while the told flags still apply.
        QTest::newRow("no project told before") << QString() << false << Ids{0} << QString()
                                                << int(KAV_PresetDlg::kModeUnknown) << Ids{};
    }

    // A SAVE/LOAD page built late takes the selected device side's replay and, after it, what
    // the replay left out of what the pages were told before: the flags when it told none, the
    // project current in the view when it told none and the pages were told one, with the
    // function it told or else the one told last.
    void lateSaveLoadPageTakesWhatTheReplayLeftOut()
    {
        QFETCH(QString, replayed);
        QFETCH(bool, projectTold);
        QFETCH(Ids, saved);
        QFETCH(QString, project);
        QFETCH(int, mode);
        QFETCH(Ids, restorable);
        TempProgramFolder folder;
        // One file per row's case: Show under function 1, Other under function 0 and Other under
        // function 1.
        for (const char *file : {"Show/4/2.dat", "Other/8/3.dat", "Other/4/4.dat"})
            QVERIFY(folder.write(QStringLiteral("R9555/project/") + QLatin1String(file), QByteArray("x")));
        Page page;
        // The view's current project, which the late page takes when the replay tells none.
        page.r9555()->ProjectSession().SetCurrentProject(QStringLiteral("Other"));
        PresetFlag_ST toldFlags[R9555::kPresetCount];
        toldFlags[0].saved = 1;
        // Told before the page exists, so only what the page takes later can show it.
        emit page.vm.SigFreshViewData(1, 0x100, toldFlags);
        if (projectTold) {
            // Told with function 0, the function the late page uses unless the replay tells
            // another.
            ProjectInfo told{QStringLiteral("Other"), 0, QStringLiteral("R9555")};
            emit page.vm.SigFreshViewData(13, R9555Code::FreshProjectName, &told);
        }
        // Runs when page 4 is built, inside at(), so its refreshes reach the new page before the
        // checks.
        page.vm.replay = [&page, replayed] {
            if (replayed == QLatin1String("flags")) {
                PresetFlag_ST own[R9555::kPresetCount];
                own[5].saved = 1;
                emit page.vm.SigFreshViewData(1, 0x100, own);
            } else if (replayed == QLatin1String("project")) {
                ProjectInfo own{QStringLiteral("Show"), 1, QStringLiteral("R9555")};
                emit page.vm.SigFreshViewData(13, R9555Code::FreshProjectName, &own);
            } else if (replayed == QLatin1String("function")) {
                int own = 1;
                emit page.vm.SigFreshViewData(7, 0x100, &own);
            }
        };

        // Building the SAVE/LOAD page here is what calls ReplayState.
        KAV_PresetDlg *presets = page.at<KAV_PresetDlg>(4);
        Ids savedShown;
        Ids restoreShown;
        for (int n = 0; n < KAV_PresetDlg::kPresetCount; ++n) {
            if (presets->Cell(n)->IsSaved())
                savedShown << n;
            if (presets->Cell(n)->OperationButton(2)->isVisibleTo(presets))
                restoreShown << n;
        }
        QCOMPARE(savedShown, saved);
        QCOMPARE(presets->CurrentProject(), project);
        QCOMPARE(presets->SystemMode(), mode);
        QCOMPARE(restoreShown, restorable);
    }

    void outputPageShowsItsRefreshes_data()
    {
        QTest::addColumn<unsigned int>("type");
        QTest::addColumn<bool>("taken");
        // Each row brings a resolution of its own (code and list text): what an earlier row
        // left on the shared page cannot meet a later row's check.
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("resolution");
        QTest::newRow("2 outputs") << 2u << true << 13 << "3840 x 2160 60Hz";
        QTest::newRow("7 function") << 7u << true << 0 << "1024 x 768 60Hz";
        QTest::newRow("0 layers") << 0u << false << 1 << "1280 x 1024 60Hz";
        QTest::newRow("3 inputs") << 3u << false << 7 << "1920 x 1200 60Hz";
    }

    // Type 2 reaches the output settings (the resolution record fills its list and fields),
    // Type 7 the toolbar (function 1 shows the four-output layouts); other Types go elsewhere.
    void outputPageShowsItsRefreshes()
    {
        QFETCH(unsigned int, type);
        QFETCH(bool, taken);
        QFETCH(int, code);
        QFETCH(QString, resolution);
        Page &page = sharedPage();
        KAV_OutputForm *output = page.at<KAV_OutputForm>(1);
        OutputResoForm *reso = output->SetForm()->ResoForm();
        // The first word of the resolution, e.g. 3840 from "3840 x 2160 60Hz".
        const QString width = resolution.section(QLatin1Char(' '), 0, 0);
        OutputResoInfo record;
        record.code = code;
        record.timing.W = width.toUInt();
        // The third word is the height, 2160 in the first row.
        record.timing.H = resolution.section(QLatin1Char(' '), 2, 2).toUInt();
        record.timing.F = 6000;
        int function = 1;
        void *data = type == 7 ? static_cast<void *>(&function) : static_cast<void *>(&record);
        // Type 7 is sent as 0x100 with a function, the others as FreshOutputReso with the record.
        const unsigned int subType = type == 7 ? 0x100u : unsigned(R9555Code::FreshOutputReso);
        emit page.vm.SigFreshViewData(type, subType, data);
        if (type == 7) {
            // Function 1 shows the four-output layout list only when Type 7 reaches the toolbar.
            QCOMPARE(output->OperateForm()->MultiLayoutCombo()->isVisibleTo(output), taken);
        } else {
            // Taken means both the width field and the list show this row's resolution.
            QCOMPARE(reso->findChild<QLineEdit *>(QStringLiteral("lineEdit"))->text() == width,
                     taken);
            QCOMPARE(reso->findChild<QComboBox *>(QStringLiteral("opResoCBOX"))->currentText()
                         == resolution, taken);
        }
    }

    void functionRefreshSwitchesTheSubtitleMenu_data()
    {
        QTest::addColumn<qint32>("function");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("eight outputs") << qint32(0) << false;
        QTest::newRow("four outputs with captions") << qint32(1) << true;
        QTest::newRow("unknown") << qint32(7) << false;
    }

    void functionRefreshSwitchesTheSubtitleMenu()
    {
        QFETCH(qint32, function);
        QFETCH(bool, enabled);
        Page &page = sharedPage();
        // Set to the opposite first, so each row sees the refresh change the menu.
        page.titleBar()->SetMenuEnabled(5, !enabled);
        // Called on the view directly, the way the view model's refresh arrives.
        page.r9555()->On_SigFreshViewData(R9555Code::FreshFunction, 0x100, &function);
        QCOMPARE(page.menu(5)->isEnabled(), enabled);
        // The function touches the SUBTITLE menu only.
        for (int id : {0, 1, 2, 3, 4, 6})
            QVERIFY(page.menu(id)->isEnabled());
    }

    void inputAndLayerMenusShareOnePage()
    {
        Page page;
        page.host.resize(1400, 900);
        page.host.show();
        // OUTPUT moves off the layer page first, so INPUT's switch back to index 2 shows.
        page.menu(1)->click();
        QCOMPARE(page.stack()->currentIndex(), 1);

        // INPUT shows page 2 with the layer page hidden and the input list free to widen up to
        // 9999.
        page.menu(3)->click();
        QCOMPARE(page.stack()->currentIndex(), 2);
        QVERIFY(page.layer()->isHidden());
        QCOMPARE(page.inputList()->minimumWidth(), 220);
        QCOMPARE(page.inputList()->maximumWidth(), 9999);
        // With a host 1400 wide the list takes more than 220.
        QVERIFY(page.inputList()->width() > 220);

        // LAYER shows the layer page again and fixes the list back at 220.
        page.menu(2)->click();
        QCOMPARE(page.stack()->currentIndex(), 2);
        QVERIFY(!page.layer()->isHidden());
        QCOMPARE(page.inputList()->maximumWidth(), 220);
        QCOMPARE(page.inputList()->width(), 220);
    }

    void otherMenusShowTheirPage_data()
    {
        QTest::addColumn<int>("menuId");
        QTest::newRow("PROJECT") << 0;
        QTest::newRow("OUTPUT") << 1;
        QTest::newRow("SAVE/LOAD") << 4;
        QTest::newRow("SUBTITLE") << 5;
        QTest::newRow("MSIC.") << 6;
    }

    void otherMenusShowTheirPage()
    {
        QFETCH(int, menuId);
        Page &page = sharedPage();
        // Exactly one switch, with the clicked id.
        QSignalSpy switched(page.titleBar(), &KAV_R9555TitleBar::Sig_SwitchMenu);
        page.menu(menuId)->click();
        QCOMPARE(switched.count(), 1);
        QCOMPARE(switched.at(0).at(0).toInt(), menuId);
        QCOMPARE(page.stack()->currentIndex(), menuId);
        // Only the clicked menu stays checked.
        for (int id = 0; id < KAV_R9555TitleBar::kMenuCount; ++id)
            QCOMPARE(page.menu(id)->isChecked(), id == menuId);
    }

    void clickedMenuShowsItsSelectedIcon_data()
    {
        QTest::addColumn<int>("menuId");
        for (int id = 0; id < KAV_R9555TitleBar::kMenuCount; ++id)
            QTest::newRow(qPrintable(QString::number(id))) << id;
    }

    void clickedMenuShowsItsSelectedIcon()
    {
        QFETCH(int, menuId);
        Page &page = sharedPage();
        // The clicked menu shows its selected icon and every other menu its normal one.
        page.menu(menuId)->click();
        for (int id = 0; id < KAV_R9555TitleBar::kMenuCount; ++id) {
            const char *icon = id == menuId ? kSelectedIcons[id] : kNormalIcons[id];
            QVERIFY2(showsIcon(page.menu(id), icon), qPrintable(QString::number(id)));
        }
    }

    void menuClickWithoutAButtonDoesNothing()
    {
        Page page;
        QSignalSpy switched(page.titleBar(), &KAV_R9555TitleBar::Sig_SwitchMenu);
        // Called directly, not from a button's click, so it has no menu to switch to.
        page.titleBar()->clickMenuBtn();
        QCOMPARE(switched.count(), 0);
        QCOMPARE(page.stack()->currentIndex(), 2);
    }

    void setMenuEnabledTakesOnlyMenuIds_data()
    {
        QTest::addColumn<int>("menuId");
        QTest::newRow("first") << 0;
        QTest::newRow("last") << 6;
        QTest::newRow("negative") << -1;
        QTest::newRow("one past") << 7;
        QTest::newRow("far") << 1000;
    }

    void setMenuEnabledTakesOnlyMenuIds()
    {
        QFETCH(int, menuId);
        Page &page = sharedPage();
        // Through the shared bar's virtual, as the view and the host reach it.
        TitleBar *bar = page.view->GetTitleBar();
        bar->SetMenuEnabled(menuId, false);
        // An id outside 0 to 6 disables no menu.
        for (int id = 0; id < KAV_R9555TitleBar::kMenuCount; ++id)
            QCOMPARE(page.menu(id)->isEnabled(), id != menuId);
        bar->SetMenuEnabled(menuId, true);
        for (int id = 0; id < KAV_R9555TitleBar::kMenuCount; ++id)
            QVERIFY(page.menu(id)->isEnabled());
    }

    void deviceNameBecomesTheTitle()
    {
        Page page;
        // Both the view model's signal and a direct call set the title.
        emit page.vm.SigSelectMachineTitle(QStringLiteral("R9555 Hall B"));
        QCOMPARE(page.title(), QStringLiteral("R9555 Hall B"));
        page.r9555()->On_SigSelectMachineTitle(QStringLiteral("R9555"));
        QCOMPARE(page.title(), QStringLiteral("R9555"));
    }

    void pageRequestsReachTheViewModel_data()
    {
        QTest::addColumn<QString>("pageName");
        QTest::addColumn<bool>("relayed");
        for (const char *name : {"project", "output", "input", "layer", "preset", "subtitle", "misc"})
            QTest::newRow(name) << QString::fromLatin1(name) << true;
    }

    void pageRequestsReachTheViewModel()
    {
        QFETCH(QString, pageName);
        QFETCH(bool, relayed);
        Page &page = sharedPage();
        QSignalSpy requests(&page.vm, &FakeViewModel::SigFreshUI);
        int record = 4;
        QWidget *sender = page.named(pageName);
        QVERIFY(sender);
        // Emitted by name on each page, as its own signal, so the check covers every page's relay.
        QVERIFY(QMetaObject::invokeMethod(sender, "SigFreshUI", Qt::DirectConnection,
                                          Q_ARG(unsigned int, 0x202u), Q_ARG(unsigned int, 0x300u),
                                          Q_ARG(void *, &record)));
        QCOMPARE(requests.count(), relayed ? 1 : 0);
        if (relayed) {
            QCOMPARE(requests.at(0).at(0).toUInt(), 0x202u);
            QCOMPARE(requests.at(0).at(1).toUInt(), 0x300u);
            // The same pointer arrives, not a copy of the record.
            QCOMPARE(requests.at(0).at(2).value<void *>(), static_cast<void *>(&record));
        }
    }

    void layerRequestAndItsEchoTravelInsideOneEmission()
    {
        Page page;
        // The device model answers the request inside the emission, as the request builder does.
        connect(&page.vm, &FakeViewModel::SigFreshUI, &page.vm,
                [&page](unsigned int Type, unsigned int subType, void *Data) {
                    // The question before a layer is switched on: no processor answers it here.
                    if (Type == EditGate::kType)
                        return;
                    QCOMPARE(Type, 0x200u);
                    QCOMPARE(subType, 0x318u);
                    auto *info = static_cast<LayerInfo *>(Data);
                    info->inputName = QStringLiteral("HDMI-4");
                    emit page.vm.SigFreshViewData(0, 0x105, info);
                });
        // Input 2 is selected first, so the echo moving the selection to the layer's input shows.
        page.inputList()->On_SigClickCellEvent(2, 0);
        page.layer()->RequestLayerOn(3, true);
        LayerInfo echo;
        QVERIFY(page.layer()->LastLayerEcho(&echo));
        QCOMPARE(echo.layerId, 3);
        QCOMPARE(int(echo.layer.on), 1);
        QCOMPARE(echo.inputName, QStringLiteral("HDMI-4"));
        // The input list took the echo too: the layer's input is selected again.
        QVERIFY(page.inputList()->Tile(echo.inputIndex)->IsSelected());
        QVERIFY(!page.inputList()->Tile(2)->IsSelected());
    }

    void layerPageDrawsItsRefreshes()
    {
        Page page;
        page.host.show(); // as the host shows the page in front: the start page is built
        OutputAreaInfo output;
        output.outputId = 0;
        output.area.B_OnOff = 1;
        output.area.DW_OP_Hs = 1920;
        output.area.W_Splice_Hact = 1920;
        output.area.W_Splice_Vact = 1080;
        // Output 0 at a horizontal start of 1920 with a 1920 by 1080 splice is drawn at (1920, 0,
        // 1920, 1080).
        emit page.vm.SigFreshViewData(2, 0x101, &output);
        LayerInfo layer;
        layer.layerId = 2;
        layer.layer.on = 1;
        layer.layer.x = 100;
        layer.layer.y = 200;
        layer.layer.width = 300;
        layer.layer.height = 400;
        emit page.vm.SigFreshViewData(0, 0x105, &layer);
        PaintCellCtrl *canvas = page.layer()->GetCanvas();
        QCOMPARE(canvas->GetOutputCellRealRc(0), QRect(1920, 0, 1920, 1080));
        // The layer's rectangle comes from its x, y, width and height unchanged.
        QCOMPARE(canvas->GetLayerCell(2)->GetRealRc(), QRect(100, 200, 300, 400));
    }

    void canvasSizeExchangeEndsAfterOneRound()
    {
        Page page;
        QSignalSpy fromLayer(page.layer(), &KAV_LayerDlg::SigCanveData);
        QSignalSpy fromOutput(page.at<KAV_OutputForm>(1), &KAV_OutputForm::SigCanveData);
        // One size change gives one emission from each page, so the two do not keep answering each
        // other.
        page.layer()->On_SigCanveData(20);
        QCOMPARE(fromLayer.count(), 1);
        QCOMPARE(fromOutput.count(), 1);
        QCOMPARE(fromOutput.at(0).at(0).toInt(), 20);
    }

    void hideButtonAndLanguageReachTheViewModel()
    {
        Page page;
        QSignalSpy hide(&page.vm, &FakeViewModel::sigHideChecked);
        page.titleBar()->HideButton()->click();
        QCOMPARE(hide.count(), 1);
        // The first click reports the hide button checked.
        QCOMPARE(hide.at(0).at(0).toBool(), true);

        QSignalSpy language(&page.vm, &FakeViewModel::sigLanguageChange);
        page.r9555()->On_sigLanguageChange(LANGUAGE_CHINESE);
        QCOMPARE(announced(language), QList<int>{1});
    }

    void languageLoadsItsTranslation_data()
    {
        QTest::addColumn<int>("lanType");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("layerText");
        QTest::newRow("English") << 0 << 0 << QStringLiteral("LAYER");
        QTest::newRow("Chinese") << 1 << 1 << QString::fromUtf8("图层");
        QTest::newRow("traditional Chinese") << 2 << 2 << QString::fromUtf8("圖層");
        // config.ini is read unchecked: unknown numbers fall back to English.
        QTest::newRow("above the buttons") << 7 << 0 << QStringLiteral("LAYER");
        QTest::newRow("negative") << -1 << 0 << QStringLiteral("LAYER");
    }

    void languageLoadsItsTranslation()
    {
        QFETCH(int, lanType);
        QFETCH(int, language);
        QFETCH(QString, layerText);
        // The translation files stay for every row of the function.
        QVERIFY(shareLanguageFiles());
        Page &page = sharedPage();
        // The system page is built so its buttons exist and it announces alongside the view.
        page.at<kav_miscDlg>(6);
        // A different language first, so the row's language is always a change: simplified Chinese
        // becomes traditional, anything else becomes simplified.
        page.r9555()->SetLanguage(LANGUAGE_CHINESE == language ? LANGUAGE_CHINESE_TRAD
                                                               : LANGUAGE_CHINESE);
        QSignalSpy toHost(&page.vm, &FakeViewModel::sigLanguageChange);

        page.r9555()->SetLanguage(lanType);
        deliverLanguageChange();

        // Once from the view, once more when the system page's button changes.
        QCOMPARE(announced(toHost), (QList<int>{language, language}));
        // A translator is installed for English too.
        QVERIFY(KAV_R9555_View::InstalledTranslator());
        QCOMPARE(page.menu(2)->text(), layerText);
        // Only the row's language button is checked; out-of-range numbers check English.
        for (int id = 0; id < KAV_SysSettingDlg::kLanguageCount; ++id)
            QCOMPARE(page.languageButton(id)->isChecked(), id == language);
    }

    void reannouncingKeepsTheLoadedTranslation()
    {
        TempProgramFolder folder;
        QVERIFY(installLanguageFiles(folder));
        Page page;
        page.at<kav_miscDlg>(6);
        page.r9555()->SetLanguage(LANGUAGE_CHINESE);
        deliverLanguageChange();
        // The simplified text of the PROJECT menu, before the file is replaced.
        QCOMPARE(page.menu(0)->text(), QString::fromUtf8("工程"));
        // A reload would now bring the traditional texts. The file is replaced, not written
        // over: the translator loaded reads its texts from the file mapped in memory, and the
        // re-announcement puts it in front again, which retranslates the page.
        QVERIFY(QFile::remove(folder.filePath(QStringLiteral("Language/LED_R9555_Chinese.qm"))));
        QVERIFY(folder.write(QStringLiteral("Language/LED_R9555_Chinese.qm"),
                             folder.read(QStringLiteral("Language/LED_R9555_ChineseTrad.qm"))));
        QSignalSpy toHost(&page.vm, &FakeViewModel::sigLanguageChange);

        page.r9555()->SetLanguage(3);
        deliverLanguageChange();

        // One announcement of the language already shown.
        QCOMPARE(announced(toHost), QList<int>{LANGUAGE_CHINESE});
        // Still the simplified text, so the re-announcement reused the loaded translator rather
        // than reading the replaced file.
        QCOMPARE(page.menu(3)->text(), QString::fromUtf8("输入"));
    }

    void reannouncingBeforeAnyLanguageAnnouncesTheBuiltChoice()
    {
        // The system page is built with simplified Chinese checked.
        Page page;
        page.at<kav_miscDlg>(6);
        QSignalSpy toHost(&page.vm, &FakeViewModel::sigLanguageChange);
        page.r9555()->SetLanguage(3);
        // Announces the system page's built choice and installs no translator.
        QCOMPARE(announced(toHost), QList<int>{LANGUAGE_CHINESE});
        QVERIFY(!KAV_R9555_View::InstalledTranslator());
    }

    void systemPageKnowsOnlyItsThreeLanguages_data()
    {
        QTest::addColumn<int>("lanType");
        QTest::newRow("one past the re-announcement") << 4;
        QTest::newRow("negative") << -1;
    }

    void systemPageKnowsOnlyItsThreeLanguages()
    {
        QFETCH(int, lanType);
        // The system section alone, with no view around it.
        KAV_SysSettingDlg section(nullptr);
        section.SetLanguage(LANGUAGE_CHINESE);
        QSignalSpy announcedLanguage(&section, &KAV_SysSettingDlg::sigLanguageChange);
        // A number outside its languages and 3 announces nothing.
        section.SetLanguage(lanType);
        QCOMPARE(announcedLanguage.count(), 0);
        // 3 still announces simplified Chinese, so the bad number changed nothing.
        section.SetLanguage(3);
        QCOMPARE(announced(announcedLanguage), QList<int>{LANGUAGE_CHINESE});
    }

    void operatorPicksALanguageOnTheSystemPage()
    {
        TempProgramFolder folder;
        QVERIFY(installLanguageFiles(folder));
        Page page;
        page.r9555()->SetLanguage(LANGUAGE_ENGLISH);
        QSignalSpy toHost(&page.vm, &FakeViewModel::sigLanguageChange);
        page.languageButton(2)->click();
        deliverLanguageChange();
        // One announcement, traditional Chinese, and the MSIC. menu retranslated.
        QCOMPARE(announced(toHost), QList<int>{LANGUAGE_CHINESE_TRAD});
        QCOMPARE(page.menu(6)->text(), QString::fromUtf8("雜項"));
        // Clicking the checked language again changes nothing.
        page.languageButton(2)->click();
        QCOMPARE(toHost.count(), 1);
    }

    // The language chosen while the system page did not exist yet: the page shows it when it
    // is built, as a page built at start and switched to it shows it, and announces nothing.
    void languageChosenBeforeThePageIsBuiltShowsInIt_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("English") << 0;
        QTest::newRow("Chinese") << 1;
        QTest::newRow("traditional Chinese") << 2;
    }

    void languageChosenBeforeThePageIsBuiltShowsInIt()
    {
        QFETCH(int, language);
        TempProgramFolder folder;
        QVERIFY(installLanguageFiles(folder));
        Page early;
        early.at<kav_miscDlg>(6);
        Page late;
        // Each page first gets another language, so the row's choice is a change for both.
        for (Page *page : {&early, &late})
            page->r9555()->SetLanguage(language == LANGUAGE_ENGLISH ? LANGUAGE_CHINESE_TRAD : LANGUAGE_ENGLISH);
        for (Page *page : {&early, &late})
            page->r9555()->SetLanguage(language);
        deliverLanguageChange();
        // Choosing a language built no page.
        QVERIFY(!late.r9555()->Page(6));
        QSignalSpy toHost(&late.vm, &FakeViewModel::sigLanguageChange);

        late.menu(6)->click();
        // Building the page for the click announces nothing.
        QCOMPARE(toHost.count(), 0);
        for (int id = 0; id < KAV_SysSettingDlg::kLanguageCount; ++id)
            QCOMPARE(late.languageButton(id)->isChecked(), id == language);
        // The late page's widget state matches the page built at start and switched.
        QCOMPARE(TestStateDump::widgetState(late.at<kav_miscDlg>(6)).lines,
                 TestStateDump::widgetState(early.at<kav_miscDlg>(6)).lines);
        late.r9555()->SetLanguage(3);
        // A re-announcement gives the chosen language.
        QCOMPARE(announced(toHost), QList<int>{language});
    }

    void pageInFrontAnswersInItsOwnLanguage_data()
    {
        QTest::addColumn<int>("own");
        QTest::addColumn<int>("other");
        QTest::newRow("traditional Chinese, another in English") << 2 << 0;
        QTest::newRow("English, another in simplified Chinese") << 0 << 1;
    }

    // A plug-in whose pages share the R9555's texts (the R9555's own translation stands in
    // for it) loads its language after the R9555: brought to the front (3), the view answers
    // in its own language again, in the title bar and in a page built now.
    void pageInFrontAnswersInItsOwnLanguage()
    {
        QFETCH(int, own);
        QFETCH(int, other);
        const QString qm = QStringLiteral(KAV_TEST_QM_DIR);
        // The text `source` of `context` in `language`'s translation file.
        const auto in = [&qm](int language, const char *context, const char *source) {
            return TestLanguage::translatedIn(qm, QStringLiteral("LED_R9555"),
                                              TestLanguage::fileLanguage(language), context, source);
        };
        TempProgramFolder folder;
        QVERIFY(installLanguageFiles(folder));
        Page page;
        // The system page announces the language on the view's behalf.
        page.at<kav_miscDlg>(6);
        page.r9555()->SetLanguage(own);
        // Installed after the view's, so Qt searches it first and the view shows the other
        // language.
        const TestLanguage::Installed another(qm, QStringLiteral("LED_R9555"),
                                              TestLanguage::fileLanguage(other));
        QVERIFY(another.loaded());
        deliverLanguageChange();
        QCOMPARE(page.menu(6)->text(), in(other, "KAV_R9555TitleBar", "MSIC."));
        QSignalSpy toHost(&page.vm, &FakeViewModel::sigLanguageChange);

        // 3 puts the view's own language in front again.
        page.r9555()->SetLanguage(3);
        deliverLanguageChange();

        QCOMPARE(announced(toHost), QList<int>{own});
        QCOMPARE(page.menu(6)->text(), in(own, "KAV_R9555TitleBar", "MSIC."));
        // Not built yet, so the check below covers a page built after the re-announcement.
        QVERIFY(!page.r9555()->Page(4));
        const QStringList shown = TestLanguage::shownTexts(page.at<KAV_PresetDlg>(4));
        QVERIFY2(shown.contains(in(own, "KAV_PresetDlg", "Clear list")), qPrintable(shown.join('|')));
        // The other language's text must be absent.
        QVERIFY2(!shown.contains(in(other, "KAV_PresetDlg", "Clear list")), qPrintable(shown.join('|')));
    }

    void missingTranslationLeavesSourceTexts()
    {
        TempProgramFolder folder;
        Page page;
        page.at<kav_miscDlg>(6);
        page.r9555()->SetLanguage(LANGUAGE_ENGLISH);
        QSignalSpy toHost(&page.vm, &FakeViewModel::sigLanguageChange);
        page.r9555()->SetLanguage(LANGUAGE_CHINESE);
        deliverLanguageChange();
        // The folder holds no translation files, so none is installed.
        QVERIFY(!KAV_R9555_View::InstalledTranslator());
        QCOMPARE(page.menu(2)->text(), QStringLiteral("LAYER"));
        // Announced twice, by the view and by the system page, even with no translation.
        QCOMPARE(announced(toHost), (QList<int>{LANGUAGE_CHINESE, LANGUAGE_CHINESE}));
    }

    void menuTextsFitTheirButtons_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("English") << 0;
        QTest::newRow("Chinese") << 1;
        QTest::newRow("traditional Chinese") << 2;
    }

    void menuTextsFitTheirButtons()
    {
        QFETCH(int, language);
        QVERIFY(shareLanguageFiles());
        Page &page = sharedPage();
        page.r9555()->SetLanguage(language);
        deliverLanguageChange();
        // SAVE/LOAD is the longest menu text checked to be non-empty.
        QCOMPARE(page.menu(4)->text().isEmpty(), false);
        for (int id = 0; id < KAV_R9555TitleBar::kMenuCount; ++id) {
            QPushButton *button = page.menu(id);
            // Each menu's wanted width fits its button in every language.
            QVERIFY2(button->sizeHint().width() <= button->width(), qPrintable(button->text()));
        }
    }

private:
    // Building the view is what these tests spend their time on, so the rows of a data-driven
    // function share one, built on its first row; each row then checks only what its own
    // refresh, click or language changed.
    Page &sharedPage()
    {
        // Built on the first row of a function and kept until init drops it.
        if (!m_shared)
            m_shared = std::make_unique<Page>();
        return *m_shared;
    }
    // The program folder of the shared view, with the translation files.
    bool shareLanguageFiles()
    {
        // Installed once per function, alongside the shared page.
        if (m_sharedFolder)
            return true;
        m_sharedFolder = std::make_unique<TempProgramFolder>();
        return installLanguageFiles(*m_sharedFolder);
    }

    static bool installLanguageFiles(const TempProgramFolder &folder)
    {
        // Copies the LED_R9555 translation files from the build's directory into the program
        // folder.
        return folder.installTranslations(QStringLiteral("LED_R9555"), QStringLiteral(KAV_TEST_QM_DIR));
    }

    // The test function the shared page and folder were built for.
    QByteArray m_sharedFor;
    std::unique_ptr<Page> m_shared;
    std::unique_ptr<TempProgramFolder> m_sharedFolder;
};

// Pages are built here, so QTEST_MAIN's QApplication is needed.
QTEST_MAIN(TestR9555View)
#include "tst_r9555view.moc"
