// The OUTPUT page driven through its widgets against the real R9555 device side: the requests
// it sends, the commands they become, and what the page shows of the refreshes.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTranslator>

#include "bytes.h"
#include "canvassizebar.h"
#include "inputsrccomponent.h"
#include "pages/kav_outputform.h"
#include "pages/outputformatsetform.h"
#include "pages/outputmosiacposform.h"
#include "pages/outputoperateform.h"
#include "pages/outputposform.h"
#include "pages/outputresoform.h"
#include "pages/outputsetform.h"
#include "pages/outputwndlistform.h"
#include "pages/previewsetform.h"
#include "pagerig.h"
#include "paintcellctrl.h"
#include "pixels.h"
#include "r9555tables.h"
#include "shots.h"
#include "testlanguage.h"
#include "widgetevents.h"

using namespace R9555Code;

namespace {

// Drives the R9555 output page through its own widgets, with a real device side behind it. It
// checks three things: the requests the page emits, the device commands those requests become, and
// what the page shows when refreshes come back. Each test builds a Rig, which records every
// request before the device side sees it and exposes the recorded commands and the stored device
// state. Most tests first call StartWith1080p, so the page starts from a known timing with empty
// records. Widgets are found by object name and driven with popups, clicks, key presses and mouse
// moves, so the page's own signal paths run. Refreshes are injected through the page's FreshUI or
// through the analyzer, and tests check that they send nothing back.
const QString kIp = QStringLiteral("192.168.0.10");

// One request as the page emitted it, copied before the device side corrects the record.
struct Request {
    // Request type as the page passed it, compared against the Req constants.
    unsigned int type = 0;
    // Sub-type of the request; the timing tests compare it with raw numbers for each field.
    unsigned int sub = 0;
    // Filled only for custom timing, advanced timing and output resolution requests; every other
    // request leaves it default-constructed.
    OutputResoInfo reso;
};

// The page wired to a real device side (refresh Types 2 and 7), its commands recorded.
struct Rig : PageRig<KAV_OutputForm> {
    // Every request in emission order; tests clear it after setup, so only the step under test is
    // counted.
    QVector<Request> requests;

    // Installs the recording hook and sizes the page; the device address and the two refresh types
    // go to PageRig.
    Rig()
        : PageRig(kIp, {FreshOutput, FreshFunction})
    {
        // The page's requests are noted before the device side sees (and corrects) them.
        onRequest = [this](unsigned int t, unsigned int s, void *d) {
            Request r;
            r.type = t;
            r.sub = s;
            // The void pointer is read as an OutputResoInfo only for the three timing requests,
            // the only ones here known to carry that record; reading it for any other request
            // would misread whatever that request passes.
            if (t == ReqCustomTiming || t == ReqAdvanceTiming || (t == ReqOutput && s == SubResolution))
                r.reso = *static_cast<const OutputResoInfo *>(d);
            requests << r;
        };
        // A fixed window size gives geometry checks the same starting layout; the pictures test
        // widens it to 1700.
        page.resize(1400, 900);
    }

    // A device running 1920 x 1080 at 60 Hz in function `function`, its state shown.
    void StartWith1080p(int function = 0)
    {
        // Both the mosaic and the multi-layer records get resolution code 6 and its table timing,
        // so the page shows the same timing whichever function is chosen; only the function
        // position comes from the argument.
        state.GlobeSystemData.FPGA_FUNC_POS_INFO.CurrentFpgaFuncPos = function;
        state.mosaic.resolution = 6;
        R9555Table::FillTiming(6, state.mosaic.timing);
        state.multiLayer.resolution = 6;
        R9555Table::FillTiming(6, state.multiLayer.timing);
        // Pushes the whole state into the page as refreshes; the records are then cleared, so the
        // refresh itself never counts against a test.
        analyzer.RefreshAllViews(state);
        cmds.clear();
        requests.clear();
    }

    // Shortcuts to the settings panel and its resolution form, the sub-form most tests reach into.
    OutputSetForm *set() const { return page.SetForm(); }
    OutputResoForm *reso() const { return set()->ResoForm(); }
    // Looks up a child widget by object name; findChild gives null when no child has that name.
    template<class T>
    T *in(QWidget *w, const char *name) const
    {
        return w->findChild<T *>(QLatin1String(name));
    }
    // Resolution form fields by name: lineEdit shows the width and lineEdit_3 the rate; lineEdit_4
    // shows the fourth timing word, 2200 for the 59.94 Hz entry.
    QLineEdit *resoEdit(const char *name) const { return in<QLineEdit>(reso(), name); }
};

// Chooses entry `index` the way the operator does: open the list, move to it, press Return.
void choose(QComboBox *combo, int index)
{
    // Opening the popup and pressing Return in the view makes the combo emit activated, as it does
    // for an operator; setCurrentIndex alone would skip that path. Choosing the entry already
    // shown still activates.
    combo->showPopup();
    QAbstractItemView *view = combo->view();
    view->setCurrentIndex(view->model()->index(index, combo->modelColumn()));
    QTest::keyClick(view, Qt::Key_Return);
}

using kavtest::typeInto;

// Flattens the recorder into its command codes in order, so a whole command sequence is compared
// in one QCOMPARE.
QVector<int> CommandWords(const CmdRecorder &r)
{
    QVector<int> out;
    for (const CmdRecorder::Entry &e : r.entries)
        out << int(e.command);
    return out;
}

} // namespace

// Each slot builds its own Rig, so no page, state or record carries over between tests; each _data
// slot feeds rows to the slot of the same name.
class TstR9555OutputPage : public QObject
{
    Q_OBJECT

private slots:
    // The page before any device refresh, since StartWith1080p is not called: building it must
    // already give eight outputs in mosaic mode and send no request.
    void startsWithEightOutputCells()
    {
        Rig rig;
        PaintCellCtrl *canvas = rig.page.Canvas();
        QCOMPARE(canvas->OutputCellCount(), 8);
        QCOMPARE(canvas->MaxOutputNum(), 8);
        QVERIFY(!canvas->IsLayerMode());
        // Shown before the visibility checks, because isVisible is false for any widget whose
        // window is hidden.
        rig.page.show();
        for (int i = 0; i < 8; ++i) {
            QVERIFY(canvas->GetOutputCell(i)->IsOn());
            QVERIFY(canvas->GetOutputCell(i)->isVisible());
            QCOMPARE(canvas->GetOutputCell(i)->GetRealRc(), QRect(0, 0, 3840, 2160));
        }
        QVERIFY(rig.page.ListForm()->Tile(0)->IsSelected());
        QCOMPARE(rig.page.Scale(), 8.0);
        QVERIFY(rig.requests.isEmpty());
    }

    // Picking table entry 4 sends one resolution command; picking it again sends none.
    void tableResolutionSendsItsTimingOnce()
    {
        Rig rig;
        rig.StartWith1080p();
        QComboBox *combo = rig.in<QComboBox>(rig.reso(), "opResoCBOX");
        QCOMPARE(combo->itemText(4), QStringLiteral("1920 x 1080 59.94Hz"));

        choose(combo, 4);
        QCOMPARE(rig.cmds.count(), 1);
        QCOMPARE(int(rig.cmds.last().command), int(CmdResolution));
        // Expected payload: byte 3 holds code 5, which the state reports after the choice, and
        // nine 16-bit words follow from offset 4: width 1920, height 1080, rate 5994 in hundredths
        // of a hertz, then 2200, 44, 148, 1125, 5 and 36.
        QByteArray expected = TestBytes::With({{0, 0}, {3, 5}});
        const int words[9] = {1920, 1080, 5994, 2200, 44, 148, 1125, 5, 36};
        for (int i = 0; i < 9; ++i)
            TestBytes::Put16(expected, 4 + 2 * i, words[i]);
        QCOMPARE(rig.cmds.last().bytes.toHex(' '), expected.toHex(' '));
        // What the device side stored is shown.
        QCOMPARE(rig.resoEdit("lineEdit_3")->text(), QStringLiteral("59.94"));
        // The fourth word, 2200, reaches its field.
        QCOMPARE(rig.resoEdit("lineEdit_4")->text(), QStringLiteral("2200"));
        // The tile's signal label writes an upper-case X, unlike the lower-case x of the list
        // entry.
        QCOMPARE(rig.page.ListForm()->Tile(7)->SignalLabel()->text(),
                 QStringLiteral("1920 X 1080 59.94Hz"));
        // A table entry locks the width field; in the refresh rows below, only the custom entry
        // leaves it editable.
        QVERIFY(!rig.resoEdit("lineEdit")->isEnabled());

        rig.cmds.clear();
        // The repeat still activates the combo, so this checks that no command follows while the
        // stored code stays 5.
        choose(combo, 4);
        QCOMPARE(rig.cmds.count(), 0);
        QCOMPARE(rig.state.mosaic.resolution, 5);
    }

    // Rows give the refreshed resolution code, the list index it should land on, and whether the
    // timing fields are editable. Code 13 is table entry 5 and code 20 is custom entry 11; code 11
    // matches no entry, so the custom entry already chosen stays.
    void resolutionRefreshMovesTheListSilently_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("fieldsEnabled");
        QTest::newRow("table entry") << 13 << 5 << false;
        QTest::newRow("custom") << 20 << 11 << true;
        QTest::newRow("code not listed, custom kept") << 11 << 11 << true;
    }

    // Silently means the refresh moves the list and fields without sending requests or commands
    // back.
    void resolutionRefreshMovesTheListSilently()
    {
        QFETCH(int, code);
        QFETCH(int, index);
        QFETCH(bool, fieldsEnabled);
        Rig rig;
        rig.StartWith1080p();   // the list shows "1920 x 1080 60Hz", index 7
        QPushButton *advance = rig.in<QPushButton>(rig.reso(), "AdvanceBtn");
        QComboBox *combo = rig.in<QComboBox>(rig.reso(), "opResoCBOX");
        // The custom entry and Advance are set first, so each row shows whether the refresh drops
        // the advanced view.
        choose(combo, 11);
        advance->click();
        QVERIFY(advance->isChecked());
        rig.requests.clear();

        OutputResoInfo reso;
        reso.code = code;
        reso.timing.W = 3840;
        reso.timing.H = 2160;
        reso.timing.F = 3001;
        reso.timing.HT = 4400;
        // A 3840 x 2160 timing at 3001 hundredths of a hertz, shown as 30.01, arrives as if from
        // the device.
        rig.page.FreshUI(FreshOutput, FreshOutputReso, &reso);
        QCOMPARE(combo->currentIndex(), index);
        QCOMPARE(rig.resoEdit("lineEdit")->isEnabled(), fieldsEnabled);
        QCOMPARE(rig.resoEdit("lineEdit")->text(), QStringLiteral("3840"));
        QCOMPARE(rig.resoEdit("lineEdit_3")->text(), QStringLiteral("30.01"));
        // Advance stays only with the custom timing; its rows and height follow.
        QCOMPARE(advance->isChecked(), fieldsEnabled);
        // 478 is the form's maximum height with the advanced rows open, 220 without them.
        QCOMPARE(rig.reso()->maximumHeight(), fieldsEnabled ? 478 : 220);
        QCOMPARE(rig.page.ListForm()->Tile(5)->SignalLabel()->text(),
                 QStringLiteral("3840 X 2160 30.01Hz"));
        QVERIFY(rig.requests.isEmpty());
        QCOMPARE(rig.cmds.count(), 0);
    }

    // Rows give whether Advance is on, the field typed into, the text, the expected request
    // sub-type and rate, and the width shown after correction. Width 100 shows 640 in the simple
    // view but 484 in the advanced one; 32.01 must arrive as 3201, not 3200.
    void customFieldsAreCheckedByTheDeviceSide_data()
    {
        QTest::addColumn<bool>("advance");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("subType");
        QTest::addColumn<int>("sentRate");
        QTest::addColumn<QString>("shownHact");
        QTest::newRow("simple Hact below 640") << false << "lineEdit" << "100" << 0x31F << 6000
                                               << "640";
        QTest::newRow("advanced Hact, raised against the totals") << true << "lineEdit" << "100"
                                                                  << 0x31F << 6000 << "484";
        QTest::newRow("rate 59.94") << false << "lineEdit_3" << "59.94" << 0x321 << 5994
                                    << "1920";
        QTest::newRow("rate 32.01 not truncated") << true << "lineEdit_3" << "32.01" << 0x321
                                                  << 3201 << "1920";
        QTest::newRow("rate 0, simple") << false << "lineEdit_3" << "0" << 0x321 << 0 << "1920";
        QTest::newRow("rate 0, advanced") << true << "lineEdit_3" << "0" << 0x321 << 0 << "1920";
        QTest::newRow("advanced VSyncW") << true << "lineEdit_9" << "6" << 0x325 << 6000 << "1920";
    }

    // Editing a custom field sends a custom or advanced timing request carrying code 20; the
    // device side corrects it and the page shows the correction, but no command reaches the device
    // before Accept.
    void customFieldsAreCheckedByTheDeviceSide()
    {
        QFETCH(bool, advance);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(int, subType);
        QFETCH(int, sentRate);
        QFETCH(QString, shownHact);
        Rig rig;
        rig.StartWith1080p();
        rig.page.show();
        choose(rig.in<QComboBox>(rig.reso(), "opResoCBOX"), 11);
        QVERIFY(rig.requests.isEmpty());   // the custom entry alone sends nothing
        if (advance)
            rig.in<QPushButton>(rig.reso(), "AdvanceBtn")->click();

        typeInto(rig.resoEdit(qPrintable(field)), typed);
        QVERIFY(!rig.requests.isEmpty());
        // Only the first recorded request is inspected, the one the typing produced.
        const Request &r = rig.requests.first();
        QCOMPARE(int(r.type), int(advance ? ReqAdvanceTiming : ReqCustomTiming));
        QCOMPARE(int(r.sub), subType);
        QCOMPARE(r.reso.code, 20);
        // The rate is recorded as typed, 0 included, because the Rig copies the record before the
        // device side corrects it.
        QCOMPARE(int(r.reso.timing.F), sentRate);
        QCOMPARE(rig.resoEdit("lineEdit")->text(), shownHact);
        // The device side always answers with a usable rate, a typed 0 included.
        QVERIFY(OutputResoForm::RateFromText(rig.resoEdit("lineEdit_3")->text()) > 0);
        // Custom edits produce no command; only Accept sends one.
        QCOMPARE(rig.cmds.count(), 0);
    }

    // Accept sends the edited custom timing as one resolution command, and a second Accept with
    // nothing changed sends none.
    void acceptSendsTheCustomTiming()
    {
        Rig rig;
        rig.StartWith1080p();
        rig.page.show();
        choose(rig.in<QComboBox>(rig.reso(), "opResoCBOX"), 11);
        typeInto(rig.resoEdit("lineEdit"), QStringLiteral("1280"));
        typeInto(rig.resoEdit("lineEdit_2"), QStringLiteral("720"));
        rig.cmds.clear();
        QTest::mouseClick(rig.in<QPushButton>(rig.reso(), "AcceptBtn"), Qt::LeftButton);
        QCOMPARE(rig.cmds.count(), 1);
        const QByteArray &b = rig.cmds.last().bytes;
        QCOMPARE(int(rig.cmds.last().command), int(CmdResolution));
        // Byte 3 is the resolution code, 20 for custom; width and height follow low byte first at
        // offsets 4 and 6.
        QCOMPARE(int(quint8(b[3])), 20);
        QCOMPARE(int(quint8(b[4]) | quint8(b[5]) << 8), 1280);
        QCOMPARE(int(quint8(b[6]) | quint8(b[7]) << 8), 720);
        // Bytes 10 and 11 hold the fourth word, which the device side filled in and the field
        // shows.
        QCOMPARE(rig.resoEdit("lineEdit_4")->text().toInt(),
                 int(quint8(b[10]) | quint8(b[11]) << 8));
        // The same timing again is already stored.
        rig.cmds.clear();
        QTest::mouseClick(rig.in<QPushButton>(rig.reso(), "AcceptBtn"), Qt::LeftButton);
        QCOMPARE(rig.cmds.count(), 0);
    }

    // Text to hundredths: 59.94 gives 5994 and 60 gives 6000; empty or non-numeric text gives 0;
    // 999 would be 99900, beyond 16 bits, so it saturates at 65535.
    void rateTextIsRoundedToHundredths_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("rate");
        QTest::newRow("59.94") << "59.94" << 5994;
        QTest::newRow("32.01") << "32.01" << 3201;
        QTest::newRow("60") << "60" << 6000;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("not a number") << "x" << 0;
        QTest::newRow("saturates") << "999" << 65535;
    }

    void rateTextIsRoundedToHundredths()
    {
        QFETCH(QString, text);
        QFETCH(int, rate);
        QCOMPARE(int(OutputResoForm::RateFromText(text)), rate);
    }

    // Places in output units: H is a row of eight and V a column; in 2x4 output 5 sits at column
    // 1, row 1; in 4x2 at column 1, row 2.
    void layoutPlacesEveryOutput_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QVector<QPoint>>("places");   // in output sizes
        QVector<QPoint> h, v, g24, g42;
        for (int i = 0; i < 8; ++i) {
            h << QPoint(i, 0);
            v << QPoint(0, i);
            g24 << QPoint(i % 4, i / 4);
            g42 << QPoint(i % 2, i / 2);
        }
        QTest::newRow("H-Layout, the one shown") << 0 << h;
        QTest::newRow("V-Layout") << 1 << v;
        QTest::newRow("2x4-Layout") << 2 << g24;
        QTest::newRow("4x2-Layout") << 3 << g42;
    }

    // Choosing a layout sends eight layer commands, eight output areas and one more layer command,
    // and the canvas follows each placement.
    void layoutPlacesEveryOutput()
    {
        QFETCH(int, layout);
        QFETCH(QVector<QPoint>, places);
        Rig rig;
        rig.StartWith1080p();
        rig.page.show();
        choose(rig.page.OperateForm()->LayoutCombo(), layout);

        // Every layer off, every output placed, then one layer over the wall.
        QVector<int> order(8, int(CmdLayer));
        order += QVector<int>(8, int(CmdOutputArea));
        order << int(CmdLayer);
        QCOMPARE(CommandWords(rig.cmds), order);
        const QVector<CmdRecorder::Entry> areas = rig.cmds.withCommand(CmdOutputArea);
        for (int i = 0; i < 8; ++i) {
            // Places scale by 1920 x 1080: in 2x4, output 6 at (2, 1) lands at x 3840, y 1080.
            const QPoint at(places[i].x() * 1920, places[i].y() * 1080);
            // Area payload: byte 1 is 1 and byte 31 is the output index; 24-bit x and y sit at
            // offsets 2 and 5, width and height at 8 and 10, and two zero words at 12 and 14.
            QByteArray expected = TestBytes::With({{0, 0}, {1, 1}, {31, i}});
            TestBytes::Put24(expected, 2, at.x());
            TestBytes::Put24(expected, 5, at.y());
            TestBytes::Put16(expected, 8, 1920);
            TestBytes::Put16(expected, 10, 1080);
            TestBytes::Put16(expected, 12, 0);
            TestBytes::Put16(expected, 14, 0);
            QCOMPARE(areas[i].bytes.toHex(' '), expected.toHex(' '));
            PicVideoCell *cell = rig.page.Canvas()->GetOutputCell(i);
            QCOMPARE(cell->GetRealRc(), QRect(at, QSize(1920, 1080)));
            QVERIFY(cell->IsOn());
        }
        // The closing layer command must have bit 0 of byte 1 set; the first eight layer commands
        // are not inspected.
        const QByteArray firstLayer = rig.cmds.last().bytes;
        QCOMPARE(int(quint8(firstLayer[1])) & 1, 1);

        // The canvas and the splice section stay on the current output (0), not on the last
        // one refreshed.
        QCOMPARE(rig.page.Canvas()->GetSelectedCell(), rig.page.Canvas()->GetOutputCell(0));
        // The splice form's lineEdit and lineEdit_2 show the selected output's x and y; clicking
        // tile 3 moves them to that output's place, for example 5760, 0 in the H layout.
        QLineEdit *hpos = rig.in<QLineEdit>(rig.set()->MosiacForm(), "lineEdit");
        QCOMPARE(hpos->text(), QStringLiteral("0"));
        QTest::mouseClick(rig.page.ListForm()->Tile(3), Qt::LeftButton);
        QCOMPARE(hpos->text(), QString::number(places[3].x() * 1920));
        QCOMPARE(rig.page.Canvas()->GetSelectedCell(), rig.page.Canvas()->GetOutputCell(3));
        QCOMPARE(rig.in<QLineEdit>(rig.set()->MosiacForm(), "lineEdit_2")->text(),
                 QString::number(places[3].y() * 1080));
    }

    // Every activation is a layout request, even of the entry already shown: two picks of entry 0
    // give two requests, the second with sub-type SubLayout.
    void layoutChoiceIsSentEveryTime()
    {
        Rig rig;
        rig.StartWith1080p();
        choose(rig.page.OperateForm()->LayoutCombo(), 0);
        choose(rig.page.OperateForm()->LayoutCombo(), 0);
        QCOMPARE(rig.requests.size(), 2);
        QCOMPARE(int(rig.requests[1].sub), int(SubLayout));
    }

    void previewRequests_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("editsEnabled");
        QTest::addColumn<QString>("shownHact");
        // Expected preview payloads: byte 0 is 0 after reset and 1 in automatic mode, followed by
        // 16-bit words 0, 0, 1920 and 1080 at offsets 2 to 8.
        QByteArray reset = TestBytes::With({{0, 0}});
        TestBytes::Put16(reset, 2, 0);
        TestBytes::Put16(reset, 4, 0);
        TestBytes::Put16(reset, 6, 1920);
        TestBytes::Put16(reset, 8, 1080);
        QTest::newRow("reset") << "reset" << reset << true << "1920";
        QByteArray automatic = reset;
        automatic[0] = 1;
        QTest::newRow("automatic") << "auto" << automatic << false << "1920";
        // The Hact-limited row types 2000, yet expects the same 1920 as reset.
        QByteArray limited = TestBytes::With({{0, 0}});
        TestBytes::Put16(limited, 2, 0);
        TestBytes::Put16(limited, 4, 0);
        TestBytes::Put16(limited, 6, 1920);
        TestBytes::Put16(limited, 8, 1080);
        QTest::newRow("Hact limited") << "wide" << limited << true << "1920";
    }

    // Reset is always clicked first, then the row's action; the last command must be a preview
    // command with the row's bytes.
    void previewRequests()
    {
        QFETCH(QString, action);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, editsEnabled);
        QFETCH(QString, shownHact);
        Rig rig;
        rig.StartWith1080p();
        rig.page.show();
        // This button opens the preview section, which must be visible before its buttons can be
        // clicked.
        rig.in<QPushButton>(rig.set(), "OPpreViewHideBtn")->click();
        PreviewSetForm *preview = rig.set()->PreviewForm();
        QVERIFY(preview->isVisible());
        QTest::mouseClick(rig.in<QPushButton>(preview, "ResetBtn"), Qt::LeftButton);
        if (action == QLatin1String("auto")) {
            QTest::mouseClick(rig.in<QPushButton>(preview, "pushButton"), Qt::LeftButton);
        } else if (action == QLatin1String("wide")) {
            QTest::mouseClick(rig.in<QPushButton>(preview, "pushButton_2"), Qt::LeftButton);
            typeInto(rig.in<QLineEdit>(preview, "lineEdit_3"), QStringLiteral("2000"));
        }
        QCOMPARE(int(rig.cmds.last().command), int(CmdPreview));
        QCOMPARE(rig.cmds.last().bytes.toHex(' '), bytes.toHex(' '));
        // Automatic mode disables the width field; reset and the limited mode leave it editable.
        QCOMPARE(rig.in<QLineEdit>(preview, "lineEdit_3")->isEnabled(), editsEnabled);
        QCOMPARE(rig.in<QLineEdit>(preview, "lineEdit_3")->text(), shownHact);
    }

    // A preview field typed and finished with Return is sent once: the device's corrected echo
    // shown in it and the focus leaving it afterwards send nothing more.
    void previewFieldIsSentOncePerEdit()
    {
        Rig rig;
        rig.StartWith1080p();
        rig.page.show();
        // A widget only holds focus and gets focus-out events while its window is active, so
        // without this wait the focus move below would not leave the field.
        QVERIFY(QTest::qWaitForWindowActive(&rig.page));
        rig.in<QPushButton>(rig.set(), "OPpreViewHideBtn")->click();
        PreviewSetForm *preview = rig.set()->PreviewForm();
        // The same button as in the Hact-limited preview row.
        QTest::mouseClick(rig.in<QPushButton>(preview, "pushButton_2"), Qt::LeftButton);
        // Commands from opening the section are dropped, so only those from the edit are counted.
        rig.cmds.clear();
        QLineEdit *width = rig.in<QLineEdit>(preview, "lineEdit_3");
        width->setFocus();
        typeInto(width, QStringLiteral("2000"));
        rig.in<QLineEdit>(preview, "lineEdit_4")->setFocus();
        QVERIFY(!width->hasFocus());
        QCOMPARE(rig.cmds.withCommand(CmdPreview).size(), 1);
        // The 2000 came back as 1920, and writing that echo into the field did not send a second
        // preview.
        QCOMPARE(width->text(), QStringLiteral("1920"));
    }

    void formatChoiceSendsBothSettings_data()
    {
        // Rows give the combo, the index chosen, and the expected format and range bytes.
        QTest::addColumn<QString>("combo");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("range");
        QTest::newRow("HDMI with LIMITED shown") << "formatCBOX" << 1 << 1 << 1;
        QTest::newRow("FULL with HDMI shown") << "rgbCBOX" << 0 << 1 << 0;
        QTest::newRow("DVI again, the one shown") << "formatCBOX" << 0 << 0 << 1;
    }

    void formatChoiceSendsBothSettings()
    {
        QFETCH(QString, combo);
        QFETCH(int, index);
        QFETCH(int, format);
        QFETCH(int, range);
        Rig rig;
        // The device reports DVI and LIMITED, then HDMI where the row starts from HDMI.
        rig.state.GlobeSystemData.colourRange = 1;
        rig.state.GlobeSystemData.outputFormat = combo == QLatin1String("rgbCBOX") ? 1 : 0;
        rig.StartWith1080p();
        OutputFormatSetForm *form = rig.set()->FormatForm();
        QCOMPARE(rig.in<QComboBox>(form, "rgbCBOX")->currentIndex(), 1);
        QCOMPARE(rig.cmds.count(), 0);   // the refresh itself sent nothing

        choose(rig.in<QComboBox>(form, qPrintable(combo)), index);
        QCOMPARE(rig.cmds.count(), 1);
        QCOMPARE(int(rig.cmds.last().command), int(CmdOutputFormat));
        // Format goes in byte 1 and range in byte 2, always together, whichever combo moved.
        QCOMPARE(rig.cmds.last().bytes.toHex(' '),
                 TestBytes::With({{1, format}, {2, range}}).toHex(' '));
    }

    void areaRefreshPlacesTheCell_data()
    {
        QTest::addColumn<int>("onOff");
        QTest::newRow("on") << 1;
        QTest::newRow("off") << 0;
    }

    // Selecting output 3 sends one select request; the page then places the cell from the stored
    // area record, fills the position form and names the tile, without sending anything back.
    void areaRefreshPlacesTheCell()
    {
        QFETCH(int, onOff);
        Rig rig;
        OutputArea_Mosaic_ST &stored = rig.state.mosaic.outputs[3];
        // Splice place 100, 200 sized 1920 x 1080, display size 1280 x 720; StartWith1080p is not
        // called, so no other timing is set.
        stored.B_OnOff = BYTE(onOff);
        stored.DW_OP_Hs = 100;
        stored.DW_OP_Vs = 200;
        stored.W_Splice_Hact = 1920;
        stored.W_Splice_Vact = 1080;
        stored.W_Disp_Hact = 1280;
        stored.W_Disp_Vact = 720;
        rig.page.show();
        QTest::mouseClick(rig.page.ListForm()->Tile(3), Qt::LeftButton);
        QCOMPARE(rig.requests.size(), 1);
        QCOMPARE(int(rig.requests[0].sub), int(SubOutputSelect));

        PicVideoCell *cell = rig.page.Canvas()->GetOutputCell(3);
        QCOMPARE(cell->IsOn(), onOff != 0);
        QCOMPARE(cell->isVisible(), onOff != 0);
        if (onOff)
            QCOMPARE(cell->GetRealRc(), QRect(100, 200, 1920, 1080));
        // The position form shows the display width 1280, not the splice width 1920.
        QCOMPARE(rig.in<QLineEdit>(rig.set()->PosForm(), "lineEdit_3")->text(),
                 QStringLiteral("1280"));
        // Tiles are named from one: output index 3 is HDMI-4.
        QCOMPARE(rig.page.ListForm()->Tile(3)->NameLabel()->text(), QStringLiteral("HDMI-4"));
        // Nothing goes back: no on/off request, no command.
        QCOMPARE(rig.requests.size(), 1);
        QCOMPARE(rig.cmds.count(), 0);
    }

    // Tile 0 starts selected, so clicking it sends no request; clicking tile 1 sends one and moves
    // both the tile and the canvas selection.
    void clickOnTheSelectedTileSendsNothing()
    {
        Rig rig;
        rig.page.show();
        QTest::mouseClick(rig.page.ListForm()->Tile(0), Qt::LeftButton);
        QVERIFY(rig.requests.isEmpty());
        QTest::mouseClick(rig.page.ListForm()->Tile(1), Qt::LeftButton);
        QCOMPARE(rig.requests.size(), 1);
        QVERIFY(rig.page.ListForm()->Tile(1)->IsSelected());
        QVERIFY(!rig.page.ListForm()->Tile(0)->IsSelected());
        QCOMPARE(rig.page.Canvas()->GetSelectedCell(), rig.page.Canvas()->GetOutputCell(1));
    }

    // In function 1 the canvas holds four outputs: a refresh of output 2 places it at 1920, 0,
    // outputs 4 to 7 stay off with their tiles hidden, and no command goes out.
    void areaRefreshOfTheFourOutputFunctionClosesTheRest()
    {
        Rig rig;
        rig.StartWith1080p(1);
        rig.page.show();
        // Stored after StartWith1080p, so the refresh brought by the tile click reads this record,
        // not the one shown at start.
        rig.state.multiLayer.outputs[2] = {1, 1920, 0, 1920, 1080, 1920, 1080};
        QTest::mouseClick(rig.page.ListForm()->Tile(2), Qt::LeftButton);
        PaintCellCtrl *canvas = rig.page.Canvas();
        QCOMPARE(canvas->MaxOutputNum(), 4);
        QCOMPARE(canvas->GetOutputCell(2)->GetRealRc(), QRect(1920, 0, 1920, 1080));
        for (int i = 4; i < 8; ++i) {
            QVERIFY(!canvas->GetOutputCell(i)->IsOn());
            QVERIFY(!rig.page.ListForm()->Tile(i)->isVisible());
        }
        QCOMPARE(rig.cmds.count(), 0);
    }

    // Installing the Chinese catalogue retranslates the title, labels and combo entries in place;
    // removing it brings English back, and neither change sends a request.
    void languageChangeTranslatesThePage()
    {
        Rig rig;
        QLabel *title = rig.page.findChild<QLabel *>(QStringLiteral("OUTPUTTITLE"));
        QCOMPARE(title->text(), QStringLiteral("Output"));
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(KAV_TEST_QM_DIR "/LED_R9555_Chinese.qm")));
        QCoreApplication::installTranslator(&translator);
        // Delivers the queued language-change events now, so the page retranslates before the
        // compares.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCOMPARE(title->text(), QStringLiteral("输出"));
        QCOMPARE(rig.page.findChild<QLabel *>(QStringLiteral("RESOLABEL"))->text(),
                 QStringLiteral("输出分辨率"));
        QCOMPARE(rig.page.OperateForm()->LayoutCombo()->itemText(0), QStringLiteral("水平布局"));
        QCOMPARE(rig.in<QComboBox>(rig.reso(), "opResoCBOX")->itemText(11),
                 QStringLiteral("自定义分辨率"));
        QCoreApplication::removeTranslator(&translator);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCOMPARE(title->text(), QStringLiteral("Output"));
        QVERIFY(rig.requests.isEmpty());
    }

    // Moving a cell sends nothing until release; the release sends one splice request, and the
    // device side stores the new place with a single command.
    void movedCellIsSentOnRelease()
    {
        Rig rig;
        rig.StartWith1080p();
        rig.page.show();
        // In the H layout output 1 starts at x 1920, so a drag to the right must leave it past
        // 1920.
        choose(rig.page.OperateForm()->LayoutCombo(), 0);
        rig.requests.clear();
        rig.cmds.clear();
        PicVideoCell *cell = rig.page.Canvas()->GetOutputCell(1);
        const QPoint grab = cell->rect().center();
        // The press also selects cell 1, which is the SubOutputSelect request before the splice
        // request.
        kavtest::press(cell, grab);
        kavtest::move(cell, grab + QPoint(10, 5));
        kavtest::move(cell, grab + QPoint(20, 10));
        kavtest::release(cell, grab + QPoint(20, 10));
        QVector<unsigned int> subs;
        for (const Request &r : rig.requests)
            subs << r.sub;
        QCOMPARE(subs, (QVector<unsigned int>{SubOutputSelect, SubSplice}));
        QCOMPARE(rig.cmds.count(), 1);
        const QRect moved = rig.page.Canvas()->GetOutputCell(1)->GetRealRc();
        // The stored horizontal start equals where the canvas shows the cell.
        QCOMPARE(rig.state.mosaic.outputs[1].DW_OP_Hs, moved.left());
        QVERIFY(moved.left() > 1920);
    }

    // A function refresh swaps the layout combo for the multi-layout one and limits the outputs to
    // four; switching back restores eight.
    void functionRefreshSwitchesTheOutputs()
    {
        Rig rig;
        rig.StartWith1080p();
        rig.page.show();
        OutputOperateForm *toolbar = rig.page.OperateForm();
        choose(toolbar->LayoutCombo(), 0);   // all eight outputs on
        rig.cmds.clear();
        rig.requests.clear();
        int function = 1;
        // The refresh goes through the analyzer, so the device side switches functions too; the
        // sub-type 0x300 is passed as given.
        rig.analyzer.FreshUI(ReqFunction, 0x300, &function);
        QVERIFY(toolbar->MultiLayoutCombo()->isVisible());
        QVERIFY(!toolbar->LayoutCombo()->isVisible());
        QCOMPARE(rig.page.Canvas()->MaxOutputNum(), 4);
        for (int i = 0; i < 8; ++i) {
            // Cells and tiles 0 to 3 stay visible; 4 to 7 hide.
            QCOMPARE(rig.page.Canvas()->GetOutputCell(i)->isVisible(), i < 4);
            QCOMPARE(rig.page.ListForm()->Tile(i)->isVisible(), i < 4);
        }
        // The device switched functions; that is the only command.
        QCOMPARE(CommandWords(rig.cmds), QVector<int>{int(CmdFunction)});

        function = 0;
        rig.analyzer.FreshUI(ReqFunction, 0x300, &function);
        QVERIFY(toolbar->LayoutCombo()->isVisible());
        QVERIFY(!toolbar->MultiLayoutCombo()->isVisible());
        QCOMPARE(rig.page.Canvas()->MaxOutputNum(), 8);
        for (int i = 0; i < 8; ++i)
            QVERIFY(rig.page.ListForm()->Tile(i)->isVisible());
        // Neither switch made the page send a request.
        QCOMPARE(rig.requests.size(), 0);
    }

    void canvasSizeFollowsTheScaleRule_data()
    {
        // Percent to scale: 95 gives 0.8 and 20 gives 12.8; 50 leaves the starting scale of 8 and
        // the signal is not emitted.
        QTest::addColumn<int>("percent");
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("emitted");
        QTest::newRow("95") << 95 << 0.8 << 1;
        QTest::newRow("20") << 20 << 12.8 << 1;
        QTest::newRow("50, the scale held") << 50 << 8.0 << 0;
    }

    void canvasSizeFollowsTheScaleRule()
    {
        QFETCH(int, percent);
        QFETCH(double, scale);
        QFETCH(int, emitted);
        Rig rig;
        // Counts SigCanveData; in the 50 row the spin box value does not change, and the spy must
        // record nothing.
        QSignalSpy spy(&rig.page, &KAV_OutputForm::SigCanveData);
        rig.page.OperateForm()->CanvasSizeBox()->setValue(percent);
        rig.page.On_SigCanveData(percent);   // the layer page's echo ends the exchange
        QCOMPARE(spy.count(), emitted);
        // The page's scale and the canvas's horizontal scale must agree, and the spin box keeps
        // the percent after the echo.
        QCOMPARE(rig.page.Scale(), scale);
        QCOMPARE(rig.page.Canvas()->ScaleX(), scale);
        QCOMPARE(rig.page.OperateForm()->CanvasSizeBox()->value(), percent);
    }

    // The tool bar in every language: "Canvas Size" reads whole, its spin box draws both
    // arrows, and the layout choice and the spin box stay where they are.
    void canvasSizeReadsInEveryLanguage_data()
    {
        // Rows come from kavtest::canvasCaptionRows: a language and the caption expected in it.
        kavtest::canvasCaptionRows();
    }

    void canvasSizeReadsInEveryLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, caption);
        Rig rig;
        rig.page.show();
        // Lets the shown page finish its layout before positions are taken.
        QCoreApplication::processEvents();
        OutputOperateForm *bar = rig.page.OperateForm();
        auto *label = bar->findChild<QLabel *>(QStringLiteral("CANVASSIZELABEL"));
        QSpinBox *spin = bar->CanvasSizeBox();
        QVERIFY(label && spin);
        // Positions of the spin box, the layout label and the layout combo, mapped into the bar's
        // coordinates, so a translated caption that pushes them along shows up as a difference.
        const auto places = [bar, spin] {
            QVector<QRect> out;
            for (QWidget *w : {static_cast<QWidget *>(spin),
                               bar->findChild<QWidget *>(QStringLiteral("LAYOUTLABEL")),
                               static_cast<QWidget *>(bar->LayoutCombo())})
                out << QRect(w->mapTo(bar, QPoint(0, 0)), w->size());
            return out;
        };
        const QVector<QRect> before = places();

        // The translation stays installed for the rest of the test; deliverChange then sends the
        // language change.
        TestLanguage::Installed translation(QStringLiteral(KAV_TEST_QM_DIR), QStringLiteral("LED_R9555"),
                                            language);
        QVERIFY(translation.loaded());
        TestLanguage::deliverChange();
        QCoreApplication::processEvents();
        // A picture for a person to look at, taken before the checks: also of a failure.
        if (!kavtest::shotDir().isEmpty())
            rig.page.grab().save(kavtest::shotDir() + QStringLiteral("/output_toolbar_%1.png").arg(language));
        // canvasBarFault describes what is wrong with the caption or the spin box, and is empty
        // when nothing is.
        const QString fault = kavtest::canvasBarFault(label, spin, caption);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QCOMPARE(places(), before);
    }

    // Not a check: pictures of the page for a person to look at, when KAV_SHOT_DIR is set.
    void pictures_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "English";
        QTest::newRow("Chinese") << "Chinese";
    }

    void pictures()
    {
        QFETCH(QString, language);
        // Skips the row unless a picture directory is set, and names that directory dir.
        KAV_SHOT_DIR_OR_SKIP(dir);
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(KAV_TEST_QM_DIR "/LED_R9555_%1.qm").arg(language)));
        QCoreApplication::installTranslator(&translator);
        {
            Rig rig;
            // Format 1 before the refresh, so the picture shows HDMI, as in the format rows above.
            rig.state.GlobeSystemData.outputFormat = 1;
            rig.StartWith1080p();
            choose(rig.page.OperateForm()->LayoutCombo(), 0);
            rig.in<QPushButton>(rig.set(), "MOSIACHIDEBTN")->click();
            // A 20 percent canvas, which the scale rule test maps to a scale of 12.8.
            rig.page.OperateForm()->CanvasSizeBox()->setValue(20);
            // Wide enough for the whole wall of eight outputs at this canvas size.
            rig.page.resize(1700, 900);
            rig.page.show();
            QVERIFY(rig.page.grab().save(dir + QStringLiteral("/output_%1.png").arg(language)));
        }
        QCoreApplication::removeTranslator(&translator);
    }
};

// Creates the application object the widgets need and runs every slot of the test class.
QTEST_MAIN(TstR9555OutputPage)
#include "tst_r9555outputpage.moc"
