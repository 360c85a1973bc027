// Every R9555 page built before a language change shows what the same page built after it
// shows: operators switch language on the MSIC. page at any time, and a page the view built
// earlier stays in the stack. Both pages are fed the same processor's report, the first before
// the change, so texts made from what the processor reports are compared too.

#include <QtTest>

#include <functional>
#include <memory>

#include "bytes.h"
#include "pagerig.h"
#include "pages/kav_inputsrcdlg.h"
#include "pages/kav_layerdlg.h"
#include "pages/kav_miscdlg.h"
#include "pages/kav_outputform.h"
#include "pages/kav_presetdlg.h"
#include "pages/kav_subtitleform.h"
#include "pages/pojectform.h"
#include "r9555model.h"
#include "testlanguage.h"
#include "widgetdump.h"

namespace {

constexpr quint16 kInquire = 0x8082;

using TestLanguage::BuiltPage;
using TestLanguage::MakePage;

// One page on its rig, whatever the page's class, fed what a processor reports.
template <class Page>
struct BuiltPageOf : BuiltPage {
    BuiltPageOf()
    {
        // Twice: the processor reports its layers before its inputs' ports, and only the
        // second answer finds both known.
        fakemodel::r9555::Device device;
        // The last input without a signal: its tile says so, in the language shown.
        fakemodel::r9555::Signal &last = device.config().inputs.back().signal;
        last.status = 0;
        last.width = 0;
        last.height = 0;
        last.rate = 0;
        for (int round = 0; round < 2; ++round)
            for (const fakemodel::Reply &reply : device.repliesTo(kInquire, TestBytes::Filled()))
                rig.reply(reply.command, reply.params);
    }
    PageRig<Page> rig{QStringLiteral("10.0.0.9"), {}, PageRig<Page>::Show::AtPageSize};
    QWidget *page() override { return &rig.page; }
};

template <class Page>
MakePage maker()
{
    return [] { return std::unique_ptr<BuiltPage>(new BuiltPageOf<Page>); };
}

// The input list with its settings panel, which it builds only when asked for.
MakePage inputListWithPanel()
{
    return [] {
        auto built = std::make_unique<BuiltPageOf<KAV_InputSrcDlg>>();
        built->rig.page.SettingsPanel();
        return std::unique_ptr<BuiltPage>(std::move(built));
    };
}

} // namespace

class TstR9555LanguageChange : public QObject
{
    Q_OBJECT

private slots:
    void pageBuiltBeforeAChangeShowsTheNewLanguage_data()
    {
        const QString layerCaption = QStringLiteral(R"(/LayerCfgDlg#LayerCfgDlg\[0\]/QLabel#LayerLabel\[0\]\.text=)");
        TestLanguage::addPageChangeRows({
            {"PROJECT", maker<pojectform>(), {}},
            {"OUTPUT", maker<KAV_OutputForm>(), {}},
            {"INPUT", inputListWithPanel(), {}},
            // The on/off caption is "图层" when built and the form's own "Layer:" after a change.
            {"LAYER", maker<KAV_LayerDlg>(), {layerCaption}},
            {"SAVE/LOAD", maker<KAV_PresetDlg>(), {}},
            {"SUBTITLE", maker<KAV_SubtitleForm>(), {}},
            {"MSIC.", maker<kav_miscDlg>(), {}},
        });
    }

    void pageBuiltBeforeAChangeShowsTheNewLanguage()
    {
        TestLanguage::pageBuiltBeforeAChange(KAV_TEST_QM_DIR, QStringLiteral("LED_R9555"));
    }

    void cleanup() { TestLanguage::deliverChange(); }
};

QTEST_MAIN(TstR9555LanguageChange)
#include "tst_r9555languagechange.moc"
