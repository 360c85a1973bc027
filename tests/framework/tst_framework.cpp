/*
 * Exercises the plug-in framework through its stub classes. StubMachineApp builds one MachineSet
 * of model, view model and view. StubModel keeps StubMachineData records found by address or MAC,
 * and hands replies and discarded commands to each record's analyzer. ToldRefreshes keeps the
 * refreshes pages were told and retells them, blanked or as reported. Every test builds its own
 * objects from the shared identity, in which machine (2, 15) is the one served. It then checks the
 * analyzers' lists, the call log, signal spies or, through QPointer, what has been deleted.
 */
#include <QtTest>

#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>

#include "customview.h"
#include "machineset.h"
#include "mactext.h"
#include "stubcalllog.h"
#include "stubdevice.h"
#include "titlebar.h"
#include "toldrefreshes.h"

namespace {

const StubIdentity &identity()
{
    // A function-local static, built on first use and shared by every test.
    static const StubIdentity id{QStringLiteral("StubPlugin"), 2, {15}};
    return id;
}

QByteArray macOf(int last)
{
    // Keeps the first five bytes and appends `last`: macOf(0x5A) is 00 11 22 33 44 5A. Tests vary
    // only the last byte to tell records apart.
    return QByteArray::fromHex("001122334400").left(5) + char(last);
}

const BYTE *bytesOf(const QByteArray &b)
{
    return reinterpret_cast<const BYTE *>(b.constData());
}

QByteArray macBytes(const MachineData &record)
{
    // Copies exactly kMacLen bytes from the record's MAC storage, so the comparisons below check
    // its full length.
    return QByteArray(reinterpret_cast<const char *>(record.GetMac()), MachineData::kMacLen);
}

// Adds a record with ip and MAC ...last to the model, machine (2, 15) unless given.
StubMachineData *addRecord(StubModel &model, const QString &ip, int macLast,
                           unsigned int type = 2, unsigned int id = 15)
{
    auto *record = new StubMachineData(ip, bytesOf(macOf(macLast)), type, id);
    // The caller keeps the raw pointer to inspect the record's analyzer after dispatch.
    model.AppendMachine(record);
    return record;
}

QByteArray replyBytes()
{
    // Bytes 0xA0, 0xA1, 0xA2 and so on, so a shifted or truncated copy fails the byte-wise
    // compare.
    QByteArray b(Model::kReplyLen, 0);
    for (int i = 0; i < b.size(); ++i)
        b[i] = char(0xA0 + i);
    return b;
}

enum class Nested { Search, SearchTwice, Discovery, SearchThenDiscovery };

} // namespace

// Needed for QTest::addColumn<Nested> and QFETCH to carry the enum.
Q_DECLARE_METATYPE(Nested)

class TestFramework : public QObject
{
    Q_OBJECT

private slots:
    void applicationIsHarmlessBeforeCreateMachine()
    {
        StubMachineApp app(identity());
        kavtest::clearStubCalls();
        // Includes point 40 and points that are unrouted once a set exists; before CreateMachine
        // every one must be null.
        for (unsigned int point : {0u, 1u, 2u, 5u, 7u, 14u, 15u, 16u, 27u, 40u}) {
            QCOMPARE(app.GetObject(point), nullptr);
            QCOMPARE(app.GetSignature(point), nullptr);
        }
        QCOMPARE(app.GetTitleBar(), nullptr);
        QCOMPARE(app.HasMachine(QStringLiteral("192.168.1.10")), false);
        QCOMPARE(app.GetWidget(), nullptr);
        app.SetLanguage(1);
        // An empty log shows that SetLanguage reached no stub before a set existed.
        QVERIFY(kavtest::stubCalls().isEmpty());
    }

    void createMachineKeepsOnlyAServedSet()
    {
        StubMachineApp app(identity());
        // ignoreMessage must be registered before the warning is emitted; an unexpected warning
        // fails the test.
        QTest::ignoreMessage(QtWarningMsg, "MachineApp::CreateMachine: no machine for type 10 id 30");
        QCOMPARE(app.CreateMachine(10, 30, nullptr), nullptr);
        QCOMPARE(app.GetMachineSet(), nullptr);
        QCOMPARE(app.GetWidget(), nullptr);

        MachineSet *set = app.CreateMachine(2, 15, nullptr);
        QVERIFY(set);
        QVERIFY(app.GetWidget());
        // The host calls it once; a second call must not build a second page.
        QTest::ignoreMessage(QtWarningMsg,
                             "MachineApp::CreateMachine called again; keeping the first set");
        // The second call returns the first set instead of null, and the page it built stays the
        // only one.
        QCOMPARE(app.CreateMachine(2, 15, nullptr), set);
    }

    void macIsCopiedOrZeroed_data()
    {
        QTest::addColumn<bool>("nullMac");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("bytes") << false << macOf(0x5A);
        QTest::newRow("null pointer") << true << QByteArray(MachineData::kMacLen, 0);
    }

    void macIsCopiedOrZeroed()
    {
        QFETCH(bool, nullMac);
        QFETCH(QByteArray, expected);
        const QByteArray given = macOf(0x5A);
        // The null row checks that both the constructor and SetMac write zeros instead of reading
        // through the pointer.
        const BYTE *mac = nullMac ? nullptr : bytesOf(given);

        StubMachineData built(QStringLiteral("10.0.0.1"), mac, 2, 15);
        QCOMPARE(macBytes(built), expected);

        // Starts from a different MAC, so a match after SetMac can only come from SetMac.
        StubMachineData reset(QStringLiteral("10.0.0.1"), bytesOf(macOf(0x77)), 2, 15);
        reset.SetMac(mac);
        QCOMPARE(macBytes(reset), expected);
    }

    void sameMac_data()
    {
        QTest::addColumn<QByteArray>("probe");
        QTest::addColumn<bool>("same");
        QTest::newRow("equal") << macOf(0x01) << true;
        QTest::newRow("last byte differs") << macOf(0x02) << false;
        QTest::newRow("first byte differs") << QByteArray::fromHex("FF1122334401") << false;
        QTest::newRow("null pointer") << QByteArray() << false;
    }

    void sameMac()
    {
        QFETCH(QByteArray, probe);
        QFETCH(bool, same);
        StubMachineData record(QStringLiteral("10.0.0.1"), bytesOf(macOf(0x01)), 2, 15);
        // A null probe must compare unequal rather than be dereferenced.
        QCOMPARE(record.IsSameMac(probe.isNull() ? nullptr : bytesOf(probe)), same);
    }

    void dispatchFeedsEveryRecordWithTheIp_data()
    {
        QTest::addColumn<QStringList>("recordIps");
        QTest::addColumn<QString>("replyIp");
        QTest::addColumn<DWORD>("command");
        QTest::addColumn<QList<int>>("fed");
        const QString a = QStringLiteral("192.168.1.10");
        const QString b = QStringLiteral("192.168.1.11");
        QTest::newRow("one of two") << QStringList{a, b} << a << DWORD(0x0905) << QList<int>{0};
        QTest::newRow("ip shared by two MACs") << QStringList{a, b, a} << a << DWORD(0x0905)
                                               << QList<int>{0, 2};
        QTest::newRow("unknown ip") << QStringList{a, b} << QStringLiteral("10.1.1.1")
                                    << DWORD(0x0905) << QList<int>{};
        // The reply address is a prefix of another record's address, so only a whole-string match
        // may feed it.
        QTest::newRow("ip is a prefix of another") << QStringList{QStringLiteral("192.168.1.1"), a}
                                                   << QStringLiteral("192.168.1.1")
                                                   << DWORD(0x0905) << QList<int>{0};
        QTest::newRow("USB device") << QStringList{QStringLiteral("USB"), a}
                                    << QStringLiteral("USB") << DWORD(0x0905) << QList<int>{0};
        // 0x00010901 must reach the analyzer as 0x0901, its low 16 bits.
        QTest::newRow("command word keeps 16 bits") << QStringList{a} << a << DWORD(0x00010901)
                                                    << QList<int>{0};
    }

    void dispatchFeedsEveryRecordWithTheIp()
    {
        QFETCH(QStringList, recordIps);
        QFETCH(QString, replyIp);
        QFETCH(DWORD, command);
        QFETCH(QList<int>, fed);

        StubModel model(identity());
        QVector<StubMachineData *> records;
        for (int i = 0; i < recordIps.size(); ++i)
            records << addRecord(model, recordIps.at(i), i + 1);

        QByteArray reply = replyBytes();
        model.DispatchReply(replyIp, command, reinterpret_cast<BYTE *>(reply.data()));

        for (int i = 0; i < records.size(); ++i) {
            const auto &replies = records.at(i)->analyzer()->replies;
            if (!fed.contains(i)) {
                QVERIFY2(replies.isEmpty(), qPrintable(QStringLiteral("record %1 fed").arg(i)));
                continue;
            }
            QCOMPARE(replies.size(), 1);
            QCOMPARE(replies.first().ip, replyIp);
            QCOMPARE(replies.first().cmd, static_cast<unsigned short>(command & 0xFFFF));
            // The analyzer is handed Model::kReplyLen as the length.
            QCOMPARE(replies.first().len, Model::kReplyLen);
            QCOMPARE(replies.first().bytes, reply);
        }
    }

    void dispatchWithoutDataFeedsNobody()
    {
        StubModel model(identity());
        StubMachineData *record = addRecord(model, QStringLiteral("192.168.1.10"), 1);
        QTest::ignoreMessage(QtWarningMsg,
                             "Model::DispatchReply: reply without data from \"192.168.1.10\"");
        // The warning is expected; a null data pointer feeds no record.
        model.DispatchReply(QStringLiteral("192.168.1.10"), 0x0905, nullptr);
        QVERIFY(record->analyzer()->replies.isEmpty());
    }

    void dispatchSurvivesNestedChanges_data()
    {
        QTest::addColumn<Nested>("action");
        QTest::addColumn<QList<int>>("fedCounts");   // replies each first record got
        QTest::addColumn<int>("listedAfter");
        // Search and SearchTwice drop all three records, leaving only the running first one fed.
        // Discovery adds a fourth record that this reply skips, while the second and third are
        // still fed. SearchThenDiscovery leaves only the new record listed.
        QTest::newRow("search") << Nested::Search << QList<int>{1, 0, 0} << 0;
        QTest::newRow("two searches") << Nested::SearchTwice << QList<int>{1, 0, 0} << 0;
        QTest::newRow("discovery of a new MAC") << Nested::Discovery << QList<int>{1, 1, 1} << 4;
        QTest::newRow("search, then discovery") << Nested::SearchThenDiscovery
                                                << QList<int>{1, 0, 0} << 1;
    }

    // The first record's analyzer runs a nested event loop (as a device load does) in which
    // a search drops the records and a discovery adds one; the walk must neither touch a
    // dropped record nor feed the new one this reply.
    void dispatchSurvivesNestedChanges()
    {
        QFETCH(Nested, action);
        QFETCH(QList<int>, fedCounts);
        QFETCH(int, listedAfter);

        const QString ip = QStringLiteral("192.168.1.10");
        StubModel model(identity());
        QVector<StubMachineData *> records;
        for (int i = 0; i < 3; ++i)
            records << addRecord(model, ip, i + 1);
        // Clears if the first record's analyzer is deleted during its own reply.
        QPointer<StubAnalyzer> first = records.at(0)->analyzer();
        // -1 marks counts that only the SearchTwice case fills.
        QVector<int> counts(records.size(), -1);

        // Runs when the first record receives the reply, before dispatch moves on to the second
        // record.
        records.at(0)->analyzer()->onReply = [&] {
            QEventLoop loop;
            // A zero-delay timer runs the change as an event inside the nested loop, then quits
            // it, so dispatch resumes after the change.
            QTimer::singleShot(0, &loop, [&] {
                QByteArray newMac = macOf(0x09);
                switch (action) {
                case Nested::Search:
                    model.On_SigSearchMachine();
                    break;
                case Nested::SearchTwice:
                    // Counts are read before the second search may delete records.
                    for (int i = 0; i < records.size(); ++i)
                        counts[i] = records.at(i)->analyzer()->replies.size();
                    model.On_SigSearchMachine();
                    model.On_SigSearchMachine();
                    break;
                case Nested::Discovery:
                    // MAC 0x09 differs from the records' 1 to 3, so the announcement adds a record
                    // instead of matching one.
                    model.On_SigMachineIpInfo(ip, reinterpret_cast<BYTE *>(newMac.data()), 2, 15);
                    break;
                case Nested::SearchThenDiscovery:
                    model.On_SigSearchMachine();
                    model.On_SigMachineIpInfo(ip, reinterpret_cast<BYTE *>(newMac.data()), 2, 15);
                    break;
                }
                loop.quit();
            });
            loop.exec();
        };

        QByteArray reply = replyBytes();
        model.DispatchReply(ip, 0x0905, reinterpret_cast<BYTE *>(reply.data()));

        QCOMPARE(model.MachineCount(), listedAfter);
        QVERIFY2(first, "a record was deleted while its analyzer ran");
        QCOMPARE(first->replies.size(), fedCounts.at(0));
        if (action == Nested::SearchTwice) {
            // Records 1 and 2 were idle at the second search and are gone now.
            QCOMPARE(counts.mid(1), QVector<int>({0, 0}));
            return;
        }
        for (int i = 1; i < records.size(); ++i)
            QCOMPARE(records.at(i)->analyzer()->replies.size(), fedCounts.at(i));
        // Any record not among the three built here came from discovery and must not have been fed
        // this reply.
        for (MachineData *record : model.Machines()) {
            if (!records.contains(static_cast<StubMachineData *>(record)))
                QVERIFY(static_cast<StubMachineData *>(record)->analyzer()->replies.isEmpty());
        }
    }

    void droppedRecordsLiveUntilTheNextSearch()
    {
        StubModel model(identity());
        int sent = 0;
        // Counts every command the model emits.
        connect(&model, &StubModel::SigSendCmd, this, [&sent] { ++sent; });
        StubMachineData *record = addRecord(model, QStringLiteral("192.168.1.10"), 1);
        // The record's commands reach the model only through this connection, so `sent` shows
        // whether the model still relays them.
        connect(record->analyzer(), &StubAnalyzer::SigSendCmd, &model, &StubModel::SigSendCmd);
        record->SetSelected(true);
        QPointer<StubAnalyzer> analyzer = record->analyzer();

        model.On_SigSearchMachine();
        // The search unlists every record and clears the selection.
        QCOMPARE(model.MachineCount(), 0);
        QCOMPARE(model.FirstSelected(), nullptr);
        QVERIFY2(analyzer, "a dropped record must stay readable until the next search");
        // A dropped device no longer speaks through the model.
        record->FreshUI(0x201, 0x300, nullptr);
        QCOMPARE(sent, 0);

        model.On_SigSearchMachine();
        // The second search deletes the records the first one dropped, which clears the QPointer.
        QVERIFY(analyzer.isNull());
    }

    void typeByMac_data()
    {
        QTest::addColumn<QByteArray>("mac");
        QTest::addColumn<unsigned int>("type");
        QTest::addColumn<unsigned int>("id");
        QTest::newRow("first record") << macOf(1) << 2u << 15u;
        // Two records share MAC 2, with ids 30 and 31; the first appended wins.
        QTest::newRow("first of two with one MAC") << macOf(2) << 10u << 30u;
        // With no match, the outputs keep their 77 and 88 sentinels.
        QTest::newRow("no match leaves outputs") << macOf(3) << 77u << 88u;
        QTest::newRow("null MAC leaves outputs") << QByteArray() << 77u << 88u;
    }

    void typeByMac()
    {
        QFETCH(QByteArray, mac);
        QFETCH(unsigned int, type);
        QFETCH(unsigned int, id);
        StubModel model(identity());
        addRecord(model, QStringLiteral("10.0.0.1"), 1, 2, 15);
        addRecord(model, QStringLiteral("10.0.0.2"), 2, 10, 30);
        // Same MAC as the second record with a different id, to show which of the two is chosen.
        addRecord(model, QStringLiteral("10.0.0.3"), 2, 10, 31);

        unsigned int gotType = 77;
        unsigned int gotId = 88;
        const BYTE *probe = mac.isNull() ? nullptr : bytesOf(mac);
        model.GetTypeByMac(QString(), probe, &gotType, &gotId);
        QCOMPARE(gotType, type);
        QCOMPARE(gotId, id);
        model.GetTypeByMac(QString(), probe, nullptr, nullptr);   // must not write through null
    }

    void findMachineTakesTheFirstWithTheIp()
    {
        StubModel model(identity());
        const QString ip = QStringLiteral("192.168.1.10");
        StubMachineData *first = addRecord(model, ip, 1);
        addRecord(model, QStringLiteral("192.168.1.11"), 2);
        addRecord(model, ip, 3);
        // The first and third records share an address; FindMachine returns the one appended
        // first.
        QCOMPARE(model.FindMachine(ip), first);
        QVERIFY(model.HasMachine(ip));
        QCOMPARE(model.FindMachine(QStringLiteral("192.168.1.12")), nullptr);
        QVERIFY(!model.HasMachine(QString()));
    }

    void recordIsNamedByItsAddressOrAtNoneByItsMac_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<int>>("named");
        QTest::newRow("its address") << QStringLiteral("192.168.1.10") << QList<int>{0};
        QTest::newRow("MAC text of one at no address") << QStringLiteral("00-11-22-33-44-02")
                                                       << QList<int>{1};
        QTest::newRow("MAC text of one with an address") << QStringLiteral("00-11-22-33-44-01")
                                                         << QList<int>{};
        QTest::newRow("no name") << QString() << QList<int>{};
    }

    // The hub names a processor by its address, or by its MAC text while it lists it at none:
    // a command it gave up reaches the record so named, and only it.
    void recordIsNamedByItsAddressOrAtNoneByItsMac()
    {
        QFETCH(QString, name);
        QFETCH(QList<int>, named);
        StubModel model(identity());
        // Record 0 has an address, records 1 and 2 have none. Record 1's MAC text therefore names
        // it, but record 0's MAC text names nothing.
        QVector<StubMachineData *> records{addRecord(model, QStringLiteral("192.168.1.10"), 1),
                                           addRecord(model, QString(), 2),
                                           addRecord(model, QString(), 3)};
        QByteArray params(Model::kReplyLen, '\x55');
        // A discarded command lands in the analyzer's discarded list of the one record so named.
        model.DispatchDiscard(name, 0x804, reinterpret_cast<BYTE *>(params.data()));
        for (int i = 0; i < records.size(); ++i)
            QCOMPARE(records.at(i)->analyzer()->discarded.size(), named.contains(i) ? 1 : 0);
        // FindMachine resolves a name by the same rule as the discard.
        QCOMPARE(model.FindMachine(name), named.isEmpty() ? nullptr : records.at(named.first()));
    }

    // A kind kept as a processor's state has a blank: the layer, input or slot it is about, and
    // nothing else; a kind of the console's own has none.
    void blanksNameTheKindsOfStateAlone()
    {
        struct Record {
            int id = 0;
            int value = 0;
        };
        ToldRefreshes told;
        // Kept by the id member: the blank keeps id 3 and zeroes the value, giving "1: 3 0".
        told.Keep(1, 1, &Record::id, Record{3, 77});
        // Kept whole, so its blank is all zeros: "2: 0 0".
        told.KeepWhole(2, 0, std::array<int, 2>{5, 6});
        told.KeepWhole(3, 0, 9);
        // Type 4 is kept without a member and has no blank, so it is missing from the first list.
        told.Keep(4, 0, 0, Record{0, 88});
        QStringList blanks;
        told.RetellBlanks([&blanks](unsigned int type, unsigned int, void *data) {
            // Both the Record fields and the array are read as consecutive ints.
            const int *v = static_cast<const int *>(data);
            blanks << (type == 3 ? QStringLiteral("%1: %2").arg(type).arg(v[0])
                                 : QStringLiteral("%1: %2 %3").arg(type).arg(v[0]).arg(v[1]));
        });
        QCOMPARE(blanks, (QStringList{QStringLiteral("1: 3 0"), QStringLiteral("2: 0 0"),
                                      QStringLiteral("3: 0")}));
        // A device side that tells a kind itself is given no blank of it.
        ToldRefreshes own;
        own.KeepWhole(2, 0, std::array<int, 2>{7, 8});
        QStringList types;
        // Passing `own`, which keeps type 2, leaves only the blanks of types 1 and 3.
        told.RetellBlanks(
            [&types](unsigned int type, unsigned int, void *) { types << QString::number(type); },
            &own);
        QCOMPARE(types, (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
        QStringList kept;
        // Retell gives every kept kind, type 4 included, in the order kept.
        told.Retell(
            [&kept](unsigned int type, unsigned int, void *) { kept << QString::number(type); });
        QCOMPARE(kept, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                    QStringLiteral("4")}));
    }

    // What a request that sends nothing (a processor whose state is not held, a change given
    // up) tells the pages: every kind it told as the processor holds it, the processor's own
    // record where it reported one, and the blank where it never reported the kind, never the
    // value the state block has meanwhile; a kind of the console's own as told.
    void aKindNeverReportedIsRetoldBlank()
    {
        struct Record {
            int id = 0;
            int value = 0;
        };
        ToldRefreshes told;
        told.Keep(1, 1, &Record::id, Record{3, 77});   // reported as 5 below
        told.Keep(1, 1, &Record::id, Record{4, 66});   // never reported
        told.KeepWhole(3, 0, 9);                       // never reported
        told.Keep(4, 0, 0, Record{0, 88});             // the console's own
        ToldRefreshes reported;
        reported.Keep(1, 1, &Record::id, Record{3, 5});
        QStringList shown;
        // Id 3 is in `reported` with value 5, so it is shown as 3 5. Id 4 and type 3 were never
        // reported, so they come out blank. Type 4 keeps its told 88.
        told.RetellAsIn(reported, [&shown](unsigned int type, unsigned int, void *data) {
            const int *v = static_cast<const int *>(data);
            shown << (type == 3 ? QStringLiteral("%1: %2").arg(type).arg(v[0])
                                : QStringLiteral("%1: %2 %3").arg(type).arg(v[0]).arg(v[1]));
        });
        QCOMPARE(shown, (QStringList{QStringLiteral("1: 3 5"), QStringLiteral("1: 4 0"),
                                     QStringLiteral("3: 0"), QStringLiteral("4: 0 88")}));
    }

    void replyReachesThePageOfTheSelectedDevice_data()
    {
        QTest::addColumn<QString>("replyIp");
        QTest::addColumn<bool>("select");
        QTest::addColumn<int>("fed");
        QTest::addColumn<int>("refreshed");
        // A reply from a listed device feeds its record, but only a selected device's reply
        // refreshes the view. An unknown address does neither.
        QTest::newRow("selected device") << QStringLiteral("192.168.1.10") << true << 1 << 1;
        QTest::newRow("device not selected") << QStringLiteral("192.168.1.10") << false << 1 << 0;
        QTest::newRow("unknown device") << QStringLiteral("192.168.1.99") << true << 0 << 0;
    }

    void replyReachesThePageOfTheSelectedDevice()
    {
        QFETCH(QString, replyIp);
        QFETCH(bool, select);
        QFETCH(int, fed);
        QFETCH(int, refreshed);

        StubMachineApp app(identity());
        MachineSet *set = app.CreateMachine(2, 15, nullptr);
        QVERIFY(set);
        auto *model = static_cast<StubModel *>(set->GetModel());
        auto *viewModel = static_cast<StubViewModel *>(set->GetViewModel());
        auto *view = static_cast<StubView *>(set->GetView());
        QByteArray mac = macOf(1);
        // The announcement lists the processor, as the hub's would through point 5.
        model->On_SigMachineIpInfo(QStringLiteral("192.168.1.10"),
                                   reinterpret_cast<BYTE *>(mac.data()), 2, 15);
        QCOMPARE(model->MachineCount(), 1);
        if (select)
            model->On_SigSelectMachine(QStringLiteral("192.168.1.10"));

        QByteArray reply = replyBytes();
        // Enters through the view model's reply slot, as the host's wiring delivers it.
        viewModel->On_SigMachineData(replyIp, 0x0905, reinterpret_cast<BYTE *>(reply.data()));

        auto *record = static_cast<StubMachineData *>(model->Machines().first());
        QCOMPARE(record->analyzer()->replies.size(), fed);
        QCOMPARE(view->refreshes.size(), refreshed);
    }

    // A device side's notice to the operator reaches its view model by a road of its own, not
    // among the refreshes: every processor's, selected or not, as it is told, naming it by its
    // MAC text. Showing a processor tells nothing again.
    void noticesOfEveryProcessorReachTheViewModel()
    {
        StubModel model(identity());
        StubViewModel viewModel(identity());
        viewModel.Bind(&model);
        StubMachineData *selected = addRecord(model, QStringLiteral("192.168.1.10"), 1);
        StubMachineData *other = addRecord(model, QStringLiteral("192.168.1.11"), 2);
        // Notices name the processor by this text, not by its address.
        const QString selectedMac = MacText(selected->GetMac());
        const QString otherMac = MacText(other->GetMac());
        model.On_SigSelectMachine(QStringLiteral("192.168.1.10"));
        QVERIFY(selected->IsSelected() && !other->IsSelected());
        QStringList heard;
        connect(&viewModel, &ViewModel::SigProcessorNotice,
                [&heard](unsigned int notice, QString processor) {
                    heard << QStringLiteral("%1 %2").arg(notice).arg(processor);
                });
        // The spy on the model's refresh signal shows that notices never travel as refreshes.
        QSignalSpy refreshes(&model, SIGNAL(SigFreshViewData(unsigned int, unsigned int, void *)));
        // The unselected processor speaks first, so `heard` shows notices pass in emission order
        // whatever the selection.
        emit other->analyzer()->SigProcessorNotice(2);
        emit selected->analyzer()->SigProcessorNotice(1);
        const QStringList both{QStringLiteral("2 ") + otherMac, QStringLiteral("1 ") + selectedMac};
        QCOMPARE(heard, both);
        QCOMPARE(refreshes.count(), 0);

        // Selected and shown, as a model's selection shows its processor.
        for (const QString &ip : {QStringLiteral("192.168.1.11"), QStringLiteral("192.168.1.10")}) {
            model.On_SigSelectMachine(ip);
            model.FirstSelected()->ShowOnPages();
        }
        QCOMPARE(heard, both);
    }

    void titleBarHideButtonDrivesPointFour()
    {
        StubMachineApp app(identity());
        app.CreateMachine(2, 15, nullptr);
        TitleBar *bar = app.GetTitleBar();
        QVERIFY(bar);
        // The title bar is a child of the page, so it goes away with the page.
        QCOMPARE(bar->parentWidget(), app.GetWidget());
        // Point 4 is the view model's hide signal; the spy checks that the button's click drives
        // it.
        QSignalSpy hidden(app.GetObject(4), app.GetSignature(4));
        QVERIFY(hidden.isValid());
        bar->HideButton()->click();
        QCOMPARE(hidden.count(), 1);
        // One click emits true.
        QCOMPARE(hidden.first().at(0).toBool(), true);
    }

    void destroyingTheApplicationDeletesWhatItBuilt()
    {
        auto app = std::make_unique<StubMachineApp>(identity());
        MachineSet *set = app->CreateMachine(2, 15, nullptr);
        QVERIFY(set);
        QPointer<QObject> view = set->GetView();
        QPointer<QObject> viewModel = set->GetViewModel();
        QPointer<QObject> model = set->GetModel();
        QPointer<QWidget> page = app->GetWidget();
        QVERIFY(page);

        // Destroying the application must delete the set's three objects and the page with them.
        app.reset();
        QVERIFY(view.isNull());
        QVERIFY(viewModel.isNull());
        QVERIFY(model.isNull());
        QVERIFY2(page.isNull(), "a plug-in page outlived the plug-in");
    }

    void pageEmbeddedByTheHost_data()
    {
        QTest::addColumn<bool>("hostDeletesPageFirst");
        QTest::newRow("host deletes the page first") << true;
        QTest::newRow("page still embedded") << false;
    }

    void pageEmbeddedByTheHost()
    {
        QFETCH(bool, hostDeletesPageFirst);
        QWidget host;
        auto app = std::make_unique<StubMachineApp>(identity());
        // The host widget becomes the page's parent, as when the host embeds it.
        app->CreateMachine(2, 15, &host);
        QPointer<QWidget> page = app->GetWidget();
        QCOMPARE(page->parentWidget(), &host);

        if (hostDeletesPageFirst) {
            // Once the host has deleted the page, the getters must return null rather than the
            // deleted widget.
            delete page.data();
            QCOMPARE(app->GetWidget(), nullptr);
            QCOMPARE(app->GetTitleBar(), nullptr);
        }
        app.reset();
        QVERIFY(page.isNull());
        // In both rows the host is left with no child widget once the application is gone.
        QVERIFY(host.findChildren<QWidget *>().isEmpty());
    }
};

QTEST_MAIN(TestFramework)
#include "tst_framework.moc"
