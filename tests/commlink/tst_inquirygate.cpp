/*
 * Checks which inquiries InquiryGate lets through for each device. Each script line is split into
 * a verb and an argument and turned into a call to Admit, Acknowledged, Answered, Discarded or
 * TakeDue, with the clock being a local counter that "wait" advances. Inquiries admitted directly
 * and those returned by TakeDue add to one count. That count is checked at each "expect" and
 * against the row's total at the end. The rows show that an unacknowledged inquiry stops holding
 * others back after 12000 ms, and an acknowledged one after 6000 ms without an answer.
 */
#include <QtTest>

#include "frame.h"
#include "inquirygate.h"

// The rule that holds back an inquiry a pending one already covers and owes one for reports
// that it may not cover, driven by a script of events on a hand-moved clock: "inquire <ip>",
// "command <ip>", "heart-beat <ip>", "ack <ip>", "answer <ip>", "discarded <ip>" (the sender's
// time-out discarded what it held for the device), "wait <ms>", "due" (the owed inquiries that
// go now are sent) and "expect <n>" (so many inquiries went by then).
class TestInquiryGate : public QObject
{
    Q_OBJECT
private slots:
    // Each row is a script and the total number of inquiries that must have gone out by its end.
    void inquiriesQueued_data()
    {
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<int>("queued");   // inquiries let through

        // Twenty inquiries for one device with nothing between them: only the first goes.
        QStringList twenty;
        for (int i = 0; i < 20; ++i)
            twenty << QStringLiteral("inquire A");
        QTest::newRow("twenty in a row") << twenty << 1;
        // mid(10) keeps the last ten, so the script is ten inquiries, an acknowledgement and
        // answer, a quiet second, then ten more; the first of each batch goes, giving 2.
        QTest::newRow("answered in between")
            << twenty.mid(10) + QStringList{"ack A", "answer A", "wait 1000"} + twenty.mid(10) << 2;
        // Inquiries arriving together with the answer are held but one is owed. A due after 499 ms
        // sends nothing, one at 500 ms sends it (count 2), and 5000 ms more sends no other.
        QTest::newRow("asked again at once after the answer: owed until the reports stop")
            << twenty.mid(10) + QStringList{"ack A", "answer A"} + twenty.mid(10)
                   + QStringList{"expect 1", "wait 499", "due", "expect 1", "wait 1", "due", "expect 2",
                                 "wait 5000", "due"} << 2;
        // The inquiry held while the answer runs is still owed after 1000 ms. It is also not sent
        // at the moment of the answer, only by a due 500 ms after it.
        QTest::newRow("reported while the answer is under way: owed once it ends")
            << QStringList{"inquire A", "ack A", "inquire A", "wait 1000", "due", "expect 1", "inquire A",
                           "answer A", "due", "expect 1", "wait 500", "due"} << 2;
        // Without an acknowledgement the answers do not free the device, so every later inquiry
        // stays held even after 1000 ms.
        QTest::newRow("an end before the acknowledgement ends nothing")
            << QStringList{"inquire A", "answer A", "inquire A", "answer A", "inquire A", "wait 1000", "due"} << 1;
        // Reports, ends of inquiry and acknowledgements as a hostile processor mixes them.
        QStringList mix{"inquire A"};
        // Thirty rounds of 7 ms (210 ms) mix acknowledgements on every third round, answers,
        // inquiries and heart-beats. No due among them may send anything, so one inquiry has gone
        // by the end of the mix and one more 500 ms later.
        for (int i = 0; i < 30; ++i) {
            mix << QStringLiteral("wait 7") << (i % 3 == 0 ? "ack A" : "answer A") << "inquire A"
                << (i % 4 == 0 ? "answer A" : "heart-beat A") << "due";
        }
        QTest::newRow("hostile mix: once at its start, once after it")
            << mix + QStringList{"expect 1", "wait 500", "due", "wait 10000", "due"} << 2;
        // Acknowledged once, then asked and answered every 100 ms for 150 rounds. The 15000 ms
        // span two 6000 ms answer times, so 1 + 2 = 3 go.
        QStringList endless{"inquire A", "ack A"};
        for (int i = 0; i < 150; ++i)
            endless << QStringLiteral("wait 100") << "ack A" << "inquire A" << "answer A" << "due";
        QTest::newRow("reports that never stop: one more per answer time") << endless << 3;
        // A command for the same device lets the next inquiry through; a heart-beat, or another
        // device's command, does not.
        QTest::newRow("a command in between") << QStringList{"inquire A", "command A", "inquire A"} << 2;
        QTest::newRow("a heart-beat in between") << QStringList{"inquire A", "heart-beat A", "inquire A"} << 1;
        QTest::newRow("another device's command") << QStringList{"inquire A", "command B", "inquire A"} << 1;
        // Devices are gated apart: the first inquiry of each goes.
        QTest::newRow("two devices") << QStringList{"inquire A", "inquire B", "inquire A", "inquire B"} << 2;
        // 17000 ms pass in all, but the 6000 ms after the acknowledgement count from it, and
        // exactly 6000 ms is not yet overdue; the next row shows that 6001 ms is.
        QTest::newRow("acknowledged, answer still due")
            << QStringList{"inquire A", "wait 11000", "ack A", "wait 6000", "inquire A"} << 1;
        QTest::newRow("acknowledged, answer overdue")
            << QStringList{"inquire A", "ack A", "wait 6001", "inquire A"} << 2;
        QTest::newRow("never acknowledged (rings emptied)")
            << QStringList{"inquire A", "wait 12001", "inquire A"} << 2;
        // A discard before the acknowledgement frees the device at once.
        QTest::newRow("discarded by the time-out before the acknowledgement")
            << QStringList{"inquire A", "wait 2000", "discarded A", "inquire A"} << 2;
        QTest::newRow("another device's discard") << QStringList{"inquire A", "discarded B", "inquire A"} << 1;
        // A discard after the acknowledgement changes nothing: the inquiry stays held and nothing
        // is owed after 1000 ms.
        QTest::newRow("a discard after the acknowledgement leaves the answer under way")
            << QStringList{"inquire A", "ack A", "discarded A", "inquire A", "wait 1000", "due"} << 1;
        // Over USB an answer counts without any acknowledgement, and the 6000 ms limit runs from
        // the inquiry itself.
        QTest::newRow("over USB, answered")
            << QStringList{"inquire USB", "inquire USB", "answer USB", "inquire USB", "wait 500", "due"} << 2;
        QTest::newRow("over USB, answer overdue") << QStringList{"inquire USB", "wait 6001", "inquire USB"} << 2;
    }

    void inquiriesQueued()
    {
        QFETCH(QStringList, script);
        QFETCH(int, queued);
        // The lambda reads `now` by reference, so each "wait" moves the gate's clock.
        std::int64_t now = 1000;
        InquiryGate gate([&now] { return now; }, InquiryGate::Timing{12000, 6000});
        int admitted = 0;
        for (const QString &line : script) {
            // The verb is the first word; the argument is everything after the first blank.
            const QString what = line.section(QLatin1Char(' '), 0, 0);
            const QString arg = line.section(QLatin1Char(' '), 1);
            // Commands and heart-beats must always be admitted, and only inquiries are counted. An
            // unknown verb fails the row.
            if (what == QLatin1String("inquire"))
                admitted += gate.Admit(arg, Frame::CmdInquire) ? 1 : 0;
            else if (what == QLatin1String("command"))
                QVERIFY(gate.Admit(arg, 0x0803));
            else if (what == QLatin1String("heart-beat"))
                QVERIFY(gate.Admit(arg, Frame::CmdHeartBeat));
            else if (what == QLatin1String("ack"))
                gate.Acknowledged(arg, Frame::CmdInquire);
            else if (what == QLatin1String("answer"))
                gate.Answered(arg);
            else if (what == QLatin1String("discarded"))
                gate.Discarded(arg);
            else if (what == QLatin1String("wait"))
                now += arg.toLongLong();
            else if (what == QLatin1String("due"))
                admitted += gate.TakeDue().size();
            else if (what == QLatin1String("expect"))
                QVERIFY2(admitted == arg.toInt(), qPrintable(QStringLiteral("%1 by then, not %2").arg(admitted).arg(arg)));
            else
                QFAIL(qPrintable(line));
        }
        QCOMPARE(admitted, queued);
    }
};

QTEST_GUILESS_MAIN(TestInquiryGate)
#include "tst_inquirygate.moc"
