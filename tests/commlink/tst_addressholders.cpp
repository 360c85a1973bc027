#include <QtTest>

#include <QHash>

#include <algorithm>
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
//         took <mac> <ip> [from=<ip>]  an address answer (0x8100): the processor uses <ip>
//         raw <ip>                     a datagram of no meaning from there
//         host <ip>                    the neighbour table knows a host there
//         hosts none                   it knows none any more
//         table                        the computer has a neighbour table the rule reads (else
//                                      none: a processor is reached as it is heard)
//         link <ip> <n>                the neighbour entry for <ip> names link n (0: none); a
//                                      request to <ip> alone goes there
//         sees <ip>                    a frame for <ip> did not leave: the entry named no link,
//                                      or another than its processor's
//         proc <mac> <ip> <n>          processor <mac> is at <ip> on link n from now on, and
//                                      answers what reaches it: every question to all, and a
//                                      request to <ip> alone where the entry names link n, or
//                                      none (the system resolves it to n)
//         quiet <mac>                  it answers nothing any more
//         turns <ip> <n>               the next request to <ip> alone that a processor answers
//                                      has the entry turn to link n before its answer is read
//                                      (a host's gratuitous resolution between the two)
//         rack                         processors answer a request that reaches their link
//                                      whatever address it was sent to (a rack whose units
//                                      share one link and all answer any one of them)
//         heard <ip>                   a sign of life from there (an acknowledgement, a reply)
//         check                        the address check
//         wait <ms>                    the clock moves on, and what is due is done
//         search                       a new search (the list emptied, the broadcast sent)
//         datagram <step>, <step>...   steps taken in as one datagram: checked once, at its end
//         --                           nothing: a mark in the output, so a row shows when
//         (addresses are last octets in 192.168.1.0/24, the console at .5; MACs are the last
//         byte of 00-11-22-33-44-xx; a datagram comes from the address it names)
// Output: --                             the mark of a step "--"
//         ann <ip> <mac>                 told: heard from, at that address
//         off none <mac>                 told: listed at no address, not heard from
//         ask <ip>                       a discovery request to that address alone
//         askall                         a discovery request broadcast (a question)
//         addr <mac> <ip>                an address command
//         conflict <ip> <mac> at <ip>    two hosts answer for <mac>, at two addresses
//         conflict <ip> <mac> with <mac> two hosts answer at <ip>
//         conflict <ip> <mac> no free address
//         conflict <ip> <mac> with link <n>  the neighbour entry for <ip> names another link
//         claimed <ip> <mac>             claims of hosts that never answered hold <mac>
//         full <n>                       n processors answered without a place in the list
//         to <mac> <ip> [via <n>]        where <mac>'s frames may go from now on (and the link
//         held <mac>                     the neighbour entry must name), or nowhere
namespace {

const QString kNet = QStringLiteral("192.168.1.");

// A last octet in the console's subnet, or a whole dotted address.
std::uint32_t addressOf(const QString &octet)
{
    std::uint32_t a = 0;
    Ipv4::Parse(octet.contains(QLatin1Char('.')) ? octet : kNet + octet, &a);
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

// Link n: 02-00-00-00-00-n.
AddressHolders::Link linkOf(int n)
{
    return n == 0 ? AddressHolders::Link{} : AddressHolders::Link{0x02, 0, 0, 0, 0, BYTE(n)};
}

struct Table {
    std::int64_t now = 1000;
    AddressHolders holders;
    QSet<std::uint32_t> hosts;
    QHash<std::uint32_t, AddressHolders::Link> links;
    QStringList out;
    std::map<AddressHolders::Mac, AddressHolders::Route> routes;

    // The neighbour table as the rule asks it of a candidate address.
    AddressHolders::HostHolds hostHolds() const
    {
        return [this](std::uint32_t a, AddressHolders::Link *link) {
            const AddressHolders::Link named = links.value(a);
            if (link)
                *link = named;
            return hosts.contains(a) || named != AddressHolders::Link{};
        };
    }

    bool table = false;
    bool rack = false;
    // Entries that turn as the next request to their address is answered (step "turns").
    QHash<std::uint32_t, int> turning;
    // Processors that answer what reaches them (step "proc").
    struct Proc {
        int mac = 0;
        QString octet;
        int link = 0;
        bool answers = true;
    };
    QVector<Proc> procs;

    explicit Table(const AddressTiming &timing = AddressTiming())
        : holders([](const QString &, const QString &fallback) { return fallback; }, timing)
    {
        holders.ReadNeighbours([this](std::uint32_t a) {
            AddressHolders::Entry e;
            e.table = table;
            e.link = links.value(a);
            return e;
        });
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
            case Action::Claimed:
                out << QStringLiteral("claimed %1 %2").arg(octetOf(a.ip)).arg(mac);
                break;
            case Action::ListFull:
                out << QStringLiteral("full %1").arg(a.count);
                break;
            case Action::Conflict: {
                AddressHolders::Mac other{};
                QString what;
                QStringList hosts;
                for (const QString &text : a.other.split(QStringLiteral(", "))) {
                    if (ParseMacText(text, &other))
                        hosts << QString::number(other[5]);
                }
                if (a.other.isEmpty())
                    what = QStringLiteral("no free address");
                else if (ParseMacText(a.other, &other) && other[0] == 0x02)
                    what = QStringLiteral("with link %1").arg(other[5]);
                else if (!hosts.isEmpty())
                    what = QStringLiteral("with %1").arg(hosts.join(QLatin1Char(' ')));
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
            if (before == routes.end() || before->second != r.second) {
                QString to = QStringLiteral("to %1 %2")
                                 .arg(r.first[5])
                                 .arg(r.second.address & 0xFF);
                if (r.second.link != AddressHolders::Link{})
                    to += QStringLiteral(" via %1").arg(r.second.link[5]);
                out << to;
            }
        }
        routes = now;
        answerWhatReached(actions);
    }

    // The processors of step "proc" answer the requests that reach them, as they go.
    void answerWhatReached(const AddressHolders::Actions &actions)
    {
        using Action = AddressHolders::Action;
        QStringList answers;
        QVector<std::uint32_t> answered;
        for (const Action &a : actions) {
            // The link a request alone reaches: the entry's, or the one its processor answers
            // the system's resolution from.
            const std::uint32_t to = a.kind == Action::Ask ? addressOf(a.ip) : 0;
            if (to != 0 && links.value(to) == AddressHolders::Link{}) {
                for (const Proc &p : qAsConst(procs)) {
                    if (p.answers && addressOf(p.octet) == to) {
                        links.insert(to, linkOf(p.link));
                        break;
                    }
                }
            }
            for (const Proc &p : qAsConst(procs)) {
                if (!p.answers)
                    continue;
                const std::uint32_t at = addressOf(p.octet);
                bool reached = a.kind == Action::AskAll;
                if (a.kind == Action::Ask && (at == to || rack))
                    reached = links.value(to) == linkOf(p.link);
                if (reached) {
                    answers << QStringLiteral("ans %1 %2").arg(p.mac).arg(p.octet);
                    if (to != 0)
                        answered << to;
                }
            }
        }
        for (const std::uint32_t a : qAsConst(answered)) {
            if (turning.contains(a))
                links.insert(a, linkOf(turning.take(a)));
        }
        run(answers);
    }

    void run(const QStringList &steps)
    {
        for (const QString &step : steps) {
            const QStringList w = step.split(' ', Qt::SkipEmptyParts);
            const QString &op = w[0];
            if (op == QLatin1String("check")) {
                take(holders.Check(now));
            } else if (op == QLatin1String("wait")) {
                // As the hub's timer would: at each time something is due (`late` ms after it,
                // "wait N late M", as a loaded machine's timer fires), and at the end.
                const std::int64_t until = now + w[1].toInt();
                const int late = w.size() > 3 && w[2] == QLatin1String("late") ? w[3].toInt() : 0;
                for (int ticks = 0; ticks < 1000; ++ticks) {
                    const std::int64_t next = holders.NextDueInMs(now);
                    if (next < 0 || now + std::max<std::int64_t>(next, 1) + late > until)
                        break;
                    now += std::max<std::int64_t>(next, 1) + late;
                    take(holders.Tick(now, hostHolds()));
                }
                now = until;
                take(holders.Tick(now, hostHolds()));
                // What is due now is done by the tick: a rule that stays due without doing it
                // would have the hub's timer fire again and again at once.
                const AddressHolders::Actions again = holders.Tick(now, hostHolds());
                QVERIFY2(holders.NextDueInMs(now) != 0 || !again.isEmpty(),
                         "something stays due that the tick does not do");
                take(again);
            } else if (op == QLatin1String("datagram")) {
                holders.BeginBatch();
                run(step.mid(op.size()).split(',', Qt::SkipEmptyParts));
                take(holders.EndBatch(now));
            } else if (op == QLatin1String("search")) {
                holders.Clear(kNet + "5");
                holders.Searched(now);
                take({});
            } else if (op == QLatin1String("--")) {
                out << op;
            } else if (op == QLatin1String("proc")) {
                Proc p;
                p.mac = w[1].toInt();
                p.octet = w[2];
                p.link = w[3].toInt();
                procs.erase(std::remove_if(procs.begin(), procs.end(),
                                           [&p](const Proc &q) { return q.mac == p.mac; }),
                            procs.end());
                procs << p;
            } else if (op == QLatin1String("turns")) {
                turning.insert(addressOf(w[1]), w[2].toInt());
            } else if (op == QLatin1String("rack")) {
                rack = true;
            } else if (op == QLatin1String("quiet")) {
                for (Proc &p : procs)
                    p.answers = p.answers && p.mac != w[1].toInt();
            } else if (op == QLatin1String("table")) {
                table = true;
                holders.Clear(kNet + "5");
                holders.Searched(now);
            } else if (op == QLatin1String("host")) {
                hosts.insert(addressOf(w[1]));
            } else if (op == QLatin1String("hosts")) {
                hosts.clear(); // "hosts none": every host that held a candidate has left
            } else if (op == QLatin1String("link")) {
                links.insert(addressOf(w[1]), linkOf(w[2].toInt()));
            } else if (op == QLatin1String("sees")) {
                take(holders.NeighbourSays(addressOf(w[1]), links.value(addressOf(w[1])), now));
            } else if (op == QLatin1String("raw")) {
                take(holders.DatagramFrom(addressOf(w[1]), now));
            } else if (op == QLatin1String("heard")) {
                holders.Heard(addressOf(w[1]), now);
                take({});
            } else if (op == QLatin1String("took")) {
                const QByteArray p = answerParams(w[1].toInt(), w[2]);
                QString from = w[2];
                if (w.size() > 3 && w[3].startsWith(QLatin1String("from=")))
                    from = w[3].section('=', 1);
                holders.BeginBatch();
                take(holders.DatagramFrom(addressOf(from), now));
                take(holders.TakeAddressAnswer(reinterpret_cast<const BYTE *>(p.constData()),
                                               addressOf(from), now));
                take(holders.EndBatch(now));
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
                holders.BeginBatch();
                take(holders.DatagramFrom(addressOf(from), now));
                take(holders.TakeAnswer(reinterpret_cast<const BYTE *>(p.constData()), command,
                                        addressOf(from), now));
                take(holders.EndBatch(now));
            } else {
                QFAIL(qPrintable(QStringLiteral("unknown step: ") + step));
            }
        }
    }
};

// `steps` `n` times over.
QStringList times(const QStringList &steps, int n)
{
    QStringList all;
    for (int i = 0; i < n; ++i)
        all << steps;
    return all;
}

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
    void claims_data();
    void claims() { runRow(); }

    // Where a datagram goes is the computer's neighbour entry: a processor is reached only while
    // the entry for its address names the link it answered from.
    void neighbourEntry_data();
    void neighbourEntry() { runRow(); }

    // While an address is claimed or disputed, nothing but a question is sent to it alone: the
    // announcement of a host there is answered by the question's broadcast, a candidate address
    // is never one of them, and nothing may be reached there.
    void nothingAloneToAContestedAddress_data();
    void nothingAloneToAContestedAddress()
    {
        runRow();
        QFETCH(QStringList, steps);
        Table t;
        t.run(steps);
        QVERIFY(!t.out.contains(QStringLiteral("ask 50")));
    }

    // A new address is one nothing answers at, looked for among five candidates at most; past
    // them the host stays where it is, one more at that address, and the operator is told that
    // no free address was found; the search is made again later.
    void theSearchForAFreeAddressIsBounded_data();
    void theSearchForAFreeAddressIsBounded() { runRow(); }

    // A processor heard at another address than its own. Its own latest word wins, but the
    // processor in use is asked at both first: two hosts may answer for one MAC.
    void aProcessorHeardElsewhere_data();
    void aProcessorHeardElsewhere() { runRow(); }

    // Two processors in use swap their addresses, the one restarting 0.3 s after the other, in
    // either order: each lands at the address the other left, and none is sent to a third.
    void anAddressSwap_data();
    void anAddressSwap()
    {
        runRow();
        QFETCH(QStringList, steps);
        Table t;
        t.run(steps);
        QVERIFY(t.out.filter(QStringLiteral("addr ")).isEmpty());
    }

    // A host that invents a MAC per announcement fills the list to what the console's subnet can
    // address; a processor that answers the console still gets a place, whether it answered
    // before the inventions or after them, and is told to the plug-ins as any other; an invention
    // (a MAC that only ever announced itself) is never told to them.
    void inventedMacsKeepNoRoomFromAProcessor_data();
    void inventedMacsKeepNoRoomFromAProcessor();
    // Processors that answer a search and find no place in the full list are told once a search,
    // with how many they are.
    void processorsWithoutAPlaceAreTold();

    // Hosts of a type the console does not control: at most four at one address, in what a
    // question collects as much as in what is known there.
    void strangersAtOneAddressAreBounded();
    // What the rule keeps of the requests it sent to single addresses stays bounded.
    void requestsAskedAreBounded();

    // One hold, one box, until it ends: a processor that cannot be moved for want of a free
    // address, and the dispute it makes, are told once however often a free address is looked
    // for again.
    void noFreeAddressIsToldOnce();
    // A processor in use whose address is contested is still heard lately however long the
    // dispute holds its frames: heard at another address, it is asked at both, not moved.
    void heardLatelyWhileContested();
    // Looked for again after no free address was found, a candidate's entry in the neighbour
    // table counts for a host only once the system has checked it: the hosts that held the
    // candidates left meanwhile, their entries given up some seconds after the request.
    void aFreeAddressLookedForAgainTakesOnlyCheckedEntries();
    // However many processors are held at once, each is reached again within seconds of what
    // held it ending: every held address gets the quiet its request alone needs, in turns.
    void holdsEndWithTheirCauses_data();
    void holdsEndWithTheirCauses();
    // What a host that answers for others, or an entry left behind, may and may not make the
    // rule do: what it must say, and what it must never say.
    void hostsThatMislead_data();
    void hostsThatMislead();

private:
    void runRow()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, out);
        Table t;
        t.run(steps);
        if (qEnvironmentVariableIsSet("KAV_TABLE_PRINT"))
            qInfo().noquote() << QTest::currentDataTag() << "=>" << t.out.join(" | ");
        QCOMPARE(t.out, out);
    }
};

void TestAddressHolders::claims_data()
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
        QTest::newRow(qPrintable(
            "a claimant that stays is a dispute, told once; the holder is reached again once the "
            "claimant is heard elsewhere, and announced again once the hold has ended"
            + order(holderFirst)))
            << kInUse + QStringList{"ann 2 50"} + answering(14)
                + QStringList{"ann 2 70", "ans 2 70", "ans 1 50", "wait 1000", "ans 1 50",
                              "wait 18000", "--", "wait 1000"}
            << kInUseOut
                + QStringList{"askall", "held 1", "ask 51", "addr 2 51", "askall", "addr 2 51",
                              "askall", "addr 2 51", "askall", "askall", "conflict 50 1 with 2",
                              "ask 70", "ann 70 2", "to 1 50", "to 2 70", "--", "ann 50 1"};
        // The claimant takes the address it is given and is heard there.
        QTest::newRow(qPrintable("a move is done once the claimant is heard at its new address; "
                                 "the holder is reached again then"
                                 + order(holderFirst)))
            << kInUse + QStringList{"ann 2 50"} + answering(1)
                + QStringList{"took 2 51", "wait 500", "ans 2 51"}
            << kInUseOut
                + QStringList{"askall", "held 1", "ask 51", "addr 2 51", "ask 51", "ann 51 2",
                              "to 1 50", "to 2 51"};
        // It confirms the address it is given and keeps its own, answering there: asked at the
        // new address thrice, it is never heard there, stays a dispute and is told.
        QTest::newRow(qPrintable("a confirmation without a datagram from the new address moves "
                                 "nothing"
                                 + order(holderFirst)))
            << kInUse + QStringList{"ann 2 50"} + answering(1) + QStringList{"took 2 51"}
                + answering(12)
            << kInUseOut
                + QStringList{"askall", "held 1", "ask 51", "addr 2 51", "ask 51", "askall",
                              "ask 51", "askall", "ask 51", "askall", "askall",
                              "conflict 50 1 with 2"};
        // The confirmation comes from the address it leaves: nothing asks the new address, the
        // command goes again, and the claimant is a dispute as one that ignores its move.
        QTest::newRow(qPrintable("a confirmation counts only from the address it names"
                                 + order(holderFirst)))
            << kInUse + QStringList{"ann 2 50"} + answering(1)
                + QStringList{"took 2 51 from=50"} + answering(12)
            << kInUseOut
                + QStringList{"askall", "held 1", "ask 51", "addr 2 51", "askall", "addr 2 51",
                              "askall", "addr 2 51", "askall", "askall",
                              "conflict 50 1 with 2"};
        // A host that claims the address over and over, moving each time: moved each time, the
        // processor in use never, however long its frames wait.
        QStringList loop;
        QStringList loopOut;
        for (int i = 0; i < 5; ++i) {
            loop << "ann 2 50" << both(holderFirst) << "wait 3000" << both(holderFirst)
                 << "wait 1000"
                 << "took 2 51"
                 << "ans 2 51"
                 << "wait 3000";
            if (i == 0) {
                loopOut << "askall"
                        << "held 1"
                        << "ask 51"
                        << "addr 2 51"
                        << "askall"
                        << "addr 2 51"
                        << "ask 51";
            } else {
                // Once told at .51 and heard there lately, the claimant is asked there too: it is
                // moved once the question has found it gone from there.
                loopOut << "askall"
                        << "held 1"
                        << "held 2"
                        << "askall"
                        << "off none 2"
                        << "ask 51"
                        << "addr 2 51"
                        << "ask 51";
            }
            loopOut << "ann 51 2"
                    << "to 1 50"
                    << "to 2 51";
        }
        QTest::newRow(qPrintable("a claim loop never moves the holder" + order(holderFirst)))
            << kInUse + loop << kInUseOut + loopOut;
        // A claimant that answers every other question, announces itself now and then and
        // ignores its move: it is known there until it misses three questions in a row, so
        // nothing goes to the holder, and the dispute is told once, not at every question it
        // misses nor at every announcement.
        QStringList everyOther = kInUse + QStringList{"ann 2 50"};
        for (int i = 0; i < 10; ++i) {
            everyOther << (i % 2 == 0 ? both(holderFirst) : QStringList{"ans 1 50"})
                       << "wait 3000";
            if (i % 3 == 2)
                everyOther << "ann 2 50";
        }
        QTest::newRow(qPrintable("a host that misses one question beside a holder that answers "
                                 "stays known"
                                 + order(holderFirst)))
            << everyOther
            << kInUseOut
                + QStringList{"askall", "held 1", "ask 51", "addr 2 51", "askall", "addr 2 51",
                              "askall", "addr 2 51", "askall", "conflict 50 1 with 2", "askall",
                              "askall", "askall", "askall", "askall", "askall", "askall"};
    }
    // A processor in use at .60 (it announced itself and answered the console's request there)
    // announces itself at .70, then answers the question about the holder's address there
    // before the question about .70 ends: its word at .70, which nothing there contradicts, is
    // behind that answer and does not take it away from .50.
    QTest::newRow("an answer is newer than the word it gave elsewhere before")
        << kInUse
            + QStringList{"ann 3 60", "ans 3 60", "ann 2 50", "ann 3 70", "wait 1000", "ans 1 50",
                          "ans 3 50", "wait 2000", "wait 1000"}
        << kInUseOut
            + QStringList{"ask 60", "ann 60 3", "to 3 60", "askall", "held 1", "held 3",
                          "askall", "askall", "off none 3", "ask 51"};
    // The processor in use announces itself elsewhere, a newcomer claims its address, and it
    // announces itself at its address again: its newest word is there, so it is known there
    // still when nothing answers (until it has missed three questions), and the newcomer's word
    // does not stand.
    QTest::newRow("a processor's newest word at its address keeps it known there")
        << kInUse
            + QStringList{"ann 1 70", "ann 2 50", "ann 1 50", "wait 3000", "wait 3000",
                          "wait 3000", "wait 3000"}
        << kInUseOut
            + QStringList{"askall", "held 1", "askall", "askall", "off none 1"};
    // A claimant confirms the address it is given and goes on answering at the holder's; then
    // anything at all comes from the new address: the move ends, but the claimant is still known
    // where it answered, so the holder waits until the claimant misses questions there.
    QTest::newRow("a claimant answering where it was after it confirmed stays known there")
        << kInUse
            + QStringList{"ann 2 50", "ans 1 50", "ans 2 50", "wait 1000", "took 2 51",
                          "wait 3000", "ans 1 50", "ans 2 50", "raw 51", "wait 3000"}
        << kInUseOut
            + QStringList{"askall", "held 1", "ask 51",  "addr 2 51", "ask 51", "askall",
                          "ask 51", "ann 51 2", "conflict 51 2 at 50", "askall", "askall",
                          "askall"};
    // The same, its word where it was an announcement made after it confirmed: its newest word,
    // it is known there still once the move is done.
    QTest::newRow("a claimant announcing itself where it was after it confirmed stays known there")
        << kInUse
            + QStringList{"ann 2 50", "ans 1 50", "ans 2 50", "wait 1000", "took 2 51",
                          "ann 2 50", "raw 51", "wait 3000"}
        << kInUseOut
            + QStringList{"askall", "held 1", "ask 51", "addr 2 51", "ask 51", "ann 51 2",
                          "conflict 51 2 at 50", "askall", "askall", "askall"};
    // Another host comes to the address a claimant is given as the claimant confirms it from
    // there (before the check has told the newcomer): the confirmation is the claimant's word
    // that it is there, a claim on the newcomer, which is reached only once the claimant has
    // missed three questions there.
    QTest::newRow("a confirmation where another host came meanwhile is a claim")
        << kInUse
            + QStringList{"ann 2 50", "ans 1 50", "ans 2 50", "wait 1000",
                          "datagram ann 3 51, took 2 51", "wait 500", "ans 3 51", "wait 3000",
                          "ans 3 51", "wait 3000", "ans 3 51", "wait 3000", "ans 3 51",
                          "wait 3000"}
        << kInUseOut
            + QStringList{"askall", "held 1", "ask 51",  "addr 2 51", "ask 51",
                          "askall", "ann 51 3", "to 1 50", "askall", "askall", "to 3 51"};
    // A claim answered by the holder alone ends when the question does: the newcomer is not
    // there, and nothing moves; however often it announces itself, its claim has that one
    // question.
    QTest::newRow("a claim the holder alone answers ends with its question")
        << kInUse + QStringList{"ann 2 50", "ans 1 50", "wait 3000"}
        << kInUseOut + QStringList{"askall", "held 1", "to 1 50"};
    QTest::newRow("a claim announced again during its question still has that question alone")
        << kInUse + QStringList{"ann 2 50", "wait 500", "ann 2 50", "ans 1 50", "wait 3000"}
        << kInUseOut + QStringList{"askall", "held 1", "to 1 50"};
    {
        // A MAC that never answers announces itself at the holder's address every second: it
        // holds the holder for one question, and is told once for as long as it goes on; once it
        // stops, the holder is announced again (the mark ends).
        QStringList steps = kInUse;
        for (int i = 0; i < 12; ++i)
            steps << "ann 2 50" << (i < 3 ? QStringList{"ans 1 50"} : QStringList{}) << "wait 1000";
        steps << "wait 7000";
        QTest::newRow("a silent MAC announcing every second holds the holder for one question and "
                      "is told")
            << steps
            << kInUseOut + QStringList{"askall", "held 1", "to 1 50", "claimed 50 1", "ann 50 1"};
    }
    // A MAC that only ever announced itself, its claim asked and never answered for, is no
    // processor: not shown, not even once the address it names falls free (the processor there
    // moved away); nor is one that announces itself where nobody is and never answers.
    QTest::newRow("a MAC that only announces itself is never shown")
        << kInUse
            + QStringList{"ann 2 50", "ans 1 50", "wait 3000", "ann 1 60", "ans 1 60",
                          "wait 3000", "--", "ann 2 50", "wait 1000", "ann 2 50", "ann 3 70",
                          "wait 3000"}
        << kInUseOut
            + QStringList{"askall", "held 1", "to 1 50", "askall", "held 1", "ann 60 1",
                          "to 1 60", "--", "ask 70"};
    // A MAC whose claim went unanswered answers a request elsewhere: its claims are asked again.
    QTest::newRow("a MAC silent at an address that answers is asked again there")
        << kInUse
            + QStringList{"ann 2 50", "ans 1 50", "wait 3000", "ann 2 50", "--", "ann 2 60",
                          "ans 2 60", "ann 2 50"}
        << kInUseOut
            + QStringList{"askall", "held 1", "to 1 50", "--", "ask 60", "ann 60 2", "to 2 60",
                          "askall", "held 1", "held 2"};
    // Its one question is at the address it claimed: a claim of another processor's address is
    // asked there too.
    QTest::newRow("a MAC silent at one address has its claim of another asked")
        << QStringList{"ans 3 60", "check"} + kInUse
            + QStringList{"ann 2 50", "ans 1 50", "wait 3000", "ann 2 50", "ann 2 60", "ans 3 60",
                          "wait 3000"}
        << QStringList{"ann 60 3", "to 3 60"} + kInUseOut
            + QStringList{"askall", "held 1", "to 1 50", "askall", "held 3", "to 3 60"};
    {
        // Every second another MAC that never answers claims the address: each has its question,
        // so the holder stays held; told once, and announced again once they stop.
        // The holder answers every second, whatever is asked.
        QStringList steps = kInUse;
        for (int i = 0; i < 20; ++i) {
            if (i < 10)
                steps << QStringLiteral("ann %1 50").arg(10 + i);
            steps << "ans 1 50" << "wait 1000";
        }
        steps << "wait 7000";
        QTest::newRow("claims of new silent MACs one after another hold the holder and are told "
                      "once")
            << steps
            << kInUseOut
                + QStringList{"askall", "held 1", "askall", "claimed 50 1", "askall", "askall",
                              "askall", "to 1 50", "ann 50 1"};
    }
    // A host that answers the protocol but is no processor of this console's (type 7) cannot be
    // moved: while it answers at the processor's address nothing for the processor leaves and
    // the operator is told; once it is heard elsewhere, the processor is reached there again
    // and announced again.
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
              << "wait 16000"
              << "--"
              << "wait 1000";
        QTest::newRow(qPrintable("a host of another type that stays is a dispute until it is "
                                 "heard elsewhere; the processor is announced again once the "
                                 "hold has ended"
                                 + order(holderFirst)))
            << stays
            << kInUseOut
                + QStringList{"askall", "held 1", "askall", "conflict 50 1 with 9", "askall",
                              "to 1 50", "--", "ann 50 1"};
    }
    QTest::newRow("a host of another type the holder alone answers for: the claim ends with its "
                  "question")
        << kInUse + QStringList{"ann 9 50 type=7", "ann 9 50 type=7", "ans 1 50", "wait 3000"}
        << kInUseOut + QStringList{"askall", "held 1", "to 1 50"};
    // Two such hosts answer the question that finds them there beside the processor, the second
    // a moment after the question ended: the operator is told once, of both.
    QTest::newRow("two hosts of another type that stay are both named")
        << kInUse
            + QStringList{"ann 9 50 type=7", "ans 1 50", "ans 9 50 type=7", "ans 8 50 type=7",
                          "wait 3000", "ans 1 50", "ans 9 50 type=7", "ans 8 50 type=7",
                          "wait 3000", "ans 1 50", "ans 9 50 type=7", "ans 8 50 type=7",
                          "wait 3000"}
        << kInUseOut
            + QStringList{"askall", "held 1", "askall", "conflict 50 1 with 9 8", "askall",
                          "askall", "askall"};
    QTest::newRow("a host of another type where no processor is changes nothing")
        << kInUse + QStringList{"ann 9 60 type=7", "wait 3000"} << kInUseOut;
    // A host that invents processors, many announcements naming its address in one datagram:
    // each after the first claims an address another was heard at. None is told of or moved
    // until one alone answers the question there; none, if none does.
    const QString burst = QStringLiteral("datagram ann 1 50, ann 2 50, ann 3 50");
    QTest::newRow("announcements in one datagram that nothing answers for: nobody is there")
        << QStringList{burst, "wait 3000", "wait 3000", "wait 3000", "wait 3000"}
        << QStringList{"ask 50", "askall", "askall", "askall"};
    QTest::newRow("announcements in one datagram: the first to claim that answers is there")
        << QStringList{burst, "ans 1 50", "wait 3000"}
        << QStringList{"ask 50", "askall", "ann 50 1", "to 1 50"};
    QTest::newRow("announcements in one datagram: a later one that answers is there once the "
                  "first missed three questions")
        << QStringList{burst, "ans 3 50", "wait 3000", "ans 3 50", "wait 3000", "ans 3 50",
                       "wait 3000"}
        << QStringList{"ask 50", "askall", "askall", "askall", "ann 50 3", "to 3 50"};
    // An address where nothing answers is asked three times; then neither the holder nor a
    // claimant that never answered is taken to be there.
    QTest::newRow("nothing answers: asked three times, then nobody is there")
        << kInUse + QStringList{"ann 2 50",  "wait 3000", "wait 1000",
                                "wait 3000", "wait 1000", "wait 3000"}
        << kInUseOut + QStringList{"askall", "held 1", "askall", "askall", "off none 1"};
    QTest::newRow("a holder that has left is forgotten after three missed questions; the "
                  "claimant that answers is there then")
        << kInUse + QStringList{"ann 2 50", "ans 2 50", "wait 3000", "ans 2 50", "wait 3000",
                                "ans 2 50", "wait 3000"}
        << kInUseOut + QStringList{"askall", "held 1", "askall", "askall", "off none 1",
                                   "ann 50 2", "to 2 50"};
}

void TestAddressHolders::neighbourEntry_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("out");
    // The processor in use, found by the search at .50 on link 1 and asked there alone once a
    // second from the check on: it answers each request, but only its answer to the one that
    // goes three seconds after the search (no answer to the search can come with it) counts.
    const QStringList inUse{"table", "proc 1 50 1", "ans 1 50", "check", "wait 3000"};
    const QStringList inUseOut{"ann 50 1", "ask 50", "ask 50", "ask 50", "ask 50",
                               "to 1 50 via 1"};

    QTest::newRow("a link is learned only from the answer to a request to the address alone")
        << inUse << inUseOut;
    QTest::newRow("no neighbour table: reached as heard")
        << QStringList{"ans 1 50", "check"} << QStringList{"ann 50 1", "to 1 50"};
    // The entry for its address names another host's link (left from one that had the address
    // before): the requests go there; once the system has checked the entry and given it up,
    // the next request has it resolve the address, and the processor's own answer to the one
    // after is all it takes. No dispute.
    QTest::newRow("a stale entry is replaced by the processor's own answer")
        << inUse + QStringList{"link 50 7", "sees 50", "wait 8000", "link 50 0", "wait 1000",
                               "wait 20000"}
        << inUseOut + QStringList{"held 1"} + times({"ask 50"}, 10) + QStringList{"to 1 50 via 1"};
    QTest::newRow("a stale entry at the search: the processor is reached once it answers")
        << QStringList{"table", "proc 1 50 1", "link 50 7", "ans 1 50", "check", "wait 8000",
                       "link 50 0", "wait 1000", "wait 20000"}
        << QStringList{"ann 50 1"} + times({"ask 50"}, 11) + QStringList{"to 1 50 via 1"};
    QTest::newRow("another link of the processor itself is learned from its answer")
        << inUse + QStringList{"proc 1 50 3", "link 50 3", "sees 50", "wait 1000"}
        << inUseOut + QStringList{"held 1", "ask 50", "to 1 50 via 3"};
    // No entry: the next frame would go to whoever answers the system's resolution first.
    // A host claims the processor's address half a second after the entry was last looked at,
    // and the entry comes to name its link: looked at again a second after the last time, not
    // only once the question ends, so the requests alone have the system check the entry from
    // then on.
    QTest::newRow("a claim: the entry is looked at within a second, not at the question's end")
        << inUse
            + QStringList{"wait 3000", "ans 1 50", "wait 500", "link 50 2", "ann 2 50", "--",
                          "wait 2500"}
        << inUseOut + QStringList{"askall", "held 1", "--", "ask 50", "ask 50", "ask 50"};
    // The request has the system resolve the address: another host may answer that resolution
    // between the processor's answer and the console's reading of the entry, so that answer
    // teaches nothing; the next request goes through the entry resolved, and its answer does.
    QTest::newRow("a missing entry holds the frames until the processor answers alone")
        << inUse + QStringList{"link 50 0", "sees 50", "wait 2000"}
        << inUseOut + QStringList{"held 1", "ask 50", "ask 50", "to 1 50 via 1"};
    QTest::newRow("the frames wait while nothing answers the requests")
        << inUse + QStringList{"quiet 1", "link 50 0", "sees 50", "wait 3000"}
        << inUseOut + QStringList{"held 1", "ask 50", "ask 50", "ask 50"};
    // A host that holds the address without speaking the protocol answered the system's
    // resolution first: the requests go to it, and the processor answers only the questions to
    // all. Twelve seconds on (longer than the system takes to check an entry) the address is
    // asked by broadcast; it answers: a dispute, told once, naming the link. It ends with the
    // processor's own answer there (the host gone); announced again once the hold has ended.
    const QStringList silentHolder{"table", "proc 1 50 1", "link 50 2", "ans 1 50", "check",
                                   "wait 20000"};
    // Requests alone once a second; the windows that go to link 2 unanswered for twelve seconds
    // make the threshold; from then on questions and windows take turns, four seconds a round.
    const QStringList round = QStringList{"askall"} + times({"ask 50"}, 4);
    const QStringList silentHolderTold = QStringList{"ann 50 1"} + times({"ask 50"}, 16)
        + QStringList{"askall", "ask 50", "ask 50", "ask 50", "conflict 50 1 with link 2",
                      "ask 50"};
    const QStringList silentHolderOut = silentHolderTold + round;
    // A host restarts at the processor's address, and leaves it for its own again; the entry
    // for the address gives its link up a while later. The timer fires a little late, as on a
    // loaded machine: the questions to all about the address and the requests alone still take
    // turns, so the processor's answer to one of them counts and it is reached again.
    QTest::newRow("a late timer: the processor is reached again once the other host left")
        << QStringList{"table", "proc 1 50 1", "proc 2 51 2", "ans 1 50", "ans 2 51", "check",
                       "wait 4000", "proc 2 50 2", "link 50 2", "ann 2 50", "sees 50",
                       "wait 25000 late 7", "proc 2 51 2", "ann 2 51", "wait 5000 late 7",
                       "link 50 0", "--", "wait 30000 late 7"}
        << QStringList{"ann 50 1", "ann 51 2"} + times({"ask 50", "ask 51"}, 4)
            + QStringList{"to 1 50 via 1", "to 2 51 via 2", "askall", "held 1", "held 2",
                          "ask 50", "ask 50", "ask 50", "askall", "off none 2", "ask 51"}
            + times({"ask 50", "addr 2 51", "ask 50", "ask 50", "askall"}, 3)
            + QStringList{"ask 50", "ask 50", "ask 50", "askall", "conflict 50 1 with 2"}
            + times({"ask 50", "ask 50", "ask 50", "askall"}, 3)
            + QStringList{"ask 50", "ask 51", "ann 51 2", "to 2 51 via 2"}
            + times({"ask 50"}, 5)
            + QStringList{"--", "ask 50", "ask 50", "to 1 50 via 1", "ann 50 1"};
    QTest::newRow("a host that holds the address silently is a dispute, told once")
        << silentHolder + QStringList{"link 50 0", "wait 5000", "--", "wait 25000"}
        << silentHolderOut + QStringList{"to 1 50 via 1", "--", "ann 50 1"};
    // The same, the entry turning back to the host after the processor's answer: the frames
    // went between; the dispute, back within the time a hold takes to end, is the same hold,
    // told once.
    QTest::newRow("a dispute over the link that comes back is told once")
        << silentHolder
            + QStringList{"link 50 0", "wait 5000", "--", "link 50 2", "sees 50", "wait 19000"}
        << silentHolderOut
            + QStringList{"to 1 50 via 1", "--", "ask 50", "held 1"} + times({"ask 50"}, 12)
            + round + QStringList{"askall", "ask 50", "ask 50", "ask 50"};
    {
        // The processor 2, in use at .60, held .50 before: the entry for .50 still names its link.
        // Processor 1 is held there while the requests go to processor 2, but nobody is told of
        // another host.
        const QStringList steps{"table", "proc 1 50 1", "proc 2 60 2", "ans 1 50", "ans 2 60",
                                "check", "wait 4000", "link 50 2", "sees 50", "wait 30000",
                                "link 50 0", "wait 2000"};
        QTest::newRow("an entry a processor known elsewhere left behind holds, untold")
            << steps
            << QStringList{"ann 50 1", "ann 60 2"} + times({"ask 50", "ask 60"}, 4)
                + QStringList{"to 1 50 via 1", "to 2 60 via 2", "ask 50", "held 1"}
                + times({"ask 50"}, 12) + times(QStringList{"askall"} + times({"ask 50"}, 4), 5)
                + QStringList{"to 1 50 via 1"};
    }
    {
        // Processor 2 at .51 is forgotten there (it fell silent, 3 took the address) and known
        // nowhere; the entry for .50 comes to name its link: the dispute names it, not the link,
        // so the operator sees which processor it is.
        const QStringList steps{"table", "proc 1 50 1", "proc 2 51 2", "ans 1 50", "ans 2 51",
                                "check", "wait 4000", "quiet 2", "proc 3 51 3", "link 51 0",
                                "ann 3 51",
                                "wait 12000", "link 50 2", "sees 50", "wait 20000"};
        QTest::newRow("another host's link that is a listed processor's names that processor")
            << steps
            << QStringList{"ann 50 1", "ann 51 2"} + times({"ask 50", "ask 51"}, 4)
                + QStringList{"to 1 50 via 1", "to 2 51 via 2", "askall", "held 2", "ask 51",
                              "ask 51"}
                // Asked about, and asked alone: the requests have the system check the entry.
                + times(QStringList{"askall"} + times({"ask 51"}, 3), 2)
                + QStringList{"off none 2", "ann 51 3", "ask 51", "to 3 51 via 3", "ask 50",
                              "held 1"}
                + times({"ask 50"}, 12)
                + QStringList{"askall", "ask 50", "ask 50", "ask 50", "conflict 50 1 with 2",
                              "ask 50", "askall", "ask 50", "ask 50", "ask 50", "ask 50"};
    }
    // A host answers the system's resolution for the processor's address between the
    // processor's answer and the console's reading of the entry: where the request had the
    // system resolve the address, its answer teaches nothing, and the request after goes
    // through the entry as it is then.
    QTest::newRow("an entry resolved by the request turning before the answer teaches nothing")
        << inUse + QStringList{"link 50 0", "sees 50", "turns 50 7", "wait 5000"}
        << inUseOut + QStringList{"held 1"} + times({"ask 50"}, 5);
    QTest::newRow("an entry turning between a request and its answer teaches nothing")
        << inUse
            + QStringList{"link 50 0", "sees 50", "wait 1000", "turns 50 7", "wait 1000", "--",
                          "link 50 1", "wait 1000"}
        << inUseOut
            + QStringList{"held 1", "ask 50", "ask 50", "--", "ask 50", "to 1 50 via 1"};
    // Processor 1, held at .50 by a host there, is given .60 and meets another host there
    // (whose link the entry for .60 names) within the time the first hold takes to end: a hold
    // of its own, told.
    QTest::newRow("a second dispute of one processor at another address is told")
        << silentHolder
            + QStringList{"proc 1 60 1", "link 60 3", "ann 1 60", "wait 40000"}
        << silentHolderTold
            + QStringList{"askall", "ask 50", "askall", "ask 50", "ask 50", "ann 60 1"}
            + times({"ask 60"}, 13)
            + QStringList{"askall", "ask 60", "ask 60", "ask 60", "conflict 60 1 with link 3",
                          "ask 60"}
            + times(QStringList{"askall"} + times({"ask 60"}, 4), 5);
}

void TestAddressHolders::nothingAloneToAContestedAddress_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("out");
    QTest::newRow("an announcement elsewhere is answered alone")
        << kInUse + QStringList{"ann 2 60", "--", "ans 2 60"}
        << kInUseOut + QStringList{"ask 60", "--", "ann 60 2", "to 2 60"};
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
    // Claims at three addresses within a second: the first is asked at once, the other two by
    // one broadcast a second after it.
    QTest::newRow("one question to all a second, however many addresses are claimed")
        << QStringList{"ans 3 60", "ans 5 70", "check"} + kInUse
            + QStringList{"ann 2 50", "wait 200", "ann 4 60", "wait 200", "ann 6 70",
                          "wait 600", "ans 1 50", "ans 3 60", "ans 5 70", "wait 3000"}
        << QStringList{"ann 60 3", "ann 70 5", "to 3 60", "to 5 70"} + kInUseOut
            + QStringList{"askall", "held 1", "held 3", "held 5", "askall", "to 1 50",
                          "to 3 60", "to 5 70"};
}

void TestAddressHolders::theSearchForAFreeAddressIsBounded_data()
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
    // The claimant held .51 before it came to .50: the neighbour entry for .51 names its own
    // link, no other host's, and it is moved back there.
    QTest::newRow("a candidate whose entry names the host moved is free")
        << QStringList{"table", "proc 1 50 1", "proc 2 51 2", "ans 1 50", "ans 2 51", "check",
                       "wait 15000", "proc 2 50 2", "ann 2 50", "wait 2000"}
        << QStringList{"ann 50 1", "ann 51 2"} + times({"ask 50", "ask 51"}, 4)
            + QStringList{"to 1 50 via 1", "to 2 51 via 2", "askall", "held 1", "held 2",
                          "off none 2", "ask 51", "addr 2 51"};
    for (const bool holderFirst : {true, false}) {
        QStringList steps = kInUse;
        for (int octet = 51; octet <= 56; ++octet)
            steps << QStringLiteral("host %1").arg(octet);
        steps << "ann 2 50" << both(holderFirst);
        for (int i = 0; i < 6; ++i)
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
                              "conflict 50 2 no free address",
                              "askall",
                              "conflict 50 1 with 2"};
    }
    {
        // The hosts that held the candidates have left: the next search for a free address,
        // half a minute later, finds one; the operator was told once.
        QStringList steps = kInUse;
        for (int octet = 51; octet <= 56; ++octet)
            steps << QStringLiteral("host %1").arg(octet);
        steps << "ann 2 50" << both(true);
        for (int i = 0; i < 5; ++i)
            steps << "wait 1000" << both(true);
        steps << "hosts none";
        for (int i = 0; i < 31; ++i)
            steps << "wait 1000" << both(true);
        QTest::newRow("no free address is looked for again later")
            << steps
            << kInUseOut
                + QStringList{"askall", "held 1", "ask 51", "ask 52", "ask 53", "askall",
                              "ask 54", "ask 55", "conflict 50 2 no free address", "askall",
                              "conflict 50 1 with 2", "askall", "askall", "askall", "askall",
                              "askall", "askall", "askall", "askall", "askall", "ask 51",
                              "askall", "addr 2 51"};
    }
}

void TestAddressHolders::aProcessorHeardElsewhere_data()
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
    // Not heard lately, it claims an address where another is told: while that question is
    // under way it may be there, so it is reached nowhere.
    QTest::newRow("while it is asked about elsewhere it is reached nowhere")
        << QStringList{"ans 3 60", "check"} + kInUse
            + QStringList{"wait 12000", "ann 1 60", "ans 3 60", "wait 3000"}
        << QStringList{"ann 60 3", "to 3 60"} + kInUseOut
            + QStringList{"askall", "held 1", "held 3", "to 1 50", "to 3 60"};
    QTest::newRow("announced twice within the question: it lands at the last address")
        << kInUse + QStringList{"ann 1 63", "wait 500", "ann 1 64", "wait 2500", "wait 1000"}
        << kInUseOut + QStringList{"askall", "held 1", "askall", "ann 64 1", "to 1 64"};
    for (const bool listedFirst : {true, false}) {
        // Its listed address answers the question too: two hosts answer for one MAC.
        const QStringList answers = listedFirst ? QStringList{"ans 1 50", "ans 1 52"}
                                                : QStringList{"ans 1 52", "ans 1 50"};
        const QString which = listedFirst ? QStringLiteral(" (its listed address first)")
                                          : QStringLiteral(" (the other first)");
        // Reached there, and announced again (its mark ends), once the hold has ended.
        QTest::newRow(qPrintable(
            "both answer: nothing goes, told once, then its listed address alone" + which))
            << kInUse + QStringList{"ann 1 52"} + answers + QStringList{"wait 3000"} + answers
                + QStringList{"wait 3000", "ans 1 50", "wait 3000", "wait 19000", "--",
                              "wait 1000"}
            << kInUseOut + QStringList{"askall", "held 1", "conflict 50 1 at 52",
                                       "askall", "askall", "--", "ann 50 1", "to 1 50"};
        QTest::newRow(
            qPrintable("both answer, then the other alone: it is reached there" + which))
            << kInUse + QStringList{"ann 1 52"} + answers
                + QStringList{"wait 3000", "ans 1 52", "wait 3000", "--", "wait 20000"}
            << kInUseOut + QStringList{"askall", "held 1", "conflict 50 1 at 52", "askall",
                                       "--", "ann 52 1", "to 1 52"};
        // The same conflict back before its hold has ended (one of the two missed a question):
        // one hold, one box, its mark kept.
        QTest::newRow(qPrintable("a conflict back within the hold's end is told once" + which))
            << kInUse + QStringList{"ann 1 52"} + answers
                + QStringList{"wait 3000", "ans 1 50", "wait 3000", "wait 5000", "ann 1 52"}
                + answers + QStringList{"wait 3000"}
            << kInUseOut + QStringList{"askall", "held 1", "conflict 50 1 at 52", "askall",
                                       "askall", "askall"};
        // A second conflict of one MAC within one search, once the first has ended, is told.
        QTest::newRow(qPrintable("a second conflict is told again" + which))
            << kInUse + QStringList{"ann 1 52"} + answers
                + QStringList{"wait 3000", "ans 1 50", "wait 3000", "wait 20000", "heard 50",
                              "ann 1 52"}
                + answers + QStringList{"wait 3000"}
            << kInUseOut + QStringList{"askall", "held 1",   "conflict 50 1 at 52",
                                       "askall", "ann 50 1", "to 1 50",
                                       "askall", "held 1",   "conflict 50 1 at 52",
                                       "askall"};
    }
}

void TestAddressHolders::anAddressSwap_data()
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

void TestAddressHolders::inventedMacsKeepNoRoomFromAProcessor_data()
{
    QTest::addColumn<bool>("processorFirst");
    QTest::newRow("the processor answers first") << true;
    QTest::newRow("the processor answers after the inventions") << false;
}

void TestAddressHolders::inventedMacsKeepNoRoomFromAProcessor()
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
    // One question for the address the inventions claim, whichever came first.
    QCOMPARE(t.out.filter(QStringLiteral("askall")).size(), 1);
    QVERIFY2(t.out.filter(QStringLiteral("ann 51 ")).isEmpty(), qPrintable(t.out.join(" | ")));
    // The first invention gave way.
    if (!processorFirst)
        QVERIFY(!t.holders.devices().Find(macOf(1)));
    // One that takes a place after the search's check is told as any other, and the record
    // listed longest that never answered gives way (the list is kept sorted by address).
    Table late;
    QStringList fill{"check"};
    for (int mac = 1; mac <= DeviceList::kMaxProcessors; ++mac)
        fill << QStringLiteral("ann %1 %2").arg(mac).arg(mac <= 100 ? 200 - mac : mac % 100 + 1);
    late.run(fill);
    late.out.clear();
    late.run({"ans 254 220"});
    QVERIFY2(late.out.contains(QStringLiteral("ann 220 254")), qPrintable(late.out.join(" | ")));
    QVERIFY(!late.holders.devices().Find(macOf(1)));
    QVERIFY(late.holders.devices().Find(macOf(2)));
}

void TestAddressHolders::processorsWithoutAPlaceAreTold()
{
    Table t;
    QStringList steps;
    // The list full of processors that answered.
    for (int mac = 1; mac <= DeviceList::kMaxProcessors; ++mac)
        steps << QStringLiteral("ans %1 %2").arg(mac).arg(mac % 250 + 2);
    // Two more answer the search, one of them twice; then the check.
    steps << "ans 254 60" << "ans 255 61" << "ans 254 60" << "check";
    t.run(steps);
    QCOMPARE(t.out.filter(QStringLiteral("full ")), QStringList{"full 2"});
    // Told once a search: one more without a place answering later says nothing more.
    t.out.clear();
    t.run({"ans 0 62", "wait 1000"});
    QVERIFY(t.out.filter(QStringLiteral("full ")).isEmpty());
    // A new search tells it again.
    t.run({"search"});
    for (const QString &s : qAsConst(steps))
        t.run({s});
    QCOMPARE(t.out.filter(QStringLiteral("full ")), QStringList{"full 2"});
}

void TestAddressHolders::strangersAtOneAddressAreBounded()
{
    // A thousand hosts of a type the console does not control answer at the address of the
    // processor in use, in one round, then all again: at most four are ever known there.
    Table t;
    t.run(kInUse);
    QStringList round{"ann 1000 50 type=7"};
    for (int mac = 0; mac < 1000; ++mac)
        round << QStringLiteral("ans %1 50 type=7").arg(mac);
    t.run(round);
    t.run({"ans 1 50", "wait 3000"});
    t.run(round);
    t.run({"ans 1 50", "wait 3000"});
    const std::uint32_t at = addressOf("50");
    QVERIFY(t.holders.Contested(at));
    // The holder and four strangers at most.
    QVERIFY2(t.holders.KnownAt(at).size() <= 5,
             qPrintable(QString::number(t.holders.KnownAt(at).size())));
    QVERIFY(t.holders.KnownAt(at).contains(macOf(1)));
    // While the next question collects the same thousand again.
    t.run({"wait 1000"});
    t.run(round);
    QVERIFY2(t.holders.Collected(at) <= 5, qPrintable(QString::number(t.holders.Collected(at))));
}

void TestAddressHolders::requestsAskedAreBounded()
{
    // Ten thousand announcements from as many addresses, each answered by a request to it alone
    // (the console answers an announcement so): what is kept of those requests stays bounded.
    // One processor announces itself from another subnet's addresses, a new one each 1.1 s.
    Table t;
    for (int i = 0; i < 10000; ++i) {
        t.run({QStringLiteral("ann 9 10.%1.%2.7").arg(i / 250).arg(i % 250)});
        t.now += 1100;
    }
    QVERIFY2(t.holders.AskedAddresses() <= 4097,
             qPrintable(QString::number(t.holders.AskedAddresses())));
}

void TestAddressHolders::noFreeAddressIsToldOnce()
{
    Table t;
    QStringList steps = kInUse;
    for (int octet = 51; octet <= 56; ++octet)
        steps << QStringLiteral("host %1").arg(octet);
    steps << "ann 2 50";
    // Both answer every second for two minutes: a free address looked for again and again.
    for (int i = 0; i < 120; ++i)
        steps << both(true) << "wait 1000";
    t.run(steps);
    QCOMPARE(t.out.count(QStringLiteral("conflict 50 2 no free address")), 1);
    QCOMPARE(t.out.count(QStringLiteral("conflict 50 1 with 2")), 1);
    QVERIFY2(t.out.count(QStringLiteral("ask 51")) >= 2, qPrintable(t.out.join(" | ")));
}

void TestAddressHolders::aFreeAddressLookedForAgainTakesOnlyCheckedEntries()
{
    Table t;
    QStringList steps = kInUse;
    for (int octet = 51; octet <= 56; ++octet)
        steps << QStringLiteral("host %1").arg(octet);
    steps << "ann 2 50";
    for (int i = 0; i < 6; ++i)
        steps << both(true) << "wait 1000";
    t.run(steps);
    QVERIFY(t.out.contains(QStringLiteral("conflict 50 2 no free address")));
    // Half a minute on, .51 is asked again; the entries are still there a few seconds later.
    const int asked = t.out.count(QStringLiteral("ask 51"));
    for (int i = 0; i < 40 && t.out.count(QStringLiteral("ask 51")) == asked; ++i)
        t.run(both(true) + QStringList{"wait 1000"});
    QCOMPARE(t.out.count(QStringLiteral("ask 51")), asked + 1);
    t.out.clear();
    t.run(times(both(true) + QStringList{"wait 1000"}, 3));
    // The system's check has given the entries of the hosts that left up.
    t.run(QStringList{"hosts none"} + times(both(true) + QStringList{"wait 1000"}, 12));
    QVERIFY2(t.out.contains(QStringLiteral("addr 2 51")), qPrintable(t.out.join(" | ")));
    QVERIFY(!t.out.contains(QStringLiteral("ask 52")));
}

void TestAddressHolders::heardLatelyWhileContested()
{
    // Heard lately: two seconds.
    AddressTiming timing;
    timing.onlineMs = 2000;
    Table t(timing);
    // A host of a type the console does not control stays at the processor's address: a
    // dispute that holds its frames; the processor answers each question, the last 2.5 s ago.
    t.run(kInUse + QStringList{"ann 9 50 type=7", "ans 1 50", "ans 9 50 type=7", "wait 3000",
                               "wait 2500"});
    t.out.clear();
    t.run({"ann 1 52"});
    // Asked at both (the question goes at once), reached at neither meanwhile.
    QCOMPARE(t.out, QStringList{"askall"});
    QVERIFY(t.holders.Contested(addressOf("52")));
    QVERIFY(!t.holders.RouteOf(macOf(1), nullptr));
}

void TestAddressHolders::hostsThatMislead_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("said");
    QTest::addColumn<QStringList>("unsaid");
    // Three units of a rack share link 5 and each answers any request that reaches it; the
    // entry for .51 still names link 7, of a host that had that address before. The answer of
    // unit 2 to the requests the others' entries sent to the rack is no answer through link 7.
    const QStringList rack{"table",    "rack",     "proc 1 50 5", "proc 2 51 5", "proc 3 52 5",
                           "link 51 7", "ans 1 50", "ans 2 51",    "ans 3 52",    "check"};
    QTest::newRow("a rack answering for its units teaches no stale link")
        << rack + QStringList{"wait 12000", "--", "link 51 0", "wait 4000"}
        << QStringList{"to 1 50 via 5", "to 3 52 via 5", "to 2 51 via 5"}
        << QStringList{"to 2 51 via 7"};
    // Processor 2, in use at .60, held .50 before: the entry for .50 still names its link. Left
    // so for longer than the system keeps an entry it does not check, it is told as any other
    // host's link.
    const QStringList leftBehind{"table",    "proc 1 50 1", "proc 2 60 2", "ans 1 50",
                                 "ans 2 60", "check",       "wait 4000",   "link 50 2",
                                 "sees 50"};
    QTest::newRow("an entry another processor left behind that stays is told")
        << leftBehind + QStringList{"wait 40000", "--", "wait 40000"}
        << QStringList{"--", "conflict 50 1 with 2"} << QStringList{};
    // The same host no longer answers at its own address (a computer that once answered as a
    // processor): nothing it left behind, told once it is no longer heard.
    QTest::newRow("a listed host no longer heard holding another's address is told")
        << leftBehind + QStringList{"quiet 2", "wait 30000"}
        << QStringList{"conflict 50 1 with 2"} << QStringList{};
}

void TestAddressHolders::hostsThatMislead()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, said);
    QFETCH(QStringList, unsaid);
    Table t;
    t.run(steps);
    int from = 0;
    for (const QString &line : qAsConst(said)) {
        const int at = t.out.indexOf(line, from);
        QVERIFY2(at >= 0, qPrintable(line + ": " + t.out.join(" | ")));
        from = at + 1;
    }
    for (const QString &line : qAsConst(unsaid))
        QVERIFY2(!t.out.contains(line), qPrintable(line + ": " + t.out.join(" | ")));
}

void TestAddressHolders::holdsEndWithTheirCauses_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("told"); // before the mark "--"
    QTest::addColumn<QStringList>("reached"); // after it
    // Processors 1 to 3 at .50 to .52 on links 1 to 3, each reached through its link.
    const QStringList three{"table",    "proc 1 50 1", "proc 2 51 2", "proc 3 52 3",
                            "ans 1 50", "ans 2 51",    "ans 3 52",    "check",
                            "wait 4000"};
    // The entries of some of them come to name links no host has: each is a dispute, told;
    // then the entries are given up, and the system resolves the addresses anew.
    QTest::newRow("two entries naming links no host has")
        << three
            + QStringList{"link 50 7", "link 51 8", "sees 50", "sees 51", "wait 40000",
                          "link 50 0", "link 51 0", "--", "wait 8000"}
        << QStringList{"conflict 50 1 with link 7", "conflict 51 2 with link 8"}
        << QStringList{"to 1 50 via 1", "to 2 51 via 2"};
    // The same, the second turning a second and a half after the first, and the timer firing
    // a little late, as on a loaded machine.
    QTest::newRow("two entries turning apart")
        << three
            + QStringList{"link 50 7", "sees 50", "wait 1500 late 7", "link 51 8", "sees 51",
                          "wait 40000 late 7", "link 50 0", "link 51 0", "--",
                          "wait 8000 late 7"}
        << QStringList{"conflict 50 1 with link 7", "conflict 51 2 with link 8"}
        << QStringList{"to 1 50 via 1", "to 2 51 via 2"};
    QTest::newRow("three entries naming links no host has, turning apart")
        << three
            + QStringList{"link 50 7", "sees 50", "wait 1300 late 7", "link 51 8", "sees 51",
                          "wait 900 late 7", "link 52 9", "sees 52", "wait 40000 late 7",
                          "link 50 0", "link 51 0", "link 52 0", "--", "wait 10000 late 7"}
        << QStringList{"conflict 50 1 with link 7", "conflict 51 2 with link 8",
                       "conflict 52 3 with link 9"}
        << QStringList{"to 1 50 via 1", "to 2 51 via 2", "to 3 52 via 3"};
    QTest::newRow("the second of two ends while the first goes on")
        << three
            + QStringList{"link 50 7", "link 51 8", "sees 50", "sees 51", "wait 40000",
                          "link 51 0", "--", "wait 8000"}
        << QStringList{"conflict 50 1 with link 7", "conflict 51 2 with link 8"}
        << QStringList{"to 2 51 via 2"};
    // Beside a host that stays at .51 and cannot be moved (every candidate held).
    QStringList noFree = three;
    for (int octet = 53; octet <= 58; ++octet)
        noFree << QStringLiteral("host %1").arg(octet);
    QTest::newRow("a dispute beside one that finds no free address")
        << noFree
            + QStringList{"link 50 7", "sees 50", "wait 1500 late 7", "proc 4 51 4", "ann 4 51",
                          "wait 40000 late 7", "link 50 0", "--", "wait 8000 late 7"}
        << QStringList{"conflict 50 1 with link 7", "conflict 51 4 no free address"}
        << QStringList{"to 1 50 via 1"};
}

void TestAddressHolders::holdsEndWithTheirCauses()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, told);
    QFETCH(QStringList, reached);
    Table t;
    t.run(steps);
    const int mark = t.out.lastIndexOf(QStringLiteral("--"));
    QVERIFY(mark >= 0);
    const QStringList before = t.out.mid(0, mark);
    const QStringList after = t.out.mid(mark + 1);
    for (const QString &line : qAsConst(told))
        QVERIFY2(before.count(line) == 1, qPrintable(line + ": " + before.join(" | ")));
    for (const QString &line : qAsConst(reached))
        QVERIFY2(after.contains(line), qPrintable(line + ": " + after.join(" | ")));
}

QTEST_GUILESS_MAIN(TestAddressHolders)
#include "tst_addressholders.moc"
