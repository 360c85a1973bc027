#include <QtTest>

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QRegularExpression>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolTip>
#include <QTranslator>
#include <QVBoxLayout>

#include <array>

#include "custommsgbox.h"
#include "eventually.h"
#include "machinecell.h"
#include "machinepagedlg.h"
#include "mactext.h"
#include "shots.h"
#include "targetpluginlog.h"

namespace {

using Mac = std::array<BYTE, 6>;

Mac mac(BYTE last)
{
    return Mac{0x00, 0x11, 0x22, 0x33, 0x44, last};
}

// Announces a device the way the hub does: the MAC lives only during the call.
void announce(MachinePageDlg &list, const QString &ip, Mac m, uint type = 10, uint id = 23)
{
    list.On_SigMachineIpInfo(ip, m.data(), type, id);
}

// What the hub says of a device it lists without having heard from it.
void announceUnheard(MachinePageDlg &list, const QString &ip, Mac m)
{
    list.On_SigMachineIpInfo(ip, m.data(), kMachineTypeUnheard, 0);
}

// What every address conflict box says before the devices it lists.
const QString kConflictHeader = QStringLiteral(
    "Address conflict: two hosts answer for each device below, one at each of its two addresses. The console "
    "sends such a device nothing until one address alone answers.");

// What the box says of hosts that share a device's address, and of hosts no free address was
// found for.
const QString kSharedHeader = QStringLiteral("Two hosts answer at each address below: the device "
                                             "listed there and another. The console sends nothing "
                                             "to such an address until one of them alone answers.");
const QString kNoFreeHeader = QStringLiteral("No free address was found to move each host below "
                                             "to: it stays at the address shown, beside the "
                                             "device there.");
// What the box says of devices whose address hosts that never answer the console claim, and of
// processors a search found no place for in the full list.
const QString kClaimedHeader = QStringLiteral("Hosts that never answer the console keep claiming "
                                              "the address of each device below. While the "
                                              "console asks who answers there, it sends such a "
                                              "device nothing.");
QString fullListPart(int refused)
{
    return QStringLiteral("The console's device list is full: %1 more %2 answered this search and "
                          "found no place in it. The console does not control %3.")
        .arg(refused)
        .arg(refused == 1 ? QStringLiteral("device") : QStringLiteral("devices"),
             refused == 1 ? QStringLiteral("it") : QStringLiteral("them"));
}
// What the box says of processors that answered a search and found every row taken, and the
// addresses it names (the lowest eight at most, an ellipsis for the rest).
QString rowlessPart(int count, const QString &addresses)
{
    return QStringLiteral("The device list shows at most 16 devices: %1 more %2 answered this "
                          "search without a row in it, and cannot be selected.\n%3")
        .arg(count)
        .arg(count == 1 ? QStringLiteral("device") : QStringLiteral("devices"), addresses);
}
// A claimed row's tooltip.
QString claimedTip(const QString &ip, const QString &device)
{
    return QStringLiteral("Another host claims this address, %1, without ever answering the "
                          "console. While the console asks who answers there, it sends %2 "
                          "nothing.")
        .arg(ip, device);
}

// The device whose inquiry runs (the selected one) ends its answer.
void endInquiry(MachinePageDlg &list)
{
    list.On_SigUIRefreshRequstCmdEnd(list.GetSelectedMachineIp());
}

DiscoveryTiming fastTiming()
{
    DiscoveryTiming t;
    t.heartBeatMs = 20;
    t.watchdogMs = 60;
    t.offlineProbeMs = 20;
    t.inquiryTickMs = 1;
    return t;
}

struct Asked {
    QStringList titles;
    QStringList texts;
};

// Answers every message box with `answer` and notes what was asked.
void answerBoxes(Asked *asked, QDialogButtonBox::StandardButton answer, std::function<void()> meanwhile = {})
{
    CustomMsgBox::SetResponder([asked, answer, meanwhile](const CustomMsgBox &box) {
        asked->titles << box.Title();
        asked->texts << box.Text();
        if (meanwhile)
            meanwhile();
        return answer;
    });
}

// A free row shows nothing, is neither selected nor on line, and runs no timer.
void verifyAllFree(const MachinePageDlg &list)
{
    for (MachineCell *row : list.Rows()) {
        QVERIFY(row->isHidden());
        QVERIFY(!row->IsUsed());
        QVERIFY(!row->IsSelected());
        QVERIFY(!row->IsOnline());
        QVERIFY(!row->HeartBeatActive());
        QVERIFY(!row->WatchdogActive());
        QVERIFY(!row->IsInConflict());
        QCOMPARE(row->GetMac(), QStringLiteral("FF-FF-FF-FF-FF-FF"));
    }
}

} // namespace

class TestMachinePageDlg : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        MachineCell::ResetFirstPaint();
        // No test may block in a modal box: unanswered questions are confirmed.
        CustomMsgBox::SetResponder([](const CustomMsgBox &) { return QDialogButtonBox::Ok; });
    }
    void cleanup() { CustomMsgBox::SetResponder({}); }

    void creation()
    {
        MachinePageDlg list;
        QCOMPARE(list.windowTitle(), QStringLiteral("Form"));
        QCOMPARE(list.Rows().size(), MachinePageDlg::kRowCount);
        verifyAllFree(list);
        for (MachineCell *row : list.Rows())
            QCOMPARE(row->height(), 48);
        QVERIFY(list.GetSelectedMachineIp().isNull());
        QVERIFY(!list.InquiryRunning());
        QVERIFY(list.InquiryProgress()->isHidden());
        QCOMPARE(list.InquiryProgress()->size(), QSize(320, 140));
        QCOMPARE(list.InquiryProgress()->windowModality(), Qt::WindowModal);
        QCOMPARE(list.InquiryProgress()->labelText(), QStringLiteral("Reset Factory..."));
    }

    void modelWord_data()
    {
        QTest::addColumn<uint>("type");
        QTest::addColumn<uint>("id");
        QTest::addColumn<QString>("word");
        QTest::newRow("R9555 shown as R3555") << 2u << 15u << "R3555";
        QTest::newRow("type 2 other id") << 2u << 1u << QString();
        QTest::newRow("mosaic") << 11u << 3u << "LED-C856";
        QTest::newRow("mosaic other id") << 11u << 4u << QString();
        QTest::newRow("first LED") << 10u << 5u << "LED-G151";
        QTest::newRow("hyphen") << 10u << 19u << "LED-G251";
        QTest::newRow("underscore") << 10u << 20u << "LED_G252";
        QTest::newRow("G281") << 10u << 23u << "LED_G281";
        QTest::newRow("335DPlus-B") << 10u << 25u << "LED-335DPlus-B";
        QTest::newRow("no LED prefix") << 10u << 26u << "305HPlus-B";
        QTest::newRow("G256") << 10u << 30u << "LED_G256";
        QTest::newRow("33 and 44 share a word (33)") << 10u << 33u << "LED_PN25";
        QTest::newRow("33 and 44 share a word (44)") << 10u << 44u << "LED_PN25";
        QTest::newRow("gap 14") << 10u << 14u << QString();
        QTest::newRow("gap 35") << 10u << 35u << QString();
        QTest::newRow("below range") << 10u << 4u << QString();
        QTest::newRow("above range") << 10u << 45u << QString();
        QTest::newRow("other type") << 3u << 5u << QString();
    }

    void modelWord()
    {
        QFETCH(uint, type);
        QFETCH(uint, id);
        QFETCH(QString, word);
        QCOMPARE(MachinePageDlg::ModelWord(type, id), word);
        QCOMPARE(MachinePageDlg::ModelWord(type, id).isNull(), word.isNull());
    }

    void rowNames_data()
    {
        QTest::addColumn<uint>("type");
        QTest::addColumn<uint>("id");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("G281") << 10u << 23u << "LED_G281-1" << "LED_G281-2";
        QTest::newRow("R9555") << 2u << 15u << "R3555-1" << "R3555-2";
        QTest::newRow("no word: MAC text") << 10u << 14u << "00-11-22-33-44-01" << "00-11-22-33-44-02";
    }

    void rowNames()
    {
        QFETCH(uint, type);
        QFETCH(uint, id);
        QFETCH(QString, first);
        QFETCH(QString, second);
        MachinePageDlg list;
        QSignalSpy named(&list, &MachinePageDlg::sigMachineNamed);
        announce(list, QStringLiteral("10.0.0.1"), mac(1), type, id);
        announce(list, QStringLiteral("10.0.0.2"), mac(2), type, id);
        QCOMPARE(list.Rows()[0]->NameText(), first);
        QCOMPARE(list.Rows()[1]->NameText(), second);
        // The device plug-ins hear each row's name, by its device's MAC text.
        QCOMPARE(named.size(), 2);
        QCOMPARE(named.at(0), (QVariantList{list.Rows()[0]->GetMac(), first}));
        QCOMPARE(named.at(1), (QVariantList{list.Rows()[1]->GetMac(), second}));
    }

    // The top row is selected and inquired at once, without a question; the next device is
    // listed on line but left alone.
    void firstDeviceSelectedAtOnce()
    {
        Asked asked;
        answerBoxes(&asked, QDialogButtonBox::Cancel);
        MachinePageDlg list;
        QSignalSpy inquire(&list, &MachinePageDlg::sigInquireMachineData);
        announce(list, QStringLiteral("10.0.0.5"), mac(5), 10, 23);

        MachineCell *top = list.Rows()[0];
        QCOMPARE(inquire.count(), 1);
        QCOMPARE(inquire.first().at(0).toString(), QStringLiteral("10.0.0.5"));
        QVERIFY(!top->isHidden());
        QVERIFY(top->IsSelected());
        QVERIFY(top->IsOnline());
        QVERIFY(top->HeartBeatActive());
        QVERIFY(top->WatchdogActive());
        QCOMPARE(top->GetMac(), QStringLiteral("00-11-22-33-44-05"));
        // Its width is the list's visible area's (scrollBarCoversNoRow).
        QVERIFY(list.InquiryRunning());
        QCOMPARE(list.InquiryCount(), 0);
        QCOMPARE(list.InquiryProgress()->labelText(), QStringLiteral("Inquire Machine Data."));
        QCOMPARE(list.GetSelectedMachineIp(), QStringLiteral("10.0.0.5"));

        announce(list, QStringLiteral("10.0.0.6"), mac(6), 10, 30);
        MachineCell *next = list.Rows()[1];
        QCOMPARE(inquire.count(), 1);
        QVERIFY(!next->isHidden());
        QVERIFY(next->IsOnline());
        QVERIFY(!next->IsSelected());
        QCOMPARE(next->NameText(), QStringLiteral("LED_G256-2"));
        QVERIFY(asked.titles.isEmpty());
        QCOMPARE(list.ContentWidget()->height(), 2 * (48 + qMax(0, list.ContentWidget()->layout()->spacing())));
    }

    void knownMacTakesNewAddressOnly()
    {
        MachinePageDlg list;
        announce(list, QStringLiteral("10.0.0.5"), mac(5));
        announce(list, QStringLiteral("10.0.0.6"), mac(6));
        QSignalSpy inquire(&list, &MachinePageDlg::sigInquireMachineData);
        announce(list, QStringLiteral("10.0.0.99"), mac(6), 10, 30);
        MachineCell *row = list.Rows()[1];
        QCOMPARE(row->GetIp(), QStringLiteral("10.0.0.99"));
        QCOMPARE(row->NameText(), QStringLiteral("LED_G281-2"));
        QVERIFY(!row->IsSelected());
        QVERIFY(list.Rows()[2]->isHidden());
        QCOMPARE(inquire.count(), 0);
    }

    void ignoredAnnouncements_data()
    {
        QTest::addColumn<QString>("ip");
        QTest::addColumn<bool>("withMac");
        QTest::newRow("null address (empty device list)") << QString() << false;
        QTest::newRow("empty address") << QString("") << true;
        QTest::newRow("address without MAC") << QString("10.0.0.5") << false;
    }

    void ignoredAnnouncements()
    {
        QFETCH(QString, ip);
        QFETCH(bool, withMac);
        MachinePageDlg list;
        QSignalSpy inquire(&list, &MachinePageDlg::sigInquireMachineData);
        Mac m = mac(5);
        list.On_SigMachineIpInfo(ip, withMac ? m.data() : nullptr, 10, 23);
        QCOMPARE(inquire.count(), 0);
        for (MachineCell *row : list.Rows())
            QVERIFY(!row->IsUsed());
    }

    // A device whose MAC reads like a free row is listed like any other.
    void allOnesMacIsListed()
    {
        MachinePageDlg list;
        announce(list, QStringLiteral("10.0.0.5"), Mac{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
        announce(list, QStringLiteral("10.0.0.6"), mac(6));
        QVERIFY(!list.Rows()[0]->isHidden());
        QCOMPARE(list.Rows()[0]->GetIp(), QStringLiteral("10.0.0.5"));
        QCOMPARE(list.Rows()[1]->GetIp(), QStringLiteral("10.0.0.6"));
        for (int i = 2; i < MachinePageDlg::kRowCount; ++i)
            QCOMPARE(list.Rows()[i]->GetIp(), QStringLiteral("192.168.1.26"));
    }

    void seventeenthDeviceIsNotListed()
    {
        MachinePageDlg list;
        for (int i = 0; i < MachinePageDlg::kRowCount + 1; ++i)
            announce(list, QStringLiteral("10.0.1.%1").arg(i + 1), mac(BYTE(i)));
        for (int i = 0; i < MachinePageDlg::kRowCount; ++i) {
            QVERIFY(list.Rows()[i]->IsUsed());
            QCOMPARE(list.Rows()[i]->GetIp(), QStringLiteral("10.0.1.%1").arg(i + 1));
        }
        QCOMPARE(list.Rows().size(), MachinePageDlg::kRowCount);
    }

    // A rack larger than the rows: two processors at .50 and .51 and twenty at .100 to .119,
    // announced as the hub lists them (by address, as numbers). Those that find every row taken
    // are told once a search, by how many distinct processors answered without a row, and by
    // their addresses; one the hub announces again is the same processor. The box queue runs
    // after each round.
    void rowlessProcessorsAreToldOnceASearch_data()
    {
        // Each round's words: "search"; "rack" (all 22 announced, in the hub's order); "rack N"
        // (the first N); "heard" (a sign of life from every rack address); "new" (one more
        // processor, at .52); "big" (the rack and 30 more at .150 to .179).
        QTest::addColumn<QStringList>("rounds");
        QTest::addColumn<QList<int>>("told"); // the count the box after each round tells; 0: none
        // The addresses the box after each round names.
        QTest::addColumn<QStringList>("named");
        const QString six = QStringLiteral("10.77.0.114, 10.77.0.115, 10.77.0.116, 10.77.0.117, "
                                           "10.77.0.118, 10.77.0.119");
        QTest::newRow("22: six without a row, one box")
            << QStringList{"search rack"} << QList<int>{6} << QStringList{six};
        QTest::newRow("announced again and again before the box opens")
            << QStringList{"search rack heard rack rack"} << QList<int>{6} << QStringList{six};
        QTest::newRow("announced again after its box")
            << QStringList{"search rack", "rack heard rack"} << QList<int>{6, 0}
            << QStringList{six, QString()};
        QTest::newRow("a second search tells again, once")
            << QStringList{"search rack", "rack", "search rack heard rack", "rack"}
            << QList<int>{6, 0, 6, 0} << QStringList{six, QString(), six, QString()};
        QTest::newRow("a second search finds fewer")
            << QStringList{"search rack", "search rack 18"} << QList<int>{6, 2}
            << QStringList{six, QStringLiteral("10.77.0.114, 10.77.0.115")};
        QTest::newRow("one more after the box: told with the next search, in address order")
            << QStringList{"search rack", "new rack", "search rack new"} << QList<int>{6, 0, 7}
            << QStringList{six, QString(), QStringLiteral("10.77.0.52, ") + six};
        QTest::newRow("a search before the box opens: its own count")
            << QStringList{"search rack search rack 17"} << QList<int>{1}
            << QStringList{QStringLiteral("10.77.0.114")};
        QTest::newRow("sixteen: a row each, nothing told")
            << QStringList{"search rack 16 rack 16", "search rack 16"} << QList<int>{0, 0}
            << QStringList{QString(), QString()};
        QTest::newRow("thirty-six without a row: the lowest eight named")
            << QStringList{"search big"} << QList<int>{36}
            << QStringList{six + QStringLiteral(", 10.77.0.150, 10.77.0.151, \u2026")};
    }

    void rowlessProcessorsAreToldOnceASearch()
    {
        QFETCH(QStringList, rounds);
        QFETCH(QList<int>, told);
        QFETCH(QStringList, named);
        QCOMPARE(told.size(), rounds.size());
        QTranslator english; // the count takes the number's form
        QVERIFY(english.load(QStringLiteral(KAV_TEST_QM_DIR "/LED_Destination_English.qm")));
        QCoreApplication::installTranslator(&english);
        auto removeEnglish =
            qScopeGuard([&english] { QCoreApplication::removeTranslator(&english); });
        QStringList rack; // "<address> <MAC's last byte>", as the hub orders them
        rack << QStringLiteral("10.77.0.50 20") << QStringLiteral("10.77.0.51 21");
        for (int i = 0; i < 20; ++i)
            rack << QStringLiteral("10.77.0.%1 %2").arg(100 + i).arg(i);
        QStringList big = rack;
        for (int i = 0; i < 30; ++i)
            big << QStringLiteral("10.77.0.%1 %2").arg(150 + i).arg(30 + i);
        Asked asked;
        answerBoxes(&asked, QDialogButtonBox::Ok);
        DiscoveryTiming timing; // the top row's inquiry says nothing while the test runs
        timing.inquiryTickMs = 3600 * 1000;
        MachinePageDlg list(nullptr, timing);
        QStringList expected;
        for (int r = 0; r < rounds.size(); ++r) {
            const QStringList words = rounds[r].split(' ');
            for (int w = 0; w < words.size(); ++w) {
                bool counted = false;
                const int count = words.value(w + 1).toInt(&counted);
                if (words[w] == QLatin1String("search")) {
                    list.On_SigSearchMachine();
                } else if (words[w] == QLatin1String("rack")) {
                    for (const QString &p : rack.mid(0, counted ? count : rack.size())) {
                        announce(list, p.section(' ', 0, 0),
                                 mac(BYTE(p.section(' ', 1).toInt())), 2, 15);
                    }
                    w += counted ? 1 : 0;
                } else if (words[w] == QLatin1String("big")) {
                    for (const QString &p : qAsConst(big))
                        announce(list, p.section(' ', 0, 0),
                                 mac(BYTE(p.section(' ', 1).toInt())), 2, 15);
                } else if (words[w] == QLatin1String("heard")) {
                    for (const QString &p : qAsConst(rack))
                        list.On_sigHpsEvent(p.section(' ', 0, 0));
                } else {
                    QCOMPARE(words[w], QStringLiteral("new"));
                    announce(list, QStringLiteral("10.77.0.52"), mac(22), 2, 15);
                }
            }
            // The rows hold the first sixteen the hub announced, whatever came after.
            for (int i = 0; i < MachinePageDlg::kRowCount; ++i)
                QCOMPARE(list.Rows()[i]->GetIp(), rack[i].section(' ', 0, 0));
            if (told[r] > 0)
                expected << rowlessPart(told[r], named[r]);
            QTRY_COMPARE_WITH_TIMEOUT(asked.texts, expected, kavtest::kEventuallyMs);
            QTest::qWait(20);
            QCOMPARE(asked.texts, expected);
        }
    }

    void clickAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("switched");
        QTest::newRow("ok") << int(QDialogButtonBox::Ok) << true;
        QTest::newRow("cancel") << int(QDialogButtonBox::Cancel) << false;
        QTest::newRow("closed") << int(QDialogButtonBox::NoButton) << false;
    }

    void clickAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(bool, switched);
        MachinePageDlg list;
        announce(list, QStringLiteral("10.0.0.5"), mac(5));
        announce(list, QStringLiteral("10.0.0.6"), mac(6));
        endInquiry(list);
        Asked asked;
        answerBoxes(&asked, QDialogButtonBox::StandardButton(answer));
        QSignalSpy inquire(&list, &MachinePageDlg::sigInquireMachineData);

        QTest::mousePress(list.Rows()[1], Qt::LeftButton, Qt::NoModifier, QPoint(50, 20));
        // The hand lets go: a button left held would hold back every box that follows.
        QTest::mouseRelease(list.Rows()[1], Qt::LeftButton, Qt::NoModifier, QPoint(50, 20));
        QCOMPARE(asked.titles, QStringList{QStringLiteral("Tips")});
        QCOMPARE(asked.texts, QStringList{QStringLiteral("Inquire The Machine Data?")});
        QCOMPARE(inquire.count(), switched ? 1 : 0);
        QCOMPARE(list.Rows()[1]->IsSelected(), switched);
        QCOMPARE(list.Rows()[0]->IsSelected(), !switched);
        QCOMPARE(list.InquiryRunning(), switched);
        if (switched) {
            QCOMPARE(inquire.first().at(0).toString(), QStringLiteral("10.0.0.6"));
            QCOMPARE(list.GetSelectedMachineIp(), QStringLiteral("10.0.0.6"));
        }
    }

    // The question runs an event loop; whatever changed meanwhile decides what OK does.
    void clickedDeviceLookedUpAfterTheQuestion()
    {
        MachinePageDlg list;
        announce(list, QStringLiteral("10.0.0.5"), mac(5));
        announce(list, QStringLiteral("10.0.0.6"), mac(6));
        Asked asked;
        answerBoxes(&asked, QDialogButtonBox::Ok, [&list] { list.On_SigSearchMachine(); });
        QSignalSpy inquire(&list, &MachinePageDlg::sigInquireMachineData);
        list.On_sigClickMachineCell(list.Rows()[1]);
        QCOMPARE(asked.titles.size(), 1);
        QCOMPARE(inquire.count(), 0);
        for (MachineCell *row : list.Rows())
            QVERIFY(!row->IsSelected());

        // The device came back in another row while the question was open.
        announce(list, QStringLiteral("10.0.0.5"), mac(5));
        announce(list, QStringLiteral("10.0.0.6"), mac(6));
        answerBoxes(&asked, QDialogButtonBox::Ok, [&list] {
            list.On_SigSearchMachine();
            announce(list, QStringLiteral("10.0.0.7"), mac(7));
            announce(list, QStringLiteral("10.0.0.66"), mac(6));
        });
        inquire.clear();
        list.On_sigClickMachineCell(list.Rows()[1]);
        QCOMPARE(inquire.count(), 2); // the auto-selection of 10.0.0.7, then the confirmed device
        QCOMPARE(inquire.last().at(0).toString(), QStringLiteral("10.0.0.66"));
        QVERIFY(list.Rows()[1]->IsSelected());
        QVERIFY(!list.Rows()[0]->IsSelected());
    }

    // A device that goes into an address conflict while the operator is asked whether to
    // inquire it is not inquired on OK (the console sends it nothing), and the operator, who
    // confirmed it, is told so after the conflict's own box.
    void aConfirmedSelectionOfADeviceGoneIntoConflictIsTold()
    {
        MachinePageDlg list(nullptr, fastTiming());
        announce(list, QStringLiteral("10.0.0.5"), mac(5));
        announce(list, QStringLiteral("10.0.0.6"), mac(6));
        endInquiry(list);
        MachineCell *row = list.Rows()[1];
        Asked asked;
        answerBoxes(&asked, QDialogButtonBox::Ok, [&list, &asked] {
            if (asked.texts.size() == 1) {
                Mac m = mac(6);
                list.On_SigAddressConflict(QStringLiteral("10.0.0.6"), m.data(),
                                           QStringLiteral("10.0.0.60"));
            }
        });
        QSignalSpy inquire(&list, &MachinePageDlg::sigInquireMachineData);
        list.On_sigClickMachineCell(row);
        QTRY_COMPARE_WITH_TIMEOUT(asked.texts.size(), 3, kavtest::kEventuallyMs);
        QCOMPARE(asked.texts.first(), QStringLiteral("Inquire The Machine Data?"));
        QVERIFY(asked.texts.at(1).startsWith(kConflictHeader));
        QCOMPARE(asked.texts.last(),
                 QStringLiteral("%1 is in an address conflict: the console sends it nothing until "
                                "one address alone answers. Select it again then.")
                     .arg(row->GetName()));
        QCOMPARE(inquire.count(), 0);
        QVERIFY(!row->IsSelected());
        QVERIFY(list.Rows()[0]->IsSelected());
    }

    void heartBeatsPerOnLineRow()
    {
        DiscoveryTiming t = fastTiming();
        t.watchdogMs = 100000;
        MachinePageDlg list(nullptr, t);
        QSignalSpy beats(&list, &MachinePageDlg::sigHpsMachineCmd);
        announce(list, QStringLiteral("10.0.0.5"), mac(5));
        announce(list, QStringLiteral("10.0.0.6"), mac(6));
        auto count = [&beats](const QString &ip) {
            int n = 0;
            for (const auto &args : qAsConst(beats))
                n += args.at(0).toString() == ip;
            return n;
        };
        QTRY_VERIFY_WITH_TIMEOUT(count(QStringLiteral("10.0.0.5")) >= 3 && count(QStringLiteral("10.0.0.6")) >= 3, kavtest::kEventuallyMs);
        QCOMPARE(count(QStringLiteral("192.168.1.26")), 0);
    }

    // A silent selected device goes off line; when it is heard from again it comes back on
    // line and is inquired again, quietly: no progress, no new selection.
    void silentDeviceGoesOffLineAndComesBack()
    {
        MachinePageDlg list(nullptr, fastTiming());
        Asked asked;
        answerBoxes(&asked, QDialogButtonBox::Ok);
        QSignalSpy onOff(&list, &MachinePageDlg::sigMachineOnOffLine);
        QSignalSpy inquire(&list, &MachinePageDlg::sigInquireMachineData);
        QSignalSpy reinquire(&list, &MachinePageDlg::sigReinquireMachineData);
        announce(list, QStringLiteral("10.0.0.5"), mac(5));
        announce(list, QStringLiteral("10.0.0.6"), mac(6));
        endInquiry(list);
        QTRY_VERIFY_WITH_TIMEOUT(!list.Rows()[0]->IsOnline() && !list.Rows()[1]->IsOnline(), kavtest::kEventuallyMs);
        QCOMPARE(onOff.count(), 1); // only the selected row reports
        QCOMPARE(onOff.first().at(0).toBool(), false);

        list.On_sigHpsEvent(QStringLiteral("10.0.0.6"));
        QVERIFY(list.Rows()[1]->IsOnline());
        QCOMPARE(reinquire.count(), 0); // not selected: no new inquiry
        list.On_sigHpsEvent(QStringLiteral("10.0.0.5"));
        QVERIFY(list.Rows()[0]->IsOnline());
        QCOMPARE(inquire.count(), 1);
        QCOMPARE(reinquire.count(), 1);
        QCOMPARE(reinquire.last().at(0).toString(), QStringLiteral("10.0.0.5"));
        QVERIFY(!list.InquiryRunning());
        QCOMPARE(onOff.last().at(0).toBool(), true);
    }

    // Each row is watched on its own: a device that answers every heart-beat stays on line,
    // every moment, while the one beside it falls silent and goes off line, whichever of the two
    // is the selected one.
    void healthyRowStaysOnLineBesideASilentOne_data()
    {
        QTest::addColumn<int>("healthy"); // the row whose device answers; row 0 is selected
        QTest::newRow("the selected device answers") << 0;
        QTest::newRow("the other device answers") << 1;
    }

    void healthyRowStaysOnLineBesideASilentOne()
    {
        QFETCH(int, healthy);
        DiscoveryTiming t = fastTiming();
        t.watchdogMs = 200;
        MachinePageDlg list(nullptr, t);
        announce(list, QStringLiteral("10.0.0.5"), mac(5));
        announce(list, QStringLiteral("10.0.0.6"), mac(6));
        endInquiry(list);
        MachineCell *good = list.Rows()[healthy];
        MachineCell *bad = list.Rows()[1 - healthy];
        const QString goodIp = good->GetIp();
        // Looked at whenever anything happens to the row: at each of its requests, at each
        // answer, and between them.
        QStringList lapses;
        auto look = [&lapses, good](const char *when) {
            if (!good->IsOnline() || !good->HeartBeatActive() || good->ProbeActive())
                lapses << QString::fromLatin1(when);
        };
        int answered = 0;
        connect(&list, &MachinePageDlg::sigHpsMachineCmd, &list, [&](QString ip) {
            if (ip != goodIp)
                return;
            look("at a request");
            QTimer::singleShot(0, &list, [&, ip] {
                list.On_sigHpsEvent(ip);
                ++answered;
                look("at an answer");
            });
        });
        connect(&list, &MachinePageDlg::sigMachineOnOffLine, &list, [&lapses, healthy](bool on) {
            if (!on && healthy == 0)
                lapses << QStringLiteral("reported off line");
        });
        QTimer between;
        connect(&between, &QTimer::timeout, &list, [&look] { look("between"); });
        between.start(1);
        QTRY_VERIFY_WITH_TIMEOUT(!bad->IsOnline(), kavtest::kEventuallyMs);
        // Four more watchdog periods: the healthy row never went off line meanwhile.
        QTest::qWait(4 * t.watchdogMs);
        QVERIFY(answered > 0);
        QVERIFY(good->IsOnline());
        QCOMPARE(lapses, QStringList());
    }

    // A device that answers again after going off line is seen without a search: its row
    // goes on asking it, and the answer brings it back.
    void offLineRowKeepsAsking()
    {
        MachinePageDlg list(nullptr, fastTiming());
        announce(list, QStringLiteral("10.0.0.5"), mac(5));
        announce(list, QStringLiteral("10.0.0.6"), mac(6));
        endInquiry(list);
        QTRY_VERIFY_WITH_TIMEOUT(!list.Rows()[0]->IsOnline() && !list.Rows()[1]->IsOnline(), kavtest::kEventuallyMs);
        QSignalSpy asks(&list, &MachinePageDlg::sigHpsMachineCmd);
        auto count = [&asks](const QString &ip) {
            int n = 0;
            for (const auto &args : qAsConst(asks))
                n += args.at(0).toString() == ip;
            return n;
        };
        const QString selected = QStringLiteral("10.0.0.5");
        const QString other = QStringLiteral("10.0.0.6");
        QTRY_VERIFY_WITH_TIMEOUT(count(selected) >= 2 && count(other) >= 2, kavtest::kEventuallyMs);
        QCOMPARE(count(QStringLiteral("192.168.1.26")), 0);

        MachineCell *back = list.Rows()[1];
        list.On_sigHpsEvent(other);
        QVERIFY(back->IsOnline());
        QVERIFY(back->HeartBeatActive());
        QVERIFY(!back->ProbeActive());
    }

    void announcementPutsTheRowOnLine_data()
    {
        QTest::addColumn<int>("index");       // 0: the selected row
        QTest::addColumn<QString>("address"); // where the device is announced again
        QTest::newRow("selected, same address (it announced itself)") << 0 << "10.0.0.5";
        QTest::newRow("selected, new address (it confirmed a move)") << 0 << "10.0.0.50";
        QTest::newRow("not selected, same address") << 1 << "10.0.0.6";
        QTest::newRow("not selected, new address") << 1 << "10.0.0.60";
    }

    // A listed device announced again was heard from: its row goes on line, and the selected
    // one is inquired again at the address announced.
    void announcementPutsTheRowOnLine()
    {
        QFETCH(int, index);
        QFETCH(QString, address);
        MachinePageDlg list;
        announce(list, QStringLiteral("10.0.0.5"), mac(5));
        announce(list, QStringLiteral("10.0.0.6"), mac(6));
        endInquiry(list);
        MachineCell *row = list.Rows()[index];
        row->On_HeartBeatOnLine();
        row->On_HeartBeatOnLine();
        QVERIFY(!row->IsOnline());
        QSignalSpy inquire(&list, &MachinePageDlg::sigReinquireMachineData);

        announce(list, address, mac(BYTE(5 + index)));
        QVERIFY(row->IsOnline());
        QCOMPARE(row->GetIp(), address);
        QCOMPARE(inquire.count(), index == 0 ? 1 : 0);
        if (index == 0)
            QCOMPARE(inquire.first().at(0).toString(), address);
        QVERIFY(!list.InquiryRunning());
        // Announced again while on line: nothing more to ask.
        announce(list, address, mac(BYTE(5 + index)));
        QCOMPARE(inquire.count(), index == 0 ? 1 : 0);
    }

    // The hub moved the selected device off the address another one now announces, and says
    // so before it announces the other: until the moved one is announced at its new address,
    // its row sends nothing to the old one, takes no answer from there for its own and cannot
    // be inquired.
    void anotherDeviceTakesTheAddress()
    {
        MachinePageDlg list;
        Asked asked;
        answerBoxes(&asked, QDialogButtonBox::Ok);
        announce(list, QStringLiteral("10.0.0.60"), mac(1), 2, 15);
        announce(list, QStringLiteral("10.0.0.61"), mac(2), 10, 23);
        endInquiry(list);
        MachineCell *moved = list.Rows()[0];
        MachineCell *other = list.Rows()[1];
        QSignalSpy inquire(&list, &MachinePageDlg::sigInquireMachineData);
        QSignalSpy reinquire(&list, &MachinePageDlg::sigReinquireMachineData);
        QSignalSpy asks(&list, &MachinePageDlg::sigHpsMachineCmd);

        announceUnheard(list, QString(), mac(1));
        announce(list, QStringLiteral("10.0.0.60"), mac(2), 10, 23);
        QCOMPARE(other->GetIp(), QStringLiteral("10.0.0.60"));
        QVERIFY(moved->GetIp().isEmpty());
        QVERIFY(!moved->IsOnline());
        QVERIFY(!moved->HeartBeatActive());
        QVERIFY(!moved->ProbeActive());
        QVERIFY(moved->IsSelected());
        QVERIFY(list.GetSelectedMachineIp().isNull());
        moved->On_HpsCmd();
        QCOMPARE(asks.count(), 0);
        list.On_sigHpsEvent(QStringLiteral("10.0.0.60"));
        QVERIFY(!moved->IsOnline());
        QVERIFY(other->IsOnline());
        list.On_sigClickMachineCell(moved);
        QVERIFY(asked.titles.isEmpty());
        QCOMPARE(inquire.count(), 0);

        announce(list, QStringLiteral("10.0.0.61"), mac(1), 2, 15);
        QCOMPARE(moved->GetIp(), QStringLiteral("10.0.0.61"));
        QCOMPARE(other->GetIp(), QStringLiteral("10.0.0.60"));
        QVERIFY(moved->IsOnline());
        QCOMPARE(reinquire.count(), 1);
        QCOMPARE(reinquire.first().at(0).toString(), QStringLiteral("10.0.0.61"));
        QCOMPARE(list.GetSelectedMachineIp(), QStringLiteral("10.0.0.61"));
    }

    // Every device on USB is at "USB": announcing one takes nothing from another.
    void usbDevicesShareTheirAddress()
    {
        MachinePageDlg list;
        announce(list, QStringLiteral("USB"), mac(1));
        announce(list, QStringLiteral("USB"), mac(2));
        QCOMPARE(list.Rows()[0]->GetIp(), QStringLiteral("USB"));
        QVERIFY(list.Rows()[0]->IsOnline());
        QCOMPARE(list.Rows()[1]->GetIp(), QStringLiteral("USB"));
    }

    // A new search frees every row: nothing shown, selected or on line, no timers, and no
    // heart-beat to any old address; the next device is the top row again.
    void newSearchResetsEverything()
    {
        DiscoveryTiming t = fastTiming();
        MachinePageDlg list(nullptr, t);
        announce(list, QStringLiteral("10.0.0.5"), mac(5));
        announce(list, QStringLiteral("10.0.0.6"), mac(6));
        list.On_SigSearchMachine();
        verifyAllFree(list);
        QVERIFY(list.GetSelectedMachineIp().isNull());
        QSignalSpy beats(&list, &MachinePageDlg::sigHpsMachineCmd);
        list.On_sigHpsEvent(QStringLiteral("10.0.0.5")); // an old device still answering
        QVERIFY(!list.Rows()[0]->IsOnline());
        QTest::qWait(5 * t.heartBeatMs);
        QCOMPARE(beats.count(), 0);

        QSignalSpy inquire(&list, &MachinePageDlg::sigInquireMachineData);
        announce(list, QStringLiteral("10.0.0.6"), mac(6));
        QCOMPARE(inquire.count(), 1);
        QVERIFY(list.Rows()[0]->IsSelected());
        QCOMPARE(list.Rows()[0]->NameText(), QStringLiteral("LED_G281-1"));
    }

    // The progress is that device's: an end of inquiry from another (one answering an inquiry
    // of its own) leaves it running to its own end, or to its time-out.
    void inquiryEndsOnlyWithItsOwnDevice_data()
    {
        QTest::addColumn<QStringList>("ends");
        QTest::addColumn<bool>("timesOut");
        QTest::newRow("its own end") << QStringList{"10.0.0.5"} << false;
        QTest::newRow("another device's end") << QStringList{"10.0.0.6"} << true;
        QTest::newRow("a USB device's end") << QStringList{"USB"} << true;
        QTest::newRow("another's, then its own") << QStringList{"10.0.0.6", "10.0.0.5"} << false;
        QTest::newRow("its own, from the address it moved to") << QStringList{"move 10.0.0.9", "10.0.0.9"} << false;
    }

    void inquiryEndsOnlyWithItsOwnDevice()
    {
        QFETCH(QStringList, ends);
        QFETCH(bool, timesOut);
        Asked asked;
        answerBoxes(&asked, QDialogButtonBox::Ok);
        DiscoveryTiming t = fastTiming();
        t.inquiryTickMs = 5;
        MachinePageDlg list(nullptr, t);
        announce(list, QStringLiteral("10.0.0.5"), mac(5));
        announce(list, QStringLiteral("10.0.0.6"), mac(6));
        announce(list, QStringLiteral("USB"), mac(7));
        QVERIFY(list.InquiryRunning());
        for (const QString &end : ends) {
            if (end.startsWith(QLatin1String("move ")))
                announce(list, end.mid(5), mac(5));
            else
                list.On_SigUIRefreshRequstCmdEnd(end);
        }
        QCOMPARE(list.InquiryRunning(), timesOut);
        if (timesOut) {
            QTRY_VERIFY_WITH_TIMEOUT(!list.InquiryRunning(), kavtest::kEventuallyMs);
            QTRY_COMPARE_WITH_TIMEOUT(asked.texts,
                                      QStringList{QStringLiteral("Inquire Machine Data Timeout.")},
                                      kavtest::kEventuallyMs);
        } else {
            QVERIFY(asked.texts.isEmpty());
        }
    }

    // The hub lists a device it has not heard from (it lost its address to another, or never
    // confirmed a new one): its row follows it there, off line, and asks there; with no address
    // it asks nothing. Such a word never makes a row.
    void unheardDeviceShowsOffLine_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("listed"); // the device's row, -1: none
        QTest::newRow("at the address it last confirmed") << "10.0.0.5" << 0;
        QTest::newRow("at another address it last confirmed") << "10.0.0.7" << 0;
        QTest::newRow("at no address") << "" << 0;
        QTest::newRow("a device not listed") << "10.0.0.8" << -1;
    }

    void unheardDeviceShowsOffLine()
    {
        QFETCH(QString, where);
        QFETCH(int, listed);
        MachinePageDlg list(nullptr, fastTiming());
        announce(list, QStringLiteral("10.0.0.5"), mac(5));
        endInquiry(list);
        QSignalSpy asks(&list, &MachinePageDlg::sigHpsMachineCmd);
        QSignalSpy inquire(&list, &MachinePageDlg::sigInquireMachineData);
        announceUnheard(list, where, mac(listed < 0 ? 9 : 5));
        if (listed < 0) {
            QVERIFY(list.Rows()[1]->isHidden());
            QVERIFY(!list.Rows()[1]->IsUsed());
            QVERIFY(list.Rows()[0]->IsOnline());
            return;
        }
        MachineCell *row = list.Rows()[listed];
        QCOMPARE(row->GetIp(), where);
        QVERIFY(!row->IsOnline());
        QVERIFY(row->IsSelected());
        QCOMPARE(row->ProbeActive(), !where.isEmpty());
        QCOMPARE(inquire.count(), 0);
        if (!where.isEmpty())
            QTRY_VERIFY_WITH_TIMEOUT(!asks.isEmpty() && asks.last().at(0).toString() == where, kavtest::kEventuallyMs);
    }

    // A selected device that comes back is inquired again while the operator may be typing on
    // its page: nothing takes the keyboard from the field being typed in.
    void reinquiryTakesNoKeyboard()
    {
        Asked asked;
        answerBoxes(&asked, QDialogButtonBox::Ok);
        DiscoveryTiming t = fastTiming();
        t.inquiryTickMs = 5;
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *field = new QLineEdit(&window);
        auto *list = new MachinePageDlg(&window, t);
        layout->addWidget(field);
        layout->addWidget(list);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        announce(*list, QStringLiteral("10.0.0.5"), mac(5));
        endInquiry(*list);
        // A progress that runs shows at once, so a test need not wait for it.
        list->InquiryProgress()->setMinimumDuration(0);
        QTRY_VERIFY_WITH_TIMEOUT(!list->Rows()[0]->IsOnline(), kavtest::kEventuallyMs);
        field->setFocus();
        QTest::keyClicks(field, QStringLiteral("34"));
        QSignalSpy reinquire(list, &MachinePageDlg::sigReinquireMachineData);

        list->On_sigHpsEvent(QStringLiteral("10.0.0.5"));
        QCOMPARE(reinquire.count(), 1);
        // As long as an inquiry's progress and its time-out take.
        for (int i = 0; i < 2 * MachinePageDlg::kInquiryTicks; ++i) {
            QTest::qWait(t.inquiryTickMs);
            QVERIFY(!QApplication::activeModalWidget());
            QVERIFY(!list->InquiryProgress()->isVisible());
        }
        QVERIFY(asked.texts.isEmpty());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
        QCOMPARE(field->text(), QStringLiteral("345"));
    }

    // The operator hears of address conflicts once the hub's call has returned (the box runs
    // an event loop of its own): those told until a box opens in that one box, those told
    // while it is open in the next, each device once, with the addresses told last.
    void addressConflictsAreToldInOneBox_data()
    {
        QTest::addColumn<QStringList>("told");          // "<MAC's last byte> <listed at> <claimed at>"
        QTest::addColumn<QStringList>("toldWhileOpen"); // told from inside the first box
        QTest::addColumn<QList<QStringList>>("boxes");  // the devices each box lists
        const QString r9555 = QStringLiteral("R3555-1: 10.0.0.5 and 10.0.0.55");
        const QString g281 = QStringLiteral("LED_G281-2: 10.0.0.6 and 10.0.0.66");
        const QString g281b = QStringLiteral("LED_G281-3: 10.0.0.7 and 10.0.0.77");
        const QString unlisted = QStringLiteral("00-11-22-33-44-09: 10.0.0.9 and 10.0.0.99");
        QTest::newRow("one") << QStringList{"5 10.0.0.5 10.0.0.55"} << QStringList{}
                             << QList<QStringList>{{r9555}};
        QTest::newRow("several, one of them not listed")
            << QStringList{"5 10.0.0.5 10.0.0.55", "6 10.0.0.6 10.0.0.66", "9 10.0.0.9 10.0.0.99",
                           "7 10.0.0.7 10.0.0.77"}
            << QStringList{} << QList<QStringList>{{r9555, g281, unlisted, g281b}};
        QTest::newRow("more while the box is open")
            << QStringList{"5 10.0.0.5 10.0.0.55"} << QStringList{"6 10.0.0.6 10.0.0.66", "7 10.0.0.7 10.0.0.77"}
            << QList<QStringList>{{r9555}, {g281, g281b}};
        QTest::newRow("the same MAC twice")
            << QStringList{"5 10.0.0.5 10.0.0.55", "6 10.0.0.6 10.0.0.66", "5 10.0.0.5 10.0.0.56"}
            << QStringList{} << QList<QStringList>{{"R3555-1: 10.0.0.5 and 10.0.0.56", g281}};
        QTest::newRow("the same MAC again while its box is open")
            << QStringList{"5 10.0.0.5 10.0.0.55"} << QStringList{"5 10.0.0.5 10.0.0.57"}
            << QList<QStringList>{{r9555}, {"R3555-1: 10.0.0.5 and 10.0.0.57"}};
        // A conflict that ended and came back (a host left at the address wins its resolution
        // now and then): its row is marked again, the operator is not told again.
        QTest::newRow("the same conflict again once told")
            << QStringList{"5 10.0.0.5 10.0.0.55", "6 10.0.0.6 10.0.0.66"}
            << QStringList{"5 10.0.0.5 10.0.0.55", "7 10.0.0.7 10.0.0.77"}
            << QList<QStringList>{{r9555, g281}, {g281b}};
    }

    void addressConflictsAreToldInOneBox()
    {
        QFETCH(QStringList, told);
        QFETCH(QStringList, toldWhileOpen);
        QFETCH(QList<QStringList>, boxes);
        MachinePageDlg list;
        announce(list, QStringLiteral("10.0.0.5"), mac(5), 2, 15);
        announce(list, QStringLiteral("10.0.0.6"), mac(6));
        announce(list, QStringLiteral("10.0.0.7"), mac(7));
        endInquiry(list);
        auto tell = [&list](const QString &conflict) {
            const QStringList parts = conflict.split(' ');
            Mac m = mac(BYTE(parts[0].toInt()));
            list.On_SigAddressConflict(parts[1], m.data(), parts[2]);
        };
        Asked asked;
        answerBoxes(&asked, QDialogButtonBox::Ok, [&] {
            if (asked.texts.size() == 1) {
                for (const QString &c : qAsConst(toldWhileOpen))
                    tell(c);
            }
        });
        for (const QString &c : qAsConst(told))
            tell(c);
        QVERIFY(asked.texts.isEmpty());

        QStringList expected;
        for (const QStringList &devices : qAsConst(boxes))
            expected << kConflictHeader + QStringLiteral("\n\n") + devices.join('\n');
        QTRY_COMPARE_WITH_TIMEOUT(asked.texts, expected, kavtest::kEventuallyMs);
        QCOMPARE(asked.titles.count(QStringLiteral("Tips")), boxes.size());
        QCoreApplication::processEvents();
        QCOMPARE(asked.texts, expected);
    }

    // The hub tells the same box of another host at a device's address (naming that host by its
    // MAC), of a host it found no free address for, of a device whose address hosts that never
    // answer claim, and of processors a search found no place for in its full list: the device's
    // row shows the conflict (a claimed one says so at its own address), the host's own row (if
    // it has one) is left as the hub lists it, and the box has a part for each, each told once.
    void sharedAddressesAreToldInTheSameBox_data()
    {
        // "<MAC's last byte> <address> <what else: address, mac N, none or claimed>", or
        // "full <refused>"
        QTest::addColumn<QStringList>("told");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>(
            "inConflict"); // the rows (by MAC's last byte) shown in conflict
        QTest::newRow("another listed host at a device's address")
            << QStringList{"5 10.0.0.5 mac 6"}
            << kSharedHeader + "\n\n10.0.0.5: R3555-1 and LED_G281-2" << QStringList{"5"};
        QTest::newRow("an unlisted host at a device's address")
            << QStringList{"5 10.0.0.5 mac 9"}
            << kSharedHeader + "\n\n10.0.0.5: R3555-1 and 00-11-22-33-44-09" << QStringList{"5"};
        QTest::newRow("two hosts at a device's address, one of them listed")
            << QStringList{"5 10.0.0.5 mac 6 9"}
            << kSharedHeader + "\n\n10.0.0.5: R3555-1 and LED_G281-2, 00-11-22-33-44-09"
            << QStringList{"5"};
        QTest::newRow("no free address for a host, and the host at that address")
            << QStringList{"5 10.0.0.5 mac 6", "6 10.0.0.5 none"}
            << kSharedHeader + "\n\n10.0.0.5: R3555-1 and LED_G281-2\n\n" + kNoFreeHeader
                + "\n\nLED_G281-2 at 10.0.0.5"
            << QStringList{"5"};
        QTest::newRow("each kind once, in one box")
            << QStringList{"6 10.0.0.6 none", "7 10.0.0.7 10.0.0.77", "5 10.0.0.5 mac 9",
                           "6 10.0.0.6 none"}
            << kConflictHeader + "\n\nLED_G281-3: 10.0.0.7 and 10.0.0.77\n\n" + kSharedHeader
                + "\n\n10.0.0.5: R3555-1 and 00-11-22-33-44-09\n\n" + kNoFreeHeader
                + "\n\nLED_G281-2 at 10.0.0.6"
            << QStringList{"5", "7"};
        QTest::newRow("a listed device's address claimed")
            << QStringList{"5 10.0.0.5 claimed"} << kClaimedHeader + "\n\nR3555-1 at 10.0.0.5"
            << QStringList{"5"};
        QTest::newRow("an unlisted device's address claimed")
            << QStringList{"9 10.0.0.9 claimed"}
            << kClaimedHeader + "\n\n00-11-22-33-44-09 at 10.0.0.9" << QStringList{};
        QTest::newRow("two devices' addresses claimed, one of them twice")
            << QStringList{"6 10.0.0.6 claimed", "5 10.0.0.5 claimed", "6 10.0.0.6 claimed"}
            << kClaimedHeader + "\n\nLED_G281-2 at 10.0.0.6\nR3555-1 at 10.0.0.5"
            << QStringList{"5", "6"};
        QTest::newRow("a full list") << QStringList{"full 3"} << fullListPart(3) << QStringList{};
        QTest::newRow("a full list, one refused") << QStringList{"full 1"} << fullListPart(1)
                                                  << QStringList{};
        QTest::newRow("a full list told for two searches")
            << QStringList{"full 3", "full 2"} << fullListPart(2) << QStringList{};
        QTest::newRow("every kind once, in one box")
            << QStringList{"full 4", "6 10.0.0.6 claimed", "7 10.0.0.7 10.0.0.77",
                           "5 10.0.0.5 mac 9", "6 10.0.0.6 none"}
            << kConflictHeader + "\n\nLED_G281-3: 10.0.0.7 and 10.0.0.77\n\n" + kSharedHeader
                + "\n\n10.0.0.5: R3555-1 and 00-11-22-33-44-09\n\n" + kNoFreeHeader
                + "\n\nLED_G281-2 at 10.0.0.6\n\n" + kClaimedHeader
                + "\n\nLED_G281-2 at 10.0.0.6\n\n" + fullListPart(4)
            << QStringList{"5", "6", "7"};
    }

    void sharedAddressesAreToldInTheSameBox()
    {
        QFETCH(QStringList, told);
        QFETCH(QString, text);
        QFETCH(QStringList, inConflict);
        // In English as the console speaks it: the count of a full list takes the number's form.
        QTranslator english;
        QVERIFY(english.load(QStringLiteral(KAV_TEST_QM_DIR "/LED_Destination_English.qm")));
        QCoreApplication::installTranslator(&english);
        auto removeEnglish =
            qScopeGuard([&english] { QCoreApplication::removeTranslator(&english); });
        Asked asked;
        answerBoxes(&asked, QDialogButtonBox::Ok);
        MachinePageDlg list;
        announce(list, QStringLiteral("10.0.0.5"), mac(5), 2, 15);
        announce(list, QStringLiteral("10.0.0.6"), mac(6));
        announce(list, QStringLiteral("10.0.0.7"), mac(7));
        endInquiry(list);
        QStringList claimed; // the rows (by MAC's last byte) whose address is claimed
        for (const QString &c : qAsConst(told)) {
            const QStringList parts = c.split(' ');
            if (parts[0] == QLatin1String("full")) {
                list.On_SigListFull(parts[1].toInt());
                continue;
            }
            Mac m = mac(BYTE(parts[0].toInt()));
            QString other = parts[2];
            if (other == QLatin1String("claimed")) {
                list.On_SigAddressClaimed(parts[1], m.data());
                claimed << parts[0];
                continue;
            }
            if (other == QLatin1String("none"))
                other.clear();
            else if (other == QLatin1String("mac")) {
                QStringList hosts;
                for (const QString &n : parts.mid(3)) {
                    const Mac o = mac(BYTE(n.toInt()));
                    hosts << MacText(o.data());
                }
                other = hosts.join(QStringLiteral(", "));
            }
            list.On_SigAddressConflict(parts[1], m.data(), other);
        }
        QTRY_COMPARE_WITH_TIMEOUT(asked.texts, QStringList{text}, kavtest::kEventuallyMs);
        for (MachineCell *row : list.Rows()) {
            if (!row->IsUsed())
                continue;
            const QString last = QString::number(row->GetMac().right(2).toInt(nullptr, 16));
            // A claimed row shows the mark, but it is no conflict: its device is reached between
            // the claims.
            QCOMPARE(row->IsInConflict(), inConflict.contains(last) && !claimed.contains(last));
            QCOMPARE(row->ConflictMarkShown(), inConflict.contains(last));
        }
        // The row of a device another host shares its address with says which, at its own address.
        MachineCell *shared = list.Rows()[0];
        if (text.contains(QStringLiteral("10.0.0.5: R3555-1 and "))) {
            QCOMPARE(shared->IpText(), QStringLiteral("10.0.0.5"));
            QVERIFY(shared->toolTip().contains(
                text.section(QStringLiteral("R3555-1 and "), 1).section('\n', 0, 0)));
            QVERIFY(!shared->IsOnline());
        }
        // The row of a device whose address is claimed says so, at its own address.
        for (MachineCell *row : list.Rows()) {
            const QString last = QString::number(row->GetMac().right(2).toInt(nullptr, 16));
            if (!row->IsUsed() || !claimed.contains(last))
                continue;
            QCOMPARE(row->toolTip(), claimedTip(row->GetIp(), row->GetName()));
            QCOMPARE(row->IpText(), row->GetIp());
            QVERIFY(row->IsOnline());
        }
    }

    // While two hosts answer for its device, or hosts that never answer claim its address, a row
    // shows the conflict, off line: a sign of life from either address changes nothing and it
    // cannot be inquired. The hub's next word on the device ends it: announced, it goes on line
    // where it alone answers and, selected, is inquired again quietly; listed unheard, it stays
    // off line there.
    void conflictHoldsUntilTheDeviceIsAnnounced_data()
    {
        QTest::addColumn<int>("index");     // 0: the selected row
        QTest::addColumn<QString>("end");   // "announce <ip>" or "unheard <ip>"
        QTest::addColumn<bool>("online");
        QTest::newRow("selected, announced where the other host was")
            << 0 << "announce 10.0.0.55" << true;
        QTest::newRow("selected, announced where it is listed")
            << 0 << "announce 10.0.0.5" << true;
        QTest::newRow("not selected, announced") << 1 << "announce 10.0.0.66" << true;
        QTest::newRow("selected, listed unheard") << 0 << "unheard 10.0.0.5" << false;
        QTest::newRow("selected, listed at no address") << 0 << "unheard " << false;
    }

    void conflictHoldsUntilTheDeviceIsAnnounced()
    {
        QFETCH(int, index);
        QFETCH(QString, end);
        QFETCH(bool, online);
        Asked asked;
        answerBoxes(&asked, QDialogButtonBox::Ok);
        MachinePageDlg list(nullptr, fastTiming());
        announce(list, QStringLiteral("10.0.0.5"), mac(5), 2, 15);
        announce(list, QStringLiteral("10.0.0.6"), mac(6));
        endInquiry(list);
        MachineCell *row = list.Rows()[index];
        const QString listed = row->GetIp();
        const QString claimed = listed + QString::number(5 + index);
        Mac m = mac(BYTE(5 + index));
        QSignalSpy inquire(&list, &MachinePageDlg::sigInquireMachineData);
        QSignalSpy reinquire(&list, &MachinePageDlg::sigReinquireMachineData);
        QSignalSpy asks(&list, &MachinePageDlg::sigHpsMachineCmd);

        list.On_SigAddressConflict(listed, m.data(), claimed);
        QTRY_COMPARE_WITH_TIMEOUT(asked.texts.size(), 1, kavtest::kEventuallyMs);
        QVERIFY(row->IsInConflict());
        QVERIFY(!row->IsOnline());
        QVERIFY(row->ConflictMarkShown());
        QCOMPARE(row->IpText(), QStringLiteral("%1 / %2").arg(listed, claimed));
        QVERIFY(row->toolTip().contains(listed) && row->toolTip().contains(claimed));
        QVERIFY(list.Rows()[1 - index]->IsOnline());
        // Asked for a sign of life all along, where it is listed (the hub holds what it sends).
        QTRY_VERIFY_WITH_TIMEOUT(!asks.isEmpty() && asks.last().at(0).toString() == listed, kavtest::kEventuallyMs);

        list.On_sigHpsEvent(listed);
        list.On_sigHpsEvent(claimed);
        list.On_sigClickMachineCell(row);
        QVERIFY(row->IsInConflict());
        QVERIFY(!row->IsOnline());
        QCOMPARE(asked.texts.size(), 1); // no question: it cannot be inquired
        QCOMPARE(inquire.count(), 0);
        QCOMPARE(reinquire.count(), 0);

        const QString where = end.section(' ', 1);
        if (end.startsWith(QLatin1String("announce")))
            announce(list, where, m, index == 0 ? 2 : 10, index == 0 ? 15 : 23);
        else
            announceUnheard(list, where, m);
        QVERIFY(!row->IsInConflict());
        QVERIFY(!row->ConflictMarkShown());
        QVERIFY(row->toolTip().isEmpty());
        QCOMPARE(row->GetIp(), where);
        QCOMPARE(row->IpText(), where);
        QCOMPARE(row->IsOnline(), online);
        QCOMPARE(row->IsSelected(), index == 0);
        QCOMPARE(reinquire.count(), online && index == 0 ? 1 : 0);
        if (reinquire.count())
            QCOMPARE(reinquire.first().at(0).toString(), where);
        QCOMPARE(inquire.count(), 0);
        QVERIFY(!list.InquiryRunning());
        // Heard from again, the row is a row like any other.
        if (!where.isEmpty()) {
            list.On_sigHpsEvent(where);
            QVERIFY(row->IsOnline());
        }
    }

    // Hosts that never answer claim a device's address: its row shows the mark, and says so, for
    // as long as the hub has not announced the device again. Its device is reached between the
    // claims, so the row stays as its signs of life make it.
    void aClaimedRowShowsTheMarkUntilAnnounced()
    {
        MachinePageDlg list(nullptr, fastTiming());
        announce(list, QStringLiteral("10.0.0.5"), mac(5), 2, 15);
        endInquiry(list);
        MachineCell *row = list.Rows()[0];
        Mac m = mac(5);
        list.On_SigAddressClaimed(QStringLiteral("10.0.0.5"), m.data());
        QVERIFY(row->ConflictMarkShown());
        QVERIFY(!row->IsInConflict());
        QCOMPARE(row->toolTip(), claimedTip(QStringLiteral("10.0.0.5"), row->GetName()));
        QCOMPARE(row->IpText(), QStringLiteral("10.0.0.5"));
        QVERIFY(row->IsOnline());
        list.On_sigHpsEvent(QStringLiteral("10.0.0.5"));
        QVERIFY(row->IsOnline());
        QVERIFY(row->ConflictMarkShown());
        announce(list, QStringLiteral("10.0.0.5"), m, 2, 15);
        QVERIFY(!row->ConflictMarkShown());
        QVERIFY(row->toolTip().isEmpty());
        QVERIFY(row->IsOnline());
    }

    // The inquiry of a device the hub sends nothing (two hosts answer for it, or hosts that never
    // answer claim its address) cannot end: its progress ends at once, and the operator is told
    // of the conflict, not of a time-out. Another device's conflict leaves it running.
    void conflictEndsTheInquiryOfItsDevice_data()
    {
        QTest::addColumn<bool>("claims");
        QTest::addColumn<QString>("header");
        QTest::newRow("two hosts answer for it") << false << kConflictHeader;
        QTest::newRow("its address claimed") << true << kClaimedHeader;
    }

    void conflictEndsTheInquiryOfItsDevice()
    {
        QFETCH(bool, claims);
        QFETCH(QString, header);
        Asked asked;
        answerBoxes(&asked, QDialogButtonBox::Ok);
        MachinePageDlg list(nullptr, fastTiming());
        announce(list, QStringLiteral("10.0.0.5"), mac(5));
        announce(list, QStringLiteral("10.0.0.6"), mac(6));
        QVERIFY(list.InquiryRunning());
        auto conflict = [&list, claims](const QString &ip, Mac m) {
            if (claims)
                list.On_SigAddressClaimed(ip, m.data());
            else
                list.On_SigAddressConflict(ip, m.data(), ip + QStringLiteral("5"));
        };
        conflict(QStringLiteral("10.0.0.6"), mac(6));
        QVERIFY(list.InquiryRunning());
        conflict(QStringLiteral("10.0.0.5"), mac(5));
        QVERIFY(!list.InquiryRunning());
        QVERIFY(list.InquiryProgress()->isHidden());
        QTRY_COMPARE_WITH_TIMEOUT(asked.texts.size(), 1, kavtest::kEventuallyMs);
        QVERIFY(asked.texts.first().startsWith(header));
    }

    // A new search frees the row of a device in conflict: listed again, it is a row like any other.
    void newSearchEndsTheConflict()
    {
        MachinePageDlg list;
        announce(list, QStringLiteral("10.0.0.5"), mac(5));
        Mac m = mac(5);
        list.On_SigAddressConflict(QStringLiteral("10.0.0.5"), m.data(), QStringLiteral("10.0.0.55"));
        list.On_SigSearchMachine();
        verifyAllFree(list);
        announce(list, QStringLiteral("10.0.0.5"), mac(5));
        QVERIFY(!list.Rows()[0]->IsInConflict());
        QVERIFY(list.Rows()[0]->IsOnline());
        QVERIFY(!list.Rows()[0]->ConflictMarkShown());
    }

    // The log names a row by its device, as the list shows it (by its MAC before it has a name),
    // whenever it goes on or off line; a free row says nothing.
    void rowsAreLoggedByTheirDevice_data()
    {
        QTest::addColumn<uint>("machineId");
        QTest::addColumn<QString>("name");
        QTest::newRow("a model's word") << 23u << "LED_G281-1";
        QTest::newRow("no model's word: its MAC") << 14u << "00-11-22-33-44-05";
    }

    void rowsAreLoggedByTheirDevice()
    {
        QFETCH(uint, machineId);
        QFETCH(QString, name);
        const_cast<QLoggingCategory &>(lcTargetPlugin()).setEnabled(QtDebugMsg, true);
        static QStringList logged;
        logged.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &context, const QString &message) {
                if (qstrcmp(context.category, "kav.targetplugin") == 0
                    && message.startsWith(QLatin1String("row "))
                    && message.endsWith(QLatin1String(" line")))
                    logged << message;
            });
        {
            MachinePageDlg list;
            announce(list, QStringLiteral("10.0.0.5"), mac(5), 10, machineId);
            endInquiry(list);
            list.Rows()[0]->On_HeartBeatOnLine();
            list.Rows()[0]->On_HeartBeatOnLine();
            list.On_sigHpsEvent(QStringLiteral("10.0.0.5"));
            list.On_SigSearchMachine();
        }
        qInstallMessageHandler(previous);
        QCOMPARE(logged, (QStringList{QStringLiteral("row %1 (10.0.0.5) on line").arg(name),
                                      QStringLiteral("row %1 (10.0.0.5) off line").arg(name),
                                      QStringLiteral("row %1 (10.0.0.5) on line").arg(name)}));
    }

    // Not a check: pictures of rows in conflict and of the box that tells of them, in each
    // language, for a person to look at when KAV_SHOT_DIR is set.
    void conflictPictures_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "English";
        QTest::newRow("simplified Chinese") << "Chinese";
        QTest::newRow("traditional Chinese") << "ChineseTrad";
    }

    void conflictPictures()
    {
        QFETCH(QString, language);
        KAV_SHOT_DIR_OR_SKIP(dir);
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(KAV_TEST_QM_DIR "/LED_Destination_%1.qm").arg(language)));
        QCoreApplication::installTranslator(&translator);
        QStringList titles, texts;
        CustomMsgBox::SetResponder([&](const CustomMsgBox &box) {
            titles << box.Title();
            texts << box.Text();
            return QDialogButtonBox::Ok;
        });
        {
            MachinePageDlg list;
            list.resize(220, 560);
            list.show();
            QVERIFY(QTest::qWaitForWindowExposed(&list));
            announce(list, QStringLiteral("10.77.0.50"), mac(1), 2, 15);
            endInquiry(list);
            for (BYTE i = 2; i <= 5; ++i)
                announce(list, QStringLiteral("10.77.0.%1").arg(49 + i), mac(i), 10, i == 5 ? 30 : 23);
            // A host the list has no model word for, named by its MAC, and a long model word's
            // row in conflict.
            announce(list, QStringLiteral("10.77.0.55"), Mac{0x02, 0x50, 0, 0, 0, 0x01}, 10, 14);
            Mac longName = mac(7);
            announce(list, QStringLiteral("10.77.0.56"), longName, 10, 25);
            list.On_SigAddressConflict(QStringLiteral("10.77.0.56"), longName.data(),
                                       QStringLiteral("10.77.0.66"));
            Mac r9555 = mac(1);
            Mac g281 = mac(3);
            Mac unlisted = mac(0x40);
            list.On_SigAddressConflict(QStringLiteral("10.77.0.50"), r9555.data(), QStringLiteral("10.77.0.60"));
            list.On_SigAddressConflict(QStringLiteral("10.77.0.52"), g281.data(), QStringLiteral("10.77.0.62"));
            list.On_SigAddressConflict(QStringLiteral("10.77.0.70"), unlisted.data(), QStringLiteral("10.77.0.71"));
            // Another host at a listed device's address, and a host no free address was found
            // for beside another.
            Mac shared = mac(4);
            Mac stays = mac(0x41);
            list.On_SigAddressConflict(QStringLiteral("10.77.0.53"), shared.data(),
                                       QStringLiteral("02-4B-41-56-00-99"));
            list.On_SigAddressConflict(QStringLiteral("10.77.0.54"), stays.data(), QString());
            // Hosts that never answer claim a device's address; a search found processors no
            // place in the full list.
            Mac claimed = mac(2);
            list.On_SigAddressClaimed(QStringLiteral("10.77.0.51"), claimed.data());
            list.On_SigListFull(3);
            list.Rows()[2]->ExpandButton()->click();
            list.Rows()[3]->ExpandButton()->click();
            QTRY_COMPARE_WITH_TIMEOUT(texts.size(), 1, kavtest::kEventuallyMs);
            QVERIFY(list.grab().save(dir + QStringLiteral("/devicelist_conflict_%1.png").arg(language)));
            // The claimed row's tooltip, as the operator sees it under the pointer.
            MachineCell *claimedRow = list.Rows()[1];
            QToolTip::showText(claimedRow->mapToGlobal(QPoint(20, 20)), claimedRow->toolTip(),
                               claimedRow);
            QWidget *tip = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT(
                (tip = [] {
                     for (QWidget *w : QApplication::topLevelWidgets()) {
                         if (w->inherits("QTipLabel") && w->isVisible())
                             return w;
                     }
                     return static_cast<QWidget *>(nullptr);
                 }()),
                kavtest::kEventuallyMs);
            QVERIFY(tip->grab().save(
                dir + QStringLiteral("/devicelist_claimed_tip_%1.png").arg(language)));
            QToolTip::hideText();
            CustomMsgBox box(nullptr, titles.first(), texts.first());
            box.show();
            QVERIFY(QTest::qWaitForWindowExposed(&box));
            QVERIFY(box.grab().save(dir + QStringLiteral("/conflict_box_%1.png").arg(language)));
            // Sixteen at once, as a rack all claimed in one go tells them.
            MachinePageDlg rack;
            for (BYTE i = 0; i < MachinePageDlg::kRowCount; ++i)
                announce(rack, QStringLiteral("10.77.0.%1").arg(50 + i), mac(i));
            endInquiry(rack);
            for (BYTE i = 0; i < MachinePageDlg::kRowCount; ++i) {
                Mac m = mac(i);
                rack.On_SigAddressConflict(QStringLiteral("10.77.0.%1").arg(50 + i), m.data(),
                                           QStringLiteral("10.77.0.%1").arg(100 + i));
            }
            QTRY_COMPARE_WITH_TIMEOUT(texts.size(), 2, kavtest::kEventuallyMs);
            CustomMsgBox longBox(nullptr, titles.last(), texts.last());
            longBox.show();
            QVERIFY(QTest::qWaitForWindowExposed(&longBox));
            QVERIFY(longBox.grab().save(dir + QStringLiteral("/conflict_box_sixteen_%1.png").arg(language)));
            // A claimed address, a full list and processors without a row, told alone.
            Mac claimedInRack = mac(7);
            rack.On_SigAddressClaimed(QStringLiteral("10.77.0.57"), claimedInRack.data());
            rack.On_SigListFull(3);
            for (BYTE i = 0; i < 2; ++i)
                announce(rack, QStringLiteral("10.77.0.%1").arg(80 + i), mac(0x50 + i));
            QTRY_COMPARE_WITH_TIMEOUT(texts.size(), 3, kavtest::kEventuallyMs);
            CustomMsgBox claimsBox(nullptr, titles.last(), texts.last());
            claimsBox.show();
            QVERIFY(QTest::qWaitForWindowExposed(&claimsBox));
            QVERIFY(claimsBox.grab().save(
                dir + QStringLiteral("/conflict_box_claims_%1.png").arg(language)));
        }
        QCoreApplication::removeTranslator(&translator);
    }

    // The question before an inquiry and the time-out after one, as the message box kit
    // shows them, in each language, for a person to look at when KAV_SHOT_DIR is set.
    void inquiryBoxPictures_data() { conflictPictures_data(); }

    void inquiryBoxPictures()
    {
        QFETCH(QString, language);
        KAV_SHOT_DIR_OR_SKIP(dir);
        QTranslator translator;
        const QString qm = QStringLiteral(KAV_TEST_QM_DIR "/LED_Destination_%1.qm").arg(language);
        QVERIFY(translator.load(qm));
        QCoreApplication::installTranslator(&translator);
        QStringList saved;
        CustomMsgBox::SetResponder([&](const CustomMsgBox &box) {
            const QString name =
                dir + QStringLiteral("/inquiry_box_%1_%2.png").arg(saved.size()).arg(language);
            if (const_cast<CustomMsgBox &>(box).grab().save(name))
                saved << box.Title() + QLatin1Char('|') + box.Text();
            return QDialogButtonBox::Ok;
        });
        {
            DiscoveryTiming timing = fastTiming();
            timing.inquiryTickMs = 3600 * 1000;
            MachinePageDlg list(nullptr, timing);
            announce(list, QStringLiteral("10.77.0.50"), mac(1), 2, 15);
            announce(list, QStringLiteral("10.77.0.51"), mac(2));
            list.On_sigClickMachineCell(list.Rows()[1]);
            for (int tick = 0; tick < MachinePageDlg::kInquiryTicks; ++tick)
                list.updateProgressDialog();
            QTRY_COMPARE_WITH_TIMEOUT(saved.size(), 2, kavtest::kEventuallyMs);
        }
        QCoreApplication::removeTranslator(&translator);
    }

    void inquiryEndsWithTheRefreshEnd()
    {
        Asked asked;
        answerBoxes(&asked, QDialogButtonBox::Ok);
        MachinePageDlg list(nullptr, fastTiming());
        announce(list, QStringLiteral("10.0.0.5"), mac(5));
        QVERIFY(list.InquiryRunning());
        endInquiry(list);
        QVERIFY(!list.InquiryRunning());
        QCOMPARE(list.InquiryCount(), MachinePageDlg::kInquiryTicks);
        QVERIFY(list.InquiryProgress()->isHidden());
        QTest::qWait(30);
        QVERIFY(asked.texts.isEmpty());
    }

    void inquiryTimesOut()
    {
        Asked asked;
        answerBoxes(&asked, QDialogButtonBox::Ok);
        MachinePageDlg list(nullptr, fastTiming());
        announce(list, QStringLiteral("10.0.0.5"), mac(5));
        // A hundred progress steps, each one shown: slow on a busy machine.
        QTRY_VERIFY_WITH_TIMEOUT(!list.InquiryRunning(), kavtest::kEventuallyMs);
        QTRY_COMPARE_WITH_TIMEOUT(asked.texts,
                                  QStringList{QStringLiteral("Inquire Machine Data Timeout.")},
                                  kavtest::kEventuallyMs);
        QCOMPARE(asked.titles, QStringList{QStringLiteral("Tips")});
        QVERIFY(list.Rows()[0]->IsSelected());
        QVERIFY(list.InquiryProgress()->isHidden());
        QVERIFY(!list.InquiryProgress()->wasCanceled());
    }

    // An inquiry whose progress the operator cancelled tells nothing more of itself: its ticks
    // stop, no time-out comes, nor does anything when its end arrives after all. The next
    // inquiry shows its progress and tells its own time-out. The ticks are the test's: the
    // list's own come once an hour.
    void cancelledInquiryTellsNothingMore_data()
    {
        QTest::addColumn<bool>("byButton"); // the dialog's Cancel, or cancel() by code
        QTest::addColumn<bool>("endComes");
        QTest::newRow("Cancel, then the time-out's ticks") << true << false;
        QTest::newRow("Cancel, then the inquiry's end") << true << true;
        QTest::newRow("cancelled by code, then the ticks") << false << false;
        QTest::newRow("cancelled by code, then the end") << false << true;
    }

    void cancelledInquiryTellsNothingMore()
    {
        QFETCH(bool, byButton);
        QFETCH(bool, endComes);
        Asked asked;
        answerBoxes(&asked, QDialogButtonBox::Ok);
        DiscoveryTiming timing = fastTiming();
        timing.inquiryTickMs = 3600 * 1000;
        MachinePageDlg list(nullptr, timing);
        announce(list, QStringLiteral("10.0.0.5"), mac(5));
        QVERIFY(list.InquiryRunning());
        for (int tick = 0; tick < 10; ++tick)
            list.updateProgressDialog();
        QProgressDialog *progress = list.InquiryProgress();
        if (byButton) {
            auto *cancel = progress->findChild<QPushButton *>();
            QVERIFY(cancel);
            cancel->click();
        } else {
            progress->cancel();
        }
        for (int tick = 0; tick < 2 * MachinePageDlg::kInquiryTicks; ++tick)
            list.updateProgressDialog();
        if (endComes)
            endInquiry(list);
        QCoreApplication::processEvents();
        QVERIFY(!list.InquiryRunning());
        QVERIFY(progress->isHidden());
        QCOMPARE(asked.texts, QStringList());

        // Asked again: its own progress, and its own time-out.
        list.On_sigClickMachineCell(list.Rows()[0]);
        QVERIFY(list.InquiryRunning());
        QVERIFY(!progress->wasCanceled());
        for (int tick = 0; tick < MachinePageDlg::kInquiryTicks; ++tick)
            list.updateProgressDialog();
        QVERIFY(!list.InquiryRunning());
        // Told once the tick has returned, not from inside it.
        QCOMPARE(asked.texts, QStringList{QStringLiteral("Inquire The Machine Data?")});
        QTRY_COMPARE_WITH_TIMEOUT(asked.texts,
                                  (QStringList{QStringLiteral("Inquire The Machine Data?"),
                                               QStringLiteral("Inquire Machine Data Timeout.")}),
                                  kavtest::kEventuallyMs);
    }

    void expandAndCollapse()
    {
        MachinePageDlg list;
        announce(list, QStringLiteral("10.0.0.5"), mac(5));
        announce(list, QStringLiteral("10.0.0.6"), mac(6));
        MachineCell *row = list.Rows()[1];
        const int before = list.ContentWidget()->height();
        const int itemsBefore = list.ContentWidget()->layout()->count();
        row->ExpandButton()->click();
        QCOMPARE(row->height(), 120);
        QCOMPARE(list.ContentWidget()->height(), before + 120 - 48);
        row->ExpandButton()->click();
        QCOMPARE(row->height(), 52);
        QCOMPARE(list.ContentWidget()->height(), before + 52 - 48);
        QCOMPARE(list.ContentWidget()->layout()->count(), itemsBefore);
    }

    // More rows than the panel shows: the scroll bar takes its width from the visible area,
    // and every row, its link icon at its end, lies whole beside it, as wide as the area.
    void scrollBarCoversNoRow()
    {
        QWidget panel;
        panel.setFixedSize(220, 300);
        auto *layout = new QVBoxLayout(&panel);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *list = new MachinePageDlg(&panel);
        layout->addWidget(list);
        panel.show();
        for (int i = 0; i < 10; ++i)
            announce(*list, QStringLiteral("10.0.0.%1").arg(10 + i), mac(BYTE(10 + i)));
        auto *area = list->findChild<QScrollArea *>();
        QVERIFY(area);
        QTRY_VERIFY_WITH_TIMEOUT(area->verticalScrollBar()->isVisible(), kavtest::kEventuallyMs);
        QWidget *visible = area->viewport();
        const auto rowsBesideTheBar = [&] {
            for (MachineCell *row : list->Rows()) {
                if (row->isHidden())
                    continue;
                const QRect placed(row->mapTo(visible, QPoint(0, 0)), row->size());
                if (placed.left() != 0 || placed.right() != visible->width() - 1)
                    return false;
            }
            return true;
        };
        QTRY_VERIFY_WITH_TIMEOUT(rowsBesideTheBar(), kavtest::kEventuallyMs);
        QVERIFY(visible->width() < panel.width());
        if (!kavtest::shotDir().isEmpty())
            panel.grab().save(kavtest::shotDir()
                              + QStringLiteral("/targetplugin-list-scrolled.png"));
    }

    // Rows are told apart by the end of their names: a MAC's last bytes where the list has no
    // model word for a host, a model word's number. In the panel's width a name longer than its
    // room, beside the conflict mark or not, shows its start and its end, and what it shows fits
    // before the mark and the link icon.
    void longNamesKeepTheirEnds_data()
    {
        QTest::addColumn<uint>("id"); // type 10
        QTest::addColumn<bool>("marked");
        QTest::addColumn<int>("first"); // the first of the two rows compared
        QTest::newRow("no model word: MAC text") << 14u << false << 0;
        QTest::newRow("no model word, conflict marked") << 14u << true << 0;
        QTest::newRow("long model word") << 25u << false << 6;
        QTest::newRow("long model word, conflict marked") << 25u << true << 6;
        QTest::newRow("long model word, two digits, marked") << 25u << true << 9;
    }

    void longNamesKeepTheirEnds()
    {
        QFETCH(uint, id);
        QFETCH(bool, marked);
        QFETCH(int, first);
        QWidget panel; // tall enough for every row, as the picture shows them
        panel.setFixedSize(220, 720);
        auto *layout = new QVBoxLayout(&panel);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *list = new MachinePageDlg(&panel);
        layout->addWidget(list);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        const auto hostMac = [](int i) { return Mac{0x02, 0x50, 0x00, 0x00, 0x00, BYTE(i + 1)}; };
        for (int i = 0; i < first + 2; ++i)
            announce(*list, QStringLiteral("10.77.0.%1").arg(50 + i), hostMac(i), 10, id);
        endInquiry(*list);
        QStringList shown;
        for (int i = first; i < first + 2; ++i) {
            MachineCell *row = list->Rows()[i];
            if (marked) {
                Mac m = hostMac(i);
                list->On_SigAddressConflict(row->GetIp(), m.data(),
                                            QStringLiteral("10.77.0.%1").arg(150 + i));
                QVERIFY(row->ConflictMarkShown());
            }
            const QString name = row->GetName();
            QLabel *nameLabel = nullptr;
            QLabel *mark = nullptr;
            for (QLabel *l : row->findChildren<QLabel *>()) {
                if (l->text() == name && l->isVisibleTo(row)) // not the details' MAC
                    nameLabel = l;
                else if (l->text() == QLatin1String("!"))
                    mark = l;
            }
            QVERIFY(nameLabel && mark);
            QTRY_VERIFY_WITH_TIMEOUT(nameLabel->isVisible()
                                         && row->width() == list->ContentWidget()->width(),
                                     kavtest::kEventuallyMs);
            const QString seen = row->ShownName();
            QVERIFY2(nameLabel->fontMetrics().horizontalAdvance(seen)
                         <= nameLabel->contentsRect().width(),
                     qPrintable(seen));
            QVERIFY2(seen.startsWith(name.left(3)) && seen.endsWith(name.right(2)),
                     qPrintable(seen));
            if (marked)
                QVERIFY(nameLabel->geometry().right() < mark->geometry().left());
            shown << seen;
        }
        QVERIFY2(shown[0] != shown[1], qPrintable(shown.join(" | ")));
        if (!kavtest::shotDir().isEmpty()) {
            panel.grab().save(kavtest::shotDir()
                              + QStringLiteral("/targetplugin-list-names-%1.png")
                                    .arg(QString::fromLatin1(QTest::currentDataTag())
                                             .toLower()
                                             .replace(QRegularExpression("[^a-z0-9]+"), "-")));
        }
    }

    void startStopOnlineTimerActsOnSelectedRows()
    {
        MachinePageDlg list;
        announce(list, QStringLiteral("10.0.0.5"), mac(5));
        announce(list, QStringLiteral("10.0.0.6"), mac(6));
        list.On_SigStartStopOnlineTimer(false);
        QVERIFY(!list.Rows()[0]->HeartBeatActive());
        QVERIFY(list.Rows()[1]->HeartBeatActive());
    }
};

QTEST_MAIN(TestMachinePageDlg)
#include "tst_machinepagedlg.moc"
