/*
 * Loads the target console plug-in with QPluginLoader and checks its contract: its metadata, that
 * it hands out nothing before CreateMachine, and the table of numbered connection points (an
 * object plus a SIGNAL/SLOT-style signature) it exposes. All test functions share one loaded
 * plug-in instance and one host window, and they rely on running in declaration order, because
 * harmlessBeforeCreate creates the machine page that every later test reads. Points are checked in
 * three ways: by resolving each signature in its owner's meta-object, by wiring points to a fake
 * hub through ConnectHub, and by wiring them to a Peer standing in for device plug-ins and the
 * host. The last test clicks refresh through a hub on fake UDP and USB transports and inspects
 * what went out.
 */
#include <QtTest>

#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QPushButton>
#include <QStackedWidget>
#include <QWidget>

#include "commlinkfakes.h"
#include "consoleinterface.h"
#include "frame.h"
#include "hubwiring.h"
#include "kavtypes.h"
#include "netguard.h"
#include "eventually.h"

namespace {

// The far ends the host connects the non-hub points to: a device plug-in's points 14, 16, 27
// and 6 (from this plug-in's 33) and the host window's hide slot.
class Peer : public QObject
{
    Q_OBJECT
public:
    // Each slot appends one text entry in arrival order, so a test can compare the whole call
    // sequence with a single QCOMPARE.
    QStringList got;
signals:
    // Emitted by the test itself toward point 14, which is a slot on the plug-in's side.
    void sigLanguageChange(LANGUAGE_TYPE LanguageType);
public slots:
    void On_SigSelectMachine(QString ip) { got << QStringLiteral("select ") + ip; }
    void On_SigSearchMachine() { got << QStringLiteral("search"); }
    void On_SigMachineNamed(QString mac, QString name) { got << mac + QLatin1Char(' ') + name; }
    // The test expects "hide 0", so a false argument is rendered as 0.
    void On_HideCheck(bool hide) { got << QStringLiteral("hide %1").arg(hide); }
};

// SIGNAL() and SLOT() prefix a signature with a code character ('2' for signals, '1' for slots);
// this skips that character and normalizes the rest into the form indexOfMethod accepts, e.g.
// "2sigX( QString )" becomes "sigX(QString)".
QByteArray methodOf(const char *signature)
{
    return QMetaObject::normalizedSignature(signature + 1);
}

} // namespace

// Test functions run in declaration order and share the members below, so later tests depend on
// the page created in harmlessBeforeCreate.
class TestTargetPlugin : public QObject
{
    Q_OBJECT
private:
    // One loader for the whole run; its instance() is the plug-in root object, and it is unloaded
    // only in cleanupTestCase.
    QPluginLoader m_loader{QStringLiteral(KAV_TARGET_PLUGIN)};
    ConsoleInterface *m_plugin = nullptr;
    // Host window that CreateMachine parents the page to; it lives as long as the test object, so
    // the page stays valid across tests.
    QWidget m_window;

private slots:
    void initTestCase()
    {
        // Called before the plug-in is loaded.
        kavtest::requireIsolatedNetwork();
        QVERIFY2(m_loader.load(), qPrintable(m_loader.errorString()));
        // The cast yields null unless the root object declares ConsoleInterface, and every later
        // test uses m_plugin.
        m_plugin = qobject_cast<ConsoleInterface *>(m_loader.instance());
        QVERIFY(m_plugin);
    }

    void cleanupTestCase() { QVERIFY(m_loader.unload()); }

    void metadata()
    {
        const QJsonObject meta = m_loader.metaData();
        // The IID and class name come from the plug-in's compiled metadata, not from the instance.
        QCOMPARE(meta.value(QStringLiteral("IID")).toString(), QStringLiteral("io.qt.dynamicconsoleplugin"));
        QCOMPARE(meta.value(QStringLiteral("className")).toString(), QStringLiteral("TargetPlugin"));
        const QJsonObject own = meta.value(QStringLiteral("MetaData")).toObject();
        QCOMPARE(own.value(QStringLiteral("name")).toString(), QStringLiteral("TargetPlugin"));
        QCOMPARE(own.value(QStringLiteral("version")).toString(), QStringLiteral("1.00"));
        QVERIFY(own.value(QStringLiteral("dependencies")).isArray());
        QVERIFY(own.value(QStringLiteral("dependencies")).toArray().isEmpty());
        // qt_metacast accepts class names and declared interface IIDs alike, so each of the three
        // names must give a non-null pointer.
        QObject *root = m_loader.instance();
        for (const char *name : {"TargetPlugin", "ConsoleInterface", "io.qt.dynamicconsoleplugin"})
            QVERIFY2(root->qt_metacast(name), name);
    }

    // Runs before CreateMachine (test functions run in declaration order).
    void harmlessBeforeCreate()
    {
        QVERIFY(!m_plugin->GetWidget());
        // The loop runs to 41, one past the last row points_data checks, so an out-of-range point
        // must also return null.
        for (unsigned int p = 0; p <= 41; ++p) {
            QVERIFY(!m_plugin->GetObject(p));
            QVERIFY(!m_plugin->GetSignature(p));
        }
        // SetLanguage before the page exists must not crash, and it must not create anything
        // either.
        m_plugin->SetLanguage(3);
        m_plugin->CreateMachine(&m_window);
        QVERIFY(m_plugin->GetWidget());
        QCOMPARE(m_plugin->GetWidget()->parentWidget(), &m_window);
    }

    // The host moves the page into its left panel (a styled part of its window) before
    // showing it: the panel is the page's only page, styled, once the page is shown there.
    void panelInPlaceWhenShown()
    {
        // Stands in for the host's left panel; the style sheet only makes it a styled parent.
        auto *left = new QStackedWidget(&m_window);
        left->setStyleSheet(QStringLiteral("QSplitter::handle { background-color: #0d0d0d }"));
        auto *page = qobject_cast<QStackedWidget *>(m_plugin->GetWidget());
        QVERIFY(page);
        // addWidget reparents the page, which is why its parent is checked right after.
        left->addWidget(page);
        QCOMPARE(page->parentWidget(), left);
        QCOMPARE(page->count(), 1);
        QCOMPARE(page->currentWidget()->metaObject()->className(), "DestinationForm");
        m_window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_window));
        QVERIFY(page->currentWidget()->isVisible());
        // The button is found by object name; its style sheet must still name its icon after the
        // move into a styled parent.
        auto *refresh = page->findChild<QPushButton *>(QStringLiteral("refreshButton"));
        QVERIFY(refresh);
        QVERIFY(refresh->styleSheet().contains(QLatin1String("refresh_icon.png")));
        // The window is hidden again before the later tests run.
        m_window.hide();
    }

    void points_data()
    {
        QTest::addColumn<uint>("point");
        QTest::addColumn<QString>("owner");   // class of the owning object; empty: no point
        QTest::addColumn<int>("kind");        // QMetaMethod::Signal or Slot
        // Rows for points 0 to 40. An empty owner means the point must have neither an object nor
        // a signature; for example, point 12 must be a MachinePageDlg slot and point 33 a
        // MachinePageDlg signal.
        for (uint p = 0; p <= 40; ++p) {
            QString owner;
            int kind = QMetaMethod::Signal;
            switch (p) {
            case 1: case 2: case 4: case 8: case 9: case 10: case 11: case 16: case 27:
                owner = QStringLiteral("DestinationForm");
                break;
            case 5: case 6: case 14: case 37:
                owner = QStringLiteral("DestinationForm");
                kind = QMetaMethod::Slot;
                break;
            case 12: case 30: case 31: case 32:
                owner = QStringLiteral("MachinePageDlg");
                kind = QMetaMethod::Slot;
                break;
            case 33:
                owner = QStringLiteral("MachinePageDlg");
                break;
            default:
                break;
            }
            QTest::addRow("point %u", p) << p << owner << kind;
        }
    }

    // Every signature resolves on its object as the right kind of member.
    void points()
    {
        QFETCH(uint, point);
        QFETCH(QString, owner);
        QFETCH(int, kind);
        QObject *object = m_plugin->GetObject(point);
        const char *signature = m_plugin->GetSignature(point);
        // Object and signature must be null or non-null together, and exactly when the row names
        // an owner.
        QCOMPARE(object != nullptr, !owner.isEmpty());
        QCOMPARE(signature != nullptr, !owner.isEmpty());
        if (owner.isEmpty())
            return;
        QCOMPARE(QString::fromLatin1(object->metaObject()->className()), owner);
        // The code character at index 0 must match the expected kind: '2' for a signal, '1' for a
        // slot.
        QCOMPARE(signature[0], kind == QMetaMethod::Signal ? '2' : '1');
        const int index = object->metaObject()->indexOfMethod(methodOf(signature));
        QVERIFY2(index >= 0, signature);
        QCOMPARE(int(object->metaObject()->method(index).methodType()), kind);
    }

    void hubPoints_data()
    {
        QTest::addColumn<uint>("selector");
        QTest::addColumn<uint>("point");
        // For these points the hub selector number equals the point number.
        for (uint p : {1u, 2u, 5u, 6u, 8u, 9u, 10u, 11u, 12u})
            QTest::addRow("selector %u", p) << p << p;
        // The hub's later signals, whose selector numbers are the device plug-ins' points of
        // other meanings; the acknowledgements at the point every device plug-in hears them at.
        QTest::newRow("selector 14, address conflicts") << 14u << 30u;
        QTest::newRow("selector 15, acknowledgements") << 15u << 37u;
        QTest::newRow("selector 16, address claimed") << 16u << 31u;
        QTest::newRow("selector 17, full list") << 17u << 32u;
    }

    // Point n meets hub selector n, or the point of its own a later signal meets.
    void hubPoints()
    {
        QFETCH(uint, selector);
        QFETCH(uint, point);
        kavtest::FakeUdpLink *udp = nullptr;
        kavtest::FakeUsbPort *usb = nullptr;
        kavtest::ManualClock clock;
        auto hub = kavtest::makeFakeHub(&udp, &usb, &clock);
        // Each row builds a fresh hub, so connections from earlier rows never carry over.
        QVERIFY(ConnectHub(hub.get(), selector, m_plugin->GetObject(point),
                           m_plugin->GetSignature(point)));
    }

    void peerPoints()
    {
        Peer peer;
        // Point 14 is a slot and so receives from the peer; points 16, 27, 33 and 4 are signals
        // that the peer receives.
        QVERIFY(QObject::connect(&peer, SIGNAL(sigLanguageChange(LANGUAGE_TYPE)), m_plugin->GetObject(14),
                                 m_plugin->GetSignature(14)));
        QVERIFY(QObject::connect(m_plugin->GetObject(16), m_plugin->GetSignature(16), &peer,
                                 SLOT(On_SigSelectMachine(QString))));
        QVERIFY(QObject::connect(m_plugin->GetObject(27), m_plugin->GetSignature(27), &peer,
                                 SLOT(On_SigSearchMachine())));
        QVERIFY(QObject::connect(m_plugin->GetObject(33), m_plugin->GetSignature(33), &peer,
                                 SLOT(On_SigMachineNamed(QString, QString))));
        QVERIFY(QObject::connect(m_plugin->GetObject(4), m_plugin->GetSignature(4), &peer,
                                 SLOT(On_HideCheck(bool))));
        // After a language change and a click on the child named "1", the only call recorded is
        // hide(false): no select, search or naming signal may fire.
        emit peer.sigLanguageChange(LANGUAGE_TYPE(3));
        auto *bar = m_plugin->GetWidget()->findChild<QPushButton *>(QStringLiteral("1"));
        QVERIFY(bar);
        bar->click();
        QCOMPARE(peer.got, QStringList{QStringLiteral("hide 0")});
    }

    // Wired to a hub on fake transports as the host wires it, the refresh button binds the
    // hub's socket, probes USB and sends one discovery broadcast from the local address.
    void refreshThroughTheHub()
    {
        kavtest::FakeUdpLink *udp = nullptr;
        kavtest::FakeUsbPort *usb = nullptr;
        kavtest::ManualClock clock;
        auto hub = kavtest::makeFakeHub(&udp, &usb, &clock);
        Peer device;
        for (uint p : {5u, 6u, 8u, 9u, 1u, 2u, 10u, 11u, 12u})
            QVERIFY(ConnectHub(hub.get(), p, m_plugin->GetObject(p), m_plugin->GetSignature(p)));
        QVERIFY(QObject::connect(m_plugin->GetObject(27), m_plugin->GetSignature(27), &device,
                                 SLOT(On_SigSearchMachine())));

        auto *refresh = m_plugin->GetWidget()->findChild<QPushButton *>(QStringLiteral("refreshButton"));
        QVERIFY(refresh);
        refresh->click();
        // Exactly one bind of the hub's socket to the local address and port.
        QCOMPARE(udp->setLocalCalls, QStringList{QStringLiteral("127.0.0.1:41213")});
        QCOMPARE(device.got, QStringList{QStringLiteral("search")});
        // Exactly one USB open with the given vendor and product pair, and nothing written to it.
        QCOMPARE(usb->opens.size(), 1);
        QCOMPARE(usb->opens[0], qMakePair(WORD(0x080A), WORD(0x96FE)));
        QVERIFY(usb->writes.isEmpty());
        // The broadcast goes out after the click returns, so the test waits for it rather than
        // checking at once.
        QTRY_COMPARE_WITH_TIMEOUT(udp->sentCount(), 1, kavtest::kEventuallyMs);
        const kavtest::SentDatagram d = udp->sent().first();
        QCOMPARE(d.toText(), QStringLiteral("255.255.255.255"));
        QCOMPARE(d.to.port, quint16(41213));
        // The datagram is a short frame; its bytes at offsets 4–5 and 6–37 are compared with fixed
        // expected bytes.
        QCOMPARE(int(d.bytes.size()), int(Frame::kShortLen));
        QCOMPARE(d.bytes.mid(4, 2), QByteArray::fromHex("8080"));
        QCOMPARE(d.bytes.mid(6, 32), QByteArray::fromHex("ff7f000001") + QByteArray(27, '\x55'));
    }
};

QTEST_MAIN(TestTargetPlugin)
#include "tst_targetplugin.moc"
