#include <QtTest>

#include <map>

#include "addressholders.h"
#include "frame.h"
#include "mactext.h"

// Who holds an address, the address rule alone: each row is a little script fed to the rule
// (answers, announcements, address answers, signs of life, the check, the time), and the list of
// what it asked the hub to do, with every change of where a processor may be reached.
//
// Steps:  ans <mac> <ip> [from=<ip>] [type=<n>]  a discovery answer (0x8080) of type 2 (or
//                                               <n>), id 15
//         ann <mac> <ip> [from=<ip>] [type=<n>]  an announcement (0x8081)
//         took <mac> <ip>              an address answer (0x8100): the processor uses <ip>
//         raw <ip>                     a datagram of no meaning from there
//         host <ip>                    the neighbour table knows a host there
//         heard <ip>                   a sign of life from there (an acknowledgement, a reply)
//         check                        the address check
//         wait <ms>                    the clock moves on, and what is due is done
//         search                       a new search (the list emptied, the broadcast sent)
//         datagram <step>, <step>...   steps taken in as one datagram: checked once, at its end
//         (addresses are last octets in 192.168.1.0/24, the console at .5; MACs are the last
//         byte of 00-11-22-33-44-xx; a datagram comes from the address it names)
// Output: ann <ip> <mac>                 told: heard from, at that address
//         off none <mac>                 told: listed at no address, not heard from
//         ask <ip>                       a discovery request to that address alone
//         askall                         a discovery request broadcast (a question)
//         addr <mac> <ip>                an address command
//         conflict <ip> <mac> at <ip>    two hosts answer for <mac>, at two addresses
//         conflict <ip> <mac> with <mac> two hosts answer at <ip>
//         conflict <ip> <mac> no free address
//         to <mac> <ip> | held <mac>     where <mac>'s frames may go from now on, or nowhere
namespace {

const QString kNet = QStringLiteral("192.168.1.");

std::uint32_t addressOf(const QString &octet)
{
    std::uint32_t a = 0;
    Ipv4::Parse(kNet + octet, &a);
    return a;
}

QString octetOf(const QString &ip)
{
    return ip.section('.', 3);
}

AddressHolders::Mac macOf(int n)
{
    return AddressHolders::Mac{0x00, 0x11, 0x22, 0x33, 0x44, BYTE(n)};
}

QByteArray answerParams(int mac, const QString &octet, int type = 2)
{
    QByteArray p(32, '\x55');
    p[0] = char(type);
    p[1] = 15;
    p[2] = 0;
    const auto m = macOf(mac);
    for (int i = 0; i < 6; ++i)
        p[3 + i] = char(m[std::size_t(i)]);
    const std::uint32_t a = addressOf(octet);
    for (int i = 0; i < 4; ++i)
        p[9 + i] = char(a >> (24 - 8 * i));
    return p;
}

struct Table {
    std::int64_t now = 1000;
    AddressHolders holders{[](const QString &, const QString &fallback) { return fallback; },
                           AddressTiming()};
    QSet<std::uint32_t> hosts;
    QStringList out;
    std::map<AddressHolders::Mac, std::uint32_t> routes;

    Table()
    {
        holders.Clear(kNet + "5");
        holders.Searched(now);
    }

    void take(const AddressHolders::Actions &actions)
    {
        using Action = AddressHolders::Action;
        for (const Action &a : actions) {
            const int mac = a.mac[5];
            switch (a.kind) {
            case Action::AddressCommand:
                out << QStringLiteral("addr %1 %2").arg(mac).arg(octetOf(a.ip));
                break;
            case Action::Announce:
                out << QStringLiteral("ann %1 %2").arg(octetOf(a.ip)).arg(mac);
                break;
            case Action::Unheard:
                out << QStringLiteral("off %1 %2")
                           .arg(a.ip.isEmpty() ? QStringLiteral("none") : octetOf(a.ip))
                           .arg(mac);
                break;
            case Action::AnnounceEmpty:
                out << QStringLiteral("empty");
                break;
            case Action::Ask:
                out << QStringLiteral("ask %1").arg(octetOf(a.ip));
                break;
            case Action::AskAll:
                out << QStringLiteral("askall");
                break;
            case Action::Alive:
                break; // a sign of life: what the plug-ins were told stands
            case Action::Conflict: {
                AddressHolders::Mac other{};
                QString what;
                if (a.other.isEmpty())
                    what = QStringLiteral("no free address");
                else if (ParseMacText(a.other, &other))
                    what = QStringLiteral("with %1").arg(other[5]);
                else
                    what = QStringLiteral("at %1").arg(octetOf(a.other));
                out << QStringLiteral("conflict %1 %2 %3").arg(octetOf(a.ip)).arg(mac).arg(what);
                break;
            }
            }
        }
        // Where each processor may be reached, as it changed.
        const auto &now = holders.Routes();
        for (const auto &r : routes) {
            if (!now.count(r.first))
                out << QStringLiteral("held %1").arg(r.first[5]);
        }
        for (const auto &r : now) {
            const auto before = routes.find(r.first);
            if (before == routes.end() || before->second != r.second)
                out << QStringLiteral("to %1 %2").arg(r.first[5]).arg(r.second & 0xFF);
        }
        routes = now;
    }

    void run(const QStringList &steps)
    {
        for (const QString &step : steps) {
            const QStringList w = step.split(' ', Qt::SkipEmptyParts);
            const QString &op = w[0];
            if (op == QLatin1String("check")) {
                take(holders.Check(now));
            } else if (op == QLatin1String("wait")) {
                // As the hub's timer would: at each time something is due, and at the end.
                const std::int64_t until = now + w[1].toInt();
                for (int ticks = 0; ticks < 1000; ++ticks) {
                    const std::int64_t next = holders.NextDueInMs(now);
                    if (next < 0 || now + std::max<std::int64_t>(next, 1) > until)
                        break;
                    now += std::max<std::int64_t>(next, 1);
                    take(holders.Tick(now, [this](std::uint32_t a) { return hosts.contains(a); }));
                }
                now = until;
                take(holders.Tick(now, [this](std::uint32_t a) { return hosts.contains(a); }));
            } else if (op == QLatin1String("datagram")) {
                holders.BeginBatch();
                run(step.mid(op.size()).split(',', Qt::SkipEmptyParts));
                take(holders.EndBatch(now));
            } else if (op == QLatin1String("search")) {
                holders.Clear(kNet + "5");
                holders.Searched(now);
                take({});
            } else if (op == QLatin1String("host")) {
                hosts.insert(addressOf(w[1]));
            } else if (op == QLatin1String("raw")) {
                holders.DatagramFrom(addressOf(w[1]), now);
            } else if (op == QLatin1String("heard")) {
                holders.Heard(addressOf(w[1]), now);
            } else if (op == QLatin1String("took")) {
                const QByteArray p = answerParams(w[1].toInt(), w[2]);
                take(holders.TakeAddressAnswer(reinterpret_cast<const BYTE *>(p.constData()), now));
            } else if (op == QLatin1String("ans") || op == QLatin1String("ann")) {
                QString from = w[2];
                int type = 2;
                for (const QString &extra : w.mid(3)) {
                    if (extra.startsWith(QLatin1String("from=")))
                        from = extra.section('=', 1);
                    else if (extra.startsWith(QLatin1String("type=")))
                        type = extra.section('=', 1).toInt();
                }
                const QByteArray p = answerParams(w[1].toInt(), w[2], type);
                const WORD command = op == QLatin1String("ann") ? Frame::CmdAnnounce
                                                                : Frame::CmdDiscover;
                take(holders.TakeAnswer(reinterpret_cast<const BYTE *>(p.constData()), command,
                                        addressOf(from), now));
            } else {
                QFAIL(qPrintable(QStringLiteral("unknown step: ") + step));
            }
        }
    }
};

// The processor 1 found at .50 by the search and told there: the processor in use.
const QStringList kInUse{"ans 1 50", "check"};
const QStringList kInUseOut{"ann 50 1", "to 1 50"};

// Both hosts at .50 answer a question, in one order or the other.
QStringList both(bool holderFirst)
{
    return holderFirst ? QStringList{"ans 1 50", "ans 2 50"} : QStringList{"ans 2 50", "ans 1 50"};
}

QString order(bool holderFirst)
{
    return holderFirst ? QStringLiteral(" (the holder answers first)")
                       : QStringLiteral(" (the claimant answers first)");
}

} // namespace

class TestAddressHolders : public QObject
{
    Q_OBJECT
private slots:
    // Another host claims the address of the processor in use: the address is asked, by
    // broadcast, who answers there; only then does anything move, and never the processor in use.
    void claims_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("out");

        for (const bool holderFirst : {true, false}) {
            // Both hosts answer every question, for `n` seconds.
            const auto answering = [holderFirst](int n) {
                QStringList steps;
                for (int i = 0; i < n; ++i)
                    steps << both(holderFirst) << "wait 1000";
                return steps;
            };
            // The claimant answers there and ignores the address command: it stays, one more host
            // at the processor's address, and nothing for the processor leaves while it answers
            // there; the operator is told. Once it is heard elsewhere, the processor is reached
            // at its address again, and announced again (so inquired again).
            QTest::newRow(qPrintable(
                "a claimant that ignores its move: the holder waits until it is heard elsewhere"
                + order(holderFirst)))
                << kInUse + QStringList{"ann 2 50"} + answering(14)
                    + QStringList{"ann 2 70", "ans 1 50", "wait 1000", "ans 1 50", "wait 1000"}
                << kInUseOut
                    + QStringList{
                        "askall",    "held 1", "ask 51",    "addr 2 51", "askall",
                        "addr 2 51", "askall", "addr 2 51", "askall",    "conflict 50 1 with 2",
                        "askall",    "ask 70", "ann 50 1",  "ann 70 2",  "to 1 50",
                        "to 2 70"};
            // The claimant takes the address it is given: the processor is reached again at once.
            QTest::newRow(
                qPrintable("a claimant moved away: the holder is reached again when it confirms"
                           + order(holderFirst)))
                << kInUse + QStringList{"ann 2 50"} + answering(1) + QStringList{"took 2 51"}
                << kInUseOut + QStringList{"askall",   "held 1",  "ask 51", "addr 2 51",
                                           "ann 51 2", "to 1 50", "to 2 51"};
            // A claim answered by the holder alone ends when the question does: the newcomer is
            // not there, and nothing moves. One announced again after the question went is asked
            // once more.
            QTest::newRow(qPrintable("a claim the holder alone answers ends with the question"
                                     + order(holderFirst)))
                << kInUse
                    + (holderFirst ? QStringList{"ann 2 50", "ans 1 50", "wait 3000"}
                                   : QStringList{"ann 2 50", "ann 2 50", "ans 1 50", "wait 3000",
                                                 "ans 1 50", "wait 3000"})
                << kInUseOut
                    + (holderFirst ? QStringList{"askall", "held 1", "to 1 50"}
                                   : QStringList{"askall", "held 1", "askall", "to 1 50"});
            // A host that claims the address over and over: it is moved each time, the
            // processor in use never, however long its frames wait.
            QStringList loop;
            QStringList loopOut;
            for (int i = 0; i < 5; ++i) {
                loop << "ann 2 50" << both(holderFirst) << "wait 3000"
                     << "wait 1000"
                     << "took 2 51"
                     << "wait 2000";
                // Once told at .51 and heard there lately, the claimant is asked there too: it is
                // moved once the question has found it gone from there.
                if (i == 0)
                    loopOut << "askall"
                            << "held 1"
                            << "ask 51"
                            << "addr 2 51"
                            << "askall"
                            << "addr 2 51";
                else
                    loopOut << "askall"
                            << "held 1"
                            << "held 2"
                            << "askall"
                            << "off none 2"
                            << "ask 51"
                            << "addr 2 51";
                loopOut << "ann 51 2"
                        << "to 1 50"
                        << "to 2 51";
            }
            QTest::newRow(qPrintable("a claim loop never moves the holder" + order(holderFirst)))
                << kInUse + loop << kInUseOut + loopOut;
        }
        // A host that answers the protocol but is no processor of this console's (type 7) cannot
        // be moved: while it answers at the processor's address nothing for the processor leaves
        // and the operator is told; once it alone no longer answers there, the processor is
        // reached there again and announced again.
        for (const bool holderFirst : {true, false}) {
            const QStringList round = holderFirst
                ? QStringList{"ans 1 50", "ans 9 50 type=7", "wait 1000"}
                : QStringList{"ans 9 50 type=7", "ans 1 50", "wait 1000"};
            QStringList stays = kInUse + QStringList{"ann 9 50 type=7"};
            for (int i = 0; i < 8; ++i)
                stays << round;
            stays << "ann 9 70 type=7"
                  << "ans 1 50"
                  << "wait 3000"
                  << "ans 1 50"
                  << "wait 3000";
            QTest::newRow(qPrintable("a host of another type stays: the holder waits until it "
                                     "leaves"
                                     + order(holderFirst)))
                << stays
                << kInUseOut
                    + QStringList{"askall", "held 1", "conflict 50 1 with 9", "askall", "askall",
                                  "askall", "ann 50 1", "to 1 50"};
            QTest::newRow(qPrintable("a host of another type the holder alone answers for: the "
                                     "claim ends with the question"
                                     + order(holderFirst)))
                << kInUse
                    + (holderFirst ? QStringList{"ann 9 50 type=7", "ans 1 50", "wait 3000"}
                                   : QStringList{"ann 9 50 type=7", "ann 9 50 type=7",
                                                 "ans 1 50", "wait 3000", "ans 1 50",
                                                 "wait 3000"})
                << kInUseOut
                    + (holderFirst ? QStringList{"askall", "held 1", "to 1 50"}
                                   : QStringList{"askall", "held 1", "askall", "to 1 50"});
        }
        QTest::newRow("a host of another type where no processor is: nothing")
            << kInUse + QStringList{"ann 9 60 type=7", "wait 3000"} << kInUseOut;
        // A host that invents processors, many announcements naming its address in one datagram:
        // each after the first claims an address another was heard at. None is told of or moved
        // until one alone answers the question there; none, if none does.
        const QString burst = QStringLiteral("datagram ann 1 50, ann 2 50, ann 3 50");
        QTest::newRow("announcements in one datagram that nothing answers for: nobody is there")
            << QStringList{burst, "wait 3000", "wait 3000", "wait 3000", "wait 3000"}
            << QStringList{"ask 50", "askall", "askall", "askall"};
        for (const int alone : {1, 3}) {
            QTest::newRow(qPrintable(QStringLiteral("announcements in one datagram: the one that "
                                                    "alone answers is there (%1)")
                                         .arg(alone)))
                << QStringList{burst, QStringLiteral("ans %1 50").arg(alone), "wait 3000"}
                << QStringList{"ask 50", "askall", QStringLiteral("ann 50 %1").arg(alone),
                               QStringLiteral("to %1 50").arg(alone)};
        }
        // An address where nothing answers is asked three times; then neither the holder nor a
        // claimant that never answered is taken to be there.
        QTest::newRow("nothing answers: asked three times, then nobody is there")
            << kInUse + QStringList{"ann 2 50",  "wait 3000", "wait 1000",
                                    "wait 3000", "wait 1000", "wait 3000"}
            << kInUseOut + QStringList{"askall", "held 1", "askall", "askall", "off none 1"};
        QTest::newRow(
            "a holder that has left: the claimant that answers is there after one question")
            << kInUse + QStringList{"ann 2 50", "ans 2 50", "wait 3000"}
            << kInUseOut + QStringList{"askall", "held 1", "off none 1", "ann 50 2", "to 2 50"};
    }

    void claims()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, out);
        Table t;
        t.run(steps);
        if (qEnvironmentVariableIsSet("KAV_TABLE_PRINT"))
            qInfo().noquote() << t.out.join(" | ");
        QCOMPARE(t.out, out);
    }

    // While an address is claimed or disputed, nothing is sent to it alone: the announcement of a
    // host there is answered by the question's broadcast, a candidate address is never one of
    // them, and nothing may be reached there.
    void nothingAloneToAContestedAddress_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("out");
        QTest::newRow("an announcement elsewhere is answered alone")
            << kInUse + QStringList{"ann 2 60"}
            << kInUseOut + QStringList{"ask 60", "ann 60 2", "to 2 60"};
        QTest::newRow("announcements at a claimed address are not")
            << kInUse + QStringList{"ann 2 50", "wait 1500", "ann 1 50", "ann 2 50"}
            << kInUseOut + QStringList{"askall", "held 1"};
        for (const bool holderFirst : {true, false}) {
            QTest::newRow(
                qPrintable("nor at a disputed one, and no move goes there" + order(holderFirst)))
                << QStringList{"ans 3 51", "check"} + kInUse + QStringList{"ann 2 50"}
                    + both(holderFirst) + QStringList{"ann 1 50", "ann 2 50", "wait 1000"}
                << QStringList{"ann 51 3", "to 3 51"} + kInUseOut
                    + QStringList{"askall", "held 1", "ask 52", "addr 2 52"};
        }
    }

    void nothingAloneToAContestedAddress()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, out);
        Table t;
        t.run(steps);
        QCOMPARE(t.out, out);
        QVERIFY(!t.out.contains(QStringLiteral("ask 50")));
    }

    // A new address is one nothing answers at, looked for among five candidates at most; past
    // them the host stays where it is, one more at that address, and the operator is told that
    // no free address was found.
    void theSearchForAFreeAddressIsBounded_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("out");
        QTest::newRow("a candidate the neighbour table knows is skipped")
            << kInUse + QStringList{"host 51",  "ann 2 50",  "ans 1 50",
                                    "ans 2 50", "wait 1000", "wait 1000"}
            << kInUseOut + QStringList{"askall", "held 1", "ask 51", "ask 52", "addr 2 52"};
        QTest::newRow("a candidate where something answers is skipped")
            << kInUse + QStringList{"ann 2 50", "ans 1 50",  "ans 2 50",
                                    "raw 51",   "wait 1000", "wait 1000"}
            << kInUseOut + QStringList{"askall", "held 1", "ask 51", "ask 52", "addr 2 52"};
        for (const bool holderFirst : {true, false}) {
            QStringList steps = kInUse;
            for (int octet = 51; octet <= 56; ++octet)
                steps << QStringLiteral("host %1").arg(octet);
            steps << "ann 2 50" << both(holderFirst);
            for (int i = 0; i < 5; ++i)
                steps << "wait 1000" << both(holderFirst);
            QTest::newRow(qPrintable("five candidates held: no free address, the operator is told"
                                     + order(holderFirst)))
                << steps
                << kInUseOut
                    + QStringList{"askall",
                                  "held 1",
                                  "ask 51",
                                  "ask 52",
                                  "ask 53",
                                  "askall",
                                  "ask 54",
                                  "ask 55",
                                  "conflict 50 1 with 2",
                                  "conflict 50 2 no free address"};
        }
    }

    void theSearchForAFreeAddressIsBounded()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, out);
        Table t;
        t.run(steps);
        QCOMPARE(t.out, out);
    }

    // A processor heard at another address than its own. Its own latest word wins, but the
    // processor in use is asked at both first: two hosts may answer for one MAC.
    void aProcessorHeardElsewhere_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("out");
        QTest::newRow("from another address than it names: nothing")
            << kInUse + QStringList{"ann 1 52 from=53", "check"} << kInUseOut;
        QTest::newRow("a discovery answer nothing asked for changes nothing")
            << kInUse + QStringList{"wait 12000", "ans 2 50", "ans 2 52", "check"} << kInUseOut;
        QTest::newRow("the old address silent: the processor moves")
            << kInUse + QStringList{"ann 1 52", "wait 3000"}
            << kInUseOut + QStringList{"askall", "held 1", "ann 52 1", "to 1 52"};
        QTest::newRow("not heard from lately: it moves at once")
            << kInUse + QStringList{"wait 12000", "ann 1 52"}
            << kInUseOut + QStringList{"ask 52", "ann 52 1", "to 1 52"};
        QTest::newRow("its sign of life keeps it heard")
            << kInUse + QStringList{"wait 11000", "heard 50", "wait 11000", "ann 1 52", "wait 3000"}
            << kInUseOut + QStringList{"askall", "held 1", "ann 52 1", "to 1 52"};
        QTest::newRow("announced twice within the question: it lands at the last address")
            << kInUse + QStringList{"ann 1 63", "wait 500", "ann 1 64", "wait 2500", "wait 1000"}
            << kInUseOut + QStringList{"askall", "held 1", "askall", "ann 64 1", "to 1 64"};
        for (const bool listedFirst : {true, false}) {
            // Its listed address answers the question too: two hosts answer for one MAC.
            const QStringList answers = listedFirst ? QStringList{"ans 1 50", "ans 1 52"}
                                                    : QStringList{"ans 1 52", "ans 1 50"};
            const QString which = listedFirst ? QStringLiteral(" (its listed address first)")
                                              : QStringLiteral(" (the other first)");
            QTest::newRow(qPrintable(
                "both answer: nothing goes, told once, then its listed address alone" + which))
                << kInUse + QStringList{"ann 1 52"} + answers + QStringList{"wait 3000"} + answers
                    + QStringList{"wait 3000", "ans 1 50", "wait 3000"}
                << kInUseOut + QStringList{"askall", "held 1", "conflict 50 1 at 52",
                                           "askall", "askall", "ann 50 1",
                                           "to 1 50"};
            QTest::newRow(
                qPrintable("both answer, then the other alone: it is reached there" + which))
                << kInUse + QStringList{"ann 1 52"} + answers
                    + QStringList{"wait 3000", "ans 1 52", "wait 3000"}
                << kInUseOut + QStringList{"askall", "held 1",   "conflict 50 1 at 52",
                                           "askall", "ann 52 1", "to 1 52"};
            // A second conflict of one MAC within one search is told again.
            QTest::newRow(qPrintable("a second conflict is told again" + which))
                << kInUse + QStringList{"ann 1 52"} + answers
                    + QStringList{"wait 3000", "ans 1 50", "wait 3000", "wait 5000", "ann 1 52"}
                    + answers + QStringList{"wait 3000"}
                << kInUseOut + QStringList{"askall", "held 1",   "conflict 50 1 at 52",
                                           "askall", "ann 50 1", "to 1 50",
                                           "askall", "held 1",   "conflict 50 1 at 52",
                                           "askall"};
        }
    }

    void aProcessorHeardElsewhere()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, out);
        Table t;
        t.run(steps);
        QCOMPARE(t.out, out);
    }

    // Two processors in use swap their addresses, the one restarting 0.3 s after the other, in
    // either order: each lands at the address the other left, and none is sent to a third.
    void anAddressSwap_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("out");
        const QStringList both{"ans 1 81", "ans 2 82", "check"};
        const QStringList bothOut{"ann 81 1", "ann 82 2", "to 1 81", "to 2 82"};
        QTest::newRow("the first restarts at the second's address, the second at the first's")
            << both + QStringList{"ann 1 82",  "ans 1 82", "ans 2 82", "wait 300", "ann 2 81",
                                  "wait 2700", "ans 1 82", "ans 2 81", "wait 3000"}
            << bothOut + QStringList{"askall",   "held 1",   "held 2",  "askall", "off none 2",
                                     "ann 82 1", "ann 81 2", "to 1 82", "to 2 81"};
        QTest::newRow("the second restarts at the first's address, the first at the second's")
            << both + QStringList{"ann 2 81",  "ans 2 81", "ans 1 81", "wait 300", "ann 1 82",
                                  "wait 2700", "ans 2 81", "ans 1 82", "wait 3000"}
            << bothOut + QStringList{"askall",   "held 1",   "held 2",  "askall", "off none 2",
                                     "ann 82 1", "ann 81 2", "to 1 82", "to 2 81"};
    }

    void anAddressSwap()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, out);
        Table t;
        t.run(steps);
        QCOMPARE(t.out, out);
        QVERIFY(t.out.filter(QStringLiteral("addr ")).isEmpty());
    }

    // A host that invents a MAC per announcement fills the list to what the console's subnet can
    // address; a processor that answers the console still gets a place, whether it answered
    // before the inventions or after them, and an invention that gave way to it is told to be at
    // no address.
    void inventedMacsKeepNoRoomFromAProcessor_data()
    {
        QTest::addColumn<bool>("processorFirst");
        QTest::newRow("the processor answers first") << true;
        QTest::newRow("the processor answers after the inventions") << false;
    }

    void inventedMacsKeepNoRoomFromAProcessor()
    {
        QFETCH(bool, processorFirst);
        Table t;
        QStringList steps;
        if (processorFirst)
            steps << "ans 250 60";
        for (int mac = 1; mac <= 254; ++mac) {
            if (mac != 250)
                steps << QStringLiteral("ann %1 51").arg(mac);
        }
        if (!processorFirst)
            steps << "ans 250 60";
        steps << "check";
        t.run(steps);
        QCOMPARE(t.holders.devices().records().size(), DeviceList::kMaxProcessors);
        QVERIFY(t.holders.devices().Find(macOf(250)));
        QVERIFY(t.out.contains(QStringLiteral("ann 60 250")));
        QCOMPARE(t.out.filter(QStringLiteral("askall")).size(), processorFirst ? 1 : 1);
        if (!processorFirst) {
            // The first invention, told at .51, gave way: it is at no address.
            QVERIFY(t.out.contains(QStringLiteral("off none 1")));
            QVERIFY(!t.holders.devices().Find(macOf(1)));
        }
    }
};

QTEST_GUILESS_MAIN(TestAddressHolders)
#include "tst_addressholders.moc"
