#include <QtTest>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPluginLoader>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

#include <functional>
#include <iterator>
#include <memory>

#include "consoleinterface.h"
#include "eventually.h"
#include "kavtypes.h"
#include "mainwindow.h"
#include "netguard.h"
#include "pixels.h"
#include "pluginmanager.h"
#include "shots.h"
#include "tempprogramfolder.h"

// The windows the console makes only when they are needed (progress, questions, messages), as
// the operator sees them: made inside the console's own window, the real plug-ins in their
// places (the framed window, the splitter, the left panel, the device pages), not stand-alone.
// A window made there is laid out under the console's style sheets before its own reach it.
namespace {

const QColor kWhite(255, 255, 255);
const QColor kGrooveGrey(60, 63, 68);
const QColor kChunkBlue(1, 153, 231);
const QColor kBoxTitle(202, 234, 250);
const QColor kBoxStrip(0xD3, 0x7C, 0x02);
const QColor kBoxBody(0x18, 0x1a, 0x1d);

// The console program with TargetPlugin, the R9555 plug-in and the LED_281 plug-in in a program
// folder of its own, shown. No hub: nothing is sent anywhere.
struct Console {
    Console()
    {
        QDir().mkpath(folder.filePath(QStringLiteral("plugins")));
        for (const char *file : {KAV_TARGET_PLUGIN, KAV_R9555_PLUGIN, KAV_LED281_PLUGIN}) {
            const QString from = QString::fromLocal8Bit(file);
            QFile::copy(from, folder.filePath(QStringLiteral("plugins/") + QFileInfo(from).fileName()));
        }
        window = std::make_unique<MainWindow>(&manager, MainWindow::HubConnector());
        window->show();
    }

    ConsoleInterface *plugin(const QString &name) const
    {
        const QList<QPluginLoader *> loaders = manager.allPlugins();
        const QList<QVariant> names = manager.allPluginNames();
        for (int i = 0; i < loaders.size() && i < names.size(); ++i) {
            if (names.at(i).toString() == name)
                return qobject_cast<ConsoleInterface *>(loaders.at(i)->instance());
        }
        return nullptr;
    }

    QWidget *panel() const
    {
        return window->LeftPanel()->findChild<QWidget *>(QStringLiteral("DestinationForm"));
    }

    TempProgramFolder folder;
    pluginManager manager;
    std::unique_ptr<MainWindow> window;
};

// Where a window is made: the left panel (no plug-in named), or a page of a device plug-in, shown
// through its title bar's menu button after its device's selection brought the plug-in in front.
struct Place {
    const char *plugin;
    unsigned int type;
    unsigned int id;
    int menu;
    const char *pageClass;
};

const Place kLeftPanel{nullptr, 0, 0, 0, nullptr};
const Place kR9555Preset{"R9555Plugin", 2, 15, 4, "KAV_PresetDlg"};
const Place kR9555Caption{"R9555Plugin", 2, 15, 5, "KAV_SubtitleForm"};
const Place kR9555Misc{"R9555Plugin", 2, 15, 6, "KAV_SysSettingDlg"};
const Place kR9555Project{"R9555Plugin", 2, 15, 0, "pojectform"};
const Place kLedPicture{"281Plugin", 10, 23, 1, "KAV_PicSetDlg"};
const Place kLedCaption{"281Plugin", 10, 23, 5, "KAV_SubtitleForm"};
const Place kLedMisc{"281Plugin", 10, 23, 6, "KAV_SysSettingDlg"};
const Place kLedProject{"281Plugin", 10, 23, 0, "pojectform"};

// How a window is brought up.
enum class Opener {
    Search,        // the device list's refresh button
    Inquiry,       // a first device announced: it is selected and inquired at once
    RowQuestion,   // a click on the second device's row
    Exit,          // closing the console
    PresetRestore, // R9555 SAVE/LOAD: a preset restored, the question confirmed
    PageProgress,  // a page's progress dialog (`name`) shown as a run shows it
    PageSlot,      // a page's slot (`name`), as its button calls it
};

struct Row {
    const char *tag;
    Place place;
    Opener opener;
    const char *name;
    const char *text;
};

const Row kProgressWindows[] = {
    {"search", kLeftPanel, Opener::Search, nullptr, "Search Machine..."},
    {"inquiry", kLeftPanel, Opener::Inquiry, nullptr, "Inquire Machine Data."},
    {"R9555 preset restore", kR9555Preset, Opener::PresetRestore, nullptr, "update data..."},
    {"R9555 caption transfer", kR9555Caption, Opener::PageProgress, "SubtitleProgressDlg", "Send caption data..."},
    {"R9555 factory reset", kR9555Misc, Opener::PageProgress, "SysProgressDlg", "Reset Factory..."},
    {"R9555 project push", kR9555Project, Opener::PageProgress, "ProjectProgressDlg", "update data..."},
    {"LED caption transfer", kLedCaption, Opener::PageProgress, "SubtitleProgressDlg", "Send caption data..."},
    {"LED factory reset", kLedMisc, Opener::PageProgress, "SysProgressDlg", "Reset Factory..."},
    {"LED project push", kLedProject, Opener::PageProgress, "ProjectProgressDlg", "update data..."},
};

const Row kMessageBoxes[] = {
    {"inquiry question", kLeftPanel, Opener::RowQuestion, nullptr, "Inquire The Machine Data?"},
    {"exit question", kLeftPanel, Opener::Exit, nullptr, "Exit System?"},
    {"R9555 clear presets", kR9555Preset, Opener::PageSlot, "OnClickedClearListBtn", "Clear All presets ?"},
    {"R9555 no device", kR9555Misc, Opener::PageSlot, "OnClickResetFactoryBtn", "Please select a device first."},
    {"LED reset pictures", kLedPicture, Opener::PageSlot, "on_pushButton_clicked", "Reset All Layers Parameters?"},
    {"LED no device", kLedMisc, Opener::PageSlot, "OnClickResetFactoryBtn", "Please select a device first."},
};

// The first widget below `root` whose class is or derives from `className`: a plug-in's
// classes are told apart by name, its meta-objects being its own.
QWidget *inheriting(QWidget *root, const char *className)
{
    const QList<QWidget *> all = root->findChildren<QWidget *>();
    for (QWidget *w : all) {
        if (w->inherits(className))
            return w;
    }
    return nullptr;
}

// The widget the window is made from, shown: the left panel or the device page of `place`.
QWidget *placeShown(Console &console, const Place &place)
{
    if (!place.plugin)
        return console.panel();
    ConsoleInterface *plugin = console.plugin(QLatin1String(place.plugin));
    if (!plugin
        || !QMetaObject::invokeMethod(console.window.get(), "On_SigSelectPlugin", Q_ARG(uint, place.type),
                                      Q_ARG(uint, place.id)))
        return nullptr;
    QWidget *root = plugin->GetWidget();
    QWidget *bar = inheriting(root, "MenuTitleBar");
    auto *button = bar ? bar->findChild<QAbstractButton *>(QString::number(place.menu)) : nullptr;
    if (!button)
        return nullptr;
    button->click();
    QWidget *page = inheriting(root, place.pageClass);
    return page && page->isVisible() ? page : nullptr;
}

// A device's announcement to the search panel, as the hub makes it.
bool announce(QWidget *panel, const QString &ip, BYTE last, uint type, uint id)
{
    BYTE mac[6] = {0x00, 0x11, 0x22, 0x33, 0x44, last};
    return QMetaObject::invokeMethod(panel, "On_SigMachineIpInfo", Qt::DirectConnection, Q_ARG(QString, ip),
                                     Q_ARG(BYTE *, mac), Q_ARG(uint, type), Q_ARG(uint, id));
}

QProgressDialog *shownProgress(QWidget *root)
{
    const auto all = root->findChildren<QProgressDialog *>();
    for (QProgressDialog *d : all) {
        if (d->isVisible())
            return d;
    }
    return nullptr;
}

QLabel *labelShowing(QWidget *root, const QString &text)
{
    const auto labels = root->findChildren<QLabel *>();
    for (QLabel *l : labels) {
        if (l->text() == text)
            return l;
    }
    return nullptr;
}

void saveShot(QWidget *window)
{
    const QString dir = kavtest::shotDir();
    const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
    if (!dir.isEmpty())
        window->grab().save(QDir(dir).filePath(QStringLiteral("window-%1.png").arg(tag)));
}

// What a message box showed, read while it was open.
struct BoxLook {
    bool seen = false;
    QString text;
    QColor textPen;
    QColor textInk;
    bool textBold = true;
    QColor titlePen;
    QColor titleInk;
    bool titleBold = false;
    QColor strip;
    QColor body;
};

// Runs `open`, which shows a modal message box and waits for it; reads the box while it is open
// and closes it with `answer`.
BoxLook readBox(const std::function<void()> &open, const QString &text, QDialogButtonBox::StandardButton answer,
                bool shot)
{
    BoxLook look;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        const auto windows = QApplication::topLevelWidgets();
        for (QWidget *box : windows) {
            if (!box->isVisible() || !box->inherits("CustomMsgBox"))
                continue;
            poll.stop();
            look.seen = true;
            if (shot)
                saveShot(box);
            if (QLabel *label = labelShowing(box, text)) {
                look.text = label->text();
                look.textPen = label->palette().color(label->foregroundRole());
                look.textInk = kavtest::lightestShown(label);
                look.textBold = label->font().bold();
                look.body = kavtest::mostlyShown(label->parentWidget());
            }
            if (QLabel *title = labelShowing(box, QStringLiteral("Tips"))) {
                look.titlePen = title->palette().color(title->foregroundRole());
                look.titleInk = kavtest::lightestShown(title);
                look.titleBold = title->font().bold();
                // The strip holds the icon and the title in a box of their own.
                look.strip = kavtest::mostlyShown(title->parentWidget()->parentWidget());
            }
            auto *buttons = box->findChild<QDialogButtonBox *>();
            if (QAbstractButton *b = buttons ? buttons->button(answer) : nullptr)
                b->click();
            else
                box->close();
            return;
        }
    });
    poll.start(10);
    open();
    // A box nobody's click asked for waits for the hands to rest before it opens.
    look.seen = QTest::qWaitFor([&look] { return look.seen; }, 5000);
    poll.stop();
    return look;
}

QByteArray colourAt(const QColor &c, const QPoint &at, const QSize &of)
{
    return QStringLiteral("%1 at %2,%3 of %4 x %5")
        .arg(c.name())
        .arg(at.x())
        .arg(at.y())
        .arg(of.width())
        .arg(of.height())
        .toLatin1();
}

} // namespace

class TestWindowLooks : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The search panel binds and broadcasts when asked to search; with no hub nothing
        // leaves, and this keeps it so.
        kavtest::requireIsolatedNetwork();
    }

    // Every progress window: the label in white bold letters, the Cancel button's text white,
    // the bar a blue chunk up to the value on a grey groove.
    void progressWindows_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(kProgressWindows)); ++i)
            QTest::newRow(kProgressWindows[i].tag) << i;
    }

    void progressWindows()
    {
        QFETCH(int, row);
        const Row &r = kProgressWindows[row];
        const QString text = QString::fromLatin1(r.text);
        Console console;
        QVERIFY(QTest::qWaitForWindowExposed(console.window.get()));
        QWidget *place = placeShown(console, r.place);
        QVERIFY(place);

        switch (r.opener) {
        case Opener::Search: {
            auto *refresh = place->findChild<QPushButton *>(QStringLiteral("refreshButton"));
            QVERIFY(refresh);
            refresh->click();
            break;
        }
        case Opener::Inquiry:
            QVERIFY(announce(place, QStringLiteral("10.77.0.50"), 0x55, 10, 23));
            break;
        case Opener::PresetRestore: {
            const auto restore = [place] {
                QMetaObject::invokeMethod(place, "On_SigOperate", Q_ARG(int, 0), Q_ARG(int, 2));
            };
            QVERIFY(readBox(restore, QStringLiteral("Restore the preset ?"), QDialogButtonBox::Ok, false).seen);
            break;
        }
        case Opener::PageProgress: {
            auto *dialog = place->findChild<QProgressDialog *>(QLatin1String(r.name));
            QVERIFY2(dialog, r.name);
            dialog->setLabelText(text);
            dialog->setValue(0);
            dialog->show();
            break;
        }
        default:
            QFAIL("not a progress window");
        }
        QProgressDialog *dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = shownProgress(place)) != nullptr, kavtest::kEventuallyMs);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));

        auto *label = dialog->findChild<QLabel *>();
        auto *bar = dialog->findChild<QProgressBar *>();
        auto *cancel = dialog->findChild<QPushButton *>();
        QVERIFY(label && bar && cancel);
        QCOMPARE(label->text(), text);
        // The bar itself, not the dialog: a modal dialog's value runs the event loop, where the
        // run's own ticks would move it.
        bar->setValue(40);
        saveShot(dialog);

        QCOMPARE(label->palette().color(label->foregroundRole()), kWhite);
        const QColor ink = kavtest::lightestShown(label);
        QVERIFY2(kavtest::sameColour(ink, kWhite, 8), qPrintable(ink.name()));
        QVERIFY(label->font().bold());
        QCOMPARE(cancel->palette().color(cancel->foregroundRole()), kWhite);
        // The chunk and the groove fill the bar's height along their length, round only at
        // their ends (sampled away from the value written in the middle).
        const QImage shown = kavtest::shownImage(bar);
        for (const double along : {0.15, 0.35, 0.65, 0.8, 0.95}) {
            const QColor expected = along < 0.4 ? kChunkBlue : kGrooveGrey;
            for (const int y : {2, shown.height() / 2, shown.height() - 3}) {
                const QPoint at(int(shown.width() * along), y);
                const QColor c = shown.pixelColor(at);
                QVERIFY2(kavtest::sameColour(c, expected, 24), colourAt(c, at, shown.size()).constData());
            }
        }
        dialog->cancel();
    }

    // Every question and message: the orange strip with the light bold "Tips", the dark body
    // with the text in white letters of normal weight.
    void messageBoxes_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(kMessageBoxes)); ++i)
            QTest::newRow(kMessageBoxes[i].tag) << i;
    }

    void messageBoxes()
    {
        QFETCH(int, row);
        const Row &r = kMessageBoxes[row];
        const QString text = QString::fromLatin1(r.text);
        Console console;
        QVERIFY(QTest::qWaitForWindowExposed(console.window.get()));
        QWidget *place = placeShown(console, r.place);
        QVERIFY(place);

        std::function<void()> open;
        switch (r.opener) {
        case Opener::RowQuestion: {
            QVERIFY(announce(place, QStringLiteral("10.77.0.50"), 0x55, 10, 23));
            QVERIFY(announce(place, QStringLiteral("10.77.0.51"), 0x66, 2, 15));
            QList<QWidget *> rows;
            const auto all = place->findChildren<QWidget *>();
            for (QWidget *w : all) {
                if (w->inherits("MachineCell") && w->isVisible())
                    rows << w;
            }
            QWidget *second = rows.value(1);
            QVERIFY(second);
            open = [second] { QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(100, 10)); };
            break;
        }
        case Opener::Exit:
            open = [&console] { console.window->close(); };
            break;
        case Opener::PageSlot:
            open = [place, &r] { QMetaObject::invokeMethod(place, r.name); };
            break;
        default:
            QFAIL("not a message box");
        }
        const BoxLook look = readBox(open, text, QDialogButtonBox::Cancel, true);
        QVERIFY(look.seen);
        QCOMPARE(look.text, text);
        QCOMPARE(look.textPen, kWhite);
        QVERIFY2(kavtest::sameColour(look.textInk, kWhite, 8), qPrintable(look.textInk.name()));
        QVERIFY(!look.textBold);
        QCOMPARE(look.titlePen, kBoxTitle);
        QVERIFY2(kavtest::sameColour(look.titleInk, kBoxTitle, 8), qPrintable(look.titleInk.name()));
        QVERIFY(look.titleBold);
        QVERIFY2(kavtest::sameColour(look.strip, kBoxStrip, 2), qPrintable(look.strip.name()));
        QVERIFY2(kavtest::sameColour(look.body, kBoxBody, 2), qPrintable(look.body.name()));
    }
};

QTEST_MAIN(TestWindowLooks)
#include "tst_windowlooks.moc"
