// Every page of one LED plug-in, built before a language change, shows what the same page
// built after it shows: operators switch language on the MSIC. page at any time, and a page
// the view built earlier stays in the stack. Both pages are fed the same processor's report,
// the first before the change, so texts made from what the processor reports are compared too.
// Built once per plug-in: the plug-in's descriptor, device, processor family and translation
// come from the build (KAV_LED_*).

#include <QtTest>

#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <memory>

#include KAV_LED_INFO_HEADER
#include "ledmodel.h"
#include "ledpagerig.h"
#include "pages/kav_inputsrcdlg.h"
#include "pages/kav_layerdlg.h"
#include "pages/kav_miscdlg.h"
#include "pages/kav_picsetdlg.h"
#include "pages/kav_presetdlg.h"
#include "pages/kav_subtitleform.h"
#include "pages/pojectform.h"
#include "testlanguage.h"
#include "widgetdump.h"

namespace {

const LedPluginInfo &Info()
{
    return KAV_LED_INFO();
}

// The plug-in's device as the model makes it at discovery.
std::unique_ptr<LED_MData> MakeDevice()
{
    return MakePluginRecord(Info(), KAV_LED_ID);
}

// The caption page takes its parent first.
class CaptionPage : public KAV_SubtitleForm
{
public:
    CaptionPage(const LedCaptionRules &rules, QWidget *parent) : KAV_SubtitleForm(parent, rules) {}
};

using TestLanguage::BuiltPage;
using TestLanguage::MakePage;

// One page on its rig, whatever the page's class, set up as the view sets it up when it
// builds it.
template <class Page>
struct BuiltPageOf : BuiltPage {
    template <typename... Args>
    explicit BuiltPageOf(Args &&...args)
        : rig(MakeDevice(), {}, LedPageRig<Page>::Show::AtPageSize, std::forward<Args>(args)...)
    {
    }
    // The selection as the view tells it, then everything the processor reports.
    void feed()
    {
        unsigned int type = 0;
        unsigned int id = 0;
        rig.device->GetType(type, id);
        rig.select(id);
        const fakemodel::led::Device processor(fakemodel::led::KAV_LED_FAMILY());
        for (const fakemodel::Reply &reply : processor.report())
            rig.reply(reply.command, reply.params);
    }
    LedPageRig<Page> rig;
    QWidget *page() override { return &rig.page; }
};

MakePage projectPage()
{
    return [] {
        auto built = std::make_unique<BuiltPageOf<pojectform>>();
        built->rig.page.SetProjectSession(&built->rig.useSession(Info()));
        built->feed();
        return std::unique_ptr<BuiltPage>(std::move(built));
    };
}

MakePage presetPage()
{
    return [] {
        auto built = std::make_unique<BuiltPageOf<KAV_PresetDlg>>();
        built->rig.page.SetPluginInfo(&Info());
        built->feed();
        return std::unique_ptr<BuiltPage>(std::move(built));
    };
}

template <class Page, typename Arg>
MakePage pageOf(const Arg &arg)
{
    return [&arg] {
        auto built = std::make_unique<BuiltPageOf<Page>>(arg);
        built->feed();
        return std::unique_ptr<BuiltPage>(std::move(built));
    };
}

} // namespace

class TstLedLanguageChange : public QObject
{
    Q_OBJECT

private slots:
    void pageBuiltBeforeAChangeShowsTheNewLanguage_data()
    {
        // The layer configuration form's on/off caption is "图层" when built and the form's own
        // "Layer:" after a change.
        const QString layerCaption = QStringLiteral(R"(/LayerCfgDlg#LayerCfgDlg\[0\]/QLabel#label\[0\]\.text=)");
        QStringList inputKept;
        if (Info().inputPage.windowSection)
            inputKept << layerCaption;   // the input's window is edited in that form
        TestLanguage::addPageChangeRows({
            {"PROJECT", projectPage(), {}},
            {"PICTURE", pageOf<KAV_PicSetDlg>(Info().picture), {}},
            {"INPUT", pageOf<KAV_InputSrcDlg>(Info().inputPage), inputKept},
            {"LAYER", pageOf<KAV_LayerDlg>(Info().layerPage), {layerCaption}},
            {"SAVE/LOAD", presetPage(), {}},
            {"SUBTITLE", pageOf<CaptionPage>(Info().caption), {}},
            {"MSIC.", pageOf<kav_miscDlg>(Info()), {}},
        });
    }

    void pageBuiltBeforeAChangeShowsTheNewLanguage()
    {
        TestLanguage::pageBuiltBeforeAChange(KAV_TEST_QM_DIR, Info().translationBase);
    }

    // The English rendering of the caption panel's refusal is spelt right; the text it is
    // looked up by stays as it stands.
    void englishCaptionRefusalIsSpeltRight()
    {
        const TestLanguage::Installed english(QStringLiteral(KAV_TEST_QM_DIR),
                                              Info().translationBase, QStringLiteral("English"));
        QVERIFY(english.loaded());
        TestLanguage::deliverChange();
        BuiltPageOf<CaptionPage> built(Info().caption);
        const char *const fields[] = {"lineEdit",   "lineEdit_2", "lineEdit_3",
                                      "lineEdit_4", "lineEdit_5", "lineEdit_6"};
        const int values[] = {0, 0, 1920, 128, 0, 128};   // W 0
        for (int i = 0; i < 6; ++i) {
            auto *edit = built.rig.page.findChild<QLineEdit *>(QLatin1String(fields[i]));
            QVERIFY(edit);
            edit->setText(QString::number(values[i]));
        }
        auto *send = built.rig.page.findChild<QPushButton *>(QStringLiteral("pushButton_preview"));
        QVERIFY(send);
        send->click();
        QCOMPARE(built.rig.messages,
                 QStringList{QStringLiteral("Make sure the Caption Parameters are even.")});
    }

    void cleanup() { TestLanguage::deliverChange(); }
};

QTEST_MAIN(TstLedLanguageChange)
#include "tst_ledlanguagechange.moc"
