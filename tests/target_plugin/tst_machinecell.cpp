/*
 * Tests the MachineCell row widget as a list would drive it. They cover its look for each selected
 * and on-line state, the one-time first paint, its conflict mark and translated tooltip, its
 * heart-beat, watchdog and off-line probe timers, and the signals it emits. Each test builds its
 * own rows, and init resets the process-wide first-paint flag, so the first SetOnline of every
 * test paints even without a change. The timer tests run on real timers, so most of them shorten
 * the periods through DiscoveryTiming.
 */
#include <QtTest>

#include <QElapsedTimer>
#include <QPushButton>
#include <QTranslator>

#include "machinecell.h"
#include "eventually.h"

// These declarations let QVariant hold a row pointer and a mouse button, so QFETCH and
// value<MachineCell *>() on spied arguments work.
Q_DECLARE_METATYPE(MachineCell *)
Q_DECLARE_METATYPE(Qt::MouseButton)

namespace {

// The heart-beat goes every 20 ms and the watchdog every 60 ms, so tests on real timers finish in
// a few hundred milliseconds. Fields not set here keep their defaults.
DiscoveryTiming fastTiming()
{
    DiscoveryTiming t;
    t.heartBeatMs = 20;
    t.watchdogMs = 60;
    return t;
}

} // namespace

class TestMachineCell : public QObject
{
    Q_OBJECT
private slots:
    // Registered at run time before any test, so QSignalSpy can record MachineCell * arguments.
    void initTestCase() { qRegisterMetaType<MachineCell *>(); }
    // Without this reset, only the first SetOnline in the whole run would paint unchanged, and
    // results would depend on test order.
    void init() { MachineCell::ResetFirstPaint(); }

    void creation()
    {
        MachineCell row;
        QCOMPARE(row.objectName(), QStringLiteral("MachineCell"));
        QVERIFY(!row.IsSelected());
        QVERIFY(!row.IsOnline());
        QCOMPARE(row.GetKind(), int(MachineCell::KindNetwork));
        QCOMPARE(row.NameText(), QStringLiteral("LED-C856-1"));
        QCOMPARE(row.DeviceIcon(), QStringLiteral(":/res/Image/equipment_icon@2x.png"));
        QVERIFY(row.LinkIcon().isEmpty());
        QVERIFY(row.DetailsHidden());
        QVERIFY(!row.HeaderHidden());
        QVERIFY(!row.ExpandButton()->isChecked());
        // No timer runs until SetOnline or StartStopTimers is called.
        QVERIFY(!row.HeartBeatActive());
        QVERIFY(!row.WatchdogActive());
    }

    // Only the first SetOnline in the process paints without a change.
    void firstPaintIsProcessWide()
    {
        MachineCell first;
        MachineCell second;
        // Both rows start off line, so each call repeats the state. Only the first call in the
        // process paints it, and the second row keeps its default icons. The watchdog still starts
        // for both.
        first.SetOnline(false);
        second.SetOnline(false);
        QCOMPARE(first.DeviceIcon(), QStringLiteral(":/res/Image/equipmentd_icon@2x.png"));
        QCOMPARE(first.LinkIcon(), QStringLiteral(":/res/Image/disconnect_icon@2x.png"));
        QCOMPARE(second.DeviceIcon(), QStringLiteral(":/res/Image/equipment_icon@2x.png"));
        QVERIFY(second.LinkIcon().isEmpty());
        QVERIFY(first.WatchdogActive());
        QVERIFY(second.WatchdogActive());
    }

    // The four combinations of selected and on line. Selection changes the icons and the header
    // colour, and being on line changes only the icons.
    void stateLook_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("online");
        QTest::addColumn<QString>("deviceIcon");
        QTest::addColumn<QString>("linkIcon");
        QTest::addColumn<QString>("header");
        // A selected row's header takes the console's accent, any other the panel's background.
        const QString accent = QStringLiteral("background-color:#d37c02;");
        const QString plain = QStringLiteral("background-color:#16181b;");
        QTest::newRow("selected, on line") << true << true << ":/res/Image/equipmentb_icon@2x.png"
                                           << ":/res/Image/linkb_icon@2x.png" << accent;
        QTest::newRow("selected, off line") << true << false << ":/res/Image/equipment2_icon@2x.png"
                                            << ":/res/Image/disconnect1_icon@2x.png" << accent;
        QTest::newRow("on line") << false << true << ":/res/Image/equipment_icon@2x.png"
                                 << ":/res/Image/link_icon@2x.png" << plain;
        QTest::newRow("off line") << false << false << ":/res/Image/equipmentd_icon@2x.png"
                                  << ":/res/Image/disconnect_icon@2x.png" << plain;
    }

    void stateLook()
    {
        QFETCH(bool, selected);
        QFETCH(bool, online);
        QFETCH(QString, deviceIcon);
        QFETCH(QString, linkIcon);
        QFETCH(QString, header);
        MachineCell row;
        // Here the state is set before the selection. The second row below sets them the other way
        // round.
        row.SetOnline(online);
        row.SetSelected(selected);
        QCOMPARE(row.DeviceIcon(), deviceIcon);
        QCOMPARE(row.LinkIcon(), linkIcon);
        QCOMPARE(row.HeaderStyle(), header);
        // A null pixmap would mean the named resource is missing from the bundle.
        QVERIFY(!QPixmap(deviceIcon).isNull());
        QVERIFY(!QPixmap(linkIcon).isNull());
        // The same look when the on-line change comes after the selection.
        MachineCell other;
        other.SetSelected(selected);
        // Toggling away and back makes the final call a real change, since a repeated state would
        // paint nothing.
        other.SetOnline(!online);
        other.SetOnline(online);
        QCOMPARE(other.DeviceIcon(), deviceIcon);
        QCOMPARE(other.HeaderStyle(), header);
    }

    // A row two hosts answer for shows off line with its mark, names both addresses (tooltip,
    // details) in the language of the moment, and is a plain row again once it ends.
    void conflictLook_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::newRow("selected") << true;
        QTest::newRow("not selected") << false;
    }

    void conflictLook()
    {
        QFETCH(bool, selected);
        MachineCell row;
        row.SetName(QStringLiteral("R3555-1"));
        row.SetIp(QStringLiteral("10.77.0.50"));
        row.SetOnline(true);
        row.SetSelected(selected);
        const QString header = row.HeaderStyle();

        // The row goes off line, its address text joins both addresses with " / ", and its header
        // keeps the colour it had.
        row.SetConflict(QStringLiteral("10.77.0.60"));
        QVERIFY(row.IsInConflict());
        QVERIFY(!row.IsOnline());
        QCOMPARE(row.LinkIcon(), selected ? QStringLiteral(":/res/Image/disconnect1_icon@2x.png")
                                          : QStringLiteral(":/res/Image/disconnect_icon@2x.png"));
        QCOMPARE(row.HeaderStyle(), header);
        QVERIFY(row.ConflictMarkShown());
        QCOMPARE(row.IpText(), QStringLiteral("10.77.0.50 / 10.77.0.60"));
        QCOMPARE(row.toolTip(), QStringLiteral("Two hosts answer for R3555-1, at 10.77.0.50 and at 10.77.0.60. "
                                               "The console sends it nothing until one address alone answers."));

        QTranslator chinese;
        // KAV_TEST_QM_DIR comes from the build, and the .qm file is the console's own catalogue.
        QVERIFY(chinese.load(QStringLiteral(KAV_TEST_QM_DIR "/LED_Destination_Chinese.qm")));
        // The expected tooltip is built from the catalogue's own template in the "MachineCell"
        // context. It is filled in the order name, listed address, other address.
        const QString said = chinese.translate(
            "MachineCell", "Two hosts answer for %1, at %2 and at %3. The console sends it nothing until one "
                           "address alone answers.");
        // This checks that the catalogue really returned a translated text and not the English
        // source.
        QVERIFY(said.contains(QStringLiteral("控制台")));
        QCoreApplication::installTranslator(&chinese);
        // installTranslator only posts LanguageChange, and delivering it now makes the row rebuild
        // its tooltip before the comparison.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCOMPARE(row.toolTip(),
                 said.arg(QStringLiteral("R3555-1"), QStringLiteral("10.77.0.50"), QStringLiteral("10.77.0.60")));
        // The translator is removed and the change delivered again, so the row is back in English
        // before EndConflict.
        QCoreApplication::removeTranslator(&chinese);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);

        row.EndConflict();
        QVERIFY(!row.IsInConflict());
        QVERIFY(!row.ConflictMarkShown());
        QVERIFY(row.toolTip().isEmpty());
        QCOMPARE(row.IpText(), QStringLiteral("10.77.0.50"));
        QVERIFY(!row.IsOnline()); // the list puts it on line when it hears from the device
    }

    // A selected row reports every painted change; an unselected one never; a repeated state
    // paints nothing but restarts the watchdog.
    void onOffLineReports()
    {
        // A 5 s watchdog never fires during the test, so only explicit calls change the state.
        DiscoveryTiming t;
        t.watchdogMs = 5000;
        MachineCell selected(nullptr, t);
        MachineCell plain(nullptr, t);
        // This call uses up the first paint, so the spied calls below paint only on real changes.
        selected.SetOnline(false); // the process's first paint
        selected.SetSelected(true);
        QSignalSpy selectedSpy(&selected, &MachineCell::sigMachineOnOffLine);
        QSignalSpy plainSpy(&plain, &MachineCell::sigMachineOnOffLine);

        selected.SetOnline(true);
        plain.SetOnline(true);
        QCOMPARE(selectedSpy.count(), 1);
        QCOMPARE(selectedSpy.last().at(0).toBool(), true);
        QVERIFY(selected.HeartBeatActive());

        // A repeat of the state emits nothing but restarts the watchdog.
        selected.SetOnline(true);
        QCOMPARE(selectedSpy.count(), 1);
        QVERIFY(selected.WatchdogActive());

        selected.SetOnline(false);
        plain.SetOnline(false);
        QCOMPARE(selectedSpy.count(), 2);
        QCOMPARE(selectedSpy.last().at(0).toBool(), false);
        // Going off line stops the heart-beat, while the watchdog keeps running.
        QVERIFY(!selected.HeartBeatActive());
        QVERIFY(selected.WatchdogActive());
        QCOMPARE(plainSpy.count(), 0);
    }

    void watchdogRestartsOnEveryCall()
    {
        DiscoveryTiming t;
        t.watchdogMs = 1000;
        MachineCell row(nullptr, t);
        row.SetOnline(true);
        QTest::qWait(300);
        QElapsedTimer sinceRestart;
        sinceRestart.start();
        row.SetOnline(true);
        QVERIFY(row.WatchdogActive());
        int remaining = 0;
        // The watchdog is found among the child timers by its 1000 ms interval, which assumes no
        // other child timer has it.
        const auto timers = row.findChildren<QTimer *>();
        for (QTimer *timer : timers) {
            if (timer->interval() == 1000)
                remaining = timer->remainingTime();
        }
        // Restarted: the whole period less the time since is left (a coarse timer may fire 5 %
        // early, and a loaded machine reads the clocks late); one left running from the first
        // call would have at least 300 ms less. The bound lies halfway.
        const qint64 least = 1000 - sinceRestart.elapsed() - 150;
        QVERIFY2(remaining >= least, qPrintable(QStringLiteral("%1 < %2").arg(remaining).arg(least)));
    }

    // The second silent expiry puts the row off line; a sign of life in between starts the
    // count again, so going off line always takes two silent periods.
    void watchdogCount()
    {
        MachineCell row;
        row.SetOnline(true);
        // Calling the expiry slot directly stands in for the watchdog firing. The first silent
        // expiry only counts, to 1, and the row stays on line.
        row.On_HeartBeatOnLine();
        QVERIFY(row.IsOnline());
        QCOMPARE(row.MissedWatchdogs(), 1);
        // A sign of life resets the count to 0.
        row.SetOnline(true);
        QCOMPARE(row.MissedWatchdogs(), 0);
        row.On_HeartBeatOnLine();
        QVERIFY(row.IsOnline());
        // The second expiry in a row puts the row off line and clears the count, and the watchdog
        // keeps running.
        row.On_HeartBeatOnLine();
        QVERIFY(!row.IsOnline());
        QCOMPARE(row.MissedWatchdogs(), 0);
        QVERIFY(!row.HeartBeatActive());
        QVERIFY(row.WatchdogActive());
    }

    void heartBeatWhileOnLine()
    {
        DiscoveryTiming t = fastTiming();
        // A long watchdog keeps the row on line for the whole test.
        t.watchdogMs = 100000;
        MachineCell row(nullptr, t);
        row.SetIp(QStringLiteral("10.0.0.7"));
        QSignalSpy spy(&row, &MachineCell::sigMachineHpsCmd);
        row.SetOnline(false);
        // The wait is 70 ms, more than three heart-beat periods, while off line. This row was
        // never marked used, so, like a free row, it asks nothing.
        QTest::qWait(70);
        QCOMPARE(spy.count(), 0);
        row.SetOnline(true);
        // Each heart-beat request carries the row's address, here the last one.
        QTRY_VERIFY_WITH_TIMEOUT(spy.count() >= 3, kavtest::kEventuallyMs);
        QCOMPARE(spy.last().at(0).toString(), QStringLiteral("10.0.0.7"));
    }

    // Real timers: a row that hears nothing goes off line by itself and stops its heart-beat.
    void silentRowGoesOffLine()
    {
        MachineCell row(nullptr, fastTiming());
        // The row is selected so that it reports both changes: on line at once, then off line
        // after two silent watchdog periods.
        row.SetSelected(true);
        QSignalSpy spy(&row, &MachineCell::sigMachineOnOffLine);
        row.SetOnline(true);
        QTRY_VERIFY_WITH_TIMEOUT(!row.IsOnline(), kavtest::kEventuallyMs);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.last().at(0).toBool(), false);
        QVERIFY(!row.HeartBeatActive());
    }

    // Only a used, shown row with a non-empty address probes while off line.
    void offLineProbe_data()
    {
        QTest::addColumn<bool>("used");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<QString>("ip");
        QTest::addColumn<bool>("probed");
        QTest::newRow("a shown device") << true << false << "10.0.0.7" << true;
        QTest::newRow("a free row") << false << false << "10.0.0.7" << false;
        QTest::newRow("a hidden row") << true << true << "10.0.0.7" << false;
        QTest::newRow("a device without a known address") << true << false << "" << false;
    }

    // Off line, a row that shows a device goes on asking it, at the probe period, where its
    // heart-beats went; on line again, heart-beats take over.
    void offLineProbe()
    {
        QFETCH(bool, used);
        QFETCH(bool, hidden);
        QFETCH(QString, ip);
        QFETCH(bool, probed);
        DiscoveryTiming t;
        // Long heart-beat and watchdog periods leave the probe as the only source of requests
        // during the waits.
        t.heartBeatMs = 100000;
        t.watchdogMs = 100000;
        t.offlineProbeMs = 20;
        // The row is parented to a local widget that owns it and deletes it when the test ends.
        QWidget list;
        auto *row = new MachineCell(&list, t);
        row->SetUsed(used);
        row->setHidden(hidden);
        row->SetIp(ip);
        // Putting the row on line first makes the SetOnline(false) below a real change.
        row->SetOnline(true);
        QSignalSpy asks(row, &MachineCell::sigMachineHpsCmd);
        row->SetOnline(false);
        QVERIFY(!row->HeartBeatActive());
        QCOMPARE(row->ProbeActive(), probed);
        if (probed) {
            QTRY_VERIFY_WITH_TIMEOUT(asks.count() >= 3, kavtest::kEventuallyMs);
            for (const auto &args : qAsConst(asks))
                QCOMPARE(args.at(0).toString(), ip);
        } else {
            // The wait is five probe periods, 100 ms, in which an unprobed row must ask nothing.
            QTest::qWait(5 * t.offlineProbeMs);
            QCOMPARE(asks.count(), 0);
        }
        // Back on line, the heart-beat replaces the probe.
        row->SetOnline(true);
        QVERIFY(!row->ProbeActive());
        QVERIFY(row->HeartBeatActive());
    }

    // A row freed or emptied of its address while off line stops asking.
    void probeStops_data()
    {
        // Each code selects one way of ending the probe in the switch below.
        QTest::addColumn<int>("how");
        QTest::newRow("freed") << 0;
        QTest::newRow("hidden") << 1;
        QTest::newRow("address lost") << 2;
        QTest::newRow("timers stopped") << 3;
    }

    void probeStops()
    {
        QFETCH(int, how);
        DiscoveryTiming t;
        t.offlineProbeMs = 20;
        QWidget list;
        auto *row = new MachineCell(&list, t);
        row->SetUsed(true);
        row->SetIp(QStringLiteral("10.0.0.7"));
        // Default off line and freshly reset first paint: this call paints and starts the probe.
        row->SetOnline(false);
        QVERIFY(row->ProbeActive());
        switch (how) {
        case 0: row->SetUsed(false); break;
        case 1: row->hide(); break;
        case 2: row->SetIp(QString()); break;
        default: row->StartStopTimers(false); break;
        }
        // The spy starts before a hidden row's stopping tick, so that tick must stop the probe
        // without asking.
        QSignalSpy asks(row, &MachineCell::sigMachineHpsCmd);
        // A hidden row's probe stops at its next tick, which a loaded machine may delay: wait
        // for the stop itself, then for a few more of its periods.
        QTRY_VERIFY_WITH_TIMEOUT(!row->ProbeActive(), kavtest::kEventuallyMs);
        // After it stopped, five more periods show that it stays stopped and silent.
        QTest::qWait(5 * t.offlineProbeMs);
        QVERIFY(!row->ProbeActive());
        QCOMPARE(asks.count(), 0);
    }

    // Without an address a request would reach whatever device is selected: none is made.
    void noHeartBeatWithoutAddress()
    {
        MachineCell row;
        row.SetOnline(true);
        row.SetIp(QString());
        QSignalSpy asks(&row, &MachineCell::sigMachineHpsCmd);
        // The heart-beat slot is called directly, as its timer would call it.
        row.On_HpsCmd();
        QCOMPARE(asks.count(), 0);
    }

    void startStopTimers()
    {
        MachineCell row;
        // StartStopTimers(true) starts both timers, and false stops both and leaves the row off
        // line.
        row.StartStopTimers(true);
        QVERIFY(row.HeartBeatActive());
        QVERIFY(row.WatchdogActive());
        row.StartStopTimers(false);
        QVERIFY(!row.HeartBeatActive());
        QVERIFY(!row.WatchdogActive());
        QVERIFY(!row.IsOnline());
    }

    // Kind 0 shows the address as given, kind 1 prefixes "COM:" and hides the header, and other
    // kinds show no address. GetIp is the same in every case.
    void kind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("ipText");
        QTest::addColumn<bool>("headerHidden");
        QTest::newRow("network") << 0 << "ttyUSB0" << false;
        QTest::newRow("serial") << 1 << "COM:ttyUSB0" << true;
        QTest::newRow("other") << 7 << "" << false;
    }

    void kind()
    {
        QFETCH(int, kind);
        QFETCH(QString, ipText);
        QFETCH(bool, headerHidden);
        MachineCell row;
        row.SetKind(kind);
        row.SetIp(QStringLiteral("ttyUSB0"));
        row.SetMac(QStringLiteral("00-11-22-33-44-55"));
        QCOMPARE(row.IpText(), ipText);
        QCOMPARE(row.GetIp(), QStringLiteral("ttyUSB0"));
        QCOMPARE(row.HeaderHidden(), headerHidden);
        QCOMPARE(row.MacText(), QStringLiteral("00-11-22-33-44-55"));
    }

    void press_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<int>("clicks");
        // Only a left press emits the click signal.
        QTest::newRow("left") << Qt::LeftButton << 1;
        QTest::newRow("right") << Qt::RightButton << 0;
        QTest::newRow("middle") << Qt::MiddleButton << 0;
    }

    void press()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(int, clicks);
        MachineCell row;
        row.resize(220, 48);
        QSignalSpy spy(&row, &MachineCell::sigClickMachineCell);
        // The point (100, 40) lies inside the 220×48 row. No release is sent, so the signal comes
        // on the press.
        QTest::mousePress(&row, button, Qt::NoModifier, QPoint(100, 40));
        QCOMPARE(spy.count(), clicks);
        if (clicks)
            QCOMPARE(spy.first().at(0).value<MachineCell *>(), &row);
    }

    void expandButton()
    {
        MachineCell row;
        QSignalSpy spy(&row, &MachineCell::sigMachineEquipHide);
        // Each click toggles the details and emits the row with whether the details are now
        // hidden.
        row.ExpandButton()->click();
        QVERIFY(!row.DetailsHidden());
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.last().at(0).value<MachineCell *>(), &row);
        QCOMPARE(spy.last().at(1).toBool(), false);
        row.ExpandButton()->click();
        QVERIFY(row.DetailsHidden());
        QCOMPARE(spy.last().at(1).toBool(), true);
    }
};

// QTEST_MAIN supplies main and the application object, and the moc include is needed because the
// test class is declared in this .cpp.
QTEST_MAIN(TestMachineCell)
#include "tst_machinecell.moc"
