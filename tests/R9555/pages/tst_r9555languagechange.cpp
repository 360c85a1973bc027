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

// One page on its rig, whatever the page's class, fed what a processor reports.
struct BuiltPage {
    virtual ~BuiltPage() = default;
    virtual QWidget *page() = 0;
};

template <class Page>
struct BuiltPageOf : BuiltPage {
    BuiltPageOf()
    {
        // Twice: the processor reports its layers before its inputs' ports, and only the
        // second answer finds both known.
        fakemodel::r9555::Device device;
        for (int round = 0; round < 2; ++round)
            for (const fakemodel::Reply &reply : device.repliesTo(kInquire, TestBytes::Filled()))
                rig.reply(reply.command, reply.params);
    }
    PageRig<Page> rig{QStringLiteral("10.0.0.9"), {}, PageRig<Page>::Show::AtPageSize};
    QWidget *page() override { return &rig.page; }
};

using MakePage = std::function<std::unique_ptr<BuiltPage>()>;

template <class Page>
MakePage maker()
{
    return [] { return std::unique_ptr<BuiltPage>(new BuiltPageOf<Page>); };
}

} // namespace

Q_DECLARE_METATYPE(MakePage)

class TstR9555LanguageChange : public QObject
{
    Q_OBJECT

private slots:
    void pageBuiltBeforeAChangeShowsTheNewLanguage_data()
    {
        QTest::addColumn<MakePage>("make");
        QTest::addColumn<QString>("from");   // empty: no translation installed
        QTest::addColumn<QString>("to");
        // Patterns of the dump lines (widget path and field) the page shows differently by
        // design when built before a change, each with its reason.
        QTest::addColumn<QStringList>("kept");

        const QString layerCaption = QStringLiteral(R"(/LayerCfgDlg#LayerCfgDlg\[0\]/QLabel#LayerLabel\[0\]\.text=)");
        const struct {
            const char *name;
            MakePage make;
            QStringList kept;
        } pages[] = {
            {"PROJECT", maker<pojectform>(), {}},
            {"OUTPUT", maker<KAV_OutputForm>(), {}},
            {"INPUT", maker<KAV_InputSrcDlg>(), {}},
            // The on/off caption is "图层" when built and the form's own "Layer:" after a change.
            {"LAYER", maker<KAV_LayerDlg>(), {layerCaption}},
            {"SAVE/LOAD", maker<KAV_PresetDlg>(), {}},
            {"SUBTITLE", maker<KAV_SubtitleForm>(), {}},
            {"MSIC.", maker<kav_miscDlg>(), {}},
        };
        const struct {
            const char *from;
            const char *to;
        } changes[] = {{"", "English"}, {"Chinese", "English"}, {"ChineseTrad", "Chinese"},
                       {"English", "ChineseTrad"}};
        for (const auto &page : pages)
            for (const auto &change : changes)
                QTest::addRow("%s, %s to %s", page.name,
                              *change.from ? change.from : "source texts", change.to)
                    << page.make << QString::fromLatin1(change.from)
                    << QString::fromLatin1(change.to) << page.kept;
    }

    void pageBuiltBeforeAChangeShowsTheNewLanguage()
    {
        QFETCH(MakePage, make);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, kept);

        auto first = std::make_unique<TestLanguage::Installed>(KAV_TEST_QM_DIR, QStringLiteral("LED_R9555"), from);
        // None: the page is built before any language was set, as the start page is.
        QVERIFY(from.isEmpty() || first->loaded());
        TestLanguage::deliverChange();
        std::unique_ptr<BuiltPage> before = make();
        TestLanguage::deliverChange();
        const QStringList shownBefore = TestStateDump::widgetState(before->page()).lines;

        first.reset();
        TestLanguage::Installed second(KAV_TEST_QM_DIR, QStringLiteral("LED_R9555"), to);
        QVERIFY(second.loaded());
        TestLanguage::deliverChange();
        std::unique_ptr<BuiltPage> after = make();
        TestLanguage::deliverChange();

        // The change reached the page built before it.
        const QStringList shownAfter = TestStateDump::widgetState(before->page()).lines;
        QVERIFY(shownAfter != shownBefore);
        // "first": the page built before the change, "second": the one built after it.
        const QStringList found = TestStateDump::differences(
            shownAfter, TestStateDump::widgetState(after->page()).lines, kept);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    void cleanup() { TestLanguage::deliverChange(); }
};

QTEST_MAIN(TstR9555LanguageChange)
#include "tst_r9555languagechange.moc"
