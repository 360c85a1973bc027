/*
 * Runs the main window on stub plug-ins copied into a temporary program folder, with the hub built
 * on a fake UDP link, a fake USB port and a manual clock. The tests check the order in which
 * plug-ins are created and wired, how hub signals reach the plug-ins and back, page selection,
 * config.ini handling, language changes, hiding the left panel, the close question and shutdown
 * order. Console builds the whole setup for each test. The stub plug-ins and the hub-connect
 * callback append entries to one shared call log; tests clear it, act, then compare it.
 * Console::calls rewrites each logged hub connection with the name of the plug-in that owns the
 * connected object.
 */
#include <QtTest>

#include <QDir>
#include <QFile>
#include <QPluginLoader>
#include <QPointer>
#include <QSplitter>
#include <QStackedWidget>

#include <memory>

#include "commlinkfakes.h"
#include "consoleinterface.h"
#include "custommsgbox.h"
#include "hubwiring.h"
#include "mainwindow.h"
#include "middlehandler.h"
#include "netguard.h"
#include "pluginmanager.h"
#include "stubcalllog.h"
#include "tempprogramfolder.h"
#include "eventually.h"

namespace {

// Plug-in files by the name they get in the plug-ins folder. The manager lists them in
// file-name order, so TargetPlugin comes last in the folder and is still created first.
const QMap<QString, QString> &fixtures()
{
    // Built once on first call. The paths come from the STUB_* compile-time macros. Two names
    // share one stub library each (R9555 and 256), so the tests can place a second copy of a
    // plug-in in the folder. The real TargetPlugin row exists only when REAL_TARGET is defined.
    static const QMap<QString, QString> files{
        {QStringLiteral("KAV_R9555.so"), QStringLiteral(STUB_R9555)},
        {QStringLiteral("KAV_R9555_b.so"), QStringLiteral(STUB_R9555)},
        {QStringLiteral("LED_152S.so"), QStringLiteral(STUB_152S)},
        {QStringLiteral("LED_256.so"), QStringLiteral(STUB_256)},
        {QStringLiteral("LED_256_b.so"), QStringLiteral(STUB_256)},
        {QStringLiteral("LED_281.so"), QStringLiteral(STUB_281)},
        {QStringLiteral("TargetPlugin.so"), QStringLiteral(STUB_TARGET)},
#ifdef REAL_TARGET
        {QStringLiteral("RealTargetPlugin.so"), QStringLiteral(REAL_TARGET)},
#endif
    };
    // Returns a reference to the function-local static, so it stays valid for the whole run.
    return files;
}

// The setup most tests use: two device plug-ins plus TargetPlugin.
const QStringList kTwoDevicesAndTarget{QStringLiteral("KAV_R9555.so"), QStringLiteral("LED_281.so"),
                                       QStringLiteral("TargetPlugin.so")};

// Drops creation entries so comparisons see only wiring and signal calls: "X:created" is removed,
// "X:GetWidget" is kept.
QStringList withoutCreation(const QStringList &calls)
{
    QStringList out;
    for (const QString &call : calls) {
        if (!call.endsWith(QLatin1String(":created")))
            out << call;
    }
    return out;
}

// Keeps the calls containing part, in log order; an empty part matches every call.
QStringList matching(const QStringList &calls, const QString &part)
{
    QStringList out;
    for (const QString &call : calls) {
        if (call.contains(part))
            out << call;
    }
    return out;
}

// A console on stub plug-ins in a program folder of its own, wired to a hub on fake
// transports. Members are destroyed bottom-up: the window first, the folder last.
class Console
{
public:
    // A null config means no config.ini is written, while an empty but non-null array writes an
    // empty file; configFile_data uses both cases. The hub is made before the window because the
    // window's constructor already calls the connect callback while it wires the plug-ins.
    explicit Console(const QStringList &files, const QByteArray &config = QByteArray(),
                     bool withTranslations = false)
    {
        // Clears entries left by an earlier test, so each log starts with this console's own
        // plug-in creation and wiring.
        kavtest::clearStubCalls();
        // QFile::copy does not create directories, so plugins/ must exist before the copies.
        QDir().mkpath(folder.filePath(QStringLiteral("plugins")));
        for (const QString &file : files)
            addPlugin(file);
        if (!config.isNull())
            folder.write(QStringLiteral("config.ini"), config);
        if (withTranslations) {
            // Only the LED_Console_*.qm files are copied into Language/. A file that cannot be
            // read is written as an empty file, because readAll returns an empty array.
            const QStringList qms = QDir(QStringLiteral(KAV_LANGUAGE_DIR)).entryList({QStringLiteral("LED_Console_*.qm")});
            for (const QString &qm : qms)
                folder.write(QStringLiteral("Language/") + qm,
                             readAll(QStringLiteral(KAV_LANGUAGE_DIR "/") + qm));
        }
        // The pointer members are passed by address. The tests later dereference udp and usb, so
        // this helper must set them.
        hub = kavtest::makeFakeHub(&udp, &usb, &clock);
        // The callback logs "ConnectSS(selector)#n" with n taken before the object is appended, so
        // n is that object's index in hubObjects. hubConnected gets ConnectHub's result at the
        // same index, so the i-th ConnectSS entry in an uncleared log pairs with hubConnected[i].
        window = std::make_unique<MainWindow>(&manager, [this](unsigned int selector, const QObject *object,
                                                               const char *signature) {
            kavtest::logStubCall(QStringLiteral("ConnectSS(%1)#%2").arg(selector).arg(hubObjects.size()));
            hubObjects << object;
            hubConnected << ConnectHub(hub.get(), selector, object, signature);
        });
    }

    // Returns false if the copy fails. An unknown name maps to an empty source path, and
    // QFile::copy refuses to overwrite an existing file, so copying the same file twice also
    // fails.
    bool addPlugin(const QString &file) const
    {
        return QFile::copy(fixtures().value(file), folder.filePath(QStringLiteral("plugins/") + file));
    }

    // Returns an empty array when the file cannot be opened.
    static QByteArray readAll(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Loaded plug-ins by name, in the manager's order (a name may come twice).
    QList<QPair<QString, ConsoleInterface *>> plugins() const
    {
        // Pairs each loader with the name at the same index, so the manager's two lists must be
        // the same length and in the same order. qobject_cast yields null for an instance that is
        // not a ConsoleInterface.
        QList<QPair<QString, ConsoleInterface *>> out;
        const QList<QPluginLoader *> loaders = manager.allPlugins();
        const QList<QVariant> names = manager.allPluginNames();
        for (int i = 0; i < loaders.size(); ++i)
            out << qMakePair(names.at(i).toString(), qobject_cast<ConsoleInterface *>(loaders.at(i)->instance()));
        return out;
    }

    // Returns the first plug-in with that name, or nullptr if there is none. Callers dereference
    // the result without checking, so a wrong name crashes the test.
    ConsoleInterface *plugin(const QString &name) const
    {
        const auto all = plugins();
        for (const auto &p : all) {
            if (p.first == name)
                return p.second;
        }
        return nullptr;
    }

    // The call log with every hub connection named by the plug-in that owns its object.
    QStringList calls() const
    {
        // Maps each object a plug-in hands out on points 0 to 40 back to that plug-in's name.
        // Points that return null are skipped. If two plug-ins share an object, the later one in
        // manager order wins, because insert replaces the earlier entry.
        QHash<const QObject *, QString> owners;
        const auto all = plugins();
        for (const auto &p : all) {
            for (unsigned int point = 0; point <= 40; ++point) {
                if (const QObject *o = p.second->GetObject(point))
                    owners.insert(o, p.first);
            }
        }
        QStringList out;
        const QStringList raw = withoutCreation(kavtest::stubCalls());
        // For example, "ConnectSS(5)#3" captures selector 5 and index 3. hubObjects[3] is then
        // looked up in owners, say as "R9555Plugin", giving "ConnectSS(5,R9555Plugin)". An object
        // no plug-in hands out, or an index out of range, gives an empty name.
        static const QRegularExpression hubCall(QStringLiteral("^ConnectSS\\((\\d+)\\)#(\\d+)$"));
        for (const QString &call : raw) {
            const QRegularExpressionMatch m = hubCall.match(call);
            if (m.hasMatch())
                out << QStringLiteral("ConnectSS(%1,%2)").arg(m.captured(1), owners.value(hubObjects.value(m.captured(2).toInt())));
            else
                out << call;
        }
        return out;
    }

    // "<name>#<n>": the n-th page of that name in the stack.
    QString currentPage() const
    {
        // Returns an empty string when the stack has no current widget.
        QStackedWidget *pages = window->DevicePages();
        QWidget *current = pages->currentWidget();
        if (!current)
            return QString();
        // Counts the pages named like the current one, up to and including the current index. With
        // pages A, B, A and current index 2, the result is "A#2".
        int occurrence = 0;
        for (int i = 0; i <= pages->currentIndex(); ++i)
            occurrence += pages->widget(i)->objectName() == current->objectName();
        return current->objectName() + QLatin1Char('#') + QString::number(occurrence);
    }

    // Reads config.ini back from the folder, as the window last wrote it.
    QByteArray configFile() const { return folder.read(QStringLiteral("config.ini")); }

    // Declared first, so it is destroyed last, after every library and window that used the
    // folder.
    TempProgramFolder folder;
    kavtest::ManualClock clock;
    kavtest::FakeUdpLink *udp = nullptr;
    kavtest::FakeUsbPort *usb = nullptr;
    std::unique_ptr<MiddleHandler> hub;
    pluginManager manager;
    // Objects passed to the connect callback, in call order; the "#n" in each ConnectSS log entry
    // indexes this vector.
    QVector<const QObject *> hubObjects;
    // ConnectHub's result for each entry of hubObjects, at the same index.
    QVector<bool> hubConnected;
    // Declared last, so it is destroyed first, while the manager and hub it uses still exist.
    std::unique_ptr<MainWindow> window;
};

// The log expected for one device plug-in at start-up: created, embedded, connected on selectors
// 5, 1, 2, 0, 7, 13, 15 and 12 in that order, given the language, and then TargetPlugin hears the
// language change. withoutTargetPlugin expects the same sequence minus the last entry.
QStringList deviceWiring(const QString &name, int language)
{
    return {name + QStringLiteral(":CreateMachine"), name + QStringLiteral(":GetWidget"),
            QStringLiteral("ConnectSS(5,%1)").arg(name), QStringLiteral("ConnectSS(1,%1)").arg(name),
            QStringLiteral("ConnectSS(2,%1)").arg(name), QStringLiteral("ConnectSS(0,%1)").arg(name),
            QStringLiteral("ConnectSS(7,%1)").arg(name), QStringLiteral("ConnectSS(13,%1)").arg(name),
            QStringLiteral("ConnectSS(15,%1)").arg(name),
            QStringLiteral("ConnectSS(12,%1)").arg(name),
            QStringLiteral("%1:SetLanguage(%2)").arg(name).arg(language),
            QStringLiteral("TargetPlugin:On_sigLanguageChange(%1)").arg(language)};
}

// Invokes the member by name with a direct connection. When the member is a signal, its receivers
// therefore run before this returns. Returns false for a null object or a member that cannot be
// invoked with these arguments, which can be at most four.
bool invoke(QObject *object, const char *member, QGenericArgument a0 = QGenericArgument(),
            QGenericArgument a1 = QGenericArgument(), QGenericArgument a2 = QGenericArgument(),
            QGenericArgument a3 = QGenericArgument())
{
    return object && QMetaObject::invokeMethod(object, member, Qt::DirectConnection, a0, a1, a2, a3);
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    // The language tests load LED_Console_Chinese.qm, so the run stops early if it is missing from
    // the language directory.
    void initTestCase()
    {
        kavtest::requireIsolatedNetwork();
        QVERIFY(QDir(QStringLiteral(KAV_LANGUAGE_DIR)).exists(QStringLiteral("LED_Console_Chinese.qm")));
    }

    // closeQuestion installs a responder that captures the test's locals by reference. Resetting
    // it here keeps a later message box from calling into a finished test's stack.
    void cleanup() { CustomMsgBox::SetResponder({}); }

    // TargetPlugin is created first; each device plug-in is created, embedded, wired to the
    // hub and given the language in turn; TargetPlugin's panel and hub ends come last.
    void wiringOrder()
    {
        // lanType=1 makes every SetLanguage entry and every TargetPlugin language notice carry 1.
        Console console(kTwoDevicesAndTarget, "lanType=1\n");
        QStringList expected{QStringLiteral("TargetPlugin:CreateMachine")};
        expected << deviceWiring(QStringLiteral("R9555Plugin"), 1) << deviceWiring(QStringLiteral("281Plugin"), 1);
        expected << QStringLiteral("TargetPlugin:GetWidget");
        // TargetPlugin's connections come after all device wiring, in exactly this selector order.
        for (int selector : {5, 6, 8, 9, 1, 2, 10, 11, 12, 14, 15, 16, 17})
            expected << QStringLiteral("ConnectSS(%1,TargetPlugin)").arg(selector);
        QCOMPARE(console.calls(), expected);

        // The left panel holds a single page that contains TargetPlugin's widget; the stack holds
        // the two device pages.
        QCOMPARE(console.window->LeftPanel()->count(), 1);
        QVERIFY(console.window->LeftPanel()->widget(0)->findChild<QWidget *>(QStringLiteral("TargetPlugin")));
        QCOMPARE(console.window->DevicePages()->count(), 2);
    }

    // The hub's announcement reaches every device plug-in before TargetPlugin, so the device
    // TargetPlugin selects at once is already recorded by the plug-in that serves it.
    void announcementReachesDevicesBeforeTarget()
    {
        // plugSet selects the start page, which is checked first so the later page switch is
        // visible.
        Console console(kTwoDevicesAndTarget, "plugSet=281Plugin\n");
        QCOMPARE(console.currentPage(), QStringLiteral("281Plugin#1"));
        kavtest::clearStubCalls();

        // The last two values, 2 and 15, select the R9555 page, as pageTable's row "2/any" shows
        // for type 2.
        BYTE mac[6] = {0, 0x11, 0x22, 0x33, 0x44, 0x55};
        emit console.hub->SigMachineIPEvent(QStringLiteral("10.77.0.50"), mac, 2, 15);
        QCOMPARE(matching(kavtest::stubCalls(), QStringLiteral("On_SigMachineIpInfo")),
                 (QStringList{QStringLiteral("R9555Plugin:On_SigMachineIpInfo(10.77.0.50,2,15)"),
                              QStringLiteral("281Plugin:On_SigMachineIpInfo(10.77.0.50,2,15)"),
                              QStringLiteral("TargetPlugin:On_SigMachineIpInfo(10.77.0.50,2,15)")}));

        // TargetPlugin selects it: the R9555 plug-in claims it and its page comes to the front.
        kavtest::clearStubCalls();
        // TargetPlugin's point 16 carries SigSelectMachine. The R9555 handler runs before the 281
        // handler, and activation shows in the log as SetLanguage(3), the language notice and
        // GetWidget, all before 281Plugin hears the selection.
        QVERIFY(invoke(console.plugin(QStringLiteral("TargetPlugin"))->GetObject(16), "SigSelectMachine",
                       Q_ARG(QString, QStringLiteral("10.77.0.50"))));
        QCOMPARE(console.currentPage(), QStringLiteral("R9555Plugin#1"));
        QCOMPARE(kavtest::stubCalls(),
                 (QStringList{QStringLiteral("R9555Plugin:On_SigSelectMachine(10.77.0.50)"),
                              QStringLiteral("R9555Plugin:SetLanguage(3)"),
                              QStringLiteral("TargetPlugin:On_sigLanguageChange(0)"),
                              QStringLiteral("R9555Plugin:GetWidget"),
                              QStringLiteral("281Plugin:On_SigSelectMachine(10.77.0.50)")}));
    }

    // The device list names a processor's row: every device plug-in hears the name, so its
    // notices name the processor as the list does.
    void rowNamesReachTheDevices()
    {
        Console console(kTwoDevicesAndTarget, "plugSet=281Plugin\n");
        kavtest::clearStubCalls();
        // TargetPlugin's point 33 is the object that carries sigMachineNamed.
        QObject *list = console.plugin(QStringLiteral("TargetPlugin"))->GetObject(33);
        QVERIFY(invoke(list, "sigMachineNamed", Q_ARG(QString, QStringLiteral("00-11-22-33-44-55")),
                       Q_ARG(QString, QStringLiteral("R3555-1"))));
        // Both device plug-ins log the same arguments; TargetPlugin logs nothing for this signal.
        const QString call = QStringLiteral(":On_SigMachineNamed(00-11-22-33-44-55,R3555-1)");
        QCOMPARE(matching(kavtest::stubCalls(), QStringLiteral("On_SigMachineNamed")),
                 (QStringList{QStringLiteral("R9555Plugin") + call,
                              QStringLiteral("281Plugin") + call}));
    }

    // What the hub says reaches the plug-ins through the ends wired to it.
    void hubSignalsReachPlugins_data()
    {
        // Each row pairs a keyword for the hub signal to emit with the exact log it must produce.
        QTest::addColumn<QString>("signal");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("reply to the devices") << "data"
            << QStringList{QStringLiteral("R9555Plugin:On_SigMachineData(10.77.0.50,0x0901)"),
                           QStringLiteral("281Plugin:On_SigMachineData(10.77.0.50,0x0901)")};
        QTest::newRow("sign of life to TargetPlugin") << "hps"
            << QStringList{QStringLiteral("TargetPlugin:On_sigHpsEvent(10.77.0.50)")};
        QTest::newRow("end of inquiry to TargetPlugin") << "end"
            << QStringList{QStringLiteral("TargetPlugin:On_SigUIRefreshRequstCmdEnd(10.77.0.50)")};
        QTest::newRow("discarded command to the devices") << "discarded"
            << QStringList{QStringLiteral("R9555Plugin:On_SigCmdDiscarded(10.77.0.50,0x0403)"),
                           QStringLiteral("281Plugin:On_SigCmdDiscarded(10.77.0.50,0x0403)")};
        QTest::newRow("address conflict to TargetPlugin") << "conflict"
            << QStringList{QStringLiteral("TargetPlugin:On_SigAddressConflict(10.77.0.50,10.77.0.52)")};
        QTest::newRow("address claimed to TargetPlugin") << "claimed"
            << QStringList{QStringLiteral("TargetPlugin:On_SigAddressClaimed(10.77.0.50,7)")};
        QTest::newRow("full list to TargetPlugin") << "full"
            << QStringList{QStringLiteral("TargetPlugin:On_SigListFull(4)")};
        QTest::newRow("acknowledged command to the devices and TargetPlugin") << "acknowledged"
            << QStringList{QStringLiteral("R9555Plugin:On_SigCmdAcknowledged(10.77.0.50,0x8082)"),
                           QStringLiteral("281Plugin:On_SigCmdAcknowledged(10.77.0.50,0x8082)"),
                           QStringLiteral("TargetPlugin:On_SigCmdAcknowledged(10.77.0.50,0x8082)")};
    }

    void hubSignalsReachPlugins()
    {
        QFETCH(QString, signal);
        QFETCH(QStringList, expected);
        Console console(kTwoDevicesAndTarget);
        kavtest::clearStubCalls();
        const QString ip = QStringLiteral("10.77.0.50");
        // The reply buffer is all zero. The MAC's last byte is 7, which is the value the "claimed"
        // row expects TargetPlugin to log.
        BYTE reply[32] = {};
        BYTE mac[6] = {0, 0x11, 0x22, 0x33, 0x44, 7};
        // Each keyword emits one hub signal. Any other keyword, which here is only "end", emits
        // SigUIRefreshRequstCmdEnd.
        if (signal == QLatin1String("data"))
            emit console.hub->SigMachineData(ip, 0x0901, reply);
        else if (signal == QLatin1String("hps"))
            emit console.hub->SigHpsEvent(ip);
        else if (signal == QLatin1String("discarded"))
            emit console.hub->SigCmdDiscarded(ip, 0x0403, reply);
        else if (signal == QLatin1String("conflict"))
            emit console.hub->SigAddressConflict(ip, reply, QStringLiteral("10.77.0.52"));
        else if (signal == QLatin1String("claimed"))
            emit console.hub->SigAddressClaimed(ip, mac);
        else if (signal == QLatin1String("full"))
            emit console.hub->SigListFull(4);
        else if (signal == QLatin1String("acknowledged"))
            emit console.hub->SigCmdAcknowledged(ip, 0x8082, reply);
        else
            emit console.hub->SigUIRefreshRequstCmdEnd(ip);
        // Compares the whole log, so an extra or missing receiver fails the row, not just a wrong
        // one.
        QCOMPARE(kavtest::stubCalls(), expected);
    }

    // What the plug-ins send reaches the hub through their wired points.
    void pluginPointsReachHub_data()
    {
        QTest::addColumn<QString>("plugin");
        QTest::addColumn<int>("point");
        QTest::addColumn<QString>("effect");
        // Point 1 appears for both a device and TargetPlugin: the same point number on different
        // plug-ins feeds the same short queue.
        QTest::newRow("device 1 command") << "R9555Plugin" << 1 << "short queued";
        QTest::newRow("device 0 long command") << "281Plugin" << 0 << "long queued";
        QTest::newRow("target 1 command") << "TargetPlugin" << 1 << "short queued";
        QTest::newRow("target 8 bind") << "TargetPlugin" << 8 << "bound";
        QTest::newRow("target 9 USB open") << "TargetPlugin" << 9 << "usb opened";
        QTest::newRow("target 10 broadcast") << "TargetPlugin" << 10 << "broadcast";
        QTest::newRow("target 11 USB broadcast") << "TargetPlugin" << 11 << "usb written";
    }

    void pluginPointsReachHub()
    {
        QFETCH(QString, plugin);
        QFETCH(int, point);
        QFETCH(QString, effect);
        Console console(kTwoDevicesAndTarget);
        // The point number from the data column is cast to the unsigned type that GetObject takes.
        QObject *object = console.plugin(plugin)->GetObject(unsigned(point));
        // The command payload is a 1344-byte buffer filled with 0x55 bytes.
        QByteArray params(1344, '\x55');
        BYTE *data = reinterpret_cast<BYTE *>(params.data());
        const QString ip = QStringLiteral("10.77.0.50");
        // Point 9's signal reports through this pointer; the test checks the port's open call
        // rather than this value.
        bool usbOpen = false;
        // Every point in the data table has a case here, so each row invokes exactly one signal.
        switch (point) {
        case 0:
            QVERIFY(invoke(object, "SigSendUdpLongCmd", Q_ARG(WORD, 0x0403), Q_ARG(BYTE *, data), Q_ARG(BYTE, 0), Q_ARG(QString, ip)));
            break;
        case 1:
            QVERIFY(invoke(object, "SigSendCmd", Q_ARG(QString, ip), Q_ARG(WORD, 0x0801), Q_ARG(BYTE *, data)));
            break;
        case 8:
            QVERIFY(invoke(object, "SigSetBroadcastLocalIpPort", Q_ARG(QString, QStringLiteral("10.77.0.1")), Q_ARG(quint16, 41213)));
            break;
        case 9:
            QVERIFY(invoke(object, "SigSetUsbBroadcastLocalIpPort", Q_ARG(WORD, 0x080A), Q_ARG(WORD, 0x96FE), Q_ARG(bool *, &usbOpen)));
            break;
        case 10:
            QVERIFY(invoke(object, "SigSendBroadcastCmd", Q_ARG(WORD, 0x8080), Q_ARG(BYTE *, data), Q_ARG(QString, ip)));
            break;
        case 11:
            QVERIFY(invoke(object, "SigSend_USB_BroadcastCmd", Q_ARG(WORD, 0x8080), Q_ARG(BYTE *, data), Q_ARG(BYTE, 32)));
            break;
        }
        // Snapshot gives the sender's pending counts, which the "queued" rows check.
        const FrameSender::State state = console.hub->sender().Snapshot();
        // Each effect is checked on the one place it should land: a sender queue, a fake UDP bind
        // or send, or a USB open or write.
        if (effect == QLatin1String("short queued"))
            QCOMPARE(state.shortPending, 1);
        else if (effect == QLatin1String("long queued"))
            QCOMPARE(state.longPending, 1);
        else if (effect == QLatin1String("bound"))
            QCOMPARE(console.udp->setLocalCalls, QStringList{QStringLiteral("10.77.0.1:41213")});
        else if (effect == QLatin1String("usb opened"))
            QCOMPARE(console.usb->opens, (QVector<QPair<WORD, WORD>>{qMakePair(WORD(0x080A), WORD(0x96FE))}));
        else if (effect == QLatin1String("broadcast"))
            QCOMPARE(console.udp->sentCount(), 1);
        else
            QCOMPARE(console.usb->writes.size(), 1);
    }

    // Every end a plug-in names is one the hub and the other plug-ins understand: each
    // connection is made (a device's point 2 has no member and connects nothing).
    void everyPointConnects_data()
    {
        QTest::addColumn<QString>("targetFile");
        QTest::newRow("stand-in TargetPlugin") << "TargetPlugin.so";
#ifdef REAL_TARGET
        QTest::newRow("TargetPlugin") << "RealTargetPlugin.so";
#endif
    }

    void everyPointConnects()
    {
        QFETCH(QString, targetFile);
        Console console({QStringLiteral("KAV_R9555.so"), QStringLiteral("LED_281.so"), targetFile});
        const QStringList calls = matching(console.calls(), QStringLiteral("ConnectSS("));
        // The log is never cleared between construction and here, so each ConnectSS entry has a
        // matching hubConnected entry at the same index.
        QCOMPARE(calls.size(), console.hubConnected.size());
        QStringList unconnected;
        for (int i = 0; i < calls.size(); ++i) {
            if (!console.hubConnected.at(i))
                unconnected << calls.at(i);
        }
        // Each device's point 2 connection is the only one expected to fail.
        QCOMPARE(unconnected, (QStringList{QStringLiteral("ConnectSS(2,R9555Plugin)"), QStringLiteral("ConnectSS(2,281Plugin)")}));

        // TargetPlugin's selection, search start and language reach the device plug-ins and back.
        ConsoleInterface *target = console.plugin(QStringLiteral("TargetPlugin"));
        BYTE mac[6] = {0, 0x11, 0x22, 0x33, 0x44, 0x55};
        // Type 10 with id 22 selects the 281 page, as pageTable's row "10/22" shows.
        emit console.hub->SigMachineIPEvent(QStringLiteral("10.77.0.50"), mac, 10, 22);
        kavtest::clearStubCalls();
        QVERIFY(invoke(target->GetObject(16), "SigSelectMachine", Q_ARG(QString, QStringLiteral("10.77.0.50"))));
        QCOMPARE(console.currentPage(), QStringLiteral("281Plugin#1"));
        // Exactly one activation of 281Plugin, seen as SetLanguage(3), proves the selection
        // arrived there.
        QVERIFY(matching(kavtest::stubCalls(), QStringLiteral("281Plugin:SetLanguage(3)")).size() == 1);
        // TargetPlugin's point 27 starts the search, which must reach both device plug-ins.
        QVERIFY(invoke(target->GetObject(27), "SigSearchMachine"));
        QCOMPARE(matching(kavtest::stubCalls(), QStringLiteral(":On_SigSearchMachine")).size(), 2);
    }

    // TargetPlugin's search start reaches every device plug-in.
    void searchStartReachesDevices()
    {
        Console console(kTwoDevicesAndTarget);
        kavtest::clearStubCalls();
        QVERIFY(invoke(console.plugin(QStringLiteral("TargetPlugin"))->GetObject(27), "SigSearchMachine"));
        QCOMPARE(kavtest::stubCalls(), (QStringList{QStringLiteral("R9555Plugin:On_SigSearchMachine"),
                                                    QStringLiteral("281Plugin:On_SigSearchMachine")}));
    }

    void pageTable_data()
    {
        // Rows give the type and id passed to On_SigSelectPlugin, the page expected afterwards and
        // how many activations should be logged.
        QTest::addColumn<uint>("machineType");
        QTest::addColumn<uint>("machineId");
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("activations");
        // Start page: "plugSet=256Plugin". "<name>#<n>": the n-th page of that name. The
        // folder holds a second copy of the R9555 and of the 256 plug-in, which are never
        // loaded: one page and one activation per name.
        QTest::newRow("2/any: R9555") << 2u << 77u << "R9555Plugin#1" << 1;
        // Ids 30 and 31 of type 10 both select the 256 page.
        QTest::newRow("10/30: 256") << 10u << 30u << "256Plugin#1" << 1;
        QTest::newRow("10/31: 256") << 10u << 31u << "256Plugin#1" << 1;
        QTest::newRow("10/22: 281") << 10u << 22u << "281Plugin#1" << 1;
        QTest::newRow("10/5: 152s") << 10u << 5u << "152sPlugin#1" << 1;
        // This row and the three after it leave the start page showing and activate nothing.
        QTest::newRow("10/25: 335plus_B not installed") << 10u << 25u << "256Plugin#1" << 0;
        QTest::newRow("10/14: in no group") << 10u << 14u << "256Plugin#1" << 0;
        QTest::newRow("11: mosaic not shipped") << 11u << 3u << "256Plugin#1" << 0;
        QTest::newRow("3: unknown type") << 3u << 1u << "256Plugin#1" << 0;
    }

    void pageTable()
    {
        QFETCH(uint, machineType);
        QFETCH(uint, machineId);
        QFETCH(QString, page);
        QFETCH(int, activations);
        Console console({QStringLiteral("KAV_R9555.so"), QStringLiteral("KAV_R9555_b.so"), QStringLiteral("LED_152S.so"),
                         QStringLiteral("LED_256.so"), QStringLiteral("LED_256_b.so"), QStringLiteral("LED_281.so"),
                         QStringLiteral("TargetPlugin.so")},
                        "plugSet=256Plugin\n");
        // Seven files are copied, but the stack has four pages: R9555, 152s, 256 and 281. The two
        // _b copies add none, and TargetPlugin sits in the left panel.
        QCOMPARE(console.window->DevicePages()->count(), 4);
        QCOMPARE(console.currentPage(), QStringLiteral("256Plugin#1"));
        kavtest::clearStubCalls();
        // Called directly on the window, bypassing the hub.
        console.window->On_SigSelectPlugin(machineType, machineId);
        QCOMPARE(console.currentPage(), page);
        // Activation is counted by SetLanguage(3) entries, so switching to the page already shown
        // counts as zero.
        QCOMPARE(matching(kavtest::stubCalls(), QStringLiteral(":SetLanguage(3)")).size(), activations);
        // Each activation makes the plug-in re-announce its language to TargetPlugin.
        QCOMPARE(matching(kavtest::stubCalls(), QStringLiteral("TargetPlugin:On_sigLanguageChange")).size(), activations);
    }

    // Only the plug-ins loaded at start-up are ever activated: a library copied into the
    // folder later is not even loaded.
    void pluginAddedWhileRunningIsIgnored()
    {
        Console console({QStringLiteral("KAV_R9555.so"), QStringLiteral("TargetPlugin.so")});
        // Copied after the window is built, so the manager's start-up scan has already run.
        QVERIFY(console.addPlugin(QStringLiteral("LED_256.so")));
        kavtest::clearStubCalls();
        console.window->On_SigSelectPlugin(10, 30);
        QCOMPARE(kavtest::stubCalls(), QStringList());
        QCOMPARE(console.currentPage(), QStringLiteral("R9555Plugin#1"));
        // The manager still holds only the two plug-ins loaded at start-up.
        QCOMPARE(console.manager.allPlugins().size(), 2);
    }

    void withoutTargetPlugin()
    {
        // Without TargetPlugin the left panel is empty and no language notices appear; lanType=2
        // reaches each device.
        Console console({QStringLiteral("KAV_R9555.so"), QStringLiteral("LED_281.so")}, "lanType=2\n");
        QCOMPARE(console.window->LeftPanel()->count(), 0);
        QCOMPARE(console.calls(), (QStringList{QStringLiteral("R9555Plugin:CreateMachine"), QStringLiteral("R9555Plugin:GetWidget"),
                                               QStringLiteral("ConnectSS(5,R9555Plugin)"), QStringLiteral("ConnectSS(1,R9555Plugin)"),
                                               QStringLiteral("ConnectSS(2,R9555Plugin)"), QStringLiteral("ConnectSS(0,R9555Plugin)"),
                                               QStringLiteral("ConnectSS(7,R9555Plugin)"), QStringLiteral("ConnectSS(13,R9555Plugin)"),
                                               QStringLiteral("ConnectSS(15,R9555Plugin)"),
                                               QStringLiteral("ConnectSS(12,R9555Plugin)"),
                                               QStringLiteral("R9555Plugin:SetLanguage(2)"),
                                               QStringLiteral("281Plugin:CreateMachine"), QStringLiteral("281Plugin:GetWidget"),
                                               QStringLiteral("ConnectSS(5,281Plugin)"), QStringLiteral("ConnectSS(1,281Plugin)"),
                                               QStringLiteral("ConnectSS(2,281Plugin)"), QStringLiteral("ConnectSS(0,281Plugin)"),
                                               QStringLiteral("ConnectSS(7,281Plugin)"), QStringLiteral("ConnectSS(13,281Plugin)"),
                                               QStringLiteral("ConnectSS(15,281Plugin)"),
                                               QStringLiteral("ConnectSS(12,281Plugin)"),
                                               QStringLiteral("281Plugin:SetLanguage(2)")}));
    }

    // An unreadable or out-of-range lanType, such as abc, 7 or -1, falls back to language 0. A
    // plugSet naming a plug-in that is not loaded falls back to the first page. An empty file
    // behaves like a missing one. CRLF line ends are still read, giving language 2.
    void configFile_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("language");
        QTest::newRow("missing") << QByteArray() << "R9555Plugin#1" << 0;
        QTest::newRow("plugSet=281Plugin") << QByteArray("plugSet=281Plugin\n") << "281Plugin#1" << 0;
        QTest::newRow("lanType=abc") << QByteArray("lanType=abc\nplugSet=281Plugin\n") << "281Plugin#1" << 0;
        QTest::newRow("lanType=7") << QByteArray("lanType=7\n") << "R9555Plugin#1" << 0;
        QTest::newRow("lanType=-1") << QByteArray("lanType=-1\n") << "R9555Plugin#1" << 0;
        QTest::newRow("CRLF") << QByteArray("lanType=2\r\nplugSet=281Plugin\r\n") << "281Plugin#1" << 2;
        QTest::newRow("Chinese") << QByteArray("lanType=1\nplugSet=R9555Plugin\n") << "R9555Plugin#1" << 1;
        QTest::newRow("plug-in not installed: first page") << QByteArray("lanType=1\nplugSet=285Plugin\n") << "R9555Plugin#1" << 1;
        QTest::newRow("empty file") << QByteArray("") << "R9555Plugin#1" << 0;
    }

    void configFile()
    {
        QFETCH(QByteArray, config);
        QFETCH(QString, page);
        QFETCH(int, language);
        // config is passed as is, so the null row writes no file and the empty row writes an empty
        // one.
        Console console(kTwoDevicesAndTarget, config);
        QCOMPARE(console.currentPage(), page);
        const QStringList languages = matching(console.calls(), QStringLiteral(":SetLanguage("));
        QCOMPARE(languages, (QStringList{QStringLiteral("R9555Plugin:SetLanguage(%1)").arg(language),
                                         QStringLiteral("281Plugin:SetLanguage(%1)").arg(language)}));
        // Rewritten at start, always naming the R9555 plug-in.
        QCOMPARE(console.configFile(), QByteArray("lanType=") + QByteArray::number(language) + "\nplugSet=R9555Plugin\n");
    }

    // A plug-in's language announcement moves the host's language and config.ini with it.
    void languageFollowsPlugins()
    {
        // Translations are copied so the window can switch catalogues; lanType=0 starts with the
        // untranslated English text.
        Console console(kTwoDevicesAndTarget, "lanType=0\n", true);
        QCOMPARE(QCoreApplication::translate("MainWindow", "Exit System?"), QStringLiteral("Exit System?"));
        // A device plug-in changing its own language makes the host write the new lanType and load
        // the matching translation; 2 selects the traditional-Chinese text.
        console.plugin(QStringLiteral("281Plugin"))->SetLanguage(2);
        QCOMPARE(console.configFile(), QByteArray("lanType=2\nplugSet=R9555Plugin\n"));
        QCOMPARE(QCoreApplication::translate("MainWindow", "Exit System?"), QStringLiteral("退出系統？"));
        console.plugin(QStringLiteral("R9555Plugin"))->SetLanguage(1);
        QCOMPARE(console.configFile(), QByteArray("lanType=1\nplugSet=R9555Plugin\n"));
        QCOMPARE(QCoreApplication::translate("MainWindow", "Exit System?"), QStringLiteral("退出系统？"));
        // Going back to 0 restores the untranslated text; config.ini is not checked at this step.
        console.plugin(QStringLiteral("R9555Plugin"))->SetLanguage(0);
        QCOMPARE(QCoreApplication::translate("MainWindow", "Exit System?"), QStringLiteral("Exit System?"));
    }

    void hideLeftPanel_data()
    {
        // The hide request comes from the window's own slot, a device's point 4 or TargetPlugin's
        // point 4.
        QTest::addColumn<QString>("from");
        QTest::newRow("window slot") << "window";
        QTest::newRow("device point 4") << "R9555Plugin";
        QTest::newRow("TargetPlugin point 4") << "TargetPlugin";
    }

    void hideLeftPanel()
    {
        QFETCH(QString, from);
        Console console(kTwoDevicesAndTarget);
        MainWindow &window = *console.window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The left panel starts at its fixed width of 220.
        QCOMPARE(window.LeftPanel()->width(), 220);

        // TargetPlugin's point 4 names its signal differently from a device's point 4.
        const char *signal = from == QLatin1String("TargetPlugin") ? "sig_HideCheck" : "sigHideChecked";
        auto hide = [&](bool bHide) {
            if (from == QLatin1String("window"))
                window.On_HideCheck(bHide);
            else
                QVERIFY(invoke(console.plugin(from)->GetObject(4), signal, Q_ARG(bool, bHide)));
        };
        hide(true);
        // Polled until the timeout, because the width does not change synchronously with the
        // request.
        QTRY_COMPARE_WITH_TIMEOUT(window.LeftPanel()->width(), 0, kavtest::kEventuallyMs);
        // While the panel is hidden, the pages take the full splitter width minus the handle.
        QCOMPARE(window.DevicePages()->width(), window.Splitter()->width() - window.Splitter()->handleWidth());
        hide(false);
        QTRY_COMPARE_WITH_TIMEOUT(window.LeftPanel()->width(), 220, kavtest::kEventuallyMs);
        // After showing again, the panel is pinned at 220 by both its minimum and maximum width.
        QCOMPARE(window.LeftPanel()->minimumWidth(), 220);
        QCOMPARE(window.LeftPanel()->maximumWidth(), 220);
    }

    void closeQuestion_data()
    {
        // The answer is stored as an int and converted back to StandardButton inside the
        // responder.
        QTest::addColumn<int>("answer");
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("OK") << int(QDialogButtonBox::Ok) << QByteArray() << true << "Tips" << "Exit System?";
        QTest::newRow("Cancel") << int(QDialogButtonBox::Cancel) << QByteArray() << false << "Tips" << "Exit System?";
        // Closing the box without a button counts as a refusal, so the window stays open.
        QTest::newRow("closed without a button") << int(QDialogButtonBox::NoButton) << QByteArray() << false << "Tips" << "Exit System?";
        QTest::newRow("Chinese, OK") << int(QDialogButtonBox::Ok) << QByteArray("lanType=1\n") << true << "提示" << "退出系统？";
        QTest::newRow("traditional Chinese, Cancel") << int(QDialogButtonBox::Cancel) << QByteArray("lanType=2\n") << false << "提示" << "退出系統？";
    }

    void closeQuestion()
    {
        QFETCH(int, answer);
        QFETCH(QByteArray, config);
        QFETCH(bool, closes);
        QFETCH(QString, title);
        QFETCH(QString, text);
        // Translations are copied so the Chinese rows get a translated title and text.
        Console console({QStringLiteral("KAV_R9555.so"), QStringLiteral("TargetPlugin.so")}, config, true);
        MainWindow &window = *console.window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        int asked = 0;
        // The responder stands in for the dialog and counts how often it is asked. The checks sit
        // in an immediately called void lambda because QCOMPARE returns without a value on
        // failure, which would not compile inside a lambda that must return a button.
        CustomMsgBox::SetResponder([&](const CustomMsgBox &box) {
            ++asked;
            [&] {
                QCOMPARE(box.Title(), title);
                QCOMPARE(box.Text(), text);
                QCOMPARE(box.Buttons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
                QCOMPARE(box.parentWidget(), &window);
            }();
            return QDialogButtonBox::StandardButton(answer);
        });
        // close() reports whether the window accepted the close, which follows the answer given.
        QCOMPARE(window.close(), closes);
        // The question is asked exactly once per close attempt.
        QCOMPARE(asked, 1);
        QCOMPARE(window.isVisible(), !closes);
    }

    // The pages, and a plug-in widget parented straight to the window, are destroyed while
    // the plug-in code is still loaded; then the libraries go.
    void shutdownDestroysPagesBeforeUnloading()
    {
        // The window is destroyed while the manager still exists, so the order of page deletion
        // and library unloading is the window's own.
        Console console(kTwoDevicesAndTarget);
        QList<QPointer<QWidget>> pages;
        for (QStackedWidget *stack : {console.window->DevicePages(), console.window->LeftPanel()}) {
            for (int i = 0; i < stack->count(); ++i)
                pages << stack->widget(i);
        }
        // Three pages: the two device pages plus TargetPlugin's left-panel page.
        QCOMPARE(pages.size(), 3);
        kavtest::clearStubCalls();
        // Destroying only the window; the console's other members stay alive.
        console.window.reset();

        for (const QPointer<QWidget> &page : qAsConst(pages))
            QVERIFY(page.isNull());
        // Destroying the window also leaves the manager with no plug-ins.
        QVERIFY(console.manager.allPlugins().isEmpty());
        const QStringList calls = kavtest::stubCalls();
        // TargetPlugin's dialog must be destroyed before any plug-in's ":destroyed" entry, which
        // is logged as that plug-in goes away.
        const int dialog = calls.indexOf(QStringLiteral("TargetPlugin:dialog destroyed"));
        QVERIFY(dialog >= 0);
        for (const QString &name : {QStringLiteral("R9555Plugin"), QStringLiteral("281Plugin"), QStringLiteral("TargetPlugin")})
            QVERIFY2(calls.indexOf(name + QStringLiteral(":destroyed")) > dialog, qPrintable(calls.join(QLatin1Char(' '))));
    }
};

// The moc include is needed because the Q_OBJECT test class is declared in this .cpp file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
