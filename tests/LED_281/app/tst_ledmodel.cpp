// The LED model and view model: which announcements become device records, the selection,
// the road of requests and refreshes, records dropped by a search, and the connection-point
// texts the host and the plug-in's own Bind connect by.
#include <QtTest>

#include <QPointer>

#include "connectionpoints.h"
#include "ledapprig.h"
#include "ledpoints.h"

using namespace LedCode;
using ledtest::Reply;
using ledtest::Rig;

namespace {

using ledtest::kIpA;
using ledtest::kIpB;

bool knownDevice(Rig &rig)
{
    // Starts true, so the false results in deviceKnownMeansSelected can only come from the handler
    // writing through the pointer; the view model answers through the same SigFreshUI path the
    // page uses for requests.
    bool answer = true;
    emit rig.viewModel->SigFreshUI(ReqProject, ReqProjectDeviceKnown, &answer);
    return answer;
}

} // namespace

class TestLedModel : public QObject
{
    Q_OBJECT
private slots:
    // Each row is one announcement given straight to the model; an empty analyzer means no record
    // may be made, and inputs is the input count the chosen record's profile must report.
    void announcements_data()
    {
        QTest::addColumn<unsigned int>("type");
        QTest::addColumn<unsigned int>("id");
        QTest::addColumn<QString>("ip");
        QTest::addColumn<bool>("nullMac");
        QTest::addColumn<QByteArray>("analyzer");   // empty: no record
        QTest::addColumn<int>("inputs");
        QTest::newRow("23") << 10u << 23u << kIpA << false << QByteArray("Analyze_LED_G281_Mdata") << 8;
        // Id 39 still gets a record with the G281 analyzer, so the model does not go by that list
        // alone.
        QTest::newRow("39, not in the model factory's list") << 10u << 39u << kIpA << false
                                                             << QByteArray("Analyze_LED_G281_Mdata") << 8;
        QTest::newRow("40") << 10u << 40u << kIpA << false << QByteArray("Analyze_LED_G281_Mdata") << 8;
        QTest::newRow("44") << 10u << 44u << kIpA << false << QByteArray("Analyze_LED_G281_Mdata") << 8;
        QTest::newRow("34: nine inputs") << 10u << 34u << kIpA << false
                                         << QByteArray("Analyze_LED_GX81_Mdata") << 9;
        QTest::newRow("24") << 10u << 24u << kIpA << false << QByteArray() << 0;
        QTest::newRow("23 of another machine type") << 2u << 23u << kIpA << false << QByteArray() << 0;
        // Empty address, no MAC, type and id zero: the model must make no record from it.
        QTest::newRow("the empty announcement") << 0u << 0u << QString() << true << QByteArray() << 0;
    }

    void announcements()
    {
        QFETCH(unsigned int, type);
        QFETCH(unsigned int, id);
        QFETCH(QString, ip);
        QFETCH(bool, nullMac);
        QFETCH(QByteArray, analyzer);
        QFETCH(int, inputs);
        Rig rig;
        std::array<BYTE, 6> mac = ledtest::Mac(1);
        // A row asking for a null MAC passes nullptr instead of the buffer, so the model has to
        // cope with a missing MAC.
        rig.model->On_SigMachineIpInfo(ip, nullMac ? nullptr : mac.data(), type, id);
        QCOMPARE(rig.model->MachineCount(), analyzer.isEmpty() ? 0 : 1);
        if (analyzer.isEmpty())
            return;
        LED_MData *record = rig.record(0);
        // The analyzer is identified by its Qt class name, which is why the rows hold class names
        // as byte arrays.
        QCOMPARE(QByteArray(record->analyzer()->metaObject()->className()), analyzer);
        QCOMPARE(record->profile().inputs, inputs);
        QCOMPARE(record->GetIp(), ip);
    }

    // The same device, announced again from kIpB with another id, keeps its single record and its
    // first id 23; only the address moves, in both the record and its analyzer, and the selection
    // survives.
    void knownMacOnlyMovesToTheNewIp()
    {
        Rig rig;
        rig.found(kIpA, 1, 10, 23);
        rig.select(kIpA);
        rig.found(kIpB, 1, 10, 34);
        QCOMPARE(rig.model->MachineCount(), 1);
        LED_MData *record = rig.record(0);
        unsigned int type = 0, id = 0;
        record->GetType(type, id);
        QCOMPARE(id, 23u);
        QCOMPARE(record->GetIp(), kIpB);
        QCOMPARE(record->analyzer()->ip(), kIpB);
        QVERIFY(record->IsSelected());
    }

    // The three selection signals must arrive in this order: title, then UI id, then type/id for
    // the plug-in; for id 34 the title is "LED-GX81_C".
    void selectionIsAnnouncedTitleUiPlugin()
    {
        Rig rig;
        QStringList news;
        connect(rig.model.get(), &LedModel::SigSelectMachineTitle,
                [&news](QString t) { news << QStringLiteral("title ") + t; });
        connect(rig.model.get(), &LedModel::SigSelectMachineUI,
                [&news](unsigned int id) { news << QStringLiteral("ui %1").arg(id); });
        connect(rig.model.get(), &LedModel::SigSelectPlugin, [&news](unsigned int t, unsigned int id) {
            news << QStringLiteral("plugin %1/%2").arg(t).arg(id);
        });
        rig.found(kIpA, 1, 10, 34);
        rig.found(kIpB, 2, 10, 23);
        rig.select(kIpA);
        QCOMPARE(news, (QStringList{"title LED-GX81_C", "ui 34", "plugin 10/34"}));
        QVERIFY(rig.record(0)->IsSelected());
        QVERIFY(!rig.record(1)->IsSelected());
        // An address nobody has deselects every record and says nothing.
        news.clear();
        rig.select(QStringLiteral("10.77.0.99"));
        QVERIFY(news.isEmpty());
        QVERIFY(!rig.record(0)->IsSelected());
    }

    // Replies from every device update that device's state, but only the selected one's produce
    // SigFreshViewData for the page.
    void onlyTheSelectedDeviceReachesTheView()
    {
        Rig rig;
        QVector<QPair<unsigned int, unsigned int>> refreshes;
        connect(rig.viewModel.get(), &LedViewModel::SigFreshViewData,
                [&refreshes](unsigned int t, unsigned int s, void *) { refreshes.append({t, s}); });
        rig.found(kIpA, 1);
        rig.found(kIpB, 2);
        rig.select(kIpA);
        rig.reply(kIpB, RepBrightness, Reply({{0, 0x40}}));
        QVERIFY(refreshes.isEmpty());
        // The unselected device keeps its state all the same.
        QCOMPARE(rig.record(1)->state().brightness, DWORD(0x40));
        rig.reply(kIpA, RepBrightness, Reply({{0, 0x41}}));
        // A brightness reply refreshes with FreshBrightness and sub-index FreshSub0.
        QCOMPARE(refreshes, (QVector<QPair<unsigned int, unsigned int>>{{FreshBrightness, FreshSub0}}));
    }

    // With no selection a request is dropped; it goes out only once kIpB is selected and has
    // answered.
    void requestsGoToTheSelectedDevice()
    {
        Rig rig;
        rig.found(kIpA, 1);
        rig.found(kIpB, 2);
        int level = 256;
        emit rig.viewModel->SigFreshUI(ReqBrightness, 0, &level);
        QCOMPARE(rig.sent.count(), 0);
        rig.select(kIpB);
        rig.answered(kIpB);
        emit rig.viewModel->SigFreshUI(ReqBrightness, 0, &level);
        QCOMPARE(rig.sent.count(), 1);
        QCOMPARE(rig.sent.last().ip, kIpB);
        QCOMPARE(rig.sent.last().command, DWORD(CmdBrightness));
        // Level 256 is 0x0100, sent low byte first as 0x00, 0x01 after the head.
        QCOMPARE(rig.sent.last().bytes, TestBytes::Head({0x00, 0x01}));
    }

    // The project page may talk to a device only when one is selected.
    void deviceKnownMeansSelected()
    {
        // Known goes false, false, true, false: no device, a found but unselected device, a
        // selected one, and after a new search has dropped the records.
        Rig rig;
        QCOMPARE(knownDevice(rig), false);
        rig.found(kIpA, 1);
        QCOMPARE(knownDevice(rig), false);
        rig.select(kIpA);
        QCOMPARE(knownDevice(rig), true);
        rig.model->On_SigSearchMachine();
        QCOMPARE(knownDevice(rig), false);
    }

    // A search drops every record at once, but the old analyzer object lives on until the
    // following search, so anything still addressed to it must be ignored.
    void droppedRecordsHearNothingAndGo()
    {
        Rig rig;
        QVector<unsigned int> refreshTypes;
        connect(rig.viewModel.get(), &LedViewModel::SigFreshViewData,
                [&refreshTypes](unsigned int t, unsigned int, void *) { refreshTypes << t; });
        rig.found(kIpA, 1);
        rig.select(kIpA);
        QPointer<Analyze_LED_Mdata> analyzer = rig.record(0)->analyzer();
        // A caption under way: each acknowledged chunk brings the next.
        const QByteArray plane(3000, char(0x5a));
        CaptionTransfer_ST transfer;
        transfer.bitmap = reinterpret_cast<const BYTE *>(plane.constData());
        transfer.length = plane.size();
        emit rig.viewModel->SigFreshUI(ReqCaption, ReqCaptionTransfer, &transfer);
        QCOMPARE(rig.sent.withCommand(CmdCaptionChunk).size(), 1);
        rig.reply(kIpA, RepCaptionAck, Reply({}));
        QCOMPARE(rig.sent.withCommand(CmdCaptionChunk).size(), 2);
        rig.sent.clear();
        // The acknowledged chunk also made a refresh, so the list starts empty before the search.
        refreshTypes.clear();   // the page heard of the chunk answered

        rig.model->On_SigSearchMachine();
        // An acknowledgement arriving after the search must not bring another chunk.
        rig.reply(kIpA, RepCaptionAck, Reply({{2, 1}}));
        QCOMPARE(rig.model->MachineCount(), 0);
        QVERIFY(!rig.model->HasMachine(kIpA));
        rig.reply(kIpA, RepPing, Reply({}));
        rig.reply(kIpA, RepBrightness, Reply({{0, 9}}));
        // Whatever the dropped analyzer still says goes nowhere.
        int level = 5;
        // The QPointer is still set here, showing the analyzer outlived the search that dropped
        // its record; its request still reaches no device.
        analyzer->FreshUI(ReqBrightness, 0, &level);
        QCOMPARE(rig.sent.count(), 0);
        QVERIFY(refreshTypes.isEmpty());

        // A device announced again gets a record of its own; the next search deletes the old.
        rig.found(kIpA, 1);
        QCOMPARE(rig.model->MachineCount(), 1);
        // The new record has its own analyzer, not the dropped one revived.
        QVERIFY(rig.record(0)->analyzer() != analyzer);
        rig.model->On_SigSearchMachine();
        // The second search deletes the old analyzer, which clears the QPointer.
        QVERIFY(!analyzer);
    }

    void ipHeldTwiceSelectsBoth()
    {
        Rig rig;
        int titles = 0;
        connect(rig.model.get(), &LedModel::SigSelectMachineTitle, [&titles](QString) { ++titles; });
        rig.found(kIpA, 1);
        rig.found(kIpA, 2, 10, 34);
        // An announcement takes its address from any other record, so two records share one
        // only when they are given it directly.
        rig.record(0)->SetIp(kIpA);
        // Selecting by address marks every record holding it, and each emits its own title.
        rig.select(kIpA);
        QCOMPARE(titles, 2);
        QVERIFY(rig.record(0)->IsSelected() && rig.record(1)->IsSelected());
    }

    // Every text either table gives names a signal or slot of its object.
    void everySignatureExists()
    {
        Rig rig;
        // Going five past MaxPoint checks that points beyond the tables give null rather than a
        // stray text.
        for (unsigned int point = 0; point <= ConnectionPoint::MaxPoint + 5; ++point) {
            const QPair<QObject *, const char *> ends[] = {
                {rig.model.get(), rig.model->GetSignature(point)},
                {rig.viewModel.get(), rig.viewModel->GetSignature(point)}};
            for (const auto &end : ends) {
                if (!end.second)
                    continue;
                const QByteArray text(end.second);
                // The first character is Qt's SIGNAL/SLOT code ('2' signal, '1' slot), so it is
                // skipped before normalizing and picks which index lookup is used.
                const QByteArray normalized = QMetaObject::normalizedSignature(text.constData() + 1);
                const QMetaObject *meta = end.first->metaObject();
                const int index = text.startsWith('2') ? meta->indexOfSignal(normalized)
                                                        : meta->indexOfSlot(normalized);
                QVERIFY2(index >= 0, qPrintable(QStringLiteral("point %1: %2").arg(point).arg(QString::fromLatin1(text))));
            }
        }
        // Points the tables leave empty.
        for (unsigned int point : {2u, 8u, 9u, 10u, 11u, 41u, 42u}) {
            QVERIFY(!rig.model->GetSignature(point));
            QVERIFY(!rig.viewModel->GetSignature(point));
        }
        // The acknowledgements the hub hands on reach the view model alone.
        QVERIFY(!rig.model->GetSignature(37));
        QCOMPARE(QByteArray(rig.viewModel->GetSignature(37)),
                 QByteArray("1On_SigCmdAcknowledged(QString ,DWORD ,BYTE* )"));
        // The end of an inquiry is the view model's alone.
        QVERIFY(!rig.model->GetSignature(ConnectionPoint::InquiryEnd));
        QVERIFY(rig.viewModel->GetSignature(ConnectionPoint::InquiryEnd));
    }

    // Descriptors: the test plug-in serves its own ids with its own records.
    void anotherDescriptorServesItsIds()
    {
        // Built with the test descriptor, the model serves only that plug-in's ids: 23 makes no
        // record, 6 does, and its profile is the very TestProfile object, not a copy.
        Rig rig(&ledtest::TestInfo());
        rig.found(kIpA, 1, 10, 23);
        QCOMPARE(rig.model->MachineCount(), 0);
        rig.found(kIpA, 1, 10, 6);
        QCOMPARE(rig.model->MachineCount(), 1);
        QCOMPARE(&rig.record(0)->profile(), &ledtest::TestProfile());
        // Both descriptors, the test one and Led281, say their messages reach the project page.
        QVERIFY(ledtest::TestInfo().MessagesReachProjectPage());
        QVERIFY(Led281::Info().MessagesReachProjectPage());
    }
};

// QTEST_MAIN supplies main and runs each private slot; the moc include is needed because the
// Q_OBJECT class lives in this .cpp.
QTEST_MAIN(TestLedModel)
#include "tst_ledmodel.moc"
