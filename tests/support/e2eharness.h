#pragma once

// What the console's end-to-end programs share: the program folder they run from, the
// console run with a driver, the console's own log, the fake processor's log, and a driver's
// checks and waits. Header-only, for programs that link host_core and Qt5::Widgets.

#include <QAbstractButton>
#include <QApplication>
#include <QByteArray>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QPluginLoader>
#include <QPushButton>
#include <QRect>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QTranslator>
#include <QVector>

#include <algorithm>
#include <iterator>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>

#include <unistd.h>

#include "consoleinterface.h"
#include "consolemain.h"
#include "custommsgbox.h"
#include "eventually.h"
#include "mainwindow.h"
#include "netguard.h"
#include "pluginmanager.h"
#include "processorlog.h"
#include "programfolder.h"
#include "wirewords.h"

namespace kavtest {

inline qint64 monotonicMs()
{
    return monotonicUs() / 1000;
}

// The console's resident memory in KiB (VmRSS of /proc/self/status); -1 when unreadable.
// Reads a file only, so a thread of the driver's own may call it.
inline qint64 residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    const QRegularExpression rss(QStringLiteral("^VmRSS:\\s+(\\d+) kB"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = rss.match(QString::fromLatin1(status.readAll()));
    return m.hasMatch() ? m.captured(1).toLongLong() : -1;
}

// Datagrams that the UDP sockets of this network namespace lost to a full receive buffer
// (RcvbufErrors in /proc/net/snmp): what a loaded machine drops before the console sees it.
// -1 when unreadable.
inline qint64 udpReceiveBufferErrors()
{
    QFile snmp(QStringLiteral("/proc/net/snmp"));
    if (!snmp.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    QList<QByteArray> names;
    for (const QByteArray &line : snmp.readAll().split('\n')) {
        if (!line.startsWith("Udp: "))
            continue;
        const QList<QByteArray> words = line.simplified().split(' ');
        if (names.isEmpty()) {
            names = words;
            continue;
        }
        const int at = names.indexOf("RcvbufErrors");
        return at > 0 && at < words.size() ? words[at].toLongLong() : -1;
    }
    return -1;
}

// The frames of one direction and command in the fake processor's log, the run's file `log`
// (a rack of processor programs keeps one log each).
inline QVector<LoggedFrame> processorFrames(bool received, int command,
                                            const QString &log = QStringLiteral("processor.log"))
{
    QVector<LoggedFrame> out;
    for (const LoggedFrame &f : readProcessorLog(netnsFile(log))) {
        if (f.received == received && f.command() == command)
            out << f;
    }
    return out;
}

// The frames of one direction and command in the run's file `log` from `sinceUs` on.
inline QVector<LoggedFrame> framesSince(const QString &log, bool received, int command,
                                        qint64 sinceUs)
{
    QVector<LoggedFrame> out;
    for (const LoggedFrame &f : processorFrames(received, command, log)) {
        if (f.us >= sinceUs)
            out << f;
    }
    return out;
}

// The R9555 layer windows (0x804) with horizontal position `hpos` that the processor of the
// log `log` received from `sinceUs` on (a frame sent again counts again).
inline QVector<LoggedFrame> r9555LayerEdits(const QString &log, int hpos, qint64 sinceUs)
{
    constexpr int kLayer = 0x804;
    QVector<LoggedFrame> out;
    for (const LoggedFrame &f : framesSince(log, true, kLayer, sinceUs)) {
        const QByteArray p = f.params();
        if ((quint8(p[17]) | quint8(p[18]) << 8 | quint8(p[19]) << 16) == hpos)
            out << f;
    }
    return out;
}

// `frames` without the ones the console sent again after a late answer: a resend repeats a
// frame byte for byte, and the processor hears it as the same frame, not a further one.
inline QVector<LoggedFrame> withoutResends(const QVector<LoggedFrame> &frames)
{
    QVector<LoggedFrame> out;
    for (const LoggedFrame &f : frames) {
        if (std::none_of(out.cbegin(), out.cend(), [&f](const LoggedFrame &o) { return o.bytes == f.bytes; }))
            out << f;
    }
    return out;
}

// The frames of `command` the processor received after its first `since` ones, without the
// copies the console sent again, its acknowledgement being late under load, of an earlier
// frame: such a copy is not a new request.
inline QVector<LoggedFrame> framesReceivedAfter(int command, int since)
{
    const QVector<LoggedFrame> all = processorFrames(true, command);
    const QVector<LoggedFrame> earlier = all.mid(0, since);
    QVector<LoggedFrame> out;
    for (const LoggedFrame &f : withoutResends(all.mid(since))) {
        if (std::none_of(earlier.cbegin(), earlier.cend(), [&f](const LoggedFrame &e) { return e.bytes == f.bytes; }))
            out << f;
    }
    return out;
}

// The parameters of the first frame of one direction and command that `match` accepts; empty
// when there is none.
inline QByteArray firstProcessorFrame(bool received, int command,
                                      const std::function<bool(const QByteArray &)> &match)
{
    for (const LoggedFrame &f : processorFrames(received, command)) {
        if (match(f.params()))
            return f.params();
    }
    return QByteArray();
}

// Whether the processor acknowledged `command` (0x0400 naming it) at or after `sinceUs`; the
// processor of the log `log` in a run of several.
inline bool acknowledged(int command, qint64 sinceUs, const QString &log = QStringLiteral("processor.log"))
{
    for (const LoggedFrame &a : processorFrames(false, words::kAck, log)) {
        const QByteArray p = a.params();
        if (a.us >= sinceUs && p.size() >= 3 && (quint8(p[1]) | quint8(p[2]) << 8) == command)
            return true;
    }
    return false;
}

// Whether the processor of the log `log` has sent nothing but acknowledgements for `ms`: what
// the console asked of it, its inquiry included, has been answered.
inline bool answeredAll(const QString &log, int ms)
{
    qint64 last = 0;
    for (const LoggedFrame &f : readProcessorLog(netnsFile(log))) {
        if (!f.received && f.command() != words::kAck)
            last = f.us;
    }
    return monotonicUs() - last > qint64(ms) * 1000;
}

// Whether the processor of the log `log` acknowledged the last frame the console sent it that
// it acknowledges (all but discovery, address and announcement words): nothing of the console's
// waits for it, a frame the console sent of its own accord on an answer (an echo) included.
inline bool lastFrameAcknowledged(const QString &log)
{
    constexpr int kUnacknowledged[] = {words::kAck, words::kDiscover, words::kAnnounce,
                                        words::kSetAddress};
    const LoggedFrame *last = nullptr;
    const QVector<LoggedFrame> frames = readProcessorLog(netnsFile(log));
    for (const LoggedFrame &f : frames) {
        if (f.received && std::find(std::begin(kUnacknowledged), std::end(kUnacknowledged), f.command())
                              == std::end(kUnacknowledged))
            last = &f;
    }
    return !last || acknowledged(last->command(), last->us, log);
}

// The 16-bit little-endian value at `at` of a frame's parameters.
inline int le16(const QByteArray &p, int at)
{
    return quint8(p[at]) | quint8(p[at + 1]) << 8;
}

// The record that a device plug-in's model holds for the processor at `ip` named `name`, or
// null. The model lives in the plug-in's library, whose meta-objects are its own: its class is
// checked by name (`modelClass`) and the record read through the shared headers, `ModelType`
// being the framework's Model and `Record` the record's shared class.
template <class Record, class ModelType>
const Record *modelRecord(ConsoleInterface *plugin, const char *modelClass, const QString &ip, const QString &name)
{
    constexpr unsigned int kModelPoint = 16;
    QObject *model = plugin ? plugin->GetObject(kModelPoint) : nullptr;
    if (!model || !model->inherits(modelClass))
        return nullptr;
    for (const auto *r : static_cast<ModelType *>(model)->Machines()) {
        if (r->IsSameIp(ip) && r->GetName() == name)
            return static_cast<const Record *>(r);
    }
    return nullptr;
}

// The plug-in the console loaded under a metadata name, or null.
inline ConsoleInterface *pluginNamed(const QString &name)
{
    const QList<QPluginLoader *> loaders = pluginManager::instance()->allPlugins();
    const QList<QVariant> names = pluginManager::instance()->allPluginNames();
    for (int i = 0; i < loaders.size() && i < names.size(); ++i) {
        if (names.at(i).toString() == name)
            return qobject_cast<ConsoleInterface *>(loaders.at(i)->instance());
    }
    return nullptr;
}

// What the deliverable of translation base `base` shows for `source` of `context` in a
// language, from the program folder's translation files: the source text where the file has
// no translation.
inline QString translatedIn(const QString &base, int language, const char *context, const char *source)
{
    static const char *const kEndings[] = {"_English.qm", "_Chinese.qm", "_ChineseTrad.qm"};
    QTranslator translator;
    if (!translator.load(ProgramFolder::path() + QStringLiteral("/Language/") + base + QLatin1String(kEndings[language])))
        return QStringLiteral("<no translation file>");
    const QString text = translator.translate(context, source);
    return text.isEmpty() ? QString::fromUtf8(source) : text;
}

// The search panel's device-list title as a language shows it.
inline QString listTitleIn(int language)
{
    return translatedIn(QStringLiteral("LED_Destination"), language, "DestinationForm", "设备列表");
}

// The first widget below `root` whose class is or derives from `className` (a plug-in's
// classes are told apart by name: its meta-objects are its own), or null.
inline QWidget *childInheriting(QWidget *root, const char *className)
{
    if (!root)
        return nullptr;
    const QList<QWidget *> all = root->findChildren<QWidget *>();
    for (QWidget *w : all) {
        if (w->inherits(className))
            return w;
    }
    return nullptr;
}

// Emits a page's request SigFreshUI (Type, subType, Data) as the page itself would; false when
// the page has no such signal.
inline bool sendFreshUI(QObject *page, unsigned int type, unsigned int subType, void *data)
{
    return QMetaObject::invokeMethod(page, "SigFreshUI", Qt::DirectConnection,
                                     Q_ARG(unsigned int, type), Q_ARG(unsigned int, subType),
                                     Q_ARG(void *, data));
}

// Moves layer 0 on an R9555 LAYER page to 300, 200, 640 x 360, as a drag on its canvas ends:
// away from where a project holds it, so that opening the project has it to put back. False
// when the page has no such slot.
inline bool moveR9555LayerAway(QWidget *layerPage)
{
    return QMetaObject::invokeMethod(layerPage, "On_SigMouseMoveLayerCell", Q_ARG(int, 0),
                                     Q_ARG(QRect, QRect(300, 200, 640, 360)), Q_ARG(bool, true));
}

// The console's own log lines (categories "kav.*"), as written.
struct ConsoleLogLine {
    qint64 us;
    QString text;
};

// The console logs from its worker threads too (the sender's resends): the kept lines are
// appended and read under a lock.
inline std::mutex &consoleLogMutex()
{
    static std::mutex mutex;
    return mutex;
}

inline QVector<ConsoleLogLine> &consoleLogLines()
{
    static QVector<ConsoleLogLine> lines;
    return lines;
}

inline void keepLogLine(const QString &text)
{
    const ConsoleLogLine line{monotonicUs(), text};
    std::lock_guard<std::mutex> lock(consoleLogMutex());
    consoleLogLines() << line;
}

// The lines kept so far.
inline QVector<ConsoleLogLine> consoleLog()
{
    std::lock_guard<std::mutex> lock(consoleLogMutex());
    return consoleLogLines();
}

inline QtMessageHandler &previousMessageHandler()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

inline void keepConsoleLogLine(QtMsgType type, const QMessageLogContext &context, const QString &msg)
{
    if (context.category && QByteArray(context.category).startsWith("kav."))
        keepLogLine(msg);
    previousMessageHandler()(type, context, msg);
}

// Turns the console's debug lines on and keeps them in consoleLog().
inline void keepConsoleLog()
{
    QLoggingCategory::setFilterRules(QStringLiteral("kav.*.debug=true"));
    previousMessageHandler() = qInstallMessageHandler(keepConsoleLogLine);
}

// Read under the lock, not from a copy: a copy held while the console logs on makes its next
// line copy the whole log.
inline bool logged(const QString &text)
{
    std::lock_guard<std::mutex> lock(consoleLogMutex());
    for (const ConsoleLogLine &l : qAsConst(consoleLogLines())) {
        if (l.text == text)
            return true;
    }
    return false;
}

// Whether the console logged `text` from line `*from` on; `*from` moves past the lines read. A
// driver that waits for a line while the console logs one per frame reads each line once.
inline bool loggedSince(const QString &text, int *from)
{
    std::lock_guard<std::mutex> lock(consoleLogMutex());
    const QVector<ConsoleLogLine> &lines = consoleLogLines();
    for (; *from < lines.size(); ++*from) {
        if (lines[*from].text == text)
            return true;
    }
    return false;
}

// Whether the console logged a line starting with `text` from line `*from` on, as above.
inline bool loggedStartingSince(const QString &text, int *from)
{
    std::lock_guard<std::mutex> lock(consoleLogMutex());
    const QVector<ConsoleLogLine> &lines = consoleLogLines();
    for (; *from < lines.size(); ++*from) {
        if (lines[*from].text.startsWith(text))
            return true;
    }
    return false;
}

// How many inquiry ends (0x600) the console has taken in: its link logs each frame it hands on.
inline int inquiryEndsTaken()
{
    int n = 0;
    const QVector<ConsoleLogLine> lines = consoleLog();
    for (const ConsoleLogLine &l : lines)
        n += l.text.startsWith(QLatin1String("CommandType:600 ")) ? 1 : 0;
    return n;
}

// The whole content of a file; empty when it cannot be read.
inline QByteArray readWholeFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The first line in which two configurations the fake processor dumped differ, as "saved
// <line>, now <line>", looking only at the lines of `commands` (every line when empty); empty
// when they agree there.
inline QString firstDumpDifference(const QByteArray &saved, const QByteArray &now,
                                   const QStringList &commands = {})
{
    auto lines = [&commands](const QByteArray &dump) {
        QList<QByteArray> kept;
        for (const QByteArray &line : dump.split('\n')) {
            if (commands.isEmpty() || commands.contains(QString::fromLatin1(line.left(4))))
                kept << line;
        }
        return kept;
    };
    const QList<QByteArray> a = lines(saved), b = lines(now);
    for (int i = 0; i < qMax(a.size(), b.size()); ++i) {
        if (a.value(i) != b.value(i))
            return QStringLiteral("saved %1, now %2").arg(QString::fromLatin1(a.value(i)), QString::fromLatin1(b.value(i)));
    }
    return QString();
}

// Answers every message box that comes up, the host's and the plug-ins' alike: each plug-in
// carries its own copy of the box class, out of reach of CustomMsgBox::SetResponder, and a
// box's exec() runs an event loop of its own that a driver's wait never gets back from. A
// timer, which fires inside that loop too, clicks `answer` (Ok where the box has no such
// button) and keeps the box's text in `asked`, first handing it to `onBox` when one is given.
// `mostOpenAtOnce` counts the boxes it found open together (boxes opened on top of another).
class BoxAnswerer
{
public:
    explicit BoxAnswerer(std::function<void(const QString &text)> onBox = nullptr) : m_onBox(std::move(onBox))
    {
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { answerOpenBoxes(); });
        m_timer.start(30);
    }

    QDialogButtonBox::StandardButton answer = QDialogButtonBox::Ok;
    QStringList asked;
    int mostOpenAtOnce = 0;

private:
    void answerOpenBoxes()
    {
        QList<QWidget *> open;
        const auto windows = QApplication::topLevelWidgets();
        for (QWidget *w : windows) {
            if (w->isVisible() && w->inherits("CustomMsgBox"))
                open << w;
        }
        mostOpenAtOnce = qMax(mostOpenAtOnce, int(open.size()));
        for (QWidget *w : qAsConst(open)) {
            auto *buttons = w->findChild<QDialogButtonBox *>();
            QAbstractButton *b = buttons ? buttons->button(answer) : nullptr;
            if (!b && buttons)
                b = buttons->button(QDialogButtonBox::Ok);
            // The box's message is its longest label (the title is short).
            QString text;
            const auto labels = w->findChildren<QLabel *>();
            for (const QLabel *l : labels) {
                if (l->text().size() > text.size())
                    text = l->text();
            }
            asked << text;
            if (m_onBox)
                m_onBox(text);
            if (b)
                b->click();
            else
                w->close();
        }
    }

    QTimer m_timer;
    std::function<void(const QString &)> m_onBox;
};

// A driver's checks: each prints PASS or FAIL with its text and a failure is counted.
class E2eChecks
{
public:
    // With `closeStrayBoxes`, a message box that pops up is a failure that names its text,
    // and the box is answered, so nothing waits for an operator.
    explicit E2eChecks(bool closeStrayBoxes = false)
    {
        if (closeStrayBoxes) {
            m_strayBoxes = std::make_unique<BoxAnswerer>([this](const QString &text) {
                if (m_expectedBoxes.removeOne(text))
                    check(true, QStringLiteral("the message box expected came: ") + text);
                else
                    check(false, QStringLiteral("no message box expected, got: ") + text);
            });
        }
    }

    int failures = 0;

protected:
    // With stray boxes closed: a box with `text` is to come up once, and is no failure.
    void expectBox(const QString &text) { m_expectedBoxes << text; }
    // A box expected that is not to come after all (what it would tell did not happen).
    void forgetBox(const QString &text) { m_expectedBoxes.removeOne(text); }
    // Every box expected came up.
    bool expectedBoxesCame() const { return m_expectedBoxes.isEmpty(); }
    void check(bool ok, const QString &what)
    {
        std::fprintf(stderr, "%s: %s\n", ok ? "PASS" : "FAIL", qPrintable(what));
        if (!ok)
            ++failures;
    }
    // Lets the console run until `done` holds or `ms` have passed.
    bool waitFor(const std::function<bool()> &done, int ms = kEventuallyMs)
    {
        QElapsedTimer t;
        t.start();
        while (!done()) {
            if (t.elapsed() > ms)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return true;
    }
    // The search panel in the console's left panel, or null.
    static QWidget *searchPanel(MainWindow &window)
    {
        return window.LeftPanel()->findChild<QWidget *>(QStringLiteral("DestinationForm"));
    }
    // The device list's rows in list order; none without the panel.
    static QList<QWidget *> deviceRows(MainWindow &window)
    {
        QWidget *panel = searchPanel(window);
        QWidget *list = panel ? panel->findChild<QWidget *>(QStringLiteral("MachinePageDlg")) : nullptr;
        return list ? list->findChildren<QWidget *>(QStringLiteral("MachineCell")) : QList<QWidget *>();
    }
    // The rows the list shows, each as "name@ip", in list order.
    static QStringList shownRows(const QList<QWidget *> &rows)
    {
        QStringList out;
        for (QWidget *row : rows) {
            if (row->isVisibleTo(row->parentWidget()))
                out << row->property("name").toString() + QLatin1Char('@') + row->property("ip").toString();
        }
        return out;
    }
    // Presses the search panel's refresh and waits until the list shows the rows `expected`
    // ("name@ip", in list order), the top row selected. False when the panel is missing or the
    // list never showed them.
    bool searchLists(MainWindow &window, const QStringList &expected)
    {
        QWidget *panel = searchPanel(window);
        auto *refresh = panel ? panel->findChild<QAbstractButton *>(QStringLiteral("refreshButton")) : nullptr;
        const QList<QWidget *> rows = deviceRows(window);
        check(refresh && rows.size() >= expected.size(), QStringLiteral("the search panel, its refresh button and the device rows are there"));
        if (!refresh || rows.size() < expected.size())
            return false;
        refresh->click();
        const bool listed = waitFor([&] { return shownRows(rows) == expected; });
        check(listed, QStringLiteral("the list shows %1: %2").arg(expected.join(QLatin1String(", ")), shownRows(rows).join(QLatin1String(", "))));
        check(rows.first()->property("selected").toBool(), QStringLiteral("the top row is selected"));
        return listed;
    }
    // Presses the search panel's refresh and waits until the first device row shows `name` and
    // is selected (the first device found is chosen at once). False when the panel is missing
    // or the row never showed the name.
    bool selectFirstRow(MainWindow &window, const QString &name)
    {
        QWidget *panel = searchPanel(window);
        auto *refresh = panel ? panel->findChild<QAbstractButton *>(QStringLiteral("refreshButton")) : nullptr;
        const QList<QWidget *> rows = deviceRows(window);
        check(refresh && !rows.isEmpty(), QStringLiteral("the search panel, its refresh button and the device rows are there"));
        if (!refresh || rows.isEmpty())
            return false;
        QWidget *row = rows.first();
        refresh->click();
        const bool shown = waitFor([row, name] { return row->property("name").toString() == name; });
        check(shown, QStringLiteral("row 0 shows the processor as %1: %2").arg(name, row->property("name").toString()));
        check(row->property("selected").toBool(), QStringLiteral("row 0 is selected"));
        return shown;
    }
    // The console's device page for the first device row: the page of `plugin` waits in the
    // device stack behind the page of `first`, the row shows `row`, and once chosen the page
    // comes to the front under its title bar (class `titleBarClass`) naming the processor
    // `title`. `what` names the page in the checks. Returns the title bar; null when a check
    // on the way failed too badly to go on.
    QWidget *showsDevicePage(MainWindow &window, ConsoleInterface *plugin, ConsoleInterface *first,
                             const QString &row, const char *titleBarClass, const QString &title,
                             const QString &what)
    {
        check(plugin && first, QStringLiteral("the %1 plug-in and the page shown first are there").arg(what));
        if (!plugin || !first)
            return nullptr;
        QWidget *page = plugin->GetWidget();
        check(page && window.DevicePages()->indexOf(page) >= 0, QStringLiteral("the %1 page is in the device stack").arg(what));
        check(window.DevicePages()->currentWidget() == first->GetWidget(), QStringLiteral("the configured page is shown first"));
        if (!selectFirstRow(window, row))
            return nullptr;
        check(waitFor([&] { return window.DevicePages()->currentWidget() == page; }),
              QStringLiteral("the %1 page came to the front").arg(what));
        QWidget *bar = childInheriting(page, titleBarClass);
        check(bar && bar->isVisibleTo(page), QStringLiteral("the %1 page shows its title bar").arg(what));
        if (!bar)
            return nullptr;
        check(waitFor([bar, title] {
                  auto *name = bar->findChild<QLabel *>(QStringLiteral("TitleName"));
                  return name && name->text() == title;
              }),
              QStringLiteral("the title bar names the processor ") + title);
        return bar;
    }
    // Once an inquiry after the `taken` counted before has ended, the console has taken in all
    // the processor logging to `log` answered and `plugin`'s page is in front, presses its
    // title bar's (class `titleBarClass`) menu button `menu`, named `what` in the checks, as an
    // operator would. False when the inquiry never ended.
    bool openPageAfterInquiry(MainWindow &window, ConsoleInterface *plugin, int taken,
                              const QString &log, const char *titleBarClass, int menu,
                              const QString &what)
    {
        const bool inquired = waitFor([taken] { return inquiryEndsTaken() > taken; })
            && waitFor([log] { return answeredAll(log, 1500); });
        check(inquired, QStringLiteral("the inquiry of %1 ended and the console took it in").arg(log));
        QWidget *page = plugin ? plugin->GetWidget() : nullptr;
        check(page && waitFor([&window, page] { return window.DevicePages()->currentWidget() == page; }),
              QStringLiteral("the processor's page is in front"));
        QWidget *bar = page ? childInheriting(page, titleBarClass) : nullptr;
        auto *button = bar ? bar->findChild<QAbstractButton *>(QString::number(menu)) : nullptr;
        check(button && waitFor([button] { return button->isEnabled(); }),
              QStringLiteral("the %1 menu is there and usable").arg(what));
        if (button)
            button->click();
        return inquired;
    }
    // Waits for the frame of `command` that follows the `before` the processor had received (a
    // resend of one of those is not it), compares its parameters with `expected` and waits for
    // its acknowledgement; `what` names the frame in the checks.
    void expectSent(int command, int before, const QByteArray &expected, const QString &what)
    {
        check(waitFor([command, before] { return !framesReceivedAfter(command, before).isEmpty(); }),
              what + QStringLiteral(" reached the processor"));
        const LoggedFrame rx = framesReceivedAfter(command, before).value(0);
        check(rx.params() == expected, what + QStringLiteral(" bytes: ") + QString::fromLatin1(rx.params().toHex(' ')));
        check(waitFor([command, &rx] { return acknowledged(command, rx.us); }),
              QStringLiteral("the processor acknowledged ") + what);
    }

    // Appends `line` to the fake processor's control file (--control $KAV_NETNS_TMP/control,
    // or the run's file `controlFile` of one of several processors) and waits until the
    // processor has carried it out: it reads the file on a clock of its own and confirms each
    // line it took in <control file>.taken.
    bool tellProcessor(const QByteArray &line, const QString &controlFile = QStringLiteral("control"))
    {
        const QString path = netnsFile(controlFile);
        QFile control(path);
        if (!control.open(QIODevice::WriteOnly | QIODevice::Append) || control.write(line + '\n') <= 0)
            return false;
        control.close();
        const int lines = readWholeFile(path).count('\n');
        return waitFor([path, lines] { return readWholeFile(path + QStringLiteral(".taken")).count('\n') >= lines; });
    }

    // Has the fake processor (started with --control $KAV_NETNS_TMP/control) dump its
    // configuration into the run's file `name` and waits for it.
    bool dumpProcessor(const QString &name)
    {
        const QString path = netnsFile(name);
        QFile::remove(path);
        QFile control(netnsFile(QStringLiteral("control")));
        if (!control.open(QIODevice::WriteOnly | QIODevice::Append)
            || control.write("dump " + QFile::encodeName(path) + '\n') <= 0)
            return false;
        control.close();
        return waitFor([path] { return QFileInfo(path).size() > 0; });
    }

    // Asks the processor at `ip` for its whole configuration again, as the device list does on
    // a selected row, and waits for the inquiry's end (0x0600) in that processor's frame log.
    bool inquireAgain(QWidget *devicePanel, const QString &ip,
                      const QString &log = QStringLiteral("processor.log"))
    {
        constexpr int kInquiryEnd = 0x0600;
        const int ends = processorFrames(false, kInquiryEnd, log).size();
        QWidget *list = devicePanel
            ? devicePanel->findChild<QWidget *>(QStringLiteral("MachinePageDlg"))
            : nullptr;
        return list && QMetaObject::invokeMethod(list, "sigInquireMachineData", Q_ARG(QString, ip))
            && waitFor([ends, log] {
                   return processorFrames(false, kInquiryEnd, log).size() > ends;
               });
    }
    // inquireAgain(), then waits until the console has taken the whole answer in, not only the
    // processor sent it: what a save then writes. Needs the console's log kept.
    bool inquireAgainTakenIn(QWidget *devicePanel, const QString &ip,
                             const QString &log = QStringLiteral("processor.log"))
    {
        const int taken = inquiryEndsTaken();
        return inquireAgain(devicePanel, ip, log)
            && waitFor([taken] { return inquiryEndsTaken() > taken; });
    }
    // On a PROJECT page: chooses the action `button`, enters `name` and presses OK, the page's
    // question answered with `answer` by `boxes`.
    void projectAction(QWidget *page, BoxAnswerer &boxes, const char *button, const QString &name,
                       QDialogButtonBox::StandardButton answer)
    {
        auto *action = page ? page->findChild<QPushButton *>(QLatin1String(button)) : nullptr;
        auto *edit = page ? page->findChild<QLineEdit *>(QStringLiteral("ProjectNameEdit")) : nullptr;
        auto *ok = page ? page->findChild<QPushButton *>(QStringLiteral("OKBtn")) : nullptr;
        check(action && edit && ok, QStringLiteral("the project page has %1, the name field and OK").arg(QLatin1String(button)));
        if (!action || !edit || !ok)
            return;
        boxes.answer = answer;
        action->click();
        edit->setText(name);
        ok->click();
        boxes.answer = QDialogButtonBox::Ok;
    }
    // The current project a PROJECT page shows.
    static QString currentProjectOf(const QWidget *page)
    {
        auto *label = page ? page->findChild<QLabel *>(QStringLiteral("CurrentProjectLabel")) : nullptr;
        return label ? label->text() : QString();
    }

private:
    QStringList m_expectedBoxes;
    std::unique_ptr<BoxAnswerer> m_strayBoxes;
};

// Runs the console program; once its window is up, `drive` runs and its failure count is
// stored in `failures`, and the console ends. Every message box of the host is answered Ok.
inline int runConsole(int &argc, char **argv, const std::function<int(MainWindow &)> &drive, int &failures)
{
    return KavConsole::Run(argc, argv, [&drive, &failures](MainWindow &window) {
        CustomMsgBox::SetResponder([](const CustomMsgBox &) { return QDialogButtonBox::Ok; });
        failures = drive(window);
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    });
}

// The environment variable that carries a model-driven program's model into its relaunch in
// the program folder and into a second run.
constexpr char kModelVariable[] = "KAV_E2E_MODEL";

// The row of a program that runs for one model, `rowOf` looking it up by name: the model is the
// program's one argument and goes with the program into its folder through the environment,
// which the relaunch keeps (a run there has other arguments). Null, with the reason printed,
// when the argument names no model or there is none; `program` names the program in the usage.
template <class Row>
const Row *modelFromArguments(int argc, char **argv, const Row *(*rowOf)(const QByteArray &), const char *program)
{
    if (argc >= 2 && argv[1][0] != '-') {
        if (!rowOf(argv[1])) {
            std::fprintf(stderr, "no model %s\n", argv[1]);
            return nullptr;
        }
        qputenv(kModelVariable, argv[1]);
    }
    const Row *row = rowOf(qgetenv(kModelVariable));
    if (!row)
        std::fprintf(stderr, "usage: %s MODEL\n", program);
    return row;
}

inline bool copyInto(const QString &from, const QString &folder)
{
    return QFile::copy(from, folder + QLatin1Char('/') + QFileInfo(from).fileName());
}

// Copies the plug-in libraries at `paths` into `folder`/plugins.
inline bool installPlugins(const QString &folder, std::initializer_list<const char *> paths)
{
    const QDir dir(folder);
    if (!dir.mkpath(QStringLiteral("plugins")))
        return false;
    for (const char *path : paths) {
        if (!copyInto(QString::fromLocal8Bit(path), dir.filePath(QStringLiteral("plugins")))) {
            std::fprintf(stderr, "cannot copy %s\n", path);
            return false;
        }
    }
    return true;
}

// Lays out a program folder as the console ships (the program as `programName`, plugins/,
// Language/ with the .qm files of `languageDir`, config.ini holding `config`) inside the run's
// scratch folder, which netns2.sh removes, and runs this program again from there with the
// one argument `flag`. Every library keeps its own copy of the program-folder resolver, so
// only a program that really lives in its folder has the plug-ins read that folder too. The
// process stays the same (exec), so the harness's pid is still the console's. Returns only
// on failure.
inline int relaunchInProgramFolder(const QString &programName, std::initializer_list<const char *> plugins,
                                   const QString &languageDir, const QByteArray &config, const char *flag)
{
    if (qEnvironmentVariableIsEmpty("KAV_NETNS_TMP")) {
        std::fprintf(stderr, "run under tests/support/netns2.sh\n");
        return 1;
    }
    const QString folder = netnsFile(QStringLiteral("console"));
    const QDir dir(folder);
    if (!dir.mkpath(QStringLiteral("plugins")) || !dir.mkpath(QStringLiteral("Language")))
        return 1;
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    const QString program = dir.filePath(programName);
    if (self.isEmpty() || !QFile::copy(self, program))
        return 1;
    if (!installPlugins(folder, plugins))
        return 1;
    const QDir languages(languageDir);
    for (const QString &qm : languages.entryList({QStringLiteral("*.qm")}, QDir::Files))
        copyInto(languages.filePath(qm), dir.filePath(QStringLiteral("Language")));
    QFile configFile(dir.filePath(QStringLiteral("config.ini")));
    if (!configFile.open(QIODevice::WriteOnly) || configFile.write(config) <= 0)
        return 1;
    configFile.close();

    const QByteArray path = QFile::encodeName(program);
    char *const args[] = {const_cast<char *>(path.constData()), const_cast<char *>(flag), nullptr};
    execv(path.constData(), args);
    std::perror("execv");
    return 1;
}

// The whole of a one-run end-to-end program: in the machine's namespace nothing starts; the
// first start lays out the program folder (plug-ins, the language files of `languageDir`,
// config.ini holding `config`) and runs again from there; that run starts the console and,
// once its window is up, a Driver (constructed with the MainWindow, then run(); it counts its
// failures). Returns the process's exit code: 0 only when the console ran and nothing failed.
template <class Driver>
int endToEndMain(int argc, char **argv, const QString &programName,
                 std::initializer_list<const char *> plugins, const QString &languageDir,
                 const QByteArray &config, const char *title)
{
    static const char kInFolder[] = "--in-program-folder";
    requireIsolatedNetwork();
    if (argc < 2 || qstrcmp(argv[1], kInFolder) != 0)
        return relaunchInProgramFolder(programName, plugins, languageDir, config, kInFolder);

    keepConsoleLog();

    int failures = 0;
    const int rc = runConsole(argc, argv, [](MainWindow &window) {
        Driver driver(window);
        driver.run();
        return driver.failures;
    }, failures);
    std::fprintf(stderr, "%s end to end: %d failure(s)\n", title, failures);
    return rc != 0 || failures ? 1 : 0;
}

// Starts the console again as a person would: the same program, folder and processor, with
// the arguments `inFolder` and `flag`. Returns only on failure.
inline int runAgain(char **argv, const char *inFolder, const char *flag)
{
    char *const args[] = {argv[0], const_cast<char *>(inFolder), const_cast<char *>(flag), nullptr};
    execv(argv[0], args);
    std::perror("execv");
    return 1;
}

} // namespace kavtest
