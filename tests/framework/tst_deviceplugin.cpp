// A device plug-in as the host sees it: a library loaded by QPluginLoader, reached only
// through ConsoleInterface and connection points.
#include <QtTest>

#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QPointer>
#include <QWidget>

#include "consoleinterface.h"
#include "kavtypes.h"
#include "stubcalllog.h"

namespace {

// What the host may connect to, point by point; every other point from 0 to 40 is null.
struct Expected {
    const char *owner;      // class of the answering object
    const char *signature;  // null: the point exists but has no member
};

// Built once on first call. Each signature keeps the leading code that Qt's SIGNAL and SLOT macros
// add: '2' for a signal, '1' for a slot. Point 2 maps to an owner but has no member.
const QMap<unsigned int, Expected> &routedPoints()
{
    static const QMap<unsigned int, Expected> points{
        {0, {"StubViewModel", "2SigSendUdpLongCmd(WORD ,BYTE* ,BYTE ,QString )"}},
        {1, {"StubViewModel", "2SigSendCmd(QString ,WORD ,BYTE* )"}},
        {2, {"StubViewModel", nullptr}},
        {4, {"StubViewModel", "2sigHideChecked(bool)"}},
        {5, {"StubModel", "1On_SigMachineIpInfo(QString , BYTE *, unsigned int , unsigned int )"}},
        {6, {"StubModel", "1On_SigMachineNamed(QString ,QString )"}},
        {7, {"StubViewModel", "1On_SigMachineData(QString ,DWORD ,BYTE* )"}},
        {12, {"StubViewModel", "1On_SigUIRefreshRequstCmdEnd(QString )"}},
        {14, {"StubViewModel", "2sigLanguageChange(LANGUAGE_TYPE)"}},
        {15, {"StubModel", "2SigSelectPlugin(unsigned int ,unsigned int )"}},
        {16, {"StubModel", "1On_SigSelectMachine(QString )"}},
        {27, {"StubModel", "1On_SigSearchMachine()"}},
        {29, {"StubViewModel", "1On_SigCmdDiscarded(QString ,DWORD ,BYTE* )"}},
        {37, {"StubViewModel", "1On_SigCmdAcknowledged(QString ,DWORD ,BYTE* )"}},
    };
    return points;
}

} // namespace

// Stands in for the communication hub's announcement and TargetPlugin's selection.
class HostSide : public QObject
{
    Q_OBJECT
signals:
    // Parameter types match point 5's slot, so the old-style string connect below can succeed.
    void announce(QString ip, BYTE *mac, unsigned int machineType, unsigned int machineId);
    void select(QString ip);
};

class TestDevicePlugin : public QObject
{
    Q_OBJECT

private:
    // Parented to the test object. m_plugin is the loader's root instance seen through
    // ConsoleInterface and is valid only while the library stays loaded.
    QPluginLoader *m_loader = nullptr;
    ConsoleInterface *m_plugin = nullptr;

private slots:
    void initTestCase()
    {
        m_loader = new QPluginLoader(QStringLiteral(KAV_STUB_PLUGIN), this);
        QVERIFY2(m_loader->load(), qPrintable(m_loader->errorString()));
        // The cast succeeds only if the plug-in's class declares ConsoleInterface; a null here
        // fails every later test.
        m_plugin = qobject_cast<ConsoleInterface *>(m_loader->instance());
        QVERIFY(m_plugin);
    }

    void cleanupTestCase()
    {
        // unloadTakesThePageAlong has already unloaded; a second unload of an unloaded loader just
        // returns false.
        if (m_loader)
            m_loader->unload();
    }

    void metadataHasTheShapeTheHostReads()
    {
        const QJsonObject meta = m_loader->metaData();
        QCOMPARE(meta.value(QStringLiteral("IID")).toString(), QStringLiteral(ConsoleInterface_iid));
        QCOMPARE(meta.value(QStringLiteral("className")).toString(), QStringLiteral("StubDevicePlugin"));
        const QJsonObject own = meta.value(QStringLiteral("MetaData")).toObject();
        QCOMPARE(own.value(QStringLiteral("name")).toString(), QStringLiteral("StubDevicePlugin"));
        QCOMPARE(own.value(QStringLiteral("version")).toString(), QStringLiteral("1.00"));
        QVERIFY(own.value(QStringLiteral("dependencies")).isArray());
        // The host reads the dependencies as an array, so an empty list must still be present as
        // one.
        QVERIFY(own.value(QStringLiteral("dependencies")).toArray().isEmpty());
    }

    void interfaceCastAnswersItsNames_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("answers");
        QTest::newRow("class name") << QByteArray("StubDevicePlugin") << true;
        QTest::newRow("interface name") << QByteArray("ConsoleInterface") << true;
        QTest::newRow("interface id") << QByteArray(ConsoleInterface_iid) << true;
        QTest::newRow("other id") << QByteArray("io.qt.otherconsoleplugin") << false;
    }

    void interfaceCastAnswersItsNames()
    {
        QFETCH(QByteArray, name);
        QFETCH(bool, answers);
        // qt_metacast answers with non-null for the class's own name and for each interface name
        // or id it declares, and with null otherwise.
        QCOMPARE(m_loader->instance()->qt_metacast(name.constData()) != nullptr, answers);
    }

    // Runs before createMachine (QtTest keeps declaration order).
    void everyCallIsHarmlessBeforeCreateMachine()
    {
        QCOMPARE(m_plugin->GetWidget(), nullptr);
        m_plugin->SetLanguage(1);
        // Covers the same range of points as routing, so every point is checked before and after
        // CreateMachine.
        for (unsigned int point = 0; point <= 40; ++point) {
            QCOMPARE(m_plugin->GetObject(point), nullptr);
            QCOMPARE(m_plugin->GetSignature(point), nullptr);
        }
    }

    void createMachine()
    {
        // With no parent widget, the page is left top-level.
        m_plugin->CreateMachine(nullptr);
        QVERIFY(m_plugin->GetWidget());
        QCOMPARE(m_plugin->GetWidget()->objectName(), QStringLiteral("StubDevicePlugin"));
    }

    void routing_data()
    {
        QTest::addColumn<unsigned int>("point");
        for (unsigned int point = 0; point <= 40; ++point)
            QTest::addRow("point %u", point) << point;
    }

    void routing()
    {
        QFETCH(unsigned int, point);
        QObject *owner = m_plugin->GetObject(point);
        const char *signature = m_plugin->GetSignature(point);
        // A point missing from the map must give neither an owner nor a signature.
        if (!routedPoints().contains(point)) {
            QCOMPARE(owner, nullptr);
            QCOMPARE(signature, nullptr);
            return;
        }
        const Expected expected = routedPoints().value(point);
        QVERIFY(owner);
        QCOMPARE(owner->metaObject()->className(), expected.owner);
        // QCOMPARE on two const char * compares the text, and null equals only null.
        QCOMPARE(signature, expected.signature);
        if (!signature)
            return;
        // The text names a real member of the owner.
        const QByteArray member = QMetaObject::normalizedSignature(signature + 1);
        QVERIFY2(owner->metaObject()->indexOfMethod(member.constData()) >= 0, member.constData());
    }

    void hostWiringReachesTheModel()
    {
        HostSide host;
        // The signal and slot strings come straight from the plug-in, as the host would connect
        // them.
        QVERIFY(connect(&host, SIGNAL(announce(QString, BYTE *, unsigned int, unsigned int)),
                        m_plugin->GetObject(5), m_plugin->GetSignature(5)));
        QVERIFY(connect(&host, SIGNAL(select(QString)), m_plugin->GetObject(16),
                        m_plugin->GetSignature(16)));
        QSignalSpy selected(m_plugin->GetObject(15), m_plugin->GetSignature(15));
        QVERIFY(selected.isValid());

        QByteArray mac = QByteArray::fromHex("001122334455");
        // The second announcement uses another machine type and id and a shifted MAC, so the
        // plug-in keeps the two apart.
        emit host.announce(QStringLiteral("192.168.1.10"), reinterpret_cast<BYTE *>(mac.data()), 2, 15);
        emit host.announce(QStringLiteral("192.168.1.11"), reinterpret_cast<BYTE *>(mac.data() + 1), 10, 30);
        emit host.select(QStringLiteral("192.168.1.11"));
        QCOMPARE(selected.count(), 0);   // not a device of this plug-in
        emit host.select(QStringLiteral("192.168.1.10"));
        QCOMPARE(selected.count(), 1);
        // Selecting an address re-emits, on point 15, the type and id it was announced with.
        QCOMPARE(selected.first().at(0).toUInt(), 2u);
        QCOMPARE(selected.first().at(1).toUInt(), 15u);
    }

    // Last: unloading destroys the plug-in object, which takes its page with it before the
    // library's code goes away.
    void unloadTakesThePageAlong()
    {
        // QPointer clears itself when the widget is deleted, so the check below needs no live
        // pointer.
        QPointer<QWidget> page = m_plugin->GetWidget();
        QVERIFY(page);
        // Cleared so that the log holds only what the unload causes.
        kavtest::clearStubCalls();
        QVERIFY(m_loader->unload());
        // The interface pointer dangles once the library is unloaded.
        m_plugin = nullptr;
        QVERIFY(page.isNull());
        QCOMPARE(kavtest::stubCalls(), QStringList{QStringLiteral("StubDevicePlugin:destroyed")});
    }
};

QTEST_MAIN(TestDevicePlugin)
#include "tst_deviceplugin.moc"
