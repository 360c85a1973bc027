// A page built after the processor reported its state: the device side's replay makes it show
// what a page fed every reply from the start shows.
#include <QtTest>

#include <QImage>

#include <functional>
#include <memory>

#include "analyze_r9555_mdata.h"
#include "bytes.h"
#include "pages/kav_inputsrcdlg.h"
#include "pages/kav_layerdlg.h"
#include "pages/kav_miscdlg.h"
#include "pages/kav_outputform.h"
#include "pages/kav_presetdlg.h"
#include "pages/kav_subtitleform.h"
#include "r9555model.h"
#include "tempprogramfolder.h"

using namespace R9555Code;

namespace {

const QString kIp = QStringLiteral("192.168.0.10");
constexpr quint16 kInquire = 0x8082;

// A page and the refresh Types the view hands it.
struct Built {
    std::unique_ptr<QWidget> page;
    std::function<void(unsigned int, unsigned int, void *)> feed;
};

template<class Page>
Built Make(std::initializer_list<unsigned int> types)
{
    auto *page = new Page(nullptr);
    const QVector<unsigned int> routed(types);
    return {std::unique_ptr<QWidget>(page), [page, routed](unsigned int t, unsigned int s, void *d) {
                if (routed.contains(t))
                    page->FreshUI(t, s, d);
            }};
}

Built Build(const QString &name)
{
    if (name == QLatin1String("output"))
        return Make<KAV_OutputForm>({FreshOutput, FreshFunction});
    if (name == QLatin1String("input"))
        return Make<KAV_InputSrcDlg>({FreshLayer, FreshInput});
    if (name == QLatin1String("layer"))
        return Make<KAV_LayerDlg>({FreshLayer, FreshOutput});
    if (name == QLatin1String("preset"))
        return Make<KAV_PresetDlg>({FreshPreset, FreshFunction, FreshProject});
    if (name == QLatin1String("subtitle"))
        return Make<KAV_SubtitleForm>({FreshCaption, FreshMessage});
    return Make<kav_miscDlg>({FreshOutput, FreshBrightness, FreshVersion, FreshGenLock,
                              FreshFunctionDone, FreshFunction, FreshMessage});
}

QImage Shown(QWidget *page)
{
    page->resize(1200, 760);
    page->show();
    QCoreApplication::processEvents();
    return page->grab().toImage();
}

} // namespace

class TestR9555PageCatchUp : public QObject
{
    Q_OBJECT

private slots:
    void lateBuiltPageShowsWhatAnEarlyOneShows_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("processor");
        for (const char *page : {"output", "input", "layer", "preset", "subtitle", "misc"}) {
            QTest::addRow("%s, mosaic", page) << page << "0";
            QTest::addRow("%s, multi-layer", page) << page << "1";
        }
    }

    void lateBuiltPageShowsWhatAnEarlyOneShows()
    {
        QFETCH(QString, page);
        QFETCH(QString, processor);
        TempProgramFolder folder;
        R9555_MData_ST state;
        Analyze_R9555_MData analyzer(kIp, &state);
        Built early = Build(page);
        Built late;
        bool replaying = false;
        QObject::connect(&analyzer, &Analyze_R9555_MData::SigFreshViewData,
                         [&](unsigned int t, unsigned int s, void *d, const QString &) {
                             (replaying ? late : early).feed(t, s, d);
                         });

        fakemodel::r9555::Device device;
        QVERIFY(device.control("function", processor.toLatin1()));
        // Twice: the processor reports its layers before its inputs' ports, so after the first
        // inquiry the input list marks the first input whatever the layers show; the replay
        // knows the ports and marks the right one, as the early page does from the second on.
        for (int round = 0; round < 2; ++round) {
            const auto replies = device.repliesTo(kInquire, TestBytes::Filled());
            QVERIFY(replies.size() > 20);
            for (fakemodel::Reply reply : replies) {
                QByteArray params = reply.params.leftJustified(32, '\0');
                analyzer.SetAnalyzeMachineData(reinterpret_cast<BYTE *>(params.data()),
                                               reply.command, params.size(), kIp);
            }
        }

        late = Build(page);
        replaying = true;
        analyzer.ReplayState();
        QCOMPARE(Shown(late.page.get()), Shown(early.page.get()));
    }
};

QTEST_MAIN(TestR9555PageCatchUp)
#include "tst_r9555pagecatchup.moc"
