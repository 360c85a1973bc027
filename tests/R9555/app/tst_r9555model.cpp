// The R9555 model and view model on their own: which processors are recorded, selection,
// the routing of page requests and device refreshes, and the connection-point texts the
// host and the view connect by.
#include <QtTest>

#include <array>
#include <memory>

#include "cmdrecorder.h"
#include "connectionpoints.h"
#include "kav_r9555_mdata.h"
#include "kav_r9555machineapp.h"
#include "kav_r9555_model.h"
#include "kav_r9555_viewmodel.h"
#include "mactext.h"
#include "r9555records.h"

using namespace R9555Code;

namespace {

// Two distinct addresses, so a reply or a command can be told apart by where it came from or went;
// the rediscovery and moved-address cases move a record from kIpA to kIpB.
const QString kIpA = QStringLiteral("10.77.0.50");
const QString kIpB = QStringLiteral("10.77.0.51");
// The function reply that reply() sends; the view model takes byte 1 of its 32 bytes as the
// processor's system function, which the tests read back as CurrentFpgaFuncPos.
constexpr DWORD kReplyFunction = 0x901;
// Tests find brightness() edits in the recorder by this command; recordsOnly and selection tests
// never send it.
constexpr DWORD kCmdBrightness = 0x80B;

// The first five bytes are fixed, so two processors in these tests differ only by `last`; found()
// with the same macLast is the same processor announced again.
std::array<BYTE, 6> mac(BYTE last)
{
    return {0x00, 0x1c, 0x2a, 0x00, 0x00, last};
}

// The processor's 0x901 reply: the system function is b1.
std::array<BYTE, 32> functionReply(BYTE function)
{
    // std::array of BYTE is not zero-initialized, so the fill keeps every byte but b[1] at 0 and a
    // reply carries nothing but the function.
    std::array<BYTE, 32> b;
    b.fill(0);
    b[1] = function;
    return b;
}

// One model bound to one view model, with recorders for what leaves them: commands, view refreshes
// and selection signals. Members are destroyed in reverse order, so viewModel goes before the
// model it was bound to.
struct Fixture {
    KAV_R9555_Model model;
    KAV_R9555_ViewModel viewModel;
    CmdRecorder sent;
    QVector<QPair<unsigned int, unsigned int>> refreshes;
    QStringList selection;   // the selection signals, in the order they came

    Fixture()
    {
        // Bound before any helper runs, so requests and replies that reach the view model find
        // this model's records.
        viewModel.Bind(&model);
        // Each command the view model sends lands in `sent`; tests read its ip and command fields.
        QObject::connect(&viewModel, &KAV_R9555_ViewModel::SigSendCmd, &sent, &CmdRecorder::OnSendCmd);
        // Only Type and subType are kept; the data pointer is not read, so a refresh is checked by
        // its pair alone, e.g. (FreshFunction, 0x100) after a function reply.
        QObject::connect(&viewModel, &KAV_R9555_ViewModel::SigFreshViewData,
                         [this](unsigned int Type, unsigned int subType, void *) { refreshes.append({Type, subType}); });
        // The three selection signals write one tagged string each, so selection() can compare
        // both which came and their order.
        QObject::connect(&model, &KAV_R9555_Model::SigSelectMachineTitle,
                         [this](QString title) { selection << QStringLiteral("title ") + title; });
        QObject::connect(&model, &KAV_R9555_Model::SigSelectMachineUI,
                         [this](unsigned int id) { selection << QStringLiteral("ui %1").arg(id); });
        QObject::connect(&model, &KAV_R9555_Model::SigSelectPlugin, [this](unsigned int type, unsigned int id) {
            selection << QStringLiteral("plugin %1/%2").arg(type).arg(id);
        });
    }

    // Announces a processor as the hub does; the default type 2 and id 15 are the pair the R9555
    // rows record, so found(ip, n) makes an R9555 record unless the row says otherwise.
    void found(const QString &ip, BYTE macLast, unsigned int type = 2, unsigned int id = 15)
    {
        std::array<BYTE, 6> m = mac(macLast);
        model.On_SigMachineIpInfo(ip, m.data(), type, id);
    }
    // `i` must be below MachineCount(); the cast holds for the records these tests make, all R9555
    // ones.
    KAV_R9555_MData *record(int i) const { return static_cast<KAV_R9555_MData *>(model.Machines().at(i)); }
    // Hands the view model a function reply as if it came from `ip`; which record it changes
    // depends on that address alone.
    void reply(const QString &ip, BYTE function)
    {
        std::array<BYTE, 32> b = functionReply(function);
        viewModel.On_SigMachineData(ip, kReplyFunction, b.data());
    }
    // The processor at `ip` ended its answer to an inquiry: its edits go from here on.
    void answered(const QString &ip) { viewModel.On_SigUIRefreshRequstCmdEnd(ip); }
    // Emits the view model's own request signal as a page would, with the level passed by address.
    void brightness(int level)
    {
        emit viewModel.SigFreshUI(ReqBrightness, 0, &level);
    }
    // Starts true, so a false answer can only come from a handler writing false; with nothing
    // selected the test expects false.
    bool linked()
    {
        bool answer = true;
        emit viewModel.SigFreshUI(ReqProject, SubProjectLinked, &answer);
        return answer;
    }
};

} // namespace

// Each slot builds its own Fixture, so no record, selection or recorded command carries from one
// row or test to the next.
class TestR9555Model : public QObject
{
    Q_OBJECT
private slots:
    void recordsOnlyTheR9555_data();
    void recordsOnlyTheR9555();
    void rediscoveryMovesTheRecord();
    void announcedAddressIsTheProcessorsAlone_data();
    void announcedAddressIsTheProcessorsAlone();
    void selection_data();
    void selection();
    void linkedQuestionAsksForASelection_data();
    void linkedQuestionAsksForASelection();
    void requestsReachTheSelectedProcessorOnly();
    void refreshesOfOtherProcessorsAreDropped();
    void connectionPoints_data();
    void connectionPoints();
    void factoriesServeTheR9555Only_data();
    void factoriesServeTheR9555Only();
};

// Both the type and the id must match: type 2 with id 14 and id 15 with type 10 are each refused.
void TestR9555Model::recordsOnlyTheR9555_data()
{
    QTest::addColumn<unsigned int>("type");
    QTest::addColumn<unsigned int>("id");
    QTest::addColumn<bool>("recorded");
    QTest::newRow("R9555 2/15") << 2u << 15u << true;
    QTest::newRow("LED processor with id 15") << 10u << 15u << false;
    QTest::newRow("type 2 with another id") << 2u << 14u << false;
}

void TestR9555Model::recordsOnlyTheR9555()
{
    QFETCH(unsigned int, type);
    QFETCH(unsigned int, id);
    QFETCH(bool, recorded);
    Fixture f;
    f.found(kIpA, 1, type, id);
    // A refused announcement leaves no record at all, not an unselected one.
    QCOMPARE(f.model.MachineCount(), recorded ? 1 : 0);
    QCOMPARE(f.model.HasMachine(kIpA), recorded);
    if (recorded)
        QCOMPARE(f.record(0)->GetName(), QStringLiteral("R3555"));
}

// A known MAC announced at a new address updates its record in place: still one record, the new
// address, and its selection kept.
void TestR9555Model::rediscoveryMovesTheRecord()
{
    Fixture f;
    f.found(kIpA, 1);
    f.model.On_SigSelectMachine(kIpA);
    // macLast 1 again, so the same MAC as the record made at kIpA.
    f.found(kIpB, 1);

    QCOMPARE(f.model.MachineCount(), 1);
    QCOMPARE(f.record(0)->GetIp(), kIpB);
    QVERIFY(f.record(0)->IsSelected());

    // The old address is forgotten: its reply changes nothing and refreshes nothing.
    f.refreshes.clear();
    // The reply from kIpA must neither change the record nor cause a refresh, since no record is
    // at kIpA now.
    f.reply(kIpA, 1);
    QCOMPARE(f.record(0)->state().GlobeSystemData.FPGA_FUNC_POS_INFO.CurrentFpgaFuncPos, 0);
    QVERIFY(f.refreshes.isEmpty());
    f.reply(kIpB, 1);
    QCOMPARE(f.record(0)->state().GlobeSystemData.FPGA_FUNC_POS_INFO.CurrentFpgaFuncPos, 1);
    // The selected record's function reply refreshes the view with (FreshFunction, 0x100).
    QVERIFY(f.refreshes.contains(qMakePair(unsigned(FreshFunction), 0x100u)));

    // Commands go to the new address.
    f.answered(kIpB);
    // Sent only because answered(kIpB) came first; before a processor's inquiry ends its edits are
    // held.
    f.brightness(7);
    QCOMPARE(f.sent.withCommand(kCmdBrightness).size(), 1);
    QCOMPARE(f.sent.withCommand(kCmdBrightness).first().ip, kIpB);
}

void TestR9555Model::announcedAddressIsTheProcessorsAlone_data()
{
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("firstKeeps"); // the first record's address afterwards
    // Empty firstKeeps: on a network address the first record is left without an address.
    QTest::newRow("a network address") << kIpA << QString();
    // "USB" is the address of every USB processor, so the first keeps it and the test stops after
    // the shared checks.
    QTest::newRow("USB, where every USB processor is") << QStringLiteral("USB") << QStringLiteral("USB");
}

// A second processor announced at a record's address: the hub moved the first, which has not
// confirmed its new address, and said it lost the address before it announced the second.
// Until the first is announced again, nothing of the processor now at the address reaches its
// record, and none of its commands goes there. A word without a sign of life never makes a
// record.
void TestR9555Model::announcedAddressIsTheProcessorsAlone()
{
    QFETCH(QString, ip);
    QFETCH(QString, firstKeeps);
    Fixture f;
    // The first processor is found, selected and its inquiry answered, so its edits would be sent
    // at once.
    f.found(ip, 1);
    f.model.On_SigSelectMachine(ip);
    f.answered(ip);
    // An unheard word (kMachineTypeUnheard, id 0) from an unknown MAC makes no record; the count
    // stays 1.
    f.found(QStringLiteral("10.77.0.70"), 3, kMachineTypeUnheard, 0);
    QCOMPARE(f.model.MachineCount(), 1);
    // Only on a network address: the empty address for MAC 1 is the hub saying the first processor
    // lost its address.
    if (firstKeeps.isEmpty())
        f.found(QString(), 1, kMachineTypeUnheard, 0);
    f.found(ip, 2);
    // MAC 2 at the same address is a second record, not a move of the first.
    QCOMPARE(f.model.MachineCount(), 2);
    QCOMPARE(f.record(0)->GetIp(), firstKeeps);
    QCOMPARE(f.record(1)->GetIp(), ip);
    // The selection stays with the first record even though its address went to another processor.
    QVERIFY(f.record(0)->IsSelected());
    if (!firstKeeps.isEmpty())
        return;
    // A reply from the shared address reaches the second record only; the selected first keeps
    // function 0.
    f.reply(ip, 1);
    QCOMPARE(f.record(0)->state().GlobeSystemData.FPGA_FUNC_POS_INFO.CurrentFpgaFuncPos, 0);
    QCOMPARE(f.record(1)->state().GlobeSystemData.FPGA_FUNC_POS_INFO.CurrentFpgaFuncPos, 1);
    // The command carries no address but the processor's MAC text, where the hub keeps it for
    // the processor wherever it is found next.
    f.brightness(5);
    QCOMPARE(f.sent.withCommand(kCmdBrightness).size(), 1);
    // The command to the address-less first processor is addressed by its MAC text,
    // MacText(mac(1)).
    QCOMPARE(f.sent.last().ip, MacText(mac(1).data()));

    // MAC 1 heard again at kIpB gives the first record that address, and its next command goes
    // there.
    f.found(kIpB, 1);
    QCOMPARE(f.record(0)->GetIp(), kIpB);
    f.brightness(6);
    QCOMPARE(f.sent.last().ip, kIpB);
}

void TestR9555Model::selection_data()
{
    QTest::addColumn<QStringList>("ips");        // one record per ip, MACs differ
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QVector<bool>>("selected"); // per record, after the selection
    QTest::addColumn<QStringList>("emitted");

    // One matching record emits title, then ui with its id 15, then plugin 2/15, in that order.
    const QStringList once{QStringLiteral("title R3555"), QStringLiteral("ui 15"), QStringLiteral("plugin 2/15")};
    QTest::newRow("the second of two") << QStringList{kIpA, kIpB} << kIpB << QVector<bool>{false, true} << once;
    // Two records at one address are both selected and the three signals come once per record.
    QTest::newRow("two records with one ip") << QStringList{kIpA, kIpA} << kIpA << QVector<bool>{true, true}
                                             << once + once;
    // An unknown address deselects every record and emits nothing.
    QTest::newRow("an ip nobody has") << QStringList{kIpA, kIpB} << QStringLiteral("10.77.0.99")
                                      << QVector<bool>{false, false} << QStringList();
}

void TestR9555Model::selection()
{
    QFETCH(QStringList, ips);
    QFETCH(QString, chosen);
    QFETCH(QVector<bool>, selected);
    QFETCH(QStringList, emitted);
    Fixture f;
    // BYTE(i + 1) gives each record its own MAC, so the second found() does not move the first
    // record.
    for (int i = 0; i < ips.size(); ++i)
        f.found(ips.at(i), BYTE(i + 1));
    // An announcement takes its address from any other record, so two records share one only
    // when they are given it directly.
    for (int i = 0; i < ips.size(); ++i)
        f.record(i)->SetIp(ips.at(i));
    // Every record starts selected, so a deselection shows.
    for (MachineData *record : f.model.Machines())
        record->SetSelected(true);

    // Only the selection call runs after the setup, so every flag and signal checked comes from
    // it.
    f.model.On_SigSelectMachine(chosen);

    for (int i = 0; i < selected.size(); ++i)
        QCOMPARE(f.record(i)->IsSelected(), selected.at(i));
    QCOMPARE(f.selection, emitted);
}

void TestR9555Model::linkedQuestionAsksForASelection_data()
{
    QTest::addColumn<bool>("found");
    QTest::addColumn<bool>("select");
    QTest::newRow("nothing found") << false << false;
    QTest::newRow("found, none selected") << true << false;
    QTest::newRow("found and selected") << true << true;
}

void TestR9555Model::linkedQuestionAsksForASelection()
{
    QFETCH(bool, found);
    QFETCH(bool, select);
    Fixture f;
    if (found)
        f.found(kIpA, 1);
    if (select)
        f.model.On_SigSelectMachine(kIpA);
    // Linked is answered true only with a record selected; a found but unselected record answers
    // false.
    QCOMPARE(f.linked(), select);
    // The question is answered from the model alone and sends no command.
    QCOMPARE(f.sent.count(), 0);
}

void TestR9555Model::requestsReachTheSelectedProcessorOnly()
{
    Fixture f;
    f.found(kIpA, 1);
    f.found(kIpB, 2);

    // With two records and none selected, an edit goes nowhere.
    f.brightness(5);
    QCOMPARE(f.sent.count(), 0);

    f.model.On_SigSelectMachine(kIpB);
    f.answered(kIpB);
    f.brightness(5);
    QCOMPARE(f.sent.count(), 1);
    QCOMPARE(f.sent.last().ip, kIpB);
    QCOMPARE(f.sent.last().command, kCmdBrightness);
    // The edit is kept in the selected record's state only; record 0 keeps brightness 0.
    QCOMPARE(f.record(1)->state().GlobeSystemData.brightness, 5);
    QCOMPARE(f.record(0)->state().GlobeSystemData.brightness, 0);

    // A new search leaves no record, so nothing is selected until a device is chosen again.
    f.model.On_SigSearchMachine();
    // The search clears every record, selection included.
    QCOMPARE(f.model.MachineCount(), 0);
    f.brightness(6);
    // Still one command: the brightness 6 edit found no selected processor.
    QCOMPARE(f.sent.count(), 1);
}

void TestR9555Model::refreshesOfOtherProcessorsAreDropped()
{
    Fixture f;
    f.found(kIpA, 1);
    f.found(kIpB, 2);
    f.model.On_SigSelectMachine(kIpA);

    // The unselected processor's reply updates its own record but refreshes nothing, as the view
    // shows the selected one.
    f.reply(kIpB, 1);
    QCOMPARE(f.record(1)->state().GlobeSystemData.FPGA_FUNC_POS_INFO.CurrentFpgaFuncPos, 1);
    QVERIFY(f.refreshes.isEmpty());

    f.reply(kIpA, 1);
    // Exactly one refresh, from the selected processor's reply.
    QCOMPARE(f.refreshes, (QVector<QPair<unsigned int, unsigned int>>{{FreshFunction, 0x100}}));
}

void TestR9555Model::connectionPoints_data()
{
    QTest::addColumn<unsigned int>("point");
    QTest::addColumn<QByteArray>("modelText");
    QTest::addColumn<QByteArray>("viewModelText");

    // A text starting with 2 names a signal and one starting with 1 a slot, as Qt's SIGNAL and
    // SLOT macros write them; a point missing here reads as an empty value().
    const QMap<unsigned int, QByteArray> model{
        {0, "2SigSendUdpLongCmd(WORD ,BYTE* ,BYTE ,QString )"},
        {1, "2SigSendCmd(QString,WORD ,BYTE* )"},
        {5, "1On_SigMachineIpInfo(QString , BYTE *, unsigned int , unsigned int )"},
        {6, "1On_SigMachineNamed(QString ,QString )"},
        {15, "2SigSelectPlugin(unsigned int ,unsigned int )"},
        {16, "1On_SigSelectMachine(QString )"},
        {17, "2SigFreshViewData(unsigned int ,unsigned int ,void* )"},
        {25, "2SigSelectMachineTitle(QString)"},
        {26, "2SigSelectMachineUI(unsigned int)"},
        {27, "1On_SigSearchMachine()"},
        {28, "1On_SigFreshUI(unsigned int ,unsigned int ,void* )"}};
    // Points 3 and 4 share sigHideChecked and 13 and 14 share sigLanguageChange; point 1's text
    // spaces its arguments differently from the model's, which the normalization below absorbs.
    const QMap<unsigned int, QByteArray> viewModel{
        {0, "2SigSendUdpLongCmd(WORD ,BYTE* ,BYTE ,QString )"},
        {1, "2SigSendCmd(QString ,WORD ,BYTE* )"},
        {3, "2sigHideChecked(bool)"},
        {4, "2sigHideChecked(bool)"},
        {7, "1On_SigMachineData(QString ,DWORD ,BYTE* )"},
        {12, "1On_SigUIRefreshRequstCmdEnd(QString )"},
        {13, "2sigLanguageChange(LANGUAGE_TYPE)"},
        {14, "2sigLanguageChange(LANGUAGE_TYPE)"},
        {17, "2SigFreshViewData(unsigned int ,unsigned int ,void* )"},
        {25, "2SigSelectMachineTitle(QString)"},
        {26, "2SigSelectMachineUI(unsigned int)"},
        {28, "2SigFreshUI(unsigned int ,unsigned int ,void* )"},
        {29, "1On_SigCmdDiscarded(QString ,DWORD ,BYTE* )"},
        {37, "1On_SigCmdAcknowledged(QString ,DWORD ,BYTE* )"}};
    // Every point from 0 up to and including MaxPoint gets a row, so a point neither map lists
    // must give no text from either object.
    for (unsigned int point = 0; point <= ConnectionPoint::MaxPoint; ++point)
        QTest::addRow("point %u", point) << point << model.value(point) << viewModel.value(point);
}

void TestR9555Model::connectionPoints()
{
    QFETCH(unsigned int, point);
    QFETCH(QByteArray, modelText);
    QFETCH(QByteArray, viewModelText);
    Fixture f;
    // A null text from GetSignature converts to a null QByteArray, which compares equal to the
    // empty value() of a missing key.
    QCOMPARE(QByteArray(f.model.GetSignature(point)), modelText);
    QCOMPARE(QByteArray(f.viewModel.GetSignature(point)), viewModelText);
    // Each object answers itself for every point, whether or not the point has a text.
    QCOMPARE(f.model.GetObject(point), &f.model);
    QCOMPARE(f.viewModel.GetObject(point), &f.viewModel);

    // Each text names a member the object has, so a connection by it can succeed.
    for (const auto &[object, text] : {std::pair<QObject *, QByteArray>{&f.model, modelText},
                                       std::pair<QObject *, QByteArray>{&f.viewModel, viewModelText}}) {
        if (text.isEmpty())
            continue;
        // The code character is skipped and the rest normalized, as indexOfSignal and indexOfSlot
        // look members up by normalized signature.
        const QByteArray member = QMetaObject::normalizedSignature(text.constData() + 1);
        const QMetaObject *meta = object->metaObject();
        const int index = text.startsWith('2') ? meta->indexOfSignal(member) : meta->indexOfSlot(member);
        // On failure the message names the text that found no member.
        QVERIFY2(index >= 0, text.constData());
    }
}

void TestR9555Model::factoriesServeTheR9555Only_data()
{
    QTest::addColumn<unsigned int>("type");
    QTest::addColumn<unsigned int>("id");
    QTest::addColumn<bool>("served");
    QTest::newRow("R9555 2/15") << 2u << 15u << true;
    QTest::newRow("LED processor with id 15") << 10u << 15u << false;
    QTest::newRow("type 2 with another id") << 2u << 14u << false;
}

void TestR9555Model::factoriesServeTheR9555Only()
{
    QFETCH(unsigned int, type);
    QFETCH(unsigned int, id);
    QFETCH(bool, served);
    // A factory given any pair but 2/15 creates nothing; unique_ptr owns whatever comes back.
    const std::unique_ptr<Model> model(KAV_R9555ModelCreateFactory().Create(type, id));
    const std::unique_ptr<ViewModel> viewModel(KAV_R9555ViewModelFactory().Create(type, id));
    // qobject_cast of a null pointer gives null, so a refused pair reads as not served here too.
    QCOMPARE(qobject_cast<KAV_R9555_Model *>(model.get()) != nullptr, served);
    QCOMPARE(qobject_cast<KAV_R9555_ViewModel *>(viewModel.get()) != nullptr, served);
    QCOMPARE(model == nullptr, !served);
    QCOMPARE(viewModel == nullptr, !served);
}

// No widgets are built here, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestR9555Model)
#include "tst_r9555model.moc"
