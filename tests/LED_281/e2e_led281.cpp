// An LED_281 from end to end over a real wire: the console program (KavConsole::Run) with
// TargetPlugin, the real LED_281 plug-in and a stub "256Plugin" whose page is shown first runs
// in one network namespace, the fake processor as an LED_G281 in another (netns2.sh).
//
// The driver presses refresh and follows the processor through the search, the selection, the
// inquiry that fills its state and the page switch to the LED page under its title bar; then
// it drags a layer on the LAYER page's canvas down to the processor and inquires the processor
// anew, which puts the layer back where it was dragged; then it opens the MSIC. page, built
// only now and brought up to date with the device's state, sends the brightness from its
// slider down to the processor's acknowledgement and switches the console's language with its
// buttons. Last it opens the SUBTITLE page and sends a 400 x 100 caption, which reaches the
// processor as five chunks.

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPluginLoader>
#include <QRadioButton>
#include <QSlider>
#include <QStackedWidget>

#include <cstdio>
#include <functional>

#include "consoleinterface.h"
#include "e2eharness.h"
#include "led_mdata.h"
#include "ledcommands.h"
#include "mainwindow.h"
#include "model.h"
#include "netguard.h"
#include "pluginmanager.h"
#include "processorlog.h"
#include "programfolder.h"

namespace {

const QString kProcessorIp = QStringLiteral("10.77.0.50");
constexpr int kInquiryEnd = 0x0600;
constexpr int kMiscMenu = 6;
constexpr int kCaptionMenu = 5;

using kavtest::processorFrames;

class Driver : public QObject, public kavtest::E2eChecks
{
    Q_OBJECT
public:
    explicit Driver(MainWindow &window) : kavtest::E2eChecks(true), m_window(window) {}

    void run();

private:
    // The record the plug-in's model holds for the processor.
    const LED_MData *record() const
    {
        return kavtest::modelRecord<LED_MData, Model>(m_led, "LED_281_Model", kProcessorIp, QStringLiteral("LED-G281"));
    }
    QWidget *titleBar() const { return kavtest::childInheriting(m_led->GetWidget(), "Led_281TitleBar"); }
    void checkState();
    void checkMiscPage();
    void checkCaption();
    QString listTitle() const
    {
        QWidget *panel = m_window.LeftPanel()->findChild<QWidget *>(QStringLiteral("DestinationForm"));
        auto *label = panel ? panel->findChild<QLabel *>(QStringLiteral("EQUIPMENTLIST")) : nullptr;
        return label ? label->text() : QString();
    }
    static QByteArray configFile()
    {
        QFile f(ProgramFolder::path() + QStringLiteral("/config.ini"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QWidget *child(const char *className) const { return kavtest::childInheriting(m_led->GetWidget(), className); }
    void checkLayerDrag(QObject *machineList);

    MainWindow &m_window;
    ConsoleInterface *m_led = nullptr;
};

void Driver::run()
{
    m_led = kavtest::pluginNamed(QStringLiteral("281Plugin"));
    QWidget *bar = showsDevicePage(m_window, m_led, kavtest::pluginNamed(QStringLiteral("256Plugin")),
                                   QStringLiteral("LED_G281-1"), "Led_281TitleBar",
                                   QStringLiteral("LED-G281"), QStringLiteral("LED_281"));
    if (!bar)
        return;

    check(waitFor([] { return !processorFrames(false, kInquiryEnd).isEmpty() && kavtest::logged(QStringLiteral("inquiry ended")); }),
          QStringLiteral("the inquiry ended"));
    checkState();
    QWidget *panel = m_window.LeftPanel()->findChild<QWidget *>(QStringLiteral("DestinationForm"));
    checkLayerDrag(panel ? panel->findChild<QWidget *>(QStringLiteral("MachinePageDlg")) : nullptr);
    // The processor has 3D: the badge shows once it said so.
    auto *badge = bar->findChild<QLabel *>(QStringLiteral("Badge3D"));
    check(badge && waitFor([badge] { return !badge->isHidden(); }), QStringLiteral("the 3D badge shows"));
    checkMiscPage();
    checkCaption();
}

// The inquiry's replies, as the processor sent them, are in the device's state block.
void Driver::checkState()
{
    const QByteArray brightness = kavtest::firstProcessorFrame(false, LedCode::RepBrightness, [](const QByteArray &) { return true; });
    const QByteArray versions = kavtest::firstProcessorFrame(false, LedCode::RepVersions, [](const QByteArray &) { return true; });
    const QByteArray window0 = kavtest::firstProcessorFrame(false, 0x661, [](const QByteArray &p) { return p[0] == 0 && p[1] == 0; });
    check(!brightness.isEmpty() && !versions.isEmpty() && !window0.isEmpty(),
          QStringLiteral("the processor sent its brightness, versions and layer 0"));
    if (brightness.isEmpty() || versions.isEmpty() || window0.isEmpty())
        return;
    const bool filled = waitFor([this, brightness] {
        const LED_MData *r = record();
        return r && int(r->state().brightness) == kavtest::le16(brightness, 0);
    });
    const LED_MData *r = record();
    check(filled && r, QStringLiteral("the model holds the LED-G281 with its brightness %1").arg(kavtest::le16(brightness, 0)));
    if (!r)
        return;
    const LedState_ST &s = r->state();
    check(s.versions[0] == kavtest::le16(versions, 0) && s.versions[5] == kavtest::le16(versions, 12),
          QStringLiteral("versions %1 ... %2").arg(s.versions[0], 0, 16).arg(s.versions[5], 0, 16));
    const LayerData_ST &l = s.layers[0];
    check(l.OnOff == quint8(window0[2]) && l.Hs == WORD(kavtest::le16(window0, 4) - 0x2000) && l.Hact == kavtest::le16(window0, 8),
          QStringLiteral("layer 0: on %1 at %2, %3 wide").arg(l.OnOff).arg(l.Hs).arg(l.Hact));
}

// A layer window in a 0x101 (its words from byte 2) or a 0x661 (from byte 4), as the state
// keeps it: positions without their 0x2000.
QRect windowIn(const QByteArray &p, int at)
{
    if (p.size() < at + 8)
        return QRect();
    return QRect(kavtest::le16(p, at) - 0x2000, kavtest::le16(p, at + 2) - 0x2000, kavtest::le16(p, at + 4), kavtest::le16(p, at + 6));
}

QVector<kavtest::LoggedFrame> windowReplies(int layer)
{
    QVector<kavtest::LoggedFrame> out;
    for (const kavtest::LoggedFrame &f : processorFrames(false, LedCode::RepLayerAll)) {
        const QByteArray p = f.params();
        if (p[0] == char(layer) && p[1] == 0)
            out << f;
    }
    return out;
}

// The first open layer is dragged on the LAYER page's canvas: the processor receives the
// 0x101 with its new window; a fresh inquiry of the processor brings that window back, and the
// layer stays where it was dragged.
void Driver::checkLayerDrag(QObject *machineList)
{
    check(machineList != nullptr, QStringLiteral("the device list is there"));
    if (!machineList)
        return;
    QWidget *page = child("KAV_LayerDlg");
    QWidget *canvas = child("OPaintCell::PaintCellCtrl");
    const LED_MData *r = record();
    check(page && canvas && r && page->isVisibleTo(m_led->GetWidget()),
          QStringLiteral("the LAYER page shows its canvas"));
    if (!page || !canvas || !r)
        return;
    int layer = 0;
    while (layer < 4 && !r->state().layers[layer].OnOff)
        ++layer;
    QList<QWidget *> cells;
    for (QWidget *w : canvas->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (w->inherits("PaintCell::PicVideoCell"))
            cells << w;
    }
    check(layer < 4 && cells.size() > layer && cells[layer]->isVisible(),
          QStringLiteral("layer %1 is open on the canvas").arg(layer));
    if (layer >= 4 || cells.size() <= layer)
        return;
    QWidget *cell = cells[layer];
    const QRect before = cell->geometry();

    const int sent = processorFrames(true, LedCode::CmdLayerWindow).size();
    const QPoint grip(cell->width() / 2, cell->height() / 2);
    const QPoint to = grip + QPoint(12, 6);
    const auto mouse = [cell](QEvent::Type type, const QPoint &at, Qt::MouseButton b, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(at), QPointF(at), QPointF(cell->mapToGlobal(at)), b, held, Qt::NoModifier);
        QApplication::sendEvent(cell, &e);
    };
    mouse(QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    const QRect dragged = cell->geometry();
    check(dragged.topLeft() != before.topLeft(), QStringLiteral("layer %1 moved on the canvas").arg(layer));
    check(waitFor([sent] { return processorFrames(true, LedCode::CmdLayerWindow).size() > sent; }),
          QStringLiteral("0x101 reached the processor"));
    const QByteArray moved = processorFrames(true, LedCode::CmdLayerWindow).value(sent).params();
    const QRect window = windowIn(moved, 2);
    check(!moved.isEmpty() && quint8(moved[0]) == layer && window == QRect(r->state().layers[layer].Hs, r->state().layers[layer].Vs,
                                                           r->state().layers[layer].Hact, r->state().layers[layer].Vact),
          QStringLiteral("0x101 carries layer %1's new window %2,%3 %4x%5")
              .arg(layer).arg(window.x()).arg(window.y()).arg(window.width()).arg(window.height()));

    // A fresh inquiry, as the device list asks for one.
    const int replies = windowReplies(layer).size();
    const int ends = processorFrames(false, kInquiryEnd).size();
    const QString ip = kProcessorIp;
    check(QMetaObject::invokeMethod(machineList, "sigInquireMachineData", Qt::DirectConnection, Q_ARG(QString, ip)),
          QStringLiteral("a fresh inquiry was asked for"));
    check(waitFor([&] { return windowReplies(layer).size() > replies && processorFrames(false, kInquiryEnd).size() > ends; }),
          QStringLiteral("the processor answered the fresh inquiry"));
    const QRect answered = windowIn(windowReplies(layer).value(replies).params(), 4);
    check(answered == window, QStringLiteral("the processor kept the dragged window: %1,%2 %3x%4")
                                  .arg(answered.x()).arg(answered.y()).arg(answered.width()).arg(answered.height()));
    check(waitFor([cell, dragged] { return cell->geometry() == dragged; }) && cell->isVisible(),
          QStringLiteral("after the inquiry layer %1 is where it was dragged").arg(layer));
}

// MSIC. is opened: its page is built now and shows the device's values at once; its
// brightness slider reaches the processor, and a language button reaches config.ini and the
// search panel's texts.
void Driver::checkMiscPage()
{
    QWidget *bar = titleBar();
    auto *misc = bar->findChild<QAbstractButton *>(QString::number(kMiscMenu));
    check(misc != nullptr, QStringLiteral("the MSIC. button is there"));
    if (!misc)
        return;
    misc->click();
    QWidget *section = kavtest::childInheriting(m_led->GetWidget(), "KAV_SysSettingDlg");
    check(section && section->isVisibleTo(m_led->GetWidget()), QStringLiteral("the MSIC. page and its system section show"));
    if (!section)
        return;
    QWidget *page = m_led->GetWidget();
    auto *slider = section->findChild<QSlider *>();
    auto *title3D = page->findChild<QLabel *>(QStringLiteral("3DNAMELABEL"));
    const QByteArray brightness = kavtest::firstProcessorFrame(false, LedCode::RepBrightness, [](const QByteArray &) { return true; });
    check(slider && slider->value() == kavtest::le16(brightness, 0) && title3D && title3D->isVisibleTo(page),
          QStringLiteral("the page built late shows the device's brightness %1 and its 3D section: %2")
              .arg(kavtest::le16(brightness, 0)).arg(slider ? slider->value() : -1));
    if (!slider)
        return;

    const int before = processorFrames(true, LedCode::CmdBrightness).size();
    slider->setValue(256);
    check(waitFor([before] { return processorFrames(true, LedCode::CmdBrightness).size() > before; }),
          QStringLiteral("0x107 reached the processor"));
    const kavtest::LoggedFrame rx = processorFrames(true, LedCode::CmdBrightness).value(before);
    const QByteArray expected = QByteArray("\x00\x01", 2) + QByteArray(30, char(0x55));
    check(rx.params() == expected, QStringLiteral("0x107 bytes: %1").arg(QString::fromLatin1(rx.params().toHex(' '))));
    check(waitFor([&rx] { return kavtest::acknowledged(LedCode::CmdBrightness, rx.us); }),
          QStringLiteral("the processor acknowledged the 0x107"));

    auto *chinese = section->findChild<QRadioButton *>(QString::number(LANGUAGE_CHINESE));
    check(chinese && !chinese->isChecked(), QStringLiteral("the simplified Chinese button is there, English checked as config.ini says"));
    if (!chinese)
        return;
    chinese->click();
    check(waitFor([this] {
              return configFile().startsWith("lanType=1\n") && listTitle() == kavtest::listTitleIn(LANGUAGE_CHINESE);
          }),
          QStringLiteral("simplified Chinese reached config.ini and the panel: ") + QString::fromLatin1(configFile().left(9))
              + QLatin1Char(' ') + listTitle());
}

// SUBTITLE: the operator sizes a 400 x 100 caption (5000 plane bytes) and sends it. The
// settings go first; the plane follows as chunks (0, 0) to (0, 3) of 1024 bytes and (1, 0) of
// 904 bytes with the last flag, each sent after the processor asked for it.
void Driver::checkCaption()
{
    auto *menu = titleBar()->findChild<QAbstractButton *>(QString::number(kCaptionMenu));
    check(menu && menu->isEnabled(), QStringLiteral("the SUBTITLE button is there and usable"));
    if (!menu)
        return;
    menu->click();
    QWidget *page = nullptr;
    for (QWidget *w : m_led->GetWidget()->findChildren<QWidget *>()) {
        if (w->inherits("KAV_SubtitleForm"))
            page = w;
    }
    QWidget *panel = page ? page->findChild<QWidget *>(QStringLiteral("SubtitleSettingForm")) : nullptr;
    auto *send = page ? page->findChild<QAbstractButton *>(QStringLiteral("pushButton_preview")) : nullptr;
    check(panel && send && page->isVisibleTo(m_led->GetWidget()), QStringLiteral("the SUBTITLE page and its panel show"));
    if (!panel || !send)
        return;
    const struct {
        const char *edit;
        const char *text;
    } fields[] = {{"lineEdit", "0"},   {"lineEdit_2", "0"},   {"lineEdit_3", "400"},
                  {"lineEdit_4", "100"}, {"lineEdit_5", "400"}, {"lineEdit_6", "100"}};
    for (const auto &f : fields) {
        auto *edit = panel->findChild<QLineEdit *>(QLatin1String(f.edit));
        check(edit != nullptr, QStringLiteral("the panel's field ") + QLatin1String(f.edit));
        if (!edit)
            return;
        edit->setText(QLatin1String(f.text));
    }
    QMetaObject::invokeMethod(panel, "on_lineEdit_6_editingFinished", Qt::DirectConnection);
    // The caption goes to the slot the page shows: the one the processor last named selected.
    int shownSlot = -1;
    if (QWidget *slotBox = panel->findChild<QWidget *>(QStringLiteral("captionButtons"))) {
        for (QAbstractButton *b : slotBox->findChildren<QAbstractButton *>()) {
            if (b->isChecked())
                shownSlot = b->objectName().toInt();
        }
    }
    check(shownSlot >= 0, QStringLiteral("the page shows a caption slot"));

    const int settingsBefore = processorFrames(true, LedCode::CmdCaption).size();
    const int chunksBefore = processorFrames(true, LedCode::CmdCaptionChunk).size();
    send->click();
    check(waitFor([settingsBefore] { return processorFrames(true, LedCode::CmdCaption).size() > settingsBefore; }),
          QStringLiteral("0x20 reached the processor"));
    const auto chunks = [chunksBefore] {
        QVector<QByteArray> out;
        for (const kavtest::LoggedFrame &f :
             kavtest::withoutResends(processorFrames(true, LedCode::CmdCaptionChunk).mid(chunksBefore)))
            out << f.bytes.mid(14, 1344);
        return out;
    };
    check(waitFor([&] { return chunks().size() >= 5; }), QStringLiteral("five caption chunks reached the processor"));
    const QVector<QByteArray> got = chunks();
    QStringList order;
    for (const QByteArray &c : got) {
        order << QStringLiteral("%1,%2:%3:%4").arg(quint8(c[2])).arg(quint8(c[3])).arg(kavtest::le16(c, 5)).arg(quint8(c[4]));
        check(quint8(c[0]) == shownSlot && quint8(c[1]) == 2,
              QStringLiteral("chunk of the slot shown (%1) in 2 blocks").arg(shownSlot));
    }
    const QStringList expected{"0,0:1024:0", "0,1:1024:0", "0,2:1024:0", "0,3:1024:0", "1,0:904:1"};
    check(order == expected, QStringLiteral("chunks (block,chunk:count:last): ") + order.join(QLatin1Char(' ')));
}

} // namespace

int main(int argc, char **argv)
{
    return kavtest::endToEndMain<Driver>(argc, argv, QStringLiteral("e2e_led281"),
                                         {KAV_TARGET_PLUGIN, KAV_LED281_PLUGIN, KAV_STUB_OTHER},
                                         QStringLiteral(KAV_LANGUAGE_DIR),
                                         "lanType=0\nplugSet=256Plugin\n", "LED_281");
}

#include "e2e_led281.moc"
