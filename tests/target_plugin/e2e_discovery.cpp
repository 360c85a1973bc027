// A rack of processors over a real wire: the console program (KavConsole::Run) with TargetPlugin
// and two stub device plug-ins in one network namespace, the fake processor answering as many
// processors of type 10, id 30 in another (tests/support/netns2.sh, fake --count). The driver
// presses refresh once and follows the device list filling up; then every row's processor must
// hear its heart-beat at the address the row shows and acknowledge it from there.
//
//   e2e_discovery rack    16 processors at 10.77.0.50 .. 65: all listed, the first selected
//   e2e_discovery clash   16 processors all at 192.168.1.26, outside the console's network:
//                         each is moved to an address of its own there, then listed
//   e2e_discovery extra   17 processors: the 17th finds no row and the operator is told, the
//                         console carries on and a second search lists the same 16 and tells
//                         it again
//
// Besides its checks it prints the time from pressing refresh to the 16th row (bench/ runs it
// for that figure; nothing here asserts a duration).

#include <QAbstractButton>
#include <QHostAddress>
#include <QPointer>
#include <QSet>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <cstdio>

#include "e2eharness.h"
#include "mainwindow.h"
#include "netguard.h"
#include "processorlog.h"
#include "programfolder.h"

namespace {

const QString kConsoleIp = QStringLiteral("10.77.0.1");
const QString kFactoryIp = QStringLiteral("192.168.1.26");
constexpr int kRows = 16;
using namespace kavtest::words;

enum class Mode { Rack, Clash, Extra };

using kavtest::processorFrames;

int countLogged(const QString &prefix, qint64 fromUs = 0)
{
    int n = 0;
    const QVector<kavtest::ConsoleLogLine> lines = kavtest::consoleLog();
    for (const kavtest::ConsoleLogLine &l : lines)
        n += l.us >= fromUs && l.text.startsWith(prefix) ? 1 : 0;
    return n;
}

// When the log line starting with `prefix` was written after `fromUs`; -1 when it was not.
qint64 loggedAt(const QString &prefix, qint64 fromUs)
{
    const QVector<kavtest::ConsoleLogLine> lines = kavtest::consoleLog();
    for (const kavtest::ConsoleLogLine &l : lines) {
        if (l.us >= fromUs && l.text.startsWith(prefix))
            return l.us;
    }
    return -1;
}

// Whether each processor at `addresses` heard a heart-beat at its own address after `fromUs`
// and acknowledged it from there.
bool heartBeatsAnswered(const QStringList &addresses, qint64 fromUs)
{
    QSet<QString> heard;
    QSet<QString> answered;
    for (const kavtest::LoggedFrame &f : kavtest::readProcessorLog(kavtest::netnsFile(QStringLiteral("processor.log")))) {
        if (f.us < fromUs)
            continue;
        if (f.received && f.command() == kHeartBeat)
            heard << f.local;
        else if (!f.received && f.command() == kAck && f.params().mid(1, 2) == QByteArray::fromHex("0082")
                 && heard.contains(f.local))
            answered << f.local;
    }
    for (const QString &a : addresses) {
        if (!answered.contains(a))
            return false;
    }
    return true;
}

QString address(quint32 v)
{
    return QStringLiteral("%1.%2.%3.%4").arg(v >> 24).arg((v >> 16) & 0xFF).arg((v >> 8) & 0xFF).arg(v & 0xFF);
}

class Driver : public kavtest::E2eChecks
{
public:
    Driver(MainWindow &window, Mode mode)
        : kavtest::E2eChecks(true)
        , m_window(window)
        , m_mode(mode)
    {
    }

    void run();

private:
    int listed() const
    {
        int n = 0;
        for (const QPointer<QWidget> &row : m_rows)
            n += row && row->property("used").toBool() && !row->isHidden() ? 1 : 0;
        return n;
    }
    QStringList rowAddresses() const
    {
        QStringList out;
        for (const QPointer<QWidget> &row : m_rows)
            out << (row && row->property("used").toBool() ? row->property("ip").toString() : QString());
        return out;
    }
    // Presses refresh and waits for 16 rows; the time from the press to the 16th row, or -1.
    qint64 search(QAbstractButton *refresh, const QString &round);
    void checkRows(const QString &round);
    void checkInquiry(const QString &round, qint64 fromUs);
    void checkHeartBeats(const QString &round, qint64 fromUs);

    MainWindow &m_window;
    Mode m_mode;
    QVector<QPointer<QWidget>> m_rows;
};

qint64 Driver::search(QAbstractButton *refresh, const QString &round)
{
    const qint64 pressedUs = kavtest::monotonicUs();
    refresh->click();
    const bool full = waitFor([this] { return listed() == kRows; });
    check(full, QStringLiteral("%1: all %2 rows listed (%3)").arg(round).arg(kRows).arg(listed()));
    if (!full)
        return -1;
    const qint64 lastRowUs = loggedAt(QStringLiteral("row %1: ").arg(kRows - 1), pressedUs);
    check(lastRowUs > 0, QStringLiteral("%1: the 16th row was logged").arg(round));
    if (lastRowUs < 0)
        return -1;
    const qint64 ms = (lastRowUs - pressedUs) / 1000;
    const qint64 firstRowUs = loggedAt(QStringLiteral("row 0: "), pressedUs);
    // The broadcast of this search as the processors heard it.
    qint64 broadcastUs = -1;
    for (const kavtest::LoggedFrame &f : processorFrames(true, kDiscover))
        broadcastUs = f.us >= pressedUs ? f.us : broadcastUs;
    std::printf("%s: search to 16th row %lld ms, broadcast to 16th row %lld ms, 1st to 16th row %lld ms\n",
                qPrintable(round), static_cast<long long>(ms),
                static_cast<long long>(broadcastUs < 0 ? -1 : (lastRowUs - broadcastUs) / 1000),
                static_cast<long long>((lastRowUs - firstRowUs) / 1000));
    std::fflush(stdout);
    return ms;
}

void Driver::checkRows(const QString &round)
{
    const QStringList ips = rowAddresses();
    QSet<QString> macs;
    bool named = true;
    for (int i = 0; i < m_rows.size(); ++i) {
        macs << m_rows[i]->property("mac").toString();
        named = named && m_rows[i]->property("name").toString() == QStringLiteral("LED_G256-%1").arg(i + 1);
    }
    check(macs.size() == kRows, QStringLiteral("%1: 16 different MACs").arg(round));
    check(named, QStringLiteral("%1: rows named LED_G256-1 .. LED_G256-16").arg(round));
    check(QSet<QString>(ips.begin(), ips.end()).size() == kRows,
          QStringLiteral("%1: 16 different addresses: %2").arg(round, ips.join(QLatin1Char(' '))));

    if (m_mode == Mode::Clash) {
        // Each moved into the console's network, to an address neither the console's nor the
        // one they all shared.
        bool inside = true;
        for (const QString &ip : ips) {
            const QHostAddress a(ip);
            inside = inside && a.isInSubnet(QHostAddress(kConsoleIp), 24) && ip != kConsoleIp
                && (a.toIPv4Address() & 0xFF) != 0 && (a.toIPv4Address() & 0xFF) != 255;
        }
        check(inside, QStringLiteral("%1: every address is a free one of 10.77.0.0/24").arg(round));
    } else {
        // The hub lists in address order: .50 first.
        QStringList expected;
        for (int i = 0; i < kRows; ++i)
            expected << address(QHostAddress(QStringLiteral("10.77.0.50")).toIPv4Address() + quint32(i));
        check(ips == expected, QStringLiteral("%1: rows hold 10.77.0.50 .. 65 in order").arg(round));
    }

    bool onlyFirst = m_rows[0]->property("selected").toBool();
    for (int i = 1; i < m_rows.size(); ++i)
        onlyFirst = onlyFirst && !m_rows[i]->property("selected").toBool();
    check(onlyFirst, QStringLiteral("%1: row 0 is selected, no other").arg(round));
}

void Driver::checkInquiry(const QString &round, qint64 fromUs)
{
    // The first row's processor answers the inquiry from its (possibly new) address.
    check(waitFor([fromUs] { return countLogged(QStringLiteral("inquiry ended"), fromUs) > 0; }),
          QStringLiteral("%1: the first row's inquiry ended").arg(round));
    check(countLogged(QStringLiteral("inquiry timed out"), fromUs) == 0, QStringLiteral("%1: no inquiry timed out").arg(round));
}

void Driver::checkHeartBeats(const QString &round, qint64 fromUs)
{
    // The console carries on: each row asks its processor for a sign of life at the address
    // the row shows, every one gets through (one frame in flight at a time, so one left
    // unacknowledged would hold back the rest), and the rows stay as they are.
    const QStringList before = rowAddresses();
    check(waitFor([before, fromUs] { return heartBeatsAnswered(before, fromUs); }),
          QStringLiteral("%1: every row's processor heard a heart-beat at its address and acknowledged it").arg(round));
    bool online = true;
    for (const QPointer<QWidget> &row : qAsConst(m_rows))
        online = online && row && row->property("online").toBool();
    check(rowAddresses() == before && listed() == kRows && online,
          QStringLiteral("%1: the 16 rows stay, on line, while the console runs").arg(round));
}

void Driver::run()
{
    QWidget *panel = m_window.LeftPanel()->findChild<QWidget *>(QStringLiteral("DestinationForm"));
    QWidget *list = panel ? panel->findChild<QWidget *>(QStringLiteral("MachinePageDlg")) : nullptr;
    auto *refresh = panel ? panel->findChild<QAbstractButton *>(QStringLiteral("refreshButton")) : nullptr;
    check(list && refresh, QStringLiteral("the search panel, its device list and refresh button are there"));
    if (!list || !refresh)
        return;
    for (QWidget *row : list->findChildren<QWidget *>(QStringLiteral("MachineCell")))
        m_rows << row;
    check(m_rows.size() == kRows, QStringLiteral("the device list has 16 rows"));
    if (m_rows.size() != kRows)
        return;

    // The 17th, without a row, is told once a search, by its address (no translation
    // installed: the console speaks the source text).
    const QString rowless = QStringLiteral("The device list shows at most 16 devices: 1 more "
                                           "device(s) answered this search without a row in it, "
                                           "and cannot be selected.\n10.77.0.66");
    if (m_mode == Mode::Extra)
        expectBox(rowless);
    const qint64 startUs = kavtest::monotonicUs();
    if (search(refresh, QStringLiteral("first search")) < 0)
        return;
    checkRows(QStringLiteral("first search"));
    // The search's broadcast, once; besides it only the console's questions to an address it
    // gives or a processor answered at (its link is learned from a question there alone, a
    // processor without a row too): one before it gives it (which the system may hand over once
    // the processor holds the address), one once the processor confirmed it, whose answer
    // says it is there, and one in the window that learns its link where that went later (a
    // question to all about the others went meanwhile); at most three per address.
    QStringList broadcasts, asked;
    for (const kavtest::LoggedFrame &f : processorFrames(true, kDiscover))
        (f.local.isEmpty() || f.local.endsWith(QLatin1String(".255")) ? broadcasts : asked) << f.local;
    QStringList given = rowAddresses();
    for (const kavtest::LoggedFrame &f : processorFrames(false, kDiscover))
        given << f.local;
    bool onlyGiven = true;
    for (const QString &a : qAsConst(asked))
        onlyGiven = onlyGiven && given.contains(a) && asked.count(a) <= 3;
    asked.removeDuplicates();
    check(broadcasts.size() == 1 && onlyGiven,
          QStringLiteral("the processors heard one search, and besides it at most three questions at each address given or answered at (%1)")
              .arg(asked.join(QLatin1Char(' '))));

    const QVector<kavtest::LoggedFrame> moves = processorFrames(true, kSetAddress);
    if (m_mode == Mode::Clash) {
        // One address command per processor, each for its own MAC, each giving the address
        // its row now shows.
        QSet<QByteArray> macs;
        QStringList given;
        for (const kavtest::LoggedFrame &f : moves) {
            macs << f.params().left(6);
            const QByteArray p = f.params();
            given << QStringLiteral("%1.%2.%3.%4").arg(quint8(p[6])).arg(quint8(p[7])).arg(quint8(p[8])).arg(quint8(p[9]));
        }
        check(moves.size() == kRows && macs.size() == kRows,
              QStringLiteral("16 address commands, one per MAC (%1 for %2 MACs)").arg(moves.size()).arg(macs.size()));
        QStringList shown = rowAddresses();
        shown.sort();
        given.sort();
        check(given == shown, QStringLiteral("the rows show the addresses given: ") + given.join(QLatin1Char(' ')));
        check(!rowAddresses().contains(kFactoryIp), QStringLiteral("no row keeps the shared address"));
    } else {
        check(moves.isEmpty(), QStringLiteral("no processor was moved (%1 address commands)").arg(moves.size()));
    }
    checkInquiry(QStringLiteral("first search"), startUs);
    checkHeartBeats(QStringLiteral("first search"), startUs);

    if (m_mode != Mode::Extra)
        return;
    int turnedAway = 0;
    const QVector<kavtest::ConsoleLogLine> lines = kavtest::consoleLog();
    for (const kavtest::ConsoleLogLine &l : lines)
        turnedAway += l.text.contains(QLatin1String("not listed: all 16 rows are taken")) ? 1 : 0;
    check(countLogged(QStringLiteral("device 10.77.0.66 (")) == 1 && turnedAway == 1,
          QStringLiteral("the 17th processor, 10.77.0.66, was turned away, no other"));
    check(waitFor([this] { return expectedBoxesCame(); }),
          QStringLiteral("the operator was told of the processor without a row"));
    expectBox(rowless);
    // A second search, while heart-beats are under way, lists the same sixteen.
    const QStringList before = rowAddresses();
    const qint64 againUs = kavtest::monotonicUs();
    if (search(refresh, QStringLiteral("second search")) < 0)
        return;
    checkRows(QStringLiteral("second search"));
    check(rowAddresses() == before, QStringLiteral("the second search lists the same 16"));
    check(countLogged(QStringLiteral("device 10.77.0.66 ("), againUs) == 1,
          QStringLiteral("the 17th is turned away again"));
    check(waitFor([this] { return expectedBoxesCame(); }),
          QStringLiteral("and told again, once"));
    checkInquiry(QStringLiteral("second search"), againUs);
    check(processorFrames(false, kInquiryEnd).size() >= 2, QStringLiteral("the processor ended both inquiries"));
}

} // namespace

int main(int argc, char **argv)
{
    kavtest::requireIsolatedNetwork();
    const QByteArray arg = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    Mode mode = Mode::Rack;
    if (arg == "clash")
        mode = Mode::Clash;
    else if (arg == "extra")
        mode = Mode::Extra;
    else if (arg != "rack") {
        std::fprintf(stderr, "usage: e2e_discovery rack|clash|extra\n");
        return 2;
    }

    QTemporaryDir folder;
    if (!folder.isValid() || !kavtest::installPlugins(folder.path(), {KAV_TARGET_PLUGIN, KAV_STUB_256, KAV_STUB_R9555}))
        return 1;
    ProgramFolder::setOverride(folder.path());
    kavtest::keepConsoleLog();

    int failures = 0;
    const int rc = kavtest::runConsole(argc, argv, [mode](MainWindow &window) {
        Driver driver(window, mode);
        driver.run();
        return driver.failures;
    }, failures);
    std::fprintf(stderr, "discovery (%s): %d failure(s)\n", arg.constData(), failures);
    return rc != 0 || failures ? 1 : 0;
}
