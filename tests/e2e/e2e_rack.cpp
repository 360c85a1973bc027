// A mixed rack from end to end: the console program (KavConsole::Run) with TargetPlugin and all
// six device plug-ins runs in one network namespace; on the same wire (netns2.sh with one -b
// each) one fake processor program of every model runs in a namespace of its own, each with its
// own MAC and address (10.77.0.50 for the R9555, then one up for each LED model in the order of
// the table below) and its own frame log.
//
// The driver presses refresh and waits for the whole rack in the device list, each row under the
// list's name for its model, in address order, the R9555 in the top row chosen at once. Then it
// clicks every other row in turn, answers the list's question, and follows the processor
// through its inquiry to the page of the plug-in that serves it. Every plug-in's model holds
// exactly the processors of its own models, each under its own MAC, and a processor's state,
// once inquired, stays as it was while the processors chosen after it answer their own
// inquiries.

#include <QLabel>
#include <QMouseEvent>
#include <QStackedWidget>

#include <algorithm>
#include <cstdio>

#include "consoleinterface.h"
#include "e2e_rackstate.h"
#include "e2eharness.h"
#include "ledcommands.h"
#include "machinedata.h"
#include "mainwindow.h"
#include "model.h"
#include "processorlog.h"

namespace {

using namespace kavtest::words;
constexpr unsigned int kModelPoint = 16;
const QString kQuestion = QStringLiteral("Inquire The Machine Data?");

// One processor of the rack, in the order of its address.
struct RackUnit {
    const char *model;      // the fake's model
    const char *ip;
    const char *plugin;     // the plug-in the host routes its machine type and id to
    const char *modelClass; // the class of that plug-in's model
    const char *row;        // the device list's name for it
    const char *titleBar;   // the class of the plug-in's title bar
    const char *title;      // the name the plug-in gives it
};

const RackUnit kRack[] = {
    {"r9555", "10.77.0.50", "R9555Plugin", "KAV_R9555_Model", "R3555-1", "KAV_R9555TitleBar", "R3555"},
    {"led281", "10.77.0.51", "281Plugin", "LED_281_Model", "LED_G281-2", "Led_281TitleBar", "LED-G281"},
    {"led281-nine", "10.77.0.52", "281Plugin", "LED_281_Model", "LED_GX81_C-3", "Led_281TitleBar", "LED-GX81_C"},
    {"led152s", "10.77.0.53", "152sPlugin", "LED_152_Model", "LED-G152-4", "Led_152TitleBar", "LED-G152"},
    {"ledg481", "10.77.0.54", "152sPlugin", "LED_152_Model", "LED-305HPlus-5", "Led_152TitleBar", "LED-305HPlus"},
    {"led285", "10.77.0.55", "285Plugin", "LED_285_Model", "LED_G285-6", "Led_285TitleBar", "LED-G285"},
    {"led335plusb", "10.77.0.56", "335plus_B_Plugin", "LED_285_Model", "LED-335DPlus-B-7", "Led_285TitleBar", "LED-G335PS_B"},
    {"led256", "10.77.0.57", "256Plugin", "LED_256_Model", "LED_G256-8", "Led_256TitleBar", "LED-G256"},
};
constexpr int kRackSize = int(sizeof kRack / sizeof kRack[0]);
const char *const kPlugins[] = {"R9555Plugin", "281Plugin", "152sPlugin", "285Plugin", "335plus_B_Plugin", "256Plugin"};

bool isR9555(const RackUnit &u)
{
    return qstrcmp(u.model, "r9555") == 0;
}

// What netns2.sh lists of every processor host in -b order: KAV_PROCESSOR_IPS or _MACS.
QStringList hostList(const char *variable)
{
    return qEnvironmentVariable(variable).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The frame log of the processor at `ip`.
QString logOf(const QString &ip)
{
    return QStringLiteral("processor-%1.log").arg(ip);
}

// The inquiry answers the processor at `ip` has ended.
int inquiryEnds(const QString &ip)
{
    return kavtest::processorFrames(false, kInquiryEnd, logOf(ip)).size();
}

// The inquiry ends the console has taken in (the device list logs each).
int inquiriesTaken()
{
    const QVector<kavtest::ConsoleLogLine> log = kavtest::consoleLog();
    return int(std::count_if(log.cbegin(), log.cend(), [](const kavtest::ConsoleLogLine &l) { return l.text == QLatin1String("inquiry ended"); }));
}

// The records a plug-in's model holds, or none when the model is not of `modelClass`.
QVector<MachineData *> recordsOf(ConsoleInterface *plugin, const char *modelClass)
{
    QObject *model = plugin ? plugin->GetObject(kModelPoint) : nullptr;
    if (!model || !model->inherits(modelClass))
        return {};
    return static_cast<Model *>(model)->Machines();
}

class Driver : public QObject, public kavtest::E2eChecks
{
    Q_OBJECT
public:
    explicit Driver(MainWindow &window)
        : m_window(window), m_boxes([this](const QString &text) {
              if (text != kQuestion)
                  check(false, QStringLiteral("no other message box expected, got: ") + text);
          })
    {
    }

    void run();

private:
    const MachineData *record(const RackUnit &u) const
    {
        for (MachineData *r : recordsOf(kavtest::pluginNamed(QLatin1String(u.plugin)), u.modelClass)) {
            if (r->IsSameIp(QLatin1String(u.ip)))
                return r;
        }
        return nullptr;
    }
    // The processor's state as the plug-in holds it, field by field; empty without a record.
    QStringList state(const RackUnit &u) const
    {
        const MachineData *r = record(u);
        if (!r)
            return {};
        return isR9555(u) ? rackstate::r9555State(r) : rackstate::ledState(r);
    }
    bool listsRack();
    bool choose(int index);
    bool showsPage(const RackUnit &u);
    void checkInquired(const RackUnit &u);
    void checkRecordsByModel();

    MainWindow &m_window;
    kavtest::BoxAnswerer m_boxes;
    // The states of the processors inquired so far, as they were when their inquiry ended.
    QVector<QStringList> m_states;
};

void Driver::run()
{
    QStringList ips;
    for (const RackUnit &u : kRack)
        ips << QLatin1String(u.ip);
    const bool laidOut = hostList("KAV_PROCESSOR_IPS") == ips && hostList("KAV_PROCESSOR_MACS").size() == kRackSize;
    check(laidOut, QStringLiteral("one processor host per unit of the rack, at its address: ")
                       + qEnvironmentVariable("KAV_PROCESSOR_IPS"));
    if (!laidOut || !listsRack())
        return;
    const RackUnit &top = kRack[0];
    check(waitFor([ip = QLatin1String(top.ip)] { return inquiryEnds(ip) > 0; }),
          QStringLiteral("the top row's %1 was inquired at once").arg(QLatin1String(top.model)));
    if (!showsPage(top))
        return;
    check(waitFor([] { return kavtest::logged(QStringLiteral("inquiry ended")); }), QStringLiteral("the console took in the top row's inquiry"));
    checkInquired(top);
    m_states << state(top);
    for (int i = 1; i < kRackSize; ++i) {
        if (!choose(i) || !showsPage(kRack[i]))
            return;
        checkInquired(kRack[i]);
        // What the processors chosen before answered is still all their plug-ins hold of them.
        for (int k = 0; k < m_states.size(); ++k) {
            const QStringList now = state(kRack[k]);
            QString differs;
            for (int l = 0; l < qMax(now.size(), m_states[k].size()) && differs.isEmpty(); ++l) {
                if (now.value(l) != m_states[k].value(l))
                    differs = QStringLiteral(": was %1, now %2").arg(m_states[k].value(l), now.value(l));
            }
            check(differs.isEmpty(), QStringLiteral("the %1's state is unchanged after the %2's inquiry%3")
                                         .arg(QLatin1String(kRack[k].model), QLatin1String(kRack[i].model), differs));
        }
        m_states << state(kRack[i]);
    }
    checkRecordsByModel();
    QStringList questions;
    for (int i = 1; i < kRackSize; ++i)
        questions << kQuestion;
    check(m_boxes.asked == questions,
          QStringLiteral("each click asked \"%1\" once: %2").arg(kQuestion, m_boxes.asked.join(QLatin1String(" | "))));
}

// Refresh, and every processor of the rack listed under its model's name in address order,
// the top row selected.
bool Driver::listsRack()
{
    for (const char *name : kPlugins)
        check(kavtest::pluginNamed(QLatin1String(name)) != nullptr, QStringLiteral("the plug-in %1 is loaded").arg(QLatin1String(name)));
    QStringList expected;
    for (const RackUnit &u : kRack)
        expected << QLatin1String(u.row) + QLatin1Char('@') + QLatin1String(u.ip);
    return searchLists(m_window, expected);
}

// Clicks row `index`, answers the list's question and waits for the processor's inquiry to end
// on the wire and in the console; only that row is selected then.
bool Driver::choose(int index)
{
    const RackUnit &u = kRack[index];
    const QString ip = QLatin1String(u.ip);
    const QList<QWidget *> list = deviceRows(m_window);
    QWidget *row = list.value(index);
    if (!row)
        return false;
    const int ends = inquiryEnds(ip);
    const int asked = m_boxes.asked.size();
    const int taken = inquiriesTaken();
    const QPoint at = row->rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, at, row->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(row, &press);
    check(m_boxes.asked.size() == asked + 1 && m_boxes.asked.last() == kQuestion,
          QStringLiteral("the click on %1 asked \"%2\"").arg(QLatin1String(u.row), kQuestion));
    const bool inquired = waitFor([&] {
        return inquiryEnds(ip) > ends && inquiriesTaken() > taken;
    });
    check(inquired, QStringLiteral("the %1's inquiry ended").arg(QLatin1String(u.model)));
    QStringList selected;
    for (QWidget *r : list) {
        if (r->property("selected").toBool())
            selected << r->property("name").toString();
    }
    check(selected == QStringList{QLatin1String(u.row)}, QStringLiteral("only %1 is selected: %2").arg(QLatin1String(u.row), selected.join(QLatin1String(", "))));
    return inquired;
}

// The page of the plug-in that serves the processor in front, its title bar naming it.
bool Driver::showsPage(const RackUnit &u)
{
    ConsoleInterface *plugin = kavtest::pluginNamed(QLatin1String(u.plugin));
    QWidget *page = plugin ? plugin->GetWidget() : nullptr;
    check(page && m_window.DevicePages()->indexOf(page) >= 0, QStringLiteral("the page of %1 is in the device stack").arg(QLatin1String(u.plugin)));
    if (!page)
        return false;
    check(waitFor([&] { return m_window.DevicePages()->currentWidget() == page; }),
          QStringLiteral("the %1 brought the page of %2 to the front").arg(QLatin1String(u.model), QLatin1String(u.plugin)));
    QWidget *bar = kavtest::childInheriting(page, u.titleBar);
    check(bar != nullptr, QStringLiteral("the page has its title bar %1").arg(QLatin1String(u.titleBar)));
    if (!bar)
        return false;
    const QString title = QLatin1String(u.title);
    check(waitFor([bar, &title] {
              const QList<QLabel *> labels = bar->findChildren<QLabel *>();
              return std::any_of(labels.cbegin(), labels.cend(), [&title](const QLabel *l) { return l->text() == title; });
          }),
          QStringLiteral("the title bar names the processor ") + title);
    return true;
}

// The plug-in holds the processor with what the processor itself answered.
void Driver::checkInquired(const RackUnit &u)
{
    const QString ip = QLatin1String(u.ip);
    const QString mac = hostList("KAV_PROCESSOR_MACS").value(int(&u - kRack));
    const QByteArray macBytes = QByteArray::fromHex(mac.toLatin1().replace(':', ""));
    check(waitFor([&] {
              const MachineData *r = record(u);
              return r && QByteArray(reinterpret_cast<const char *>(r->GetMac()), MachineData::kMacLen) == macBytes;
          }),
          QStringLiteral("%1 holds the %2 under its own MAC %3").arg(QLatin1String(u.plugin), QLatin1String(u.model), mac));
    check(waitFor([&] { const MachineData *r = record(u); return r && r->GetName() == QLatin1String(u.title); }),
          QStringLiteral("%1 holds the %2 as %3").arg(QLatin1String(u.plugin), QLatin1String(u.model), QLatin1String(u.title)));
    check(waitFor([&ip] { return kavtest::answeredAll(logOf(ip), 1500); }), QStringLiteral("the %1 answered all it was asked").arg(QLatin1String(u.model)));
    if (isR9555(u))
        return;
    QByteArray versions;
    for (const kavtest::LoggedFrame &f : kavtest::processorFrames(false, LedCode::RepVersions, logOf(ip)))
        versions = f.params();
    check(versions.size() >= 4, QStringLiteral("the %1 sent its versions").arg(QLatin1String(u.model)));
    if (versions.size() < 4)
        return;
    check(waitFor([&] {
              const MachineData *r = record(u);
              return r && rackstate::ledVersion(r, 0) == kavtest::le16(versions, 0)
                  && rackstate::ledVersion(r, 1) == kavtest::le16(versions, 2);
          }),
          QStringLiteral("the %1's state holds its own versions %2 %3")
              .arg(QLatin1String(u.model))
              .arg(kavtest::le16(versions, 0), 0, 16)
              .arg(kavtest::le16(versions, 2), 0, 16));
}

// Each plug-in's model holds the processors of its own machine types and ids, and no other.
void Driver::checkRecordsByModel()
{
    for (const char *name : kPlugins) {
        QStringList expected;
        const char *modelClass = nullptr;
        for (const RackUnit &u : kRack) {
            if (qstrcmp(u.plugin, name) == 0) {
                expected << QLatin1String(u.ip);
                modelClass = u.modelClass;
            }
        }
        QStringList held;
        for (const MachineData *r : recordsOf(kavtest::pluginNamed(QLatin1String(name)), modelClass))
            held << r->GetIp();
        held.sort();
        check(held == expected, QStringLiteral("%1 holds %2: %3").arg(QLatin1String(name), expected.join(QLatin1String(", ")),
                                                                       held.join(QLatin1String(", "))));
    }
}

} // namespace

int main(int argc, char **argv)
{
    return kavtest::endToEndMain<Driver>(argc, argv, QStringLiteral("e2e_rack"),
                                         {KAV_TARGET_PLUGIN, KAV_R9555_PLUGIN, KAV_LED281_PLUGIN, KAV_LED152S_PLUGIN,
                                          KAV_LED285_PLUGIN, KAV_LED335PLUSB_PLUGIN, KAV_LED256_PLUGIN},
                                         QStringLiteral(KAV_LANGUAGE_DIR), "lanType=0\nplugSet=256Plugin\n", "mixed rack");
}

#include "e2e_rack.moc"
